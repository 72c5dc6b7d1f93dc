#include "RunMessages.h"

#include <algorithm>

namespace study {

void RunMessages::add(const std::string& text, int variant, bool stopped) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; });
    if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{text, {}});
    std::vector<int>& vs = it->variants;
    if (variant > 0) {
        // A sorted insert without repeats, which variantList needs to find its ranges.
        const auto at = std::lower_bound(vs.begin(), vs.end(), variant);
        if (at == vs.end() || *at != variant) vs.insert(at, variant);
    }
    // Repeats are kept here, unlike in the entries.
    if (stopped && variant > 0) stopped_[variant].push_back(text);
}

namespace {

// A text that a line of variants follows ends as a sentence: without the
// blanks a calculator's message may end in, with a full stop unless it ends
// in a mark of its own.
std::string asSentence(const std::string& text) {
    std::string s = text.substr(0, text.find_last_not_of(' ') + 1);
    if (!s.empty() && s.back() != '.' && s.back() != '!' && s.back() != '?') s += '.';
    return s;
}

}  // namespace

std::string RunMessages::report() const {
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty()) out += "\n\n";
        out += e.variants.empty() ? e.text : asSentence(e.text) + "\n" + variantList(e.variants);
    }
    return out;
}

std::string variantList(const std::vector<int>& variants) {
    if (variants.empty()) return {};
    std::string out = variants.size() == 1 ? "Вариант " : "Варианты ";
    for (std::size_t i = 0; i < variants.size();) {
        // Extends j while the numbers stay consecutive: 1, 3, 5, 6, 7 gives "1, 3, 5–7".
        std::size_t j = i;
        while (j + 1 < variants.size() && variants[j + 1] == variants[j] + 1) ++j;
        if (i > 0) out += ", ";
        out += std::to_string(variants[i]);
        if (j > i) out += "\u2013" + std::to_string(variants[j]);
        i = j + 1;
    }
    return out;
}

}  // namespace study

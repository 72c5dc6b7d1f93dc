/*
 * Merges equal messages of a run into one entry with its list of variants, and words them as a
 * single report. Separately it logs, per variant, the messages that stopped it.
 */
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

std::string RunMessages::report() const {
    std::string out;
    for (const Entry& e : entries_) {
        if (!out.empty()) out += "\n\n";
        out += e.text;
        if (!e.variants.empty()) out += "\n" + variantList(e.variants);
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

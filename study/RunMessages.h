// The texts one run showed, gathered so that the window reports them once
// when the run ends instead of one box per variant.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace study {

class RunMessages {
public:
    struct Entry {
        std::string text;
        std::vector<int> variants;  // ascending, each once
    };

    // `text` came up while variant `variant` was computed (0: outside any
    // variant); `stopped` when it ended that variant's calculation.
    void add(const std::string& text, int variant, bool stopped);

    bool empty() const { return entries_.empty(); }
    // Each distinct text once, in the order of its first appearance.
    const std::vector<Entry>& entries() const { return entries_; }
    // The messages that stopped each variant, in the order they came.
    const std::map<int, std::vector<std::string>>& stopped() const { return stopped_; }

    // Every entry as its text followed by a line naming its variants, the
    // entries separated by an empty line. A text with variants ends in a
    // full stop (its trailing blanks dropped); one without stays as it is.
    std::string report() const;

private:
    std::vector<Entry> entries_;
    std::map<int, std::vector<std::string>> stopped_;
};

// "Вариант 3", "Варианты 1, 3, 5–7": consecutive numbers (two or more) as a
// range with an en dash. `variants` ascending, without repeats; empty for
// an empty list.
std::string variantList(const std::vector<int>& variants);

}  // namespace study

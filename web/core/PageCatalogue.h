// What the browser page renders from instead of keeping copies: the core's
// catalogues as data, the number texts of the results table's rule and the
// grouped messages of a run, as the window makes them.
#pragma once

#include <nlohmann/json.hpp>

namespace webcore {

using PageJson = nlohmann::ordered_json;

// {}: the schemes, arguments, fields and result columns with their texts and
// decimals, the window's and the lab report's fixed texts and the table's
// sizes.
PageJson catalogueCall(const PageJson& request);

// {"numbers": [[value, D, P], …], "separator": ","}: {"texts": [...]}, each
// the value in fixed notation with D decimals and at most P significant
// digits, as the results table writes it; a null value has the empty text.
PageJson numbersCall(const PageJson& request);

// {"entries": [{"text": "…", "variant": V}, …]} and {"variants": [V, …]},
// either or both: {"report": the entries grouped as the window's one box
// after a run shows them, "variantList": "Варианты 1, 3–5"}. A variant of 0
// or null is none.
PageJson messagesCall(const PageJson& request);

}  // namespace webcore

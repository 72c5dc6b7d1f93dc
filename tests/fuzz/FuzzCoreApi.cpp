// Arbitrary requests through the browser core's one door: whatever the bytes
// (no JSON, broken UTF-8, numbers that fit no int, wrong types, any field
// texts), every call answers with one JSON object, in valid UTF-8, and
// nothing escapes it.
#include "CoreApi.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char* const kCalls[] = {"study", "selection", "export", "curves", "quiz", "nothing"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string name = kCalls[data[0] % std::size(kCalls)];
    const std::string request(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string answer;
    try {
        answer = webcore::call(name, request);
    } catch (...) {
        std::fprintf(stderr, "%s threw\n", name.c_str());
        std::abort();
    }
    // The parser checks UTF-8 strictly: a half character in a failure text
    // would stop it here.
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        std::fprintf(stderr, "%s answered no JSON object: %s\n", name.c_str(), answer.c_str());
        std::abort();
    }
    if (parsed.contains("failure") && !parsed["failure"].is_string()) std::abort();
    return 0;
}

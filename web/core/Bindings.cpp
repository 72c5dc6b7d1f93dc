// The module's face to JavaScript: one function per call, each a JSON text in
// and a JSON text out. webcore::call catches everything, so no C++ exception
// ever reaches JavaScript.
#include "CoreApi.h"

#include <emscripten/bind.h>

namespace {

template <const char* Name>
std::string bound(const std::string& request) {
    return webcore::call(Name, request);
}

constexpr char kStudy[] = "study";
constexpr char kSelection[] = "selection";
constexpr char kExport[] = "export";
constexpr char kCurves[] = "curves";
constexpr char kQuiz[] = "quiz";
constexpr char kReport[] = "report";
constexpr char kAssignment[] = "assignment";

}  // namespace

EMSCRIPTEN_BINDINGS(terba_core) {
    emscripten::function("call", &webcore::call);
    emscripten::function("study", &bound<kStudy>);
    emscripten::function("selection", &bound<kSelection>);
    emscripten::function("exportOperations", &bound<kExport>);
    emscripten::function("curves", &bound<kCurves>);
    emscripten::function("quiz", &bound<kQuiz>);
    emscripten::function("report", &bound<kReport>);
    emscripten::function("assignment", &bound<kAssignment>);
    emscripten::function("catalogue", +[](const std::string& r) { return webcore::call("catalogue", r); });
    emscripten::function("numbers", +[](const std::string& r) { return webcore::call("numbers", r); });
    emscripten::function("messages", +[](const std::string& r) { return webcore::call("messages", r); });
}

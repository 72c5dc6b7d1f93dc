// The program's start-up, to the first paint of its main window.
//
// BM_FirstPaint: from main to that paint. Each iteration forks a child that
// does what the program's main does (application object, main window,
// hidden test window, show, event loop) and ends at the first paint; the
// child starts with the libraries loaded, as main does, and with nothing of
// the toolkit set up, since the parent never sets it up. A second start in
// one process would find the fonts and pictures already loaded.
//
// BM_ProgramStart: the whole start of the program build/ui/terba as its
// user sees it, loading of the libraries included, ended at the same paint
// by the plugin terbafirstpaint. TERBA_STARTUP_PROGRAMS="name=path ..."
// times other builds of the program side by side in the same run.
//
// The program runs from an empty folder, so that it looks its data up as an
// installed one does; the window started here, whose executable is not
// beside the data, runs in the folder where the build stages them. Both run
// on QT_QPA_PLATFORM's platform (offscreen when it is not set; under
// xvfb-run set it to xcb and give the server -noreset). A start that hangs
// (on a message box, say) is ended after 30 s and fails the benchmark.
#include "FirstPaintWatch.h"
#include "TerbaApplication.h"
#include "TfmControl.h"
#include "TfmTERBA.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The processor time of the children so far, user and system, in ms.
std::pair<double, double> childrenTime() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(u.ru_utime), ms(u.ru_stime)};
}

// The children's processor time per start, beside the wall time.
class ChildrenTime {
public:
    explicit ChildrenTime(benchmark::State& state) : state_(state), start_(childrenTime()) {}
    ~ChildrenTime() {
        const auto end = childrenTime();
        const double n = static_cast<double>(state_.iterations());
        state_.counters["user_ms"] = (end.first - start_.first) / n;
        state_.counters["sys_ms"] = (end.second - start_.second) / n;
    }

private:
    benchmark::State& state_;
    std::pair<double, double> start_;
};

void waitForFirstPaint(pid_t pid, const std::string& what) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(what + ": did not reach its first paint");
}

void choosePlatform() {
    setenv("QT_QPA_PLATFORM", std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "offscreen", 1);
}

[[noreturn]] void programMain() {
    alarm(30);
    static char name[] = "terba";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    TerbaApplication app(argc, argv);
    FirstPaintWatch watch;
    app.installEventFilter(&watch);
    TfmTERBA fmTERBA;
    TfmControl fmControl(&fmTERBA);
    fmTERBA.setControlWindow(&fmControl);
    fmTERBA.show();
    app.exec();
    _exit(1);  // the watch ends the child; an event loop that ends is a failure
}

void firstPaint(benchmark::State& state) {
    choosePlatform();
    std::filesystem::current_path(TERBA_STAGE_DIR);
    const ChildrenTime cpu(state);
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) programMain();
        waitForFirstPaint(pid, "the window");
    }
}

std::vector<std::string> programEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        if (var.rfind("QT_QPA_GENERIC_PLUGINS=", 0) != 0 && var.rfind("QT_PLUGIN_PATH=", 0) != 0)
            env.push_back(var);
    }
    env.push_back("QT_QPA_GENERIC_PLUGINS=terbafirstpaint");
    env.push_back("QT_PLUGIN_PATH=" TERBA_FIRST_PAINT_PLUGIN_PATH);
    return env;
}

void startProgram(const std::string& program, const std::vector<std::string>& env) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error(program + ": cannot be started");
    waitForFirstPaint(pid, program);
}

void programStart(benchmark::State& state, const std::string& program) {
    choosePlatform();
    const auto here = std::filesystem::temp_directory_path() / "terba-bench-startup";
    std::filesystem::create_directories(here);
    std::filesystem::current_path(here);
    const auto env = programEnvironment();
    const ChildrenTime cpu(state);
    for (auto _ : state) startProgram(program, env);
}

[[maybe_unused]] const bool registered = [] {
    benchmark::RegisterBenchmark("BM_FirstPaint", firstPaint)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    std::vector<std::pair<std::string, std::string>> programs{{"this_build", TERBA_PROGRAM}};
    if (const char* others = std::getenv("TERBA_STARTUP_PROGRAMS")) {
        std::istringstream in(others);
        for (std::string item; in >> item;) {
            const auto eq = item.find('=');
            if (eq != std::string::npos)
                programs.emplace_back(item.substr(0, eq), std::filesystem::absolute(item.substr(eq + 1)));
        }
    }
    for (const auto& [name, path] : programs)
        benchmark::RegisterBenchmark(("BM_ProgramStart/" + name).c_str(),
                                     [path = path](benchmark::State& s) { programStart(s, path); })
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

// Wall time from starting the program `terba` to the first paint of its main
// window: each iteration starts the program afresh (a second start in one
// process would find the fonts and pictures already loaded) with the plugin
// that ends it at that paint, from a folder without data files, so that the
// program looks its data up as an installed one does.
//   bench_startup [benchmark options]
// The program is the one of this build; TERBA_STARTUP_PROGRAMS="name=path ..."
// measures others side by side in the same run (an earlier build, say).
// The platform is QT_QPA_PLATFORM's, offscreen when it is not set; under
// xvfb-run set it to xcb.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> environment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string var = *e;
        if (var.rfind("QT_QPA_GENERIC_PLUGINS=", 0) == 0 || var.rfind("QT_PLUGIN_PATH=", 0) == 0) continue;
        env.push_back(var);
    }
    if (!std::getenv("QT_QPA_PLATFORM")) env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QT_QPA_GENERIC_PLUGINS=terbafirstpaint");
    env.push_back("QT_PLUGIN_PATH=" TERBA_FIRST_PAINT_PLUGIN_PATH);
    return env;
}

// Runs the program once to its first paint; its status must be the plugin's 0.
void startOnce(const std::string& program, const std::vector<std::string>& env) {
    std::vector<char*> argv{const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error(program + ": cannot be started");
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + ": did not reach its first paint");
}

void firstPaint(benchmark::State& state, const std::string& program) {
    // From an empty folder of its own, which the program's data lookup
    // passes over.
    const auto here = std::filesystem::temp_directory_path() / "terba-bench-startup";
    std::filesystem::create_directories(here);
    std::filesystem::current_path(here);
    const auto env = environment();
    startOnce(program, env);  // the files the program reads are in the page cache
    for (auto _ : state) startOnce(program, env);
}

[[maybe_unused]] const bool registered = [] {
    std::vector<std::pair<std::string, std::string>> programs{{"this_build", TERBA_PROGRAM}};
    if (const char* others = std::getenv("TERBA_STARTUP_PROGRAMS")) {
        std::istringstream in(others);
        for (std::string item; in >> item;) {
            const auto eq = item.find('=');
            if (eq == std::string::npos) continue;
            programs.emplace_back(item.substr(0, eq), std::filesystem::absolute(item.substr(eq + 1)));
        }
    }
    for (const auto& [name, path] : programs)
        benchmark::RegisterBenchmark(("BM_FirstPaint/" + name).c_str(),
                                     [path = path](benchmark::State& s) { firstPaint(s, path); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(2.0);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();

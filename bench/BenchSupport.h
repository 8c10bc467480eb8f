// What the benchmarks share: the application object that fonts and painting need, and a folder of
// the program's own for the files they write.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

namespace bench {

// The benchmarks run without a display.
// A fixture made at the first benchmark that asks for it and kept for the others; main drops it with
// SharedSlot<T>().reset() before the application object goes.
template <class T>
std::unique_ptr<T>& SharedSlot() {
    static std::unique_ptr<T> made;
    return made;
}
template <class T>
T& Shared() {
    std::unique_ptr<T>& made = SharedSlot<T>();
    if (!made) made = std::make_unique<T>();
    return *made;
}

inline void EnsureApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// The folder of the process `pid` under the system's temporary folder.
inline std::filesystem::path FolderOf(pid_t pid) {
    return std::filesystem::temp_directory_path() / ("qx-bench-" + std::to_string(pid));
}

// A folder under the system's temporary folder, removed with what it holds when the program ends.
inline const std::filesystem::path& Folder() {
    struct Owned {
        std::filesystem::path path = FolderOf(::getpid());
        Owned() { std::filesystem::create_directories(path); }
        ~Owned() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Owned folder;
    return folder.path;
}

// Runs this program again with `variable`=`value` added to its environment and returns what it wrote
// to its standard output (empty when it could not be started): for timing what a new process does
// the first time. The program checks the variable before anything else and answers at once. The new
// process ends without its destructors (AnswerFirstAgainstLater), so its folder (Folder()) and the
// files it made there are removed here once it has ended, however it ended.
inline std::string RunAgain(const std::string& variable, const std::string& value) {
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> texts;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, (variable + "=").c_str(), variable.size() + 1) != 0) texts.emplace_back(*e);
    texts.push_back(variable + "=" + value);
    std::vector<char*> env;
    for (std::string& t : texts) env.push_back(t.data());
    env.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* argv[] = {self, nullptr};
    pid_t child = -1;
    const int started = posix_spawn(&child, self, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; started == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    if (started == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        std::error_code ignored;
        std::filesystem::remove_all(FolderOf(child), ignored);
    }
    return text;
}

// The pages the process has touched for the first time so far.
inline long NewPages() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_minflt;
}

// The answer of a process that RunAgain started: times `step` once and five times more, writes the first
// time and the median of the others in milliseconds and the pages the first touched for the first time,
// and ends the process.
[[noreturn]] inline void AnswerFirstAgainstLater(const std::function<void()>& step) {
    const auto timed = [&] {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    const long before = NewPages();
    const double first = timed();
    const long pages = NewPages() - before;
    std::vector<double> later;
    for (int i = 0; i < 5; ++i) later.push_back(timed());
    std::sort(later.begin(), later.end());
    std::printf("%.4f %.4f %ld\n", first, later[2], pages);
    std::fflush(stdout);
    std::_Exit(0);
}

// Times what a new process does the first time against the later times, one process an iteration: the
// process started with `variable`=`value` answers "FIRST_MS LATER_MS NEW_PAGES". The iteration's time is
// the first time; the counters give the later time, the ratio of the two and the pages the first time
// touched for the first time.
inline void TimeFirstAgainstLater(benchmark::State& state, const std::string& variable,
                                  const std::string& value, const char* failure) {
    double firstSum = 0, laterSum = 0, pagesSum = 0;
    for (auto _ : state) {
        double first = 0, later = 0;
        long pages = 0;
        if (std::sscanf(RunAgain(variable, value).c_str(), "%lf %lf %ld", &first, &later, &pages) != 3) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(first / 1000);
        firstSum += first;
        laterSum += later;
        pagesSum += static_cast<double>(pages);
    }
    if (state.iterations() == 0) return;
    state.counters["later_ms"] = laterSum / static_cast<double>(state.iterations());
    state.counters["first_over_later"] = firstSum / laterSum;
    state.counters["first_new_pages"] = pagesSum / static_cast<double>(state.iterations());
}

}  // namespace bench

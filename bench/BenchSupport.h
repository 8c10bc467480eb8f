// What the benchmarks share: the application object that fonts and painting need, and a folder of
// the program's own for the files they write.
#pragma once

#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace bench {

// The benchmarks run without a display.
inline void EnsureApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

// A folder under the system's temporary folder, removed with what it holds when the program ends.
inline const std::filesystem::path& Folder() {
    struct Owned {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("qx-bench-" + std::to_string(::getpid()));
        Owned() { std::filesystem::create_directories(path); }
        ~Owned() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Owned folder;
    return folder.path;
}

}  // namespace bench

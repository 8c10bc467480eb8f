// Fixture files of the session tests: small synthetic linkage files, broken ones, and a session started
// with a settings file of its own in a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LinkageWriter.h"
#include "TempDir.h"
#include "ViewerSession.h"

namespace SessionFiles {

namespace fs = std::filesystem;

// One water body of `branches` branches of three segments each, six layers, three constituents.
inline LinkageContent Content(int branches = 1, const std::string& title = "Synthetic run") {
    GridPlan plan;
    plan.waterBodies = {std::vector<BranchPlan>(static_cast<size_t>(branches), BranchPlan{3, 0, 1})};
    plan.kmx = 6;
    plan.numConstituents = 3;
    plan.numActive = 3;
    plan.records = 4;
    LinkageContent content = LinkageWriter::MakeContent(plan);
    content.titles[0] = title;
    content.titles[1] = "  second line  ";
    return content;
}

inline std::string Write(const fs::path& path, const LinkageContent& content) {
    fs::create_directories(path.parent_path());
    LinkageWriter::WriteFile(path.string(), content);
    return path.string();
}

inline std::string WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    LinkageWriter::WriteBytes(path.string(), bytes);
    return path.string();
}

// A file whose header says it has no branches.
inline std::string BadHeader(const fs::path& path) {
    std::vector<uint8_t> bytes = LinkageWriter::FileBytes(Content());
    const int32_t zero = 0;
    std::memcpy(bytes.data() + 4 + 11 * 72 + 4, &zero, 4);  // NBR
    return WriteBytes(path, bytes);
}

// A file cut inside its header.
inline std::string Truncated(const fs::path& path) {
    std::vector<uint8_t> bytes = LinkageWriter::FileBytes(Content());
    bytes.resize(700);
    return WriteBytes(path, bytes);
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers every Yes/No question with the given answer and counts them.
struct Answers {
    bool yes = false;
    int asked = 0;
    Confirm confirm() {
        return [this](const std::string&) {
            ++asked;
            return yes;
        };
    }
};

// A session started with no command line and a settings file of its own (absent at first).
struct Started {
    explicit Started(const TempDir& dir, std::string_view commandLine = {})
        : session(dir.Path() / "config" / "QX_NVL.ini") {
        line = session.Start(commandLine, {}, dir.Folder(), notices);
    }
    ViewerSession session;
    CommandLine line;
    std::vector<Notice> notices;
};

inline bool Mentions(const std::vector<Notice>& notices, const std::string& text) {
    for (const Notice& n : notices)
        if (n.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace SessionFiles

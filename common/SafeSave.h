// The one way both programs save a file (control and bathymetry files, settings, projects, exports),
// so that a save either puts the new content in place whole or leaves the previous file as it was,
// and the file stays what it was: the same name, the same permissions, the same place.
//
// Method: the content goes to a new file in the folder of the file it replaces, made with the old
// file's permissions (and owner, where the system allows it); the new file is synced to disk, renamed
// over the old one, and then the folder is synced, so that after a crash the name holds the old or the
// new content in full, never a mix. Rules kept on the way:
// - A symbolic link is followed to the file it names (through a chain of links); that file is
//   replaced, in its own folder, and the link stays a link.
// - A file that is read-only (no write permission for anyone, or none for this user) is not replaced:
//   the save is Refused with a message. So is anything that is no regular file (a folder, a pipe).
// - When the folder cannot take a new file but the file itself may be written, the content is written
//   into the file in place; the previous content is held in memory and written back when that fails.
//   Such a save is not atomic (a kill between the write and the cut that follows it leaves the new
//   content followed by the old tail), and the outcome is Ok with a warning that says so.
// - The new file of a save that was killed stays behind, hidden; the next save of the same file
//   removes every one whose process is gone.
// - A failure names the file and the system's reason for the very call that failed (a rename that
//   fails is reported with the rename's error, not with what the clean-up left in errno), and says that
//   the previous file is unchanged only where there was one.
//
// Content may be handed over in pieces (`Write`), so a large export streams to disk; in the in-place
// case the pieces are held until `Commit`.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "Outcome.h"

namespace qx {

// What the refusal of a file that may not be written advises: to save under another name, where the
// user names the file (a document, an export), or only to make the file writable, where the program
// names it itself (its settings), and another name would never be read.
enum class ReadOnlyAdvice { AnotherName, MakeWritable };

class SafeSave {
  public:
    explicit SafeSave(std::filesystem::path path, ReadOnlyAdvice advice = ReadOnlyAdvice::AnotherName);
    // Removes the new file of a save that was not committed; the previous file stays.
    ~SafeSave();
    SafeSave(const SafeSave&) = delete;
    SafeSave& operator=(const SafeSave&) = delete;

    // Finds the file to replace and makes the new file beside it.
    Outcome Begin();
    // Appends to the new content; after a failure every later call returns that failure.
    Outcome Write(std::string_view bytes);
    // For a writer that must be given a file name rather than bytes (a PDF writer, a printer that
    // prints to a file): the path to write the new content to, empty when Begin failed. The writer
    // must have closed the file before Commit; Write is then not used. The file stands beside the
    // target, or, when the target is written in place, in the system's temporary folder
    // ("qx_saving-PID-XXXXXX"), from where Commit copies it in; such files of killed saves are removed
    // by the next save that makes one.
    std::filesystem::path WritePath();
    // Puts the new content in place. Ok may carry the in-place warning.
    Outcome Commit();

    // The file that is replaced: the path, or the file its chain of links names.
    const std::filesystem::path& Target() const { return target_; }
    // What a save that fails or is abandoned leaves, for the end of its message: "the previous file is
    // unchanged" where a file stood at the target when Begin looked, else "no file was made" (a failed
    // Save As to a new name has no previous file to speak of).
    std::string WhatIsLeft() const;

  private:
    Outcome Fail(Outcome failure);
    Outcome CommitInPlace();

    std::filesystem::path path_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    bool begun_ = false;
    bool existed_ = false;  // a file stood at the target when Begin looked
    bool inPlace_ = false;
    std::string inPlaceReason_;
    std::string pending_;  // the new content, in place only
    bool byPath_ = false;  // a writer of its own writes temporary_
    Outcome failed_;       // Ok until something fails
    ReadOnlyAdvice advice_;
};

// Saves `content` as the whole file at `path` by the rules above.
Outcome SaveFile(const std::filesystem::path& path, std::string_view content,
                 ReadOnlyAdvice advice = ReadOnlyAdvice::AnotherName);

}  // namespace qx

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Whole-file reads and writes that never throw, never hang on a file that
// is not a plain file, and never lose what is already on disk.

// The bytes of the file at path, or nothing when it cannot be opened or
// read to its end: a missing file, a folder, a read error (EIO), a path
// with a NUL byte in it. A FIFO without a writer reads as empty.
std::optional<std::string> ReadFileBytes(const std::string& path);

// What a save does with a path that names something other than a regular
// file (after symbolic links are followed).
enum class SpecialFiles {
    WriteDirectly,  // FIFO and character device get the bytes as a stream
    Refuse,         // only regular files are written
};

// Writes bytes to path so that an existing file is replaced only by the
// complete new one: a temporary file beside the target, every write and
// the flush to disk checked, then one rename. A symbolic link is followed
// and its final target replaced the same way, beside that target, so the
// link stays a link. A FIFO or character device is written directly (or
// refused, as asked); any other kind of file is refused. An existing file's
// permission bits are kept. Returns an empty text on success, else the
// reason, and the old file is then untouched.
std::string SaveFileBytes(const std::string& path, std::string_view bytes,
                          SpecialFiles special = SpecialFiles::WriteDirectly);

}  // namespace corvane

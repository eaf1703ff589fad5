#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Reads a text file the way the Windows C runtime does in text mode: a
// carriage return before a line feed is dropped and a Ctrl+Z byte ends the
// file, so navigation data written on Windows reads the same here. The whole
// file is read at once; the calls mirror fgetc, fgets and fixed-width reads.
class TextReader {
public:
    static std::optional<TextReader> Open(const std::string& path);
    static TextReader FromBytes(std::string_view rawBytes);

    // Next byte as 0..255, or -1 at the end (fgetc).
    int Get();

    // fgets with a buffer of bufferSize bytes: at most bufferSize - 1 bytes,
    // stopping after a line feed, which is kept. False when nothing is left.
    bool GetLine(std::string& line, std::size_t bufferSize);

    // Up to n bytes, line feeds included, no white space skipped ("%nc").
    std::string Read(std::size_t n);

    bool AtEnd() const { return pos_ >= data_.size(); }

private:
    explicit TextReader(std::string text) : data_(std::move(text)) {}

    std::string data_;
    std::size_t pos_ = 0;
};

// Windows text-mode conversion of raw file bytes.
std::string FromWindowsTextMode(std::string_view rawBytes);

}  // namespace corvane

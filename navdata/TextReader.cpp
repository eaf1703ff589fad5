/*
 * Folds a file's raw bytes into Windows text-mode text once, then serves that copy by single
 * bytes, fgets-sized pieces or fixed counts, all moving one shared position.
 */
#include "TextReader.h"

#include "FileBytes.h"

namespace corvane {

std::string FromWindowsTextMode(std::string_view rawBytes)
{
    std::string text;
    text.reserve(rawBytes.size());
    for (std::size_t i = 0; i < rawBytes.size(); ++i) {
        const char c = rawBytes[i];
        if (c == '\x1a')
            break;
        // Only a carriage return right before a line feed is dropped; a lone one, or one ending
        // the bytes, is kept, so "a\r\r\nb" becomes "a\r\nb".
        if (c == '\r' && i + 1 < rawBytes.size() && rawBytes[i + 1] == '\n')
            continue;
        text.push_back(c);
    }
    return text;
}

std::optional<TextReader> TextReader::Open(const std::string& path)
{
    // A file that opens but cannot be read (a folder, an I/O error) is
    // treated as one that cannot be opened.
    const auto raw = ReadFileBytes(path);
    if (!raw)
        return std::nullopt;
    return TextReader(FromWindowsTextMode(*raw));
}

TextReader TextReader::FromBytes(std::string_view rawBytes)
{
    return TextReader(FromWindowsTextMode(rawBytes));
}

int TextReader::Get()
{
    if (AtEnd())
        return -1;
    // The cast keeps bytes above 127 from coming back negative and being taken for the -1 end
    // mark.
    return static_cast<unsigned char>(data_[pos_++]);
}

bool TextReader::GetLine(std::string& line, std::size_t bufferSize)
{
    line.clear();
    if (AtEnd() || bufferSize < 2)
        return false;
    const std::size_t limit = bufferSize - 1;
    while (line.size() < limit && !AtEnd()) {
        const char c = data_[pos_++];
        line.push_back(c);
        if (c == '\n')
            break;
    }
    return true;
}

std::string TextReader::Read(std::size_t n)
{
    // Clamped to what is left, so asking past the end gives a shorter piece, empty at the end,
    // rather than failing.
    const std::size_t take = std::min(n, data_.size() - pos_);
    std::string piece = data_.substr(pos_, take);
    pos_ += take;
    return piece;
}

}  // namespace corvane

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace corvane {

// FNV-1a over bytes: the digests that tell whether the map's overlays, or
// one layer of them, would draw the same as before.
class Digest {
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash_ = (hash_ ^ p[i]) * 0x100000001B3ULL;
    }
    void Int(int64_t value) { Bytes(&value, sizeof value); }
    void Double(double value) { Bytes(&value, sizeof value); }
    template <typename T, std::size_t N>
    void Points(const std::array<T, N>& points)
    {
        Bytes(points.data(), sizeof(T) * N);
    }
    void Text(const std::string& text)
    {
        Int(static_cast<int64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    template <typename Range>
    void Texts(const Range& texts)
    {
        Int(static_cast<int64_t>(std::size(texts)));
        for (const std::string& text : texts)
            Text(text);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xCBF29CE484222325ULL;
};

}  // namespace corvane

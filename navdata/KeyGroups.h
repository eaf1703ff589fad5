#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// Items 0..n-1 grouped by a text key, each group in
// ascending item order: First(key) gives the lowest item with that key,
// Next(item) the following one. The keys stay where they are (the tables
// of the database); only item numbers and hashes are kept, in one open-
// addressed table, so building it costs one probe per item and no
// allocation per key (a map of strings spent more on building than all of
// a plan's look-ups cost).
template <typename Key>
class KeyGroups {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    KeyGroups() = default;

    // keyOf(i) gives item i's key; it must give the same key later on.
    template <typename KeyOf>
    KeyGroups(std::size_t count, KeyOf&& keyOf) : KeyGroups(count, keyOf, [](std::size_t) { return true; })
    {
    }

    // Only the items for which listed(i) holds, the others are in no group.
    template <typename KeyOf, typename Listed>
    KeyGroups(std::size_t count, KeyOf&& keyOf, Listed&& listed) : next_(count, kNone)
    {
        std::size_t slotCount = 16;
        while (slotCount < 2 * count)
            slotCount *= 2;
        mask_ = slotCount - 1;
        slots_.assign(slotCount, Slot{});
        for (std::size_t i = 0; i < count; ++i) {
            if (!listed(i))
                continue;
            const Key key = keyOf(i);
            const uint32_t hash = Hash(key);
            std::size_t s = hash & mask_;
            while (slots_[s].head != kNone && !(slots_[s].hash == hash && keyOf(slots_[s].head) == key))
                s = (s + 1) & mask_;
            const auto item = static_cast<uint32_t>(i);
            if (slots_[s].head == kNone)
                slots_[s] = Slot{item, hash, item};
            else
                next_[std::exchange(slots_[s].tail, item)] = item;
        }
    }

    template <typename KeyOf>
    uint32_t First(const Key& key, KeyOf&& keyOf) const
    {
        if (slots_.empty())
            return kNone;
        const uint32_t hash = Hash(key);
        for (std::size_t s = hash & mask_; slots_[s].head != kNone; s = (s + 1) & mask_)
            if (slots_[s].hash == hash && keyOf(slots_[s].head) == key)
                return slots_[s].head;
        return kNone;
    }

    uint32_t Next(uint32_t item) const { return next_[item]; }

private:
    // The tail sits beside the head: a build touches one place per item.
    struct Slot {
        uint32_t head = kNone;  // the group's first item
        uint32_t hash = 0;
        uint32_t tail = kNone;  // its last item so far
    };

    // FNV-1a: the keys are a few bytes each, where it is as good as any and
    // cheaper than a general-purpose hash.
    static uint64_t Mix(uint64_t h, std::string_view text)
    {
        for (const char c : text)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        return h;
    }
    static uint32_t Fold(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 29) ^ (h >> 47)); }
    static uint32_t Hash(std::string_view key) { return Fold(Mix(0xcbf29ce484222325ULL, key)); }

    std::size_t mask_ = 0;
    std::vector<Slot> slots_;
    std::vector<uint32_t> next_;
};

}  // namespace corvane

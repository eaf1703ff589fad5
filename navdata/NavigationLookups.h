#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "KeyGroups.h"

namespace corvane {

struct NavigationDatabase;
class AirwayGraph;

// Runway ends of wpNavAPT.txt by airport code: the file read once and its
// record lines grouped by the code column, in file order. Whether a line's
// position reads is left to the lookup, which parses only its airport's
// lines.
class RunwayEndIndex {
public:
    // Without the file (nothing to index) no code has ends.
    explicit RunwayEndIndex(std::string fileBytes);
    RunwayEndIndex(const RunwayEndIndex&) = delete;  // the lines point into its own bytes
    RunwayEndIndex& operator=(const RunwayEndIndex&) = delete;

    // The lines (without line feed) of the records whose code column reads
    // icao, calling take(line) in file order until it returns false.
    template <typename Take>
    void ForEachLineOf(std::string_view icao, Take&& take) const
    {
        const auto keyOf = [this](std::size_t i) { return CodeOf(lines_[i]); };
        for (uint32_t i = groups_.First(icao, keyOf); i != KeyGroups<std::string_view>::kNone; i = groups_.Next(i))
            if (!take(lines_[i]))
                return;
    }

private:
    static std::string_view CodeOf(std::string_view line);

    std::string bytes_;
    std::vector<std::string_view> lines_;
    KeyGroups<std::string_view> groups_;
};

// Look-up structures over the loaded tables. The loader builds the navaid
// and airway ones as its last step (LoadNavigationData), so that the first
// plan after a load finds them; the runway-end one comes with the runway
// cache when that is rebuilt (the runway file is read then anyway), and
// otherwise at the first airport lookup. Any that is missing (dropped, or
// a copy of the database) is built on its first use. They are kept until
// the data is loaded again and answer exactly as a walk over the full
// tables would, first or last match included.
//
// The tables must not change while they are kept: whoever writes the
// tables after loading or after a look-up (tests, the benchmarks'
// generated worlds) calls Clear().
//
// A copy of the database starts without them, as its tables may then be
// changed on their own.
class NavigationLookups {
public:
    NavigationLookups();
    ~NavigationLookups();
    NavigationLookups(const NavigationLookups&);
    NavigationLookups& operator=(const NavigationLookups&);

    void Clear();

    // Builds the navaid and airway indexes now over the tables as they are.
    void Build(const NavigationDatabase& database);
    // The runway file's bytes, already read, as the runway-end index.
    void TakeRunwayFile(std::string fileBytes);

    // Walk the full tables and read the runway file on every airport lookup,
    // as before the look-up structures: the reference the indexed answers
    // are compared with, in tests and benchmarks.
    bool scanTables = false;

    const RunwayEndIndex& RunwayEnds(const NavigationDatabase& database) const;

    // Entries of the VOR and NDB tables by ident (trimmed, as loaded), over
    // their full capacities.
    uint32_t FirstVor(const NavigationDatabase& database, std::string_view ident) const;
    uint32_t NextVor(uint32_t k) const { return vors_->Next(k); }
    uint32_t FirstNdb(const NavigationDatabase& database, std::string_view ident) const;
    uint32_t NextNdb(uint32_t k) const { return ndbs_->Next(k); }

    // Airway records (over the full capacity) by fix name, in table order.
    // An empty fix name (which no route word is, and which every unused
    // record has) finds nothing.
    uint32_t FirstAirwayFix(const NavigationDatabase& database, std::string_view fixName) const;
    uint32_t NextAirwayFix(uint32_t r) const { return airwayFixes_->Next(r); }

    // First airway record with this fix name and airway name, or
    // KeyGroups::kNone: the first of the fix's records on that airway (a
    // fix lies on a few records only).
    uint32_t FirstAirwayRecord(const NavigationDatabase& database, std::string_view fixName,
                               std::string_view airwayName) const;

    // The route finder's airway network, made by the route page on first
    // use; it only reads the airway table, so every sheet shares it.
    std::shared_ptr<const AirwayGraph>& AirwayGraphSlot() const { return airwayGraph_; }

private:
    void BuildNavaids(const NavigationDatabase& database) const;
    void BuildAirwayFixes(const NavigationDatabase& database) const;

    mutable std::unique_ptr<RunwayEndIndex> runwayEnds_;
    mutable std::unique_ptr<KeyGroups<std::string_view>> vors_;
    mutable std::unique_ptr<KeyGroups<std::string_view>> ndbs_;
    mutable std::unique_ptr<KeyGroups<std::string_view>> airwayFixes_;
    mutable std::shared_ptr<const AirwayGraph> airwayGraph_;
};

}  // namespace corvane

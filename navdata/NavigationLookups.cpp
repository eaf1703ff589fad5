/*
 * Builds and serves the look-up indexes over the loaded navigation tables. RunwayEndIndex keeps
 * the runway file's bytes and views of its record lines, grouped by airport code.
 * NavigationLookups holds KeyGroups for VOR idents, NDB idents and airway fix names; Build makes
 * them at once, and each First call builds its own if it is missing. Clear drops them all. The
 * Next calls follow a group only after its First call has built it.
 */
#include "NavigationLookups.h"

#include "CScan.h"
#include "FileBytes.h"
#include "NavigationStore.h"
#include "ProfileReader.h"
#include "TextLines.h"

namespace corvane {
namespace {

// wpNavAPT.txt: the code in columns 25-28; a line too short to reach the
// latitude (columns 40-49) has no position and is never a record.
constexpr std::size_t kCodeColumn = 24;
constexpr std::size_t kCodeWidth = 4;
constexpr std::size_t kLatitudeColumn = 39;

}  // namespace

RunwayEndIndex::RunwayEndIndex(std::string fileBytes) : bytes_(std::move(fileBytes))
{
    // The estimate of 64 bytes per line is slightly more than there are records: a 75,000-byte
    // file of 1,000 records reserves 1,171 entries, so the vector never grows.
    lines_.reserve(bytes_.size() / 64);  // records are 74 bytes and a line end
    ForEachTextLine(bytes_, [&](std::string_view line, bool) {
        // The length test comes first, so front() is never called on an empty line. More than 39
        // bytes means the line reaches the latitude's first column.
        if (line.size() > kLatitudeColumn && line.front() != ';')
            lines_.push_back(line);
        return true;
    });
    // The groups are built only after lines_ is complete, because keyOf reads lines_. The views
    // point into bytes_, which this object owns and cannot be copied.
    groups_ = KeyGroups<std::string_view>(lines_.size(), [this](std::size_t i) { return CodeOf(lines_[i]); });
}

std::string_view RunwayEndIndex::CodeOf(std::string_view line) { return FixedField(line, kCodeColumn, kCodeWidth); }

NavigationLookups::NavigationLookups() = default;
NavigationLookups::~NavigationLookups() = default;
// Only scanTables is copied. The indexes stay empty, so the copy rebuilds them over its own tables
// when they are first used.
NavigationLookups::NavigationLookups(const NavigationLookups& other) : scanTables(other.scanTables) {}

NavigationLookups& NavigationLookups::operator=(const NavigationLookups& other)
{
    if (this != &other) {
        // Indexes built over this object's old tables are dropped rather than kept beside the new
        // ones.
        Clear();
        scanTables = other.scanTables;
    }
    return *this;
}

void NavigationLookups::Clear()
{
    runwayEnds_.reset();
    vors_.reset();
    ndbs_.reset();
    airwayFixes_.reset();
    airwayGraph_.reset();
}

void NavigationLookups::Build(const NavigationDatabase& database)
{
    // Replaces any indexes already built, so they match the tables as they are now.
    BuildNavaids(database);
    BuildAirwayFixes(database);
}

void NavigationLookups::TakeRunwayFile(std::string fileBytes)
{
    runwayEnds_ = std::make_unique<RunwayEndIndex>(std::move(fileBytes));
}

const RunwayEndIndex& NavigationLookups::RunwayEnds(const NavigationDatabase& database) const
{
    // When the file is missing, the index is built over empty bytes and finds no code. It is not
    // read again until Clear.
    if (!runwayEnds_)
        runwayEnds_ = std::make_unique<RunwayEndIndex>(
            ReadFileBytes(JoinPath(database.navDataPath, "wpNavAPT.txt")).value_or(std::string()));
    return *runwayEnds_;
}

void NavigationLookups::BuildNavaids(const NavigationDatabase& database) const
{
    vors_ = std::make_unique<KeyGroups<std::string_view>>(
        NavigationDatabase::kVorCapacity, [&](std::size_t k) { return std::string_view(database.vorIdents[k]); });
    ndbs_ = std::make_unique<KeyGroups<std::string_view>>(
        NavigationDatabase::kNdbCapacity, [&](std::size_t k) { return std::string_view(database.ndbIdents[k]); });
}

uint32_t NavigationLookups::FirstVor(const NavigationDatabase& database, std::string_view ident) const
{
    if (!vors_)
        BuildNavaids(database);
    // NextVor and NextNdb dereference their index without checking, so they need this call to have
    // run first.
    return vors_->First(ident, [&](std::size_t k) { return std::string_view(database.vorIdents[k]); });
}

uint32_t NavigationLookups::FirstNdb(const NavigationDatabase& database, std::string_view ident) const
{
    if (!ndbs_)
        BuildNavaids(database);
    return ndbs_->First(ident, [&](std::size_t k) { return std::string_view(database.ndbIdents[k]); });
}

void NavigationLookups::BuildAirwayFixes(const NavigationDatabase& database) const
{
    // Records without a fix name (the table's unused rest) are left out.
    airwayFixes_ = std::make_unique<KeyGroups<std::string_view>>(
        NavigationDatabase::kAirwayCapacity, [&](std::size_t r) { return std::string_view(database.airwayFixNames[r]); },
        [&](std::size_t r) { return !database.airwayFixNames[r].empty(); });
}

uint32_t NavigationLookups::FirstAirwayFix(const NavigationDatabase& database, std::string_view fixName) const
{
    // An empty name returns before any index is built.
    if (fixName.empty())
        return KeyGroups<std::string_view>::kNone;
    if (!airwayFixes_)
        BuildAirwayFixes(database);
    return airwayFixes_->First(fixName, [&](std::size_t r) { return std::string_view(database.airwayFixNames[r]); });
}

uint32_t NavigationLookups::FirstAirwayRecord(const NavigationDatabase& database, std::string_view fixName,
                                              std::string_view airwayName) const
{
    // Walks the fix's group in table order and stops at the first record on that airway. It
    // returns kNone when there is none.
    uint32_t r = FirstAirwayFix(database, fixName);
    while (r != KeyGroups<std::string_view>::kNone && database.airwayNames[r] != airwayName)
        r = NextAirwayFix(r);
    return r;
}

}  // namespace corvane

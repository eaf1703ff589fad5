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
    lines_.reserve(bytes_.size() / 64);  // records are 74 bytes and a line end
    ForEachTextLine(bytes_, [&](std::string_view line, bool) {
        if (line.size() > kLatitudeColumn && line.front() != ';')
            lines_.push_back(line);
        return true;
    });
    groups_ = KeyGroups<std::string_view>(lines_.size(), [this](std::size_t i) { return CodeOf(lines_[i]); });
}

std::string_view RunwayEndIndex::CodeOf(std::string_view line) { return FixedField(line, kCodeColumn, kCodeWidth); }

NavigationLookups::NavigationLookups() = default;
NavigationLookups::~NavigationLookups() = default;
NavigationLookups::NavigationLookups(const NavigationLookups& other) : scanTables(other.scanTables) {}

NavigationLookups& NavigationLookups::operator=(const NavigationLookups& other)
{
    if (this != &other) {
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
    airwayEntries_.reset();
    airwayGraph_.reset();
}

const RunwayEndIndex& NavigationLookups::RunwayEnds(const NavigationDatabase& database) const
{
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
    return vors_->First(ident, [&](std::size_t k) { return std::string_view(database.vorIdents[k]); });
}

uint32_t NavigationLookups::FirstNdb(const NavigationDatabase& database, std::string_view ident) const
{
    if (!ndbs_)
        BuildNavaids(database);
    return ndbs_->First(ident, [&](std::size_t k) { return std::string_view(database.ndbIdents[k]); });
}

uint32_t NavigationLookups::FirstAirwayRecord(const NavigationDatabase& database, std::string_view fixName,
                                              std::string_view airwayName) const
{
    using Key = std::pair<std::string_view, std::string_view>;
    const auto keyOf = [&](std::size_t r) {
        return Key(database.airwayFixNames[r], database.airwayNames[r]);
    };
    // A route text's words are never empty, so records without a fix name
    // (the table's unused rest) are left out.
    if (fixName.empty())
        return KeyGroups<Key>::kNone;
    if (!airwayEntries_)
        airwayEntries_ = std::make_unique<KeyGroups<Key>>(NavigationDatabase::kAirwayCapacity, keyOf,
                                                          [&](std::size_t r) { return !database.airwayFixNames[r].empty(); });
    return airwayEntries_->First(Key(fixName, airwayName), keyOf);
}

}  // namespace corvane

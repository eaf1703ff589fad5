// The FMC route file (.RTE) of the PMDG 747 and 737NG: a header with the
// number of waypoint records, the records from the departure airport to the
// missed-approach points, an optional holding block, the names of the six
// procedures and a fixed trailer.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "export/FileText.h"
#include "export/PlanFormats.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using fileText::LineBuilder;
using fileText::SlotUsed;

// The route file has always looked up its airports in the first 11,000
// entries of the table only; an airport further down is written at (0, 0).
constexpr std::size_t kAirportSearchEntries = 11'000;

constexpr std::string_view kNoConstraint = "-1000000";
constexpr std::string_view kMissedApproach = "MISSED APPRCH";

// The two FMC route files differ only in one "0" line of every record's
// tail and the name line of the holding block.
enum class Aircraft { Pmdg747, Pmdg737NG };

class RouteFileBuilder {
public:
    RouteFileBuilder(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan,
                     Aircraft aircraft)
        : doc_(doc), database_(database), plan_(plan), is737ng_(aircraft == Aircraft::Pmdg737NG)
    {
    }

    std::string Build()
    {
        FindAirports();
        WriteDeparture();
        WriteSid();
        WriteSidTransition();
        WriteEnRoute();
        WriteArrivalSection(plan_.starTransitionPath, doc_.starTransitionLegs, doc_.starName, false);
        WriteArrivalSection(plan_.starPath, doc_.starLegs, doc_.starName, false);
        WriteArrivalSection(plan_.approachTransitionPath, doc_.approachTransitionLegs, doc_.approachName, true);
        WriteApproach();
        WriteHoldingBlock();
        WriteDestination();
        WriteNames();
        body_.Line("-1e+006");
        body_.Line("0");

        // The header carries the number of records that really follow, so
        // it is written last in front of them.
        LineBuilder file;
        file.Line("PMDG737NGFMC *2.1* and PMDGFMC *3.0*");
        file.Line("");
        file.Line(std::to_string(records_));
        file.Line("");
        return file.Take() + body_.Take();
    }

private:
    void FindAirports()
    {
        // Found is not the same as off the prime meridian: an airport at
        // x 0 ends the search as well. An empty code matches only the
        // entries never loaded, which end nothing.
        bool departureFound = false;
        bool arrivalFound = false;
        for (std::size_t k = 0; k < kAirportSearchEntries; ++k) {
            if (departureFound && arrivalFound)
                break;
            if (database_.airportIcaos[k] == doc_.departureId) {
                departure_ = database_.airportPositions[k];
                departureFound = !doc_.departureId.empty();
            }
            if (database_.airportIcaos[k] == doc_.destinationId) {
                arrival_ = database_.airportPositions[k];
                arrivalFound = !doc_.destinationId.empty();
            }
        }
    }

    void Split(std::string_view legLine) { SplitLegLine(legLine, fields_); }

    // Every record ends so; the 747 FMC expects one more "0" than the 737NG.
    void Tail(std::string_view flag)
    {
        for (int k = 0; k < 10; ++k)
            body_.Line("0");
        if (!is737ng_)
            body_.Line("0");
        for (int k = 0; k < 7; ++k)
            body_.Line("0");
        body_.Line(flag);
        body_.Line("");
        ++records_;
    }

    // Lines 8 to 13 of the airport and runway records.
    void AirportRecordMiddle()
    {
        body_.Line("");
        body_.Line("1");
        body_.Line("30");
        body_.Line("-");
        body_.Line(kNoConstraint);
        body_.Line(kNoConstraint);
    }

    // A waypoint record from the fields of the most recent split.
    void Waypoint(std::string_view name, std::string_view viaKind, std::string_view via, GeoPoint p,
                  std::string_view flag)
    {
        body_.Line(name);
        body_.Line(viaKind);
        body_.Line(via);
        body_.Line(PositionLine(p, " 0"));
        if (!fields_[1].empty()) {
            body_.Line("0");
            body_.Line("0");
            body_.Line("1");
            for (std::size_t f = 1; f <= 4; ++f)
                body_.Line(fields_[f]);
        } else {
            body_.Line("0");
            body_.Line("0");
            body_.Line("0");
        }
        Tail(flag);
    }

    std::string_view HoldFlag() const { return fields_[6].empty() ? "0" : "1"; }

    void WriteDeparture()
    {
        body_.Line(doc_.departureId);
        body_.Line("1");
        body_.Line(doc_.sidName);
        body_.Line(PositionLine(departure_, " 30"));
        body_.Line(doc_.departureRunway);
        body_.Line("1");
        body_.Line(PositionLine(plan_.sidPath[0], " 30"));
        AirportRecordMiddle();
        Tail("0");
    }

    // Slots 0 and 1 are the runway ends, already in the departure record.
    void WriteSid()
    {
        const bool transitionFollows = SlotUsed(plan_.sidTransitionPath, 1);
        for (std::size_t i = 2; SlotUsed(plan_.sidPath, i); ++i) {
            Split(doc_.sidLegs[i]);
            const std::string name = fileText::LegName(doc_.sidLegs[i], fields_);
            if (transitionFollows || SlotUsed(plan_.sidPath, i + 1))
                Waypoint(name, "3", doc_.sidName, plan_.sidPath[i], "0");
            else
                Waypoint(name, "2", plan_.routeAirways[0], plan_.sidPath[i], "0");
        }
    }

    // Slot 0 repeats the last SID point.
    void WriteSidTransition()
    {
        const auto& path = plan_.sidTransitionPath;
        for (std::size_t i = 1; SlotUsed(path, i); ++i) {
            Split(doc_.sidTransitionLegs[i]);
            const std::string name = fileText::LegName(doc_.sidTransitionLegs[i], fields_);
            if (SlotUsed(path, i + 1))
                Waypoint(name, "3", doc_.sidName, path[i], "0");
            else
                Waypoint(name, "2", plan_.routeAirways[0], path[i], "0");
        }
    }

    void WriteEnRoute()
    {
        const fileText::RouteSpan span = fileText::EnRouteSpan(plan_);
        for (std::size_t i = span.first; i < span.end; ++i) {
            Split(plan_.routeFixNames[i]);
            const std::string name = fileText::LegName(plan_.routeFixNames[i], fields_);
            // The entry after the last point may hold an airway of an earlier,
            // longer route; the FMC has always been given it.
            const std::string& next = fileText::RouteAirwayOrEmpty(plan_, i + 1);
            if (i == 0)
                Waypoint(name, "2", next, plan_.routePositions[i], "0");
            else if (plan_.routeAirways[i] == next)
                Waypoint(name, "5", plan_.routeAirways[i], plan_.routePositions[i], "0");
            else
                Waypoint(name, "2", next, plan_.routePositions[i], "0");
        }
    }

    // STAR transition, STAR and approach transition: every slot but the
    // last, which repeats the first point of the next section.
    void WriteArrivalSection(const PlanPaths::Path& path, const CCorvaneDoc::Legs& legs, std::string_view via,
                             bool approachSection)
    {
        for (std::size_t i = 0; SlotUsed(path, i + 1); ++i) {
            Split(legs[i]);
            const std::string name = approachSection ? fileText::ApproachLegName(legs[i], fields_, doc_, i)
                                                      : fileText::LegName(legs[i], fields_);
            Waypoint(name, i == 0 ? "2" : "4", via, path[i], "0");
        }
    }

    void WriteApproach()
    {
        const auto& path = plan_.approachPath;
        bool runwaySeen = false;
        std::size_t i = 0;
        while (SlotUsed(path, i)) {
            if (doc_.approachLegs[i] == "RNW") {
                WriteRunway(i);
                runwaySeen = true;
                i += 2;  // slot i + 1 is the runway's other end
                continue;
            }
            Split(doc_.approachLegs[i]);
            const std::string name = fileText::ApproachLegName(doc_.approachLegs[i], fields_, doc_, i);
            const bool next = SlotUsed(path, i + 1);
            if (!runwaySeen) {
                Waypoint(name, "4", next ? std::string_view(doc_.approachName) : "-", path[i], HoldFlag());
            } else {
                const std::string_view kind = next && SlotUsed(path, i + 2) ? "3" : "2";
                Waypoint(name, kind, next ? kMissedApproach : "-", path[i], HoldFlag());
            }
            ++i;
        }
    }

    // The landing runway: the arrival airport with the runway designator of
    // the next slot. Its text is not split, so its flag comes from the point
    // before it.
    void WriteRunway(std::size_t i)
    {
        static const std::string noDesignator;
        const std::string& designator = i + 1 < doc_.approachLegs.size() ? doc_.approachLegs[i + 1] : noDesignator;
        body_.Line(doc_.destinationId);
        body_.Line("1");
        body_.Line(kMissedApproach);
        body_.Line(PositionLine(arrival_, " 30"));
        body_.Line(designator);
        body_.Line("0");
        body_.Line(PositionLine(plan_.approachPath[i], " 30"));
        AirportRecordMiddle();
        Tail(HoldFlag());
    }

    void WriteHoldingBlock()
    {
        if (fields_[6].empty())
            return;
        if (is737ng_)
            body_.Line(fields_[0]);
        body_.Line("0");
        body_.Line({"1 ", fields_[5]});
        for (std::size_t f = 6; f <= 9; ++f)
            body_.Line(fields_[f]);
        body_.Line(kNoConstraint);
        body_.Line(kNoConstraint);
        body_.Line("");
    }

    // Only without an approach; with one, the runway record stands for the
    // arrival airport.
    void WriteDestination()
    {
        if (PathLength(plan_.approachPath) > 0 || doc_.destinationId.empty())
            return;
        body_.Line(doc_.destinationId);
        body_.Line("1");
        body_.Line("-");
        body_.Line(PositionLine(arrival_, " 30"));
        body_.Line("-----");
        body_.Line("0");
        body_.Line("0");
        AirportRecordMiddle();
        Tail("0");
    }

    void WriteNames()
    {
        for (const std::string* name : {&doc_.sidName, &doc_.sidTransitionName, &doc_.starName,
                                        &doc_.starTransitionName, &doc_.approachName, &doc_.approachTransitionName})
            body_.Line(name->empty() ? std::string_view("-----") : std::string_view(*name));
    }

    const CCorvaneDoc& doc_;
    const NavigationDatabase& database_;
    const PlanPaths& plan_;
    const bool is737ng_;
    GeoPoint departure_;
    GeoPoint arrival_;
    LegFields fields_;  // the most recent split; later sections read it
    int records_ = 0;
    LineBuilder body_;
};

}  // namespace

std::string WriteRouteFile747(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    return RouteFileBuilder(doc, database, plan, Aircraft::Pmdg747).Build();
}

std::string WriteRouteFile737NG(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    return RouteFileBuilder(doc, database, plan, Aircraft::Pmdg737NG).Build();
}

std::string WriteRouteFile(const CCorvaneDoc& doc, const NavigationDatabase& database, const PlanPaths& plan)
{
    const bool is737ng = doc.exportFormat == PlanFormatOf(PlanFormatId::Pmdg737Route).name;
    return is737ng ? WriteRouteFile737NG(doc, database, plan) : WriteRouteFile747(doc, database, plan);
}

}  // namespace corvane

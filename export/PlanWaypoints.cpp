/*
 * Builds the flight-order waypoint list that the PLN writers, the leg table and the kneeboard
 * share. CollectPlanWaypoints walks the departure airport, SID, SID transition, en-route span, the
 * three arrival sections and the approach in turn, appending one PlanWaypoint per flown slot. A
 * single LegFields buffer is reused throughout: each procedure slot is split into it just before
 * ProcedurePoint reads its field 0, so the split must always come first. The arrival airport comes
 * either from the approach's RNW leg or, when there is no approach, after everything else.
 */
#include "export/PlanWaypoints.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "export/FileText.h"
#include "export/Writers.h"

namespace corvane {
namespace {

using fileText::SlotUsed;

// The code serves as both fsxId and fs9Name, and the airway stays empty.
PlanWaypoint Airport(const std::string& icao, GeoPoint position, PlanSection section)
{
    return PlanWaypoint{icao, icao, "Airport", "A", std::nullopt, position, section};
}

// fs9Name is field 0 of the most recent split, while fsxId is passed in separately, so the caller
// must split the leg line into fields before calling.
PlanWaypoint ProcedurePoint(std::string id, const LegFields& fields, std::string_view airway, GeoPoint position,
                            PlanSection section)
{
    return PlanWaypoint{std::move(id), fields[0], "Intersection", "I", std::string(airway), position, section};
}

}  // namespace

std::vector<PlanWaypoint> CollectPlanWaypoints(const CCorvaneDoc& doc, const PlanPaths& plan)
{
    std::vector<PlanWaypoint> points;
    // Shared by every section below; each split overwrites the previous one.
    LegFields fields;
    points.push_back(Airport(doc.departureId, doc.departurePoint, PlanSection::DepartureAirport));

    // SID from slot 2 (slots 0 and 1 are the runway ends).
    const bool transitionFollows = SlotUsed(plan.sidTransitionPath, 1);
    for (std::size_t i = 2; SlotUsed(plan.sidPath, i); ++i) {
        SplitLegLine(doc.sidLegs[i], fields);
        // A SID point's airway is the SID's name while more SID points or a transition follow. The
        // SID's last point with no transition after it takes routeAirways[0], the airway that
        // leads into the route.
        const bool sidContinues = transitionFollows || SlotUsed(plan.sidPath, i + 1);
        points.push_back(ProcedurePoint(fileText::LegName(doc.sidLegs[i], fields), fields,
                                        sidContinues ? doc.sidName : plan.routeAirways[0], plan.sidPath[i],
                                        PlanSection::Sid));
    }

    // SID transition from slot 1 (slot 0 repeats the last SID point).
    for (std::size_t i = 1; SlotUsed(plan.sidTransitionPath, i); ++i) {
        SplitLegLine(doc.sidTransitionLegs[i], fields);
        // The same rule as the SID: the transition's last point takes the first route airway.
        const bool continues = SlotUsed(plan.sidTransitionPath, i + 1);
        points.push_back(ProcedurePoint(fileText::LegName(doc.sidTransitionLegs[i], fields), fields,
                                        continues ? doc.sidName : plan.routeAirways[0],
                                        plan.sidTransitionPath[i], PlanSection::SidTransition));
    }

    const fileText::RouteSpan span = fileText::EnRouteSpan(plan);
    for (std::size_t i = span.first; i < span.end; ++i) {
        const std::string& kind = plan.routeKinds[i];
        // The FS9 letter is the first character of the kind, for example "VOR" gives "V"; an empty
        // kind gives an empty letter. routeIndex keeps i.
        points.push_back(PlanWaypoint{plan.routeFixNames[i], plan.routeFixNames[i], kind, kind.substr(0, 1),
                                      plan.routeAirways[i], plan.routePositions[i], PlanSection::Route, i});
    }

    // STAR transition, STAR and approach transition: every slot but the
    // last, which repeats the first point of the next section. The approach
    // transition carries the STAR's name as its airway.
    const auto arrivalSection = [&](const PlanPaths::Path& path, const CCorvaneDoc::Legs& legs,
                                    bool approachSection, PlanSection section) {
        // The last used slot is left out. With slots 0 to 3 used, i runs from 0 to 2, and slot 3
        // is the next section's first point. All three sections take doc.starName as their airway.
        for (std::size_t i = 0; SlotUsed(path, i + 1); ++i) {
            SplitLegLine(legs[i], fields);
            std::string id = approachSection ? fileText::ApproachLegName(legs[i], fields, doc, i)
                                             : fileText::LegName(legs[i], fields);
            points.push_back(ProcedurePoint(std::move(id), fields, doc.starName, path[i], section));
        }
    };
    arrivalSection(plan.starTransitionPath, doc.starTransitionLegs, false, PlanSection::StarTransition);
    arrivalSection(plan.starPath, doc.starLegs, false, PlanSection::Star);
    arrivalSection(plan.approachTransitionPath, doc.approachTransitionLegs, true, PlanSection::ApproachTransition);

    // The approach up to its runway, which stands for the arrival airport;
    // the runway designator and the missed approach are not flown by plan.
    for (std::size_t i = 0; SlotUsed(plan.approachPath, i); ++i) {
        // The RNW leg stands for the arrival airport. The break drops the slots after it, which
        // hold the runway designator and the missed approach.
        if (doc.approachLegs[i] == "RNW") {
            points.push_back(Airport(doc.destinationId, doc.destinationPoint, PlanSection::ArrivalAirport));
            points.back().reachedByApproach = true;
            break;
        }
        SplitLegLine(doc.approachLegs[i], fields);
        points.push_back(ProcedurePoint(fileText::ApproachLegName(doc.approachLegs[i], fields, doc, i), fields,
                                        doc.approachName, plan.approachPath[i], PlanSection::Approach));
    }

    // If an approach exists but has no RNW leg, no arrival airport is added. An empty
    // destinationId adds none either.
    if (PathLength(plan.approachPath) == 0 && !doc.destinationId.empty())
        points.push_back(Airport(doc.destinationId, doc.destinationPoint, PlanSection::ArrivalAirport));
    return points;
}

}  // namespace corvane

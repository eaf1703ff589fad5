/*
 * Runs the plan tool on parsed options, driving the same page objects the desktop program uses.
 * RunPlanTool answers --help and --version and makes --output and --open absolute against the
 * starting folder. It then moves into the working folder, reads an opened plan (taking its format
 * when --format is absent) and loads the navigation data into a Planner. List walks every runway,
 * SID, approach and STAR by selecting each in turn. Plan applies the file's choices first, then
 * the command line's in page order, departure, arrival, route, because each selection fills the
 * next list; finally it prints the leg table, saves the plan, or both.
 */
#include "PlanRun.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "PlanFormatTexts.h"
#include "PlanServices.h"
#include "export/CorvaneDoc.h"
#include "export/PlanFileReading.h"
#include "export/Writers.h"
#include "legs/LegTable.h"
#include "legs/LegText.h"
#include "navdata/Cp949.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "pages/ArrivalPage.h"
#include "pages/DeparturePage.h"
#include "pages/PlanOpening.h"
#include "pages/RoutePage.h"

namespace corvane::plan {
namespace {

// A list's choice as the pilot would click it; an error message when the
// list does not offer it.
struct Pick {
    // Holds the list position when the wanted text is found; otherwise it is empty and error says
    // what the list offers instead.
    std::optional<std::size_t> position;
    std::string error;
};

std::string Quoted(const std::string& cp949)
{
    return "\"" + Cp949ToUtf8(cp949) + "\"";
}

// Unlike Quoted, this quotes only the empty text, so list lines show bare names while an empty
// choice still appears as "".
std::string Shown(const std::string& cp949)
{
    return cp949.empty() ? std::string("\"\"") : Cp949ToUtf8(cp949);
}

// Why "경로 찾기" found nothing, in the words of the plan tool.
std::string RouteFindFailure(RouteFindStatus status, const RouteFinding& finding)
{
    // kFound has no failure text and falls through to the empty string. Each other status names
    // its end point by the finding's from or to name.
    switch (status) {
    case RouteFindStatus::kFound: break;
    case RouteFindStatus::kNoDeparture: return "no departure to start from";
    case RouteFindStatus::kNoArrival: return "no arrival to end at";
    case RouteFindStatus::kNoFixNearStart: return "no airway fix within 100 NM of " + Cp949ToUtf8(finding.from.name);
    case RouteFindStatus::kNoFixNearEnd: return "no airway fix within 100 NM of " + Cp949ToUtf8(finding.to.name);
    case RouteFindStatus::kNoConnection:
        return "the airways near " + Cp949ToUtf8(finding.from.name) + " do not lead to those near " +
               Cp949ToUtf8(finding.to.name);
    case RouteFindStatus::kTooLong: return "the route found needs more than 100 words or 500 points";
    }
    return {};
}

// Matching is left to PageList::Find. On a miss, the message lists every item the list holds, or,
// for an empty list, adds the hint naming the option that fills it, e.g. "...does not offer "Y";
// it offers nothing (it is filled by --runway)".
Pick PickFrom(const PageList& list, const std::string& wanted, const std::string& what, const char* hint)
{
    Pick pick;
    pick.position = list.Find(wanted);
    if (pick.position)
        return pick;
    pick.error = what + " does not offer " + Quoted(wanted) + "; ";
    if (list.Empty()) {
        pick.error += "it offers nothing";
        if (hint)
            pick.error += std::string(" (") + hint + ")";
    } else {
        pick.error += "it offers:";
        for (const std::string& item : list.Items())
            pick.error += " " + Shown(item);
    }
    return pick;
}

// Both pages, the route page and what they act on, set up as the desktop
// program is once its map view has loaded the data.
struct Planner {
    // Member order matters: view, doc and services are declared, and so initialized, before the
    // three pages built from them. services is bound in the constructor's initializer list, before
    // these later default initializers run, so moving a page above them would hand it unset
    // members.
    std::unique_ptr<NavigationStore> view = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
    PlanServices& services;
    DeparturePage departure{PageContextOf(*view, doc, services)};
    ArrivalPage arrival{PageContextOf(*view, doc, services)};
    RoutePage route{PageContextOf(*view, doc, services)};

    explicit Planner(PlanServices& s) : services(s) {}
};

void ListDeparture(DeparturePage& page, std::ostream& out)
{
    // Selecting runway r refills sidList, and selecting SID s refills transitionList, so each
    // inner list is read only after the selection above it.
    const auto runways = page.runwayList.Items();
    for (std::size_t r = 0; r < runways.size(); ++r) {
        out << "runway " << Shown(runways[r]) << '\n';
        page.SelectRunway(r);
        const auto sids = page.sidList.Items();
        for (std::size_t s = 0; s < sids.size(); ++s) {
            out << "  sid " << Shown(sids[s]) << '\n';
            page.SelectSid(s);
            for (const std::string& transition : page.transitionList.Items())
                out << "    sid-transition " << Shown(transition) << '\n';
        }
    }
}

void ListStars(ArrivalPage& page, std::ostream& out, const std::string& indent)
{
    const auto stars = page.starList.Items();
    for (std::size_t s = 0; s < stars.size(); ++s) {
        out << indent << "star " << Shown(stars[s]) << '\n';
        page.SelectStar(s);
        for (const std::string& transition : page.starTransitionList.Items())
            out << indent << "  star-transition " << Shown(transition) << '\n';
    }
}

void ListArrival(ArrivalPage& page, std::ostream& out)
{
    const auto approaches = page.approachList.Items();
    for (std::size_t a = 0; a < approaches.size(); ++a) {
        out << "approach " << Shown(approaches[a]) << '\n';
        page.SelectApproach(a);
        // The approach's transitions are read before ListStars, which changes the STAR selection.
        // The STAR list is printed once for the approach alone, then again under each selected
        // approach transition.
        const auto transitions = page.approachTransitionList.Items();
        ListStars(page, out, "  ");
        for (std::size_t t = 0; t < transitions.size(); ++t) {
            out << "  approach-transition " << Shown(transitions[t]) << '\n';
            page.SelectApproachTransition(t);
            ListStars(page, out, "    ");
        }
    }
}

int List(const PlanOptions& options, const PlanChoices* opened, Planner& p, std::ostream& out)
{
    // The opened file's airports, unless the command line names others.
    std::optional<std::string> departure = options.departure;
    std::optional<std::string> arrival = options.arrival;
    if (opened && !departure)
        departure = opened->departureId;
    if (opened && !arrival)
        arrival = opened->destinationId;
    if (departure) {
        // Activate runs before the ICAO text is set and searched, the same order Plan uses.
        p.departure.Activate();
        p.departure.icaoText = *departure;
        // A failed search returns kExitFailed. When it is the arrival that fails, the departure
        // part has already been printed.
        if (!p.departure.FindAirport())
            return kExitFailed;
        // The header uses the document's stored id and name, so it shows the airport as found, not
        // as typed.
        out << "departure " << Shown(p.doc.departureId) << " (" << Cp949ToUtf8(p.doc.departureName) << ")\n";
        ListDeparture(p.departure, out);
    }
    if (arrival) {
        p.arrival.Activate();
        p.arrival.icaoText = *arrival;
        if (!p.arrival.FindAirport())
            return kExitFailed;
        out << "arrival " << Shown(p.doc.destinationId) << " (" << Cp949ToUtf8(p.doc.destinationName) << ")\n";
        ListArrival(p.arrival, out);
    }
    return kExitSuccess;
}

// Opens the file's choices on the pages as 열기 does; what they cannot
// match is named, the rest kept. False when an airport was not found.
bool OpenOnPages(const std::string& fileName, const PlanChoices& opened, Planner& p, std::ostream& err)
{
    // All three pages are activated before ApplyPlanChoices fills them. Each item it returns could
    // not be matched and is only reported, not treated as fatal.
    p.departure.Activate();
    p.arrival.Activate();
    p.route.Activate();
    for (const std::string& item : ApplyPlanChoices(opened, p.departure, p.arrival, p.route))
        err << "corvane-plan: " << fileName << ": not found here, left out: " << Cp949ToUtf8(item) << '\n';
    // An opened file counts as usable only when both airports were found.
    return !p.doc.departureId.empty() && !p.doc.destinationId.empty();
}

int Plan(const PlanOptions& options, const PlanChoices* opened, Planner& p, std::ostream& out, std::ostream& err)
{
    // Picks a list entry and runs the selection handler, or says why not.
    std::string failure;
    auto choose = [&](const std::optional<std::string>& wanted, const PageList& list, const std::string& what,
                      const char* hint, auto&& select) {
        // Once one choice fails, the later ones are skipped because their lists depend on it. An
        // option that was not given leaves the page's current selection.
        if (!failure.empty() || !wanted)
            return;
        const Pick pick = PickFrom(list, *wanted, what, hint);
        if (!pick.position) {
            failure = pick.error;
            return;
        }
        select(*pick.position);
    };

    // Choices on the command line come after the file's, as if the pilot
    // changed them after opening: another airport starts that page afresh.
    if (opened && !OpenOnPages(*options.open, *opened, p, err) && !(options.departure && options.arrival))
        return kExitFailed;

    DeparturePage& dep = p.departure;
    // Without a file the page is always searched, since ParseArguments requires --departure then.
    // With a file, only a command-line airport searches the page again.
    if (!opened || options.departure) {
        dep.Activate();
        dep.icaoText = options.departure.value_or(p.doc.departureId);
        if (!dep.FindAirport())
            return kExitFailed;
    }
    // Read after the search, so it names the airport actually found, including one restored from
    // the file.
    const std::string depName = Cp949ToUtf8(p.doc.departureId);
    // The route file's departure record then carries no runway position
    // (its layout has the slot; it is written as zero), which the desktop
    // program never said.
    if (p.view->plan.runwayEndLabelCount == 0)
        err << "corvane-plan: " << depName
            << " has no runway in wpNavAPT.txt; an FMC route file gets no departure runway position\n";
    // Runway, then SID, then SID transition: each selection fills the next list, so this order is
    // required.
    choose(options.runway, dep.runwayList, "the runway list of " + depName, nullptr,
           [&](std::size_t i) { dep.SelectRunway(i); });
    choose(options.sid, dep.sidList, "the SID list of " + depName, "it is filled by --runway",
           [&](std::size_t i) { dep.SelectSid(i); });
    choose(options.sidTransition, dep.transitionList, "the SID transition list of " + depName,
           "it is filled by --sid", [&](std::size_t i) { dep.SelectTransition(i); });
    // A choice the list does not offer is a command-line error, kExitUsage. It is reported before
    // the arrival page is touched.
    if (!failure.empty()) {
        err << "corvane-plan: " << failure << '\n';
        return kExitUsage;
    }

    ArrivalPage& arr = p.arrival;
    if (!opened || options.arrival) {
        arr.Activate();
        arr.icaoText = options.arrival.value_or(p.doc.destinationId);
        if (!arr.FindAirport())
            return kExitFailed;
    }
    const std::string arrName = Cp949ToUtf8(p.doc.destinationId);
    // Approach, approach transition, STAR, STAR transition: the approach transition narrows the
    // STAR list, so it is picked before the STAR.
    choose(options.approach, arr.approachList, "the approach list of " + arrName, nullptr,
           [&](std::size_t i) { arr.SelectApproach(i); });
    choose(options.approachTransition, arr.approachTransitionList, "the approach transition list of " + arrName,
           "it is filled by --approach", [&](std::size_t i) { arr.SelectApproachTransition(i); });
    choose(options.star, arr.starList, "the STAR list of " + arrName, "it is filled by --approach",
           [&](std::size_t i) { arr.SelectStar(i); });
    choose(options.starTransition, arr.starTransitionList, "the STAR transition list of " + arrName,
           "it is filled by --star", [&](std::size_t i) { arr.SelectStarTransition(i); });
    if (!failure.empty()) {
        err << "corvane-plan: " << failure << '\n';
        return kExitUsage;
    }

    RoutePage& route = p.route;
    // OpenOnPages has already activated the route page and applied the file's route, so the page
    // is activated here only when there is no file.
    if (!opened)
        route.Activate();
    // ParseArguments never lets --find-route and --route come together. The route text found is
    // echoed on standard error.
    if (options.findRoute) {
        const RouteFindStatus status = route.FindRoute();
        if (status != RouteFindStatus::kFound) {
            err << "corvane-plan: no route found: " << RouteFindFailure(status, route.lastFinding) << '\n';
            return kExitFailed;
        }
        err << "corvane-plan: route found: " << Cp949ToUtf8(route.lastFinding.route.text) << '\n';
    }
    if (options.route) {
        route.routeText = *options.route;
        route.Confirm();
        // The expansion's counters report what Confirm left out: segments whose first fix is not
        // on the airway, words beyond 100, and points beyond 500.
        const RouteExpansionResult& r = route.lastExpansion;
        for (const std::string& segment : r.segmentsNotFound)
            err << "corvane-plan: route segment " << Quoted(segment)
                << " adds no point: the fix is not on that airway\n";
        if (r.tokensIgnored > 0)
            err << "corvane-plan: the route takes 100 words; the last " << r.tokensIgnored << " were left out\n";
        if (r.pointsDropped > 0)
            err << "corvane-plan: the route holds 500 points; " << r.pointsDropped << " more were left out\n";
    }
    // Plan type and cruise altitude are optional; when they are absent, the page keeps the value
    // it already holds.
    if (options.planTypeIndex)
        route.SelectFlightPlanType(*options.planTypeIndex);
    if (options.cruiseAltitude) {
        route.cruiseAltitudeText = *options.cruiseAltitude;
        route.StoreCruiseAltitude();
    }

    if (options.legsFormat) {
        LegOptions legOptions;
        // The defaults are LegOptions::kDefaultGroundSpeed and today's decimal year. The table is
        // built from the document and the view's database and plan after every choice above has
        // been applied.
        legOptions.groundSpeedKnots = options.groundSpeed.value_or(LegOptions::kDefaultGroundSpeed);
        legOptions.decimalYear = options.legsYear.value_or(TodayDecimalYear());
        const LegTable table = BuildLegTable(p.doc, p.view->database, p.view->plan, legOptions);
        // legsFormat is already lower case from ParseArguments, so exact comparisons suffice; any
        // other value prints text.
        if (*options.legsFormat == "csv")
            out << legText::AsCsv(table);
        else if (*options.legsFormat == "json")
            out << legText::AsJson(table);
        else
            out << legText::AsText(table);
        // Without --output the table is the whole request, and nothing is saved.
        if (!options.output)
            return kExitSuccess;
    }

    // Both optionals are set here. ParseArguments requires --output except for the leg table
    // alone, which returned above. The format index comes from --format or, via RunPlanTool, from
    // the opened file.
    const std::string extension = PlanServices::OutputExtension(*options.output, *options.formatTypeIndex);
    // The note appears only when the chosen format needs a name ending the output lacks; the save
    // still goes ahead with the fallback format.
    const std::string note = FormatNote(*options.formatTypeIndex, extension);
    if (!note.empty())
        err << "corvane-plan: note: " << note << '\n';

    // SaveRoute reports its outcome through services, and saved is the only success signal, so a
    // failed write gives kExitFailed.
    SaveRoute(p.doc, p.view->database, p.view->plan, p.services);
    if (!p.services.saved)
        return kExitFailed;
    return kExitSuccess;
}

}  // namespace

int RunPlanTool(const PlanOptions& options, std::ostream& out, std::ostream& err)
{
    if (options.help) {
        out << HelpText();
        return kExitSuccess;
    }
    if (options.version) {
        // CORVANE_VERSION must be a string literal, because it is joined to the text around it at
        // compile time.
        out << "corvane-plan " CORVANE_VERSION "\n";
        return kExitSuccess;
    }

    // The output path names a file relative to where the tool was started,
    // not to the working folder it moves into.
    std::string outputPath = options.output.value_or("");
    // Paths are made absolute before current_path changes below; after the move, a relative name
    // would resolve inside the working folder. The standard-output marker is left alone, and a
    // path that std::filesystem::absolute cannot resolve is kept as typed.
    if (options.output && *options.output != PlanServices::kStandardOutput) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(*options.output, ec);
        outputPath = ec ? *options.output : absolute.string();
    }

    std::optional<std::string> openPath;
    if (options.open) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(*options.open, ec);
        openPath = ec ? *options.open : absolute.string();
    }

    std::error_code ec;
    // A working folder that cannot be entered ends the run before any file is read.
    std::filesystem::current_path(options.workdir, ec);
    if (ec) {
        err << "corvane-plan: cannot start in " << options.workdir << ": " << ec.message() << '\n';
        return kExitFailed;
    }

    // Without --format an opened plan is saved in its own format.
    std::optional<int> formatTypeIndex = options.formatTypeIndex;
    std::optional<PlanChoices> opened;
    if (openPath) {
        // The plan is read by its absolute path after the move. An error names the file as typed,
        // plus its line when the reader reports one above 0.
        PlanFileResult read = ReadPlanFileAt(*openPath);
        if (const auto* error = std::get_if<PlanReadError>(&read)) {
            err << "corvane-plan: cannot open " << *options.open;
            if (error->line > 0)
                err << ", line " << error->line;
            err << ": " << error->reason << '\n';
            return kExitFailed;
        }
        auto& file = std::get<ReadPlanFile>(read);
        opened = std::move(file.choices);
        const auto formats = PlanFormats();
        // The row pointer minus the table's start gives the row, plus one for the dialog's
        // one-based type, so the second row gives 2. This needs file.format to point into the
        // array PlanFormats() returns.
        if (!formatTypeIndex)
            formatTypeIndex = static_cast<int>(file.format - formats.data()) + 1;
    }

    // 0 is passed when no format is known, as with --list or the leg table alone, where nothing is
    // saved.
    PlanServices services(err, formatTypeIndex.value_or(0), outputPath, &out);
    auto planner = std::make_unique<Planner>(services);
    // A load failure returns the status the services recorded, or kExitStatusFailure when none was
    // recorded.
    if (!LoadNavigationData(*planner->view, services))
        return services.exitStatus.value_or(kExitStatusFailure);

    const PlanChoices* choices = opened ? &*opened : nullptr;
    if (options.list)
        return List(options, choices, *planner, out);
    // Plan works on a copy whose format index includes the one taken from the opened file.
    PlanOptions effective = options;
    effective.formatTypeIndex = formatTypeIndex;
    return Plan(effective, choices, *planner, out, err);
}

}  // namespace corvane::plan

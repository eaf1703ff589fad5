#include "PlanOptions.h"

#include <getopt.h>

#include <cstring>
#include <string_view>

#include "PlanFormatTexts.h"
#include "export/PlanFormats.h"
#include "navdata/Cp949.h"

namespace corvane::plan {
namespace {

enum OptionId : int {
    kWorkdir = 256,
    kDeparture,
    kRunway,
    kSid,
    kSidTransition,
    kArrival,
    kApproach,
    kApproachTransition,
    kStar,
    kStarTransition,
    kRoute,
    kPlanType,
    kCruiseAltitude,
    kFormat,
    kOutput,
    kList,
    kHelp,
};

constexpr option kLongOptions[] = {
    {"workdir", required_argument, nullptr, kWorkdir},
    {"departure", required_argument, nullptr, kDeparture},
    {"runway", required_argument, nullptr, kRunway},
    {"sid", required_argument, nullptr, kSid},
    {"sid-transition", required_argument, nullptr, kSidTransition},
    {"arrival", required_argument, nullptr, kArrival},
    {"approach", required_argument, nullptr, kApproach},
    {"approach-transition", required_argument, nullptr, kApproachTransition},
    {"star", required_argument, nullptr, kStar},
    {"star-transition", required_argument, nullptr, kStarTransition},
    {"route", required_argument, nullptr, kRoute},
    {"plan-type", required_argument, nullptr, kPlanType},
    {"cruise-altitude", required_argument, nullptr, kCruiseAltitude},
    {"format", required_argument, nullptr, kFormat},
    {"output", required_argument, nullptr, kOutput},
    {"list", no_argument, nullptr, kList},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

ParseResult ParseArguments(int argc, char** argv)
{
    ParseResult result;
    PlanOptions& o = result.options;
    auto text = [](const char* arg) { return Utf8ToCp949(arg); };

    opterr = 0;  // the messages below name the option the way it was typed
    optind = 1;
    for (;;) {
        int index = 0;
        const int id = getopt_long(argc, argv, ":", kLongOptions, &index);
        if (id == -1)
            break;
        switch (id) {
        case kWorkdir: o.workdir = optarg; break;
        case kDeparture: o.departure = text(optarg); break;
        case kRunway: o.runway = text(optarg); break;
        case kSid: o.sid = text(optarg); break;
        case kSidTransition: o.sidTransition = text(optarg); break;
        case kArrival: o.arrival = text(optarg); break;
        case kApproach: o.approach = text(optarg); break;
        case kApproachTransition: o.approachTransition = text(optarg); break;
        case kStar: o.star = text(optarg); break;
        case kStarTransition: o.starTransition = text(optarg); break;
        case kRoute: o.route = text(optarg); break;
        case kCruiseAltitude: o.cruiseAltitude = text(optarg); break;
        case kOutput: o.output = optarg; break;
        case kList: o.list = true; break;
        case kHelp: o.help = true; break;
        case kPlanType:
            if (EqualsIgnoringCase(optarg, "VFR"))
                o.planTypeIndex = 0;
            else if (EqualsIgnoringCase(optarg, "IFR"))
                o.planTypeIndex = 1;
            else
                result.error = std::string("--plan-type takes VFR or IFR, not \"") + optarg + "\"";
            break;
        case kFormat: {
            // The word names a row of the format table; its position is
            // the save dialog's file type.
            const auto formats = PlanFormats();
            for (std::size_t i = 0; i < formats.size(); ++i)
                if (EqualsIgnoringCase(optarg, formats[i].name))
                    o.formatTypeIndex = static_cast<int>(i + 1);
            if (!o.formatTypeIndex)
                result.error = "--format takes " + FormatWords(formats, " or ") + ", not \"" + optarg + "\"";
            break;
        }
        case ':':
            result.error = std::string(argv[optind - 1]) + " needs a value";
            break;
        default:
            result.error = std::string("unknown option ") + argv[optind - 1];
            break;
        }
        if (!result.error.empty())
            return result;
    }
    if (optind < argc) {
        result.error = std::string("unexpected argument \"") + argv[optind] + "\"";
        return result;
    }
    if (o.help)
        return result;

    if (o.list) {
        if (!o.departure && !o.arrival)
            result.error = "--list needs --departure or --arrival";
        else if (o.runway || o.sid || o.sidTransition || o.approach || o.approachTransition || o.star ||
                 o.starTransition || o.route || o.planTypeIndex || o.cruiseAltitude || o.formatTypeIndex ||
                 o.output)
            result.error = "--list takes only --workdir, --departure and --arrival";
        return result;
    }
    if (!o.departure)
        result.error = "--departure is required";
    else if (!o.arrival)
        result.error = "--arrival is required";
    else if (!o.formatTypeIndex)
        result.error = "--format is required";
    else if (!o.output || o.output->empty())
        result.error = "--output is required";
    return result;
}

std::string HelpText()
{
    return R"HELP(Usage:
  corvane-plan [--workdir DIR] --departure ICAO [--runway RWY] [--sid NAME]
               [--sid-transition NAME] --arrival ICAO [--approach NAME]
               [--approach-transition NAME] [--star NAME] [--star-transition NAME]
               [--route "FIX AIRWAY FIX ..."] [--plan-type VFR|IFR]
)HELP"
           "               [--cruise-altitude TEXT] --format " +
           FormatChoices() + " --output FILE\n" + R"HELP(  corvane-plan [--workdir DIR] --departure ICAO --list
  corvane-plan [--workdir DIR] --arrival ICAO --list
  corvane-plan --help

Makes a flight plan without a window, with the same page logic and file
writers as the Corvane desktop program, and saves it: the file holds exactly
the bytes Corvane saves for the same choices.

Start-up
  --workdir DIR      Start in DIR as Corvane does (default: the current
                     folder): read Corvane.ini there, the coastline
                     worldmap.txt, the navigation data files it names, and
                     load Corvane.dat (or rebuild it there when it is missing
                     or of another AIRAC cycle).

Choices, made in the order a pilot makes them on the pages
  --departure ICAO   Departure airport ("찾기" on the departure page; lower
                     case is accepted).
  --runway RWY       Departure runway, as the runway list shows it.
  --sid NAME         SID of that runway.
  --sid-transition NAME
                     Transition of that SID.
  --arrival ICAO     Arrival airport ("찾기" on the arrival page).
  --approach NAME    Approach, as the approach list shows it.
  --approach-transition NAME
                     Transition of that approach; it also narrows the STAR
                     list to the STARs that end where it begins.
  --star NAME        STAR among those the approach (and its transition)
                     offer.
  --star-transition NAME
                     Transition of that STAR.
  --route TEXT       En-route text FIX AIRWAY FIX AIRWAY FIX ..., expanded
                     along the airways as "확인" on the route page does.
                     A segment whose first fix is not on its airway adds no
                     point; it is named on standard error.
  --plan-type VFR|IFR
                     Flight-plan type of the PLN files (default VFR).
  --cruise-altitude TEXT
                     Cruise altitude of the PLN files, as typed (default
                     10000).

Saving
)HELP" + FormatHelp() +
           OutputHelp() + R"HELP(
Listing
  --list             Print what the page lists offer, one choice a line:
                     under "departure ICAO (name)" each runway with its
                     SIDs and their transitions; under "arrival ICAO (name)"
                     each approach with the STARs it lists and their
                     transitions, then each approach transition with the
                     STARs it lists. Every line begins with the option that
                     takes the choice; an empty choice is shown as "".

Texts
  Arguments are read as UTF-8 and handed to the planner in the code page of
  the navigation data (CP949); listed names and Corvane's messages are
  printed in UTF-8. Messages that Corvane shows in a message box go to
  standard error.

Exit status
  0    the plan was saved, or the lists were printed
  1    an airport was not found, or the file could not be written
  2    the command line is wrong, or a choice is not one the list offers
       (the message names what the list offers)
  255  Corvane.ini or a navigation data file is missing (as Corvane itself)
)HELP";
}

}  // namespace corvane::plan

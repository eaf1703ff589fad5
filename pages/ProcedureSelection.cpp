#include "ProcedureSelection.h"

#include "PageText.h"
#include "TerminalFixes.h"

namespace corvane {

std::optional<std::string> SelectEntry(PageList& list, std::size_t position)
{
    list.Select(position);
    return list.SelectedText();
}

void ListTransitions(std::span<const Procedure> transitions, std::string_view procedure, PageList& list)
{
    for (const Procedure& transition : transitions)
        if (EntryWord(transition.name, 0) == procedure)
            list.Add(std::string(EntryWord(transition.name, 1)));
}

void ShowProcedure(std::span<const Procedure> records, std::string_view name, NameMatch match,
                   PlanPaths::Path& path, ProcedureLegLines& legs)
{
    path = {};
    if (const auto i = FindByName(records, name, match))
        CopyProcedurePoints(records[*i].points, records[*i].legs, path, legs);
}

void ShowTransition(const ProcedureStore& procedures, const std::string& fullName, GeoPoint join, Joint joint,
                    PlanPaths::Path& path, ProcedureLegLines& legs)
{
    path = {};
    const auto t = FindTransition(procedures, fullName);
    if (!t)
        return;
    const Procedure& transition = procedures.transitions[*t];
    if (joint == Joint::First) {
        path[0] = join;
        CopyProcedurePoints(transition.points, transition.legs, path, legs, 1);
        return;
    }
    const std::size_t j = CopyProcedurePoints(transition.points, transition.legs, path, legs);
    if (j < kProcedurePoints)
        path[j] = join;
}

}  // namespace corvane

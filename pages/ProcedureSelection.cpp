/*
 * Drives a PageList's selection, fills it with the transitions that belong to a chosen procedure,
 * and copies a procedure or transition into a map path and its leg lines. The path is cleared
 * first, so a name that matches no record leaves it empty.
 */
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
    // Word 0 must equal the procedure exactly, and a repeated transition name is added once for
    // each record.
    for (const Procedure& transition : transitions)
        if (EntryWord(transition.name, 0) == procedure)
            list.Add(std::string(EntryWord(transition.name, 1)));
}

void ShowProcedure(std::span<const Procedure> records, std::string_view name, NameMatch match,
                   PlanPaths::Path& path, ProcedureLegLines& legs)
{
    path = {};
    if (const auto i = FindByName(records, name, match))
        CopyProcedurePoints(records[*i], path, legs);
}

void ShowTransition(const ProcedureStore& procedures, const std::string& fullName, std::optional<GeoPoint> join,
                    Joint joint, PlanPaths::Path& path, ProcedureLegLines& legs)
{
    path = {};
    const auto t = FindTransition(procedures, fullName);
    if (!t)
        return;
    const Procedure& transition = procedures.transitions[*t];
    if (joint == Joint::First) {
        // Without a point to start from, slot 0 stays empty: the path is
        // not drawn, though its own points are still flown.
        if (join)
            path[0] = *join;
        else
            path.first = 1;
        path.count = 1;
        CopyProcedurePoints(transition, path, legs, 1);
        return;
    }
    const std::size_t j = CopyProcedurePoints(transition, path, legs);
    // When the transition's points fill every slot, the joining point is dropped rather than
    // written past the end.
    if (join && j < kProcedurePoints) {
        path[j] = *join;
        path.count = j + 1;
    }
}

std::optional<GeoPoint> FirstPoint(const PlanPaths::Path& path)
{
    // A cleared path, such as one left by an unmatched name, yields no point instead of slot 0's
    // default value.
    if (PathLength(path) == 0)
        return std::nullopt;
    return path[0];
}

}  // namespace corvane

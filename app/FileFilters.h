#pragma once

#include <QString>
#include <QStringList>

namespace corvane {

// Windows file-dialog filters ("description|pattern;pattern|...|") as Qt
// name filters ("description (pattern pattern)"), one per pair, in order,
// blanks around each part dropped. The selected type index of a dialog is
// the position in this list, counted from 1.
QStringList QtNameFilters(const QString& windowsFilter);

// The position of a dialog's selected filter in its filters: the filter
// itself, or its description alone (as dialogs hiding the patterns report
// it); -1 when none matches.
qsizetype NameFilterIndex(const QStringList& filters, const QString& selected);

// The extension a dialog completes a name without one with, for the type
// chosen: that type's first pattern's extension ("*.RTE" gives "RTE"); for
// a type without one, the first three characters of the default-extension
// text, as the Windows dialogs use it.
QString CompletionExtension(const QString& qtNameFilter, const QString& defaultExtension);

// The text after the last dot of a path's file name, without the dot;
// empty when the name has none.
QString FileExtension(const QString& path);

}  // namespace corvane

/*
 * Converts Windows "description|patterns|" filter strings into Qt name filters. It finds which
 * filter a dialog reports as selected, picks the extension a typed name is completed with, and
 * extracts a path's extension. All four are free functions sharing no state.
 */
#include "app/FileFilters.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace corvane {

QStringList QtNameFilters(const QString& windowsFilter)
{
    QStringList filters;
    const QStringList parts = windowsFilter.split(QLatin1Char('|'));
    // Parts are taken in pairs, and an unpaired last part is dropped: "Routes|*.rte;*.RTE|" splits
    // into three parts and gives the single filter "Routes (*.rte *.RTE)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // A pattern such as " " survives SkipEmptyParts but trims to empty, so it is removed here.
        patterns.removeAll(QString());
        // A pair blank on both sides produces no filter.
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return filters;
}

qsizetype NameFilterIndex(const QStringList& filters, const QString& selected)
{
    const qsizetype exact = filters.indexOf(selected);
    if (exact >= 0)
        return exact;
    // This strips a trailing parenthesised pattern list and its blanks, so "Routes (*.rte)"
    // compares equal to "Routes".
    static const QRegularExpression patternList(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (qsizetype i = 0; i < filters.size(); ++i) {
        QString description = filters[i];
        description.remove(patternList);
        if (description == selected.trimmed())
            return i;
    }
    return -1;
}

QString CompletionExtension(const QString& qtNameFilter, const QString& defaultExtension)
{
    static const QRegularExpression patternList(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = patternList.match(qtNameFilter);
    if (match.hasMatch()) {
        // Only the first pattern inside the parentheses counts.
        const QString first = match.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
        if (first.startsWith(QStringLiteral("*."))) {
            const QString extension = first.mid(2);
            // Patterns like "*.*" leave "*", and patterns like "*.r?e" contain '?', so both fall
            // through to the default.
            if (!extension.isEmpty() && !extension.contains(QLatin1Char('*')) && !extension.contains(QLatin1Char('?')))
                return extension;
        }
    }
    // For example, a default of "pdfx" gives "pdf", and an empty default gives an empty extension.
    return defaultExtension.left(3);
}

QString FileExtension(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the file name is searched, so dots in folder names are ignored: "dir.v2/plan.tar.rte"
    // gives "rte", "README" gives "", and ".profile" gives "profile".
    return dot < 0 ? QString() : name.mid(dot + 1);
}

}  // namespace corvane

#pragma once

// What the X server says about windows, as a window manager and a task bar
// read it: asked with xprop, so the tests see what the program really set
// on the server rather than what Qt believes.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <optional>
#include <vector>

namespace corvane::testing {

// The text xprop prints for the properties of a window ("-root" for the
// root window); empty when xprop could not run.
inline QString XProp(const QStringList& arguments)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), arguments);
    if (!xprop.waitForFinished(5000) || xprop.exitStatus() != QProcess::NormalExit)
        return QString();
    return QString::fromLocal8Bit(xprop.readAllStandardOutput());
}

// The window ids a property of type WINDOW lists, in the order given.
inline std::vector<quint64> WindowIdsIn(const QString& xpropOutput)
{
    std::vector<quint64> ids;
    static const QRegularExpression id(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto match = id.globalMatch(xpropOutput.section(QLatin1Char('#'), 1)); match.hasNext();)
        ids.push_back(match.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// The window a window is transient for (WM_TRANSIENT_FOR), if it names one.
inline std::optional<quint64> TransientFor(const QWidget* window)
{
    const QString out = XProp({QStringLiteral("-id"), QString::number(window->winId()),
                               QStringLiteral("WM_TRANSIENT_FOR")});
    const std::vector<quint64> ids = WindowIdsIn(out);
    if (ids.empty())
        return std::nullopt;
    return ids.front();
}

// The managed windows bottom to top, as the window manager stacks them.
inline std::vector<quint64> StackingBottomToTop()
{
    return WindowIdsIn(XProp({QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

}  // namespace corvane::testing

#pragma once

#include <QIcon>
#include <QPixmap>

namespace corvane {

// The toolbar's 19 x 19 button images and the program icon, drawn at
// start-up so that no binary image has to ship with the sources.
QIcon ToolbarIcon(int commandId);
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

}  // namespace corvane

#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

namespace corvane {

// The toolbar's 19 x 19 button images and the program icon, drawn at
// start-up so that no binary image has to ship with the sources.
using IconPainter = void (*)(QPainter&);
QIcon ButtonIcon(IconPainter paint);
// The buttons of the commands; the layer buttons' images are below.
QIcon ToolbarIcon(int commandId);

namespace layerIcons {
void FixNames(QPainter& p);
void Airways(QPainter& p);
void IcaoCodes(QPainter& p);
void Grid(QPainter& p);
void Runways(QPainter& p);
void NdbFrequencies(QPainter& p);
void VorFrequencies(QPainter& p);
}  // namespace layerIcons
QPixmap ProgramIconPixmap(int size);
QIcon ProgramIcon();

}  // namespace corvane

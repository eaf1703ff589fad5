#pragma once

#include <cstdint>
#include <string_view>

#include "app/CommandIds.h"
#include "app/ShellIcons.h"
#include "navdata/NavigationStore.h"
#include "resources/ShellTexts.h"

namespace corvane {

// A map layer the pilot switches on and off with a toolbar button: the
// command, the view's flag it toggles, its status prompt and tooltip, and
// its button image. The map draws the layer whenever the flag is 1.
struct LayerCommand {
    int id;
    int32_t MapViewState::*flag;
    std::string_view prompt;
    IconPainter icon;
};

// In toolbar order.
inline constexpr LayerCommand kLayerCommands[] = {
    {kCmdToggleFixNames, &MapViewState::showFixNames, ui::kCmdFixNames, layerIcons::FixNames},
    {kCmdToggleAirways, &MapViewState::showAirways, ui::kCmdAirways, layerIcons::Airways},
    {kCmdToggleIcaoCodes, &MapViewState::showIcaoCodes, ui::kCmdIcao, layerIcons::IcaoCodes},
    {kCmdToggleGrid, &MapViewState::showGrid, ui::kCmdGrid, layerIcons::Grid},
    {kCmdToggleRunways, &MapViewState::showRunways, ui::kCmdRunways, layerIcons::Runways},
    {kCmdToggleNdbFrequencies, &MapViewState::showNdbFrequencies, ui::kCmdNdb, layerIcons::NdbFrequencies},
    {kCmdToggleVorFrequencies, &MapViewState::showVorFrequencies, ui::kCmdVor, layerIcons::VorFrequencies},
};

}  // namespace corvane

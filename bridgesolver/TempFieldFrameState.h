// TempFieldFrameState.h - what the temperature-field result frame decides without its windows: the
// command ids of its menu and tool bar, the state of each command, the caption of a new result
// window and the text of the linear heat-transfer read-out.
#pragma once

#include "ui/UiDefs.h"

#include <optional>
#include <string>
#include <vector>

namespace TempFieldCmd {
// Menu commands.
constexpr UINT kNewField = 32774;
constexpr UINT kRecalculate = 32791;
constexpr UINT kSavePicture = 32773;
constexpr UINT kModePattern = 32778; // 32778 to 32781: display modes 0 to 3
constexpr UINT kModeGrid = 32779;
constexpr UINT kModeSmooth = 32780;
constexpr UINT kModeIso = 32781;
constexpr UINT kLinearHeatTransfer = 32790;
constexpr UINT kCascade = 57650;
constexpr UINT kTile = 57651;
constexpr UINT kApplyToCurrent = 32788;
constexpr UINT kApplyToAll = 32789;
constexpr UINT kColorIntervals = 32787;
constexpr UINT kColorRuler = 32806;
// Tool bar buttons sharing the handlers of the menu commands.
constexpr UINT kButtonNewField = 32805;
constexpr UINT kButtonRecalculate = 32796;
constexpr UINT kButtonSavePicture = 32802;
constexpr UINT kButtonModePattern = 32798; // 32798 to 32801: display modes 0 to 3
constexpr UINT kButtonModeIso = 32801;
} // namespace TempFieldCmd

// The menu command a tool bar button stands for; other ids come back as they are.
UINT TempFieldMenuCommand(UINT id);

struct TempFieldCommandUi {
  bool enabled = true;
  bool checked = false; // selected menu item, or pressed mode button
};

// The state of command or button `id` with a run busy or not, the active result window's display
// mode (none without an active window) and the apply-to-all flag. Ids the frame does not know are
// left enabled and unchecked.
TempFieldCommandUi TempFieldCommandState(UINT id, bool busy, std::optional<int> activeMode, bool applyToAll);

// The caption of a new result window: the node title without ".dwg"; "%s(%d)" with the count of the
// existing windows whose node title contains it, when there are any.
std::string ResultWindowCaption(const std::string& nodeTitle, const std::vector<std::string>& existingTitles);

// One result window's node title and linear heat-transfer text.
struct ResultWindowText {
  std::string title;
  std::string text;
};

// The linear heat-transfer read-out: for every window with `all`, else for the first (the active)
// window only.
std::string LinearHeatTransferText(const std::vector<ResultWindowText>& windows, bool all);

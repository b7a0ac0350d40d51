// TempFieldFrameState.cpp - command states, captions and texts of the result frame.
#include "TempFieldFrameState.h"

// Works out command states, captions and read-out text from the arguments alone, with no state
// kept between calls. TempFieldCommandState first maps a button to its menu command here, so both
// get their state from the same switch case.
UINT TempFieldMenuCommand(UINT id) {
  switch (id) {
  case TempFieldCmd::kButtonNewField: return TempFieldCmd::kNewField;
  case TempFieldCmd::kButtonRecalculate: return TempFieldCmd::kRecalculate;
  case TempFieldCmd::kButtonSavePicture: return TempFieldCmd::kSavePicture;
  default:
    // Both mode ranges must keep the same order, as only the offset is carried over: 32800 - 32798
    // = 2 gives 32778 + 2 = 32780.
    if (id >= TempFieldCmd::kButtonModePattern && id <= TempFieldCmd::kButtonModeIso)
      return TempFieldCmd::kModePattern + (id - TempFieldCmd::kButtonModePattern);
    return id;
  }
}

TempFieldCommandUi TempFieldCommandState(UINT id, bool busy, std::optional<int> activeMode, bool applyToAll) {
  TempFieldCommandUi ui;
  const bool active = activeMode.has_value();
  const UINT cmd = TempFieldMenuCommand(id);
  switch (cmd) {
  // The only command that depends on busy, and it needs no active window.
  case TempFieldCmd::kNewField: ui.enabled = !busy; break;
  case TempFieldCmd::kRecalculate:
  case TempFieldCmd::kSavePicture:
  case TempFieldCmd::kLinearHeatTransfer: ui.enabled = active; break;
  case TempFieldCmd::kApplyToCurrent:
    ui.enabled = active;
    ui.checked = !applyToAll;
    break;
  case TempFieldCmd::kApplyToAll:
    ui.enabled = active;
    ui.checked = applyToAll;
    break;
  case TempFieldCmd::kColorIntervals: ui.enabled = active && *activeMode == 3; break;
  case TempFieldCmd::kColorRuler: ui.enabled = active && (*activeMode == 2 || *activeMode == 3); break;
  default:
    if (cmd >= TempFieldCmd::kModePattern && cmd <= TempFieldCmd::kModeIso) {
      ui.enabled = active;
      // The mode is read only once a window is known to be active.
      ui.checked = active && *activeMode == static_cast<int>(cmd - TempFieldCmd::kModePattern);
    }
    break;
  }
  return ui;
}

std::string ResultWindowCaption(const std::string& nodeTitle, const std::vector<std::string>& existingTitles) {
  std::string caption = nodeTitle;
  const std::string ext = ".dwg";
  // Searches on from the place just cut, so every ".dwg" goes, not only one at the end. The match
  // is case-sensitive.
  for (std::size_t at = caption.find(ext); at != std::string::npos; at = caption.find(ext, at))
    caption.erase(at, ext.size());
  int count = 0;
  for (const std::string& title : existingTitles)
    if (title.find(caption) != std::string::npos)
      ++count;
  if (count > 0)
    caption += "(" + std::to_string(count) + ")";
  return caption;
}

std::string LinearHeatTransferText(const std::vector<ResultWindowText>& windows, bool all) {
  std::string out;
  if (windows.empty())
    return out;
  if (!all)
    return windows.front().title + "线性传热系数:" + windows.front().text;
  for (const ResultWindowText& w : windows)
    out += "窗口" + w.title + "线性传热系数:" + w.text + "\r\n\r\n\r\n";
  return out;
}

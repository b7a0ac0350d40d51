// TempFieldFrameState.cpp - command states, captions and texts of the result frame.
#include "TempFieldFrameState.h"

using namespace TempFieldCmd;

UINT TempFieldMenuCommand(UINT id) {
  switch (id) {
  case kButtonNewField: return kNewField;
  case kButtonRecalculate: return kRecalculate;
  case kButtonSavePicture: return kSavePicture;
  default:
    if (id >= kButtonModePattern && id <= kButtonModeIso)
      return kModePattern + (id - kButtonModePattern);
    return id;
  }
}

TempFieldCommandUi TempFieldCommandState(UINT id, bool busy, std::optional<int> activeMode, bool applyToAll) {
  TempFieldCommandUi ui;
  const bool active = activeMode.has_value();
  const UINT cmd = TempFieldMenuCommand(id);
  switch (cmd) {
  case kNewField: ui.enabled = !busy; break;
  case kRecalculate:
  case kSavePicture:
  case kLinearHeatTransfer: ui.enabled = active; break;
  case kApplyToCurrent:
    ui.enabled = active;
    ui.checked = !applyToAll;
    break;
  case kApplyToAll:
    ui.enabled = active;
    ui.checked = applyToAll;
    break;
  case kColorIntervals: ui.enabled = active && *activeMode == 3; break;
  case kColorRuler: ui.enabled = active && (*activeMode == 2 || *activeMode == 3); break;
  default:
    if (cmd >= kModePattern && cmd <= kModeIso) {
      ui.enabled = active;
      ui.checked = active && *activeMode == static_cast<int>(cmd - kModePattern);
    }
    break;
  }
  return ui;
}

std::string ResultWindowCaption(const std::string& nodeTitle, const std::vector<std::string>& existingTitles) {
  std::string caption = nodeTitle;
  const std::string ext = ".dwg";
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

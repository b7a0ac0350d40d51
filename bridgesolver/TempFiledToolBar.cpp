// TempFiledToolBar.cpp - the result frame's tool bar.
#include "TempFiledToolBar.h"

#include "TempFieldFrameState.h"
#include "TempFieldMenu.h"

#include "ui/CAcModuleResourceOverride.h"

// Builds the frame's tool bar and keeps its buttons in step with the frame's state. Buttons() is
// the single list behind both Create and BarSize, so the size always fits the buttons made.
// OnUpdateCmdUI stores the active mode, and IsButtonPressed compares each mode button with it.
TempFiledToolBar::~TempFiledToolBar() = default;

const std::vector<UINT>& TempFiledToolBar::Buttons() {
  static const std::vector<UINT> buttons{TempFieldCmd::kButtonNewField, TempFieldCmd::kButtonRecalculate, TempFieldCmd::kButtonSavePicture, 0,
                                         TempFieldCmd::kButtonModePattern, TempFieldCmd::kButtonModePattern + 1, TempFieldCmd::kButtonModePattern + 2,
                                         TempFieldCmd::kButtonModeIso};
  return buttons;
}

bool TempFiledToolBar::Create(CWnd* parent, int id, const CRect& rect) {
  // One tip for each entry of Buttons(), in the same order; the empty fourth tip stands for the
  // separator.
  static const std::vector<std::string> tips{"解新温度场", "重新计算",     "图片保存",    "",
                                             "图案显示",   "网格显示",     "平滑彩图显示", "等值彩图显示"};
  // Without the pictures the buttons still work, showing their tool tips.
  RegisterTempFieldResources();
  // Stays in scope during InitToolBar, so that the pictures are looked up in this module's
  // resources.
  CAcModuleResourceOverride resources;
  return InitToolBar(parent, id, rect, Buttons(), IDB_TEMPFIELD_TOOLBAR, CSize(kImageWidth, kImageHeight), tips);
}

CSize TempFiledToolBar::BarSize() { return CalcBarSize(Buttons(), CSize(kImageWidth, kImageHeight)); }

void TempFiledToolBar::OnUpdateCmdUI(bool busy, std::optional<int> activeMode, bool applyToAll) {
  UpdateButtons([&](UINT command) { return TempFieldCommandState(command, busy, activeMode, applyToAll).enabled; });
  // Set before the loop, because IsButtonPressed reads it.
  m_pressedMode = activeMode;
  for (UINT command = TempFieldCmd::kButtonModePattern; command <= TempFieldCmd::kButtonModeIso; ++command)
    CheckButton(command, IsButtonPressed(command));
}

bool TempFiledToolBar::IsButtonPressed(UINT command) const {
  // A mode is its command's distance from kButtonModePattern: mode 2 presses only
  // kButtonModePattern + 2.
  return m_pressedMode && command >= TempFieldCmd::kButtonModePattern && command <= TempFieldCmd::kButtonModeIso &&
         static_cast<int>(command - TempFieldCmd::kButtonModePattern) == *m_pressedMode;
}

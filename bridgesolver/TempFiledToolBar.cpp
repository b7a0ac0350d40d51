// TempFiledToolBar.cpp - the result frame's tool bar.
#include "TempFiledToolBar.h"

#include "TempFieldFrameState.h"

using namespace TempFieldCmd;

TempFiledToolBar::~TempFiledToolBar() = default;

const std::vector<UINT>& TempFiledToolBar::Buttons() {
  static const std::vector<UINT> buttons{kButtonNewField, kButtonRecalculate, kButtonSavePicture, 0,
                                         kButtonModePattern, kButtonModePattern + 1, kButtonModePattern + 2,
                                         kButtonModeIso};
  return buttons;
}

bool TempFiledToolBar::Create(CWnd* parent, int id, const CRect& rect) {
  static const std::vector<std::string> tips{"解新温度场", "重新计算",     "图片保存",    "",
                                             "图案显示",   "网格显示",     "平滑彩图显示", "等值彩图显示"};
  return CDlgToolBar::Create(parent, id, rect, Buttons(), tips);
}

void TempFiledToolBar::OnUpdateCmdUI(bool busy, std::optional<int> activeMode, bool applyToAll) {
  UpdateButtons([&](UINT command) { return TempFieldCommandState(command, busy, activeMode, applyToAll).enabled; });
  m_pressedMode = activeMode;
}

bool TempFiledToolBar::IsButtonPressed(UINT command) const {
  return m_pressedMode && command >= kButtonModePattern && command <= kButtonModeIso &&
         static_cast<int>(command - kButtonModePattern) == *m_pressedMode;
}

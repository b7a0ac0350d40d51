// TempFieldMenu.cpp - the result frame's menu, prompts and settings popup.
#include "TempFieldMenu.h"

#include "TempFieldFrameState.h"

#include "ui/CMenu.h"
#include "ui/CUiResources.h"
#include "ui/CWnd.h"
#include "ui/XpmImage.h"

#include <iterator>

namespace {

#include "res/TempFieldToolBar.xpm"

// Registers the frame's bitmap, menu and prompts under the module's name and builds menus from
// them on demand. LoadTempFieldMenu registers before it loads, so callers need no setup step.
// ShowSettingsMenu picks its entries by position, so the order of the menu template must not
// change without it.
CMenuItemTemplate Popup(const char* text, std::vector<CMenuItemTemplate> items) { return {0, text, std::move(items)}; }

} // namespace

void RegisterTempFieldResources() {
  if (CUiResources::FindBitmap(VESK_MODULE_NAME, IDB_TEMPFIELD_TOOLBAR) == nullptr)
    RegisterXpmBitmap(VESK_MODULE_NAME, IDB_TEMPFIELD_TOOLBAR, temp_field_tool_bar_xpm, std::size(temp_field_tool_bar_xpm));
  // The menu also stands for the prompts: once it is registered, they are not registered again.
  // The bitmap has its own test above.
  if (CUiResources::FindMenu(VESK_MODULE_NAME, IDR_TEMPFIELD_MENU) != nullptr)
    return;
  CMenuTemplate menu;
  menu.id = IDR_TEMPFIELD_MENU;
  menu.items = {
      Popup("温度场(&T)", {{TempFieldCmd::kNewField, "解新温度场(&N)", {}}, {TempFieldCmd::kRecalculate, "重新计算(&C)", {}},
                           {TempFieldCmd::kSavePicture, "保存图片(&S)", {}}}),
      Popup("显示方式(&X)", {{TempFieldCmd::kModePattern, "图案(&P)", {}}, {TempFieldCmd::kModeGrid, "网格(&G)", {}},
                             {TempFieldCmd::kModeSmooth, "平滑彩图(&F)", {}}, {TempFieldCmd::kModeIso, "等值彩图(&E)", {}}}),
      Popup("线性传热系数(&F)", {{TempFieldCmd::kLinearHeatTransfer, "显示线性传热系数(&S)", {}}}),
      Popup("窗口(&W)", {{TempFieldCmd::kCascade, "层叠(&C)", {}}, {TempFieldCmd::kTile, "平铺(&T)", {}}}),
      Popup("设置(&S)", {{TempFieldCmd::kApplyToCurrent, "操作针对当前窗口(&C)", {}}, {TempFieldCmd::kApplyToAll, "操作针对所有窗口(&A)", {}},
                         {0, "", {}}, {TempFieldCmd::kColorIntervals, "颜色区间数(&N)", {}}, {TempFieldCmd::kColorRuler, "颜色标尺(&R)", {}}}),
  };
  CUiResources::RegisterMenu(VESK_MODULE_NAME, menu);
  const struct {
    UINT id;
    const char* text;
  } prompts[] = {{32787, "等值显示下有效"}, {32793, "新建温度场"},   {32796, "重新计算"},   {32798, "图案显示"},
                 {32799, "网格显示"},       {32800, "平滑彩图显示"}, {32801, "等值彩图显示"}, {32802, "图片保存"},
                 {32803, "颜色区间数"},     {32805, "解新温度场"}};
  for (const auto& p : prompts)
    CUiResources::RegisterString(VESK_MODULE_NAME, p.id, p.text);
}

bool LoadTempFieldMenu(CMenu& menu) {
  RegisterTempFieldResources();
  return menu.LoadMenu(VESK_MODULE_NAME, IDR_TEMPFIELD_MENU);
}

void ShowSettingsMenu(CWnd* frame, CPoint point) {
  if (frame == nullptr)
    return;
  CMenu menu;
  if (!LoadTempFieldMenu(menu))
    return;
  // Position 4, counted from 0, is the settings popup, the fifth in the template.
  const CMenu* settings = menu.GetSubMenu(4);
  if (settings == nullptr)
    return;
  CMenu popup;
  popup.CreatePopupMenu();
  // Positions 0 and 1 choose the target windows and 2 is the separator, so the copy starts with
  // the colour entries at 3.
  for (int pos = 3; pos < settings->GetMenuItemCount(); ++pos) {
    const UINT id = settings->GetMenuItemID(pos);
    popup.AppendMenu(id == 0 ? MF_SEPARATOR : MF_STRING, id, settings->GetMenuString(pos));
  }
  // The point arrives in the frame's client coordinates, but TrackPopupMenu expects screen
  // coordinates. The chosen command is sent to the frame.
  frame->ClientToScreen(&point);
  popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, frame);
}

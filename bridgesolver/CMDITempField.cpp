// CMDITempField.cpp - the temperature-field result frame, its result windows and JWDC2.
#include "CMDITempField.h"

#include "CDlgColorRulerSetting.h"
#include "CDlgColorSpaceNumSetting.h"
#include "CDlgLinHeatTransResShow.h"
#include "CReCal.h"
#include "CTempFieldResShowDlg.h"
#include "ColourScale.h"
#include "TempFieldCalc.h"
#include "TempFieldFrameState.h"
#include "TempFieldMenu.h"
#include "TempFieldResult.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbResValue.h"
#include "draftkernel/BitmapFile.h"
#include "ui/CAcModuleResourceOverride.h"
#include "ui/CBitmap.h"
#include "ui/CFileDialog.h"
#include "ui/HostFrame.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"

#include <algorithm>

namespace {

constexpr const char* kBusy = "有计算正在执行!  ";

// Cuts the first ".dwg" wherever it stands, in lower case only: "a.dwg-1" becomes "a-1", and a
// title without it comes back unchanged.
std::string WithoutDwg(std::string title) {
  if (const std::size_t at = title.find(".dwg"); at != std::string::npos)
    title.erase(at, 4);
  return title;
}

} // namespace

// Returns a reference because callers also assign through it: CmdJWDC2 stores a new frame here,
// and OnDestroy and the destructor of the frame reset it to null.
CMDITempField*& TheTempFieldFrame() {
  static CMDITempField* frame = nullptr;
  return frame;
}

// ---- result window

CMDITempFieldResShow::CMDITempFieldResShow() {
  // The wheel acts on the view: it takes the keyboard focus first.
  GetMessageMap().OnMessage(WM_MOUSEWHEEL, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (m_pDlg && m_pDlg->m_ctrl.IsWindow()) {
      m_pDlg->m_ctrl.SetFocus();
      return m_pDlg->m_ctrl.SendMessage(WM_MOUSEWHEEL, w, l);
    }
    return 0;
  });
}

// OnDestroy already deletes the dialog and nulls m_pDlg, so the delete here frees a dialog only
// where that handler has not run.
CMDITempFieldResShow::~CMDITempFieldResShow() {
  if (IsWindow())
    DestroyWindow();
  delete m_pDlg;
}

// False also when a dialog already exists. After a failed creation m_pDlg is null again, so other
// methods that test it treat the window as having no dialog.
bool CMDITempFieldResShow::CreateResultDialog() {
  if (m_pDlg)
    return false;
  m_pDlg = new CTempFieldResShowDlg(this);
  if (!m_pDlg->Create(CTempFieldResShowDlg::IDD, this)) {
    delete m_pDlg;
    m_pDlg = nullptr;
    return false;
  }
  CRect rc;
  GetClientRect(&rc);
  m_pDlg->MoveWindow(rc);
  m_pDlg->ShowWindow(SW_SHOW);
  return true;
}

bool CMDITempFieldResShow::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_MOUSEWHEEL && m_pDlg && m_pDlg->m_ctrl.IsWindow())
    m_pDlg->m_ctrl.SetFocus();
  return CMDIChildWnd::PreTranslateMessage(msg);
}

void CMDITempFieldResShow::OnSize(UINT type, int cx, int cy) {
  CMDIChildWnd::OnSize(type, cx, cy);
  // A size message can arrive before CreateResultDialog has made the dialog, hence both tests.
  if (m_pDlg && m_pDlg->IsWindow())
    m_pDlg->MoveWindow(0, 0, cx, cy);
}

void CMDITempFieldResShow::OnDestroy() {
  CMDIChildWnd::OnDestroy();
  if (m_pDlg && m_pDlg->IsWindow())
    m_pDlg->DestroyWindow();
  // The dialog goes with its window: its view frees the record and with it the record's blocks.
  delete m_pDlg;
  m_pDlg = nullptr;
}

// ---- frame

CMDITempField::CMDITempField() {
  using namespace TempFieldCmd;
  CMessageMap& map = GetMessageMap();
  // Registers one handler under the menu id and the button id; a button id of 0 means that the
  // command has no button.
  auto both = [&map](UINT menu, UINT button, std::function<void()> handler) {
    map.OnCommand(static_cast<int>(menu), handler);
    if (button != 0)
      map.OnCommand(static_cast<int>(button), handler);
  };
  both(kNewField, kButtonNewField, [this] { OnNewField(); });
  both(kRecalculate, kButtonRecalculate, [this] { OnRecalculate(); });
  both(kSavePicture, kButtonSavePicture, [this] { OnSavePicture(); });
  // The mode is the distance from the first id of the range, so the mode ids must stay consecutive
  // and in the order of the display modes; kModePattern gives 0. The button range below follows
  // the same rule.
  map.OnCommandRange(kModePattern, kModeIso, [this](int id) { SetDisplayMode(id - kModePattern); });
  map.OnCommandRange(kButtonModePattern, kButtonModeIso, [this](int id) { SetDisplayMode(id - kButtonModePattern); });
  both(kLinearHeatTransfer, 0, [this] { OnShowLinearHeatTransfer(); });
  both(kApplyToCurrent, 0, [this] { OnApplyToCurrent(); });
  both(kApplyToAll, 0, [this] { OnApplyToAll(); });
  both(kColorIntervals, 0, [this] { OnColorIntervals(); });
  both(kColorRuler, 0, [this] { OnColorRuler(); });
  both(kCascade, 0, [this] { OnTile(); });
  both(kTile, 0, [this] { OnTile(); });
  map.OnMessage(CDlgColorSpaceNumSetting::WM_COLOR_SPACE_NUM, [this](WPARAM w, LPARAM) -> LRESULT {
    SetIntervals(static_cast<int>(w));
    return 0;
  });
  // The second parameter carries the address of the dialog's setting. Its values are passed on by
  // value during the call and the pointer is not kept, so the sender need only keep the structure
  // alive until the message returns.
  map.OnMessage(CDlgColorRulerSetting::WM_COLOR_RULER, [this](WPARAM w, LPARAM l) -> LRESULT {
    if (w == 1 && l != 0) {
      const auto* s = reinterpret_cast<const SColorRulerSetting*>(l);
      SetRuler(s->height, s->width, s->maximum, s->minimum);
    }
    return 0;
  });
}

// The flag must be set before DestroyWindow: PostNcDestroy would otherwise delete an object whose
// destructor is already running.
CMDITempField::~CMDITempField() {
  m_bDeleting = true;
  if (IsWindow())
    DestroyWindow();
  if (TheTempFieldFrame() == this)
    TheTempFieldFrame() = nullptr;
}

bool CMDITempField::CreateTempFieldFrame() {
  CRect rect(0, 0, 1024, 768);
  // The frame takes the place and size of the host's main window; without a usable host window it
  // stays at 1024 by 768.
  if (CWnd* host = acedGetAcadFrame(); host && host->IsWindow()) {
    CRect r;
    host->GetWindowRect(&r);
    if (r.Width() > 0 && r.Height() > 0)
      rect = r;
  }
  auto menu = std::make_unique<CMenu>();
  // A menu that does not load is no reason to stop: the frame is then created without one.
  if (LoadTempFieldMenu(*menu))
    SetFrameMenu(std::move(menu), IDR_TEMPFIELD_MENU);
  if (!CreateFrame("解温度场", rect))
    return false;
  m_statusBar.Create(this, kStatusBarId);
  const UINT parts[] = {0};
  m_statusBar.SetIndicators(parts, 1);
  // Across the top of the frame, as high as its buttons.
  CRect client;
  GetClientRect(&client);
  m_toolBar.Create(this, kToolBarId, CRect(0, 0, client.Width(), TempFiledToolBar::BarSize().cy));
  UpdateToolBar();
  return true;
}

// The shared pointer is cleared as soon as the window goes, before the object is freed, so that
// code still on the stack, such as OnRecalculate, can tell that the frame is gone.
void CMDITempField::OnDestroy() {
  if (TheTempFieldFrame() == this)
    TheTempFieldFrame() = nullptr;
  CMDIFrameWnd::OnDestroy();
}

void CMDITempField::PostNcDestroy() {
  // The result windows go with the frame; each frees its record once. A frame closed by the user
  // frees itself.
  m_windows.clear();
  if (!m_bDeleting)
    delete this;
}

// The order matters to the callers: SetDisplayMode, SetIntervals and SetRuler cut the list to its
// first entry when a command applies to the current window only, and OnApplyToAll takes the first
// entry as the model for the others. The list is a copy, so windows may be destroyed while it is
// walked.
std::vector<CMDITempFieldResShow*> CMDITempField::ResultWindows() const {
  std::vector<CMDITempFieldResShow*> out;
  auto* active = dynamic_cast<CMDITempFieldResShow*>(MDIGetActive());
  if (active)
    out.push_back(active);
  for (CMDIChildWnd* c : MDIChildren())
    if (auto* w = dynamic_cast<CMDITempFieldResShow*>(c); w && w != active && w->m_pDlg)
      out.push_back(w);
  return out;
}

CTempFieldResShowDlg* CMDITempField::ActiveDialog() const {
  auto* active = dynamic_cast<CMDITempFieldResShow*>(MDIGetActive());
  return active ? active->m_pDlg : nullptr;
}

// Empty without an active result window, which lets the command states tell "no window" from mode
// 0.
std::optional<int> CMDITempField::ActiveMode() const {
  if (CTempFieldResShowDlg* d = ActiveDialog())
    return d->m_ctrl.m_nDisplayMode;
  return std::nullopt;
}

CMDITempField::CommandUi CMDITempField::CommandState(UINT id) const {
  const TempFieldCommandUi ui = TempFieldCommandState(id, IsBusy(), ActiveMode(), AppliesToAll());
  return {ui.enabled, ui.checked};
}

void CMDITempField::GetCommandState(UINT id, bool& enabled, bool& checked) const {
  const CommandUi ui = CommandState(id);
  enabled = ui.enabled;
  checked = ui.checked;
}

void CMDITempField::UpdateToolBar() {
  if (m_toolBar.IsWindow())
    m_toolBar.OnUpdateCmdUI(IsBusy(), ActiveMode(), AppliesToAll());
}

void CMDITempField::RedrawWithOwnScale(CTempFieldResShowDlg& dlg) {
  // The limits object has to be in scope while RefreshDisplay draws, so it is a named local and
  // not a temporary.
  ScaleLimits scale(dlg.m_ctrl.m_dUpperTemp, dlg.m_ctrl.m_dLowerTemp);
  dlg.m_ctrl.RefreshDisplay();
}

// Runs a calculation and shows its record in a new window. The busy flag is held from before the
// run until the window is built, and each early exit after it is set must clear it again, or all
// later runs would be refused. A run returns 1 for success and -1 for a cancel, which is only
// reported on the command line; any other value is a failure and gets a message box.
void CMDITempField::OnNewField() {
  if (IsBusy()) {
    AfxMessageBox(kBusy);
    return;
  }
  m_nBusy = 1;
  UpdateToolBar();
  TempFieldResult result;
  TempFieldCalc calc;
  const int run = calc.RunForFrame(result, nullptr);
  if (run == -1) {
    m_nBusy = 0;
    UpdateToolBar();
    adsout << "\n计算取消!\n";
    return;
  }
  if (run != 1) {
    m_nBusy = 0;
    UpdateToolBar();
    AfxMessageBox("解温度场失败!  ");
    return;
  }
  std::vector<std::string> titles;
  for (CMDITempFieldResShow* w : ResultWindows())
    titles.push_back(w->m_pDlg->m_ctrl.m_result.m_title);
  const std::string caption = ResultWindowCaption(result.m_title, titles);
  // The record keeps its title, extension included, when the caption is just that title without
  // ".dwg": "a.dwg" shown as "a" stays "a.dwg". Any other caption replaces the title, so that
  // later runs compare against the name really shown.
  if (caption != WithoutDwg(result.m_title))
    result.m_title = caption;
  // The local pointer owns the window until it is complete. If the window or its dialog cannot be
  // made, the window is freed on return and never enters m_windows.
  auto child = std::make_unique<CMDITempFieldResShow>();
  if (child->Create(caption, CRect(0, 0, 550, 550), this) && child->CreateResultDialog()) {
    child->m_pDlg->m_ctrl.SetFocus();
    child->m_pDlg->ShowResult(result);
    m_windows.push_back(std::move(child));
  }
  m_nBusy = 0;
  ShowWindow(SW_SHOW);
  UpdateToolBar();
  SetFocus();
}

void CMDITempField::OnRecalculate() {
  auto* active = dynamic_cast<CMDITempFieldResShow*>(MDIGetActive());
  if (!active || !active->m_pDlg) {
    AfxMessageBox("重新计算失败!  ");
    return;
  }
  if (IsBusy()) {
    AfxMessageBox(kBusy);
    return;
  }
  // The dialog and the run pump messages: the frame, the window or its drawing may close meanwhile.
  // Afterwards the window is looked up again; nothing of a frame that went is touched.
  CMDITempField* const frame = this;
  CMDITempFieldResShow* const window = active;
  CTempFieldResShowDlg* const dialog = active->m_pDlg;
  // The frame is compared first, because its members may be read only while it still exists. The
  // remembered window and dialog are then only compared as addresses with the windows now listed,
  // and not dereferenced, since they may have been freed.
  auto stillOpen = [frame, window, dialog]() -> CTempFieldResShowDlg* {
    if (TheTempFieldFrame() != frame)
      return nullptr;
    for (CMDITempFieldResShow* w : frame->ResultWindows())
      if (w == window && w->m_pDlg == dialog && w->IsWindow())
        return dialog;
    return nullptr;
  };
  m_nBusy = 1;
  UpdateToolBar();
  CReCal dlg(this);
  int answer;
  {
    // The block ends the resource override with the dialog, before the calculation starts.
    CAcModuleResourceOverride resources;
    answer = dlg.DoModal();
  }
  // The window went while the dialog was open. The busy flag is cleared only if the frame
  // survived, and the failure is reported only if the user had asked for the run with OK.
  if (!stillOpen()) {
    if (TheTempFieldFrame() == frame) {
      m_nBusy = 0;
      UpdateToolBar();
    }
    if (answer == IDOK)
      AfxMessageBox("重新计算失败!  ");
    return;
  }
  if (answer != IDOK) {
    m_nBusy = 0;
    UpdateToolBar();
    return;
  }
  const std::string caption = window->GetText();
  window->SetWindowText(caption + "  正在重新计算");
  // The run works on a copy, so a failed or cancelled run leaves the displayed record as it was.
  TempFieldResult copy(dialog->m_ctrl.m_result);
  TempFieldCalc calc;
  const int run = calc.RunForFrame(copy, &dlg);
  CTempFieldResShowDlg* view = stillOpen();
  // This test comes before any use of m_nBusy or UpdateToolBar, because with the frame gone this
  // object may already be freed.
  if (TheTempFieldFrame() != frame) {
    AfxMessageBox("重新计算失败!  ");
    return;
  }
  if (run != 1 || !view) {
    m_nBusy = 0;
    UpdateToolBar();
    if (view)
      window->SetWindowText(caption);
    AfxMessageBox("重新计算失败!  ");
    return;
  }
  // The record is replaced first, then the grid framed and the limits set, and only then is the
  // view redrawn. Limits entered earlier through the colour ruler dialog are overwritten here by
  // g_dMax and g_dMin.
  view->m_ctrl.m_result = copy;
  view->FrameGrid();
  view->m_ctrl.m_dUpperTemp = g_dMax;
  view->m_ctrl.m_dLowerTemp = g_dMin;
  view->m_ctrl.RefreshDisplay();
  AfxMessageBox(caption + "  重新计算完成!  ");
  // The message box pumps messages too, so the window and the frame are checked once more before
  // they are touched.
  if (stillOpen())
    window->SetWindowText(caption);
  if (TheTempFieldFrame() == frame) {
    m_nBusy = 0;
    UpdateToolBar();
  }
}

void CMDITempField::OnSavePicture() {
  CTempFieldResShowDlg* dlg = ActiveDialog();
  if (!dlg)
    return;
  // The picture is taken before the file dialog opens, so it shows the view as it was when the
  // command was given.
  CBitmap picture;
  if (!dlg->m_ctrl.CopyPicture(picture)) {
    AfxMessageBox("保存图片失败!");
    return;
  }
  std::string name = CurrentDrawingFolder();
  AcDbResValue v;
  // DWGPREFIX, when it can be read, replaces the folder found above. The title is appended
  // directly, so the folder text has to end with its separator.
  if (AcDbDatabase* db = acdbWorkingDatabase(); db != nullptr && db->getSysVar("DWGPREFIX", v) == Acad::eOk)
    name = v.textValue();
  name += dlg->m_ctrl.m_result.m_title + ".bmp";
  CFileDialog save(false, ".bmp", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "图片文件(*.bmp) |*.bmp||",
                   this);
  if (save.DoModal() != IDOK)
    return;
  std::string error;
  if (!SaveBitmapToFile(picture, save.GetPathName(), &error))
    AfxMessageBox("保存图片失败!" + (error.empty() ? std::string() : "\n" + error));
}

void CMDITempField::SetDisplayMode(int mode) {
  std::vector<CMDITempFieldResShow*> windows = ResultWindows();
  if (windows.empty())
    return;
  // Keeps the first entry only, which is the active window if there is one.
  if (!AppliesToAll())
    windows.resize(1);
  for (CMDITempFieldResShow* w : windows) {
    CTempFieldPreviewCtrl& ctrl = w->m_pDlg->m_ctrl;
    // A window already in this mode is left alone, which spares it a redraw.
    if (ctrl.m_nDisplayMode == mode)
      continue;
    ctrl.m_nDisplayMode = mode;
    ctrl.RefreshDisplay();
  }
  UpdateToolBar();
}

void CMDITempField::OnShowLinearHeatTransfer() {
  std::vector<ResultWindowText> texts;
  for (CMDITempFieldResShow* w : ResultWindows())
    texts.push_back({w->m_pDlg->m_ctrl.m_result.m_title, w->m_pDlg->m_ctrl.m_result.m_text});
  if (texts.empty())
    return;
  CDlgLinHeatTransResShow dlg(this);
  dlg.m_sText = LinearHeatTransferText(texts, AppliesToAll());
  dlg.DoModal();
}

// Changes only which windows later commands reach; nothing is redrawn.
void CMDITempField::OnApplyToCurrent() {
  m_nApplyToAll = 0;
  UpdateToolBar();
}

// Besides setting the switch, this brings the other windows to the first one's display mode and
// number of colour intervals. Temperature limits and ruler size stay each window's own until
// SetRuler is next called.
void CMDITempField::OnApplyToAll() {
  m_nApplyToAll = 1;
  const std::vector<CMDITempFieldResShow*> windows = ResultWindows();
  if (!windows.empty()) {
    const CTempFieldPreviewCtrl& first = windows.front()->m_pDlg->m_ctrl;
    for (std::size_t k = 1; k < windows.size(); ++k) {
      CTempFieldResShowDlg& dlg = *windows[k]->m_pDlg;
      dlg.m_ctrl.m_nDisplayMode = first.m_nDisplayMode;
      if (dlg.m_ctrl.m_result.m_nColorIntervals != first.m_result.m_nColorIntervals) {
        dlg.m_ctrl.m_result.m_nColorIntervals = first.m_result.m_nColorIntervals;
        RedrawWithOwnScale(dlg);
      }
    }
  }
  UpdateToolBar();
}

// The dialog starts from the active window's number. Its answer does not come back through DoModal
// but as WM_COLOR_SPACE_NUM, which the constructor routes to SetIntervals.
void CMDITempField::OnColorIntervals() {
  CTempFieldResShowDlg* active = ActiveDialog();
  if (!active)
    return;
  CDlgColorSpaceNumSetting dlg(this);
  dlg.m_nNum = active->m_ctrl.m_result.m_nColorIntervals;
  dlg.DoModal();
}

void CMDITempField::SetIntervals(int n) {
  std::vector<CMDITempFieldResShow*> windows = ResultWindows();
  if (windows.empty())
    return;
  if (!AppliesToAll())
    windows.resize(1);
  for (CMDITempFieldResShow* w : windows) {
    w->m_pDlg->m_ctrl.m_result.m_nColorIntervals = n;
    RedrawWithOwnScale(*w->m_pDlg);
  }
}

// Works like OnColorIntervals: the active window supplies the starting values, and the answer
// arrives as WM_COLOR_RULER and goes on to SetRuler.
void CMDITempField::OnColorRuler() {
  CTempFieldResShowDlg* active = ActiveDialog();
  if (!active)
    return;
  CDlgColorRulerSetting dlg(this);
  const CTempFieldPreviewCtrl& c = active->m_ctrl;
  dlg.m_setting = {c.m_ruler.m_height, c.m_ruler.m_width, c.m_dUpperTemp, c.m_dLowerTemp};
  dlg.DoModal();
}

void CMDITempField::SetRuler(int height, int width, double maximum, double minimum) {
  std::vector<CMDITempFieldResShow*> windows = ResultWindows();
  if (windows.empty())
    return;
  if (!AppliesToAll())
    windows.resize(1);
  // With the switch on "all", every result window gets the same limits, whatever range its own
  // record covers.
  for (CMDITempFieldResShow* w : windows) {
    CTempFieldPreviewCtrl& c = w->m_pDlg->m_ctrl;
    c.m_ruler.m_height = height;
    c.m_ruler.m_width = width;
    c.m_dUpperTemp = maximum;
    c.m_dLowerTemp = minimum;
    RedrawWithOwnScale(*w->m_pDlg);
  }
}

void CMDITempField::OnTile() {
  MDITile();
  // Tiling changes the window sizes, so each view is drawn again for its new area.
  for (CMDITempFieldResShow* w : ResultWindows())
    w->m_pDlg->m_ctrl.RefreshDisplay();
}

// A record's drawing is found through its pattern block, else its mesh block, else its first
// rectangle; a record with none of these belongs to no drawing and its window stays open.
// Destroying a window frees its dialog and record, so the id is copied beforehand and the record
// is not read afterwards. The window object itself remains in m_windows until the frame goes.
void CMDITempField::CloseWindowsOf(const AcDbDatabase* db) {
  for (CMDITempFieldResShow* w : ResultWindows()) {
    const TempFieldResult& r = w->m_pDlg->m_ctrl.m_result;
    AcDbObjectId id = !r.m_patternBlock.isNull() ? r.m_patternBlock : r.m_meshBlock;
    if (id.isNull() && r.m_rects.GetCount() > 0)
      id = r.m_rects.GetAt(0);
    if (!id.isNull() && id.database() == db)
      w->DestroyWindow();
  }
  UpdateToolBar();
}

void CmdJWDC2() {
  // A reference to the shared pointer, so the assignments below change what TheTempFieldFrame
  // returns everywhere. A frame object left without a window is deleted and replaced.
  CMDITempField*& frame = TheTempFieldFrame();
  if (frame == nullptr || !frame->IsWindow()) {
    delete frame;
    frame = new CMDITempField;
    CAcModuleResourceOverride resources;
    if (!frame->CreateTempFieldFrame()) {
      delete frame;
      frame = nullptr;
      return;
    }
  }
  frame->OnNewField();
  frame->ShowWindow(SW_SHOW);
  frame->SetFocus();
}

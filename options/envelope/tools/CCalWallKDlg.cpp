// CCalWallKDlg.cpp - the K of one external wall from its parts.
#include "tools/CCalWallKDlg.h"

#include "tools/ModelWallLookup.h"

#include "model/SEWall.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>

namespace {

// The template is built in code and registered once under the module name. A later call finds it
// and returns, so a second opening does not register it again.
void EnsureCalWallKDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CCalWallKDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CCalWallKDlg::IDD;
  t.caption = "单墙K值";
  t.rect = DialogUnitsRect(0, 0, 300, 200);
  const char* const groups[CCalWallKDlg::kPartCount] = {"墙主体", "柱", "梁", "过梁", "板"};
  const char* const kNames[CCalWallKDlg::kPartCount] = {"Kp", "Kb1", "Kb2", "Kb3", "Kb2"};
  const char* const fNames[CCalWallKDlg::kPartCount] = {"Fp", "Fb1", "Fb2", "Fb3", "Fb2"};
  for (int i = 0; i < CCalWallKDlg::kPartCount; ++i) {
    // The rows stand 24 units apart and each group is 22 high. The fifth starts at 7 + 4 * 24 =
    // 103 and ends at 125, just above the result row at 131, so a sixth part would need the rows
    // below moved.
    const int y = 7 + i * 24;
    t.Add("group", 0, groups[i], DialogUnitsRect(7, y, 200, 22));
    t.Add("static", 0, kNames[i], DialogUnitsRect(14, y + 9, 20, 10));
    t.Add("edit", CCalWallKDlg::kKIds[i], "", DialogUnitsRect(36, y + 7, 60, 12));
    t.Add("static", 0, fNames[i], DialogUnitsRect(106, y + 9, 20, 10));
    t.Add("edit", CCalWallKDlg::kAreaIds[i], "", DialogUnitsRect(128, y + 7, 60, 12));
  }
  t.Add("static", 0, "K--传热系数", DialogUnitsRect(214, 10, 80, 10));
  t.Add("static", 0, "F--面积", DialogUnitsRect(214, 22, 80, 10));
  t.Add("static", 0, "p--外墙主体部位", DialogUnitsRect(214, 34, 80, 10));
  t.Add("static", 0, "b--热桥部位", DialogUnitsRect(214, 46, 80, 10));
  t.Add("static", 0, "外墙平均传热系数", DialogUnitsRect(7, 133, 70, 10));
  t.Add("edit", CCalWallKDlg::IDC_RESULT, "", DialogUnitsRect(80, 131, 60, 12));
  t.Add("static", 0, "[W/(㎡.K)]", DialogUnitsRect(144, 133, 50, 10));
  t.Add("button", CCalWallKDlg::IDC_PICK, "选取单个墙体", DialogUnitsRect(7, 178, 70, 14));
  t.Add("default", IDOK, "OK", DialogUnitsRect(176, 178, 50, 14));
  t.Add("button", IDCANCEL, "关     闭", DialogUnitsRect(236, 178, 57, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CCalWallKDlg::CCalWallKDlg(SEBuilding* building, CWnd* parent) : CDialog(IDD, parent), m_pBuilding(building) {}

// The template has to be registered before the base class looks it up by IDD, and the resource
// override stays in force until the dialog has closed.
int CCalWallKDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureCalWallKDlgTemplate();
  return CDialog::DoModal();
}

void CCalWallKDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  for (int i = 0; i < kPartCount; ++i) {
    DDX_Text(pDX, kKIds[i], m_k[i]);
    DDX_Text(pDX, kAreaIds[i], m_area[i]);
  }
  DDX_Text(pDX, IDC_RESULT, m_result);
}

bool CCalWallKDlg::OnInitDialog() {
  // Filling the edits raises EN_CHANGE. Without the flag OnCommand would call Recalc after the
  // first edit, and its UpdateData(true) would read the edits that are still empty back over the
  // member strings.
  m_bFilling = true;
  CDialog::OnInitDialog();
  m_bFilling = false;
  Recalc();
  return true;
}

// Both refusals come before any string is written, so a refused pick leaves the previous wall in
// place.
bool CCalWallKDlg::SetWall(AcDbObjectId id) {
  SEWall* wall = FindModelWall(m_pBuilding, PickedWallHandle(id));
  if (!wall) {
    adsout << "提取模型有误!";
    return false;
  }
  if (!IsKWall(*wall))
    return false;
  SetWall(*wall);
  return true;
}

void CCalWallKDlg::SetWall(const SEWall& wall) {
  // The two arrays follow the order of kKIds and kAreaIds: girder 1 is the beam at index 2 and
  // girder 2 the slab at index 4. The values become three-decimal text, and Recalc computes from
  // that text, so the mean always agrees with the figures on screen.
  const double k[kPartCount] = {wall.GetUValue(), wall.CalColuKValue(), wall.GetGirder(SEWall::kGirder1)->GetUValue(),
                                wall.CalLintelKValue(), wall.GetGirder(SEWall::kGirder2)->GetUValue()};
  const double area[kPartCount] = {wall.CalMainArea(), wall.CalColuArea(), wall.CalGirderArea(SEWall::kGirder1),
                                   wall.CalLintelArea(), wall.CalGirderArea(SEWall::kGirder2)};
  for (int i = 0; i < kPartCount; ++i) {
    m_k[i] = StrFormatC("%.3f", k[i]);
    m_area[i] = StrFormatC("%.3f", area[i]);
  }
}

std::string CCalWallKDlg::MeanText(const double k[kPartCount], const double area[kPartCount]) {
  double total = 0.0, heat = 0.0;
  for (int i = 0; i < kPartCount; ++i) {
    total += area[i];
    heat += k[i] * area[i];
  }
  // Example: K 0.5 on 10 m² and K 1.2 on 2 m² give heat 5 + 2.4 = 7.4 over 12 m², shown as
  // "0.617".
  if (total <= 1e-6)
    return {};
  return StrFormatC("%.3f", heat / total);
}

void CCalWallKDlg::Recalc() {
  if (GetSafeHwnd())
    UpdateData(true);
  // A part left empty is no part (0); any other text is read whole, and a refused one shows in the
  // result instead of a mean, naming the field and the text.
  static const char* const kFields[kPartCount][2] = {
      {"墙主体 Kp", "墙主体 Fp"}, {"柱 Kb1", "柱 Fb1"}, {"梁 Kb2", "梁 Fb2"}, {"过梁 Kb3", "过梁 Fb3"}, {"板 Kb2", "板 Fb2"}};
  FieldNumberReader read;
  // An empty area takes the part out of the mean, but an empty K beside a typed area still counts
  // that area: K 0.5 on 10 m² with an empty K on another 10 m² gives 0.250.
  auto number = [&](const char* field, const std::string& text) {
    return Trim(text).empty() ? 0.0 : read.Number(field, text);
  };
  double k[kPartCount], area[kPartCount];
  for (int i = 0; i < kPartCount; ++i) {
    k[i] = number(kFields[i][0], m_k[i]);
    area[i] = number(kFields[i][1], m_area[i]);
  }
  m_result = read.Refused() ? read.Joined() : MeanText(k, area);
  if (GetSafeHwnd()) {
    m_bFilling = true;
    SetDlgItemText(IDC_RESULT, m_result);
    m_bFilling = false;
  }
}

void CCalWallKDlg::OnPick() {
  ShowWindow(SW_HIDE);
  const bool taken = PickKWall([this](AcDbObjectId id) { return SetWall(id); });
  ShowWindow(SW_SHOW);
  // SetWall has changed only the strings, so they are pushed to the edits under the flag and the
  // mean is computed once afterwards.
  if (taken) {
    m_bFilling = true;
    UpdateData(false);
    m_bFilling = false;
    Recalc();
  }
}

bool CCalWallKDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  if (id == IDC_PICK && HIWORD(wParam) == BN_CLICKED) {
    OnPick();
    return true;
  }
  // The result edit is left out because Recalc writes it itself. Changes made while the dialog
  // fills its own fields are swallowed here.
  if (HIWORD(wParam) == EN_CHANGE && id != IDC_RESULT) {
    if (!m_bFilling)
      Recalc();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

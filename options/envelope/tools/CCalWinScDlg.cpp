// CCalWinScDlg.cpp - the shading coefficient calculator of one window.
#include "tools/CCalWinScDlg.h"

#include "tools/CShadePages.h"

#include "app/CurWorkSet.h"
#include "foundation/TrueAzimuth.h"
#include "model/SEOpening.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CButton.h"
#include "ui/CEdit.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kWinScMmToM = 0.001;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
// Below this (metres) a louvre has no slat width of its own.
constexpr double kNoSlatWidth = 0.0001;
// A glass set back less than this (drawing units) is at the wall's face.
constexpr double kNoRecess = 0.00001;
// A length that stands for a whole number of millimetres may come out a hair below it.
constexpr double kMmHair = 1e-6;

void EnsureCalWinScDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CCalWinScDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CCalWinScDlg::IDD;
  t.caption = "外遮阳计算";
  t.rect = DialogUnitsRect(0, 0, 300, 230);
  t.Add("static", 0, "外遮阳类型", DialogUnitsRect(7, 9, 45, 10));
  t.Add("combo", CCalWinScDlg::IDC_KIND, "", DialogUnitsRect(55, 7, 70, 60));
  t.Add("picture", CCalWinScDlg::IDC_PICTURE, "", DialogUnitsRect(7, 26, 118, 150));
  // Labels and edits have consecutive ids, so IDC_LABEL1 + i always names IDC_EDIT1 + i.
  // TakeValues relies on this pairing to find the name of a refused field. The sixth row ends
  // above the separate η* row at 134.
  for (int i = 0; i < 6; ++i) {
    t.Add("static", CCalWinScDlg::IDC_LABEL1 + i, "", DialogUnitsRect(135, 28 + 18 * i, 60, 10));
    t.Add("edit", CCalWinScDlg::IDC_EDIT1 + i, "", DialogUnitsRect(200, 26 + 18 * i, 60, 14));
  }
  // The two radios lie on the place of the first edit. Layout shows either the radios or that
  // edit, never both.
  t.Add("radio", CCalWinScDlg::IDC_HORIZONTAL, "水平", DialogUnitsRect(200, 26, 30, 12)).Group();
  t.Add("radio", CCalWinScDlg::IDC_VERTICAL, "垂直", DialogUnitsRect(232, 26, 30, 12));
  t.Add("static", CCalWinScDlg::IDC_ETA_LABEL, "η*", DialogUnitsRect(135, 136, 60, 10));
  t.Add("edit", CCalWinScDlg::IDC_ETA, "", DialogUnitsRect(200, 134, 60, 14));
  t.Add("static", 0, "玻璃距外侧(m)", DialogUnitsRect(135, 154, 60, 10));
  t.Add("edit", CCalWinScDlg::IDC_GLASS, "", DialogUnitsRect(200, 152, 60, 14));
  t.Add("static", 0, "方位角", DialogUnitsRect(135, 172, 60, 10));
  t.Add("edit", CCalWinScDlg::IDC_AZIMUTH, "", DialogUnitsRect(200, 170, 60, 14));
  t.Add("static", 0, "外遮阳系数", DialogUnitsRect(135, 190, 60, 10));
  t.Add("edit", CCalWinScDlg::IDC_RESULT, "", DialogUnitsRect(200, 188, 60, 14));
  t.Add("button", CCalWinScDlg::IDC_PICK, "选取外窗>", DialogUnitsRect(7, 188, 60, 14));
  t.Add("default", IDOK, "OK", DialogUnitsRect(175, 209, 55, 14));
  t.Add("button", IDCANCEL, "关　闭", DialogUnitsRect(238, 209, 55, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// Metres cut to whole millimetres.
double WholeMm(double metres) { return std::trunc(metres / kWinScMmToM + kMmHair) * kWinScMmToM; }

// The facade of an opening in the drawing (radians): the outward direction of its wall at the
// opening, or, without a readable wall, the normal of the opening's own direction.
double OpeningDirection(const TDbOpening& opening) {
  TDbWall* wall = nullptr;
  // The direction is taken into a local first, because the wall has to be closed again before
  // returning.
  if (acdbOpenObject(wall, opening.GetWallId(), AcDb::kForRead) == Acad::eOk && wall) {
    const double d = wall->GetBaseCurve().ExtDirection(opening.GetInsertPoint());
    wall->close();
    return d;
  }
  // (sin d, -cos d) is the opening's direction turned a quarter clockwise: a direction of 0 gives
  // (0, -1), pointing down the y axis.
  const double d = opening.GetDirection();
  return XPoint(std::sin(d), -std::cos(d), 0.0).Angle2d();
}

} // namespace

// Method and region are taken once here and stay fixed for this dialog, while TakesBladeValues
// asks the standard's settings at each call.
CCalWinScDlg::CCalWinScDlg(CWnd* parent)
    : CDialog(IDD, parent), m_method(SEExtShading::GetMethod()), m_region(SEExtShading::GetRegion()) {}

int CCalWinScDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureCalWinScDlgTemplate();
  return CDialog::DoModal();
}

// Layout, ShowValues and TakeValues all branch on this answer, and they must agree, because the
// same edit holds a different value in each louvre layout.
bool CCalWinScDlg::TakesBladeValues() {
  const int method = CVesStdSetting::g_stdSet.GetExtShadeCalcMethod();
  return method == 0 || method == 2;
}

bool CCalWinScDlg::ReadEntity(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity)
    return false;
  // The result is kept so that the entity is closed whether or not it could be read.
  const bool read = ReadEntity(entity);
  entity->close();
  return read;
}

// Everything is gathered in locals and copied to the members only at the end, so an unsupported
// entity leaves the dialog's values as they were. In a drawing whose unit is the millimetre f is
// 0.001, and an opening 1500 units wide becomes 1.5 m.
bool CCalWinScDlg::ReadEntity(const AcDbEntity* entity) {
  const double f = dbMU2MM(1.0) * kWinScMmToM; // metres per drawing unit
  double width = 0.0, height = 0.0, azimuth = 0.0;
  std::string label;
  if (const TDbOpening* opening = TDbOpening::cast(entity)) {
    width = opening->GetWidth() * f;
    height = opening->GetHeight() * f;
    azimuth = TrueAzimuth(OpeningDirection(*opening));
    label = opening->GetLabelText();
  } else if (const TDbWall* wall = TDbWall::cast(entity)) {
    // The width is the straight distance between the wall's end points, and the facade is taken at
    // the middle of its base curve, so one azimuth stands for the whole wall.
    width = wall->GetStartPoint().Distance(wall->GetEndPoint()) * f;
    height = wall->GetHeight() * f;
    const SWallBase& base = wall->GetBaseCurve();
    azimuth = TrueAzimuth(base.ExtDirection(base.MidPoint()));
    label = wall->GetLabelText();
  } else {
    return false;
  }
  SEExtShading device;
  CPrWindow::GetExtShading(entity, device);
  const char* key = CPrThermoObject::GetGroupKey(entity);
  const std::string group = key ? key : "";
  // An entity of the group "内窗", or any entity without a current work set, keeps the device just
  // as it was read: neither the type's glass distance nor the recess rule applies to it.
  if (TWorkSet* ws = GetCurWorkSet(); ws && group != "内窗") {
    // The glass distance of the window's opening type, in drawing units like the device's lengths.
    if (const COpeningType* type = ws->FindOpeningType(label.c_str(), DoorWinStr2GlazType(group)); type && f > 0.0)
      device.m_dGlsDistExt = type->GetGlsDistExt() / f;
    // A window without shading of its own is shaded by its recess: a plate of no size.
    if (!CVesStdSetting::g_stdSet.HasOtherExtFlag2(kNoRecessFlag) && device.GetShadingType() == SEExtShading::kNone &&
        device.m_dGlsDistExt > kNoRecess) {
      // The plate data is cleared before the kind is set, so no leftover dimension shades the
      // window and the glass distance is the one length set here.
      SEExtShading::ClearExtShadingData(device.Slab);
      device.SetShadingType(SEExtShading::kSlab);
    }
  }
  // The conversion must come last. The type's glass distance was divided by f to match the
  // device's drawing units, and kNoRecess is compared in those units too. With f = 0.001 a
  // distance of 0.1 becomes 100 and is turned back into 0.1 here.
  device.UnitConvert(f);
  m_device = device;
  m_width = width;
  m_height = height;
  m_azimuth = azimuth;
  return true;
}

// Only the combo is bound. The edits are read and written by id in ShowValues and TakeValues,
// since their meaning changes with the layout.
void CCalWinScDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_KIND, m_kind);
}

bool CCalWinScDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_kind.ResetContent();
  // The order of the entries matters: index 0 is the plate and index 1 the louvre, and the rest of
  // the class tests the selection by these numbers.
  m_kind.AddString("平板遮阳");
  m_kind.AddString("百叶遮阳");
  if (auto* result = dynamic_cast<CEdit*>(GetDlgItem(IDC_RESULT)))
    result->SetReadOnly(true);
  ShowValues();
  return true;
}

// This changes labels, visibility and the read-only state but no values. ShowValues has to fill
// the edits afterwards, because the fourth one, for example, holds a plate's vertical B, a slat's
// spacing or a blade's droop.
void CCalWinScDlg::Layout(bool louvre) {
  // Per row: the label (empty: the row hidden); the edit of the row is hidden with its label.
  const char* plate[] = {"水平A(m)", "水平B(m)", "垂直A(m)", "垂直B(m)", "挡板D(m)", "η*"};
  const char* slat[] = {"类型 ", "", "外挑A(m)", "间隔B(m)", "", "η*"};
  const char* blades[] = {"类型 ", "", "外挑A(m)", "下垂C(m)", "净间隔B(m)", "间隔D(m)"};
  const bool bladeValues = TakesBladeValues();
  const char** labels = !louvre ? plate : bladeValues ? blades : slat;
  for (int i = 0; i < 6; ++i) {
    const bool shown = labels[i][0] != '\0';
    if (CWnd* label = GetDlgItem(IDC_LABEL1 + i)) {
      label->SetWindowText(labels[i]);
      label->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    }
    // The first row of a louvre holds the radios instead of an edit.
    if (CWnd* edit = GetDlgItem(IDC_EDIT1 + i))
      edit->ShowWindow(shown && !(louvre && i == 0) ? SW_SHOW : SW_HIDE);
  }
  for (int id : {IDC_HORIZONTAL, IDC_VERTICAL})
    if (CWnd* radio = GetDlgItem(id))
      radio->ShowWindow(louvre ? SW_SHOW : SW_HIDE);
  // In the blade layout the sixth edit is taken by the spacing D, so η* needs the extra row. In
  // the slat layout η* sits in the sixth edit itself.
  const bool etaRow = louvre && bladeValues;
  for (int id : {IDC_ETA_LABEL, IDC_ETA})
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(etaRow ? SW_SHOW : SW_HIDE);
  // The net spacing of the blade layout is derived, the baffle of the plate entered.
  if (auto* net = dynamic_cast<CEdit*>(GetDlgItem(IDC_EDIT1 + 4)))
    net->SetReadOnly(louvre);
  m_picture = !louvre ? kPlatePicture : bladeValues ? kLouvrePicture : kSlatPicture;
}

void CCalWinScDlg::ShowValues() {
  // Each text set below raises EN_CHANGE. Without this flag TakeValues would read a half-filled
  // form, still holding old texts, back into the device.
  m_bShowing = true;
  const bool louvre = m_device.GetShadingType() == SEExtShading::kShutter;
  Layout(louvre);
  m_kind.SetCurSel(louvre ? 1 : 0);
  auto length = [this](int id, double v) { SetDlgItemText(id, StrFormat("%.3f", v)); };
  if (louvre) {
    SEShutterShading& s = m_device.Shutter;
    CheckRadioButton(IDC_HORIZONTAL, IDC_VERTICAL, s.Type == 0 ? IDC_HORIZONTAL : IDC_VERTICAL);
    if (TakesBladeValues()) {
      length(IDC_EDIT1 + 2, s.Extrude);
      length(IDC_EDIT1 + 3, s.Droop);
      // Spacing is the full pitch D = B + C, so the net spacing B is D less the droop, held at 0
      // when the blades overlap. A pitch of 0.100 and a droop of 0.030 show 0.070.
      length(IDC_EDIT1 + 4, std::max(s.Spacing - s.Droop, 0.0));
      length(IDC_EDIT1 + 5, s.Spacing);
      SetDlgItemText(IDC_ETA, StrFormat("%.2f", EtaFromThousandths(s.iCount)));
    } else {
      // A louvre with no slat width gets one from its projection and droop, which are then rebuilt
      // as √3/2 and 1/2 of it, a slat tilted by 30°. Example: 0.087 and 0.050 give a width of
      // 0.100, then 0.086 and 0.050. This writes to the device itself, not just to the fields, and
      // η* starts at 0.
      if (s.InitDist < kNoSlatWidth) {
        s.InitDist = WholeMm(std::hypot(s.Extrude, s.Droop));
        s.Extrude = WholeMm(std::numbers::sqrt3 / 2.0 * s.InitDist);
        s.Droop = WholeMm(s.InitDist / 2.0);
        s.iCount = 0;
      }
      length(IDC_EDIT1 + 2, s.InitDist);
      length(IDC_EDIT1 + 3, s.Spacing);
      SetDlgItemText(IDC_EDIT1 + 5, StrFormat("%.2f", EtaFromThousandths(s.iCount)));
    }
  } else {
    SESlabShading& s = m_device.Slab;
    // A device of another kind keeps its kind and shows a plate of no size.
    if (m_device.GetShadingType() != SEExtShading::kSlab)
      SEExtShading::ClearExtShadingData(s);
    // The rows labelled B hold Eh and Ev. The plate's η* is stored as a plain ratio, unlike the
    // louvre's thousandths.
    length(IDC_EDIT1, s.Ah);
    length(IDC_EDIT1 + 1, s.Eh);
    length(IDC_EDIT1 + 2, s.Av);
    length(IDC_EDIT1 + 3, s.Ev);
    length(IDC_EDIT1 + 4, s.Dh);
    length(IDC_EDIT1 + 5, s.nStar);
  }
  length(IDC_GLASS, m_device.m_dGlsDistExt);
  // TakeValues reads all fields of the layout again on any edit, so from the first change on the
  // azimuth is the whole degree shown here, and the lengths are the three-decimal ones.
  SetDlgItemText(IDC_AZIMUTH, StrFormat("%.0f", m_azimuth * kDegPerRad));
  m_bShowing = false;
  Compute();
}

void CCalWinScDlg::TakeValues() {
  if (m_bShowing)
    return;
  // Every typed number read whole, named by its label: a refused one keeps the device as it was and
  // shows in the result instead of a coefficient.
  FieldNumberReader read;
  // The three controls outside the numbered rows are named by hand, the others by the label of
  // their row. A value that is not finite becomes 0, so it cannot enter the arithmetic below.
  auto number = [&](int id) {
    std::string field = id == IDC_ETA ? "η*" : id == IDC_GLASS ? "玻璃距外侧(m)" : id == IDC_AZIMUTH ? "方位角" : "";
    if (field.empty())
      field = GetDlgItemText(id - IDC_EDIT1 + IDC_LABEL1);
    const double v = read.Number(field, GetDlgItemText(id));
    return std::isfinite(v) ? v : 0.0;
  };
  // The fields go into a copy, which replaces the device only when every number was accepted. The
  // kind is not written here: it changes in ReadEntity and when the combo is used.
  SEExtShading device = m_device;
  if (m_kind.GetCurSel() == 1) {
    SEShutterShading& s = device.Shutter;
    s.Type = IsDlgButtonChecked(IDC_HORIZONTAL) == BST_CHECKED ? 0 : 1;
    if (TakesBladeValues()) {
      s.Extrude = number(IDC_EDIT1 + 2);
      s.Droop = number(IDC_EDIT1 + 3);
      s.Spacing = number(IDC_EDIT1 + 5);
      s.iCount = EtaToThousandths(number(IDC_ETA));
    } else {
      s.InitDist = number(IDC_EDIT1 + 2);
      s.Spacing = number(IDC_EDIT1 + 3);
      s.iCount = EtaToThousandths(number(IDC_EDIT1 + 5));
      // The slat's projection and droop follow its width, as the louvre page stores them.
      s.Extrude = WholeMm(std::numbers::sqrt3 / 2.0 * s.InitDist);
      s.Droop = WholeMm(s.InitDist / 2.0);
    }
  } else {
    SESlabShading& s = device.Slab;
    s.Ah = number(IDC_EDIT1);
    s.Av = number(IDC_EDIT1 + 2);
    s.Eh = number(IDC_EDIT1 + 1);
    s.Ev = number(IDC_EDIT1 + 3);
    s.Dh = number(IDC_EDIT1 + 4);
    s.nStar = number(IDC_EDIT1 + 5);
  }
  device.m_dGlsDistExt = number(IDC_GLASS);
  const double azimuth = number(IDC_AZIMUTH) / kDegPerRad;
  // The device and azimuth keep their last accepted values. As each edit reads all the fields
  // again, correcting the refused text is enough to bring the coefficient back.
  if (read.Refused()) {
    m_bShowing = true;
    SetDlgItemText(IDC_RESULT, read.Joined());
    m_bShowing = false;
    return;
  }
  m_device = device;
  m_azimuth = azimuth;
  // The net spacing is not typed, so it has to follow the pitch and droop just read: 0.100 less
  // 0.030 shows 0.070. In the slat layout this row is hidden.
  if (m_kind.GetCurSel() == 1) {
    m_bShowing = true;
    SetDlgItemText(IDC_EDIT1 + 4, StrFormat("%.3f", std::max(number(IDC_EDIT1 + 5) - number(IDC_EDIT1 + 3), 0.0)));
    m_bShowing = false;
  }
  Compute();
}

// The return value is not rounded; only the text is cut to three decimals. Writing the result
// needs no flag, because OnCommand does not react to that edit.
double CCalWinScDlg::Compute() {
  const double sc = m_device.CalShadeCoef(m_method, m_region, m_width, m_height, m_azimuth, SEExtShading::kAnnual);
  SetDlgItemText(IDC_RESULT, StrFormat("%.3f", sc));
  return sc;
}

void CCalWinScDlg::OnPick() {
  ShowWindow(SW_HIDE);
  AcDbObjectId id;
  XPoint picked;
  // The mask is a result buffer chain owned by this method, so it is released right after the
  // selection, whatever its outcome.
  resbuf* mask = CPrWindow::ExtShadingMask();
  const int status = SelectEntity1("\n选择外窗或玻璃幕墙:", id, picked, mask);
  acutRelRb(mask);
  ShowWindow(SW_SHOW);
  // The id is read only after a normal selection. A cancelled pick or an unsupported entity leaves
  // the fields untouched.
  if (status == RTNORM && ReadEntity(id))
    ShowValues();
}

bool CCalWinScDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = static_cast<int>(LOWORD(wParam));
  const UINT code = HIWORD(wParam);
  if (code == EN_CHANGE) {
    // The fifth edit is an input only for the plate. For a louvre it is derived, and TakeValues
    // writes it itself.
    const bool plateBaffle = id == IDC_EDIT1 + 4 && m_kind.GetCurSel() == 0;
    if ((id >= IDC_EDIT1 && id <= IDC_EDIT1 + 3) || id == IDC_EDIT1 + 5 || id == IDC_ETA || id == IDC_AZIMUTH ||
        id == IDC_GLASS || plateBaffle) {
      TakeValues();
      return true;
    }
  }
  if (code == BN_CLICKED && (id == IDC_HORIZONTAL || id == IDC_VERTICAL)) {
    TakeValues();
    return true;
  }
  if (id == IDC_KIND && code == CBN_SELCHANGE) {
    // The kind is set first because ShowValues chooses the layout from the device, not from the
    // combo. Its own SetCurSel sends no CBN_SELCHANGE, so this branch does not run again.
    m_device.SetShadingType(m_kind.GetCurSel() == 1 ? SEExtShading::kShutter : SEExtShading::kSlab);
    ShowValues();
    return true;
  }
  if (id == IDC_PICK && code == BN_CLICKED) {
    OnPick();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// CSelOptDlg.cpp - the selection options window and its element tests.
#include "tools/CSelOptDlg.h"

#include "app/CurWorkSet.h"
#include "foundation/TrueAzimuth.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/CPrEnclose.h"
#include "records/CPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbEntity.h"
#include "cad/AcDbObject.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "draftkernel/CRegProperty.h"
#include "draftkernel/EntitySelection.h"
#include "draftkernel/RBList.h"
#include "draftkernel/StdAngle.h"
#include "draftkernel/TDbWall.h"
#include "ui/CComboBox.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cmath>
#include <numbers>

namespace {

// Two azimuths closer than this (radians) are the same direction for the azimuth mode.
constexpr double kAzimuthMatch = 0.01;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;
constexpr const char* kEnclosedBalcony = "封闭阳台";

ArchReg::CRegProperty Settings() { return ArchReg::CRegProperty(DialogSettingsKey("CSelOptDlg")); }

// The wall's azimuth towards one side, or towards its outside.
double SideAzimuth(const TDbWall* wall, int side) { return wall->GetBaseCurve().GetAzimuth(side); }
double ExteriorAzimuth(const TDbWall* wall) { return SideAzimuth(wall, wall->GetBaseCurve().GetExtSide()); }

// The room type name of a space, or empty when it does not open.
bool UsageOfSpace(AcDbObjectId id, std::string& usage) {
  if (id.isNull())
    return false;
  AcDbEntity* space = nullptr;
  if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk || !space)
    return false;
  // The room type name as the room record stores it (in either storage form).
  usage = CPrRoom::GetUsing(space);
  space->close();
  return true;
}

} // namespace

void EnsureSelOptTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CSelOptDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CSelOptDlg::IDD;
  t.caption = "过滤选项";
  t.rect = DialogUnitsRect(0, 0, 170, 94);
  t.Add("radio", CSelOptDlg::IDC_SECTORS, "朝向", DialogUnitsRect(7, 7, 40, 10)).Group();
  t.Add("radio", CSelOptDlg::IDC_AZIMUTH_MODE, "方位", DialogUnitsRect(60, 7, 40, 10));
  t.Add("check", CSelOptDlg::IDC_EAST, "东", DialogUnitsRect(7, 22, 26, 10)).Group();
  t.Add("check", CSelOptDlg::IDC_NORTH, "北", DialogUnitsRect(37, 22, 26, 10));
  t.Add("check", CSelOptDlg::IDC_SOUTH, "南", DialogUnitsRect(67, 22, 26, 10));
  t.Add("check", CSelOptDlg::IDC_WEST, "西", DialogUnitsRect(97, 22, 26, 10));
  t.Add("check", CSelOptDlg::IDC_ALL, "全部", DialogUnitsRect(127, 22, 36, 10));
  t.Add("edit", CSelOptDlg::IDC_AZIMUTH, "", DialogUnitsRect(7, 37, 50, 14));
  t.Add("static", CSelOptDlg::IDC_DEGREES, "度", DialogUnitsRect(60, 39, 12, 10));
  t.Add("button", CSelOptDlg::IDC_PICK_WALL, "选 墙", DialogUnitsRect(80, 37, 40, 14));
  t.Add("check", CSelOptDlg::IDC_STRUCT_FILTER, "构造", DialogUnitsRect(7, 58, 36, 10));
  t.Add("combo", CSelOptDlg::IDC_STRUCT, "", DialogUnitsRect(50, 56, 113, 80));
  t.Add("check", CSelOptDlg::IDC_MAT_FILTER, "主材", DialogUnitsRect(7, 76, 36, 10));
  t.Add("combo", CSelOptDlg::IDC_MAT, "", DialogUnitsRect(50, 74, 113, 80));
  // The length row stands in the material row's place; only the column selection shows it.
  t.Add("check", CSelOptDlg::IDC_LEN_FILTER, "最小长度", DialogUnitsRect(7, 76, 42, 10));
  t.controls.back().hidden = true;
  t.Add("edit", CSelOptDlg::IDC_MIN_LEN, "", DialogUnitsRect(50, 74, 70, 14));
  t.controls.back().hidden = true;
  t.Add("static", CSelOptDlg::IDC_MM, "毫米", DialogUnitsRect(124, 76, 24, 10));
  t.controls.back().hidden = true;
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CSelOptDlg::CSelOptDlg(int kind, CWnd* parent) : CModelessDialog(IDD, parent), m_iKind(kind) {
  const ArchReg::CRegProperty reg = Settings();
  reg.Read("m_iOrientType", m_iOrientType);
  reg.Read("m_bOriEast", m_bOriEast);
  reg.Read("m_bOriNorth", m_bOriNorth);
  reg.Read("m_bOriSouth", m_bOriSouth);
  reg.Read("m_bOriWest", m_bOriWest);
  reg.Read("m_bOriAll", m_bOriAll);
  reg.Read("m_bStructFilter", m_bStructFilter);
  reg.Read("m_bMatFilter", m_bMatFilter);
  reg.Read("m_bLenFilter", m_bLenFilter);
  reg.Read("m_dMinLen", m_dMinLen);
  reg.Read("m_sAzimuth", m_sAzimuth);
  reg.Read("WallMat", m_iWallMat);
  reg.Read("ColumnMat", m_iColumnMat);
  m_iMatIndex = m_iKind == kColumns ? m_iColumnMat : m_iWallMat;
}

CSelOptDlg::~CSelOptDlg() {
  if (m_iKind == kColumns)
    m_iColumnMat = m_iMatIndex;
  else
    m_iWallMat = m_iMatIndex;
  ArchReg::CRegProperty reg = Settings();
  reg.Write("m_iOrientType", m_iOrientType);
  reg.Write("m_bOriEast", m_bOriEast);
  reg.Write("m_bOriNorth", m_bOriNorth);
  reg.Write("m_bOriSouth", m_bOriSouth);
  reg.Write("m_bOriWest", m_bOriWest);
  reg.Write("m_bOriAll", m_bOriAll);
  reg.Write("m_bStructFilter", m_bStructFilter);
  reg.Write("m_bMatFilter", m_bMatFilter);
  reg.Write("m_bLenFilter", m_bLenFilter);
  reg.Write("m_dMinLen", m_dMinLen);
  reg.Write("m_sAzimuth", m_sAzimuth);
  reg.Write("WallMat", m_iWallMat);
  reg.Write("ColumnMat", m_iColumnMat);
}

const char* CSelOptDlg::StructGroupOf(int kind) {
  switch (kind) {
  case kWindows: return "外窗";
  case kDoors: return "外门";
  case kColumns: return "梁柱";
  default: return "外墙";
  }
}

const std::vector<int>& CSelOptDlg::MaterialCodes(int kind) {
  static const std::vector<int> walls = {10, 20, 30, 40, 50, 60};
  static const std::vector<int> columns = {TDbWall::kBrick, TDbWall::kStone, TDbWall::kConcrete, TDbWall::kMetal};
  return kind == kColumns ? columns : walls;
}

int CSelOptDlg::SelectedMaterial() const {
  const std::vector<int>& codes = MaterialCodes(m_iKind);
  return m_iMatIndex >= 0 && m_iMatIndex < static_cast<int>(codes.size()) ? codes[static_cast<size_t>(m_iMatIndex)]
                                                                          : codes.front();
}

void CSelOptDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, IDC_SECTORS, m_iOrientType);
  DDX_Check(pDX, IDC_EAST, m_bOriEast);
  DDX_Check(pDX, IDC_NORTH, m_bOriNorth);
  DDX_Check(pDX, IDC_SOUTH, m_bOriSouth);
  DDX_Check(pDX, IDC_WEST, m_bOriWest);
  DDX_Check(pDX, IDC_ALL, m_bOriAll);
  DDX_Check(pDX, IDC_STRUCT_FILTER, m_bStructFilter);
  DDX_Check(pDX, IDC_MAT_FILTER, m_bMatFilter);
  DDX_CBIndex(pDX, IDC_MAT, m_iMatIndex);
  DDX_Check(pDX, IDC_LEN_FILTER, m_bLenFilter);
  DDX_Text(pDX, IDC_MIN_LEN, m_dMinLen);
  DDX_Text(pDX, IDC_AZIMUTH, m_sAzimuth);
}

bool CSelOptDlg::OnInitDialog() {
  SetFeature(3);
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STRUCT))) {
    combo->ResetContent();
    TWorkSet* ws = GetCurWorkSet();
    if (TItemGroup* group = ws ? ws->m_structLib.GetStructGroup(StructGroupOf(m_iKind)) : nullptr)
      group->VisitLeaves([&](TTreeItem* item, TItemGroup*) {
        if (auto* st = dynamic_cast<TMatStruct*>(item))
          combo->SetItemData(combo->AddString(st->GetName()), reinterpret_cast<std::uintptr_t>(st));
      });
    if (combo->GetCount() > 0)
      combo->SetCurSel(0);
  }
  const std::vector<int>& codes = MaterialCodes(m_iKind);
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MAT))) {
    combo->ResetContent();
    for (int code : codes)
      combo->AddString(SWallBase::GetMaterString(code));
  }
  if (m_iMatIndex < 0 || m_iMatIndex >= static_cast<int>(codes.size()))
    m_iMatIndex = 0;
  if (m_iKind == kWindows || m_iKind == kDoors) {
    // Only orientation and construction apply: the window ends above the material row.
    CRect row, rect;
    if (CWnd* mat = GetDlgItem(IDC_MAT_FILTER)) {
      mat->GetWindowRect(&row);
      GetWindowRect(&rect);
      MoveWindow(rect.left, rect.top, rect.Width(), row.top);
    }
  } else if (m_iKind == kColumns) {
    for (int id : {IDC_MAT_FILTER, IDC_MAT})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_HIDE);
    for (int id : {IDC_LEN_FILTER, IDC_MIN_LEN, IDC_MM})
      if (CWnd* w = GetDlgItem(id))
        w->ShowWindow(SW_SHOW);
  }
  CModelessDialog::OnInitDialog(); // shows the members
  UpdateEnabling();
  return true;
}

void CSelOptDlg::ReadDialog() {
  if (!IsWindow())
    return;
  UpdateData(true);
  m_pStruct = nullptr;
  if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_STRUCT)); combo && combo->GetCurSel() >= 0)
    m_pStruct = reinterpret_cast<const TMatStruct*>(combo->GetItemData(combo->GetCurSel()));
}

void CSelOptDlg::UpdateEnabling() {
  if (!IsWindow())
    return;
  const bool sectors = m_iOrientType == 0;
  auto enable = [this](int id, bool on) {
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(on);
  };
  for (int id : {IDC_EAST, IDC_SOUTH, IDC_WEST, IDC_NORTH})
    enable(id, sectors && !m_bOriAll);
  enable(IDC_ALL, sectors);
  enable(IDC_AZIMUTH, !sectors);
  enable(IDC_PICK_WALL, !sectors);
  enable(IDC_STRUCT, m_bStructFilter);
  enable(IDC_MAT, m_bMatFilter);
  enable(IDC_MIN_LEN, m_bLenFilter);
}

bool CSelOptDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (id) {
    case IDC_SECTORS:
    case IDC_AZIMUTH_MODE:
    case IDC_ALL:
    case IDC_STRUCT_FILTER:
    case IDC_MAT_FILTER:
    case IDC_LEN_FILTER:
      ReadDialog();
      UpdateEnabling();
      return true;
    case IDC_PICK_WALL:
      // Answers the running selection prompt with the keyword S.
      acedPostCommand("S ");
      return true;
    default:
      break;
    }
  }
  return CModelessDialog::OnCommand(wParam, lParam);
}

void CSelOptDlg::PickReferenceWall() {
  ReadDialog();
  if (m_iOrientType == 0) {
    m_iOrientType = 1;
    if (IsWindow())
      UpdateData(false);
  }
  CWnd* button = IsWindow() ? GetDlgItem(IDC_PICK_WALL) : nullptr;
  if (button)
    button->EnableWindow(false);
  AcDbObjectId id;
  XPoint picked;
  if (SelectEntity1("\n选择参考外墙，以确定朝向：", id, picked, RBList(RTDXF0, "QEL_WALL", 75, 2)) == RTNORM) {
    TDbWall* wall = nullptr;
    if (acdbOpenObject(wall, id, AcDb::kForRead) == Acad::eOk && wall) {
      m_sAzimuth = StrFormatC("%.2f", TrueAzimuth(ExteriorAzimuth(wall)) * kDegPerRad);
      wall->close();
    }
  }
  if (IsWindow())
    UpdateData(false);
  if (button)
    button->EnableWindow(true);
  UpdateEnabling();
}

bool CSelOptDlg::IsTicked(int orient) const {
  switch (orient) {
  case Vesk::kEast: return m_bOriEast;
  case Vesk::kSouth: return m_bOriSouth;
  case Vesk::kWest: return m_bOriWest;
  case Vesk::kNorth: return m_bOriNorth;
  default: return false;
  }
}

bool CSelOptDlg::PassOrientation(double azimuth) const {
  const double t = TrueAzimuth(azimuth);
  if (m_iOrientType == 1) {
    const std::optional<double> degrees = Azimuth();
    if (!degrees)
      return false;
    const double a = AsStdAngle(*degrees / kDegPerRad);
    return std::fabs(t - a) < kAzimuthMatch;
  }
  return m_bOriAll || IsTicked(CVesStdSetting::g_stdSet.CalAzimuthType(t * kDegPerRad, nullptr));
}

std::optional<double> CSelOptDlg::Azimuth(std::string* refusal) const {
  return ReadFieldNumber("方位角", m_sAzimuth, refusal);
}

bool CSelOptDlg::RefuseAzimuth() const {
  std::string refusal;
  if (m_iOrientType != 1 || Azimuth(&refusal))
    return false;
  acutPrintf("\n%s，未选择任何对象。", refusal.c_str());
  EdSetCommandFailed();
  return true;
}

bool CSelOptDlg::ConstructionMatches(long structNumber) const {
  if (!m_pStruct)
    return true;
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return false;
  const char* group = StructGroupOf(m_iKind);
  const TMatStruct* st = structNumber == -1 ? ws->m_structLib.GetAppliedStruct(-1, group)
                                            : ws->m_structLib.GetStruct(structNumber, group);
  return st == m_pStruct;
}

bool CSelOptDlg::PassFixedOrSector(const AcDbEntity* element, double azimuth, bool useStructFilter) const {
  if (useStructFilter && m_bStructFilter && !ConstructionMatches(CPrThermoObject::GetStructID(element)))
    return false;
  if (m_bOriAll)
    return true;
  const int fixed = CPrEnclose::GetOrient(element);
  if (fixed >= Vesk::kEast && fixed <= Vesk::kNorth)
    return IsTicked(fixed);
  return PassOrientation(azimuth);
}

bool CSelOptDlg::TestWall(const TDbWall* wall) {
  ReadDialog();
  if (!wall || (m_bMatFilter && wall->GetUseType() != SelectedMaterial()))
    return false;
  const double azimuth = ExteriorAzimuth(wall);
  return m_iOrientType == 1 ? PassOrientation(azimuth) : PassFixedOrSector(wall, azimuth, true);
}

bool CSelOptDlg::TestOpening(const AcDbEntity* opening, double wallAzimuth) {
  ReadDialog();
  if (!opening)
    return false;
  return m_iOrientType == 1 ? PassOrientation(wallAzimuth) : PassFixedOrSector(opening, wallAzimuth, true);
}

bool CSelOptDlg::TestBalconyWall(const TDbWall* wall) {
  ReadDialog();
  if (!wall || (m_bMatFilter && wall->GetUseType() != SelectedMaterial()))
    return false;
  const int side = BalconySide(wall);
  if (side < 0)
    return false;
  const double azimuth = SideAzimuth(wall, side);
  return m_iOrientType == 1 ? PassOrientation(azimuth) : PassFixedOrSector(wall, azimuth, true);
}

bool CSelOptDlg::TestColumnWall(const TDbWall* wall) {
  if (!wall)
    return false;
  // Works on the values read last until the orientation test itself is reached.
  if (m_iOrientType == 0) {
    if (m_bOriAll)
      return true;
    const int fixed = CPrEnclose::GetOrient(wall);
    if (fixed >= Vesk::kEast && fixed <= Vesk::kNorth)
      return IsTicked(fixed);
  }
  ReadDialog();
  return PassOrientation(ExteriorAzimuth(wall));
}

int CSelOptDlg::BalconySide(const TDbWall* wall) {
  std::string first, second;
  if (!wall || !UsageOfSpace(wall->GetLeftSpace(), first) || !UsageOfSpace(wall->GetRightSpace(), second))
    return -1;
  const bool firstIs = first == kEnclosedBalcony;
  const bool secondIs = second == kEnclosedBalcony;
  if (firstIs)
    return secondIs ? -1 : 0;
  return secondIs ? 1 : -1;
}

// CMatRectDlg.cpp - the material rectangle edit dialog.
#include "CMatRectDlg.h"

#include "BridgeParams.h"
#include "MatRectContacts.h"
#include "MaterialRect.h"
#include "SLibMaterial.h"

#include "draftkernel/TDbRect.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "cad/EdCodes.h"
#include "cad/EdPrompts.h"

#include "base/StrFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A number as the library gives it, written "%g" and read back (what the dialog shows).
double ThroughText(double v) { return std::strtod(StrFormat("%g", v).c_str(), nullptr); }

// Adds one row of four buttons with consecutive ids from first. The position in the row is the
// boundary kind that DDX_Radio stores, 0 to 3, so neither the order of the names nor the ids may
// change. The buttons stand at x = 55, 100, 145 and 190, and the group mark on the first one makes
// the row a group of its own.
void AddRadioGroup(CDialogTemplate& t, const char* label, int first, int top) {
  t.Add("static", -1, label, DialogUnitsRect(10, top, 40, 8));
  static const char* const kNames[4] = {"材料", "绝热", "室内", "室外"};
  for (int i = 0; i < 4; ++i) {
    t.Add("radio", first + i, kNames[i], DialogUnitsRect(55 + 45 * i, top, 40, 10));
    if (i == 0)
      t.Group();
  }
}

// Registers the template once per module; later calls find it and return.
void EnsureMatRectDlgTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CMatRectDlg::IDD))
    return;
  CDialogTemplate t;
  t.id = CMatRectDlg::IDD;
  t.caption = "矩形材料块参数";
  t.rect = DialogUnitsRect(0, 0, 250, 250);
  t.Add("static", -1, "矩形编号：", DialogUnitsRect(10, 10, 60, 8));
  t.Add("edit", CMatRectDlg::IDC_NUMBER, "", DialogUnitsRect(75, 8, 60, 12));
  t.Add("static", -1, "材料  ID：", DialogUnitsRect(10, 26, 60, 8));
  t.Add("edit", CMatRectDlg::IDC_MATNAME, "", DialogUnitsRect(75, 24, 110, 12));
  t.Add("button", CMatRectDlg::IDC_FROM_LIBRARY, "从库中选择", DialogUnitsRect(190, 23, 50, 14));
  t.Add("static", -1, "材料图案：", DialogUnitsRect(10, 42, 60, 8));
  t.Add("edit", CMatRectDlg::IDC_PATTERN, "", DialogUnitsRect(75, 40, 110, 12));
  t.Add("static", -1, "导热系数(W/m.K)：", DialogUnitsRect(10, 58, 65, 8));
  t.Add("edit", CMatRectDlg::IDC_CONDUCTIVITY, "", DialogUnitsRect(75, 56, 60, 12));
  t.Add("static", -1, "蒸汽渗透系数：", DialogUnitsRect(10, 74, 65, 8));
  t.Add("edit", CMatRectDlg::IDC_HUMICONDUCT, "", DialogUnitsRect(75, 72, 60, 12));
  t.Add("static", -1, "矩形尺寸X：", DialogUnitsRect(10, 90, 60, 8));
  t.Add("edit", CMatRectDlg::IDC_SIZEX, "", DialogUnitsRect(75, 88, 50, 12));
  t.Add("static", -1, "矩形尺寸Y：", DialogUnitsRect(130, 90, 50, 8));
  t.Add("edit", CMatRectDlg::IDC_SIZEY, "", DialogUnitsRect(185, 88, 50, 12));
  t.Add("static", -1, "X分格数：", DialogUnitsRect(10, 106, 60, 8));
  t.Add("edit", CMatRectDlg::IDC_CELLSX, "", DialogUnitsRect(75, 104, 50, 12));
  t.Add("static", -1, "Y分格数：", DialogUnitsRect(130, 106, 50, 8));
  t.Add("edit", CMatRectDlg::IDC_CELLSY, "", DialogUnitsRect(185, 104, 50, 12));
  AddRadioGroup(t, "上边界", CMatRectDlg::IDC_TOP, 126);
  AddRadioGroup(t, "下边界", CMatRectDlg::IDC_BOTTOM, 142);
  AddRadioGroup(t, "左边界", CMatRectDlg::IDC_LEFT, 158);
  AddRadioGroup(t, "右边界", CMatRectDlg::IDC_RIGHT, 174);
  t.Add("default", IDOK, "确定", DialogUnitsRect(130, 228, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(190, 228, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// Asks which side of a changed size moves: 1 the first keyword's side, 2 the second's, 3 both
// (also Enter), 0 for anything else (a cancel).
int AskSide(const char* keywords, const char* prompt) {
  // The letters are read from positions 0, 2 and 4, so keywords must be three single letters
  // separated by single blanks, as in "L R C". The flag 0 leaves Enter allowed, which arrives as
  // RTNONE.
  acedInitGet(0, keywords);
  std::string kw;
  const int rc = acedGetKword(prompt, kw);
  if (rc == RTNONE)
    return 3;
  if (rc != RTNORM || kw.empty())
    return 0;
  const char c = kw[0];
  if (c == keywords[0])
    return 1;
  if (c == keywords[2])
    return 2;
  return c == keywords[4] ? 3 : 0;
}

// A side shown by the dialog: kind 4 (material, of another value) shows as 0.
int ShownKind(const SBoundarySpec& side) { return side.m_nKind == 4 ? 0 : side.m_nKind; }

} // namespace

CMatRectDlg::CMatRectDlg(CWnd* parent) : CModelessDialog(IDD, parent) {
  SetFeature(7);
  GetMessageMap().OnCommand(IDC_FROM_LIBRARY, [this] { OnFromLibrary(); });
}

// The template must be registered before the base class looks it up, and the resource override has
// to last for the whole modal loop.
int CMatRectDlg::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureMatRectDlgTemplate();
  return CModelessDialog::DoModal();
}

// Moves the values in either direction between controls and members. Each range check directly
// follows the transfer of its own field, because it reports against the control handled last; a
// new field must not be put between such a pair.
void CMatRectDlg::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_CONDUCTIVITY, m_dConductivity);
  DDV_MinMaxDouble(pDX, m_dConductivity, 0.001, 1000.0);
  DDX_Text(pDX, IDC_HUMICONDUCT, m_dHumiConduct);
  DDX_Text(pDX, IDC_NUMBER, m_nBlockIndex);
  DDV_MinMaxUInt(pDX, m_nBlockIndex, 0, 10000);
  DDX_Text(pDX, IDC_MATNAME, m_sMatName);
  DDX_Text(pDX, IDC_PATTERN, m_sHatchPattern);
  DDX_Text(pDX, IDC_SIZEX, m_dSizeX);
  DDV_MinMaxDouble(pDX, m_dSizeX, 1.0, 10000.0);
  DDX_Text(pDX, IDC_SIZEY, m_dSizeY);
  DDV_MinMaxDouble(pDX, m_dSizeY, 1.0, 10000.0);
  DDX_Radio(pDX, IDC_BOTTOM, m_nBottomKind);
  DDX_Radio(pDX, IDC_LEFT, m_nLeftKind);
  DDX_Radio(pDX, IDC_RIGHT, m_nRightKind);
  DDX_Radio(pDX, IDC_TOP, m_nTopKind);
  DDX_Text(pDX, IDC_CELLSX, m_nCellsX);
  DDX_Text(pDX, IDC_CELLSY, m_nCellsY);
}

// Shown modally here; OK (once the data passed) and Cancel end the loop.
void CMatRectDlg::OnOK() {
  if (IsModal())
    CDialog::OnOK();
  else
    CModelessDialog::OnOK();
}

void CMatRectDlg::OnCancel() {
  if (IsModal())
    CDialog::OnCancel();
  else
    CModelessDialog::OnCancel();
}

// Fills the members from the rectangle; with null they keep their values and the result is still
// true.
bool CMatRectDlg::InitFrom(const TDbRect* rect) {
  if (rect == nullptr)
    return true;
  m_dConductivity = rect->GetConductivity();
  m_dHumiConduct = rect->GetHumiConduct();
  m_nBlockIndex = rect->GetBlockIndex();
  m_sMatName = rect->GetMatName();
  m_sHatchPattern = rect->GetHatchPattern();
  // A stored size can be negative, and the dialog works with its magnitude.
  m_dSizeX = std::fabs(rect->GetSizeX());
  m_dSizeY = std::fabs(rect->GetSizeY());
  m_nBottomKind = ShownKind(rect->GetBottomBound());
  m_nLeftKind = ShownKind(rect->GetLeftBound());
  m_nRightKind = ShownKind(rect->GetRightBound());
  m_nTopKind = ShownKind(rect->GetTopBound());
  // The rectangle stores a cell size, the dialog shows a cell count; ApplyTo turns the count back
  // into a size.
  m_nCellsX = MatRectCellCount(m_dSizeX, rect->GetUnitX());
  m_nCellsY = MatRectCellCount(m_dSizeY, rect->GetUnitY());
  GetRectXData(rect, kMatHeatStoreApp, m_sHeatStore);
  GetRectXData(rect, kMatDensityApp, m_sDensity);
  GetRectXData(rect, kMatSpecificHeatApp, m_sSpecificHeat);
  GetRectXData(rect, kMatCommentsApp, m_sComments);
  const std::size_t hash = m_sMatName.find('#');
  // The library is asked only when the rectangle carries no heat storage text and its name has a
  // '#' after at least one character: "a#b" qualifies, "#b" does not. A hit also replaces the
  // vapour coefficient read from the rectangle, while conductivity and pattern stay the
  // rectangle's own.
  if (m_sHeatStore.empty() && hash != std::string::npos && hash > 0) {
    SLibMaterial mat(m_sMatName);
    if (mat.QueryCurLibMaterial()) {
      m_dHumiConduct = ThroughText(mat.m_dHumiConduct);
      m_sHeatStore = StrFormat("%g", mat.m_dHeatStore);
      m_sDensity = StrFormat("%g", mat.m_dDensity);
      m_sSpecificHeat = StrFormat("%g", mat.m_dSpecificHeat);
      m_sComments = mat.m_sComment;
    }
  }
  return true;
}

// The controls are read first, so that text typed so far is not lost when the members are shown
// again at the end; input that fails its check stops the command. If no material is chosen, the
// controls stay untouched.
void CMatRectDlg::OnFromLibrary() {
  if (!UpdateData(true))
    return;
  SLibMaterial mat(m_sMatName);
  if (!mat.QueryWorkMaterial())
    return;
  m_sMatName = mat.MakeMaterialKey();
  m_dConductivity = mat.m_dConductivity;
  // Rounded as "%g" prints it, to six significant digits: 1.23456789 becomes 1.23457, the same
  // number the other material texts would show.
  m_dHumiConduct = ThroughText(mat.m_dHumiConduct);
  m_sHatchPattern = mat.m_sPattern;
  m_sHeatStore = StrFormat("%g", mat.m_dHeatStore);
  m_sDensity = StrFormat("%g", mat.m_dDensity);
  m_sSpecificHeat = StrFormat("%g", mat.m_dSpecificHeat);
  m_sComments = mat.m_sComment;
  UpdateData(false);
}

// Writes the dialog's values to the rectangle, which must be open for write, and flags in changes
// what really differed. Numbers count as different only beyond kValueTolerance. The block index
// and the four extended data texts are written each time and have no flag set here.
bool CMatRectDlg::ApplyTo(TDbRect* rect, CMatRectUpdatedFields& changes) {
  changes.Reset();
  if (rect == nullptr)
    return true;
  if (std::fabs(m_dConductivity - rect->GetConductivity()) > kValueTolerance) {
    changes.Conductivity = 1;
    rect->SetConductivity(m_dConductivity);
  }
  if (std::fabs(m_dHumiConduct - rect->GetHumiConduct()) > kValueTolerance) {
    changes.HumiConduct = 1;
    rect->SetHumiConduct(m_dHumiConduct);
  }
  rect->SetBlockIndex(m_nBlockIndex);
  if (m_sMatName != rect->GetMatName()) {
    changes.MatName = 1;
    rect->SetMatName(m_sMatName);
  }
  if (m_sHatchPattern != rect->GetHatchPattern()) {
    changes.HatchPattern = 1;
    rect->SetHatchPattern(m_sHatchPattern);
  }
  SetRectXData(rect, kMatHeatStoreApp, m_sHeatStore);
  SetRectXData(rect, kMatDensityApp, m_sDensity);
  SetRectXData(rect, kMatSpecificHeatApp, m_sSpecificHeat);
  SetRectXData(rect, kMatCommentsApp, m_sComments);

  // A changed size asks which side moves, with the rectangle back at read access meanwhile; the
  // centre follows the moving side. False when the rectangle could not be opened for write again:
  // nothing more can be written.
  auto resize = [&](double stored, double wanted, const char* keywords, const char* prompt, bool horizontal) {
    const double d = wanted - stored;
    // An unchanged size asks nothing. If the rectangle cannot be put back to read access, the
    // question is skipped, the size stays as it is and the rest of the dialog is still applied.
    if (std::fabs(d) <= kValueTolerance || rect->downgradeOpen() != Acad::eOk)
      return true;
    const int side = AskSide(keywords, prompt);
    if (rect->upgradeOpen() != Acad::eOk)
      return false;
    // A cancelled question keeps the old size and centre, and the caller goes on with the
    // remaining values.
    if (side == 0)
      return true;
    XPoint c = rect->GetCenter();
    // Moving the centre by half the difference keeps the opposite side in place. From 100 to 140
    // the difference is 40: for the left or bottom side the centre moves by -20, so that side
    // moves by 40 and the other stays. With both sides the centre stays and each moves by 20.
    const double shift = side == 2 ? d / 2.0 : side == 1 ? -d / 2.0 : 0.0;
    if (horizontal) {
      changes.SizeX = 1;
      c.x += shift;
      rect->SetCenter(c);
      rect->SetSizeX(wanted);
    } else {
      changes.SizeY = 1;
      c.y += shift;
      rect->SetCenter(c);
      rect->SetSizeY(wanted);
    }
    return true;
  };
  // The sign is removed before the comparison, since the wanted size is positive: -100 against 100
  // would otherwise count as a change of 200 and raise a question.
  if (rect->GetSizeX() < 0.0)
    rect->SetSizeX(-rect->GetSizeX());
  // When write access is lost, the method ends here, still with true; changes then holds the flags
  // of what was written up to this point.
  if (!resize(rect->GetSizeX(), m_dSizeX, "L R C", "\n 矩形宽度变了[移动左边(L)/移动右边(R)/左右对称移动(C)]<C>:", true))
    return true;
  if (rect->GetSizeY() < 0.0)
    rect->SetSizeY(-rect->GetSizeY());
  if (!resize(rect->GetSizeY(), m_dSizeY, "B T C", "\n 矩形高度变了[移动下边(B)/移动上边(T)/上下对称移动(C)]<C>:", false))
    return true;

  // Each side is read, changed in its kind only and written back, so the other values of the
  // boundary survive.
  SBoundarySpec bottom = rect->GetBottomBound();
  if (bottom.m_nKind != m_nBottomKind) {
    changes.BottomBound = 1;
    bottom.m_nKind = m_nBottomKind;
  }
  rect->SetBottomBound(bottom);
  SBoundarySpec top = rect->GetTopBound();
  if (top.m_nKind != m_nTopKind) {
    changes.TopBound = 1;
    top.m_nKind = m_nTopKind;
  }
  rect->SetTopBound(top);
  SBoundarySpec left = rect->GetLeftBound();
  if (left.m_nKind != m_nLeftKind) {
    changes.LeftBound = 1;
    left.m_nKind = m_nLeftKind;
  }
  rect->SetLeftBound(left);
  SBoundarySpec right = rect->GetRightBound();
  if (right.m_nKind != m_nRightKind) {
    changes.RightBound = 1;
    right.m_nKind = m_nRightKind;
  }
  rect->SetRightBound(right);

  // The cell counts as unsigned, at least 1, over the dialog's sizes (also when a size question
  // was cancelled).
  const double unitX = m_dSizeX / std::max(static_cast<unsigned>(m_nCellsX), 1u);
  if (std::fabs(unitX - rect->GetUnitX()) > kValueTolerance) {
    rect->SetUnitX(unitX);
    changes.UnitX = 1;
  }
  const double unitY = m_dSizeY / std::max(static_cast<unsigned>(m_nCellsY), 1u);
  if (std::fabs(unitY - rect->GetUnitY()) > kValueTolerance) {
    rect->SetUnitY(unitY);
    changes.UnitY = 1;
  }
  // Starts negative, so that the rectangle's own scale is kept unless GetPScale supplies a
  // positive one.
  double scale = -1.0;
  GetPScale(scale);
  if (scale > 0.0)
    rect->SetPScale(scale);
  return true;
}

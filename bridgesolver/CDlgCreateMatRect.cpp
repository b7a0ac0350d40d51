// CDlgCreateMatRect.cpp - the dialog and the command JCLK.
#include "CDlgCreateMatRect.h"

#include "BridgeParams.h"
#include "CIntVarScope.h"
#include "CJigCreateMatRect.h"
#include "CMatRectsSpliter.h"
#include "MaterialRect.h"
#include "SLibMaterial.h"

#include "draftkernel/CRegProperty.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbRect.h"
#include "draftkernel/XGetPoint.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CDialogTemplate.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/HostFrame.h"

#include "cad/AcDbOpened.h"
#include "cad/AdsCodes.h"
#include "cad/EdCoordSys.h"
#include "cad/EdSelection.h"
#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Runs the drawing of material rectangles with a parameter dialog that stays open beside the
// prompts. CmdJCLK opens the dialog and calls DrawOneRect until a pass returns false. Each pass
// creates a rectangle, attaches a jig to the dialog so that edits reach the rectangle while it is
// dragged, then adds it to model space and checks it against the other material rectangles.
// Because the user can type at any prompt, the values are read or checked again after each one.
// The dialog only borrows the jig and must be detached before the jig dies.
constexpr const char* kClassName = "CDlgCreateMatRect";

void AddKindCombo(CDialogTemplate& t, const char* label, int id, int left, int top) {
  t.Add("static", -1, label, DialogUnitsRect(left, top + 2, 30, 8));
  // The combo index is stored directly as the boundary kind, so the order of these items fixes the
  // meaning: 0 is 材料, 1 绝热, 2 室内 and 3 室外.
  t.Add("combo", id, "", DialogUnitsRect(left + 32, top, 50, 60)).Items({"材料", "绝热", "室内", "室外"});
}

void EnsureCreateMatRectTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgCreateMatRect::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgCreateMatRect::IDD;
  t.caption = "矩形材料块参数";
  t.rect = DialogUnitsRect(0, 0, 250, 150);
  t.Add("static", -1, "厚度", DialogUnitsRect(10, 10, 30, 8));
  t.Add("combodrop", CDlgCreateMatRect::IDC_THICKNESS, "", DialogUnitsRect(42, 8, 50, 80))
      .Items({"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "200", "300"});
  t.Add("static", -1, "矩形编号", DialogUnitsRect(130, 10, 40, 8));
  t.Add("edit", CDlgCreateMatRect::IDC_NUMBER, "", DialogUnitsRect(172, 8, 60, 12));
  AddKindCombo(t, "上边界", CDlgCreateMatRect::IDC_TOP, 10, 28);
  AddKindCombo(t, "下边界", CDlgCreateMatRect::IDC_BOTTOM, 130, 28);
  AddKindCombo(t, "左边界", CDlgCreateMatRect::IDC_LEFT, 10, 46);
  AddKindCombo(t, "右边界", CDlgCreateMatRect::IDC_RIGHT, 130, 46);
  t.Add("static", -1, "材料ID", DialogUnitsRect(10, 66, 40, 8));
  t.Add("edit", CDlgCreateMatRect::IDC_MATID, "", DialogUnitsRect(52, 64, 130, 12));
  t.Add("button", CDlgCreateMatRect::IDC_FROM_LIBRARY, "从库中选择", DialogUnitsRect(188, 63, 50, 14));
  t.Add("static", -1, "材料图案", DialogUnitsRect(10, 82, 40, 8));
  t.Add("edit", CDlgCreateMatRect::IDC_PATTERN, "", DialogUnitsRect(52, 80, 130, 12));
  t.Add("static", -1, "导热系数(W/m.K)", DialogUnitsRect(10, 98, 70, 8));
  t.Add("edit", CDlgCreateMatRect::IDC_CONDUCTIVITY, "", DialogUnitsRect(82, 96, 50, 12));
  t.Add("static", -1, "蒸汽渗透系数", DialogUnitsRect(10, 114, 70, 8));
  t.Add("edit", CDlgCreateMatRect::IDC_INFILTRATE, "", DialogUnitsRect(82, 112, 50, 12));
  CUiResources::Register(VESK_MODULE_NAME, t);
}


void SetKind(TDbRect& rect, SBoundarySpec (TDbRect::*get)() const, Acad::ErrorStatus (TDbRect::*set)(SBoundarySpec),
             int kind) {
  // Reads the whole specification, changes the kind alone and writes it back, so that the other
  // boundary values of that side survive.
  SBoundarySpec spec = (rect.*get)();
  spec.m_nKind = kind;
  (rect.*set)(spec);
}

} // namespace

CDlgCreateMatRect::CDlgCreateMatRect(CWnd* parent) : CModelessDialog(IDD, parent) {
  SetFeature(7);
  // Picking a thickness from the list runs a full read, which also passes the new value to an
  // attached jig.
  GetMessageMap().OnCommand(IDC_THICKNESS, [this] { UpdateData(true); }, CBN_SELCHANGE);
  GetMessageMap().OnCommand(IDC_FROM_LIBRARY, [this] { OnFromLibrary(); });
}

bool CDlgCreateMatRect::Create(UINT templateId, CWnd* parent) {
  CAcModuleResourceOverride resources;
  EnsureCreateMatRectTemplate();
  return CModelessDialog::Create(templateId, parent);
}

bool CDlgCreateMatRect::OnInitDialog() {
  CModelessDialog::OnInitDialog();
  // Loading follows the base call because it ends by showing the values in the controls.
  LoadFromRegistry();
  return true;
}

void CDlgCreateMatRect::DoDataExchange(CDataExchange* pDX) {
  CModelessDialog::DoDataExchange(pDX);
  DDX_CBString(pDX, IDC_THICKNESS, m_sThickness);
  DDX_CBIndex(pDX, IDC_LEFT, m_nLeft);
  DDX_CBIndex(pDX, IDC_RIGHT, m_nRight);
  DDX_CBIndex(pDX, IDC_TOP, m_nTop);
  DDX_CBIndex(pDX, IDC_BOTTOM, m_nBottom);
  DDX_Text(pDX, IDC_MATID, m_sMatId);
  DDX_Text(pDX, IDC_PATTERN, m_sPattern);
  DDX_Text(pDX, IDC_CONDUCTIVITY, m_sConductivity);
  DDX_Text(pDX, IDC_INFILTRATE, m_sInfiltrate);
  DDX_Text(pDX, IDC_NUMBER, m_sNumber);
}

bool CDlgCreateMatRect::UpdateData(bool saveAndValidate) {
  // Without a window there is nothing to exchange, which counts as success, so the members still
  // go to an attached jig.
  const bool ok = GetSafeHwnd() == nullptr || CModelessDialog::UpdateData(saveAndValidate);
  if (ok && saveAndValidate && m_pJig != nullptr) {
    // The jig gets no negative thickness: "-5" drags as 0, while Thickness() still returns -5 and
    // lets DrawOneRect refuse it.
    CJigCreateMatRect::SetRectThickness(std::max(Thickness(), 0.0));
    if (TDbRect* rect = m_pJig->GetRect())
      ApplyTo(*rect);
  }
  return ok;
}

void CDlgCreateMatRect::SetNumber(int number) {
  m_sNumber = StrFormat("%d", number);
  if (GetSafeHwnd() != nullptr)
    CModelessDialog::UpdateData(false);
}

void CDlgCreateMatRect::SetJig(CJigCreateMatRect* jig) {
  m_pJig = jig;
  if (jig != nullptr)
    UpdateData(true);
}

double CDlgCreateMatRect::Thickness() const { return ParseFiniteDouble(m_sThickness).value_or(0.0); }

std::string CDlgCreateMatRect::Refusal() const {
  FieldNumberReader numbers;
  numbers.Number("厚度", m_sThickness);
  numbers.Number("导热系数(W/m.K)", m_sConductivity);
  numbers.Number("蒸汽渗透系数", m_sInfiltrate);
  std::string refusal = numbers.Joined("；");
  std::string number;
  // The number must be a whole integer, so it is read apart from the three decimal fields; the
  // separator is added only when one of those was already refused.
  if (!ReadFieldInt("矩形编号", m_sNumber, &number))
    refusal += (refusal.empty() ? "" : "；") + number;
  return refusal;
}

void CDlgCreateMatRect::ApplyTo(TDbRect& rect) const {
  // Only values that read whole: the command refuses to place the rectangle while one does not.
  if (const std::optional<double> k = ParseFiniteDouble(m_sConductivity))
    rect.SetConductivity(*k);
  if (const std::optional<double> mu = ParseFiniteDouble(m_sInfiltrate))
    rect.SetHumiConduct(*mu);
  // The sign is tested before the cast, since -1 would turn into a huge unsigned index.
  if (int number = 0; ParseWholeInt(m_sNumber, number) && number >= 0)
    rect.SetBlockIndex(static_cast<unsigned>(number));
  rect.SetMatName(m_sMatId);
  rect.SetHatchPattern(m_sPattern);
  SetKind(rect, &TDbRect::GetBottomBound, &TDbRect::SetBottomBound, m_nBottom);
  SetKind(rect, &TDbRect::GetTopBound, &TDbRect::SetTopBound, m_nTop);
  SetKind(rect, &TDbRect::GetLeftBound, &TDbRect::SetLeftBound, m_nLeft);
  SetKind(rect, &TDbRect::GetRightBound, &TDbRect::SetRightBound, m_nRight);
}

void CDlgCreateMatRect::OnFromLibrary() {
  // Takes in what was typed first, because showing the material later rewrites every control from
  // the members.
  UpdateData(true);
  SLibMaterial mat(m_sMatId);
  // When the query gives no material, the members keep their values.
  if (!mat.QueryWorkMaterial())
    return;
  m_sMatId = mat.MakeMaterialKey();
  m_sConductivity = StrFormat("%g", mat.m_dConductivity);
  m_sInfiltrate = StrFormat("%g", mat.m_dHumiConduct);
  m_sPattern = mat.m_sPattern;
  m_sHeatStore = StrFormat("%g", mat.m_dHeatStore);
  m_sDensity = StrFormat("%g", mat.m_dDensity);
  m_sSpecificHeat = StrFormat("%g", mat.m_dSpecificHeat);
  m_sComments = mat.m_sComment;
  if (GetSafeHwnd() != nullptr)
    CModelessDialog::UpdateData(false);
  // Showing the values does not touch the jig; this second read passes the chosen material on to
  // the rectangle being dragged.
  UpdateData(true);
}

void CDlgCreateMatRect::SaveToRegistry() {
  UpdateData(true);
  ArchReg::CRegProperty reg(DialogSettingsKey(kClassName));
  reg.Write("Tick", m_sThickness);
  reg.Write("CLeft", m_nLeft);
  reg.Write("CRight", m_nRight);
  reg.Write("CTop", m_nTop);
  reg.Write("CBottom", m_nBottom);
  reg.Write("MatID", m_sMatId);
  reg.Write("MatPattern", m_sPattern);
  reg.Write("Conductivity", m_sConductivity);
  reg.Write("Infiltrate", m_sInfiltrate);
  reg.Write("HeatStore", m_sHeatStore);
  reg.Write("Density", m_sDensity);
  reg.Write("SpecificHeat", m_sSpecificHeat);
  reg.Write("Comments", m_sComments);
}

void CDlgCreateMatRect::LoadFromRegistry() {
  const ArchReg::CRegProperty reg(DialogSettingsKey(kClassName));
  // The required values go into locals first, so that one missing entry leaves all the defaults in
  // place instead of a mixture.
  std::string thick, matId, pattern, conductivity;
  int left = 0, right = 0, top = 0, bottom = 0;
  if (!reg.Read("Tick", thick) || !reg.Read("CLeft", left) || !reg.Read("CRight", right) || !reg.Read("CTop", top) ||
      !reg.Read("CBottom", bottom) || !reg.Read("MatID", matId) || !reg.Read("MatPattern", pattern) ||
      !reg.Read("Conductivity", conductivity))
    return;
  m_sThickness = thick;
  m_nLeft = left;
  m_nRight = right;
  m_nTop = top;
  m_nBottom = bottom;
  m_sMatId = matId;
  m_sPattern = pattern;
  m_sConductivity = conductivity;
  // These entries are optional: a store without them does not undo the values taken above.
  reg.Read("Infiltrate", m_sInfiltrate);
  reg.Read("HeatStore", m_sHeatStore);
  reg.Read("Density", m_sDensity);
  reg.Read("SpecificHeat", m_sSpecificHeat);
  reg.Read("Comments", m_sComments);
  const size_t hash = m_sMatId.find('#');
  // Material data is fetched from the library only when no heat storage value is stored and the ID
  // has text before a '#'. The default "1" has no '#' and is skipped; "12#3" would be looked up.
  if (m_sHeatStore.empty() && hash != std::string::npos && hash > 0) {
    SLibMaterial mat(m_sMatId);
    if (mat.QueryCurLibMaterial()) {
      m_sInfiltrate = StrFormat("%g", mat.m_dHumiConduct);
      m_sHeatStore = StrFormat("%g", mat.m_dHeatStore);
      m_sDensity = StrFormat("%g", mat.m_dDensity);
      m_sSpecificHeat = StrFormat("%g", mat.m_dSpecificHeat);
      m_sComments = mat.m_sComment;
    }
  }
  if (GetSafeHwnd() != nullptr)
    CModelessDialog::UpdateData(false);
}

namespace {

XPoint UcsToWorld(const ads_point in) {
  ads_point out;
  resbuf from{};
  resbuf to{};
  // Coordinate system code 1 is the current UCS and 0 the world system; the 0 passed to acedTrans
  // marks the input as a point, not a displacement. If the transformation fails, the input comes
  // back unchanged.
  from.restype = RTSHORT;
  from.resval.rint = 1;
  to.restype = RTSHORT;
  to.resval.rint = 0;
  if (acedTrans(in, &from, &to, 0, out) != RTNORM)
    return XPoint(in[0], in[1], in[2]);
  return XPoint(out[0], out[1], out[2]);
}

// One pass of JCLK: true to go on with the next rectangle.
bool DrawOneRect(CDlgCreateMatRect& dlg, double scale) {
  dlg.SetNumber(static_cast<int>(TakeMatRectNumber()));
  auto rect = std::make_unique<TDbRect>();
  if (scale > 0.0)
    rect->SetPScale(scale);
  CJigCreateMatRect jig(rect.get());
  // Declared after the jig and the rectangle, this guard is destroyed before them, so that on
  // every early return the dialog has dropped its pointer while the jig still exists.
  struct Detach {
    CDlgCreateMatRect& d;
    ~Detach() { d.SetJig(nullptr); }
  } detach{dlg};
  dlg.SetJig(&jig);
  rect->SetRectStyle(TDbRect::kMaterial);
  rect->SetSizeZ(0.0);
  dlg.ApplyTo(*rect);

  // A typed value that is not one number places nothing: named, for the user to mend it.
  if (const std::string refusal = dlg.Refusal(); !refusal.empty()) {
    // The point is thrown away; the prompt only holds the command while the user corrects the
    // dialog. A pick starts a new pass, and any other result ends the command.
    ads_point any;
    return acedGetPoint(nullptr, ("\n " + refusal + "，请修改后继续").c_str(), any) == RTNORM;
  }
  if (dlg.Thickness() < 0.0) {
    ads_point any;
    return acedGetPoint(nullptr, "\n 厚度不能小于0，请修改后继续", any) == RTNORM;
  }
  XPoint picked;
  if (XGetPoint("\n 选择起点", picked) != RTNORM)
    return false;
  const ads_point start = {picked.x, picked.y, picked.z};
  // The picked point is taken as UCS coordinates, and the jig's base point is set in world
  // coordinates.
  jig.m_basePoint = UcsToWorld(start);
  // The dialog may have been edited while the start point was awaited, so its values are read and
  // tested again; a bad one drops this rectangle but not the command.
  dlg.UpdateData(true);
  if (dlg.Thickness() < 0.0 || !dlg.Refusal().empty())
    return true;
  int st = RTNORM;
  for (;;) {
    jig.setKeywordList("S");
    st = jig.DoIt("\n 选择终点[切换方向(S)]<退出>:");
    // The keyword S flips the side of the rectangle and drags again from the same base point;
    // every other result leaves the loop.
    if (st == RTKWORD && jig.GetKeywordIndex() == 1) {
      CJigCreateMatRect::ToggleRectSide();
      continue;
    }
    break;
  }
  // From here on, edits in the dialog no longer change the rectangle about to be stored. The
  // guard's later detach does no harm.
  dlg.SetJig(nullptr);
  if (st != RTNORM)
    return false;
  jig.update();
  if (dlg.Thickness() < 0.0 || !dlg.Refusal().empty())
    return true;
  SetRectXData(rect.get(), kMatHeatStoreApp, dlg.m_sHeatStore);
  SetRectXData(rect.get(), kMatDensityApp, dlg.m_sDensity);
  SetRectXData(rect.get(), kMatSpecificHeatApp, dlg.m_sSpecificHeat);
  SetRectXData(rect.get(), kMatCommentsApp, dlg.m_sComments);
  // Until the rectangle is added, rect owns it and deletes it on each early return; after a valid
  // ID the pointer is released, because the database owns the entity.
  const AcDbObjectId id = AddToModelSpace(rect.get());
  if (id.isNull())
    return false;
  rect.release();

  ads_name ss;
  if (SelectAllMatRects(ss) == RTNORM) {
    CMatRectsSpliter spliter(ss, id);
    // The set is freed before Run, so the splitter must take what it needs from it in its
    // constructor.
    acedSSFree(ss);
    if (!spliter.Run()) {
      adsout << "\n 不能与其它材料块重叠!";
      AcDbEntity* e = nullptr;
      // The new rectangle is already in the drawing, so a refused overlap has to erase it again.
      // The command goes on, but the settings of this pass are not saved.
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
      return true;
    }
  }
  dlg.SaveToRegistry();
  return true;
}

} // namespace

void CmdJCLK() {
  CIntVarScope echo("CMDECHO", 0);
  CIntVarScope ortho("ORTHOMODE", 1);
  // The negative start value means no scale: DrawOneRect sets one only when it is above 0.
  double scale = -1.0;
  GetPScale(scale);
  CDlgCreateMatRect dlg(acedGetAcadFrame());
  {
    // The resource override is needed only while the dialog is created and ends with this block,
    // before the prompts begin.
    CAcModuleResourceOverride resources;
    dlg.Create(CDlgCreateMatRect::IDD, acedGetAcadFrame());
  }
  // Gives the keyboard back to the drawing, as the new dialog may have taken the focus.
  if (CWnd* view = acedGetAcadDwgView())
    view->SetFocus();
  while (DrawOneRect(dlg, scale)) {
  }
  // The user may already have closed the window, so it is destroyed only if it still exists.
  if (dlg.GetSafeHwnd() != nullptr)
    dlg.DestroyWindow();
}

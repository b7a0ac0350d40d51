// CDlgSelOptPolyFace.cpp - the options window of the polyface mesh selection.
#include "tools/CDlgSelOptPolyFace.h"

#include "draftkernel/CRegProperty.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include "VeskOrient.h"

namespace {

// Keeps the mesh selection's filter choices in members that live as long as the object: the
// constructor loads them from the settings key and the destructor writes them back. While the
// window exists, ReadDialog and ShowValues carry them between controls and members. The destructor
// saves the members, not the controls, so ReadDialog must run before the window goes for the last
// ticks to be kept.
ArchReg::CRegProperty Settings() { return ArchReg::CRegProperty(DialogSettingsKey("CDlgSelOptPolyFace")); }

} // namespace

void EnsureSelOptPolyFaceTemplate() {
  // The Find test makes repeated calls harmless: a template already registered is left as it is.
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgSelOptPolyFace::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgSelOptPolyFace::IDD;
  t.caption = "过滤选项";
  t.rect = DialogUnitsRect(0, 0, 160, 76);
  t.Add("check", CDlgSelOptPolyFace::IDC_ORIENTATION, "朝向", DialogUnitsRect(7, 7, 40, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_EAST, "东", DialogUnitsRect(15, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_SOUTH, "南", DialogUnitsRect(39, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_WEST, "西", DialogUnitsRect(63, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_NORTH, "北", DialogUnitsRect(87, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_UP, "上", DialogUnitsRect(111, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_DOWN, "下", DialogUnitsRect(135, 22, 22, 10));
  t.Add("check", CDlgSelOptPolyFace::IDC_LAYER_FILTER, "图层", DialogUnitsRect(7, 40, 40, 10));
  t.Add("edit", CDlgSelOptPolyFace::IDC_LAYERS, "", DialogUnitsRect(15, 54, 138, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

CDlgSelOptPolyFace::CDlgSelOptPolyFace(CWnd* parent) : CDialog(IDD, parent) {
  const ArchReg::CRegProperty reg = Settings();
  // The members hold the header's defaults when these reads run.
  reg.Read("bOrientation", m_bOrientation);
  reg.Read("bEast", m_bEast);
  reg.Read("bSouth", m_bSouth);
  reg.Read("bWest", m_bWest);
  reg.Read("bNorth", m_bNorth);
  reg.Read("bUp", m_bUp);
  reg.Read("bDown", m_bDown);
  reg.Read("bLayer", m_bLayer);
  reg.Read("csbLayer", m_sLayers);
}

CDlgSelOptPolyFace::~CDlgSelOptPolyFace() {
  // The value names must match those in the constructor, or a choice is saved under one name and
  // looked for under another. With two objects alive, the one destroyed last decides what stays.
  ArchReg::CRegProperty reg = Settings();
  reg.Write("bOrientation", m_bOrientation);
  reg.Write("bEast", m_bEast);
  reg.Write("bSouth", m_bSouth);
  reg.Write("bWest", m_bWest);
  reg.Write("bNorth", m_bNorth);
  reg.Write("bUp", m_bUp);
  reg.Write("bDown", m_bDown);
  reg.Write("bLayer", m_bLayer);
  reg.Write("csbLayer", m_sLayers);
}

void CDlgSelOptPolyFace::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_ORIENTATION, m_bOrientation);
  DDX_Check(pDX, IDC_EAST, m_bEast);
  DDX_Check(pDX, IDC_SOUTH, m_bSouth);
  DDX_Check(pDX, IDC_WEST, m_bWest);
  DDX_Check(pDX, IDC_NORTH, m_bNorth);
  DDX_Check(pDX, IDC_UP, m_bUp);
  DDX_Check(pDX, IDC_DOWN, m_bDown);
  DDX_Check(pDX, IDC_LAYER_FILTER, m_bLayer);
  DDX_Text(pDX, IDC_LAYERS, m_sLayers);
}

void CDlgSelOptPolyFace::ReadDialog() {
  // Without a window there is nothing to exchange, and the members keep their values.
  if (IsWindow())
    UpdateData(true);
}

void CDlgSelOptPolyFace::ShowValues() {
  if (IsWindow())
    UpdateData(false);
}

bool CDlgSelOptPolyFace::IsTicked(int orient) const {
  // Looks at the single tick only, not at m_bOrientation, so the caller has to test that switch
  // itself. With the defaults kUp gives true and the other five false; an unknown class gives
  // false.
  switch (orient) {
  case Vesk::kEast: return m_bEast;
  case Vesk::kSouth: return m_bSouth;
  case Vesk::kWest: return m_bWest;
  case Vesk::kNorth: return m_bNorth;
  case Vesk::kUp: return m_bUp;
  case Vesk::kDown: return m_bDown;
  default: return false;
  }
}

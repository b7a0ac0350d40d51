// CDlgSetWallAvgKModi.cpp - the reflective coating correction switches of the project.
#include "tools/CDlgSetWallAvgKModi.h"

#include "settings/CVesStdSetting.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"

#include <iterator>

namespace {

// Lets the user switch the reflective coating correction on for walls and roof, and shows the rule
// it follows. The standard's correction mode picks the rule text and decides whether the roof
// switch can be used; the results are left in m_iWall and m_iRoof for the opener.
void EnsureSetWallAvgKModiTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgSetWallAvgKModi::IDD))
    return;
  CDialogTemplate t;
  t.id = CDlgSetWallAvgKModi::IDD;
  t.caption = "外围护平均传热系数修正";
  t.rect = DialogUnitsRect(0, 0, 260, 170);
  t.Add("static", 0, "使用建筑反射隔热涂料作外饰面", DialogUnitsRect(7, 7, 140, 10));
  t.Add("check", CDlgSetWallAvgKModi::IDC_WALL, "外墙", DialogUnitsRect(150, 6, 40, 10));
  t.Add("check", CDlgSetWallAvgKModi::IDC_ROOF, "屋顶", DialogUnitsRect(200, 6, 40, 10));
  t.Add("static", CDlgSetWallAvgKModi::IDC_RULE, "", DialogUnitsRect(7, 22, 246, 10));
  // The rule's picture: none is shipped, so it stays empty.
  t.Add("static", CDlgSetWallAvgKModi::IDC_PICTURE, "", DialogUnitsRect(7, 36, 246, 108));
  t.Add("default", IDOK, "确 定", DialogUnitsRect(146, 150, 50, 14));
  t.Add("button", IDCANCEL, "取 消", DialogUnitsRect(203, 150, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

// The order is fixed: the standard's mode number, counted from 1, selects the entry.
const char* const kRules[] = {
    "渝建发[2008]161号文件的第六条规定",
    "《居住建筑节能设计标准》(DG/TJ08-205-2008 )第A.0.1条",
    "《浙江省居住建筑节能设计标准》(DB33/1015-2010)第4.2.11条",
    "《居住建筑节能设计标准》(DGJ08-205-2011)附录A",
    "《广西建筑反射隔热涂料应用技术规程》第4.2.4条",
    "广西《建筑用反射隔热涂料应用技术规程》第4.2.5条",
};

} // namespace

// Falls back to the global standard, so m_pStd is not null later. It is only pointed to and must
// outlive the dialog.
CDlgSetWallAvgKModi::CDlgSetWallAvgKModi(CWnd* parent, const CVesStdSetting* standard)
    : CDialog(IDD, parent), m_pStd(standard ? standard : &CVesStdSetting::g_stdSet) {}

std::string CDlgSetWallAvgKModi::RuleText(int rule) {
  // Mode 1 gives the first text and 6 the last; 0 or 7 gives an empty text.
  if (rule < 1 || rule > static_cast<int>(std::size(kRules)))
    return {};
  return kRules[rule - 1];
}

int CDlgSetWallAvgKModi::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureSetWallAvgKModiTemplate();
  return CDialog::DoModal();
}

void CDlgSetWallAvgKModi::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ROOF, m_roofBox);
  DDX_Check(pDX, IDC_WALL, m_iWall);
  DDX_Text(pDX, IDC_RULE, m_sRule);
  DDX_Check(pDX, IDC_ROOF, m_iRoof);
}

bool CDlgSetWallAvgKModi::OnInitDialog() {
  const int rule = m_pStd->GetHeatReflectModiMode();
  m_sRule = RuleText(rule);
  // The roof switch is cleared, not just disabled, so a value set earlier cannot come back to the
  // opener under a rule without roofs.
  if (!RuleAllowsRoof(rule))
    m_iRoof = 0;
  CDialog::OnInitDialog();
  // Comes after the base call, which binds m_roofBox to its control through DoDataExchange.
  if (!RuleAllowsRoof(rule))
    m_roofBox.EnableWindow(false);
  UpdateData(false);
  return true;
}

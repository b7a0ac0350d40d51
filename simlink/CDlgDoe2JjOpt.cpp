// CDlgDoe2JjOpt.cpp - the residential calculation options and their hour periods.
#include "simlink/CDlgDoe2JjOpt.h"

#include "simlink/Doe2Switches.h"

#include "ui/CAcModuleResourceOverride.h"
#include "ui/CUiResources.h"
#include "ui/DialogDataExchange.h"
#include "ui/MessageBoxService.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <cstdlib>
#include <memory>

// Keeps the residential calculation options as the texts the user typed and converts them to
// numbers on demand. LoadCurrentBuilding and Load1980sBuilding fill in the presets, the dialog
// edits them, and OnOK closes only once Numbers and, for intermittent use, ParseHourRange accept
// the texts. One shared instance is held in this pointer and managed by the create, reset and
// delete functions. MakeTempScheduleText turns an hour range into schedule lines covering the
// whole day.
CDlgDoe2JjOpt* g_pDoe2JjOpt = nullptr;

namespace {

void EnsureDoe2JjOptTemplate() {
  if (CUiResources::Find(VESK_MODULE_NAME, CDlgDoe2JjOpt::IDD))
    return;
  using D = CDlgDoe2JjOpt;
  CDialogTemplate t;
  t.id = D::IDD;
  t.caption = "居住DOE2能耗计算参数设置";
  t.rect = DialogUnitsRect(0, 0, 260, 200);
  // Labels and frames take the id -1 because no code looks them up; the edits and check boxes need
  // their own ids for the data exchange.
  t.Add("frame", -1, "室内计算温度", DialogUnitsRect(8, 6, 120, 40));
  t.Add("static", -1, "夏季", DialogUnitsRect(14, 18, 30, 10));
  t.Add("edit", D::IDC_SUMMER_TEMP, "", DialogUnitsRect(48, 16, 40, 12));
  t.Add("static", -1, "℃", DialogUnitsRect(92, 18, 20, 10));
  t.Add("static", -1, "冬季", DialogUnitsRect(14, 32, 30, 10));
  t.Add("edit", D::IDC_WINTER_TEMP, "", DialogUnitsRect(48, 30, 40, 12));
  t.Add("static", -1, "℃", DialogUnitsRect(92, 32, 20, 10));
  t.Add("frame", -1, "换气次数", DialogUnitsRect(132, 6, 120, 40));
  t.Add("static", -1, "夏季", DialogUnitsRect(138, 18, 30, 10));
  t.Add("edit", D::IDC_SUMMER_ACH, "", DialogUnitsRect(172, 16, 40, 12));
  t.Add("static", -1, "次/h", DialogUnitsRect(216, 18, 30, 10));
  t.Add("static", -1, "冬季", DialogUnitsRect(138, 32, 30, 10));
  t.Add("edit", D::IDC_WINTER_ACH, "", DialogUnitsRect(172, 30, 40, 12));
  t.Add("static", -1, "次/h", DialogUnitsRect(216, 32, 30, 10));
  t.Add("frame", -1, "设备效率系数(EER)", DialogUnitsRect(8, 50, 244, 26));
  t.Add("static", -1, "夏季", DialogUnitsRect(14, 62, 30, 10));
  t.Add("edit", D::IDC_SUMMER_EER, "", DialogUnitsRect(48, 60, 40, 12));
  t.Add("static", -1, "冬季", DialogUnitsRect(138, 62, 30, 10));
  t.Add("edit", D::IDC_WINTER_EER, "", DialogUnitsRect(172, 60, 40, 12));
  t.Add("check", D::IDC_INTERMITTENT, "间隙", DialogUnitsRect(8, 82, 40, 10));
  t.Add("static", -1, "起居室", DialogUnitsRect(52, 82, 30, 10));
  t.Add("edit", D::IDC_LIVING_HOURS, "", DialogUnitsRect(84, 80, 40, 12));
  t.Add("static", -1, "卧室", DialogUnitsRect(132, 82, 30, 10));
  t.Add("edit", D::IDC_BEDROOM_HOURS, "", DialogUnitsRect(164, 80, 40, 12));
  t.Add("static", -1, "说明：采暖空调时间段，如\"1-24\"、\"7-22\"、\"21-8\"", DialogUnitsRect(8, 96, 244, 10));
  t.Add("check", D::IDC_PEOPLE, "人员", DialogUnitsRect(8, 112, 40, 10));
  t.Add("static", -1, "新风量", DialogUnitsRect(52, 112, 30, 10));
  t.Add("edit", D::IDC_FRESH_AIR, "", DialogUnitsRect(84, 110, 40, 12));
  t.Add("static", -1, "m^3/(h.p)", DialogUnitsRect(126, 112, 40, 10));
  t.Add("static", -1, "每人占用面积", DialogUnitsRect(8, 128, 60, 10));
  t.Add("edit", D::IDC_AREA_PER_PERSON, "", DialogUnitsRect(84, 126, 40, 12));
  t.Add("static", -1, "m^2/p", DialogUnitsRect(126, 128, 40, 10));
  t.Add("default", IDOK, "确定", DialogUnitsRect(140, 180, 50, 14));
  t.Add("button", IDCANCEL, "取消", DialogUnitsRect(200, 180, 50, 14));
  CUiResources::Register(VESK_MODULE_NAME, t);
}

} // namespace

CDlgDoe2JjOpt::CDlgDoe2JjOpt(CWnd* parent) : CDialog(IDD, parent) {}

int CDlgDoe2JjOpt::DoModal() {
  CAcModuleResourceOverride resources;
  EnsureDoe2JjOptTemplate();
  return CDialog::DoModal();
}

void CDlgDoe2JjOpt::LoadCurrentBuilding() {
  m_bIntermittent = false;
  m_strSummerEer = "2.8";
  m_strBedroomHours = "21-8";
  m_strSummerAch = "1.0";
  m_strSummerTemp = "26";
  m_strWinterEer = "2.0";
  m_strWinterAch = "1.0";
  m_strWinterTemp = "18";
  m_strLivingHours = "7-22";
  m_bPeople = false;
  m_strFreshAir = "30";
  m_strAreaPerPerson = "39.8";
}

void CDlgDoe2JjOpt::Load1980sBuilding() {
  // Loads the full preset first and then replaces the two efficiencies, so the order matters: the
  // other way round, 1.5 and 1.0 would be overwritten by 2.8 and 2.0.
  LoadCurrentBuilding();
  m_strSummerEer = "1.5";
  m_strWinterEer = "1.0";
}

// Numbers travel as plain text, so a bad entry survives the exchange and Numbers can report it
// under its field name.
void CDlgDoe2JjOpt::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_INTERMITTENT, m_bIntermittent);
  DDX_Text(pDX, IDC_SUMMER_EER, m_strSummerEer);
  DDX_Text(pDX, IDC_BEDROOM_HOURS, m_strBedroomHours);
  DDX_Text(pDX, IDC_SUMMER_ACH, m_strSummerAch);
  DDX_Text(pDX, IDC_SUMMER_TEMP, m_strSummerTemp);
  DDX_Text(pDX, IDC_WINTER_EER, m_strWinterEer);
  DDX_Text(pDX, IDC_WINTER_ACH, m_strWinterAch);
  DDX_Text(pDX, IDC_WINTER_TEMP, m_strWinterTemp);
  DDX_Text(pDX, IDC_LIVING_HOURS, m_strLivingHours);
  DDX_Check(pDX, IDC_PEOPLE, m_bPeople);
  DDX_Text(pDX, IDC_FRESH_AIR, m_strFreshAir);
  DDX_Text(pDX, IDC_AREA_PER_PERSON, m_strAreaPerPerson);
}

bool CDlgDoe2JjOpt::OnInitDialog() {
  // The base call has to fill the controls first, because both Enable methods read them back into
  // the members and would otherwise pick up empty edits.
  CDialog::OnInitDialog();
  EnablePeriods();
  EnablePeople();
  return true;
}

void CDlgDoe2JjOpt::EnablePeriods() {
  // Reads every field, not just the check box, so the member tested below matches what is on
  // screen.
  UpdateData(true);
  for (int id : {IDC_LIVING_HOURS, IDC_BEDROOM_HOURS})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(m_bIntermittent);
}

void CDlgDoe2JjOpt::EnablePeople() {
  UpdateData(true);
  for (int id : {IDC_AREA_PER_PERSON, IDC_FRESH_AIR})
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(m_bPeople);
}

bool CDlgDoe2JjOpt::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_INTERMITTENT) {
    EnablePeriods();
    return true;
  }
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_PEOPLE) {
    EnablePeople();
    return true;
  }
  return CDialog::OnCommand(wParam, lParam);
}

// Reads all fields before deciding, so one message can list every refused entry. Returns no value
// if any was refused; `refusal` may be null when the caller doesn't need the text.
std::optional<CDlgDoe2JjOpt::SNumbers> CDlgDoe2JjOpt::Numbers(std::string* refusal) const {
  FieldNumberReader numbers;
  SNumbers n;
  n.summerTemp = numbers.Number("夏季室内计算温度", m_strSummerTemp);
  n.winterTemp = numbers.Number("冬季室内计算温度", m_strWinterTemp);
  n.summerAch = numbers.Number("夏季换气次数", m_strSummerAch);
  n.winterAch = numbers.Number("冬季换气次数", m_strWinterAch);
  n.summerEer = numbers.Number("夏季设备效率系数", m_strSummerEer);
  n.winterEer = numbers.Number("冬季设备效率系数", m_strWinterEer);
  // The two occupant fields count only while their box is ticked. Otherwise they keep the defaults
  // of SNumbers, and a bad text in a disabled edit does not block OK.
  if (m_bPeople) {
    n.freshAir = numbers.Number("新风量", m_strFreshAir);
    n.areaPerPerson = numbers.Number("每人占用面积", m_strAreaPerPerson);
  }
  if (numbers.Refused()) {
    if (refusal)
      *refusal = numbers.Joined("\n");
    return std::nullopt;
  }
  return n;
}

void CDlgDoe2JjOpt::OnOK() {
  if (!UpdateData(true))
    return;
  // Each early return leaves the dialog open with the typed texts in place.
  if (std::string refusal; !Numbers(&refusal)) {
    AfxMessageBox(refusal + "\n请输入数值。");
    return;
  }
  if (m_bIntermittent) {
    // The hours are parsed for validity alone and then dropped; the members keep the text form.
    int a = 0, b = 0;
    if (!ParseHourRange(m_strLivingHours, a, b)) {
      AfxMessageBox("起居室的采暖空调时间段无效，应为1到24之间的两个小时，如\"7-22\"。");
      return;
    }
    if (!ParseHourRange(m_strBedroomHours, a, b)) {
      AfxMessageBox("卧室的采暖空调时间段无效，应为1到24之间的两个小时，如\"21-8\"。");
      return;
    }
  }
  CDialog::OnOK();
}

CDlgDoe2JjOpt* CreateDoe2JjOpt() {
  // Deletes the previous instance first, so a pointer from an earlier call is invalid afterwards.
  // Neither preset is loaded here; that is up to ResetDoe2JjOpt.
  DeleteDoe2JjOpt();
  g_pDoe2JjOpt = new CDlgDoe2JjOpt();
  return g_pDoe2JjOpt;
}

// Overwrites any edited values with the preset that g_bDoe2Bldg1980s selects; without an instance
// it does nothing.
void ResetDoe2JjOpt() {
  if (!g_pDoe2JjOpt)
    return;
  if (g_bDoe2Bldg1980s)
    g_pDoe2JjOpt->Load1980sBuilding();
  else
    g_pDoe2JjOpt->LoadCurrentBuilding();
}

void DeleteDoe2JjOpt() {
  delete g_pDoe2JjOpt;
  // Clearing the pointer lets ResetDoe2JjOpt see that there is no instance and makes a second
  // delete harmless.
  g_pDoe2JjOpt = nullptr;
}

// Splits at the first dash and accepts hours from 1 to 24. "7-22" gives 7 and 22; "21-8" is valid
// too, since a start after the end means a period running past midnight.
bool ParseHourRange(const std::string& text, int& start, int& end) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos)
    return false;
  int from = 0, to = 0;
  if (!ParseWholeInt(std::string_view(text).substr(0, dash), from))
    return false;
  // Stored before the range test, so "25-3" returns false but leaves 25 in `start`. Callers may
  // use the outputs only after true.
  start = from;
  if (start < 1 || start > 24)
    return false;
  if (!ParseWholeInt(std::string_view(text).substr(dash + 1), to))
    return false;
  end = to;
  return end >= 1 && end <= 24;
}

// Writes one line per block of hours, both ends included, so that hours 1 to 24 are each covered
// once. Expects a and b to lie in that range already, as ParseHourRange ensures; they are not
// tested here.
void MakeTempScheduleText(int a, int b, double inside, double outside, std::string& text) {
  text.clear();
  if (a <= b) {
    // For 7 to 22 the lines are (1,6) outside, (7,22) inside and (23,24) outside. The tests
    // against 1 and 24 leave out empty blocks, so 1 to 24 gives a single line.
    if (a != 1)
      text += StrFormat("(1,%d) TEMP=(%.1f)\n", a - 1, outside);
    text += StrFormat("(%d,%d) TEMP=(%.1f)\n", a, b, inside);
    if (b != 24)
      text += StrFormat("(%d,24) TEMP=(%.1f)\n", b + 1, outside);
  } else {
    // The period wraps past midnight: 21 to 8 gives (1,8) inside, (9,20) outside and (21,24)
    // inside.
    text += StrFormat("(1,%d) TEMP=(%.1f)\n", b, inside);
    // With 9 to 8 there is no hour between the two parts, and without this test a reversed block
    // (9,8) would be written.
    if (b + 1 <= a - 1)
      text += StrFormat("(%d,%d) TEMP=(%.1f)\n", b + 1, a - 1, outside);
    text += StrFormat("(%d,24) TEMP=(%.1f)\n", a, inside);
  }
  if (!text.empty())
    text.pop_back();
}

// CBasicInfoReport.cpp - the basic information of the compliance report.
#include "report/CBasicInfoReport.h"

#include "report/CEnergyReport.h"
#include "report/ReportSupport.h"

#include "forms/CRptEnergyData.h"

#include "app/CurWorkSet.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportRule.h"
#include "rules/framework/CTextNoteItem.h"
#include "rules/items/CRShapeCoefItem.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COutWeaData.h"
#include "settings/COutWeaItm.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/DornOptionQueries.h"
#include "settings/TWorkSet.h"

#include "cad/AcutWcMatch.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/DrawingUnits.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "model/StdPredicates.h"

#include "base/AppPaths.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <strings.h>
#include <vector>

namespace {

// Fills the basic information of the compliance report from the project settings, the rule, the
// weather data and the building model. Write asks the template which bookmarks it has and looks up
// a value for each, while WriteGuangdong works through a fixed list of names. Both get floor areas
// from CalAreas and stored figures such as the volume from WriteStoredFigure, which prints a
// reason where a figure is missing. CSolarRadiationCoefs reads its settings file when the first
// radiation bookmark turns up and keeps the outcome for the rest of that fill.
constexpr double kRadToDeg = 57.29577951308232;
// Building areas (m²) are printed as the building-data command and the figure commands print them.
constexpr int kAreaDecimals = 2;

// The two floor areas with the standard's building-area flags cleared for the call, inside the
// drawing's precision scope.
void CalAreas(const SEBuilding* building, double& above, double& under) {
  // Cleared first, so a caller without a building gets 0 for both areas.
  above = under = 0.0;
  if (!building)
    return;
  // The settings object is shared by the whole program, so each flag is noted here and put back
  // after the calculation. Bits 0 to 30 are covered, which keeps 1 << bit a positive int.
  CVesStdSetting& std = CVesStdSetting::g_stdSet;
  std::vector<int> saved;
  for (int bit = 0; bit < 31; ++bit)
    saved.push_back(std.HasBldgAreaFlag(1 << bit) ? 1 : 0);
  for (int bit = 0; bit < 31; ++bit)
    std.SetBldgAreaFlag(1 << bit, 0);
  {
    // The inner block ends the precision scope right after the calculation, before the flags are
    // restored.
    XPushPrec prec(dbMU2MM(1.0) * _distSnap * 0.001, _angSnap);
    building->CalBudArea(above, under);
  }
  for (int bit = 0; bit < 31; ++bit)
    std.SetBldgAreaFlag(1 << bit, saved[static_cast<size_t>(bit)]);
}

bool Matches(const std::string& name, const char* pattern) {
  return acutWcMatch(name.c_str(), pattern) == 5100;
}

// The length test comes first because the pointer arithmetic would otherwise start before the
// text.
bool EndsWithNoCase(const std::string& text, const char* tail) {
  const size_t n = std::strlen(tail);
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, tail) == 0;
}

} // namespace

// Tries the settings file named after the template, then the default one; each is looked for in
// sys\std first and then at the sub path that CareOtherFileStdSubPath gives. The result is empty
// when neither file exists, which Load treats as a failure.
std::string CSolarRadiationCoefs::FindSettingsFile(const std::string& templateName) {
  std::string name = templateName;
  // Both endings are four bytes long, so "A.xls" becomes "A.hcr". Any other ending stays in the
  // name: "A.xlsx" becomes "A.xlsx.hcr".
  if (EndsWithNoCase(name, ".xlt") || EndsWithNoCase(name, ".xls"))
    name.resize(name.size() - 4);
  name += ".hcr";
  const char* const kDefault = "居建采暖（默认）.hcr";
  for (const std::string& file : {name, std::string(kDefault)}) {
    std::string inside;
    // The name comes from the standard file: it stays inside the standards folder.
    if (!ResolveInside("/sys/std", file, inside))
      continue;
    std::string path = ResolvePath("sys\\std\\" + file);
    if (FileExists(path))
      return path;
    std::string sub;
    CareOtherFileStdSubPath(sub, file.c_str(), 0);
    if (!sub.empty() && FileExists(ResolvePath(sub)))
      return ResolvePath(sub);
  }
  return {};
}

bool CSolarRadiationCoefs::Load() {
  // m_state is 0 before the first attempt, 1 once a coefficient has been read and -1 after a
  // failure. Up to five different radiation bookmarks ask in one fill, and the file is read for
  // the first of them only.
  if (m_state != 0)
    return m_state == 1;
  // Set to failed in advance, so each early return below is remembered as a failure; only
  // ReadModCoefs turns it to 1.
  m_state = -1;
  const std::string path = FindSettingsFile(CVesStdSetting::g_stdSet.GetHeatIndexTemplate());
  CMarkup xml;
  if (path.empty() || !xml.Load(path) || !xml.IsWellFormed())
    return false;
  if (!xml.FindElem("QHeatSetings") || !xml.IntoElem() || !xml.FindElem("ModCoefGroupList") || !xml.IntoElem())
    return false;
  bool answer = false;
  // The walk goes on after a match. A later matching group overwrites the coefficients it names,
  // and those it does not name keep the value of the earlier group.
  while (xml.FindElem("ModCoefGroup")) {
    xml.IntoElem();
    if (MatchCityList(xml))
      answer = ReadModCoefs(xml);
    // Every IntoElem needs its OutOfElem, otherwise the next FindElem would search among the
    // children of this group instead of the groups beside it.
    xml.OutOfElem();
  }
  return answer;
}

bool CSolarRadiationCoefs::MatchCityList(CMarkup& xml) {
  // Back to the first child, as in ReadModCoefs, so the order of the city list and the
  // coefficients inside a group does not matter.
  xml.ResetMainPos();
  if (!xml.FindElem("CityList"))
    return false;
  // Only the file's province name is converted; it is then compared with the project's province as
  // that is stored.
  const std::string province = ToNewProvinceName(xml.GetAttrib("Province"));
  std::vector<std::string> cities;
  xml.IntoElem();
  while (xml.FindElem("City"))
    cities.push_back(xml.GetData());
  xml.OutOfElem();
  // A group without a province is matched by the project's city text alone, and one that lists no
  // cities either applies to every project. With a province, the province and city of the weather
  // data entry decide instead.
  if (province.empty()) {
    const std::string& project = GetCurEnvSetting().GetCity();
    return cities.empty() || std::find(cities.begin(), cities.end(), project) != cities.end();
  }
  CQxcsItemEx& city = GetCurEnvSetting().GetQXCS();
  if (province != city.m_sProvince)
    return false;
  // A province without cities covers the whole province.
  if (cities.empty())
    return true;
  for (const std::string& c : cities)
    if (c == city.m_sCity)
      return true;
  return false;
}

// Stores the values as text, exactly as the file has them. One recognised name is enough to count
// as loaded, even with an empty value; directions the file leaves out stay empty strings.
bool CSolarRadiationCoefs::ReadModCoefs(CMarkup& xml) {
  xml.ResetMainPos();
  while (xml.FindElem("ModCoef")) {
    const std::string name = xml.GetAttrib("Name");
    std::string* slot = nullptr;
    if (strcasecmp(name.c_str(), "iUp") == 0)
      slot = &m_sUp;
    else if (strcasecmp(name.c_str(), "iS") == 0)
      slot = &m_sS;
    else if (strcasecmp(name.c_str(), "iN") == 0)
      slot = &m_sN;
    else if (strcasecmp(name.c_str(), "iE") == 0)
      slot = &m_sE;
    else if (strcasecmp(name.c_str(), "iW") == 0)
      slot = &m_sW;
    // An unknown name is passed over and does not count as a successful read.
    if (!slot)
      continue;
    *slot = xml.GetAttrib("Value");
    m_state = 1;
  }
  return m_state == 1;
}

void CBasicInfoReport::Write() {
  // The stamp goes in before the bookmarks here, whereas WriteGuangdong inserts it between its two
  // groups of bookmarks.
  m_report.InsertQRStamp();
  FillBookmarks();
  WriteLeadingTextNotes();
}

// A public building judged without the performance method reads "公共建筑－规定性指标". The second half is
// dropped when IsTARN or HasExtFlag4Or8 holds.
std::string CBasicInfoReport::RegionText() const {
  std::string text = CVesStdSetting::g_stdSet.IsPublicBldg() ? "公共建筑" : "居住建筑";
  if (!veskSet.IsTARN() && !HasExtFlag4Or8())
    text += std::string("－") + (m_report.m_bPerformance ? "综合权衡" : "规定性指标");
  return text;
}

// The template decides what is written: a name it lacks costs no lookup, and a name with no value
// available mostly keeps the template's own text. The branches are tried in order, so a name
// handled here never reaches the keyword lookup at the end.
void CBasicInfoReport::FillBookmarks() {
  CReportWriter& w = m_report.m_writer;
  SEBuilding* building = m_report.m_pBuilding;
  CCurEnvSetting& env = GetCurEnvSetting();
  TWorkSet* workSet = GetCurWorkSet();
  double above = 0.0, under = 0.0;
  // Calculated once ahead of the loop, because the above-ground, underground and total area
  // bookmarks all draw on this pair.
  CalAreas(building, above, under);
  const bool label = veskSet.IsTARN() != 0;
  CSolarRadiationCoefs solar;
  // Answers the names this writer does not know itself, as the review forms do.
  CRptEnergyData energyData(building, m_report.m_pRule);

  std::vector<std::string> names;
  // The names are copied into a local list before the first write, so the loop does not depend on
  // what filling does to the bookmarks.
  w.GetBookmarkNames(names);
  for (const std::string& name : names) {
    double value = 0.0;
    if (name == "鉴定情况") {
      const std::string text = CVesStdSetting::g_stdSet.GetAppraisal();
      if (!text.empty())
        w.SetBookmarkText(name, text);
    } else if (name == "软件全称") {
      w.SetBookmarkText(name, archSet.m_sNameCn + archSet.m_sNameEn);
    } else if (name == "软件版本") {
      w.SetBookmarkText(name, archSet.m_sVersion);
    } else if (name == "地区") {
      w.SetBookmarkText(name, RegionText());
    } else if (name == "项目名称" || name == "工程名称") {
      w.SetBookmarkText(name, env.GetPrjName(0));
    } else if (name == "设计编号") {
      w.SetBookmarkText(name, env.GetAddress());
    } else if (name == "建设单位") {
      w.SetBookmarkText(name, env.GetOwner());
    } else if (name == "设计单位") {
      w.SetBookmarkText(name, env.GetDesigner());
    } else if (name == "报告日期") {
      w.InsertDateAtBookmark(name, "yyyy'年'M'月'd'日'");
    } else if (name == "地理位置" || name == "工程地点") {
      w.SetBookmarkText(name, env.GetCity());
    } else if (name == "建筑主被动类型") {
      if (workSet) {
        const int flag = workSet->GetActiveBldFlg();
        w.SetBookmarkText(name, flag == 0 ? "被动建筑" : flag == 1 ? "主动建筑I类" : "主动建筑II类");
      }
    } else if (name == "围护结构系列类型") {
      if (workSet)
        w.SetBookmarkText(name, workSet->GetEnclSeriesFlg() == 1 ? "系列一" : "系列二");
    } else if (name == "气候分区") {
      // The zone code held by the rule takes precedence over the region of the weather data. It is
      // stored as a double, and rounding keeps a value such as 2.9999 from being cut down to 2.
      const CRItemAttrib* code = m_report.m_pRule ? m_report.m_pRule->Find1stAttribByKey("地区代号") : nullptr;
      const std::string region = code ? COutWeaItm::RgnTypeToStr(static_cast<int>(std::lround(code->m_dValue)))
                                      : env.GetQXCS().GetFullRegion();
      // An unknown zone keeps the template's "－" rather than a blank cell.
      if (!region.empty())
        w.SetBookmarkText(name, region);
    } else if (name == "北向角度") {
      w.SetBookmarkDouble(name, env.GetAngle() * kRadToDeg, 0);
    } else if (name == "结构类型") {
      if (workSet && !workSet->GetFrameType().empty())
        w.SetBookmarkText(name, workSet->GetFrameType());
    } else if (name == "外墙ρ") {
      // The building's own value counts only when CalAttrib returns 1; without a building or on
      // any other result the project's setting is used. The roof below follows the same rule.
      if (!building || building->CalAttrib("外墙ρ", value) != 1)
        value = env._GetWallAbsorbCo(false);
      w.SetBookmarkDouble(name, value, 2);
    } else if (name == "屋顶ρ") {
      if (!building || building->CalAttrib("屋顶ρ", value) != 1)
        value = env._GetRoofAbsorbCo(false);
      w.SetBookmarkDouble(name, value, 2);
    } else if (name == "地上建筑面积") {
      w.SetBookmarkDouble(name, above, kAreaDecimals);
    } else if (name == "地下建筑面积") {
      w.SetBookmarkDouble(name, under, kAreaDecimals);
    } else if (name == "地上建筑高度") {
      if (building)
        w.SetBookmarkDouble(name, building->CalHeightAboveGround(), 1);
    } else if (name == "地下建筑高度") {
      if (building)
        w.SetBookmarkDouble(name, building->CalHeightUnderGround(), 1);
    } else if (name == "地上建筑层数") {
      // The storey count comes from the settings of the building's own work set, not from the
      // current work set used above.
      if (building && building->GetWorkSet())
        w.SetBookmarkInt(name, building->GetWorkSet()->m_curEnvSetting.GetNumStoreyAboveGround(building));
    } else if (name == "地下建筑层数") {
      if (building)
        w.SetBookmarkInt(name, building->CalNumStoreyUnderGround());
    } else if (name == "建筑面积") {
      w.SetBookmarkDouble(name, above + under, kAreaDecimals);
    } else if (name == "建筑体积" || name == "建筑体积1") {
      // The name with a trailing 1 is a second bookmark for the same figure, so both read one
      // stored key.
      WriteStoredFigure(name, "建筑体积");
    } else if (name == "外表面积" || name == "外表面积1") {
      WriteStoredFigure(name, "外表面积");
    } else if (name == "经度" || name == "纬度" || name == "海拔") {
      // The weather library's cell read whole: a cell without a number is "－" and named.
      const char* cell = name == "经度" ? "v4" : name == "纬度" ? "v3" : "H";
      std::string why;
      if (const std::optional<double> v = env.GetQXCS().ReadNumberCell(cell, &why))
        w.SetBookmarkDouble(name, *v, 2);
      else
        w.SetBookmarkText(name, MissingStoredFigureText(("气象库" + why).c_str()));
    } else if (name == "水平太阳辐射平均强度" || name == "南向太阳辐射平均强度" || name == "北向太阳辐射平均强度" ||
               name == "东向太阳辐射平均强度" || name == "西向太阳辐射平均强度") {
      // When no settings apply to the project's city, the bookmark is left as the template has it.
      if (solar.Load()) {
        // rfind with position 0 tests for a prefix. The condition above admits only five names, so
        // what is left after four tests is the west.
        const std::string& text = name.rfind("水平", 0) == 0 ? solar.m_sUp
                                  : name.rfind("南向", 0) == 0                      ? solar.m_sS
                                  : name.rfind("北向", 0) == 0                      ? solar.m_sN
                                  : name.rfind("东向", 0) == 0                      ? solar.m_sE
                                                                                     : solar.m_sW;
        w.SetBookmarkText(name, text);
      }
    } else if (name == "计算依据") {
      // WriteStandardsList types at the current position, so it may only run once the bookmark has
      // been reached.
      if (w.GoToBookmark(name))
        WriteStandardsList();
    } else if (label && Matches(name, "设计建筑别名*")) {
      // The pattern accepts any ending, so a template can repeat this text under several distinct
      // bookmark names. When label is false, such names fall through to the keyword lookup.
      w.SetBookmarkText(name, GetDesignBuildTypeName2());
    } else if (label && Matches(name, "参照建筑别名*")) {
      w.SetBookmarkText(name, GetRefBuildTypeName2());
    } else if (Matches(name, "软件中文名称*")) {
      w.SetBookmarkText(name, archSet.m_sNameCn);
    } else if (Matches(name, "软件英文名称*")) {
      w.SetBookmarkText(name, archSet.m_sNameEn);
    } else {
      // A review-form keyword; a name no source knows keeps what the template has.
      std::string text;
      if (energyData.GetKeyValue(name, text))
        w.SetBookmarkText(name, text);
    }
  }
}

// Types one numbered list: under IsTARN the built-in standards for the calculation goal come
// first, then the rule's own documents. With goal 1 and no green building document in the rule,
// the built-in entries take 1 to 3 and the rule's first document gets 4.
void CBasicInfoReport::WriteStandardsList() {
  CReportWriter& w = m_report.m_writer;
  const CReportRule* rule = m_report.m_pRule;
  int n = 1;
  if (veskSet.IsTARN()) {
    bool label = false, green = false;
    if (rule) {
      for (int i = 0; i < rule->m_refDocs.Length() && !(label && green); ++i) {
        // A built-in entry is left out when a document of the rule already contains the matching
        // words, so that the standard is not listed twice. The loop ends early once both have been
        // found.
        label = label || rule->m_refDocs[i].find("能效标识") != std::string::npos;
        green = green || rule->m_refDocs[i].find("绿色建筑") != std::string::npos;
      }
    }
    const int goal = static_cast<int>(GetDornCalGoal());
    if (goal == 0) {
      if (!label) {
        w.TypeText(StrFormat("%d. 《建筑能效标识技术标准》(JGJ/T 288-2012)\r\n", 1));
        n = 2;
      }
    } else if (goal == 1 || goal == 2) {
      if (!green) {
        w.TypeText(StrFormat("%d. 《绿色建筑评价标准》(GB/T50378-2014)\r\n", 1));
        w.TypeText(StrFormat("%d. 《绿色建筑评价技术细则》(2015)\r\n", 2));
        w.TypeText(StrFormat("%d. 《建筑节能气象参数标准》(JGJ/T346-2014)\r\n", 3));
        n = 4;
      }
    }
  }
  // Placed after the built-in entries, which are therefore typed even without a rule.
  if (!rule)
    return;
  for (int k = 0; k < rule->m_refDocs.Length(); ++k)
    w.TypeText(StrFormat("%d. %s\r\n", n + k, rule->m_refDocs[k]));
}

// Writes only the unbroken run of text notes at the top of the rule. The first item of another
// kind, or a note whose title level is not 1, ends it, and notes further down are not picked up
// here.
void CBasicInfoReport::WriteLeadingTextNotes() {
  if (veskSet.IsTARN() || !m_report.m_pRule)
    return;
  CReportWriter& w = m_report.m_writer;
  XList<CReportItem>& items = m_report.m_pRule->m_items;
  for (int i = 0; i < items.Length(); ++i) {
    CReportItem& item = items[i];
    if (strcasecmp(item.GetEnKey().c_str(), "TextNote") != 0)
      break;
    const auto* note = dynamic_cast<const CTextNoteItem*>(&item);
    // An item with the TextNote key that is not a CTextNoteItem has no level to test and is
    // written like a level 1 note.
    if (note && note->GetTitleLevel() != 1)
      break;
    w.AppendHeading(item.GetTitle(), 1, true);
    m_report.WriteItemNotes(item);
  }
}

void CBasicInfoReport::WriteGuangdong() {
  WriteFixedBookmarks();
  m_report.InsertQRStamp();
  WriteAreaBookmarks();
}

// Writes its bookmarks by name without asking the template for its list. Unlike FillBookmarks, it
// takes the climate zone from the city and the weather data region, not from the rule.
void CBasicInfoReport::WriteFixedBookmarks() {
  CReportWriter& w = m_report.m_writer;
  CCurEnvSetting& env = GetCurEnvSetting();
  TWorkSet* workSet = GetCurWorkSet();
  SEBuilding* building = m_report.m_pBuilding;
  const std::string appraisal = CVesStdSetting::g_stdSet.GetAppraisal();
  if (!appraisal.empty())
    w.SetBookmarkText("鉴定情况", appraisal);
  w.SetBookmarkText("软件全称", "凯沃" + archSet.m_sNameCn + archSet.m_sNameEn);
  w.SetBookmarkText("软件版本", archSet.m_sVersion);
  w.SetBookmarkText("地区", RegionText());
  const std::string project = env.GetPrjName(0);
  w.SetBookmarkText("项目名称", project);
  w.SetBookmarkText("设计编号", env.GetAddress());
  w.SetBookmarkText("项目地址", env.GetAddress());
  w.SetBookmarkText("建设单位", env.GetOwner());
  w.SetBookmarkText("设计单位", env.GetDesigner());
  w.InsertDateAtBookmark("报告日期", "yyyy'年'M'月'd'日'");
  w.SetBookmarkText("地理位置", env.GetCity());
  w.SetBookmarkText("工程名称", project);
  const std::string region = ProjectZoneText(env.GetCity(), env.GetQXCS().GetFullRegion());
  // An unknown zone or frame type keeps the template's "－" rather than a blank cell.
  if (!region.empty())
    w.SetBookmarkText("气候分区", region);
  w.SetBookmarkDouble("北向角度", env.GetAngle() * kRadToDeg, 0);
  if (workSet && !workSet->GetFrameType().empty())
    w.SetBookmarkText("结构类型", workSet->GetFrameType());
  double value = 0.0;
  if (!building || building->CalAttrib("外墙ρ", value) != 1)
    value = env._GetWallAbsorbCo(false);
  w.SetBookmarkDouble("外墙ρ", value, 2);
  // The variable still holds the wall's value here, but a failed lookup replaces it with the roof
  // setting, so the wall's figure is not carried over.
  if (!building || building->CalAttrib("屋顶ρ", value) != 1)
    value = env._GetRoofAbsorbCo(false);
  w.SetBookmarkDouble("屋顶ρ", value, 2);
}

void CBasicInfoReport::WriteAreaBookmarks() {
  CReportWriter& w = m_report.m_writer;
  SEBuilding* building = m_report.m_pBuilding;
  // The precision scope stays open to the end here.
  XPushPrec prec(dbMU2MM(1.0) * _distSnap * 0.001, _angSnap);
  double above = 0.0, under = 0.0;
  CalAreas(building, above, under);
  w.SetBookmarkDouble("地上建筑面积", above, kAreaDecimals);
  w.SetBookmarkDouble("地下建筑面积", under, kAreaDecimals);
  // Without a building the two areas above are still written, as 0, while everything below keeps
  // the template's text.
  if (!building)
    return;
  w.SetBookmarkDouble("地上建筑高度", building->CalHeightAboveGround(), 1);
  w.SetBookmarkDouble("地下建筑高度", building->CalHeightUnderGround(), 1);
  if (building->GetWorkSet())
    w.SetBookmarkInt("地上建筑层数", building->GetWorkSet()->m_curEnvSetting.GetNumStoreyAboveGround(building));
  w.SetBookmarkInt("地下建筑层数", building->CalNumStoreyUnderGround());
  w.SetBookmarkDouble("建筑面积", above + under, kAreaDecimals);
  for (const char* name : {"建筑体积", "建筑体积1"})
    WriteStoredFigure(name, "建筑体积");
  for (const char* name : {"外表面积", "外表面积1"})
    WriteStoredFigure(name, "外表面积");
  // Both spellings of the bookmark are served from the single key "体形系数".
  for (const char* name : {"体型系数", "体形系数"})
    WriteStoredFigure(name, "体形系数");
}

// Has three outcomes: a figure known to be missing is written as text with its reason, a positive
// one with two decimals, and in the remaining cases the bookmark is not touched.
void CBasicInfoReport::WriteStoredFigure(const std::string& bookmark, const std::string& key) {
  CReportWriter& w = m_report.m_writer;
  SEBuilding* building = m_report.m_pBuilding;
  if (!building)
    return;
  // Figures of the building data that were never stored (or stored without them) are none: "－" and
  // why, never the 0 stored in their place.
  if (const char* why = CRShapeCoefItem::StoredFigureMissing(building, key)) {
    w.SetBookmarkText(bookmark, MissingStoredFigureText(why));
    return;
  }
  double value = 0.0;
  // A stored zero or negative figure is not printed, even when CalAttrib succeeds.
  if (building->CalAttrib(key, value) == 1 && value > 0.0)
    w.SetBookmarkDouble(bookmark, value, 2);
}

// CQHeatSettings.cpp - reading the heating-consumption settings file and its name tables.
#include "checktools/CQHeatSettings.h"

#include "model/StdPredicates.h"

#include "settings/CQxcsItemEx.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <muParser.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

// Standard's second extension flag: every item's indoor and outdoor temperatures fixed at 21 / 20.
constexpr int kFixedTnTe = 64;
// Used by FindQHeatSettingsFile when the standard's template leads to no settings file.
constexpr const char* kDefaultFile = "居建采暖（默认）.hcr";

// One code with one name; the tables are searched from the top, so the first match counts.
struct SNamedCode {
  int code;
  const char* name;
};

// The enclosure types by code, with the name written out (code 22: below).
constexpr SNamedCode kEnclsTypes[] = {
    {1, "外墙"}, {2, "内墙"}, {3, "外窗"}, {4, "内窗"}, {5, "外门"}, {6, "内门"}, {7, "屋顶"}, {8, "非周边地面2"},
    {9, "楼板"}, {10, "户墙"}, {11, "户门"}, {12, "挑空楼板"}, {13, "地下墙"}, {14, "阳台外门"},
    {15, "不采暖封闭阳台门"}, {16, "沉降缝、伸缩缝"}, {17, "抗震缝"}, {18, "与非采暖阳台相邻外墙"},
    {19, "不采暖封闭阳台窗"}, {20, "周边地面2"}, {21, "山墙"}, {23, "封闭阳台外墙"}, {24, "封闭阳台外窗"},
    {26, "封闭阳台顶板"}, {100, "周边地面"}, {101, "非周边地面"}, {200, "周边地下墙"}, {201, "非周边地下墙"},
    {202, "一层非周边地面"}, {203, "地下地面"}, {204, "一层屋顶"}, {205, "地下屋顶"}, {206, "不采暖地下室上部地板"},
    {207, "一层及以下不采暖房间上部地板"}, {208, "分户墙"}, {209, "分户楼板"}, {210, "接触室外顶板"},
    {211, "接触室外底板"}, {212, "栏板"}, {213, "外窗（不含凸窗）"}, {214, "凸窗（按平窗）"}, {215, "凸窗（按展开）"},
    {216, "与室外连通的地下室顶板"}, {217, "不与室外连通的地下室顶板"}, {218, "采暖与非采暖楼板"},
    {219, "采暖与非采暖楼板（不与室外连通）"}, {221, "楼梯间外窗（不含凸窗）"}, {222, "非楼梯间外窗（不含凸窗）"},
    {223, "楼梯间外窗"}, {224, "非楼梯间外窗"}, {301, "楼梯间外墙"}, {302, "非楼梯间外墙"},
    {303, "与非采暖凸阳台相邻外墙"}, {304, "不采暖封闭凸阳台窗"}, {305, "不采暖封闭凸阳台门"},
    {306, "与非采暖凹阳台相邻外墙"}, {307, "不采暖封闭凹阳台窗"}, {308, "不采暖封闭凹阳台门"},
    {311, "外窗（不含凸窗和有阳台外窗标记外窗）"}, {312, "有阳台外窗标记外窗"}, {313, "有阳台外窗标记外窗(有隔墙)"},
    {314, "有阳台外窗标记外窗(无隔墙)"}, {315, "凸窗主窗"}, {316, "凸窗侧窗"}, {317, "非采暖屋顶"},
    {318, "非楼梯间外墙(无阳台外墙标记)"}, {319, "有阳台外墙标记外墙"}, {320, "有阳台外墙标记外墙(有隔墙)"},
    {321, "有阳台外墙标记外墙(无隔墙)"}, {322, "非采暖周边地面"}, {323, "非采暖非周边地面"},
    {324, "非楼梯间外窗(无阳台外窗标记)"}, {325, "不采暖地上室上部地板"},
};
// Further names accepted when reading.
constexpr SNamedCode kEnclsAliases[] = {
    {22, "周边屋顶"}, {22, "屋顶防火隔离带"}, {9, "控温房间楼板"}, {10, "楼梯间隔墙"},
    {208, "户间隔墙"}, {210, "阳台顶板"}, {211, "阳台底板"}, {212, "阳台栏板"},
};
// Code -1 stands for all orientations and is also the answer for a name that is not in the table.
constexpr SNamedCode kOrients[] = {{-1, "全部"}, {0, "东"}, {1, "南"}, {2, "西"}, {3, "北"}, {4, "上"}, {5, "下"}};

// Parentheses in their full-width form, so that both spellings of a name compare equal.
std::string FullWidthParens(std::string s) {
  // Going byte by byte is sound for UTF-8, where an ASCII parenthesis never occurs inside a longer
  // character; "凸窗(按平窗)" becomes "凸窗（按平窗）".
  std::string out;
  for (char c : s) {
    if (c == '(')
      out += "（";
    else if (c == ')')
      out += "）";
    else
      out += c;
  }
  return out;
}

// An int attribute: absent or empty, `absent`; else read whole (a text that is not one whole number
// also gives `absent`: the settings' reader refuses the file for it, RefuseNumbers).
int IntAttrib(const CMarkup& xml, const char* name, int absent) {
  if (!xml.HasAttrib(name))
    return absent;
  const std::string v = xml.GetAttrib(name);
  int n = absent;
  return v.empty() || !ParseWholeInt(v, n) ? absent : n;
}

// A real attribute: absent, `absent`; else read whole (refused, `absent`: the reader refuses the
// file for it, an empty text too).
double RealAttrib(const CMarkup& xml, const char* name, double absent) {
  if (!xml.HasAttrib(name))
    return absent;
  return ParseFiniteDouble(xml.GetAttrib(name)).value_or(absent);
}

// The refusals of the main element's number attributes, each a line "第N行 <Elem> name="text" why":
// the int attributes `ints` (an empty text is an absent one) and the real ones `reals`.
void RefuseNumbers(const CMarkup& xml, std::initializer_list<const char*> ints,
                   std::initializer_list<const char*> reals, std::vector<std::string>& refused) {
  auto refuse = [&](const char* name, const std::string& text, const std::string& why) {
    refused.push_back(StrFormat("第%d行 <%s> %s=\"%s\" %s", xml.GetElemLine(), xml.GetTagName().c_str(), name,
                                text.c_str(), why.c_str()));
  };
  // Goes through the whole list without stopping, so one load reports every bad value. The names
  // given by the callers must match those read with IntAttrib and RealAttrib; a name left out here
  // would fall back to its default without a word.
  for (const char* name : ints) {
    if (!xml.HasAttrib(name))
      continue;
    const std::string text = xml.GetAttrib(name);
    int n = 0;
    std::string why;
    if (!text.empty() && !ParseWholeInt(text, n, &why))
      refuse(name, text, why);
  }
  for (const char* name : reals) {
    if (!xml.HasAttrib(name))
      continue;
    const std::string text = xml.GetAttrib(name);
    if (const char* why = FiniteNumberRefusal(text))
      refuse(name, text, why);
  }
}

std::string TextAttrib(const CMarkup& xml, const char* name, const std::string& absent) {
  return xml.HasAttrib(name) ? xml.GetAttrib(name) : absent;
}

bool YesAttrib(const CMarkup& xml, const char* name, bool absent) {
  // The default applies only to an absent attribute; any text other than "是", an empty one
  // included, means no.
  return xml.HasAttrib(name) ? xml.GetAttrib(name) == "是" : absent;
}

bool IsWindowType(const std::string& name) {
  // A substring search, so longer names such as "封闭阳台外窗" count as windows too. The three names
  // compared whole contain neither word and have to be listed; "内窗" is not a window here.
  return name.find("外窗") != std::string::npos || name.find("凸窗") != std::string::npos ||
         name == "不采暖封闭阳台窗" || name == "不采暖封闭凸阳台窗" || name == "不采暖封闭凹阳台窗";
}

} // namespace

// ---- Name tables ----

int QHeatEnclsTypeFromName(const std::string& name) {
  // Both sides are converted before comparing, so a file may use either kind of parentheses.
  const std::string key = FullWidthParens(name);
  for (const SNamedCode& e : kEnclsTypes)
    if (FullWidthParens(e.name) == key)
      return e.code;
  // Searched after the main table, so an alias can add a spelling but cannot redirect a main name
  // to another code.
  for (const SNamedCode& e : kEnclsAliases)
    if (FullWidthParens(e.name) == key)
      return e.code;
  // No entry of the tables has code 0, so it marks an unknown name without clashing.
  return 0;
}

std::string QHeatEnclsTypeName(int code, const TWorkSet* ws) {
  // Code 22 has two names, chosen by the work set; a null work set gives "周边屋顶". Both are in the
  // alias table, so either one reads back as 22.
  if (code == 22)
    return ws && ws->IfUseAntiFireBar(1) ? "屋顶防火隔离带" : "周边屋顶";
  for (const SNamedCode& e : kEnclsTypes)
    if (e.code == code)
      return e.name;
  // This text is in neither table, so code 0 is saved as "未知" and comes back as 0.
  return "未知";
}

int QHeatOrientFromName(const std::string& name) {
  // Compared exactly; an empty or unknown text ends as -1, the same as "全部".
  for (const SNamedCode& e : kOrients)
    if (name == e.name)
      return e.code;
  return -1;
}

// ---- Sub-items ----

void CHeatTranSubItem::Load(const CMarkup& xml) {
  m_iEnclsType = QHeatEnclsTypeFromName(xml.GetAttrib("EnclsType"));
  m_iOrient = QHeatOrientFromName(xml.GetAttrib("OrientType"));
  m_bHeatingSpace = YesAttrib(xml, "HeatingSpace", true);
  // Three states: 2 for "是", 1 for any other text, and for an absent attribute 1 or 0 depending on
  // the standard's bay board setting.
  if (xml.HasAttrib("BayWin"))
    m_iBayWin = xml.GetAttrib("BayWin") == "是" ? 2 : 1;
  else
    m_iBayWin = CVesStdSetting::g_stdSet.IsBayBoards() ? 1 : 0;
}

void CWinHeatTranSubItem::Load(const CMarkup& xml) {
  m_iEnclsType = QHeatEnclsTypeFromName(xml.GetAttrib("EnclsType"));
  m_iOrient = QHeatOrientFromName(xml.GetAttrib("OrientType"));
  m_bHeatingSpace = YesAttrib(xml, "HeatingSpace", true);
  m_iGlassLayer = IntAttrib(xml, "GlassLayer", 0);
  // A number outside 0 to 3 becomes 2, while an absent attribute stays at 0: 4 gives 2, and so
  // does -1.
  if (m_iGlassLayer < 0 || m_iGlassLayer > 3)
    m_iGlassLayer = 2;
  m_bExtShade = YesAttrib(xml, "ExtShade", false);
  m_dModiKCo = RealAttrib(xml, "ModiKCo", 1.0);
}

namespace {

std::string OrientName(int code) {
  for (const SNamedCode& e : kOrients)
    if (e.code == code)
      return e.name;
  return "全部";
}

// Adds the element and its shared attributes; the callers then set their own attributes on the
// same element, so this has to run first.
void SaveCommon(const CHeatTranSubItem& sub, CMarkup& xml) {
  xml.AddElem("SubItem");
  xml.SetAttrib("EnclsType", QHeatEnclsTypeName(sub.m_iEnclsType, nullptr));
  xml.SetAttrib("OrientType", OrientName(sub.m_iOrient));
  xml.SetAttrib("HeatingSpace", sub.m_bHeatingSpace ? "是" : "否");
}

} // namespace

void CHeatTranSubItem::Save(CMarkup& xml) const {
  SaveCommon(*this, xml);
  // State 0 is written as no attribute at all, so on the next load the standard's setting decides
  // again.
  if (m_iBayWin != 0)
    xml.SetAttrib("BayWin", m_iBayWin == 2 ? "是" : "否");
}

void CWinHeatTranSubItem::Save(CMarkup& xml) const {
  SaveCommon(*this, xml);
  xml.SetAttrib("GlassLayer", std::to_string(m_iGlassLayer));
  xml.SetAttrib("ExtShade", m_bExtShade ? "是" : "否");
  // Seventeen significant digits are enough for a double to read back unchanged.
  xml.SetAttrib("ModiKCo", FormatGeneral(m_dModiKCo, 17));
}

// ---- Settings ----

CQHeatVar* CQHeatSettings::FindVar(const std::string& name) {
  // The pointer leads into m_vars, so it must not be kept across Clear or another load. The
  // comparison is case-sensitive, and the first variable of that name is returned.
  for (CQHeatVar& v : m_vars)
    if (v.Name == name)
      return &v;
  return nullptr;
}

double CQHeatSettings::EvaluateFormula(const std::string& text, std::vector<std::string>* missing) const {
  // An empty text is passed on to the parser here, whereas the overload with a group returns 0.0
  // for it at once.
  return Evaluate(text, nullptr, missing);
}

double CQHeatSettings::EvaluateFormula(const std::string& text, const CQHeatModCoefGroup& group,
                                       std::vector<std::string>* missing) const {
  if (text.empty())
    return 0.0;
  return Evaluate(text, &group, missing);
}

double CQHeatSettings::Evaluate(const std::string& text, const CQHeatModCoefGroup* group,
                                std::vector<std::string>* missing) const {
  try {
    // The parser keeps the addresses of the values: all are in place before the first is defined.
    std::vector<std::pair<std::string, double>> values;
    // The file's variables come first and the group's coefficients after them, so a coefficient
    // replaces a variable of the same name: with t = 3 in the file and t = 5 in the group, "t*2"
    // gives 10. Entries without a name are left out, as the parser cannot define them.
    for (const CQHeatVar& v : m_vars)
      if (!v.Name.empty())
        values.emplace_back(v.Name, v.Value);
    if (group)
      for (const CQHeatModCoef& c : group->ModCoefs)
        if (!c.Name.empty())
          values.emplace_back(c.Name, c.dValue);
    mu::Parser parser;
    // Formulas use a point for decimals and no digit grouping, which leaves the comma free to
    // separate function arguments.
    parser.SetDecSep('.');
    parser.SetThousandsSep(0);
    bool wide = false;
    // The bytes are taken as unsigned char; where plain char is signed, a byte of a Chinese name
    // would be negative and the test would never hold.
    for (const auto& [name, value] : values)
      for (unsigned char c : name)
        wide = wide || c >= 0x80;
    if (wide) {
      // Names of the settings file in Chinese: every byte of a multi-byte UTF-8 character may stand
      // in a name.
      std::string chars = "0123456789_abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
      for (int c = 0x80; c <= 0xFF; ++c)
        chars += static_cast<char>(c);
      // This replaces the parser's own set of name characters, which is why the string has to
      // begin with the ASCII letters, digits and underscore.
      parser.DefineNameChars(chars.c_str());
    }
    // The loop must bind by reference: the parser stores the address of the value, and that of a
    // loop copy would be dead by the time Eval runs.
    for (auto& [name, value] : values)
      parser.DefineVar(name, &value);
    parser.SetExpr(text);
    const double value = parser.Eval();
    if (missing)
      // Every name of the text counts, also one in a branch the value did not take: the text's
      // result depends on it.
      for (const auto& used : parser.GetUsedVar()) {
        // A coefficient of the group stands for a variable of its name (it is defined last).
        const std::string* why = nullptr;
        // Runs on without a break, so among variables of one name the last counts, just as the
        // last definition counts for the parser.
        for (const CQHeatVar& v : m_vars)
          if (v.Name == used.first)
            why = &v.Missing;
        if (group)
          for (const CQHeatModCoef& c : group->ModCoefs)
            if (c.Name == used.first)
              why = &c.Missing;
        // Each reason is listed once. The list is added to and never emptied here, so a caller can
        // collect the reasons of several formulas in it.
        if (why && !why->empty() && std::find(missing->begin(), missing->end(), *why) == missing->end())
          missing->push_back(*why);
      }
    return value;
  } catch (const mu::Parser::exception_type& e) {
    // A formula the parser rejects counts as 0.0, and the message goes to the command line; the
    // formula's text is added only when no group was given.
    adsout << "\n错误:" << e.GetMsg();
    if (!group)
      adsout << "\n原文:" << text;
    return 0.0;
  }
}

// Leaves m_error alone; LoadFrom relies on this, as it sets the message before it clears the data.
void CQHeatSettings::Clear() {
  m_vars.clear();
  m_groups.clear();
  m_lists.clear();
  m_iVarSheetIndex = -1;
}

bool CQHeatSettings::Load(const std::string& path) {
  m_error.clear();
  CMarkup xml;
  // When the file cannot be loaded, the settings held so far stay as they were; a refusal in
  // LoadFrom, by contrast, empties them.
  if (!xml.Load(path)) {
    m_error = xml.GetError();
    return false;
  }
  return LoadFrom(xml, path);
}

bool CQHeatSettings::LoadFrom(CMarkup& xml, const std::string& source) {
  m_error.clear();
  m_refused.clear();
  xml.ResetPos();
  // A document without this element is accepted: the result is true, whatever was held before
  // stays, and no default variables are added.
  if (!xml.FindElem("QHeatSetings"))
    return true;
  xml.IntoElem();
  // The three lists are looked for in this order, each after the previous one.
  ReadVars(xml);
  ReadGroups(xml);
  ReadLists(xml);
  xml.OutOfElem();
  // The readers store their values as they go and only note the bad ones in m_refused, so the
  // decision to keep or drop it all falls here, once everything has been read.
  if (m_refused.empty())
    return true;
  // A number of the file that is not one number: the file is refused whole, every such value named,
  // and nothing of it is used (no figure is computed from a value read by its leading digits).
  m_error = StrFormat("文件“%s”中有%d个数值不可用, 文件不读:", source.c_str(), static_cast<int>(m_refused.size()));
  for (const std::string& r : m_refused)
    m_error += "\n  " + r;
  m_refused.clear();
  // Drops everything, including lists kept from an earlier load that this file did not mention.
  Clear();
  return false;
}

void CQHeatSettings::ReadVars(CMarkup& xml) {
  xml.SavePos("qheat");
  if (xml.FindElem("VarList")) {
    // Emptied only once the list is found, so a file without a VarList leaves the earlier
    // variables in place.
    m_vars.clear();
    RefuseNumbers(xml, {"SheetIndex"}, {}, m_refused);
    m_iVarSheetIndex = IntAttrib(xml, "SheetIndex", -1);
    xml.IntoElem();
    while (xml.FindElem("Var")) {
      RefuseNumbers(xml, {"Prec", "SheetIndex", "Column", "Row"}, {"Value"}, m_refused);
      CQHeatVar v;
      // The sheet index of the list is the default for each variable; the variable's own
      // SheetIndex attribute, read below, overrides it.
      v.SheetIndex = m_iVarSheetIndex;
      v.Name = xml.GetAttrib("Name");
      v.Prec = IntAttrib(xml, "Prec", v.Prec);
      v.Value = RealAttrib(xml, "Value", v.Value);
      // Tells a value written in the file from the default: false for an absent attribute as well
      // as for an empty one.
      v.ValueGiven = !xml.GetAttrib("Value").empty();
      v.ChsName = xml.GetAttrib("ChsName");
      v.SheetIndex = IntAttrib(xml, "SheetIndex", v.SheetIndex);
      v.Column = IntAttrib(xml, "Column", v.Column);
      v.Row = IntAttrib(xml, "Row", v.Row);
      m_vars.push_back(std::move(v));
    }
    xml.OutOfElem();
  } else {
    xml.RestorePos("qheat"); // an absent list: the next one is looked for from the same place
  }
  // Runs whether or not the file has a VarList, so the standard names are defined in both cases.
  AddDefaultVars();
}

void CQHeatSettings::AddDefaultVars() {
  static const std::pair<const char*, int> kDefaults[] = {{"t", 1},  {"NumFloor", 0}, {"hdd", 0},  {"cdd", 0},
                                                          {"S", 2},  {"M", 2},        {"Cm", 2},   {"CmE", 2},
                                                          {"CmS", 2}, {"CmW", 2},     {"CmN", 2}};
  for (const auto& [name, prec] : kDefaults)
    if (!FindVar(name)) {
      CQHeatVar v;
      v.Name = name;
      v.Prec = prec;
      m_vars.push_back(std::move(v));
    }
}

void CQHeatSettings::ReadGroups(CMarkup& xml) {
  xml.SavePos("qheat");
  if (!xml.FindElem("ModCoefGroupList")) {
    xml.RestorePos("qheat");
    return;
  }
  // As with the variables, earlier groups are dropped only when the file brings a list of its own.
  m_groups.clear();
  xml.IntoElem();
  while (xml.FindElem("ModCoefGroup")) {
    CQHeatModCoefGroup g;
    g.Filter = xml.GetAttrib("Filter");
    xml.IntoElem();
    // The city list is optional and stands before the coefficients. Without one, the position goes
    // back so that the search for ModCoef starts at the group's first child.
    xml.SavePos("group");
    if (xml.FindElem("CityList")) {
      // Has to be read before IntoElem, while the position is still on the CityList element.
      g.CityList.Province = ToNewProvinceName(xml.GetAttrib("Province"));
      xml.IntoElem();
      while (xml.FindElem("City"))
        g.CityList.Cities.push_back(xml.GetData());
      xml.OutOfElem();
    } else {
      xml.RestorePos("group");
    }
    while (xml.FindElem("ModCoef")) {
      CQHeatModCoef c;
      c.Name = xml.GetAttrib("Name");
      // Only the text is stored here; Evaluate works with dValue, which this reader does not fill
      // in.
      c.Value = xml.GetAttrib("Value");
      g.ModCoefs.push_back(std::move(c));
    }
    xml.OutOfElem();
    m_groups.push_back(std::move(g));
  }
  xml.OutOfElem();
}

void CQHeatSettings::ReadLists(CMarkup& xml) {
  if (!xml.FindElem("ItemListList"))
    return;
  m_lists.clear();
  const bool fixedTnTe = CVesStdSetting::g_stdSet.HasOtherExtFlag2(kFixedTnTe);
  xml.IntoElem();
  while (xml.FindElem("ItemList")) {
    // Held by pointer because each item keeps the address of its list in pList; that address stays
    // valid when the list is moved into m_lists.
    auto list = std::make_unique<CQHeatItemList>();
    CQHeatItemList& l = *list;
    RefuseNumbers(xml,
                  {"SheetIndex", "ColumnStrucName", "ColumnModCoef", "ColumnModCoef2", "ColumnArea", "ColumnK", "ColumnSC",
                   "ColumnRefArea", "ColumnRefK"},
                  {}, m_refused);
    // The column numbers of the list are defaults that its items take over when they have none of
    // their own; 0 is the value when the list gives none either.
    l.SheetIndex = IntAttrib(xml, "SheetIndex", 0);
    l.ColumnStrucName = IntAttrib(xml, "ColumnStrucName", 0);
    l.ColumnModCoef = IntAttrib(xml, "ColumnModCoef", 0);
    l.ColumnModCoef2 = IntAttrib(xml, "ColumnModCoef2", 0);
    l.ColumnArea = IntAttrib(xml, "ColumnArea", 0);
    l.ColumnK = IntAttrib(xml, "ColumnK", 0);
    l.ColumnSC = IntAttrib(xml, "ColumnSC", 0);
    l.ColumnRefArea = IntAttrib(xml, "ColumnRefArea", 0);
    l.ColumnRefK = IntAttrib(xml, "ColumnRefK", 0);
    l.Filter = xml.GetAttrib("Filter");
    xml.IntoElem();
    while (xml.FindElem("Item")) {
      // Taken before the new item is added. The items are held by pointer, so prev stays valid
      // even if the container moves its storage.
      const CQHeatItem* prev = l.Items.empty() ? nullptr : l.Items.back().get();
      l.Items.push_back(std::make_unique<CQHeatItem>());
      CQHeatItem& it = *l.Items.back();
      it.pList = &l;
      RefuseNumbers(xml,
                    {"Row", "ColumnK", "ColumnArea", "ColumnModCoef", "ColumnModCoef2", "ColumnSC", "ColumnRefArea",
                     "ColumnRefK", "Row_I", "ColumnAreaI", "ColumnIty", "ColumnCmc", "ColumnSCz", "ColumnSCExt",
                     "RowOffBalcExtWin"},
                    {}, m_refused);
      it.Name = xml.GetAttrib("Name");
      // Without a Row, an item follows the one before it and the first starts at 1: Row 5 followed
      // by two items without one gives 5, 6, 7.
      it.Row = IntAttrib(xml, "Row", prev ? prev->Row + 1 : 1);
      it.ColumnK = IntAttrib(xml, "ColumnK", l.ColumnK);
      it.ColumnArea = IntAttrib(xml, "ColumnArea", l.ColumnArea);
      it.ColumnModCoef = IntAttrib(xml, "ColumnModCoef", l.ColumnModCoef);
      it.ColumnModCoef2 = IntAttrib(xml, "ColumnModCoef2", l.ColumnModCoef2);
      it.ColumnSC = IntAttrib(xml, "ColumnSC", l.ColumnSC);
      it.ColumnRefArea = IntAttrib(xml, "ColumnRefArea", l.ColumnRefArea);
      it.ColumnRefK = IntAttrib(xml, "ColumnRefK", l.ColumnRefK);
      // Counts on only from a previous value of at least 1: after 3 comes 4, but after 0 it stays
      // 0 until an item sets it.
      it.Row_I = IntAttrib(xml, "Row_I", prev && prev->Row_I >= 1 ? prev->Row_I + 1 : 0);
      // From here to ColumnSCExt the default comes from the previous item, not from the list, so a
      // column given once holds for the items after it.
      it.ColumnAreaI = IntAttrib(xml, "ColumnAreaI", prev ? prev->ColumnAreaI : 0);
      it.ColumnIty = IntAttrib(xml, "ColumnIty", prev ? prev->ColumnIty : 0);
      it.ColumnCmc = IntAttrib(xml, "ColumnCmc", prev ? prev->ColumnCmc : 0);
      it.ColumnSCz = IntAttrib(xml, "ColumnSCz", prev ? prev->ColumnSCz : 0);
      it.ColumnSCExt = IntAttrib(xml, "ColumnSCExt", prev ? prev->ColumnSCExt : 0);
      // Not inherited: it has to be given on each item that needs it.
      it.RowOffBalcExtWin = IntAttrib(xml, "RowOffBalcExtWin", 0);
      it.ModifyK = xml.GetAttrib("ModifyK");
      it.ModifyFI = xml.GetAttrib("ModifyFI");
      // With the standard's flag set, the file's own Tn and Te are ignored.
      it.Tn = fixedTnTe ? "21" : xml.GetAttrib("Tn");
      it.Te = fixedTnTe ? "20" : xml.GetAttrib("Te");
      // The "1" stands in only for an absent attribute; a present but empty one stays empty, and
      // the group form of EvaluateFormula turns that into 0.0.
      it.ModCoef = TextAttrib(xml, "ModCoef", "1");
      it.ModCoef2 = TextAttrib(xml, "ModCoef2", "1");
      it.Ity = xml.GetAttrib("Ity");
      it.Filter = xml.GetAttrib("Filter");
      xml.IntoElem();
      while (xml.FindElem("SubItem")) {
        std::unique_ptr<CHeatTranSubItem> sub;
        // The class has to be chosen before Load, since only the window class reads and saves the
        // glass layers, the shading and ModiKCo.
        if (IsWindowType(xml.GetAttrib("EnclsType")))
          sub = std::make_unique<CWinHeatTranSubItem>();
        else
          sub = std::make_unique<CHeatTranSubItem>();
        // Checked on every sub-item, so a malformed GlassLayer refuses the file even on a wall,
        // which does not use it.
        RefuseNumbers(xml, {"GlassLayer"}, {"ModiKCo"}, m_refused);
        sub->Load(xml);
        it.SubItems.push_back(std::move(sub));
      }
      xml.OutOfElem();
    }
    xml.OutOfElem();
    m_lists.push_back(std::move(list));
  }
  xml.OutOfElem();
}

// Looks first for a settings file beside the standard's template, with the same name and the
// extension ".hcr", then for the default file in "sys\std\", and last in the standard's own
// sub-folder.
std::string FindQHeatSettingsFile() {
  std::string path;
  const std::string tmpl = CVesStdSetting::g_stdSet.GetHeatIndexTemplate();
  if (!tmpl.empty()) {
    std::string found;
    if (GetFilePathInSteOrStd(found, tmpl.c_str())) {
      const size_t slash = found.find_last_of("/\\");
      const size_t dot = found.rfind('.');
      // A dot counts as the start of an extension only after the last slash: "std/QH.xls" gives
      // "std/QH.hcr", and "v1.2/QH" gives "v1.2/QH.hcr" with its folder name intact.
      path = (dot != std::string::npos && (slash == std::string::npos || dot > slash) ? found.substr(0, dot) : found) +
             ".hcr";
    }
  }
  if (!path.empty() && FileExists(path))
    return path;
  // The warning appears only when a template was found but has no settings file beside it; the
  // search then goes on with the default.
  if (!path.empty())
    adsout << "\n 警告! 没有找到文件：" << path;
  path = ResolvePath(g_sAppRoot + "sys\\std\\" + kDefaultFile);
  if (!FileExists(path)) {
    std::string sub;
    CareOtherFileStdSubPath(sub, kDefaultFile, 0);
    if (!sub.empty())
      path = ResolvePath(sub);
  }
  // May name a file that does not exist, as the last candidate is not tested; the caller learns of
  // it when loading the file.
  return path;
}

// ReportSupport.cpp - helpers the compliance report and its section writers share.
#include "report/ReportSupport.h"

#include "app/CurWorkSet.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "rules/framework/CReportItem.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/items/ItemRowText.h"
#include "rules/language/CRVarableList.h"
#include "rules/language/CombineCheckStatus.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CDornRptItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"

#include "report/CRptOutSettings.h"
#include "writer/CWordTable.h"

#include "cad/AcutWcMatch.h"
#include "draftkernel/Ftoa.h"
#include "draftkernel/SGlobalSetting.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

// Shared helpers that turn rule items, check statuses and settings into the texts, table headers
// and yes/no answers the report sections need. Statuses travel as plain integers and are cast to
// the enum only where a library call needs it. Figures go through the item's own attribute names,
// so that a printed value is matched with the limit it is checked against. Cell texts of an item
// are parsed into row, column and content before they reach a Word table.
int MergeCheckStatus(int r, int n) {
  return CombineCheckStatus(static_cast<Vesk::CheckStatus>(r), static_cast<Vesk::CheckStatus>(n));
}

// Only -1 and -3 fail; any other code, 0 and -2 included, counts as a pass.
bool IsPassStatus(int status) { return status != -1 && status != -3; }

namespace {

// The name the item's check compares a figure under: the brief name of the attribute whose key or
// brief name is `name`, or `name` itself.
std::string CheckedName(const CReportItem& item, const std::string& name) {
  // An attribute with an empty brief name also falls back to the given name, so the result is
  // empty only if the argument was.
  const CRItemAttrib* a = item.FindAttribByKey(name.c_str());
  return a && !a->m_sBrief.empty() ? a->m_sBrief : name;
}

} // namespace

// Collects the item's parameters afresh on each call, so that the limit lookup can use them along
// with the checked name.
std::string LimitFigureText(const CReportItem& item, const std::string& name, double value, int decimals) {
  CRVarableList vars;
  item.AppendParameters(vars);
  return TableFigureText(item, vars, CheckedName(item, name), value, decimals);
}

std::string BandKeyFigureText(const CReportItem& item, const std::string& name, double value, int decimals) {
  return BandFigureText(item, CheckedName(item, name), value, decimals);
}

// Formats the ratio by the item's own bands, then again against the limit held by the ratio item,
// and keeps the longer text. For example, "0.701" would replace "0.70"; at equal length the first
// stays. For "南" the keys are "窗墙比-南" and "限值-窗墙比-南". A missing ratio item or a limit without a
// value leaves the first text.
std::string FacadeRatioText(const CReportItem& item, const CReportItem* ratioItem, const std::string& orient,
                            double ratio, int decimals) {
  std::string text = BandKeyFigureText(item, "窗墙比-" + orient, ratio, decimals);
  const CRItemAttrib* limit = ratioItem ? ratioItem->FindAttribByKey(("限值-窗墙比-" + orient).c_str()) : nullptr;
  if (limit && limit->HasValue()) {
    const std::string apart = ftoaAgainstLimit(ratio, limit->m_dValue, decimals, CompareFullValue(ratio, limit->m_dValue) > 0);
    if (apart.size() > text.size())
      text = apart;
  }
  return text;
}

namespace {

// A whole text read as a number; false when anything but blanks follows it.
bool ReadNumber(const std::string& text, double& value) {
  const std::string t = Trim(text);
  if (t.empty())
    return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it, so an old error would otherwise
  // reject a good number.
  errno = 0;
  value = std::strtod(t.c_str(), &end);
  // The whole text must be used up, so "0.7m" is refused, and isfinite refuses "inf" and "nan",
  // which strtod accepts. The output value may have been overwritten even when the result is
  // false.
  return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// The first separator ("," or "，") at or after `from`: its position and length; npos when none.
size_t FindSeparator(const std::string& text, size_t from, size_t& length) {
  const size_t ascii = text.find(',', from);
  const size_t wide = text.find("，", from);
  // The nearer separator wins. Its length is handed back because the wide comma takes several
  // bytes, and the caller must skip all of them.
  if (wide != std::string::npos && (ascii == std::string::npos || wide < ascii)) {
    length = std::string("，").size();
    return wide;
  }
  length = 1;
  return ascii;
}

// Looser than ReadNumber: it reads the leading digits and ignores what follows, so "3 x" gives 3.
// Only a text that does not start with a number fails.
bool ReadInt(const std::string& text, int& value) {
  const std::string t = TrimLeft(text);
  if (t.empty())
    return false;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  if (end == t.c_str())
    return false;
  value = static_cast<int>(v);
  return true;
}

// Entry 0 is "一", so users index with the number minus one; the ten entries set the upper bound
// checked in FormatNoteLine.
const char* const kChineseNumbers[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

} // namespace

std::string GetCheckStatusText(int status, int requirement) {
  std::string text = SVeskUtil::GetCheckStatus(static_cast<Vesk::CheckStatus>(status));
  // The replacement works inside longer words too: "不满足" becomes "不适宜".
  if (requirement == 1)
    ReplaceAll(text, "满足", "适宜");
  return text;
}

// The pass flag comes from the status code, not the text, so the changed wording for requirement 1
// cannot affect it.
std::string GetCheckStatusTextEx(int status, int requirement, bool& pass) {
  pass = IsPassStatus(status);
  return GetCheckStatusText(status, requirement);
}

// Only the two failing codes give a text: -1 rules a trade-off out and -3 allows it. Other codes
// leave the cell empty.
std::string GetTradeOffText(int status) {
  if (status == -1)
    return "不可";
  if (status == -3)
    return "可";
  return {};
}

// Gives 1 when a is at most b, -1 when it is greater and -2 when either text is not a number:
// "0.65" against "0.70" gives 1. The last parameter is not used.
int CompareLessEqual(const std::string& a, const std::string& b, int) {
  double x = 0.0, y = 0.0;
  if (!ReadNumber(a, x) || !ReadNumber(b, y))
    return -2;
  return CompareFullValue(x, y) <= 0 ? 1 : -1;
}

std::string FormatNoteLine(int index, const std::string& text, int style) {
  if (index < 0)
    return StrFormat("※ %s\r\n", text);
  std::string prefix;
  if (index > 10) {
    adsout << "\n目前仅支持10以内数字转为汉字";
  } else if (index >= 1) {
    switch (style) {
    case 1: prefix = StrFormat("（%s）", kChineseNumbers[index - 1]); break;
    case 2: prefix = StrFormat("%d.　", index); break;
    case 3: prefix = StrFormat(" (%d)", index); break;
    default: prefix = StrFormat("（%d）", index); break;
    }
  }
  return StrFormat("%s%s\r\n", prefix, text);
}

// Splits at the first two separators only, so "2,3,a,b" gives row 2, column 3 and "a,b". On false,
// row and column may already be changed, while rest is untouched.
bool ParseCellText(const std::string& text, int& row, int& column, std::string& rest) {
  size_t len1 = 0, len2 = 0;
  const size_t first = FindSeparator(text, 0, len1);
  if (first == std::string::npos)
    return false;
  const size_t second = FindSeparator(text, first + len1, len2);
  if (second == std::string::npos)
    return false;
  if (!ReadInt(text.substr(0, first), row) || !ReadInt(text.substr(first + len1, second - first - len1), column))
    return false;
  std::string tail = text.substr(second + len2);
  size_t len3 = 0;
  // One extra separator directly after the second is dropped: "2,3,,0.5" gives "0.5".
  if (FindSeparator(tail, 0, len3) == 0)
    tail.erase(0, len3);
  rest = Trim(tail);
  return true;
}

void FillTableFromTabContent(CWordTable& table, const CReportItem& item) {
  std::vector<std::string> texts;
  item.GetTabContentArr(texts);
  for (const std::string& t : texts) {
    int row = 0, column = 0;
    std::string rest;
    // Entries that do not parse are skipped, and the rest of the table is still filled.
    if (ParseCellText(t, row, column, rest))
      table.SetCellText(row, column, rest, false);
  }
}

std::vector<std::string> GetNoteFigureLines(const CReportItem& item) { return NoteFigureLines(item); }

// Both layouts have the same total width: the prescriptive one splits the 206.59 of the conclusion
// column into 70.75 and 135.84 to make room for the trade-off column. The result is the column
// count.
int GetConclusionTableHeader(std::vector<double>& widths, std::vector<std::string>& header, bool performance) {
  if (performance) {
    widths = {56.6, 203.477, 206.59};
    header = {"序号", "检查项", "结论"};
  } else {
    widths = {56.6, 203.477, 70.75, 135.84};
    header = {"序号", "检查项", "结论", "可否性能权衡"};
  }
  return static_cast<int>(widths.size());
}

// The two header rows, names above and units below, and the widths are matched by index; a change
// of columns must touch all three and the returned 5.
int GetLayerTableHeader(std::vector<double>& widths, std::vector<std::string>& header,
                        std::vector<std::string>& header2) {
  widths = {189.327, 46.695, 63.675, 46.695, 90.843};
  header = {"材料名称\r\n（由外到内）", "厚度δ", "导热系数λ", "修正系数", "热阻R"};
  header2 = {"", "(mm)", "W/(m.K)", "α", "(㎡K)/W"};
  return 5;
}

bool HasExtFlag4Or8() {
  return CVesStdSetting::g_stdSet.HasOtherExtFlag(8) || CVesStdSetting::g_stdSet.HasOtherExtFlag(4);
}

bool IsProjectType2() { return GetCurEnvSetting().GetProjectType() == CCurEnvSetting::PT_PUBLIC; }

// The words are searched for anywhere, so a longer text such as "无天窗" also counts as none. The
// Guangdong conclusion table drops such checks.
bool IsNoneText(const std::string& text) {
  return TrimRight(text).empty() || text.find("无") != std::string::npos || text.find("不需要") != std::string::npos;
}

// The trailing "*" in each pattern lets a key carry any suffix. An unknown key returns false and
// leaves the text as it was.
bool GetAliasKeyText(const std::string& key, std::string& text) {
  if (acutWcMatch(key.c_str(), "设计建筑别名*") == RTNORM)
    text = GetDesignBuildTypeName2();
  else if (acutWcMatch(key.c_str(), "参照建筑别名*") == RTNORM)
    text = GetRefBuildTypeName2();
  else if (acutWcMatch(key.c_str(), "软件中文名称*") == RTNORM)
    text = archSet.m_sNameCn;
  else if (acutWcMatch(key.c_str(), "软件英文名称*") == RTNORM)
    text = archSet.m_sNameEn;
  else if (acutWcMatch(key.c_str(), "节能率别名*") == RTNORM)
    text = GetEnergyRatioName2();
  else
    return false;
  return true;
}

bool HasBayWindowSlabs(const SEBuilding& building) {
  // Only the bay-window parts go into the means while the mode is 2; the mode is put back after.
  const int previous = g_iBaySlabMode;
  g_iBaySlabMode = 2;
  SCalMeanValue acc;
  // All three passes add to the same accumulator, so a single slab found in any of them is enough
  // for true.
  for (int o : {4, -1, 5})
    building.GetExtWallK(acc, static_cast<Vesk::OrientType>(o));
  g_iBaySlabMode = previous;
  return acc.Length() > 0;
}

// When the output may not be chosen every item is written; otherwise g_nOutputMode is passed along
// to the lookup of the title's state.
bool IsItemOutputEnabled(const std::string& title) {
  if (!veskSet.IfCanSetRptOut())
    return true;
  return GetRptOutItemState(title, g_nOutputMode == 1) == CRptOutItem::kOn;
}

// Without a work set there is nothing to switch items off, so they are exported. Null names are
// passed on as empty strings.
bool IsDornRptItemExported(const char* group, const char* name) {
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return true;
  return ws->GetDornRptItem().IsExport(group ? group : "", name ? name : "") != 0;
}


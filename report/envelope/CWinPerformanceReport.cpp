// CWinPerformanceReport.cpp - the window performance section and its sub-tables.
#include "envelope/CWinPerformanceReport.h"

#include "envelope/CWinRoomKReports.h"
#include "report/ReportSupport.h"
#include "report/SectionConventions.h"
#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "foundation/SVeskUtil.h"
#include "library/CompareFloat.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"
#include "model/StdPredicates.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRAptmtWinOverallItem.h"
#include "rules/items/CRSpcWinOverallItem.h"
#include "rules/items/CRWinOverallItem.h"
#include "rules/items/CSubOriSpcWinOverallItem.h"
#include "rules/items/CRptOpen.h"
#include "rules/items/CWinReportItem.h"
#include "rules/language/CRItemCheck.h"
#include "rules/language/CRVarableList.h"
#include "rules/items/CRWinOrientSCItem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/PrivateProfile.h"
#include "base/StrFormat.h"
#include "draftkernel/Ftoa.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <strings.h>
#include <vector>

namespace {

// Below this a K or a shading coefficient was never entered (W/(m²·K), dimensionless).
constexpr double kNoFigure = 1e-6;
// Below this an orientation has no windows (m²).
constexpr double kNoArea = 1e-6;

bool EqualNoCase(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

int ReqOf(const CReportItem& item) { return item.GetValidation().m_iReq; }

// A numeric attribute of the item rounded half away from zero; `fallback` when absent.
long RoundedAttrib(const CReportItem& item, const char* key, long fallback) {
  // Rounding lets a real-valued attribute serve as a switch or a count: 0.4 reads as 0 and 0.5 as
  // 1.
  const CRItemAttrib* a = item.FindAttribByKey(key);
  return a ? std::lround(GetAttribValue(*a, nullptr)) : fallback;
}

// An integer setting `name = <n>;` of the item's statements; `fallback` when absent.
int IntStatement(CReportItem& item, const char* name, int fallback) {
  // The first statement that matches in both name and kind wins. One of the same name that holds
  // something other than an integer is passed over, not converted.
  CRStatementList& list = item.GetStatements();
  for (int i = 0; i < list.Length(); ++i)
    if (const CRVarable* v = list[i].GetVarable(); v && strcasecmp(v->GetName().c_str(), name) == 0 &&
                                                    v->GetKind() == CROperand::kInt)
      return v->GetInt();
  return fallback;
}

// The pointer to member lets one loop visit the four window lists of any CWinScStat, so every
// table built on kSNEW keeps the same facade order.
struct SOrient {
  const char* name;
  const char* facade; // under the 2015 public-building standard
  CRptOpenList CWinScStat::*list;
};
// The order of the tables: south, north, east, west.
constexpr SOrient kSNEW[] = {{"南向", "立面3", &CWinScStat::m_southWins},
                             {"北向", "立面4", &CWinScStat::m_northWins},
                             {"东向", "立面1", &CWinScStat::m_eastWins},
                             {"西向", "立面2", &CWinScStat::m_westWins}};

// The cap of a mean table from "VESK.INI" (its current value when the file or key is missing).
int ReadCap(int& cap, const char* key) {
  // The file is looked up and read on every call, so an edit to it takes effect at the next table.
  // The result is stored back through `cap`, which makes the last value read the default of the
  // next call.
  const std::string ini = FindVeskIni();
  if (!ini.empty())
    cap = ReadProfileSettingInt("节能报告", key, cap, ini);
  return cap;
}

// Writes the value or the missing-figure mark. The caller decides `known`, because a value that
// has been scaled or inverted no longer shows whether its source was entered.
void SetFigure(CWordTable& table, int r, int c, bool known, double value, int prec) {
  if (known)
    table.SetCellDouble(r, c, value, prec);
  else
    table.SetCellText(r, c, CWordTable::kNoFigureText);
}

} // namespace

// Returned by reference so that ReadCap can overwrite it. The 100 holds until the settings file
// supplies another number.
int& MeanScRowCap() {
  static int cap = 100;
  return cap;
}

// Kept apart from the shading cap, so the two kinds of table can be limited independently.
int& MeanKRowCap() {
  static int cap = 100;
  return cap;
}

// True only when every window in the list has a K, since one window without a figure would distort
// the facade's mean. An empty list also gives false, so callers that combine several facades must
// skip the empty ones first.
bool ListHasK(const CRptOpenList& list) {
  if (list.Length() == 0)
    return false;
  for (int i = 0; i < list.Length(); ++i)
    if (list[i].m_dK <= kNoFigure)
      return false;
  return true;
}

// For callers with no separate knowledge of whether the figure was entered: anything up to 1e-6,
// negative values included, counts as missing.
void SetFigureOrDash(CWordTable& table, int row, int col, double value, int decimals) {
  SetFigure(table, row, col, value > kNoFigure, value, decimals);
}

// Tests the window's own coefficient m_dSCz, not the external or the composite one. As in
// ListHasK, one missing figure or an empty list gives false.
bool ListHasSc(const CRptOpenList& list) {
  if (list.Length() == 0)
    return false;
  for (int i = 0; i < list.Length(); ++i)
    if (list[i].m_dSCz <= kNoFigure)
      return false;
  return true;
}

// Keeps a failure in one section from ending the whole report. The section's merged conclusion row
// is added at the very end of WriteSection, so an exception leaves it out, while rows that the
// room writers have already added stay in `rows`. Only exceptions derived from std::exception are
// caught here.
void CWinPerformanceReport::Write(CReportItem& item, CConclusionRowList& rows, int level) {
  try {
    WriteSection(item, rows, level);
  } catch (const std::exception& e) {
    // The section ends here; the report goes on, and the command line says what stopped it.
    adsout << " " << item.GetChsName() << "输出中断：" << e.what() << "\n";
  }
}

// Gathers the window statistics once into m_stat, then walks the child items and picks a table
// writer by each child's key. The writers read m_stat instead of measuring the windows again, so
// StatWinInfo has to run before the loop. A writer that judges its item fills `conclusion`; those
// results are merged into a single row for the parent item at the end.
void CWinPerformanceReport::WriteSection(CReportItem& item, CConclusionRowList& rows, int level) {
  CWordWriter& writer = m_pReport->m_writer;
  m_bBayWinItem = item.GetChsName().find("凸窗") != std::string::npos;
  // -1 is passed on unless the section item itself is a CRWinOrientSCItem, which brings its own
  // mode.
  int typeMode = -1;
  if (const auto* sc = dynamic_cast<const CRWinOrientSCItem*>(&item))
    typeMode = sc->GetTypeMode();
  if (m_pReport->m_pBuilding)
    m_stat.StatWinInfo(m_pReport->m_pBuilding, 0, typeMode);
  // No window on any facade: the item's own wording for that case replaces all the sub-tables, and
  // no conclusion row is added.
  if (m_stat.m_eastWins.Length() + m_stat.m_westWins.Length() + m_stat.m_southWins.Length() +
          m_stat.m_northWins.Length() ==
      0) {
    writer.GoToStoryEnd();
    writer.TypeText(item.GetNoneInfo() + "\r\n");
    return;
  }
  // Stays false when there is no current work set or no window group, so the children marked for
  // automatic omission are then written.
  bool oneConstruction = false;
  if (TWorkSet* ws = GetCurWorkSet())
    if (TItemGroup* g = ws->m_structLib.GetStructGroup("外窗"))
      oneConstruction = g->GetDataNum() == 1;

  int merged = 0;
  int mergedReq = ReqOf(item);
  XList<CReportItem>& subs = item.GetChildren();
  for (int i = 0; i < subs.Length(); ++i) {
    CReportItem& sub = subs[i];
    if (!sub.IsExpReport())
      continue;
    // With the requirement set to 0, the writers below that test it leave out their trailer rows
    // and, for the most part, their conclusion. This must come before the dispatch, because each
    // writer reads the requirement from the item itself.
    if (veskSet.DoNotGiveResult())
      const_cast<CRValidation&>(sub.GetValidation()).m_iReq = 0;
    // A child with a nonzero omission attribute is left out when the library holds exactly one
    // window construction. The test stands before the heading, so no empty heading remains.
    if (RoundedAttrib(sub, "自动省略", 0) != 0 && oneConstruction)
      continue;
    writer.AppendHeading(sub.GetTitle(), level, true);
    std::string conclusion;
    int s = 0;
    const std::string& key = sub.GetEnKey();
    if (EqualNoCase(key, "WinConstruction")) {
      s = WriteConstructionTable(sub, conclusion);
      writer.GoToEnd();
      writer.NewParagraph();
    } else if (EqualNoCase(key, "WinKRoomOri") || EqualNoCase(key, "WinKRoom") || EqualNoCase(key, "WinScRoom")) {
      // These writers add their own conclusion rows.
      if (EqualNoCase(key, "WinKRoomOri")) {
        CWinKRoomOriReport w(m_pReport);
        w.Write(sub, rows, level);
      } else if (EqualNoCase(key, "WinKRoom")) {
        CWinKRoomReport w(m_pReport);
        w.Write(sub, rows, level);
      } else {
        CWinScRoomReport w(m_pReport);
        w.Write(sub, rows, level);
      }
    } else if (EqualNoCase(key, "SpcWinOverall")) {
      s = WriteSpaceWinOverall(sub, conclusion);
    } else if (EqualNoCase(key, "SpcWinExtSCAllShade")) {
      s = WriteSpaceWinExtSCAllShade(sub, conclusion);
    } else if (EqualNoCase(key, "AptmtWinOverall")) {
      s = WriteApartmentWinOverall(sub, conclusion);
    } else if (EqualNoCase(key, "WinOrientSC")) {
      s = WriteOrientSC(sub, conclusion);
    } else if (EqualNoCase(key, "WinOrientK") || EqualNoCase(key, "WinOrientR")) {
      // Both keys share one writer, and the flag selects resistance instead of K. No conclusion is
      // passed in, so this table never takes part in the merged status.
      s = WriteOrientK(sub, EqualNoCase(key, "WinOrientR"));
    } else if (EqualNoCase(key, "WinOverall")) {
      CVesStdSetting& std = CVesStdSetting::g_stdSet;
      // The bay window setting is global, so the value is saved here and put back on both the
      // normal and the exceptional way out. Without that, an override meant for this table would
      // reach every later calculation.
      const bool saved = std.IsBayGlass();
      // -1 means that the statement is absent and the global setting stands. Any other value
      // overrides it for this child: 0 switches it off, the rest switch it on.
      const int titleLevel = IntStatement(sub, "TitleLevel", -1);
      if (titleLevel != -1)
        std.SetBayGlass(titleLevel != 0);
      try {
        // Must precede WriteWinOverall, which prints the ratio and its precision from each list's
        // m_dReserve and m_nPrec. The ratios are looked up on the section item, not on the child.
        ReadOrientWinRatios(item);
        s = WriteWinOverall(sub, conclusion);
        if (!m_bBayWinItem) {
          writer.TypeText(std.IsBayGlass() ? "注：本表所统计的外窗不含凸窗。\r\n" : "注：本表所统计的外窗包含凸窗。\r\n");
          writer.GoToEnd();
        }
      } catch (...) {
        // Catches everything, so the setting is restored whatever was thrown, and then passes the
        // exception on to Write.
        std.SetBayGlass(saved);
        throw;
      }
      std.SetBayGlass(saved);
    } else if (EqualNoCase(key, "WinShadingType")) {
      WriteShadingDevices(sub, level + 1);
    } else if (EqualNoCase(key, "WinOverallSCw")) {
      s = WriteWinOverallSCw(sub, conclusion);
      if (!m_bBayWinItem)
        writer.GoToEnd();
    } else if (EqualNoCase(key, "WinOrientSRC")) {
      s = WriteOrientShadeRatio(sub, conclusion);
    } else if (EqualNoCase(key, "WinOverall2")) {
      s = WriteWinOverall2(sub, conclusion);
    } else {
      // A table whose writer is not part of the program yet: its heading only, and the command line
      // says so.
      adsout << " " << sub.GetChsName() << "（" << key << "）的输出程序尚未提供，只写出标题。\n";
    }
    // An empty conclusion means that the writer made no judgement or reported its own, and its
    // status is then ignored. Otherwise a failure (-1) becomes -3 if the child may be traded off,
    // before it is merged with the others.
    if (!conclusion.empty()) {
      if (s == -1 && sub.IfCanTradeOff())
        s = -3;
      merged = MergeCheckStatus(merged, s);
      mergedReq = std::max(mergedReq, ReqOf(sub));
    }
  }
  if (merged != 0)
    rows.push_back(std::make_unique<CConclusionRow>(item.GetTitle(), GetCheckStatusText(merged, mergedReq), merged,
                                                    mergedReq));
}

// Overwrites only the precisions whose attribute is found, so callers must fill in their defaults
// first; the table writers here start from 3 decimals.
void CWinPerformanceReport::GetWindowPrecisions(const CReportItem& item, int& sc, int& k, int& ratio, int& single,
                                                int& total) const {
  int* out[] = {&sc, &k, &ratio, &single, &total};
  const char* keys[] = {"外窗SC", "外窗K", "窗墙比", "单个面积", "总面积"};
  for (int i = 0; i < 5; ++i)
    if (const CRItemAttrib* a = item.Find1stAttribByKey(keys[i], true))
      *out[i] = a->m_nPrec;
}

// Stores each facade's window-to-wall ratio in its list's m_dReserve and the decimals in m_nPrec.
// The item's own attribute comes first, and otherwise the building calculates the ratio, which is
// then shown with 2 decimals.
void CWinPerformanceReport::ReadOrientWinRatios(const CReportItem& item) {
  const struct {
    CRptOpenList CWinScStat::*list;
    const char* key;
  } order[] = {{&CWinScStat::m_eastWins, "窗墙比-东向"},
               {&CWinScStat::m_westWins, "窗墙比-西向"},
               {&CWinScStat::m_southWins, "窗墙比-南向"},
               {&CWinScStat::m_northWins, "窗墙比-北向"}};
  for (const auto& o : order) {
    CRptOpenList& list = m_stat.*o.list;
    // A facade without window area gets the ratio 0 directly, with no attribute lookup and no
    // calculation.
    if (std::fabs(list.m_dTotalArea) < kNoArea) {
      list.m_dReserve = 0.0;
      continue;
    }
    if (const CRItemAttrib* a = item.FindAttribByKey(o.key)) {
      list.m_dReserve = GetAttribValue(*a, nullptr);
      list.m_nPrec = a->m_nPrec;
      continue;
    }
    double v = 0.0;
    if (m_pReport->m_pBuilding)
      m_pReport->m_pBuilding->CalAttrib(o.key, v);
    list.m_dReserve = v;
    list.m_nPrec = 2;
  }
}

// Returns whether the table may be written, and types the explanation itself when it may not. The
// cap is inclusive and counts windows, not the header or the total row: at a cap of 100, 100
// windows are listed and 101 are not.
bool CWinPerformanceReport::CheckMeanScRows(int rows) {
  const int cap = ReadCap(MeanScRowCap(), "平均遮阳系数表最大行数");
  if (rows <= cap)
    return true;
  m_pReport->m_writer.TypeText(
      StrFormat("  表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n", rows, cap));
  m_pReport->m_writer.GoToStoryEnd();
  return false;
}

// Same rule as CheckMeanScRows, but with the cap and the settings key of the K tables.
bool CWinPerformanceReport::CheckMeanKRows(int rows) {
  const int cap = ReadCap(MeanKRowCap(), "平均传热系数表最大行数");
  if (rows <= cap)
    return true;
  m_pReport->m_writer.TypeText(
      StrFormat("  表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n", rows, cap));
  m_pReport->m_writer.GoToStoryEnd();
  return false;
}

// Puts the explanation at a named bookmark instead of typing it at the end of the text. The
// orientation code runs 0 east, 1 south, 2 west and anything else north, which is not the order of
// kSNEW.
bool CWinPerformanceReport::CheckMeanScRowsAtBookmark(int rows, int orientation) {
  const int cap = ReadCap(MeanScRowCap(), "平均遮阳系数表最大行数");
  if (rows <= cap)
    return true;
  const char* bookmark = orientation == 0   ? "东向平均遮阳系数表说明"
                         : orientation == 1 ? "南向平均遮阳系数表说明"
                         : orientation == 2 ? "西向平均遮阳系数表说明"
                                            : "北向平均遮阳系数表说明";
  m_pReport->m_writer.SetBookmarkText(
      bookmark,
      StrFormat("  表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n", rows, cap));
  return false;
}

// `mode` says how facades that pass are listed and `maximum` caps the failing items, with a value
// below 1 meaning no cap. Mode 0 lists failures only, 1 gives one item per passing facade, and a
// larger number is itself the limit: mode 3 with maximum 5 states at most 3 items for a passing
// facade and 5 for a failing one. Mode -1 applies `maximum` to every facade, and without a cap it
// types nothing, as does any lower mode.
void CWinPerformanceReport::WriteListLimitNote(int mode, int maximum) {
  std::string text;
  if (mode == 0)
    text = maximum < 1 ? "注：本表只列出超标的项\r\n" : StrFormat("注：本表只列出超标的项（最多输出%d个）\r\n", maximum);
  else if (mode == 1)
    text = maximum < 1 ? "注：达标朝向只列出一项，不达标朝向列出全部不达标项\r\n"
                       : StrFormat("注：达标朝向只列出一项，不达标朝向最多列出%d项\r\n", maximum);
  else if (mode > 1)
    text = maximum < 1 ? StrFormat("注：达标朝向最多列出%d项，不达标朝向列出全部不达标项\r\n", mode)
                       : StrFormat("注：达标朝向最多列出%d项，不达标朝向最多列出%d项\r\n", mode, maximum);
  else if (mode == -1 && maximum >= 1)
    text = StrFormat("注：各朝向最多列出%d项数据\r\n", maximum);
  if (!text.empty())
    m_pReport->m_writer.TypeText(text);
}

int CWinPerformanceReport::WriteOrientK(CReportItem& item, bool asR) {
  CWordWriter& writer = m_pReport->m_writer;
  struct SBlock {
    const char* line;
    CRptOpenList CWinScStat::*list;
  };
  const SBlock plain[] = {{"1. 南向：\n", &CWinScStat::m_southWins},
                          {"2. 北向：\n", &CWinScStat::m_northWins},
                          {"3. 东向：\n", &CWinScStat::m_eastWins},
                          {"4. 西向：\n", &CWinScStat::m_westWins}};
  const SBlock facade[] = {{"1. 立面1(东向)：\n", &CWinScStat::m_eastWins},
                           {"2. 立面2(西向)：\n", &CWinScStat::m_westWins},
                           {"3. 立面3(南向)：\n", &CWinScStat::m_southWins},
                           {"4. 立面4(北向)：\n", &CWinScStat::m_northWins}};
  // The facade form is numbered by elevation, so east comes first there, while the plain form
  // starts with south. Each line carries its list beside it, so reordering a block keeps text and
  // data together.
  const SBlock* blocks = IsPublic2015GB_LMTmp() ? facade : plain;
  for (int i = 0; i < 4; ++i) {
    writer.TypeText(blocks[i].line);
    WriteKTable(m_stat.*blocks[i].list, item, asR);
  }
  return 0;
}

namespace {

// R = 1/K, 1 for a K of at most 0.0001 (no insulation figure to invert).
double InverseK(double k) { return k > 0.0001 ? 1.0 / k : 1.0; }

// The figure `key` as the item judges it, or as another item under the same parent does; false when
// none judges it.
bool JudgedHereOrBeside(CReportItem& item, const std::string& key, SJudgedFigure& figure) {
  // The item's own judgement takes precedence. Its siblings are asked in order only when it has
  // none, and the first that judges the key supplies the figure.
  if (item.GetJudgedFigure(key, figure))
    return true;
  if (CReportItem* parent = item.GetParent())
    for (int i = 0; i < parent->GetChildren().Length(); ++i)
      if (CReportItem& other = parent->GetChildren()[i]; &other != &item && other.GetJudgedFigure(key, figure))
        return true;
  return false;
}

// A mean over the facades (`value`, of the quantity whose attributes are "<stem><orientation>") with
// `decimals` decimals and the further decimals that tell it from each facade's limit it lies above,
// as every facade's own figure reads beside its limit (a mean K of 2.504 beside K≤2.50 reads 2.504).
std::string ApartFromFacadeLimits(const CReportItem& item, const std::string& stem, double value, int decimals) {
  std::string text = ftoa(value, decimals);
  for (const char* o : {"南向", "北向", "东向", "西向"}) {
    SJudgedFigure figure;
    // A facade without a judged figure has no limit to compare with and leaves the text as it is.
    if (!item.GetJudgedFigure(stem + o, figure))
      continue;
    const std::string apart = ftoaAgainstLimit(value, figure.limit, decimals, CompareFullValue(value, figure.limit) > 0);
    // Each limit may need a different number of decimals, so the longest text is kept. The length
    // works as the measure because every candidate prints the same value.
    if (apart.size() > text.size())
      text = apart;
  }
  return text;
}

} // namespace

// Lists the windows of one facade with their K, or with R = 1/K when `asR` is set, and closes with
// the total area and the facade mean. An empty facade gets one line of text instead of a table.
void CWinPerformanceReport::WriteKTable(const CRptOpenList& list, const CReportItem& item, bool asR) {
  CWordWriter& writer = m_pReport->m_writer;
  if (list.Length() == 0) {
    writer.TypeText(" 无外窗\n");
    return;
  }
  int sc = 3, k = 3, ratio = 3, single = 3, total = 3;
  GetWindowPrecisions(item, sc, k, ratio, single, total);
  const std::vector<std::string> header = {"序号", "门窗编号", "楼层", "数量", "单个面积（m2）", "总面积（m2）",
                                           "构造编号", asR ? "传热阻" : "传热系数"};
  const std::vector<double> widths = {32.828, 56.6, 62.26, 42.45, 62.26, 62.26, 62.26, 62.26};
  // Above the cap, the explanation is followed by a header with one blank row, so the facade still
  // shows the form of its table.
  if (!CheckMeanKRows(list.Length())) {
    writer.AddTableWithHeader(2, 8, widths, header, 1);
    writer.GoToStoryEnd();
    return;
  }
  // One row for the header and one for the totals: 10 windows give 12 rows, with the windows in
  // rows 2 to 11 and the totals in row 12.
  const int rows = list.Length() + 2;
  CWordTable table = writer.AddTableWithHeader(rows, 8, widths, header, 1);
  for (int i = 0; i < list.Length(); ++i) {
    const CRptOpen& o = list[i];
    const int r = i + 2;
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, o.m_sLabel);
    table.SetCellText(r, 3, o.m_sStoreyDesc);
    table.SetCellInt(r, 4, o.m_nCount);
    table.SetCellDouble(r, 5, o.m_dArea, single);
    table.SetCellDouble(r, 6, o.TotalArea(), total);
    table.SetCellInt(r, 7, o.m_iStructId);
    // Whether the figure is known is tested on K, not on the printed value: InverseK returns 1 for
    // a missing K, which would otherwise appear as a real resistance.
    SetFigure(table, r, 8, o.m_dK > kNoFigure, asR ? InverseK(o.m_dK) : o.m_dK, k);
  }
  table.SetCellText(rows, 1, "朝向总面积(m2)");
  table.SetCellDouble(rows, 4, list.m_dTotalArea, total);
  table.SetCellText(rows, 5, asR ? "朝向平均传热阻" : "朝向平均传热系数");
  // The mean resistance is the inverse of the mean K, not a mean of the resistances above it: a
  // mean K of 2.5 reads as 0.4.
  SetFigure(table, rows, 8, ListHasK(list), asR ? InverseK(list.m_dK) : list.m_dK, k);
  table.AddMergeCell(rows, 1, rows, 3);
  table.AddMergeCell(rows, 5, rows, 7);
  table.SetCellShading(rows, 1, CWordTable::kHeaderShading);
  table.SetCellShading(rows, 5, CWordTable::kHeaderShading);
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
}

// Writes one row per facade, one for the whole building, one per dormer window and, with a
// requirement, three trailer rows. The figures come from m_stat first; after Validate has run,
// failing ones are replaced by the text of their check. ReadOrientWinRatios must have run before,
// because the ratio column reads what it stored.
int CWinPerformanceReport::WriteWinOverall(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const bool facade = IsPublic2015GB_LMTmp() != 0;
  const int req = ReqOf(item);
  const auto* overall = dynamic_cast<const CRWinOverallItem*>(&item);
  // The requirement and result columns need both a requirement and a check mode other than 0.
  // Without them the trailer can still be written.
  const bool results = req != 0 && overall && overall->GetCheckMode() != 0;
  const bool shgc = overall && overall->IfHasSHGCItem();
  const char* scHeader = shgc ? "综合太阳得热系数"
                              : (CVesStdSetting::g_stdSet.HasOtherExtFlag(2) ? "整窗遮阳" : "遮阳系数");
  std::vector<std::string> header = {"朝向"};
  if (facade)
    header.push_back("立面");
  for (const char* h : {"面积", "传热系数"})
    header.push_back(h);
  header.push_back(scHeader);
  header.push_back("窗墙比");
  std::vector<double> widths = facade ? std::vector<double>{62.26, 50.94, 50.94, 56.6, 62.26, 53.77, 73.297, 56.6}
                                      : std::vector<double>{62.26, 50.94, 56.6, 62.26, 62.26, 115.747, 56.6};
  // Number of columns before the two optional ones, so base + 1 is the requirement and base + 2
  // the result in both forms.
  const int base = static_cast<int>(header.size());
  if (results) {
    header.push_back("标准要求");
    header.push_back("结论");
  }
  widths.resize(header.size());
  // Spreads the width of the two dropped columns over the rest, so the table keeps its overall
  // width: 73.297 + 56.6 = 129.897 over 6 columns is 21.6495 each, and 115.747 + 56.6 = 172.347
  // over 5 is 34.4694.
  if (!results)
    for (double& w : widths)
      w += facade ? 21.6495 : 34.4694;
  const int cols = static_cast<int>(header.size());
  // The dormers' windows follow the building's mean, each judged as a window of the facade it faces
  // (it is none of that facade's windows in the areas and the ratios, so none of the means above).
  std::vector<CRWinOverallItem::SDormerWin> dormers;
  if (overall)
    for (const CRWinOverallItem::SDormerWin& w : overall->GetDormerWins())
      if (SVeskUtil::GetOriDesc(w.facing))
        dormers.push_back(w);
  const int nd = static_cast<int>(dormers.size());
  // Rows 1 to 6 are the header, the four facades and the building. Dormers start at row 7 and the
  // trailer at 7 + nd, so with 2 dormers and a requirement there are 11 rows and the trailer fills
  // 9 to 11.
  CWordTable table = writer.AddTableWithHeader((req ? 9 : 6) + nd, cols, widths, header, 1);
  table.SetAllowAutoFit(false);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  const int at = facade ? 3 : 2; // column of the area
  int r = 2;
  bool knownK[5] = {}, knownSc[5] = {}; // by table row, south, north, east, west, the building
  for (const SOrient& o : kSNEW) {
    const CRptOpenList& list = m_stat.*o.list;
    table.SetCellText(r, 1, o.name);
    if (facade)
      table.SetCellText(r, 2, o.facade);
    table.SetCellDouble(r, at, list.m_dTotalArea, m_nDPrec);
    // Remembered by row, because the failing figures written after validation may only replace
    // cells that had a figure here.
    knownK[r - 2] = ListHasK(list);
    knownSc[r - 2] = ListHasSc(list);
    SetFigure(table, r, at + 1, knownK[r - 2], list.m_dK, m_nKPrec);
    SetFigure(table, r, at + 2, knownSc[r - 2], shgc ? list.m_dSHGC : list.m_dComplexSc, m_nDPrec);
    // The facade's ratio chose the band of its limits: it reads on that band's side of every bound
    // (0.304, never 0.30, beside the limit of the band "0.30 < R"), and as its own check prints it.
    table.SetCellText(r, at + 3, FacadeRatioText(item, m_pReport->FindItem("WinRatio"), o.name, list.m_dReserve, list.m_nPrec));
    ++r;
  }
  // The building: a mean with a window of no figure in it has no figure either.
  bool allK = true, allSc = true;
  for (const SOrient& o : kSNEW) {
    const CRptOpenList& list = m_stat.*o.list;
    // A facade without windows has no figure of its own, but it must not remove the building's
    // mean, so it is skipped before the lists are tested.
    if (list.Length() == 0)
      continue;
    allK = allK && ListHasK(list);
    allSc = allSc && ListHasSc(list);
  }
  table.SetCellText(6, 1, "综合平均");
  table.SetCellDouble(6, at, m_stat.TotalArea(), m_nDPrec);
  SetFigure(table, 6, at + 1, allK, m_stat.CalComplexK(), m_nKPrec);
  // The factor applies to the mean only when the item judges solar heat gain. The facade rows need
  // no factor, as their lists hold m_dSHGC directly.
  const double sc = m_stat.CalComplexSc() * (shgc ? CRptOpen::kShgcPerSc : 1.0);
  SetFigure(table, 6, at + 2, allSc, sc, m_nDPrec);
  // The building's means stand beside the facades' limits: apart from each one they lie beyond.
  if (allK)
    table.SetCellText(6, at + 1, ApartFromFacadeLimits(item, "外窗K-", m_stat.CalComplexK(), m_nKPrec));
  if (allSc)
    table.SetCellText(6, at + 2, ApartFromFacadeLimits(item, shgc ? "外窗SHGC-" : "外窗SC-", sc, m_nDPrec));
  knownK[4] = allK;
  knownSc[4] = allSc;
  double ratio = 0.0;
  if (m_pReport->m_pBuilding)
    m_pReport->m_pBuilding->CalAttrib("窗墙比-平均", ratio);
  table.SetCellText(6, at + 3, BandKeyFigureText(item, "窗墙比-平均", ratio, m_stat.m_eastWins.m_nPrec));
  for (int d = 0; d < nd; ++d) {
    const CRWinOverallItem::SDormerWin& w = dormers[d];
    const int row = 7 + d;
    table.SetCellText(row, 1, "老虎窗" + w.label + "(" + SVeskUtil::GetOriDesc(w.facing) + "向)");
    table.SetCellDouble(row, at, w.area, m_nDPrec);
    SetFigure(table, row, at + 1, w.hasFigures, w.k, m_nKPrec);
    // No external shading device: its composite coefficient is its construction's own.
    SetFigure(table, row, at + 2, w.hasFigures, shgc ? w.sc * CRptOpen::kShgcPerSc : w.sc, m_nDPrec);
    table.SetCellText(row, at + 3, CWordTable::kNoFigureText); // counted with the roof's ratio
  }
  int status = 0;
  if (req != 0) {
    CRItemCheckList checks;
    // Runs whenever there is a requirement, even if the result columns are off, because the
    // conclusion and the corrected figures below depend on it too.
    status = item.Validate(checks, m_pReport->m_pBuilding);
    // The facades' figures read as the check prints them (a K of 1.804 beside K≤1.80 reads 1.804),
    // whether or not the table shows the requirements beside them; a K this item does not judge as
    // the item beside it that does (the K of the SHGC table as the K table prints it).
    const char* facades[] = {"南向", "北向", "东向", "西向"};
    // The names must stay in the order of kSNEW, since w selects both the known flag and table row
    // w + 2. Figures that pass keep the text written earlier.
    for (int w = 0; w < 4; ++w) {
      SJudgedFigure figure;
      if (knownK[w] && JudgedHereOrBeside(item, std::string("外窗K-") + facades[w], figure) && figure.failed)
        table.SetCellText(w + 2, at + 1, figure.Text(m_nKPrec));
      if (knownSc[w] && item.GetJudgedFigure(std::string(shgc ? "外窗SHGC-" : "外窗SC-") + facades[w], figure) &&
          figure.failed)
        table.SetCellText(w + 2, at + 2, figure.Text(m_nDPrec));
    }
    if (results) {
      for (int d = 0; d < nd; ++d)
        for (int c = 0; c < checks.Length(); ++c) {
          const CRItemCheck& check = checks[c];
          // Dormers are paired with their checks by the full title that the item itself builds,
          // and the first match is used.
          if (check.m_sTitle != overall->DormerRowTitle(dormers[d]))
            continue;
          table.SetCellText(7 + d, base + 1, check.m_sRequire);
          table.SetCellText(7 + d, base + 2, check.m_sResult, check.m_status == -1 || check.m_status == -3);
          break;
        }
      const char* words[] = {"南向", "北向", "东向", "西向", "平均"};
      // Rows 2 to 6 each take the first check whose last title part contains the row's word. A
      // title ending in "\南向" therefore fills row 2, and one whose last part contains "平均" fills
      // the building's row 6.
      for (int w = 0; w < 5; ++w) {
        for (int c = 0; c < checks.Length(); ++c) {
          const CRItemCheck& check = checks[c];
          if (check.m_sTitle.find("\\老虎窗\\") != std::string::npos)
            continue; // a dormer's window, above
          const size_t slash = check.m_sTitle.rfind('\\');
          const std::string name = slash == std::string::npos ? check.m_sTitle : check.m_sTitle.substr(slash + 1);
          if (strcasecmp(name.c_str(), words[w]) != 0 && name.find(words[w]) == std::string::npos)
            continue;
          table.SetCellText(w + 2, base + 1, check.m_sRequire);
          table.SetCellText(w + 2, base + 2, check.m_sResult, check.m_status == -1 || check.m_status == -3);
          break;
        }
      }
    }
    conclusion = GetCheckStatusText(status, req);
    // The item's parameters are collected first, so that the requirement text can be worded with
    // them.
    CRVarableList vars;
    item.AppendParameters(vars);
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(vars), conclusion};
    for (int t = 0; t < 3; ++t) {
      table.SetCellText(7 + nd + t, 1, labels[t]);
      table.SetCellText(7 + nd + t, 2, texts[t], t == 2 && (status == -1 || status == -3));
      table.AddMergeCell(7 + nd + t, 2, 7 + nd + t, cols);
    }
  }
  // Comes after all the cells above are written and before the merges, while the table still has
  // its regular grid.
  FillTableFromTabContent(table, item);
  if (req != 0)
    table.ApplyMerges();
  writer.GoToEnd();
  return status;
}

// Writes up to three numbered parts: the window tables of the four facades, the calculation
// parameters and the building summary. The numbers follow what is really written: with all parts
// the summary is number 6, without the facade tables the parameters are 1 and the summary 2, and a
// summary that stands alone has no numbered line.
int CWinPerformanceReport::WriteOrientSC(CReportItem& item, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const long average = RoundedAttrib(item, "输出平均", 1);
  const auto* scItem = dynamic_cast<const CRWinOrientSCItem*>(&item);
  const bool shgc = scItem && scItem->IfHasSHGCItem();
  const int season = scItem ? scItem->GetSeason() : 0;
  // Season 1 gives the form with summer and winter columns, season 2 the form with summer only,
  // and anything else the annual form. Solar heat gain is shown in the annual form only.
  const int kind = season == 1 ? 1 : season == 2 ? 2 : 0;
  const bool detail = !scItem || scItem->GetListMode() == 1;
  int n = 0;
  if (detail) {
    for (const SOrient& o : kSNEW) {
      writer.TypeText(StrFormat("%d. %s：\n", ++n, o.name));
      WriteScTable(m_stat.*o.list, item, kind, shgc && kind == 0);
    }
  }
  // `conclusion` is still empty here, so the caller ignores the returned 1 and merges nothing.
  if (average == 0)
    return 1;
  int m = n + 1;
  const bool parameters = kind == 0 && scItem && scItem->GetListCalcPara() == 1;
  if (parameters) {
    writer.TypeText(StrFormat("%d. 计算参数：\n", m));
    WriteParameterTable(item);
    m = n + 2;
  }
  if (detail || parameters)
    writer.TypeText(StrFormat("%d. %s", m, shgc && kind == 0 ? "平均综合太阳得热系数：\n" : "平均遮阳系数：\n"));
  return WriteScSummary(item, kind, shgc && kind == 0, conclusion);
}

// Lists the windows of one facade with their own, external and composite shading. The first nine
// columns serve all the forms, and `kind` decides the content of the last two, so the headers, the
// window rows and the total row must branch on it alike.
void CWinPerformanceReport::WriteScTable(const CRptOpenList& list, const CReportItem& item, int kind, bool shgc) {
  CWordWriter& writer = m_pReport->m_writer;
  if (list.Length() == 0) {
    writer.TypeText(" 无外窗\n");
    return;
  }
  int sc = 3, k = 3, ratio = 3, single = 3, total = 3;
  GetWindowPrecisions(item, sc, k, ratio, single, total);
  std::vector<std::string> header = {"序号", "门窗编号", "楼层", "数量", "单个面积（m2）", "总面积（m2）", "构造编号",
                                     shgc ? "窗太阳得热系数" : "自遮阳系数", "外遮阳编号"};
  // With the surroundings' shading on, the annual external coefficient includes it.
  const TWorkSet* ws = GetCurWorkSet();
  const bool environment = kind == 0 && ws && ws->GetUseEnvShading2();
  if (kind == 0) {
    header.push_back(environment ? "外遮阳系数(含环境遮阳)" : "外遮阳系数");
    header.push_back(shgc ? "综合太阳得热系数" : "综合遮阳系数");
  } else if (kind == 1) {
    header.push_back("夏季外遮阳系数");
    header.push_back("冬季外遮阳系数");
  } else {
    header.push_back("夏季外遮阳系数");
    header.push_back("夏季综合遮阳系数");
  }
  // The longer header with the surroundings' shading needs a wider tenth column, which the first
  // four columns give up: both sets add up to 466.667.
  const std::vector<double> widths =
      environment ? std::vector<double>{31.13, 42.733, 36.79, 31.13, 42.45, 42.45, 39.054, 45.846, 50.94, 58.298, 45.846}
                  : std::vector<double>{32.828, 44.431, 38.488, 38.488, 42.45, 42.45,
                                        39.054, 45.846, 50.94,  45.846, 45.846};
  if (!CheckMeanScRows(list.Length())) {
    writer.AddTableWithHeader(2, 11, widths, header, 1);
    writer.GoToStoryEnd();
    return;
  }
  const int rows = list.Length() + 2;
  CWordTable table = writer.AddTableWithHeader(rows, 11, widths, header, 1);
  const double scale = shgc ? CRptOpen::kShgcPerSc : 1.0;
  for (int i = 0; i < list.Length(); ++i) {
    const CRptOpen& o = list[i];
    const int r = i + 2;
    // Tested on the unscaled coefficient, and it governs the composite figures too, because a
    // composite without the window's own share would mean nothing.
    const bool own = o.m_dSCz > kNoFigure;
    table.SetCellInt(r, 1, r - 1);
    table.SetCellText(r, 2, o.m_sLabel);
    table.SetCellText(r, 3, kind == 0 ? DivideLongStr(o.m_sStoreyDesc, 15, ",") : o.m_sStoreyDesc);
    table.SetCellInt(r, 4, o.m_nCount);
    table.SetCellDouble(r, 5, o.m_dArea, single);
    table.SetCellDouble(r, 6, o.TotalArea(), total);
    table.SetCellInt(r, 7, o.m_iStructId);
    SetFigure(table, r, 8, own, o.m_dSCz * scale, sc);
    table.SetCellText(r, 9, o.m_sShadeName);
    // Written without the check on the window's own figure, since this column shows external
    // shading alone.
    table.SetCellDouble(r, 10, kind == 0 ? o.m_dSCw : o.GetExtSummerSC(), sc);
    if (kind == 0)
      SetFigure(table, r, 11, own, o.ComplexSc() * scale, sc);
    else if (kind == 1)
      table.SetCellDouble(r, 11, o.GetExtWinterSC(), sc);
    else
      SetFigure(table, r, 11, own, o.ComplexScSummer(), sc);
  }
  // One window without a coefficient turns the facade's composite figures into the missing mark,
  // while the area and the external coefficients are still printed.
  const bool known = ListHasSc(list);
  table.SetCellText(rows, 1, "朝向总面积(m2)");
  table.SetCellDouble(rows, 6, list.m_dTotalArea, total);
  table.SetCellText(rows, 7, shgc ? "综合太阳得热系数" : "朝向综合遮阳系数");
  if (kind == 0) {
    table.SetCellDouble(rows, 10, list.m_dSCw, sc);
    SetFigure(table, rows, 11, known, shgc ? list.m_dSHGC : list.m_dComplexSc, sc);
  } else if (kind == 1) {
    // In the two-season form both cells of the total row hold composite values, so both depend on
    // `known`, unlike the external coefficients in the rows above them.
    SetFigure(table, rows, 10, known, list.m_dComplexScSummer, sc);
    SetFigure(table, rows, 11, known, list.m_dComplexScWinter, sc);
  } else {
    table.SetCellDouble(rows, 10, list.m_dScExtSum, sc);
    SetFigure(table, rows, 11, known, list.m_dComplexScSummer, sc);
  }
  table.AddMergeCell(rows, 1, rows, 5);
  table.AddMergeCell(rows, 7, rows, 9);
  table.SetCellShading(rows, 1, CWordTable::kHeaderShading);
  table.SetCellShading(rows, 7, CWordTable::kHeaderShading);
  if (kind != 2)
    FillTableFromTabContent(table, item);
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
}

// Writes the formula picture if its file is found, then a table with each facade's area, weight
// and coefficient and the building's value. With a requirement it adds four rows on the external
// wall and the verdict. Returns 0 and leaves `conclusion` untouched when there is no requirement.
int CWinPerformanceReport::WriteScSummary(CReportItem& item, int kind, bool shgc, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  int sc = 3, k = 3, ratio = 3, single = 3, total = 3;
  GetWindowPrecisions(item, sc, k, ratio, single, total);
  // The building's value has no figure when a window of no shading coefficient takes part.
  bool known = true;
  // Facades without windows are passed over, because ListHasSc gives false for an empty list.
  for (const SOrient& o : kSNEW)
    if ((m_stat.*o.list).Length() > 0)
      known = known && ListHasSc(m_stat.*o.list);
  const double value = m_stat.CalComplexSc() * (shgc ? CRptOpen::kShgcPerSc : 1.0);
  std::string picture;
  if (FindFile(CVesStdSetting::g_stdSet.GetUseScaleArea() == 0 ? "pic\\NewFormulaSC.jpg" : "pic\\FormulaSC.JPG",
               &picture)) {
    // The picture in the first cell of a borderless one-row table, "=value" in the second.
    CWordTable formula = writer.InsertTable(1, 2, 1);
    formula.HideBorders();
    formula.GetTable().SelectCell(1, 1);
    writer.InsertPicture(picture);
    // Only the annual form has a single result to set beside the formula. The seasonal forms show
    // the picture alone.
    if (kind == 0) {
      formula.SetCellText(1, 2, "=");
      if (known)
        formula.AppendCellDouble(1, 2, value, sc);
      else
        formula.AppendCellText(1, 2, CWordTable::kNoFigureText);
    }
    writer.GoToEnd();
    writer.NewParagraph();
  }
  writer.GoToEnd();
  const int req = ReqOf(item);
  // Only the two-season form needs a fifth column. Its narrower widths and those of the
  // four-column forms both add up to 466.667.
  const int cols = kind == 1 ? 5 : 4;
  std::vector<std::string> header = {"朝向", "面积（m2）", "权重系数b"};
  std::vector<double> widths = {113.2, 113.2, 120.275, 119.992};
  if (kind == 0)
    header.push_back(shgc ? "综合太阳得热系数" : "遮阳系数");
  else if (kind == 1) {
    header.push_back("夏季遮阳系数");
    header.push_back("冬季遮阳系数");
    widths = {84.617, 84.9, 99.05, 99.05, 99.05};
  } else
    header.push_back("夏季遮阳系数");
  CWordTable table = writer.AddTableWithHeader(req ? 10 : 6, cols, widths, header, 1);
  table.SetColumnShading(1, CWordTable::kHeaderShading);
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  // Runs parallel to kSNEW, as r - 2 indexes it while the loop walks the facades. Changing one
  // order without the other would print a weight beside the wrong facade.
  const int weights[] = {CVesStdSetting::W_SOUTH, CVesStdSetting::W_NORTH, CVesStdSetting::W_EAST,
                         CVesStdSetting::W_WEST};
  int r = 2;
  for (const SOrient& o : kSNEW) {
    const CRptOpenList& list = m_stat.*o.list;
    const bool has = ListHasSc(list);
    table.SetCellText(r, 1, o.name);
    table.SetCellDouble(r, 2, list.m_dTotalArea, total);
    table.SetCellDouble(r, 3, std.GetScWeight(weights[r - 2]), 2);
    if (kind == 0)
      SetFigure(table, r, 4, has, shgc ? list.m_dSHGC : list.m_dComplexSc, sc);
    else if (kind == 1) {
      SetFigure(table, r, 4, has, list.m_dComplexScSummer, sc);
      SetFigure(table, r, 5, has, list.m_dComplexScWinter, sc);
    } else
      SetFigure(table, r, 4, has, list.m_dComplexScSummer, sc);
    ++r;
  }
  // The annual form joins columns 3 and 4 for one value, which is why it is written to column 3.
  // The seasonal forms join the first three columns and put their values under the matching
  // headers in columns 4 and 5.
  if (kind == 0) {
    table.SetCellText(6, 1, shgc ? "整个建筑综合太阳得热系数" : "整个建筑平均遮阳系数");
    SetFigure(table, 6, 3, known, value, sc);
    table.AddMergeCell(6, 1, 6, 2);
    table.AddMergeCell(6, 3, 6, 4);
  } else {
    table.SetCellText(6, 1, "整个建筑平均遮阳系数");
    SetFigure(table, 6, 4, known, m_stat.CalComplexSummerSc(), sc);
    if (kind == 1)
      SetFigure(table, 6, 5, known, m_stat.CalComplexWinterSc(), sc);
    table.AddMergeCell(6, 1, 6, 3);
  }
  int status = 0;
  if (req != 0) {
    std::string requirement;
    // Supplies the status together with the conclusion and requirement texts used in the last
    // rows.
    status = EvaluateWallCheck(item, conclusion, requirement);
    // A figure the building cannot give (no external wall, a K never entered) reads "－".
    auto wall = [this](const char* key, int decimals) {
      double v = 0.0;
      SEBuilding* b = m_pReport->m_pBuilding;
      // Both a missing building and a return value of 0 or less from CalAttrib lead to the missing
      // mark, so the initial 0.0 is not printed as a result.
      return b && b->CalAttrib(key, v) > 0 ? ftoa(v, decimals) : std::string(CWordTable::kNoFigureText);
    };
    const char* labels[] = {"外墙热工", "检查依据", "标准要求", "检查结论"};
    const std::string texts[] = {StrFormat("K＝%s, D＝%s, ρ＝%s", wall("外墙K", m_nKPrec).c_str(),
                                           wall("外墙D", m_nDPrec).c_str(), wall("外墙ρ", m_nDPrec).c_str()),
                                 item.GetValidation().m_sRef, requirement, conclusion};
    // The trailer follows the building's row 6 and fills rows 7 to 10, the last of the 10 rows
    // created for an item with a requirement.
    for (int t = 0; t < 4; ++t) {
      table.SetCellText(7 + t, 1, labels[t]);
      table.SetCellText(7 + t, 3, texts[t], t == 3 && (status == -1 || status == -3));
      table.AddMergeCell(7 + t, 1, 7 + t, 2);
      table.AddMergeCell(7 + t, 3, 7 + t, cols);
    }
  }
  table.ApplyMerges();
  writer.GoToEnd();
  writer.NewParagraph();
  return status;
}

// ---- window figures per room and per dwelling -----------------------------------------------------

namespace {

// The forms of the room and dwelling tables.
enum ERoomForm { kRoomK, kDwellingK, kRoomSc, kOwnSc };

// Common form of a room and a dwelling, so that one table routine can write both. The figures are
// texts already formatted by the item, and an empty one means that there is no figure.
struct SRoomRow {
  std::string code;  // room or dwelling number
  std::string ratio; // window-to-wall ratio text
  std::string value; // K or shading coefficient text
  std::string limit;
  std::vector<int> structs; // construction ids, each once
  int status = 0;
};

// The rows that share one orientation. Their orientation cells become a single merged cell in the
// table.
struct SRoomGroup {
  std::string orient;
  std::vector<SRoomRow> rows;
};

// Keeps the order of first appearance: 3, 5, 3 is stored as 3, 5.
void AddOnce(std::vector<int>& ids, int id) {
  if (std::find(ids.begin(), ids.end(), id) == ids.end())
    ids.push_back(id);
}

// The ids that the construction library of the current work set knows, one per line.
std::string StructIdLines(const std::vector<int>& ids) {
  TWorkSet* ws = GetCurWorkSet();
  std::string text;
  for (int id : ids) {
    // Without a work set every id is skipped and the cell stays empty.
    if (!ws || !ws->m_structLib.GetStruct(id, nullptr))
      continue;
    text += (text.empty() ? "" : "\r\n") + DoubleToStr(id);
  }
  return text;
}

// The key text of the item's first child names a shading-coefficient quantity.
bool FirstChildIsSc(CReportItem& item) {
  // Only the first child is examined, so it decides the headers for the whole table. An item
  // without children gives false.
  XList<CReportItem>& subs = item.GetChildren();
  return subs.Length() > 0 && subs[0].GetEnKey().find("SC") != std::string::npos;
}

// The room items judge the windows' summer SHGC (their label), not their K.
bool FirstChildIsShgc(CReportItem& item) {
  XList<CReportItem>& subs = item.GetChildren();
  const auto* sub = subs.Length() > 0 ? dynamic_cast<const CSubOriSpcWinOverallItem*>(&subs[0]) : nullptr;
  return sub && sub->GetLabel() == "SHGC";
}

} // namespace

// Chooses the table form from the kind of checks the item groups; an item of another type keeps
// the K form. The layout and the verdict are left to WriteRoomForm, as in the two functions below.
int CWinPerformanceReport::WriteSpaceWinOverall(CReportItem& item, std::string& conclusion) {
  int form = kRoomK;
  if (const auto* g = dynamic_cast<const CRSpcWinOverallItem*>(&item)) {
    if (g->SubItmIsSubOriSpcExtWinSCz())
      form = kOwnSc;
    else if (g->SubItmIsSubOriSpcWinExtSCAllShade())
      form = kRoomSc;
  }
  return WriteRoomForm(item, form, false, conclusion);
}

int CWinPerformanceReport::WriteSpaceWinExtSCAllShade(CReportItem& item, std::string& conclusion) {
  int form = kRoomK;
  if (const auto* g = dynamic_cast<const CRSpcWinExtSCAllShadeItem*>(&item); g && g->SubItmIsSubOriSpcWinExtSCAllShade())
    form = kRoomSc;
  return WriteRoomForm(item, form, false, conclusion);
}

// Has no form for external shading: a dwelling table shows either the windows' own shading
// coefficient or the general K layout.
int CWinPerformanceReport::WriteApartmentWinOverall(CReportItem& item, std::string& conclusion) {
  int form = kDwellingK;
  if (const auto* g = dynamic_cast<const CRAptmtWinOverallItem*>(&item); g && g->SubItmIsSubOriSpcExtWinSCz())
    form = kOwnSc;
  return WriteRoomForm(item, form, true, conclusion);
}

// Validates the item, copies its room or dwelling data into neutral groups and writes them as one
// table by orientation. If the item does not ask for a list, is not a group item or yields no
// rows, the verdict is written as plain text instead. `conclusion` is set in either case, so the
// caller always has something to merge.
int CWinPerformanceReport::WriteRoomForm(CReportItem& item, int form, bool dwellings, std::string& conclusion) {
  CWordWriter& writer = m_pReport->m_writer;
  const int req = ReqOf(item);
  CRItemCheckList checks;
  const int status = item.Validate(checks, m_pReport->m_pBuilding);
  conclusion = GetCheckStatusText(status, req);
  const bool failing = status == -1 || status == -3;

  auto* group = dynamic_cast<CRSpcWinGroupItem*>(&item);
  std::vector<SRoomGroup> groups;
  int n = 0;
  bool onlyFailing = false;
  if (group && group->GetList() == 1) {
    if (auto* apt = dynamic_cast<CRAptmtWinOverallItem*>(group); apt && dwellings) {
      XList<COriAptmtWinKDat> list(1);
      // n sizes the table later, so it has to agree with the number of rows collected here.
      n = apt->GetSpaceWinKDat(list, onlyFailing);
      for (int g = 0; g < list.Length(); ++g) {
        SRoomGroup out{list[g].m_sName, {}};
        for (int i = 0; i < list[g].m_dats.Length(); ++i) {
          const CAptmtWinKDat& d = list[g].m_dats[i];
          SRoomRow row{d.m_sName, d.m_sWinRatio, d.m_sValue, d.m_sLimit, {}, static_cast<int>(d.m_status)};
          // Null windows are skipped, and the ids go through AddOnce, so a dwelling with many
          // windows of one construction names it once.
          for (const SEEnclosure* w : d.m_windows)
            if (w)
              AddOnce(row.structs, w->GetStructureId());
          out.rows.push_back(row);
        }
        groups.push_back(std::move(out));
      }
    } else if (!dwellings) {
      XList<COriSpcWinKDat> list(1);
      n = group->GetSpaceWinKDat(list, onlyFailing);
      for (int g = 0; g < list.Length(); ++g) {
        SRoomGroup out{list[g].m_sName, {}};
        for (int i = 0; i < list[g].m_spaces.Length(); ++i) {
          const CSpcWinKDat& d = list[g].m_spaces[i];
          SRoomRow row{d.m_sSpcCode, d.m_sWinRatio, d.m_sValue, d.m_sLimit, {}, static_cast<int>(d.m_status)};
          for (int id : d.m_winStructs)
            AddOnce(row.structs, id);
          out.rows.push_back(row);
        }
        groups.push_back(std::move(out));
      }
    }
  }
  // From here on `group` is known to be non-null, which the note after the table relies on.
  if (!group || group->GetList() != 1 || n <= 0) {
    TypeCheckText(writer, item, item.GetValidateDesc(), conclusion, !failing);
    return status;
  }

  const bool noResult = veskSet.DoNotGiveResult() != 0;
  // The column that says whether a row passes is dropped when the item lists failures only, where
  // it would read the same in each row, or when results are not to be given.
  const bool x = onlyFailing || noResult;
  const bool scForm = form == kRoomSc || form == kOwnSc;
  std::vector<std::string> header;
  std::vector<double> widths = {58.015, 70.75, 77.542, 56.6, 62.26, 62.26, 79.24};
  const char* number = dwellings ? "户型编号" : "房间编号";
  if (form == kRoomSc)
    header = {"朝向", number, "窗构造编号", "遮阳系数", "标准要求", "", "是否满足"};
  else if (form == kOwnSc) {
    header = {"朝向", number, "窗构造编号", "自遮阳系数", "标准要求", "", "是否满足"};
    // The wider value column takes its space from column 6, so the total stays the same: 76.41 +
    // 42.45 equals 56.6 + 62.26.
    widths = {58.015, 70.75, 77.542, 76.41, 62.26, 42.45, 79.24};
  } else if (FirstChildIsSc(item))
    header = {"朝向", number, "窗构造编号", "遮阳系数", "标准要求", "窗墙比", "是否满足"};
  else if (FirstChildIsShgc(item))
    header = {"朝向", number, "窗构造编号", "SHGC值", "SHGC限值", "窗墙比", "是否满足"};
  else
    header = {"朝向", number, "窗构造编号", "K值", "K限值", "窗墙比", "是否满足"};
  if (x) {
    header.pop_back();
    widths.pop_back();
    // The construction column takes over the width of the dropped one: 77.542 + 79.24 = 156.782.
    widths[2] = 156.782;
  }
  const int cols = static_cast<int>(header.size());
  // One header row, n data rows and three trailer rows unless results are suppressed: 5 rooms give
  // 9 rows or 6.
  CWordTable table = writer.AddTableWithHeader(n + 1 + (noResult ? 0 : 3), cols, widths, header, 1);
  // The shading forms have no ratio column, so the limit spreads over columns 5 and 6 here and in
  // each data row. The grid keeps its column count in all the forms.
  if (scForm)
    table.AddMergeCell(1, 5, 1, 6);
  int r = 2;
  for (const SRoomGroup& g : groups) {
    if (g.rows.empty())
      continue;
    const int first = r;
    table.SetCellText(r, 1, g.orient);
    for (const SRoomRow& row : g.rows) {
      table.SetCellText(r, 2, row.code);
      table.SetCellText(r, 3, StructIdLines(row.structs));
      table.SetCellText(r, 4, row.value.empty() ? std::string(CWordTable::kNoFigureText) : row.value);
      const std::string limit = row.limit.empty() ? std::string(CWordTable::kNoFigureText) : row.limit;
      // The sign is added only to a real limit, so the missing mark stands alone.
      table.SetCellText(r, 5, form == kOwnSc && !row.limit.empty() ? "≥" + limit : limit);
      if (!scForm)
        table.SetCellText(r, 6, row.ratio.empty() ? std::string(CWordTable::kNoFigureText) : row.ratio);
      if (!x)
        table.SetCellText(r, 7, GetCheckStatusText(row.status, req), row.status == -1 || row.status == -3);
      if (scForm)
        table.AddMergeCell(r, 5, r, 6);
      ++r;
    }
    // r already points past the group, so a group in rows 2 to 4 has r = 5 and joins 2 to 4. A
    // group of one row needs no merge.
    if (r - 1 > first)
      table.AddMergeCell(first, 1, r - 1, 1);
  }
  if (!noResult) {
    const char* labels[] = {"标准依据", "标准要求", "结论"};
    const std::string texts[] = {item.GetValidation().m_sRef, item.GetValidateDesc(), conclusion};
    // r runs on from the last data row, so the trailer directly follows the list.
    for (int t = 0; t < 3; ++t, ++r) {
      table.SetCellText(r, 1, labels[t]);
      table.SetCellText(r, 3, texts[t], t == 2 && failing);
      table.AddMergeCell(r, 1, r, 2);
      table.AddMergeCell(r, 3, r, cols);
    }
  }
  table.ApplyMerges();
  writer.GoToEnd();
  // Tells the reader how the list was limited, using the group's own settings. It comes after
  // GoToEnd, so the text lands below the table and not in a cell.
  WriteListLimitNote(group->GetNumber(), group->GetMaxNumber());
  return status;
}

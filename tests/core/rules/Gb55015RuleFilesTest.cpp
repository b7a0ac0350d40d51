// Gb55015RuleFilesTest.cpp - the GB 55015-2021 rule files (公共建筑2021, 公共建筑2021乙类, 居住建筑2021)
// held against their readable sources, data/sys/src/GB55015-2021-PublicLimits.csv and
// -ResidentialLimits.csv, which the test reads on its own: for every climate zone code of the weather
// record (and none), and figures at and around every band bound the source prints (shape coefficient,
// building area, thermal inertia D, storeys, each orientation's window-to-wall ratio), the limit each
// check of the rule file takes is the one the source's rows give for those figures (none where no
// row holds, "不限制" where the cell is "—"), and the check judges a figure at the limit as satisfied
// and one just beyond it as failed. An SHGC cell printed as a pair is read by the source's own column
// header. The test's reading of the text of the rows (zone names, band conditions, value cells) is
// its own; the rule files are only loaded and run. Last, the residential rules run over a model
// building: clause 3.1.16 takes the curtain walls and the doors to an open balcony with the windows,
// clause 3.1.17 every window, the dormer's included.
#include "ItemTestUtil.h"
#include "ModelHouse.h"

#include "../GlobalSettingsGuard.h"
#include "../SourceCsvTestUtil.h"
#include "core/model/QuantityFixture.h"
#include "support/ScopedGlobals.h"

#include "rules/framework/CReportRule.h"
#include "rules/framework/CheckRowNotes.h"
#include "rules/language/CRVarableList.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "base/Text.h"
#include "draftkernel/Ftoa.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kPublicA = "公共建筑2021.std";
const char* const kPublicB = "公共建筑2021乙类.std";
const char* const kResidential = "居住建筑2021.std";
const char* const kPublicCsv = "GB55015-2021-PublicLimits.csv";
const char* const kResidentialCsv = "GB55015-2021-ResidentialLimits.csv";

constexpr double kInf = std::numeric_limits<double>::infinity();
const char* const kOrients[4] = {"东向", "南向", "西向", "北向"};

// ---- The test's reading of the source rows ----

// The zone codes of the weather record (ten times the zone plus the sub-zone) a zone name of the
// source covers; a name of the whole zone covers the record that names the zone alone (20: 寒冷).
std::set<int> ZoneCodes(const std::string& zone) {
  static const std::map<std::string, std::set<int>> kCodes = {
      {"严寒A、B区", {11, 12}},
      {"严寒C区", {13}},
      {"严寒地区", {10, 11, 12, 13}},
      {"严寒A区", {11}},
      {"严寒B区", {12}},
      {"寒冷地区", {20, 21, 22}},
      {"寒冷A区", {21}},
      {"寒冷B区", {22}},
      {"严寒和寒冷地区", {10, 11, 12, 13, 20, 21, 22}},
      {"夏热冬冷地区", {30, 31, 32}},
      {"夏热冬冷A区", {31}},
      {"夏热冬冷B区", {32}},
      {"夏热冬暖地区", {40, 41, 42}},
      {"夏热冬暖A区", {41}},
      {"夏热冬暖B区", {42}},
      {"温和A区", {51}},
      {"温和B区", {52}},
      {"夏热冬暖、温和B区", {40, 41, 42, 52}},
      {"夏热冬冷、温和A区", {30, 31, 32, 51}},
      // A clause of every zone holds whatever the zone, also when the record names none.
      {"all", {0, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51, 52}},
  };
  const auto it = kCodes.find(zone);
  EXPECT_NE(it, kCodes.end()) << "zone name the test does not know: " << zone;
  return it == kCodes.end() ? std::set<int>() : it->second;
}

// A band (lo, hi] of one figure, as a row's condition prints it.
struct Band {
  double lo = -kInf, hi = kInf;
  bool Holds(double v) const { return v > lo + 1e-9 && v <= hi + 1e-9; }
};

double NumberAt(const std::string& s, size_t at) {
  size_t end = at;
  while (end < s.size() && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.'))
    ++end;
  return SourceNum(s.substr(at, end - at));
}
double NumberBefore(const std::string& s, size_t end) {
  size_t at = end;
  while (at > 0 && ((s[at - 1] >= '0' && s[at - 1] <= '9') || s[at - 1] == '.'))
    --at;
  return SourceNum(s.substr(at, end - at));
}

// The band of `figure` in the text: "窗墙面积比≤0.20", "0.20<窗墙面积比≤0.30", "窗墙面积比>0.80",
// "热惰性指标D≤2.5", "A>800", and for storeys "≤3层" / "＞3层". None when the text names no such band.
std::optional<Band> ParseBand(std::string text, const std::string& figure) {
  ReplaceAll(text, "＜", "<");
  ReplaceAll(text, "＞", ">");
  const std::string le = "≤";
  Band b;
  if (figure == "层") {
    const size_t p = text.find("层");
    if (p == std::string::npos)
      return std::nullopt;
    const size_t at = text.find_first_of("0123456789");
    if (at == std::string::npos || at > p)
      return std::nullopt;
    if (text.compare(0, le.size(), le) == 0)
      b.hi = NumberAt(text, at);
    else if (text[0] == '>')
      b.lo = NumberAt(text, at);
    else
      return std::nullopt;
    return b;
  }
  const size_t p = text.find(figure);
  if (p == std::string::npos)
    return std::nullopt;
  if (p > 0 && text[p - 1] == '<')
    b.lo = NumberBefore(text, p - 1);
  const size_t after = p + figure.size();
  if (text.compare(after, le.size(), le) == 0)
    b.hi = NumberAt(text, after + le.size());
  else if (after < text.size() && text[after] == '>')
    b.lo = NumberAt(text, after + 1);
  else
    return std::nullopt;
  return b;
}

// One value part of a cell: a limit, no requirement, or a requirement the checks cannot judge (a
// winter minimum, "冬季≥").
struct Cell {
  enum Kind { kLimit, kNone, kNotJudgeable } kind = kLimit;
  double value = 0;
};
Cell ReadPart(std::string part) {
  if (part == "—" || part == "－" || part == "-")
    return {Cell::kNone, 0};
  if (part.rfind("冬季", 0) == 0)
    return {Cell::kNotJudgeable, 0};
  if (part.rfind("夏季", 0) == 0)
    part = part.substr(std::string("夏季").size());
  for (const std::string sign : {"≤", "≥"})
    if (part.rfind(sign, 0) == 0)
      part = part.substr(sign.size());
  if (!part.empty() && part.back() == '%')
    part.pop_back(); // the caller reads the unit

  return {Cell::kLimit, SourceNum(part)};
}

// The figures of one scenario.
struct Figures {
  int zone = 0; // 0: the record names none
  double shape = 0.4, area = 1000, d = 3.0, storeys = 6;
  double ratio[4] = {0.3, 0.3, 0.3, 0.3};
};

// What the source asks of one figure: nothing (no row holds), a limit, no requirement, or a
// requirement the checks cannot judge.
struct Limit {
  bool known = false;
  Cell cell;
};

// A part of a rule file: the item that judges it (and its child), its limit attribute and the
// figure key the model answers, and whether the limit is an upper one.
struct Part {
  const char* item;
  const char* child; // nullptr: the item itself
  const char* limitKey;
  const char* valueKey;
  bool upper;
  const char* dKey; // the thermal inertia its bands read, if any
};

// The source rows a rule file must judge: medium rows of the file's scope.
struct Source {
  std::vector<SourceCsvRow> rows;
  // The union of the shape-coefficient bands of each table (a "(both)" row holds for all of them).
  std::map<std::string, Band> shapeSpan;
};

Source ReadSource(const char* csv) {
  Source s;
  s.rows = ReadSourceRows(csv);
  for (const SourceCsvRow& r : s.rows) {
    if (const auto b = ParseBand(r.at("column_condition"), "体形系数")) {
      Band& span = s.shapeSpan.try_emplace(r.at("table"), Band{kInf, -kInf}).first->second;
      span.lo = std::min(span.lo, b->lo == -kInf ? 0.0 : b->lo);
      span.hi = std::max(span.hi, b->hi);
    }
  }
  return s;
}

bool Judgeable(const SourceCsvRow& r) { return r.at("confidence") == "medium"; }

// Whether the row's conditions hold for the figures (the window-to-wall ratio of orientation o).
bool RowHolds(const Source& src, const SourceCsvRow& r, const Figures& f, int o, double d) {
  if (!ZoneCodes(r.at("zone")).count(f.zone))
    return false;
  const std::string& rc = r.at("row_condition");
  const std::string& cc = r.at("column_condition");
  for (const std::string* text : {&rc, &cc}) {
    if (const auto b = ParseBand(*text, "窗墙面积比"); b && !b->Holds(f.ratio[o]))
      return false;
    if (const auto b = ParseBand(*text, "体形系数"); b && !b->Holds(f.shape))
      return false;
    if (const auto b = ParseBand(*text, "D"); b && !b->Holds(d))
      return false;
    if (const auto b = ParseBand(*text, "层"); b && !b->Holds(f.storeys))
      return false;
    if (const auto b = ParseBand(*text, "A"); b && !b->Holds(f.area))
      return false;
  }
  // "(both)" of a table with shape-coefficient columns: either column.
  if (cc == "(both)") {
    const auto span = src.shapeSpan.find(r.at("table"));
    if (span != src.shapeSpan.end() && !span->second.Holds(f.shape))
      return false;
  }
  return true;
}

// The cell of orientation o (0 east .. 3 north; -1 none) in a row's value: a pair is split as the
// row's header orders it (public: 东、南、西向/北向; residential 3.1.9-3, -5: 东、西向/南向, no north);
// Table 3.1.9-4 names each orientation in its column condition.
std::optional<Cell> RowCell(const SourceCsvRow& r, int o) {
  const std::string& printed = r.at("value_as_printed");
  const std::string& cc = r.at("column_condition");
  if (cc.rfind("夏季SHGC ", 0) == 0) {
    const std::string side = cc.substr(std::string("夏季SHGC ").size());
    const bool mine = (side == "西向" && o == 2) || (side == "东、南向" && (o == 0 || o == 1)) ||
                      (side == "北向" && o == 3);
    if (!mine)
      return std::nullopt;
    return ReadPart(printed);
  }
  // A cell that names the east and west windows alone ("夏季东西向≤0.55", Table 3.1.9-2) limits those
  // and sets nothing for the south and north ones.
  {
    std::string part = printed;
    if (part.rfind("夏季", 0) == 0)
      part = part.substr(std::string("夏季").size());
    if (part.rfind("东西向", 0) == 0)
      return o == 0 || o == 2 ? ReadPart(part.substr(std::string("东西向").size())) : Cell{Cell::kNone, 0};
  }
  // The header of Tables 3.1.9-3 and -5 names 东、西向/南向 only: a north window has no cell.
  const bool eastWestSouth = r.at("notes").find("东、西向/南向") != std::string::npos;
  if (eastWestSouth && o == 3)
    return std::nullopt;
  const size_t slash = printed.find('/');
  if (slash == std::string::npos)
    return ReadPart(printed);
  const std::string first = printed.substr(0, slash), second = printed.substr(slash + 1);
  // A skylight's pair: its parts name their season; a winter minimum makes it not judgeable.
  if (o < 0) {
    if (first.rfind("冬季", 0) == 0 || second.rfind("冬季", 0) == 0)
      return Cell{Cell::kNotJudgeable, 0};
    if (first.rfind("夏季", 0) == 0)
      return ReadPart(first);
    ADD_FAILURE() << "a pair of no orientation without its season: " << printed;
    return std::nullopt;
  }
  if (cc.find("东、南、西向/北向") != std::string::npos)
    return ReadPart(o == 3 ? second : first);
  if (eastWestSouth) {
    if (r.at("row_condition") == "东西向外窗" && o == 1)
      return std::nullopt; // a row of the east and west windows
    return ReadPart(o == 1 ? second : first);
  }
  ADD_FAILURE() << "a pair without an order the test can read: " << printed;
  return std::nullopt;
}

// The limit the source gives the part's figure: every judgeable row of the element that holds for
// the figures; rows that disagree fail the test.
Limit SourceLimit(const Source& src, const std::vector<const SourceCsvRow*>& rows, const Figures& f, int o,
                  double d) {
  Limit out;
  for (const SourceCsvRow* r : rows) {
    if (!RowHolds(src, *r, f, o < 0 ? 0 : o, d))
      continue;
    // A row of east and west windows holds for them only.
    if (r->at("row_condition") == "东西向外窗" && (o == 1 || o == 3))
      continue;
    const std::optional<Cell> cell = RowCell(*r, o);
    if (!cell)
      continue;
    if (out.known) {
      EXPECT_TRUE(out.cell.kind == cell->kind && std::fabs(out.cell.value - cell->value) < 1e-9)
          << "two rows give different limits: " << r->at("table") << " " << r->at("element");
      continue;
    }
    out.known = true;
    out.cell = *cell;
  }
  return out;
}

// The limit of a public table: the rows' limit; where no row of the part holds for the zone although
// a table of the same number covers the zone (it has rows of other parts there), the table does not
// limit the part in that zone: no requirement (the severe-cold SHGC, the ground outside the
// severe-cold and cold zones). A zone no table covers, or a band the rows leave out, stays unknown.
Limit PublicLimit(const Source& src, const std::vector<const SourceCsvRow*>& rows, const Figures& f, int o,
                  double d) {
  Limit out = SourceLimit(src, rows, f, o, d);
  if (out.known || f.zone == 0 || rows.empty())
    return out;
  for (const SourceCsvRow* r : rows)
    if (ZoneCodes(r->at("zone")).count(f.zone))
      return out; // the part has rows in the zone: a band they leave out is not known
  const std::string& table = rows.front()->at("table");
  const std::string number = table.substr(0, table.rfind('-'));
  for (const SourceCsvRow& r : src.rows)
    if (Judgeable(r) && r.at("table").rfind(number + "-", 0) == 0 && ZoneCodes(r.at("zone")).count(f.zone)) {
      out.known = true;
      out.cell = {Cell::kNone, 0};
      break;
    }
  return out;
}

const int kZones[] = {0, 10, 11, 12, 13, 20, 21, 22, 30, 31, 32, 40, 41, 42, 50, 51, 52};

// The limit `perZone` gives the figures, and for a record that names the zone alone (10, 20, 30, 40,
// 50: no row of its own holds) the limit on which every sub-zone of it agrees: none when one has
// none or two differ. The sub-zones are the codes of kZones under the same first level.
template <class PerZone>
Limit AgreedOverSubZones(const Figures& f, PerZone perZone) {
  const Limit direct = perZone(f);
  if (direct.known || f.zone <= 0 || f.zone % 10 != 0)
    return direct;
  std::optional<Limit> agreed;
  for (int sub : kZones) {
    if (sub / 10 != f.zone / 10 || sub % 10 == 0)
      continue;
    Figures g = f;
    g.zone = sub;
    const Limit l = perZone(g);
    if (!l.known)
      return Limit{};
    if (agreed && (agreed->cell.kind != l.cell.kind || std::fabs(agreed->cell.value - l.cell.value) > 1e-9))
      return Limit{};
    agreed = l;
  }
  return agreed ? *agreed : Limit{};
}

// The verdict the checks give a figure against what the source asks of it; a part without a
// requirement concludes `none`.
Vesk::CheckStatus Verdict(const Limit& l, double figure, bool upper, Vesk::CheckStatus none = Vesk::kCheckNotNeeded) {
  if (!l.known || l.cell.kind == Cell::kNotJudgeable)
    return Vesk::kCheckUnknown;
  if (l.cell.kind == Cell::kNone)
    return none;
  const bool meets = upper ? figure <= l.cell.value + 1e-9 : figure >= l.cell.value - 1e-9;
  return meets ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
}

// What the checks conclude for a record that names the zone alone (10, 20 ... 50): the figures are
// judged under each of its sub-zones; all failing fail, one failing among others that do not leaves
// it open, none failing meets (or needs nothing when none needs anything); one unknown leaves it
// open. Any other zone concludes its own verdict.
template <class PerZone>
Vesk::CheckStatus OverSubZones(int zone, PerZone verdictIn) {
  if (zone <= 0 || zone % 10 != 0)
    return verdictIn(zone);
  bool anyFailed = false, allFailed = true, anyMet = false, any = false;
  for (int sub : kZones) {
    if (sub / 10 != zone / 10 || sub % 10 == 0)
      continue;
    const Vesk::CheckStatus s = verdictIn(sub);
    if (s != Vesk::kCheckSatisfied && s != Vesk::kCheckNotNeeded && s != Vesk::kCheckFailed)
      return Vesk::kCheckUnknown;
    any = true;
    anyFailed = anyFailed || s == Vesk::kCheckFailed;
    allFailed = allFailed && s == Vesk::kCheckFailed;
    anyMet = anyMet || s == Vesk::kCheckSatisfied;
  }
  if (!any)
    return Vesk::kCheckUnknown;
  if (allFailed)
    return Vesk::kCheckFailed;
  if (anyFailed)
    return Vesk::kCheckUnknown;
  return anyMet ? Vesk::kCheckSatisfied : Vesk::kCheckNotNeeded;
}

// The probes of a figure: each bound the rows print, a step below it and at it... as the band
// conditions need them ((lo, hi]: at the bound and just above it), and a value inside.
std::vector<double> Probes(const std::vector<SourceCsvRow>& rows, const std::string& figure, double step,
                           std::vector<double> extra) {
  std::set<double> out(extra.begin(), extra.end());
  for (const SourceCsvRow& r : rows)
    for (const char* c : {"row_condition", "column_condition"})
      if (const auto b = ParseBand(r.at(c), figure))
        for (double bound : {b->lo, b->hi})
          if (std::isfinite(bound)) {
            out.insert(bound);
            out.insert(std::round((bound + step) * 1000) / 1000);
          }
  return {out.begin(), out.end()};
}

// ---- The fixture: a shipped standard applied, its rule file loaded ----

class Gb55015RuleFiles : public ::testing::Test {
protected:
  void Load(const char* stdFile) {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + stdFile));
    AdsOutCapture out;
    ASSERT_TRUE(InitReportRule(false)) << stdFile << ": " << out.Text();
    ASSERT_EQ(out.Text(), "") << stdFile;
  }
  CReportItem* Item(const Part& p) {
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey(p.item);
    EXPECT_NE(item, nullptr) << p.item;
    if (item && p.child) {
      item = item->FindChildItemByChsKey(p.child);
      EXPECT_NE(item, nullptr) << p.child;
    }
    return item;
  }
  // The building's answers for the figures (the zone unknown when 0).
  void Answer(const Figures& f) {
    // The project's figures were computed: it stores the building area with the shape coefficient.
    m_ws.m_curEnvSetting.SetBuildingArea(f.area);
    m_ws.m_curEnvSetting.SetBuildingExtSurfArea(f.area); // a computed surface and volume beside it
    m_ws.m_curEnvSetting.SetBuildingVolumn(3.0 * f.area);
    m_building.SetWorkSet(&m_ws);
    m_building.answers.clear();
    m_building.answers["气候区划代码"] = f.zone ? std::pair<int, double>{1, f.zone} : std::pair<int, double>{0, 0.0};
    m_building.answers["体形系数"] = {1, f.shape};
    m_building.answers["建筑面积"] = {1, f.area};
    m_building.answers["地上层数"] = {1, f.storeys};
    for (int o = 0; o < 4; ++o)
      m_building.answers[std::string("窗墙比-") + kOrients[o]] = {1, f.ratio[o]};
  }
  // The value the rule file gave a limit attribute, or none.
  std::optional<double> Given(CReportItem& item, const std::string& key) {
    const CRItemAttrib* a = item.FindAttribByKey(key.c_str());
    EXPECT_NE(a, nullptr) << item.GetChsName() << ": " << key;
    if (!a || !a->HasValue())
      return std::nullopt;
    // The text "不限制" sets no requirement, as a limit above 9 does.
    if (a->GetExtVal() && a->GetExtVal()->GetKind() == CROperand::kText)
      return a->GetExtVal()->GetText() == "不限制" ? std::optional<double>(10.0) : std::nullopt;
    return a->m_dValue;
  }

  GlobalSettingsGuard m_globals;
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  CReportRuleScope m_scope;
  TWorkSet m_ws; // outlives the building that points to it
  TableBuilding m_building;
};

// The rule file's limit against the source's: none, "不限制" (a limit above 9), or the value.
void ExpectLimit(const Limit& expected, const std::optional<double>& given, const std::string& what) {
  SCOPED_TRACE(what);
  if (!expected.known || expected.cell.kind == Cell::kNotJudgeable) {
    EXPECT_FALSE(given.has_value()) << "limit " << (given ? *given : 0.0) << " where the source gives none";
    return;
  }
  ASSERT_TRUE(given.has_value()) << "no limit where the source gives one";
  if (expected.cell.kind == Cell::kNone) {
    EXPECT_GT(*given, 9.0) << "the source sets no requirement";
  } else {
    EXPECT_NEAR(*given, expected.cell.value, 1e-9);
  }
}

// The scenario's judgement of a part with a known limit: the figure at the limit satisfies it,
// one a hundredth beyond fails it.
double FigureFor(const Limit& l, bool upper, bool beyond) {
  if (!l.known || l.cell.kind != Cell::kLimit)
    return upper ? 0.35 : 1.0;
  return l.cell.value + (beyond ? (upper ? 0.01 : -0.01) : 0.0);
}

std::vector<const SourceCsvRow*> RowsOf(const std::vector<SourceCsvRow>& rows, const std::string& table,
                                         const std::vector<std::string>& elements, const std::string& quantity) {
  std::vector<const SourceCsvRow*> out;
  for (const SourceCsvRow& r : rows) {
    const std::string t = r.at("table").empty() ? r.at("clause") : r.at("table");
    if (t.rfind(table, 0) != 0 || !Judgeable(r) || r.at("quantity").rfind(quantity, 0) != 0)
      continue;
    for (const std::string& e : elements)
      if (r.at("element") == e)
        out.push_back(&r);
  }
  return out;
}

// Clause 3.1.18's limit as the source prints it, "≥1/7": the fraction, worked out here.
double OneSeventhOfTheSource(const Source& src) {
  std::string printed;
  for (const SourceCsvRow& r : src.rows)
    if (r.at("clause") == "3.1.18")
      printed = r.at("value_as_printed");
  EXPECT_EQ(printed.rfind("≥", 0), 0u) << printed;
  const std::string fraction = printed.substr(std::string("≥").size());
  const size_t slash = fraction.find('/');
  EXPECT_NE(slash, std::string::npos) << printed;
  if (slash == std::string::npos)
    return std::nan("");
  return SourceNum(fraction.substr(0, slash)) / SourceNum(fraction.substr(slash + 1));
}

// What clause 3.1.14 asks of a room in a zone, by the test's reading of the source rows: nothing
// (the clause names neither the zone nor any of its sub-zones), no conclusion (no zone, or a zone
// named without its sub-zone whose sub-zones are asked different things), or minimum shares of which
// one must hold: of the floor (og) or of the window area (ow), as fractions.
struct SVentilation {
  enum Kind { kFree, kUnknown, kJudged } kind = kFree;
  std::optional<double> floor, window;
  bool operator==(const SVentilation&) const = default;
  // The verdict on a room's shares (full values; a window share of a room without windows is none).
  Vesk::CheckStatus Judge(double og, std::optional<double> ow) const {
    if (kind == kFree)
      return Vesk::kCheckNotNeeded;
    if (kind == kUnknown)
      return Vesk::kCheckUnknown;
    const bool ok = (floor && og >= *floor) || (window && ow && *ow >= *window);
    return ok ? Vesk::kCheckSatisfied : Vesk::kCheckFailed;
  }
};

SVentilation VentilationFor(const Source& src, int zone) {
  if (zone == 0)
    return {SVentilation::kUnknown, std::nullopt, std::nullopt};
  SVentilation v;
  for (const SourceCsvRow& r : src.rows) {
    if (r.at("clause") != "3.1.14" || !Judgeable(r) || !ZoneCodes(r.at("zone")).count(zone))
      continue;
    EXPECT_EQ(r.at("comparison"), ">=");
    EXPECT_EQ(r.at("unit"), "%");
    const std::string& of = r.at("row_condition");
    const double share = SourceNum(r.at("value")) / 100.0;
    v.kind = SVentilation::kJudged;
    if (of.rfind("占房间地面面积", 0) == 0)
      v.floor = share;
    else if (of.rfind("占外窗面积", 0) == 0)
      v.window = share;
    else
      ADD_FAILURE() << "share of what: " << of;
  }
  if (v.kind == SVentilation::kJudged || zone % 10 != 0)
    return v;
  // A zone named alone: what all its sub-zones are asked, when they agree.
  std::vector<SVentilation> subs;
  for (int sub = zone + 1; sub <= zone + 3; ++sub)
    if (ZoneCodes("all").count(sub))
      subs.push_back(VentilationFor(src, sub));
  for (const SVentilation& sub : subs)
    if (!(sub == subs.front()))
      return {SVentilation::kUnknown, std::nullopt, std::nullopt};
  return subs.empty() ? v : subs.front();
}

} // namespace

// Every row of the sources is either judged by a check or says why not; the rows a file judges are
// of medium confidence, and every row names its record of the transcription.
TEST_F(Gb55015RuleFiles, every_source_row_is_judged_or_says_why_not) {
  for (const char* csv : {kPublicCsv, kResidentialCsv}) {
    SCOPED_TRACE(csv);
    const auto rows = ReadSourceRows(csv);
    ASSERT_GT(rows.size(), 200u);
    for (const SourceCsvRow& r : rows) {
      const std::string what = r.at("table") + " " + r.at("zone") + " " + r.at("element");
      EXPECT_NE(r.at("judged_by").empty(), r.at("not_judged").empty()) << what;
      if (!r.at("judged_by").empty()) {
        EXPECT_EQ(r.at("confidence"), "medium") << what;
      }
      if (r.at("confidence") != "medium") {
        EXPECT_FALSE(r.at("not_judged").empty()) << what;
      }
      EXPECT_NE(r.at("source").find("EXCEED2050/building-code-kb@3adec2502bc729a3433f7740cb9722c8847b3097"),
                std::string::npos)
          << what;
    }
  }
}

// 甲类公共建筑: Tables 3.1.10-1 to -6 for the opaque parts, the windows of each orientation and the
// transparent roof, by zone, shape coefficient, thermal inertia and window-to-wall ratio.
TEST_F(Gb55015RuleFiles, public_class_a_limits_are_those_of_tables_3_1_10) {
  const Source src = ReadSource(kPublicCsv);
  const std::string t = "3.1.10";
  const struct {
    Part part;
    std::vector<const SourceCsvRow*> rows;
  } parts[] = {
      {{"屋顶构造", nullptr, "限值-屋顶K", "屋顶K", true, "屋顶D"}, RowsOf(src.rows, t, {"屋面"}, "传热系数")},
      {{"外墙构造", nullptr, "限值-外墙K", "外墙K", true, "外墙D"},
       RowsOf(src.rows, t, {"外墙(包括非透光幕墙)"}, "传热系数")},
      {{"挑空楼板", nullptr, "限值-挑空楼板K", "挑空楼板K", true, nullptr},
       RowsOf(src.rows, t, {"底面接触室外空气的架空或外挑楼板"}, "传热系数")},
      {{"周边地面", nullptr, "限值-周边地面保温层R", "周边地面保温层R", false, nullptr},
       RowsOf(src.rows, t, {"周边地面"}, "保温材料层热阻")},
      {{"采暖地下室外墙", nullptr, "限值-采暖地下室外墙保温层R", "采暖地下室外墙保温层R", false, nullptr},
       RowsOf(src.rows, t, {"供暖地下室与土壤接触的外墙", "供暖、空调地下室外墙(与土壤接触的墙)"}, "保温材料层热阻")},
  };
  const auto skyK = RowsOf(src.rows, t, {"屋顶透光部分(屋顶透光部分面积≤20%)"}, "传热系数");
  const auto skyH = RowsOf(src.rows, t, {"屋顶透光部分(屋顶透光部分面积≤20%)"}, "太阳得热系数");
  const auto winK = RowsOf(src.rows, t, {"单一立面外窗(包括透光幕墙)"}, "传热系数");
  const auto winH = RowsOf(src.rows, t, {"单一立面外窗(包括透光幕墙)"}, "太阳得热系数");
  for (const auto& p : parts)
    EXPECT_FALSE(p.rows.empty()) << p.part.item;
  ASSERT_EQ(winK.size(), 72u); // eight bands of six tables, two shape columns in three of them
  const auto shapes = Probes(src.rows, "体形系数", 0.01, {0.25});
  const auto ds = Probes(src.rows, "D", 0.01, {});
  // The window ratios, four at a time (one per orientation).
  auto ratios = Probes(src.rows, "窗墙面积比", 0.01, {0.1});
  while (ratios.size() % 4)
    ratios.push_back(0.5);

  // Scenarios: the shape-coefficient probes where the tables have shape columns (severe-cold and
  // cold zones), the D probes where they have D bands, each with the ratio probes four at a time.
  std::vector<Figures> scenarios;
  int combo = 0;
  for (int zone : kZones) {
    const bool shaped = zone > 0 && zone < 30;
    for (double shape : shaped ? shapes : std::vector<double>{0.4})
      for (double d : shaped ? std::vector<double>{3.0} : ds)
        for (size_t r0 = 0, turn = combo++; r0 < ratios.size(); r0 += 4, ++turn) {
          Figures f;
          f.zone = zone;
          f.shape = shape;
          f.d = d;
          for (int o = 0; o < 4; ++o)
            f.ratio[o] = ratios[r0 + o];
          // Orientations turn from scenario to scenario, so every ratio meets every orientation.
          std::rotate(f.ratio, f.ratio + (turn % 4), f.ratio + 4);
          scenarios.push_back(f);
        }
  }
  int scenario = 0, judged = 0;
  for (const Figures& f : scenarios) {
          const double d = f.d;
          const bool beyond = scenario++ % 2 == 1;
          SCOPED_TRACE(testing::Message() << "zone " << f.zone << ", S " << f.shape << ", D " << d << ", ratios "
                                          << f.ratio[0] << "/" << f.ratio[1] << "/" << f.ratio[2] << "/"
                                          << f.ratio[3] << (beyond ? ", beyond" : ", at the limit"));
          Load(kPublicA);
          Answer(f);
          std::map<std::string, Limit> expected;
          for (const auto& p : parts) {
            const Limit l = PublicLimit(src, p.rows, f, -1, d);
            expected[p.part.item] = l;
            m_building.answers[p.part.valueKey] = {1, FigureFor(l, p.part.upper, beyond)};
            if (p.part.dKey)
              m_building.answers[p.part.dKey] = {1, d};
          }
          const Limit lk = PublicLimit(src, skyK, f, -1, d), lh = PublicLimit(src, skyH, f, -1, d);
          m_building.answers["天窗K"] = {1, FigureFor(lk, true, false)};
          m_building.answers["天窗SHGC"] = {1, FigureFor(lh, true, beyond)};
          Limit wk[4], wh[4];
          for (int o = 0; o < 4; ++o) {
            wk[o] = PublicLimit(src, winK, f, o, d);
            wh[o] = PublicLimit(src, winH, f, o, d);
            // East and south at the limit, west and north beyond it.
            m_building.answers[std::string("外窗K-") + kOrients[o]] = {1, FigureFor(wk[o], true, o >= 2)};
            m_building.answers[std::string("外窗SHGC-") + kOrients[o]] = {1, FigureFor(wh[o], true, o >= 2)};
          }
          // The ground and basement parts are there (the model answers their K).
          m_building.answers["周边地面K"] = {1, 0.5};
          m_building.answers["采暖地下室外墙K"] = {1, 0.5};
          ASSERT_TRUE(CReportRule::g_pCurRule->Evaluate(m_building));

          for (const auto& p : parts) {
            CReportItem* item = Item(p.part);
            ASSERT_NE(item, nullptr);
            const Limit& l = expected[p.part.item];
            ExpectLimit(l, Given(*item, p.part.limitKey), p.part.item);
            CRItemCheckList rows;
            const Vesk::CheckStatus s = item->Validate(rows, &m_building);
            if (!l.known) {
              const double figure = m_building.answers[p.part.valueKey].second;
              EXPECT_EQ(s, OverSubZones(f.zone, [&](int sub) {
                          Figures g = f;
                          g.zone = sub;
                          return Verdict(PublicLimit(src, p.rows, g, -1, d), figure, p.part.upper);
                        }))
                  << p.part.item;
            } else if (l.cell.kind == Cell::kNone) {
              // No requirement: the part needs no verdict.
              EXPECT_EQ(s, Vesk::kCheckNotNeeded) << p.part.item;
            } else if (l.cell.kind == Cell::kLimit) {
              EXPECT_EQ(s, beyond ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << p.part.item;
              ++judged;
            }
          }
          // The transparent roof: K at its limit, SHGC at it or beyond it; a part without a limit
          // leaves the whole undetermined unless the other part fails.
          {
            CReportItem* sky = CReportRule::g_pCurRule->GetItemByChsKey("屋顶透光部分热工性能");
            ASSERT_NE(sky, nullptr);
            ExpectLimit(lk, Given(*sky, "限值-天窗K"), "天窗K");
            ExpectLimit(lh, Given(*sky, "限值-天窗SHGC"), "天窗SHGC");
            const bool kKnown = lk.known && lk.cell.kind == Cell::kLimit;
            const bool hKnown = lh.known && lh.cell.kind == Cell::kLimit;
            const bool hFree = lh.known && lh.cell.kind == Cell::kNone; // K alone decides
            const Vesk::CheckStatus expect = hKnown && beyond              ? Vesk::kCheckFailed
                                             : kKnown && (hKnown || hFree) ? Vesk::kCheckSatisfied
                                                                           : Vesk::kCheckUnknown;
            CRVarableList vars;
            ASSERT_TRUE(sky->AppendParameters(vars));
            EXPECT_EQ(sky->GetValidation().m_table.Evaluate(vars), expect) << "屋顶透光部分";
          }
          // The windows: each orientation's row judges its own figures against its band's limit.
          for (const char* child : {"外窗传热系数", "外窗太阳得热系数"}) {
            const bool isK = std::string(child) == "外窗传热系数";
            CReportItem* item = Item({"外窗", child, "", "", true, nullptr});
            ASSERT_NE(item, nullptr);
            CRItemCheckList rows;
            item->Validate(rows, &m_building);
            for (int o = 0; o < 4; ++o) {
              const Limit& l = isK ? wk[o] : wh[o];
              ExpectLimit(l, Given(*item, std::string(isK ? "限值-外窗K-" : "限值-外窗SHGC-") + kOrients[o]),
                          std::string(child) + " " + kOrients[o]);
              const Row* row = nullptr;
              const auto all = Rows(rows);
              for (const Row& r : all)
                if (r.title.size() > 6 && r.title.compare(r.title.size() - 6, 6, kOrients[o]) == 0)
                  row = &r;
              ASSERT_NE(row, nullptr) << child << " " << kOrients[o];
              const double figure = m_building.answers[std::string(isK ? "外窗K-" : "外窗SHGC-") + kOrients[o]].second;
              const int expect = !l.known ? OverSubZones(f.zone, [&](int sub) {
                                   Figures g = f;
                                   g.zone = sub;
                                   return Verdict(PublicLimit(src, isK ? winK : winH, g, o, d), figure, true);
                                 })
                                 : l.cell.kind == Cell::kNotJudgeable ? Vesk::kCheckUnknown
                                 : l.cell.kind == Cell::kNone                   ? Vesk::kCheckNotNeeded
                                 : o >= 2                                        ? Vesk::kCheckFailed
                                                                                 : Vesk::kCheckSatisfied;
              EXPECT_EQ(row->status, expect) << child << " " << kOrients[o] << ": " << row->require;
              judged += l.known && l.cell.kind == Cell::kLimit ? 1 : 0;
            }
          }
  }
  EXPECT_GT(judged, 500);
}

// 乙类公共建筑: Tables 3.1.11-1 and -2, one limit per zone whatever the figures; a cell "—" sets no
// requirement.
TEST_F(Gb55015RuleFiles, public_class_b_limits_are_those_of_tables_3_1_11) {
  const Source src = ReadSource(kPublicCsv);
  const std::string t = "3.1.11";
  const struct {
    Part part;
    std::vector<const SourceCsvRow*> rows;
  } parts[] = {
      {{"屋顶构造", nullptr, "限值-屋顶K", "屋顶K", true, nullptr}, RowsOf(src.rows, t, {"屋面"}, "传热系数")},
      {{"外墙构造", nullptr, "限值-外墙K", "外墙K", true, nullptr},
       RowsOf(src.rows, t, {"外墙(包括非透光幕墙)"}, "传热系数")},
      {{"挑空楼板", nullptr, "限值-挑空楼板K", "挑空楼板K", true, nullptr},
       RowsOf(src.rows, t, {"底面接触室外空气的架空或外挑楼板"}, "传热系数")},
  };
  const auto winK = RowsOf(src.rows, t, {"单一立面外窗(包括透光幕墙)"}, "传热系数");
  const auto winH = RowsOf(src.rows, t, {"单一立面外窗(包括透光幕墙)"}, "太阳得热系数");
  const auto skyK = RowsOf(src.rows, t, {"屋顶透光部分(屋顶透光部分面积≤20%)"}, "传热系数");
  const auto skyH = RowsOf(src.rows, t, {"屋顶透光部分(屋顶透光部分面积≤20%)"}, "太阳得热系数");
  ASSERT_EQ(winK.size(), 5u);
  int judged = 0;
  for (int zone : kZones)
    for (bool beyond : {false, true}) {
      SCOPED_TRACE(testing::Message() << "zone " << zone << (beyond ? ", beyond" : ", at the limit"));
      Figures f;
      f.zone = zone;
      Load(kPublicB);
      Answer(f);
      std::map<std::string, Limit> expected;
      for (const auto& p : parts) {
        expected[p.part.item] = PublicLimit(src, p.rows, f, -1, f.d);
        m_building.answers[p.part.valueKey] = {1, FigureFor(expected[p.part.item], true, beyond)};
      }
      const Limit lk = PublicLimit(src, skyK, f, -1, f.d), lh = PublicLimit(src, skyH, f, -1, f.d);
      Limit wk[4], wh[4];
      for (int o = 0; o < 4; ++o) {
        wk[o] = PublicLimit(src, winK, f, o, f.d);
        wh[o] = PublicLimit(src, winH, f, o, f.d);
        m_building.answers[std::string("外窗K-") + kOrients[o]] = {1, FigureFor(wk[o], true, beyond)};
        m_building.answers[std::string("外窗SHGC-") + kOrients[o]] = {1, FigureFor(wh[o], true, beyond)};
      }
      ASSERT_TRUE(CReportRule::g_pCurRule->Evaluate(m_building));
      for (const auto& p : parts) {
        CReportItem* item = Item(p.part);
        ASSERT_NE(item, nullptr);
        const Limit& l = expected[p.part.item];
        ExpectLimit(l, Given(*item, p.part.limitKey), p.part.item);
        CRItemCheckList rows;
        const Vesk::CheckStatus s = item->Validate(rows, &m_building);
        const double figure = m_building.answers[p.part.valueKey].second;
        const Vesk::CheckStatus want = !l.known ? OverSubZones(zone, [&](int sub) {
                                         Figures g = f;
                                         g.zone = sub;
                                         return Verdict(PublicLimit(src, p.rows, g, -1, f.d), figure, true,
                                                        Vesk::kCheckSatisfied);
                                       })
                                       : l.cell.kind == Cell::kNone ? Vesk::kCheckSatisfied // K ≤ 10
                                       : beyond                      ? Vesk::kCheckFailed
                                                                     : Vesk::kCheckSatisfied;
        EXPECT_EQ(s, want) << p.part.item;
        judged += l.known ? 1 : 0;
      }
      CReportItem* sky = CReportRule::g_pCurRule->GetItemByChsKey("屋顶透光部分热工性能");
      ASSERT_NE(sky, nullptr);
      ExpectLimit(lk, Given(*sky, "限值-天窗K"), "天窗K");
      ExpectLimit(lh, Given(*sky, "限值-天窗SHGC"), "天窗SHGC");
      for (const char* child : {"外窗传热系数", "外窗太阳得热系数"}) {
        const bool isK = std::string(child) == "外窗传热系数";
        CReportItem* item = Item({"外窗", child, "", "", true, nullptr});
        ASSERT_NE(item, nullptr);
        CRItemCheckList rows;
        item->Validate(rows, &m_building);
        const auto all = Rows(rows);
        for (int o = 0; o < 4; ++o) {
          const Limit& l = isK ? wk[o] : wh[o];
          ExpectLimit(l, Given(*item, std::string(isK ? "限值-外窗K-" : "限值-外窗SHGC-") + kOrients[o]),
                      std::string(child) + " " + kOrients[o]);
          const Row* row = nullptr;
          for (const Row& r : all)
            if (r.title.size() > 6 && r.title.compare(r.title.size() - 6, 6, kOrients[o]) == 0)
              row = &r;
          ASSERT_NE(row, nullptr);
          const double figure = m_building.answers[std::string(isK ? "外窗K-" : "外窗SHGC-") + kOrients[o]].second;
          const int expect = !l.known ? OverSubZones(zone, [&](int sub) {
                               Figures g = f;
                               g.zone = sub;
                               return Verdict(PublicLimit(src, isK ? winK : winH, g, o, f.d), figure, true);
                             })
                             : l.cell.kind == Cell::kNone ? Vesk::kCheckNotNeeded
                             : beyond                      ? Vesk::kCheckFailed
                                                           : Vesk::kCheckSatisfied;
          EXPECT_EQ(row->status, expect) << child << " " << kOrients[o] << ": " << row->require;
          if (l.known && l.cell.kind == Cell::kNone) {
            EXPECT_EQ(row->require, std::string(isK ? "K" : "SHGC") + "(不限制)");
          }
        }
      }
    }
  EXPECT_GT(judged, 20);
}

// Clauses 3.1.3 (both classes) and 3.1.6 (甲类): the shape coefficient of the severe-cold and cold
// zones by the building's area (the row the transcription gives cleanly only), the transparent roof
// share in every zone.
TEST_F(Gb55015RuleFiles, public_shape_coefficient_and_transparent_roof_are_those_of_3_1_3_and_3_1_6) {
  const Source src = ReadSource(kPublicCsv);
  const auto shapeRows = RowsOf(src.rows, "3.1.3", {"建筑"}, "体形系数");
  ASSERT_EQ(shapeRows.size(), 1u); // the garbled row is low
  // The clause asks nothing of the other zones.
  std::set<int> clauseZones;
  for (const SourceCsvRow& r : src.rows)
    if (r.at("clause") == "3.1.3") {
      EXPECT_NE(r.at("evidence").find("严寒和寒冷地区公共建筑体形系数"), std::string::npos);
      clauseZones = ZoneCodes(r.at("zone"));
    }
  const auto skyRows = RowsOf(src.rows, "3.1.6", {"屋面透光部分"}, "面积比");
  ASSERT_EQ(skyRows.size(), 1u);
  ASSERT_EQ(skyRows[0]->at("unit"), "%");
  const double skyLimit = SourceNum(skyRows[0]->at("value")) / 100.0;

  const auto areas = Probes(src.rows, "A", 0.01, {300.0, 500.0});
  const auto shapes = Probes(src.rows, "体形系数", 0.01, {0.4, 0.41});
  for (const char* stdFile : {kPublicA, kPublicB})
    for (int zone : kZones)
      for (double area : areas)
        for (double shape : shapes) {
          SCOPED_TRACE(testing::Message() << stdFile << ", zone " << zone << ", A " << area << ", S " << shape);
          Figures f;
          f.zone = zone;
          f.area = area;
          f.shape = shape;
          Load(stdFile);
          Answer(f);
          m_building.answers["天窗屋顶比"] = {1, shape / 2}; // ratios around the share's bound too
          ASSERT_TRUE(CReportRule::g_pCurRule->Evaluate(m_building));
          // Outside the clause's zones the clause sets no requirement: the row needs no verdict.
          const bool outside = zone != 0 && !clauseZones.count(zone);
          const Limit l = outside ? Limit{true, {Cell::kNone, 0}} : SourceLimit(src, shapeRows, f, -1, f.d);
          CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("体形系数");
          ASSERT_NE(item, nullptr);
          ExpectLimit(l, Given(*item, "体形系数限值"), "体形系数");
          CRItemCheckList rows;
          const Vesk::CheckStatus s = item->Validate(rows, &m_building);
          const Vesk::CheckStatus want = outside                             ? Vesk::kCheckNotNeeded
                                         : !l.known                          ? Vesk::kCheckUnknown
                                         : shape <= l.cell.value + 1e-9      ? Vesk::kCheckSatisfied
                                                                             : Vesk::kCheckFailed;
          EXPECT_EQ(s, want) << testing::PrintToString(Rows(rows));
          CReportItem* sky = CReportRule::g_pCurRule->GetItemByChsKey("屋顶透光部分");
          if (std::string(stdFile) == kPublicB) {
            EXPECT_EQ(sky, nullptr) << "clause 3.1.6 is of 甲类公共建筑";
            continue;
          }
          ASSERT_NE(sky, nullptr);
          EXPECT_EQ(Given(*sky, "天窗屋顶比限值"), std::optional<double>(skyLimit));
          CRVarableList vars;
          ASSERT_TRUE(sky->AppendParameters(vars));
          EXPECT_EQ(sky->GetValidation().m_table.Evaluate(vars),
                    shape / 2 <= skyLimit + 1e-9 ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
        }
}

// The zone note: a record naming a zone shows its code, one naming none reads "未知结论".
TEST_F(Gb55015RuleFiles, zone_note_reads_unknown_without_a_zone) {
  for (const char* stdFile : {kPublicA, kPublicB, kResidential})
    for (int zone : {0, 22, 51}) {
      SCOPED_TRACE(testing::Message() << stdFile << ", zone " << zone);
      Load(stdFile);
      Figures f;
      f.zone = zone;
      Answer(f);
      ASSERT_TRUE(CReportRule::g_pCurRule->Evaluate(m_building));
      CReportItem* note = CReportRule::g_pCurRule->GetItemByChsKey("气候分区");
      ASSERT_NE(note, nullptr);
      CRItemCheckList rows;
      EXPECT_EQ(note->Validate(rows, &m_building), zone ? Vesk::kCheckNotNeeded : Vesk::kCheckUnknown);
      // The figure line names the zone code, or the no-data mark: never the raw "[ZONE]".
      std::vector<std::string> lines;
      note->GetTabContentArr(lines);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0], zone ? "气候区划代码=" + std::to_string(zone) : std::string("气候区划代码=－"));
    }
}

// Residential buildings of every zone: Table 3.1.2 (shape coefficient by storeys), 3.1.4
// (window-to-wall ratio by orientation), Tables 3.1.8-1 to -5 (opaque parts of the severe-cold and
// cold sub-zones by storeys) and -6 to -11 (by D), 3.1.9-1 to -5 (windows by the orientation's ratio
// and, in the severe-cold and cold zones, the storeys; skylights), clause 3.1.15 (east and west
// shading) and 3.1.17 (visible transmittance). A part the zone's table has no row of is not limited
// there ("不需要"), and a record naming the zone alone takes the limits on which its sub-zones agree.
TEST_F(Gb55015RuleFiles, residential_limits_are_those_of_every_zones_tables) {
  const Source src = ReadSource(kResidentialCsv);
  const std::vector<SourceCsvRow>& own = src.rows;
  const auto of = [&own](const std::string& table, std::vector<std::string> elements, const std::string& q) {
    return RowsOf(own, table, elements, q);
  };
  const struct {
    Part part;
    std::vector<const SourceCsvRow*> rows;
  } parts[] = {
      {{"屋顶构造", nullptr, "限值-屋顶K", "屋顶K", true, "屋顶D"}, of("3.1.8", {"屋面"}, "传热系数")},
      {{"外墙构造", nullptr, "限值-外墙K", "外墙K", true, "外墙D"}, of("3.1.8", {"外墙"}, "传热系数")},
      {{"挑空楼板", nullptr, "限值-挑空楼板K", "挑空楼板K", true, nullptr},
       of("3.1.8", {"底面接触室外空气的架空或外挑楼板", "架空或外挑楼板"}, "传热系数")},
      {{"周边地面", nullptr, "限值-周边地面保温层R", "周边地面保温层R", false, nullptr},
       of("3.1.8", {"周边地面"}, "保温材料层热阻")},
      {{"采暖地下室外墙", nullptr, "限值-采暖地下室外墙保温层R", "采暖地下室外墙保温层R", false, nullptr},
       of("3.1.8", {"地下室外墙(与土壤接触的外墙)"}, "保温材料层热阻")},
      {{"不采暖地下室上部地板", nullptr, "限值-不采暖地下室上部地板K", "不采暖地下室上部地板K", true, nullptr},
       of("3.1.8", {"非供暖地下室顶板(上部为供暖房间时)"}, "传热系数")},
      {{"采暖与非采暖楼板", nullptr, "限值-采暖与非采暖楼板K", "采暖与非采暖楼板K", true, nullptr},
       of("3.1.8", {"分隔供暖与非供暖空间的隔墙、楼板"}, "传热系数")},
      {{"采暖与非采暖隔墙", nullptr, "限值-采暖与非采暖隔墙K", "采暖与非采暖隔墙K", true, nullptr},
       of("3.1.8", {"分隔供暖与非供暖空间的隔墙、楼板"}, "传热系数")},
      {{"不采暖楼梯间户门", nullptr, "限值-不采暖楼梯间户门K", "不采暖楼梯间户门K", true, nullptr},
       of("3.1.8", {"分隔供暖与非供暖空间的户门"}, "传热系数")},
      {{"阳台门", nullptr, "限值-阳台门K", "阳台门K", true, nullptr}, of("3.1.8", {"阳台门下部芯板"}, "传热系数")},
      {{"分户墙", nullptr, "限值-分户墙K", "分户墙K", true, nullptr},
       of("3.1.8", {"分户墙、楼梯间隔墙、外走廊隔墙"}, "传热系数")},
      {{"楼梯间隔墙", nullptr, "限值-户墙K", "户墙K", true, nullptr},
       of("3.1.8", {"分户墙、楼梯间隔墙、外走廊隔墙"}, "传热系数")},
      {{"楼板", nullptr, "限值-楼板K", "楼板K", true, nullptr}, of("3.1.8", {"楼板"}, "传热系数")},
      {{"户门", nullptr, "限值-户门K", "户门K", true, nullptr}, of("3.1.8", {"户门"}, "传热系数")},
  };
  const auto shapeRows = of("3.1.2", {"建筑"}, "体形系数");
  const auto ratioRows = of("3.1.4", {"外窗"}, "窗墙面积比");
  const auto winK = of("3.1.9", {"外窗"}, "传热系数");
  const auto winH = of("3.1.9", {"外窗"}, "太阳得热系数");
  const auto skyK = of("3.1.9", {"天窗"}, "传热系数");
  const auto skyH = of("3.1.9", {"天窗"}, "太阳得热系数");
  const auto shadeRows = of("3.1.15", {"东、西向外窗"}, "建筑遮阳系数");
  const auto visRows = of("3.1.17", {"外窗玻璃"}, "可见光透射比");
  const auto skyRatioRows = of("3.1.5", {"屋面天窗"}, "天窗面积比");
  for (const auto& p : parts)
    EXPECT_FALSE(p.rows.empty()) << p.part.item;
  ASSERT_EQ(shapeRows.size(), 8u);
  ASSERT_EQ(ratioRows.size(), 16u); // 北, 东、西, 南 of five zones, and the exception of every zone
  ASSERT_EQ(shadeRows.size(), 1u);
  ASSERT_EQ(visRows.size(), 1u);
  // The orientation a row of 3.1.4 names (朝向: 北 / 东、西 / 南).
  const auto ratioRowFor = [&](int o) {
    std::vector<const SourceCsvRow*> out;
    for (const SourceCsvRow* r : ratioRows) {
      const std::string& c = r->at("row_condition");
      const bool mine = (o == 3 && c == "朝向: 北") || ((o == 0 || o == 2) && c == "朝向: 东、西") ||
                        (o == 1 && c == "朝向: 南");
      if (mine)
        out.push_back(r);
    }
    return out;
  };

  // The limit of a part for the figures of one zone: its rows', else none where the zone's table
  // has rows of other parts only (PublicLimit). The walls and doors of a dwelling in the severe-cold
  // and cold zones are the exception: Tables 3.1.8-1 to -5 limit them where they separate heated from
  // unheated space, which the items of these groups cannot tell, so they stay unknown there.
  const std::set<std::string> heatedBoundaryParts = {"分户墙", "楼梯间隔墙", "户门"};
  const auto partLimit = [&](const Part& part, const std::vector<const SourceCsvRow*>& rows, const Figures& f,
                             int o, double d) {
    return AgreedOverSubZones(f, [&](const Figures& g) {
      if (g.zone > 0 && g.zone < 30 && heatedBoundaryParts.count(part.item))
        return SourceLimit(src, rows, g, o, d);
      return PublicLimit(src, rows, g, o, d);
    });
  };
  // A window's SHGC: a table whose header names 东、西向/南向 only does not limit the north windows of
  // its zones.
  const auto windowH = [&](const Figures& f, int o, double d) {
    return AgreedOverSubZones(f, [&](const Figures& g) {
      Limit l = SourceLimit(src, winH, g, o, d);
      if (o == 3 && !l.known)
        for (const SourceCsvRow* r : winH)
          if (r->at("notes").find("东、西向/南向") != std::string::npos && ZoneCodes(r->at("zone")).count(g.zone))
            l = Limit{true, {Cell::kNone, 0}};
      return l.known ? l : PublicLimit(src, winH, g, o, d);
    });
  };
  const auto agreed = [&](const std::vector<const SourceCsvRow*>& rows, const Figures& f, int o, double d) {
    return AgreedOverSubZones(f, [&](const Figures& g) { return PublicLimit(src, rows, g, o, d); });
  };

  const auto ds = Probes(own, "D", 0.01, {});
  auto ratios = Probes(own, "窗墙面积比", 0.01, {0.1});
  while (ratios.size() % 4)
    ratios.push_back(0.3);
  int scenario = 0, judged = 0, combo = 0, free = 0, firstLevel = 0;
  for (int zone : kZones)
    for (double storeys : {3.0, 4.0})
      for (double d : ds)
        for (size_t r0 = 0, turn = combo++; r0 < ratios.size(); r0 += 4, ++turn) {
          Figures f;
          f.zone = zone;
          f.storeys = storeys;
          f.d = d;
          for (int o = 0; o < 4; ++o)
            f.ratio[o] = ratios[r0 + o];
          std::rotate(f.ratio, f.ratio + (turn % 4), f.ratio + 4);
          const bool beyond = scenario++ % 2 == 1;
          SCOPED_TRACE(testing::Message() << "zone " << zone << ", storeys " << storeys << ", D " << d << ", ratios "
                                          << f.ratio[0] << "/" << f.ratio[1] << "/" << f.ratio[2] << "/"
                                          << f.ratio[3] << (beyond ? ", beyond" : ", at the limit"));
          Load(kResidential);
          Answer(f);
          std::map<std::string, Limit> expected;
          for (const auto& p : parts) {
            expected[p.part.item] = partLimit(p.part, p.rows, f, -1, d);
            m_building.answers[p.part.valueKey] = {1, FigureFor(expected[p.part.item], p.part.upper, beyond)};
            if (p.part.dKey)
              m_building.answers[p.part.dKey] = {1, d};
          }
          Limit wk[4], wh[4], wr[4];
          for (int o = 0; o < 4; ++o) {
            wk[o] = agreed(winK, f, o, d);
            wh[o] = windowH(f, o, d);
            wr[o] = SourceLimit(src, ratioRowFor(o), f, -1, d);
            m_building.answers[std::string("外窗K-") + kOrients[o]] = {1, FigureFor(wk[o], true, o >= 2)};
            m_building.answers[std::string("外窗SHGC-") + kOrients[o]] = {1, FigureFor(wh[o], true, o >= 2)};
          }
          // The ground and basement parts are there (the model answers their K).
          m_building.answers["周边地面K"] = {1, 0.5};
          m_building.answers["采暖地下室外墙K"] = {1, 0.5};
          ASSERT_TRUE(CReportRule::g_pCurRule->Evaluate(m_building));

          for (const auto& p : parts) {
            CReportItem* item = Item(p.part);
            ASSERT_NE(item, nullptr);
            const Limit& l = expected[p.part.item];
            ExpectLimit(l, Given(*item, p.part.limitKey), p.part.item);
            CRItemCheckList rows;
            const Vesk::CheckStatus s = item->Validate(rows, &m_building);
            if (!l.known) {
              const double figure = m_building.answers[p.part.valueKey].second;
              EXPECT_EQ(s, OverSubZones(zone, [&](int sub) {
                          Figures g = f;
                          g.zone = sub;
                          return Verdict(partLimit(p.part, p.rows, g, -1, d), figure, p.part.upper);
                        }))
                  << p.part.item;
            } else if (l.cell.kind == Cell::kNone) {
              EXPECT_EQ(s, Vesk::kCheckNotNeeded) << p.part.item;
              EXPECT_EQ(rows.Length() > 0 ? rows[0].m_sResult : "", "不需要") << p.part.item;
              ++free;
            } else if (l.cell.kind == Cell::kLimit) {
              EXPECT_EQ(s, beyond ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << p.part.item;
              ++judged;
              firstLevel += zone % 10 == 0 ? 1 : 0;
            }
          }
          // Table 3.1.2.
          {
            CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("体形系数");
            ASSERT_NE(item, nullptr);
            // A zone of this file the table has no row of sets no requirement, unless the record
            // names only the first-level zone and the table has a row of one of its sub-zones.
            bool covered = false, siblingCovered = false;
            for (const SourceCsvRow* r : shapeRows)
              for (int code : ZoneCodes(r->at("zone"))) {
                covered = covered || code == f.zone;
                siblingCovered = siblingCovered || code / 10 == f.zone / 10;
              }
            const bool free = f.zone >= 30 && !covered && (f.zone % 10 != 0 || !siblingCovered);
            ExpectLimit(free ? Limit{true, {Cell::kNone, 0}} : SourceLimit(src, shapeRows, f, -1, d),
                        Given(*item, "体形系数限值"), "体形系数");
            CRItemCheckList rows;
            if (free) {
              EXPECT_EQ(item->Validate(rows, &m_building), Vesk::kCheckNotNeeded) << "体形系数";
            }
          }
          // Table 3.1.4, each orientation.
          {
            CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("窗墙面积比");
            ASSERT_NE(item, nullptr);
            for (int o = 0; o < 4; ++o)
              ExpectLimit(wr[o], Given(*item, std::string("限值-窗墙比-") + kOrients[o]),
                          std::string("窗墙比 ") + kOrients[o]);
          }
          // Tables 3.1.9-3 to -5: windows of each orientation, skylights.
          for (const char* child : {"外窗传热系数", "外窗太阳得热系数"}) {
            const bool isK = std::string(child) == "外窗传热系数";
            CReportItem* item = Item({"外窗", child, "", "", true, nullptr});
            ASSERT_NE(item, nullptr);
            CRItemCheckList rows;
            item->Validate(rows, &m_building);
            const auto all = Rows(rows);
            for (int o = 0; o < 4; ++o) {
              const Limit& l = isK ? wk[o] : wh[o];
              ExpectLimit(l, Given(*item, std::string(isK ? "限值-外窗K-" : "限值-外窗SHGC-") + kOrients[o]),
                          std::string(child) + " " + kOrients[o]);
              const Row* row = nullptr;
              for (const Row& r : all)
                if (r.title.size() > 6 && r.title.compare(r.title.size() - 6, 6, kOrients[o]) == 0)
                  row = &r;
              ASSERT_NE(row, nullptr);
              const double figure = m_building.answers[std::string(isK ? "外窗K-" : "外窗SHGC-") + kOrients[o]].second;
              const int expect = !l.known ? OverSubZones(zone, [&](int sub) {
                                   Figures g = f;
                                   g.zone = sub;
                                   return Verdict(isK ? agreed(winK, g, o, d) : windowH(g, o, d), figure, true);
                                 })
                                 : l.cell.kind == Cell::kNotJudgeable ? Vesk::kCheckUnknown
                                 : l.cell.kind == Cell::kNone                   ? Vesk::kCheckNotNeeded
                                 : o >= 2                                        ? Vesk::kCheckFailed
                                                                                 : Vesk::kCheckSatisfied;
              EXPECT_EQ(row->status, expect) << child << " " << kOrients[o] << ": " << row->require;
            }
          }
          {
            CReportItem* sky = CReportRule::g_pCurRule->GetItemByChsKey("屋面天窗热工性能");
            ASSERT_NE(sky, nullptr);
            ExpectLimit(agreed(skyK, f, -1, d), Given(*sky, "限值-天窗K"), "天窗K");
            ExpectLimit(agreed(skyH, f, -1, d), Given(*sky, "限值-天窗SHGC"), "天窗SHGC");
          }
          // Clause 3.1.15: east and west windows in the hot-summer warm-winter zone; no requirement
          // elsewhere (a known zone).
          {
            CReportItem* item = Item({"外窗", "外窗建筑遮阳系数", "", "", true, nullptr});
            ASSERT_NE(item, nullptr);
            const Limit l = SourceLimit(src, shadeRows, f, -1, d);
            for (int o : {0, 2}) {
              const std::optional<double> given = Given(*item, std::string("限值-外窗SCw-") + kOrients[o]);
              if (l.known)
                ExpectLimit(l, given, "SCw");
              else if (zone == 0)
                EXPECT_FALSE(given.has_value());
              else
                EXPECT_TRUE(given && *given > 9.0) << "no requirement outside the zone";
            }
          }
          // Clause 3.1.17: every facade, every zone.
          {
            CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("可见光透射比");
            ASSERT_NE(item, nullptr);
            const Limit l = SourceLimit(src, visRows, f, -1, d);
            ASSERT_TRUE(l.known);
            for (int o = 0; o < 4; ++o)
              EXPECT_EQ(Given(*item, std::string("限值-可见光透射比-") + kOrients[o]), std::optional<double>(l.cell.value));
          }
          // Clause 3.1.5 is per room; the building's ratio above the limit fails, at or below it the
          // rooms are not known.
          {
            CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("屋面天窗");
            ASSERT_NE(item, nullptr);
            const Limit l = SourceLimit(src, skyRatioRows, f, -1, d);
            const std::optional<double> given = Given(*item, "天窗屋顶比限值");
            if (!l.known) {
              EXPECT_FALSE(given.has_value());
              continue;
            }
            ASSERT_TRUE(given.has_value());
            EXPECT_NEAR(*given, l.cell.value / 100.0, 1e-9); // printed in per cent
            for (double excess : {0.0, 0.01}) {
              CRVarableList vars; // the ratio first: the first variable of a name counts
              vars.Add("SR", CROperand(*given + excess, 2));
              ASSERT_TRUE(item->AppendParameters(vars));
              EXPECT_EQ(item->GetValidation().m_table.Evaluate(vars),
                        excess > 0 ? Vesk::kCheckFailed : Vesk::kCheckUnknown);
            }
          }
        }
  EXPECT_GT(judged, 100);
  EXPECT_GT(free, 100);
  EXPECT_GT(firstLevel, 10);
}

// Clause 3.1.18: the main rooms' window-to-floor ratio at least 1/7, the fraction as the source
// prints it ("≥1/7"): the rule file's limit is that fraction itself, and a ratio is judged by its
// full value. 0.14285707 reads 0.143 at the three decimals the ratio is shown with, as 1/7 does, yet
// lies below it and fails; 1/7 + 1e-9 lies above it and meets.
TEST_F(Gb55015RuleFiles, residential_window_to_floor_ratio_is_one_seventh) {
  const double limit = OneSeventhOfTheSource(ReadSource(kResidentialCsv));
  Load(kResidential);
  CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("窗地面积比");
  ASSERT_NE(item, nullptr);
  Answer(Figures{});
  ASSERT_TRUE(item->EvaluateAttrib(m_building));
  const std::optional<double> given = Given(*item, "限值-窗地比");
  ASSERT_TRUE(given.has_value());
  EXPECT_EQ(*given, limit) << "the fraction itself, not a decimal of it";
  const CRItemAttrib* wg = item->FindAttribByKey("窗地比");
  ASSERT_NE(wg, nullptr);
  for (double v : {limit, 0.14285707, limit + 1e-9, limit - 0.001, limit + 0.001, 0.1, 0.2}) {
    CRVarableList vars; // the ratio first: the first variable of a name counts
    vars.Add(wg->m_sBrief, CROperand(v, wg->m_nPrec));
    ASSERT_TRUE(item->AppendParameters(vars));
    EXPECT_EQ(item->GetValidation().m_table.Evaluate(vars), v >= limit ? Vesk::kCheckSatisfied : Vesk::kCheckFailed)
        << FormatFixed(v, 12);
  }
}

// Clause 3.1.14 by zone: every zone code of the weather record (and none), the limits the rule
// file assigns are the source's shares (none where the zone is not known, "不限制" where the clause
// names neither the zone nor its sub-zones), and a room's shares at, just below and above them are
// judged as the source says: in 夏热冬暖 and 温和B either share meets.
TEST_F(Gb55015RuleFiles, residential_ventilation_openings_follow_clause_3_1_14_by_zone) {
  const Source src = ReadSource(kResidentialCsv);
  int judged = 0, free = 0, unknown = 0;
  for (int zone : ZoneCodes("all")) {
    SCOPED_TRACE(zone);
    const SVentilation want = VentilationFor(src, zone);
    Load(kResidential); // a rule evaluates once: the next zone's run loads it afresh
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("通风开口面积");
    ASSERT_NE(item, nullptr);
    const CRItemAttrib* og = item->FindAttribByKey("开地比");
    const CRItemAttrib* ow = item->FindAttribByKey("开窗比");
    ASSERT_TRUE(og && ow);
    Figures f;
    f.zone = zone;
    Answer(f);
    ASSERT_TRUE(item->EvaluateAttrib(m_building));
    const std::optional<double> floor = Given(*item, "限值-开地比"), window = Given(*item, "限值-开窗比");
    switch (want.kind) {
    case SVentilation::kFree:
      ++free;
      EXPECT_GT(floor.value_or(0), 9.0) << "no requirement";
      break;
    case SVentilation::kUnknown:
      ++unknown;
      EXPECT_FALSE(floor.has_value());
      EXPECT_FALSE(window.has_value());
      break;
    case SVentilation::kJudged:
      ++judged;
      ASSERT_TRUE(want.floor && floor);
      EXPECT_NEAR(*floor, *want.floor, 1e-12);
      EXPECT_EQ(window.has_value(), want.window.has_value());
      if (want.window && window) {
        EXPECT_NEAR(*window, *want.window, 1e-12);
      }
      break;
    }
    // Shares around every limit of the source, of rooms with and without windows.
    std::vector<double> floors{0.0, 0.2}, windows{0.2, 0.9};
    for (const SourceCsvRow& r : src.rows)
      if (r.at("clause") == "3.1.14" && Judgeable(r))
        for (double d : {-0.0001, 0.0, 0.0001})
          (r.at("row_condition").rfind("占外窗面积", 0) == 0 ? windows : floors).push_back(SourceNum(r.at("value")) / 100 + d);
    std::vector<std::optional<double>> roomWindows{std::nullopt}; // none: a room without windows
    roomWindows.insert(roomWindows.end(), windows.begin(), windows.end());
    for (double g : floors)
      for (const std::optional<double>& w : roomWindows) {
        CRVarableList vars; // the room's shares first: the first variable of a name counts
        vars.Add(og->m_sBrief, CROperand(g, og->m_nPrec));
        // A room without windows has no share of their area: no requirement on it.
        vars.Add(ow->m_sBrief, w ? CROperand(*w, ow->m_nPrec) : CROperand("不限制"));
        ASSERT_TRUE(item->AppendParameters(vars));
        EXPECT_EQ(item->GetValidation().m_table.Evaluate(vars), want.Judge(g, w))
            << "og " << g << ", ow " << (w ? FormatFixed(*w, 4) : std::string("none"));
      }
  }
  EXPECT_EQ(judged, 8);  // 3, 3A, 3B, 5A; 4, 4A, 4B, 5B
  EXPECT_GE(free, 7);    // 1, 1A-1C, 2, 2A, 2B
  EXPECT_EQ(unknown, 2); // none, 5 (its sub-zones are asked different shares)
}

namespace {

// A room of one window of w × h m in its south wall, `floor` m² of floor, named `name`. The window
// has no opening type: it opens the model's 0.3 of its area (a type's share comes from the
// drawing's opening entity; the run through cadhost changes the sample's types).
struct SVentRoom {
  const char* name;
  double floor, w, h;
};

// The room alone in a building whose record names `zone`, judged by the item: its rows.
std::vector<Row> JudgeRoom(CReportItem& item, int zone, const SVentRoom& room, Vesk::CheckStatus& status) {
  TWorkSet ws;
  QuantityBuildingOf<TableBuilding> qb;
  qb.Building().SetWorkSet(&ws);
  qb.Building().answers["气候区划代码"] = {zone ? 1 : 0, double(zone)};
  SEStorey* storey = qb.AddStorey(1);
  SESpace* sp = qb.AddSpace(storey, "", true, room.floor);
  sp->SetDesc(room.name);
  SEWall* wall = qb.AddWall(storey, sp, 0, 0, 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
  sp->AddWall(wall);
  qb.AddWindow(wall, room.w, room.h);
  EXPECT_TRUE(item.EvaluateAttrib(qb.Building()));
  CRItemCheckList rows;
  status = item.Validate(rows, &qb.Building());
  ExplainCheckRows(rows, 0, &qb.Building()); // as the rule's run does
  return Rows(rows);
}

} // namespace

// Clause 3.1.14 room by room, against the test's reading of the source: a room of 17.28 m² with
// the residential sample's window (1.65 × 1.5 m) opening 0.3 of it opens 4.3 % of its floor and
// fails in 3B (the zone code 32 as the model gives it); a window of 2.7648 × 1.5 m opens 7.2 % and
// meets. In 4B 8 % of the floor fails with 30 % of the window, 12 % meets. Zones the clause does not
// name need nothing; without a zone nothing is concluded. The row shows og and ow, and the item
// concludes as its room does.
TEST_F(Gb55015RuleFiles, residential_ventilation_openings_are_judged_room_by_room) {
  const Source src = ReadSource(kResidentialCsv);
  constexpr double kModelShare = 0.3; // a window of no opening type
  const struct {
    int zone;
    SVentRoom room;
  } cases[] = {
      {32, {"卧室", 17.28, 1.65, 1.5}}, {32, {"卧室", 17.28, 2.7648, 1.5}}, {31, {"客厅", 17.28, 1.65, 1.5}},
      {51, {"卧室", 17.28, 2.7648, 1.5}}, {42, {"卧室", 15.0, 2.0, 2.0}},   {41, {"厨房", 15.0, 2.0, 3.0}},
      {52, {"卧室", 15.0, 2.0, 2.0}},   {22, {"卧室", 17.28, 1.65, 1.5}},  {0, {"卧室", 17.28, 1.65, 1.5}},
      {50, {"卧室", 17.28, 1.65, 1.5}},
  };
  int failing = 0, meeting = 0;
  for (const auto& c : cases) {
    const double og = kModelShare * c.room.w * c.room.h / c.room.floor;
    SCOPED_TRACE(testing::Message() << "zone " << c.zone << ", og " << og);
    const Vesk::CheckStatus want =
        OverSubZones(c.zone, [&](int sub) { return VentilationFor(src, sub).Judge(og, kModelShare); });
    failing += want == Vesk::kCheckFailed && c.zone == 32;
    meeting += want == Vesk::kCheckSatisfied && c.zone == 32;
    Load(kResidential);
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("通风开口面积");
    ASSERT_NE(item, nullptr);
    Vesk::CheckStatus status = Vesk::kCheckNotNeeded;
    const std::vector<Row> rows = JudgeRoom(*item, c.zone, c.room, status);
    EXPECT_EQ(status, want);
    ASSERT_EQ(rows.size(), 2u) << testing::PrintToString(rows);
    EXPECT_EQ(rows[0].title, "通风开口面积");
    EXPECT_EQ(rows[0].status, want);
    // The failing room listed, else the least favourable one.
    const std::string title = std::string("通风开口面积\\") + c.room.name + "(第1层 第1个房间)";
    EXPECT_EQ(rows[1].title, want == Vesk::kCheckFailed || want == Vesk::kCheckUnknown ? title : title + "(最不利房间)");
    EXPECT_EQ(rows[1].value, "og=" + FormatFixed(og, 3) + "; ow=" + FormatFixed(kModelShare, 3));
    EXPECT_EQ(rows[1].status, want);
    EXPECT_EQ(rows[1].result, SVeskUtil::GetCheckStatus(want));
    // A zone named without its sub-zone whose sub-zones are asked different shares: the room is
    // judged under each, and the row says so.
    if (c.zone == 50) {
      EXPECT_EQ(rows[1].require, "气候分区未定, 按其可能值逐一判定: 温和A区(5A)、温和B区(5B) 不满足");
    } else {
      EXPECT_EQ(rows[1].require, "");
    }
  }
  EXPECT_EQ(failing, 1) << "the sample's 4.3 % fails in 3B";
  EXPECT_EQ(meeting, 1) << "7.2 % meets in 3B";
}

// Clause 3.1.16: the windows' greatest air permeabilities at 10 Pa, q1 per joint length and q2 per
// area, each at most its bound as the source prints it, in every zone; one figure over its bound
// fails whatever the other (q1 1.5 with q2 6.0 fails). Pairs at, just below and just above each
// bound.
TEST_F(Gb55015RuleFiles, residential_air_permeability_is_judged_on_q1_and_q2) {
  const Source src = ReadSource(kResidentialCsv);
  std::optional<double> q1Limit, q2Limit;
  for (const SourceCsvRow& r : src.rows) {
    if (r.at("clause") != "3.1.16" || !Judgeable(r))
      continue;
    ASSERT_EQ(r.at("comparison"), "<=");
    if (r.at("quantity").rfind("空气渗透量 q1", 0) == 0)
      q1Limit = SourceNum(r.at("value"));
    else if (r.at("quantity").rfind("空气渗透量 q2", 0) == 0)
      q2Limit = SourceNum(r.at("value"));
  }
  ASSERT_TRUE(q1Limit && q2Limit);
  Load(kResidential);
  CReportItem* item = Item({"外窗气密性", "外窗气密性", "", "", true, nullptr});
  ASSERT_NE(item, nullptr);
  const CRItemAttrib* q1 = item->FindAttribByKey("最大单位缝长空气渗透量");
  const CRItemAttrib* q2 = item->FindAttribByKey("最大单位面积空气渗透量");
  ASSERT_TRUE(q1 && q2);
  std::vector<std::pair<double, double>> pairs{{1.5, 6.0}};
  for (double a : {*q1Limit - 0.1, *q1Limit, *q1Limit + 0.01})
    for (double b : {*q2Limit - 0.1, *q2Limit, *q2Limit + 0.01})
      pairs.emplace_back(a, b);
  for (const auto& [a, b] : pairs) {
    SCOPED_TRACE(testing::Message() << "q1 " << a << ", q2 " << b);
    CRVarableList vars; // the figures first: the first variable of a name counts
    vars.Add(q1->m_sBrief, CROperand(a, q1->m_nPrec));
    vars.Add(q2->m_sBrief, CROperand(b, q2->m_nPrec));
    ASSERT_TRUE(item->AppendParameters(vars));
    const bool holds = a <= *q1Limit + 1e-9 && b <= *q2Limit + 1e-9;
    const Vesk::CheckStatus s = item->GetValidation().m_table.Evaluate(vars);
    EXPECT_EQ(s, holds ? Vesk::kCheckSatisfied : Vesk::kCheckFailed);
    EXPECT_EQ(std::string(SVeskUtil::GetCheckStatus(s)), holds ? "满足" : "不满足");
  }
}

// Clause 3.1.18 room by room on a storey drawn as architects name rooms, none with a code: the
// dwelling's main rooms by name (客厅, 主卧, 卧室 at 1.89/17.28 = 0.109, 书房 at 3.00/17.28, 主人房),
// by type (a room typed 卧室 and named "房间6"), or, for a room with neither (named "房间7", no
// type), by the project's default room usage, which its row names; each judged against the source's
// 1/7; a bedroom without any window is judged too, at 0. The bathroom is left out, and the rooms whose
// names say no kind (房间A1 at 0.125, 餐厅) are named in a row that concludes nothing. A failing main
// room fails the item.
TEST_F(Gb55015RuleFiles, residential_window_to_floor_ratio_judges_every_main_room) {
  const double limit = OneSeventhOfTheSource(ReadSource(kResidentialCsv));
  Load(kResidential);
  CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("窗地面积比");
  ASSERT_NE(item, nullptr);
  QuantityBuilding qb;
  TWorkSet ws;
  qb.Building().SetWorkSet(&ws);
  const std::string byDefault = ws.m_curEnvSetting.GetRoomUsing();
  ASSERT_EQ(byDefault, "起居室") << "a residential project's rooms are living rooms unless told";
  SEStorey* storey = qb.AddStorey(1);
  const struct {
    const char* name;
    const char* type; // the room's type (its usage); "" none
    double floor, w, h; // m², the window's width and height in m (0: no window)
    bool main;          // a main room the check judges
    const char* require; // what its row says
  } rooms[] = {{"客厅", "", 17.28, 1.5, 1.26, true, ""},       {"主卧", "", 17.28, 1.5, 1.26, true, ""},
               {"卧室", "", 17.28, 1.5, 1.26, true, ""},       {"书房", "", 17.28, 2.0, 1.5, true, ""},
               {"卫生间", "", 5.0, 0.6, 0.6, false, ""},       {"房间A1", "", 17.28, 1.8, 1.2, false, ""},
               {"餐厅", "", 12.0, 1.5, 1.5, false, ""},        {"房间6", "卧室", 17.28, 1.5, 1.26, true, ""},
               {"主人房", "", 17.28, 1.5, 1.26, true, ""},     {"卧室", "", 12.0, 0, 0, true, ""},
               {"房间7", "", 17.28, 1.5, 1.26, true, "default"}};
  for (const auto& r : rooms) {
    SESpace* sp = qb.AddSpace(storey, r.type, true, r.floor);
    sp->SetDesc(r.name);
    SEWall* w = qb.AddWall(storey, sp, 0, 0, 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(w);
    if (r.w > 0)
      qb.AddWindow(w, r.w, r.h);
  }
  ASSERT_TRUE(item->EvaluateAttrib(qb.Building()));
  CRItemCheckList rows;
  const Vesk::CheckStatus s = item->Validate(rows, &qb.Building());
  const std::vector<Row> all = Rows(rows);
  const auto row = [&](const std::string& title) -> const Row* {
    for (const Row& r : all)
      if (r.title == "窗地面积比\\" + title)
        return &r;
    return nullptr;
  };
  int failing = 0;
  for (size_t i = 0; i < std::size(rooms); ++i) { // the list mode names the failing main rooms
    if (!rooms[i].main)
      continue;
    const double wg = rooms[i].w * rooms[i].h / rooms[i].floor;
    const std::string title = std::string(rooms[i].name) + "(第1层 第" + std::to_string(i + 1) + "个房间)";
    if (wg >= limit) {
      EXPECT_EQ(row(title), nullptr) << title << " meets the limit and is not listed";
      continue;
    }
    ++failing;
    ASSERT_NE(row(title), nullptr) << title << "\n" << testing::PrintToString(all);
    EXPECT_EQ(row(title)->value, "wg=" + FormatFixed(wg, 3));
    EXPECT_EQ(row(title)->result, "不满足");
    EXPECT_EQ(row(title)->require, *rooms[i].require ? "按工程默认房间功能" + byDefault : "") << title;
  }
  EXPECT_EQ(failing, 7);
  EXPECT_EQ(row("卫生间(第1层 第5个房间)"), nullptr);
  const Row* unknown = row("无房间类型");
  ASSERT_NE(unknown, nullptr) << testing::PrintToString(all);
  EXPECT_EQ(unknown->result, "未知结论");
  EXPECT_NE(unknown->require.find("房间A1(第1层 第6个房间),餐厅(第1层 第7个房间)没有房间类型"), std::string::npos)
      << unknown->require;
  EXPECT_EQ(s, Vesk::kCheckFailed);
  EXPECT_EQ(all[0].result, "不满足");
}

// Clause 3.1.4's exception as the residential file declares it (the value of the source's row, which
// names the rule file's attribute as judging it), and clause 3.1.15 beyond its item 2, which no source
// row gives: a row that names the clause, says why and concludes nothing, in every zone.
TEST_F(Gb55015RuleFiles, residential_one_room_exception_and_unsourced_shading_are_named) {
  const Source src = ReadSource(kResidentialCsv);
  std::optional<double> oneRoom;
  for (const SourceCsvRow& r : src.rows)
    if (r.at("clause") == "3.1.4" && r.at("row_condition").find("每套住宅") != std::string::npos) {
      oneRoom = SourceNum(r.at("value"));
      EXPECT_NE(r.at("judged_by").find("每套住宅单一房间窗墙比限值"), std::string::npos) << r.at("judged_by");
    }
  ASSERT_TRUE(oneRoom.has_value());
  for (double zone : {0.0, 22.0, 31.0, 42.0}) {
    SCOPED_TRACE(zone);
    Load(kResidential);
    m_building.answers.clear();
    m_building.answers["气候区划代码"] = zone > 0 ? std::pair<int, double>{1, zone} : std::pair<int, double>{0, 0.0};
    CReportRule::g_pCurRule->Evaluate(m_building);
    CReportItem* ratio = Item({"窗墙面积比", nullptr, "", "", true, nullptr});
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(Given(*ratio, "每套住宅单一房间窗墙比限值"), oneRoom);
    CReportItem* shade = Item({"外窗外遮阳", nullptr, "", "", true, nullptr});
    ASSERT_NE(shade, nullptr);
    // A stand-alone verdict, which the report writes with its basis, requirement and conclusion.
    EXPECT_EQ(shade->GetEnKey(), "ValidateItem");
    EXPECT_NE(shade->GetValidation().m_sRef.find("第3.1.15条"), std::string::npos);
    CRItemCheckList rows;
    EXPECT_EQ(shade->Validate(rows, &m_building), Vesk::kCheckUnknown);
    ASSERT_EQ(rows.Length(), 1);
    EXPECT_EQ(rows[0].m_sResult, "未知结论");
    EXPECT_NE(rows[0].m_sRequire.find("未给出"), std::string::npos) << rows[0].m_sRequire;
  }
}

// Clause 3.1.18 at the fraction's edge, each room alone: 0.14285707 (a window of 1.4285707 m² over
// 10 m²) reads 0.143 as 1/7 does but lies below it, fails, and its row writes the decimals that tell
// it from 1/7; 1/7 + 1e-9 (1 + 7e-9 m² over 7 m²) meets. A windowless building's bedroom fails: the
// item never reads "不需要" for want of windows.
TEST_F(Gb55015RuleFiles, residential_window_to_floor_ratio_at_the_fraction_and_without_windows) {
  const double limit = OneSeventhOfTheSource(ReadSource(kResidentialCsv));
  const struct {
    double floor, w, h;
    Vesk::CheckStatus status;
    std::string title, value;
  } cases[] = {
      // 1/7 = 0.14285714...: the eighth decimal tells the two apart.
      {10.0, 1.0, 1.4285707, Vesk::kCheckFailed, "卧室(第1层 第1个房间)", "wg=0.14285707"},
      {7.0, 1.0, 1.0 + 7e-9, Vesk::kCheckSatisfied, "卧室(第1层 第1个房间)(最不利房间)", "wg=0.143"},
      {12.0, 0.0, 0.0, Vesk::kCheckFailed, "卧室(第1层 第1个房间)", "wg=0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.w * c.h / c.floor >= limit, c.status == Vesk::kCheckSatisfied) << "the test's own judgement";
    Load(kResidential);
    CReportItem* item = CReportRule::g_pCurRule->GetItemByChsKey("窗地面积比");
    ASSERT_NE(item, nullptr);
    QuantityBuilding qb;
    TWorkSet ws;
    qb.Building().SetWorkSet(&ws);
    SEStorey* storey = qb.AddStorey(1);
    SESpace* sp = qb.AddSpace(storey, "", true, c.floor);
    sp->SetDesc("卧室");
    SEWall* w = qb.AddWall(storey, sp, 0, 0, 6, 0, -std::numbers::pi / 2, Vesk::kSouth);
    sp->AddWall(w);
    if (c.w > 0)
      qb.AddWindow(w, c.w, c.h);
    ASSERT_TRUE(item->EvaluateAttrib(qb.Building()));
    CRItemCheckList rows;
    EXPECT_EQ(item->Validate(rows, &qb.Building()), c.status);
    const std::vector<Row> all = Rows(rows);
    ASSERT_EQ(all.size(), 2u) << testing::PrintToString(all);
    EXPECT_EQ(all[1], (Row{"窗地面积比\\" + c.title, c.value, "", SVeskUtil::GetCheckStatus(c.status), c.status}));
  }
}

// ---- The residential rules over a model building ----

namespace {

// The value of the source row of `clause` whose quantity begins with `quantity`.
std::optional<double> ModelRowValue(const char* clause, const char* quantity) {
  for (const SourceCsvRow& r : ReadSourceRows("GB55015-2021-ResidentialLimits.csv"))
    if (r.at("clause") == clause && r.at("quantity").rfind(quantity, 0) == 0 && r.at("confidence") == "medium")
      return SourceNum(r.at("value"));
  return std::nullopt;
}

// The shipped GB 55015-2021 residential standard applied, the installation at the clone's data folder.
class Gb55015ModelOpenings : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/居住建筑2021.std"));
  }

  GlobalSettingsGuard globals;
  ScopedAppRoot root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet};
  CReportRuleScope scope;
};

} // namespace

// Clause 3.1.16 bounds q1 and q2 of "幕墙、外窗及开阳台的门" together: beside a window at both bounds, a
// door to an open balcony (the model's balcony door, or a door whose opening type is 开敞阳台外门) or a
// curtain wall beyond a bound fails the building, and the row names each kind with its figures; an
// exterior door of another kind is no part of the clause. A building whose only opening is a balcony
// door is judged on it. 4.5001 is beyond 4.5 although it reads 4.50 at the two decimals shown.
TEST_F(Gb55015ModelOpenings, air_permeability_takes_the_balcony_doors_and_curtain_walls) {
  const std::optional<double> q1Limit = ModelRowValue("3.1.16", "空气渗透量 q1");
  const std::optional<double> q2Limit = ModelRowValue("3.1.16", "空气渗透量 q2");
  ASSERT_TRUE(q1Limit && q2Limit);
  const struct {
    const char* what;
    bool window;                     // the window C1 at both bounds
    SEEnclosure::EnclosureType kind; // the model's kind of the other opening
    int glaz;                        // its opening type's kind
    double q1, q2;
    bool judged;         // the other opening is judged
    const char* value;   // the row's value; empty: not checked whole
    const char* names;   // what the row names of the other opening
  } cases[] = {
      {"the model's balcony door", true, SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 6.0, true,
       "q1=1.50; q2=6.00（外窗C1: q1=1.50, q2=4.50；开敞阳台外门YM1: q1=1.00, q2=6.00）", "开敞阳台外门YM1"},
      {"a door typed 开敞阳台外门 just beyond", true, SEEnclosure::kExtDoor, COpeningType::GT_OPEN_BALC_DOOR, 1.0, 4.5001,
       true, "q1=1.50; q2=4.5001（外窗C1: q1=1.50, q2=4.50；开敞阳台外门YM1: q1=1.00, q2=4.5001）", "开敞阳台外门YM1"},
      {"a balcony door within", true, SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 3.0, true, "",
       "开敞阳台外门YM1"},
      {"an exterior door", true, SEEnclosure::kExtDoor, COpeningType::GT_EXT_DOOR, 1.0, 6.0, false,
       "q1=1.50; q2=4.50（外窗C1）", ""},
      {"a curtain wall", true, SEEnclosure::kExtWindow, COpeningType::GT_CURTAIN_WALL, 1.6, 3.0, true, "", "幕墙YM1"},
      {"a windowless building's balcony door", false, SEEnclosure::kBalconyExtDoor, COpeningType::GT_EXT_DOOR, 1.0,
       6.0, true, "q1=1.00; q2=6.00（开敞阳台外门YM1）", "开敞阳台外门YM1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ModelHouse h;
    h.AddWindowConstruction(22, 1.40, 0.70);
    h.AddWindowType("C1", *q1Limit, *q2Limit);
    h.AddWindowType("YM1", c.q1, c.q2, c.glaz);
    SESpace* room = h.Room("101", 0, 10, Vesk::kSouth, c.window ? 3 : 0, 1.5, 22, "C1");
    h.Door(room, c.kind, "YM1");
    std::vector<Row> rows;
    const Vesk::CheckStatus s = h.Judge("外窗气密性", rows);
    const bool fails = c.judged && (c.q1 > *q1Limit || c.q2 > *q2Limit);
    EXPECT_EQ(s, fails ? Vesk::kCheckFailed : Vesk::kCheckSatisfied) << testing::PrintToString(rows);
    const Row* row = FindRow(rows, "外窗气密性\\外窗气密性");
    ASSERT_NE(row, nullptr) << testing::PrintToString(rows);
    EXPECT_EQ(row->status, s);
    if (*c.value) {
      EXPECT_EQ(row->value, c.value);
    }
    EXPECT_EQ(row->value.find("YM1") != std::string::npos, c.judged) << row->value;
    if (c.judged) {
      EXPECT_NE(row->value.find(c.names), std::string::npos) << row->value;
    }
  }
}

// Clause 3.1.17 holds every window's glass to its visible transmittance: a dormer's window looking
// south is judged with the south windows, and one below the limit fails the south facade and the
// building however clear the facade's own windows are (0.395 fails although it reads 0.40 at the two
// decimals shown); one whose make-up has no transmittance gives no verdict and is named.
TEST_F(Gb55015ModelOpenings, visible_transmittance_takes_the_dormers_window) {
  const std::optional<double> limit = ModelRowValue("3.1.17", "可见光透射比");
  ASSERT_TRUE(limit.has_value());
  const struct {
    double dormer; // its window's transmittance; negative: its make-up has none
    Vesk::CheckStatus status;
    const char* value;
  } cases[] = {
      {0.30, Vesk::kCheckFailed, "0.30"},   {0.395, Vesk::kCheckFailed, "0.395"},
      {0.40, Vesk::kCheckSatisfied, "0.40"}, {0.45, Vesk::kCheckSatisfied, "0.45"},
      {-1, Vesk::kCheckUnknown, "－"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dormer);
    ASSERT_EQ(c.status == Vesk::kCheckFailed, c.dormer >= 0 && c.dormer < *limit) << "the case's premise";
    ModelHouse h;
    h.AddWindowConstruction(21, 2.0, 0.70); // the group's first: the dormer's
    h.AddWindowConstruction(22, 2.0, 0.70);
    if (c.dormer >= 0)
      h.SetTransmittance(21, c.dormer);
    h.SetTransmittance(22, 0.60);
    h.Room("101", 0, 10, Vesk::kSouth, 3, 1.5, 22, "C1");
    std::vector<Row> rows;
    // The facade's own windows meet.
    EXPECT_EQ(h.Judge("可见光透射比", rows), Vesk::kCheckSatisfied) << testing::PrintToString(rows);
    h.Dormer("LHC1");
    const Vesk::CheckStatus s = h.Judge("可见光透射比", rows);
    EXPECT_EQ(s, c.status) << testing::PrintToString(rows);
    const Row* south = FindRow(rows, "可见光透射比\\南向");
    ASSERT_NE(south, nullptr) << testing::PrintToString(rows);
    EXPECT_EQ(south->value, c.value);
    EXPECT_EQ(south->status, c.status);
    const std::string require = "大于等于" + ftoa(*limit, 2);
    EXPECT_EQ(south->require, c.dormer < 0 ? "外窗LHC1没有可见光透射比；" + require : require);
    const Row* head = FindRow(rows, "可见光透射比");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->status, c.status);
  }
}

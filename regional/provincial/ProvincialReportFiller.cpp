// ProvincialReportFiller.cpp - the calculation books of the provincial engines: project, indices
// against their limits, the terms of the heating and cooling formulas, and the tables of the hourly
// gains, the envelope items, the constructions and the design day.
#include "ProvincialReport.h"

#include "CCalcQhQr.h"
#include "CMainEncls.h"
#include "CWinEncls.h"
#include "DesignDayClimate.h"
#include "DesignDayState.h"
#include "EnclosureNames.h"
#include "ReportVerdict.h"

#include "CQxcsItem.h"
#include "model/SEBuilding.h"
#include "rules/framework/CRItemAttrib.h"
#include "rules/framework/CReportItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "settings/CCurEnvSetting.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "cad/EdPrompts.h"

#include "base/StrFormat.h"

#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Fills the bookmarks and tables of a report template from results the engine has already
// computed. Each fill function settles the limits first, has JudgeIndex compare them with the
// indices, and then writes verdicts, formula terms and hourly tables; FillEnvelopeTables does the
// part both provinces share. Sums and item lists come from the engine, but design-day temperatures
// and irradiance come from shared global state, so both must stem from the same run. Optional
// values and "known" flags carry missing climate data through to the page. A table the template
// lacks is skipped and the rest is still filled.
constexpr double kCoolTi = CCalcQhQr::kIndoorCoolTemp;

std::string Num2(double v) { return StrFormatC("%.2f", v); }
// A value the city does not give prints "－", never a 0.00.
std::string Num2(std::optional<double> v) { return v ? Num2(*v) : std::string("－"); }
// A figure in a table cell, "－" when it is not known.
void SetKnownCell(CWordTable& t, int row, int col, double v, int digits, bool known) {
  if (known)
    t.SetCellDouble(row, col, v, digits);
  else
    t.SetCellText(row, col, "－");
}
// Reads the shared design-day state, not the engine handed to the fill functions, so that state
// must still belong to the run being reported.
std::optional<double> Twp() { return g_DesignDay.m_bTwpKnown ? std::optional<double>(g_DesignDay.m_dTwp) : std::nullopt; }
// The design day's air temperature of an hour in a cell: it needs t_wp (and t_wg in Guizhou).
void SetTeCell(CWordTable& t, int row, int col, int hour) {
#ifdef VESK_PROVINCE_GUIZHOU
  const bool known = g_DesignDay.m_bTwpKnown && g_DesignDay.m_bTwgKnown;
#else
  const bool known = g_DesignDay.m_bTwpKnown;
#endif
  if (known)
    t.SetCellDouble(row, col, DesignDayTe(hour), 2);
  else
    t.SetCellText(row, col, "－");
}

// Rows south, west, north, east, up of the solar tables.
constexpr int kSunRows[5] = {1, 2, 3, 0, 4};

#ifdef VESK_PROVINCE_GUIZHOU
void VerdictMark(CWordWriter& w, const char* name, const SReportVerdict& v) {
  w.SetBookmarkText(name, v.verdict, !v.pass);
}

// The flag of a mandatory index: true unless the trade-off item says otherwise.
bool Mandatory(const char* key) {
  // Without a trade-off item nothing can relax an index, so it counts as mandatory.
  if (g_pTradeOffItem == nullptr)
    return true;
  const CRItemAttrib* attr = g_pTradeOffItem->FindAttribByKey(key);
  // A missing attribute also leaves the index mandatory; only a stored value within 0.01 of zero
  // lifts it.
  return attr == nullptr || std::fabs(attr->m_dValue) > 0.01;
}
#endif

// B(h) / (t_e(h) − 26): the conductance of the doors and windows; 0 when t_e is not above 26.
double Conductance(const CCalcQhQr& e, int h) {
  const double d = DesignDayTe(h) - kCoolTi;
  // Undoes the multiplication by the temperature difference: a gain of 500 at 31 °C gives 500 / 5
  // = 100. The threshold avoids a division by zero and keeps hours cooler than indoors from giving
  // a meaningless quotient.
  return d > 1e-6 ? e.GetHourB(h) / d : 0.0;
}

// A table at a bookmark, progress line first; false when the bookmark or its table is missing.
bool TableAt(CWordWriter& w, const char* bookmark, const char* shortName, CWordTable& t) {
  acutPrintf("\n 输出表格%s...", shortName);
  // Binds the caller's table object to this bookmark. Callers reuse one object for many tables, so
  // cells may be written only after a true result.
  return w.GetBookmarkTable(bookmark, t) != 0;
}

// Brings a table of one header, `n` item rows and a total row to size.
void SizeItemTable(CWordTable& t, int n) {
  // Row 1 is the header, items start at row 2 and the total stands at row n + 2. With three items
  // that makes five rows. With none, the item row is removed and the total moves up to row 2,
  // where the same n + 2 still finds it.
  if (n == 0)
    t.DeleteRow(2, 1);
  else
    t.ResizeRows(n + 2, 0, 1);
}

void VolumeMarks(CWordWriter& w, bool heatedStairs, const char* v60, const char* v65, const char* v,
                 const char* v1, double volume) {
  // The template holds a passage for each case, and the one that does not apply is deleted: the
  // v60 passage when the stairs are heated, the v65 passage when they are not. The last bookmark
  // turns the sentence into its negative by taking "不" for unheated stairs.
  w.DeleteBookmarkContent(heatedStairs ? v60 : v65);
  w.SetBookmarkText(v, Num2(volume));
  w.SetBookmarkText(v1, heatedStairs ? "" : "不");
}

// One row per item of a list of hourly gains, then the total row of the engine's hourly sum; the
// hourly cells read "－" when the gains are not `known`.
template <class Total>
void FillItemGains(CWordTable& t, const CEnclsList& list, int firstHour, int lastHour, bool withStruct,
                   Total total, bool known = true) {
  const int n = static_cast<int>(list.Size());
  SizeItemTable(t, n);
  double sumA = 0.0;
  // Column of the first hour. Label, construction number, K and area come before it in the
  // construction layout; label, shading coefficient and area in the other. In both the area sits
  // at hourCol - 1, which the total row relies on.
  const int hourCol = withStruct ? 5 : 4;
  for (int i = 0; i < n; ++i) {
    CEncls& e = list[static_cast<size_t>(i)];
    const int r = i + 2;
    t.SetCellText(r, 1, e.GetLabel(true));
    if (withStruct) {
      t.SetCellInt(r, 2, e.GetStructId());
      t.SetCellDouble(r, 3, e.GetK(), 3);
      t.SetCellDouble(r, 4, e.GetA(), 2);
    } else {
#ifdef VESK_PROVINCE_JIANGSU
      // Windows show their direct shading coefficient in the Jiangsu book; an item of another
      // class falls back to its general one.
      auto* win = dynamic_cast<CWinEncls*>(&e);
      t.SetCellDouble(r, 2, win ? win->GetDirectSC() : e.GetSC(), 2);
#else
      t.SetCellDouble(r, 2, e.GetSC(), 2);
#endif
      t.SetCellDouble(r, 3, e.GetA(), 2);
    }
    sumA += e.GetA();
    // Hours are placed relative to firstHour: with a start at 8 and hourCol 5, hour 10 goes to
    // column 7. The template must therefore have lastHour - firstHour + 1 hour columns.
    for (int h = firstHour; h <= lastHour; ++h)
      SetKnownCell(t, r, hourCol + h - firstHour, e.Gain(h), 0, known);
  }
  // The hourly totals are the engine's own sums, passed in through `total`, not sums of the
  // rounded cells above, so a column may differ slightly from its total. Only the area is added up
  // here.
  const int r = n + 2;
  t.SetCellDouble(r, hourCol - 1, sumA, 1);
  for (int h = firstHour; h <= lastHour; ++h)
    SetKnownCell(t, r, hourCol + h - firstHour, total(h), 0, known);
}

#ifdef VESK_PROVINCE_GUIZHOU
// The window solar items with their diffuse (`direct` false) or direct gains.
void FillWindowParts(CWordTable& t, const CCalcQhQr& engine, bool direct) {
  const CEnclsList& list = engine.SolarList();
  const int n = static_cast<int>(list.Size());
  SizeItemTable(t, n);
  // One loop serves both layouts: the extra column pushes everything after the label one place to
  // the right, so hour 6 stands in column 5 of the direct table and in column 4 of the diffuse
  // one.
  const int off = direct ? 1 : 0; // the direct table has the shading column
  double sumA = 0.0;
  for (int i = 0; i < n; ++i) {
    CEncls& e = list[static_cast<size_t>(i)];
    auto* win = dynamic_cast<CWinEncls*>(&e);
    const int r = i + 2;
    t.SetCellText(r, 1, e.GetLabel(true));
    if (direct)
      t.SetCellText(r, 2, win ? win->GetWinSCName() : std::string());
    t.SetCellDouble(r, 2 + off, e.GetSC(), 2);
    t.SetCellDouble(r, 3 + off, e.GetA(), 2);
    sumA += e.GetA();
    // An item that is not a window has no split into direct and diffuse gain and gets zeros, which
    // keeps its row complete.
    for (int h = 6; h <= 18; ++h)
      t.SetCellDouble(r, 4 + off + h - 6, win ? (direct ? win->DirectGain(h) : win->DiffuseGain(h)) : 0.0, 0);
  }
  const int r = n + 2;
  t.SetCellDouble(r, 3 + off, sumA, 1);
  // The totals come from two separate engine sums, the direct one through GetHourE and the diffuse
  // one through GetHourD; they must follow the same `direct` flag as the rows above.
  for (int h = 6; h <= 18; ++h)
    t.SetCellDouble(r, 4 + off + h - 6, direct ? engine.GetHourE(h) : engine.GetHourD(h), 0);
}

#endif

void FillSunTable(CWordWriter& w, const CQxcsItem* city, const char* name, const char* shortName,
                  const std::function<double(int, int)>& value) {
  const std::string table = name;
  if (city != nullptr) {
    // Grade and latitude go to bookmarks named after the table, such as "Table_Jw_P" and
    // "Table_Jw_Lat". They are written before the table is looked up, so they are filled even if
    // the table is missing.
    w.SetBookmarkInt(table + "_P", city->m_iTransparent);
    w.SetBookmarkText(table + "_Lat", Num2(RecordValue(*city, "v3")));
  }
  CWordTable t;
  if (!TableAt(w, name, shortName, t))
    return;
  // Table rows follow kSunRows rather than the orientation numbers: row 2 asks for orientation 1
  // (south) and row 5 for orientation 0 (east). Hour 6 lands in column 2 and hour 18 in column 14.
  for (int r = 0; r < 5; ++r)
    for (int h = 6; h <= 18; ++h)
      t.SetCellDouble(r + 2, h - 4, value(h, kSunRows[r]), 0);
}

// The city's cooling limit; a city record without one (negative) leaves it unknown.
std::optional<double> CoolLimit(const CQxcsItem& city) {
  if (city.GetQR() < 0.0)
    return std::nullopt;
  return city.GetQR();
}

// t_wg: the Guizhou engine's (with its overrides), the Jiangsu city table's "v14".
std::optional<double> DesignTwg(const CQxcsItem* city) {
#ifdef VESK_PROVINCE_GUIZHOU
  (void)city;
  // The (void) cast above silences the unused parameter: in this build the city plays no part,
  // which is why callers may pass null.
  return g_DesignDay.m_bTwgKnown ? std::optional<double>(g_DesignDay.m_dTwg) : std::nullopt;
#else
  return city != nullptr ? RecordValue(*city, "v14") : std::nullopt;
#endif
}

// The envelope tables both books share: heating items, opaque cooling items, constructions,
// equivalent temperatures, the design day's temperatures and irradiance.
void FillEnvelopeTables(const CCalcQhQr& engine, CWordWriter& w, const CQxcsItem* city, SEBuilding* building) {
  // One table object serves every table in this function. Each TableAt call points it at the next
  // one, so the cells of a table must be written inside the branch of its own call.
  CWordTable t;
  if (TableAt(w, "Table_qHT", "qHT", t)) {
    const CEnclsList& list = engine.HeatList();
    const int n = static_cast<int>(list.Size());
    SizeItemTable(t, n);
    const double sumKA = engine.GetSumKA();
    double sumA = 0.0;
    for (int i = 0; i < n; ++i) {
      const CEncls& e = list[static_cast<size_t>(i)];
      const int r = i + 2;
      t.SetCellText(r, 1, e.GetLabel(true));
#ifdef VESK_PROVINCE_GUIZHOU
      // Guizhou applies no orientation correction. A factor of 1 still fills the column, so both
      // books share the layout and the product below.
      const double eps = 1.0;
#else
      const double eps = e.GetEpsilon();
#endif
      t.SetCellDouble(r, 2, eps, 2);
      t.SetCellDouble(r, 3, e.GetK(), 3);
      t.SetCellDouble(r, 4, e.GetA(), 2);
      t.SetCellDouble(r, 5, eps * e.GetKA(), 2);
      // The item's share of the whole: 30 out of a sum of 200 prints "15.0%". A sum near zero
      // prints 0.0% instead of dividing by it. The shares add up to 100% only as long as the
      // engine's sum uses the same ε as this column.
      t.SetCellText(r, 6, StrFormatC("%.1f%%", sumKA > 0.0001 ? eps * e.GetKA() / sumKA * 100.0 : 0.0));
      sumA += e.GetA();
    }
    t.SetCellDouble(n + 2, 4, sumA, 1);
    t.SetCellDouble(n + 2, 5, sumKA, 1);
  }
  // Hours 8 to 21 fill columns 5 to 18. The gains need the outdoor temperature, so the
  // summer-climate flag decides between figures and dashes.
  if (TableAt(w, "Table_qRT_items", "qRT_items", t))
    FillItemGains(t, engine.OpaqueList(), 8, 21, true, [&](int h) { return engine.GetHourA(h); },
                  engine.HasSummerClimate());

  // The constructions of the opaque items, in the order they first appear.
  const CEnclsList& opaque = engine.OpaqueList();
  if (TableAt(w, "Table_Struc", "qRT_Struc", t)) {
    // Pointers into the engine's list, not copies: they stay valid only while that list is left
    // unchanged. Each construction is represented by its first item, whose K, lag and decrement
    // are printed for all items sharing the number.
    std::vector<CEncls*> firsts;
    std::set<int> seen;
    for (size_t i = 0; i < opaque.Size(); ++i)
      if (seen.insert(opaque[i].GetStructId()).second)
        firsts.push_back(&opaque[i]);
    // This table has a header but no total row, hence + 1 where SizeItemTable uses + 2.
    t.ResizeRows(static_cast<int>(firsts.size()) + 1, 0, 1);
    for (size_t i = 0; i < firsts.size(); ++i) {
      CEncls& e = *firsts[i];
      // The row number comes from the index, so a skipped item leaves its row unfilled and does
      // not shift the rows after it.
      if (e.GetStruct() == nullptr)
        continue;
      const int r = static_cast<int>(i) + 2;
      t.SetCellInt(r, 1, e.GetStructId());
      t.SetCellText(r, 2, e.GetStructName());
      t.SetCellDouble(r, 3, e.GetK(), 3);
      t.SetCellInt(r, 4, e.GetLag());
      t.SetCellDouble(r, 5, e.GetDecrement(), 2);
      // The decrement factor exists only on CMainEncls; for other classes the cell is left as the
      // template has it.
      if (auto* main = dynamic_cast<CMainEncls*>(&e))
        t.SetCellDouble(r, 6, main->GetF(), 3);
    }
  }
  if (building != nullptr) {
    w.SetBookmarkText("rou_wall", Num2(building->GetMeanExWallAbsorbCo(static_cast<Vesk::OrientType>(-1))));
    w.SetBookmarkText("rou_roof", Num2(building->GetMeanRoofAbsorbCo()));
  }
  if (TableAt(w, "Table_tsa", "qRT_tsa", t)) {
    std::vector<CMainEncls*> firsts;
    // The key is construction and orientation together, because the sun on a surface depends on
    // where it faces. A construction used on a south and a north wall therefore takes two rows
    // here but one in the table above.
    std::set<std::pair<int, int>> seen;
    for (size_t i = 0; i < opaque.Size(); ++i)
      if (seen.insert({opaque[i].GetStructId(), opaque[i].GetOrient()}).second)
        firsts.push_back(dynamic_cast<CMainEncls*>(&opaque[i]));
    t.ResizeRows(static_cast<int>(firsts.size()) + 1, 0, 1);
    for (size_t i = 0; i < firsts.size(); ++i) {
      CMainEncls* e = firsts[i];
      // The cast above stores null for an item of another class. Its pair is already in `seen` and
      // its row already counted, so the row stays unfilled and later rows keep their place.
      if (e == nullptr)
        continue;
      const int r = static_cast<int>(i) + 2;
      t.SetCellInt(r, 1, e->GetStructId());
      t.SetCellText(r, 2, OrientName(e->GetOrient()));
      for (int h = 0; h < 24; ++h)
        t.SetCellDouble(r, 3 + h, e->EquivalentTemp(h), 1);
    }
  }
  w.SetBookmarkText("Table_tex_twg", Num2(DesignTwg(city)));
  w.SetBookmarkText("Table_tex_twp", Num2(Twp()));
  if (TableAt(w, "Table_tex", "qRT_tex", t))
    for (int h = 0; h < 24; ++h)
      SetTeCell(t, 3, 2 + h, h);
  FillSunTable(w, city, "Table_Jw", "qRT_Jw", DesignDayWallIrradiance);
}

} // namespace

#ifdef VESK_PROVINCE_GUIZHOU
// The limits must be final before JudgeIndex runs, because the two verdict objects supply the
// result marks, the equation texts and the OK marks further down.
bool FillGuizhouReport(const CCalcQhQr& engine, CWordWriter& w) {
  const bool heatMandatory = Mandatory("强制-采暖耗热量指标");
  const bool coolMandatory = Mandatory("强制-空调耗冷量指标");
  CCurEnvSetting* env = engine.GetEnvSetting();
  // The settings may be absent, and then the city is null as well. Every later use of the two, and
  // of the building, allows for null, so the book is still filled with what the engine alone
  // provides.
  CQxcsItem* city = env ? &env->GetQXCS() : nullptr;
  SEBuilding* building = engine.GetBuilding();

  w.SetBookmarkText("ProjName", env ? env->GetPrjName(0) : std::string());
  w.InsertDateAtBookmark("Date", "yyyy'年'M'月'd'日'");

  // The limits: the city's, replaced by the trade-off item's when it has them. A heating limit
  // the city table leaves empty is unknown, not "no limit".
  std::optional<double> limitH, limitR;
  if (city != nullptr) {
    double v = 0.0;
    // A nonzero return signals that `v` was filled; otherwise the limit stays empty instead of
    // becoming 0.
    if (city->GetHsQh(v) != 0)
      limitH = v;
    limitR = CoolLimit(*city);
  }
  if (auto* trade = dynamic_cast<CRTradeOffItem*>(g_pTradeOffItem); trade != nullptr && building != nullptr) {
    double lh = 0.0, lr = 0.0;
    // The pair is taken over as a whole, and the cooling limit decides: if `lr` comes back as 0,
    // both city limits stay in force whatever `lh` holds.
    if (trade->GetLimitValue(*building, lh, lr) && lr > 0.001) {
      limitH = lh;
      limitR = lr;
    }
  }
  const SReportVerdict vH = JudgeIndex(engine.KnownQH(), limitH, !heatMandatory);
  const SReportVerdict vR = JudgeIndex(engine.KnownQR(), limitR, !coolMandatory);
  const bool heatedStairs = env != nullptr && env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED);

  VerdictMark(w, "Result_qH", vH);
  VerdictMark(w, "Result_qR", vR);
  w.SetBookmarkText("Eqn_qH", vH.equation);
  VerdictMark(w, "OK_qH", vH);
  w.SetBookmarkText("Eqn_qHT", Num2(engine.KnownQHT()));
  w.SetBookmarkText("Eqn_qHT_t0", Num2(engine.KnownHeatOutTemp()));
  w.SetBookmarkText("Eqn_qHT_A0", Num2(engine.GetArea()));
  w.SetBookmarkText("Eqn_qHT_EKF", Num2(engine.GetSumKA()));
  w.SetBookmarkText("Eqn_qINF", Num2(engine.KnownQInf()));
  w.SetBookmarkText("Eqn_qINF_RouAlpha", Num2(engine.KnownHeatAirDensity()));
  VolumeMarks(w, heatedStairs, "Eqn_qINF_V60", "Eqn_qINF_V65", "Eqn_qINF_V", "Eqn_qINF_V_1", engine.GetVolume());
  w.SetBookmarkText("Eqn_qR", vR.equation);
  VerdictMark(w, "OK_qR", vR);
  w.SetBookmarkText("Eqn_qRT_tsa_tex_twp", Num2(Twp()));
  w.SetBookmarkText("Eqn_qRT_tsa_tex_twg", Num2(DesignTwg(nullptr)));

  CWordTable t;
  // The day is folded into two halves side by side: rows 2 to 13 hold hours 0 to 11 in column 2
  // and 12 to 23 in column 4. Hour 15, for example, has i = 3 and stands in row 5, column 4.
  if (TableAt(w, "Table_qRT", "qRT", t))
    for (int i = 0; i < 12; ++i) {
      SetKnownCell(t, i + 2, 2, engine.GetHourA(i), 2, engine.HasSummerClimate());
      SetKnownCell(t, i + 2, 4, engine.GetHourA(12 + i), 2, engine.HasSummerClimate());
    }
  // Conductance also returns 0 for an hour not warmer than indoors, so its result cannot tell that
  // case from missing climate data; the flag has to be asked separately.
  w.SetBookmarkText("Eqn_qR_qRGC_part2", engine.HasSummerClimate() ? Num2(Conductance(engine, 10)) : std::string("－"));
  if (TableAt(w, "Table_qRGC", "qRGC", t))
    for (int h = 0; h < 24; ++h) {
      SetTeCell(t, h + 2, 2, h);
      SetKnownCell(t, h + 2, 4, Conductance(engine, h), 2, engine.HasSummerClimate());
      SetKnownCell(t, h + 2, 5, engine.GetHourB(h), 2, engine.HasSummerClimate());
    }
  if (TableAt(w, "Table_qRGR", "qRGR", t))
    for (int i = 0; i < 12; ++i) {
      t.SetCellDouble(i + 2, 2, engine.GetHourC(i), 2);
      t.SetCellDouble(i + 2, 4, engine.GetHourC(12 + i), 2);
    }
  if (TableAt(w, "Table_qR_Max", "qR_Max", t))
    for (int h = 0; h < 24; ++h) {
      const double a = engine.GetHourA(h), b = engine.GetHourB(h), c = engine.GetHourC(h);
      const bool known = engine.HasSummerClimate();
      // Only the terms driven by outdoor temperature, and the sum containing them, depend on the
      // flag. The solar term is printed either way.
      SetKnownCell(t, h + 2, 2, a, 2, known);
      SetKnownCell(t, h + 2, 3, b, 2, known);
      t.SetCellDouble(h + 2, 4, c, 2);
      SetKnownCell(t, h + 2, 5, a + b + c, 2, known);
    }
  w.SetBookmarkText("Max_Sum_Q", Num2(engine.KnownQmax()));
  w.SetBookmarkText("Eqn_qR_qINF", Num2(engine.KnownCoolInf()));
  w.SetBookmarkText("Eqn_qR_qINF_twg", Num2(DesignTwg(nullptr)));
  w.SetBookmarkText("Eqn_qR_qINF_RouAlpha", Num2(engine.KnownCoolAirDensity()));
  VolumeMarks(w, heatedStairs, "Eqn_qR_qINF_V60", "Eqn_qR_qINF_V65", "Eqn_qR_qINF_V", "Eqn_qR_qINF_V_1",
              engine.GetVolume());
  w.SetBookmarkText("Eqn_qR_qHT_A0", Num2(engine.GetArea()));
  VerdictMark(w, "Result_qH", vH);
  VerdictMark(w, "Result_qR", vR);

  FillEnvelopeTables(engine, w, city, building);
  if (TableAt(w, "Table_qRGC_items", "qRGC_items", t))
    FillItemGains(t, engine.ConductList(), 8, 21, true, [&](int h) { return engine.GetHourB(h); },
                  engine.HasSummerClimate());
  // Hours 6 to 18 fill columns 4 to 16. The solar gains leave `known` at its default of true, so
  // they print even without a summer temperature.
  if (TableAt(w, "Table_qRGR_items", "qRGR_items", t))
    FillItemGains(t, engine.SolarList(), 6, 18, false, [&](int h) { return engine.GetHourC(h); });
  if (TableAt(w, "Table_qRGRS_items", "qRGRS_items", t))
    FillWindowParts(t, engine, false);
  if (TableAt(w, "Table_qRGRZ_items", "qRGRZ_items", t))
    FillWindowParts(t, engine, true);
  FillSunTable(w, city, "Table_Jcs", "Jcs_", [](int h, int o) { return g_SolarIS.Get(h, o); });
  FillSunTable(w, city, "Table_Jcz", "Jcz_", [](int h, int o) { return g_SolarIZ.Get(h, o); });
  return true;
}

#endif

#ifdef VESK_PROVINCE_JIANGSU
namespace {

// The trade-off item's limit attribute; none without the item, the attribute or its value (an
// absent limit is unknown, not "no limit").
std::optional<double> TradeOffLimit(const char* key) {
  if (g_pTradeOffItem == nullptr)
    return std::nullopt;
  const CRItemAttrib* attr = g_pTradeOffItem->FindAttribByKey(key);
  if (attr == nullptr || (attr->m_state != CRItemAttrib::kComputed && attr->m_state != CRItemAttrib::kGiven))
    return std::nullopt;
  return attr->m_dValue;
}

// The verdicts together: one failed index fails them all; otherwise one unknown leaves them unknown.
// An index the standard sets no limit for ("无限值") judges nothing: without an index judged and met
// the trade-off needs no verdict ("不需要"), never "满足".
std::string OverallVerdict(std::initializer_list<const SReportVerdict*> verdicts, bool& pass) {
  bool unknown = false, failed = false, met = false;
  for (const SReportVerdict* v : verdicts) {
    // The unknown text is tested before the pass flag, so an index without data is counted as
    // unknown and not as failed, whatever its flag says.
    if (v->verdict == "未知结论")
      unknown = true;
    else if (!v->pass)
      failed = true;
    else if (v->verdict != "无限值")
      met = true;
  }
  // The flag is also true when no index was judged at all, so "不需要" counts as a pass. One failed
  // and one unknown index give "不满足", since failure is tested first in the text.
  pass = !failed && !unknown;
  return failed ? "不满足" : unknown ? "未知结论" : met ? "满足" : "不需要";
}

// Value, limit and verdict of an index in the summary bookmarks "<name>计算值", "<name>限值",
// "<name>结论".
void SummaryMarks(CWordWriter& w, const std::string& name, std::optional<double> value, std::optional<double> limit,
                  const SReportVerdict& v, bool red) {
  w.SetBookmarkText(name + "计算值", value ? Num2(*value) : std::string("－"));
  w.SetBookmarkText(name + "限值", limit ? Num2(*limit) : std::string("－"));
  w.SetBookmarkText(name + "结论", v.verdict, red && !v.pass);
}

} // namespace

// The two editions differ in where limits come from and in which indices exist. Everything that
// only the 2008 book has, bookmarks included, must stay behind `edition2008`; the terms and hourly
// tables further down are common to both.
bool FillJiangsuReport(const CCalcQhQr& engine, CWordWriter& w, bool edition2008) {
  CCurEnvSetting* env = engine.GetEnvSetting();
  CQxcsItem* city = env ? &env->GetQXCS() : nullptr;
  SEBuilding* building = engine.GetBuilding();
  const bool red = !edition2008; // the 2008 book writes its verdicts without red
  auto mark = [&](const char* name, const SReportVerdict& v) { w.SetBookmarkText(name, v.verdict, red && !v.pass); };

  w.SetBookmarkText("ProjName", env ? env->GetPrjName(0) : std::string());
  if (edition2008)
    w.SetBookmarkText("项目地点", env ? env->GetCity() : std::string());
  w.InsertDateAtBookmark("Date", "yyyy'年'M'月'd'日'");
  // A day count the city's data leave out is shown as unknown.
  auto days = [&](const char* name, bool known, int value) {
    if (known)
      w.SetBookmarkInt(name, value);
    else
      w.SetBookmarkText(name, "－");
  };
  days("AC_Day", engine.HasCoolingDays(), engine.GetCoolingDays());
  if (edition2008) {
    days("HT_Day", engine.HasHeatingDays(), engine.GetHeatingDays());
    w.SetBookmarkDouble("EER_H", engine.m_dHeatEER, 1);
    w.SetBookmarkDouble("EER_R", engine.m_dCoolEER, 1);
  }

  const std::optional<double> qH = engine.KnownQH(), qR = engine.KnownQR(), qER = engine.KnownQER(),
                              qHR = engine.KnownQHR();
  // A sum is known when both its terms are.
  auto sum = [](std::optional<double> a, std::optional<double> b) {
    // Keeps half a sum from passing for a whole one: 20 with a missing partner gives no value, not
    // 20.
    return a && b ? std::optional<double>(*a + *b) : std::nullopt;
  };
  // In the 2001 edition the verdicts and limits for the heating electricity and the combined
  // indices keep their initial state, so they may be written only under `edition2008`.
  SReportVerdict vH, vR, vER, vHR, vHqR, vSum;
  std::optional<double> lH, lR, lER, lHR, lHqR, lSum;
  if (edition2008) {
    lH = TradeOffLimit("限值-采暖耗热量指标");
    lHR = TradeOffLimit("限值-采暖耗电量指标");
    lR = TradeOffLimit("限值-空调耗冷量指标");
    lER = TradeOffLimit("限值-空调耗电量指标");
    // The combined limits are not read but added from the single ones, so one missing attribute
    // leaves the combined limit unknown too.
    lHqR = sum(lH, lR);
    lSum = sum(lHR, lER);
    vH = JudgeIndex(qH, lH, true);
    vHR = JudgeIndex(qHR, lHR, true);
    vR = JudgeIndex(qR, lR, true);
    vER = JudgeIndex(qER, lER, true);
    vHqR = JudgeIndex(sum(qH, qR), lHqR, true);
    // The only call here with false as last argument, the value the Guizhou book passes for a
    // mandatory index. It is also the only verdict that decides the overall result of this
    // edition.
    vSum = JudgeIndex(sum(qHR, qER), lSum, false);
  } else {
    // A heating limit the city table leaves empty is unknown, not "no limit".
    double v = 0.0;
    if (city != nullptr && city->GetHsQh(v) != 0)
      lH = v;
    if (city != nullptr)
      lR = CoolLimit(*city);
    // A plain number from the engine, so this limit is known even when there is no city.
    lER = engine.GetQERL();
    vH = JudgeIndex(qH, lH);
    vR = JudgeIndex(qR, lR);
    vER = JudgeIndex(qER, lER);
  }
  const bool heatedStairs = env != nullptr && env->GetBitInf(CCurEnvSetting::BI_STAIRWELL_HEATED);

  mark("Result_qH", vH);
  if (edition2008)
    mark("Result_qHR", vHR);
  mark("Result_qR", vR);
  mark("Result_qER", vER);
  if (edition2008)
    mark("Result_qHqR", vHqR);
  w.SetBookmarkText("Eqn_qH", vH.equation);
  mark("OK_qH", vH);
  if (edition2008) {
    w.SetBookmarkText("Eqn_qHR", vHR.equation);
    mark("OK_qHR", vHR);
  }
  w.SetBookmarkText("Eqn_qHT", Num2(engine.KnownQHT()));
  w.SetBookmarkText("Eqn_qHT_t0", Num2(engine.KnownHeatOutTemp()));
  w.SetBookmarkText("Eqn_qHT_A0", Num2(engine.GetArea()));
  w.SetBookmarkText("Eqn_qHT_EKF", Num2(engine.GetSumKA()));
  w.SetBookmarkText("Eqn_qINF", Num2(engine.KnownQInf()));
  w.SetBookmarkText("Eqn_qINF_RouAlpha", Num2(engine.KnownHeatAirDensity()));
  VolumeMarks(w, heatedStairs, "Eqn_qINF_V60", "Eqn_qINF_V65", "Eqn_qINF_V", "Eqn_qINF_V_1", engine.GetVolume());
  w.SetBookmarkText("Eqn_qR", vR.equation);
  mark("OK_qR", vR);
  w.SetBookmarkText("Eqn_qER", vER.equation);
  mark("OK_qER", vER);

  SummaryMarks(w, "采暖期耗热量指标", qH, lH, vH, red);
  if (edition2008)
    SummaryMarks(w, "采暖耗电量指标", qHR, lHR, vHR, red);
  SummaryMarks(w, "空调耗冷量指标", qR, lR, vR, red);
  SummaryMarks(w, "空调耗电量指标", qER, lER, vER, red);
  bool all = false;
  // Holds for the 2001 edition, where all three indices count. For 2008 the call below replaces
  // both the text and `all` with the verdict on total electricity alone, so that heating and
  // cooling may offset each other.
  std::string overall = OverallVerdict({&vH, &vR, &vER}, all);
  if (edition2008) {
    SummaryMarks(w, "采暖空调耗热量指标", sum(qH, qR), lHqR, vHqR, red);
    SummaryMarks(w, "采暖空调耗电量指标", sum(qHR, qER), lSum, vSum, red);
    overall = OverallVerdict({&vSum}, all);
  }
  w.SetBookmarkText("综合权衡是否满足", overall, !all);

  const std::optional<double> twg = DesignTwg(city);
  w.SetBookmarkText("Eqn_qRT_tsa_tex_twp", Num2(Twp()));
  w.SetBookmarkText("Eqn_qRT_tsa_tex_twg", Num2(twg));
  CWordTable t;
  if (TableAt(w, "Table_qRT", "qRT", t))
    for (int i = 0; i < 12; ++i) {
      SetKnownCell(t, i + 2, 2, engine.GetHourA(i), 2, engine.HasSummerClimate());
      SetKnownCell(t, i + 2, 4, engine.GetHourA(12 + i), 2, engine.HasSummerClimate());
    }
  w.SetBookmarkText("Eqn_qR_qRGC_part2", engine.HasSummerClimate() ? Num2(Conductance(engine, 10)) : std::string("－"));
  if (TableAt(w, "Table_qRGC", "qRGC", t))
    for (int h = 0; h < 24; ++h) {
      SetTeCell(t, h + 2, 2, h);
      SetKnownCell(t, h + 2, 4, Conductance(engine, h), 2, engine.HasSummerClimate());
      SetKnownCell(t, h + 2, 5, engine.GetHourB(h), 2, engine.HasSummerClimate());
    }
  if (TableAt(w, "Table_qRGR", "qRGR", t))
    for (int i = 0; i < 12; ++i) {
      t.SetCellDouble(i + 2, 2, engine.GetHourC(i), 2);
      t.SetCellDouble(i + 2, 4, engine.GetHourC(12 + i), 2);
    }
  if (TableAt(w, "Table_qR_Max", "qR_Max", t))
    for (int h = 0; h < 24; ++h) {
      const double a = engine.GetHourA(h), b = engine.GetHourB(h), c = engine.GetHourC(h);
      const bool known = engine.HasSummerClimate();
      SetKnownCell(t, h + 2, 2, a, 2, known);
      SetKnownCell(t, h + 2, 3, b, 2, known);
      t.SetCellDouble(h + 2, 4, c, 2);
      SetKnownCell(t, h + 2, 5, a + b + c, 2, known);
    }
  w.SetBookmarkText("Eqn_qR_qINF_twg", Num2(twg));
  // A fixed figure in this book, where the Guizhou one prints the engine's own density.
  w.SetBookmarkText("Eqn_qR_qINF_RouAlpha", Num2(1.16));
  VolumeMarks(w, heatedStairs, "Eqn_qR_qINF_V60", "Eqn_qR_qINF_V65", "Eqn_qR_qINF_V", "Eqn_qR_qINF_V_1",
              engine.GetVolume());
  w.SetBookmarkText("Eqn_qR_qHT_A0", Num2(engine.GetArea()));
  mark("Result_qH", vH);
  mark("Result_qR", vR);

  FillEnvelopeTables(engine, w, city, building);
  if (TableAt(w, "Table_qRGC_items", "qRGC_items", t))
    FillItemGains(t, engine.ConductList(), 8, 21, true, [&](int h) { return engine.GetHourB(h); },
                  engine.HasSummerClimate());
  // Hours 5 to 17 are the ones the Jiangsu CLQ table covers; outside them the coefficient is 0.
  // Hour 5 stands in column 4.
  if (TableAt(w, "Table_qRGR_items", "qRGR_items", t))
    FillItemGains(t, engine.SolarList(), 5, 17, false, [&](int h) { return engine.GetHourC(h); });
  if (TableAt(w, "Table_qRIn_items", "qRIn_items", t)) {
    const CEnclsList& list = engine.InternalList();
    const int n = static_cast<int>(list.Size());
    SizeItemTable(t, n);
    double sumA = 0.0;
    for (int i = 0; i < n; ++i) {
      CEncls& e = list[static_cast<size_t>(i)];
      const int r = i + 2;
      // These presets are what the row shows wherever GetNeighbourTemps leaves an output
      // untouched.
      double colder = 0.0, warmer = 0.0;
      std::string colderCode, warmerCode;
      e.GetNeighbourTemps(colder, warmer, &colderCode, &warmerCode);
      t.SetCellText(r, 1, e.GetLabel(true));
      t.SetCellInt(r, 2, e.GetStructId());
      t.SetCellDouble(r, 3, e.GetK(), 3);
      t.SetCellDouble(r, 4, e.GetA(), 2);
      t.SetCellText(r, 5, colderCode);
      t.SetCellDouble(r, 6, colder, 1);
      t.SetCellText(r, 7, warmerCode);
      t.SetCellDouble(r, 8, warmer, 1);
      // The table has one column each for difference and gain, so a single hour, 12, stands for
      // the day. This fits the engine's total, which GetQint gives without an hour.
      t.SetCellDouble(r, 9, e.TempDiff(12), 1);
      t.SetCellDouble(r, 10, e.Gain(12), 2);
      sumA += e.GetA();
    }
    t.SetCellDouble(n + 2, 4, sumA, 2);
    t.SetCellDouble(n + 2, 10, engine.GetQint(), 2);
  }
  if (TableAt(w, "Table_qC", "qC", t)) {
    // Hides the lambda `sum` declared earlier; inside this block the name means the day's running
    // total.
    double sum = 0.0;
    const bool known = engine.HasSummerClimate();
    for (int h = 0; h < 24; ++h) {
      const int r = h + 2;
      // Column 2 joins the opaque, the door and window, and the internal gains; the last is the
      // same at each hour. It turns unknown as a whole when the climate is missing.
      SetKnownCell(t, r, 2, engine.GetHourA(h) + engine.GetHourB(h) + engine.GetQint(), 2, known);
      t.SetCellDouble(r, 3, engine.GetHourC(h), 2);
      SetKnownCell(t, r, 4, engine.GetHourInf(h), 2, known);
      t.SetCellDouble(r, 5, engine.GetArea(), 2);
      t.SetCellDouble(r, 6, CCalcQhQr::kInternalGain, 2);
      SetKnownCell(t, r, 7, engine.GetHourQC(h), 2, known);
      // Added up even when the climate is unknown, because the flag is checked once after the loop
      // and the total is then replaced by a dash.
      sum += engine.GetHourQC(h);
    }
    w.SetBookmarkText("sum_qc", known ? Num2(sum) : std::string("－"));
  }
  if (TableAt(w, "Table_qCT", "qCT", t))
    for (int h = 0; h < 24; ++h) {
      const double a = engine.GetHourA(h), b = engine.GetHourB(h), q = engine.GetQint();
      const bool known = engine.HasSummerClimate();
      SetKnownCell(t, h + 2, 2, a, 2, known);
      SetKnownCell(t, h + 2, 3, b, 2, known);
      t.SetCellDouble(h + 2, 4, q, 2);
      // Repeats the sum of column 2 in the qC table, here with its three terms shown separately;
      // the two must be changed together.
      SetKnownCell(t, h + 2, 5, a + b + q, 2, known);
    }
  if (TableAt(w, "Table_qCS", "qCS", t))
    for (int h = 0; h < 24; ++h)
      t.SetCellDouble(h + 2, 2, engine.GetHourC(h), 2);
  if (TableAt(w, "Table_qINF", "qINF", t))
    for (int h = 0; h < 24; ++h) {
      SetTeCell(t, h + 2, 2, h);
      SetKnownCell(t, h + 2, 3, engine.GetHourInf(h), 2, engine.HasSummerClimate());
    }
  return true;
}
#endif

// SAntiHotRow.cpp - the rows of the Shenzhen book's anti-heat tables.
#include "city/SAntiHotRow.h"

#include "city/AntiHotChecks.h"
#include "city/CEnergyReportSZ.h"

#include "writer/CWordTable.h"

#include "app/CurWorkSet.h"
#include "library/TMatStruct.h"
#include "library/TPeriodicThermal.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CQxcsItemEx.h"

#include "CQxcsItem.h"

#include "base/AdsOut.h"

// Builds, judges and prints the rows of the anti-heat tables. The city's outdoor maximum is
// fetched first, MakeAntiHotRow sets it against the calculated inner surface maximum of a
// construction, and the finished rows go to AntiHotRowsVerdict and WriteAntiHotRowsSZ, which do
// not depend on each other. A missing figure travels as an empty optional and is printed as "--".
std::optional<double> SummerOutdoorMaxSZ(CQxcsItem& city) {
  if (!city.HasEncSummerTemps())
    return std::nullopt;
  return city.GetEncSummerMaxTemp();
}

std::optional<double> ProjectSummerOutdoorMaxSZ() {
  CCurEnvSetting& env = GetCurEnvSetting();
  const std::optional<double> value = SummerOutdoorMaxSZ(env.GetQXCS());
  // Missing temperatures take precedence, so one message at most appears. Lacking radiation data
  // does not empty the returned value; MakeAntiHotRow tests for it again.
  if (!value)
    adsout << "\n " << env.GetCity() << "没有夏季室外最高温度和平均温度，隔热验算未知结论\n";
  else if (!env.GetQXCS().HasSolarRadData())
    adsout << "\n " << env.GetCity() << "没有太阳辐射数据，隔热验算未知结论\n";
  return value;
}

SAntiHotRow MakeAntiHotRow(TMatStruct* st, const std::string& label, int orient, std::optional<double> outdoorMax) {
  SAntiHotRow row;
  row.construction = st;
  row.label = label;
  row.orient = orient;
  row.outdoorMax = outdoorMax;
  if (!st)
    return row;
  row.k = st->GetUValue(0);
  row.d = st->GetDValue();
  row.absorptance = st->GetRou(true);
  CQxcsItem& city = GetCurEnvSetting().GetQXCS();
  // The inner surface maximum needs the city's solar radiation: without it the figure and the
  // verdict stay unknown (the radiation tables' stand-in values give no result).
  if (outdoorMax && city.HasSolarRadData()) {
    const SSummerClimate climate = SSummerClimate::FromRecord(city, st->GetRou(true), st->CalMatK_Summer(),
                                                              veskSet.GetGRJS_LimitBeltaInTable());
    row.innerMax = TPeriodicThermal(*st).CalcInnerSurfMaxT(static_cast<Vesk::OrientType>(orient), climate);
  }
  // Also reached when no inner maximum was calculated; the empty value then makes the verdict
  // unknown.
  row.pass = SZAtMost(row.innerMax, row.outdoorMax);
  return row;
}

SZVerdict AntiHotRowsVerdict(const std::vector<SAntiHotRow>& rows) {
  SZVerdict all = SZVerdict::kNone;
  for (const SAntiHotRow& r : rows)
    all = SZAnd(all, r.pass);
  return all;
}

bool WriteAntiHotRowsSZ(CEnergyReportSZ& report, const std::string& name, const std::vector<SAntiHotRow>& rows,
                        bool labels) {
  CWordTable table;
  if (!report.m_writer.GetBookmarkTable(name, table)) {
    adsout << " 找不到" << name;
    return false;
  }
  adsout << " 输出：" << name << "...\n";
  // One row more than the data for the heading: three rows give a table of four, filled from row
  // 2.
  table.ResizeRows(static_cast<int>(rows.size()) + 1, 0, 1);
  int r = 2;
  for (const SAntiHotRow& row : rows) {
    int c = 1;
    if (labels) {
      table.SetCellText(r, c, row.label.empty() ? AntiHotOrientText(row.orient) : row.label);
      ++c;
    }
    // The list order is the column order, starting at column 2 with labels and 1 without. The
    // column advances for a missing value too, keeping later figures in place.
    for (const std::optional<double>& v : {row.k, row.d, row.absorptance, row.outdoorMax, row.innerMax}) {
      if (v)
        table.SetCellDouble(r, c, *v, 3);
      else
        table.SetCellText(r, c, "--");
      ++c;
    }
    ++r;
  }
  return true;
}

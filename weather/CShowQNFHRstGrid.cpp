// CShowQNFHRstGrid.cpp - columns, rows, number format and folding of the weather table.
#include "weather/CShowQNFHRstGrid.h"

#include "draftkernel/CSGridCol.h"
#include "draftkernel/CSGridTreeRow.h"

#include <array>
#include <cstdio>

namespace {

// One column's fixed properties; its position in kColumns is the column index shared by the
// titles, the widths and the values array in AddHours.
struct SColumn {
  const char* si;
  const char* ip;
  int decimals;
  int width;
};

// Reordering these entries means reordering the values in AddHours too. One-line titles end in a
// line break so that each title takes two lines. An entry too few would still compile and leave
// null titles.
const std::array<SColumn, CShowQNFHRstGrid::kColumnCount> kColumns = {{
    {"时段\n", "时段\n", 0, 115},
    {"干球温度\n   ℃", "干球温度\n   ℉", 3, 53},
    {"湿球温度\n   ℃", "湿球温度\n   ℉", 3, 53},
    {"   含湿量\n g/kg干空气", "   含湿量\n磅水/磅干空气", 6, 80},
    {"   焓值\nkJ/kg干空气", "   焓值\n  Btu/lb", 3, 70},
    {"水平面总辐射\n    W/m2", "水平面总辐射\n Btu/hr-ft2", 3, 75},
    {" 法向直射\n   W/m2", " 法向直射\nBtu/hr-ft2", 3, 65},
    {"风 向\n", "风 向\n", 3, 35},
    {"风 速\n m/s", "风 速\nknots", 3, 35},
    {"云 量\n 成", "云 量\n 成", 3, 35},
    {"雪 否\n", "雪 否\n", 3, 35},
    {"雨 否\n", "雨 否\n", 3, 35},
    {"云 类\n", "云 类\n", 3, 35},
}};

// depth counts from 0 at the top row while level counts from 1, hence the comparison with level -
// 1. For a year at level 2 the top row unfolds, the months at depth 1 fold and the recursion goes
// no deeper. Level 0 never matches, so the whole tree unfolds.
void ApplyDepth(CSGridTreeRow& row, int depth, int level) {
  if (level > 0 && depth == level - 1) {
    row.FoldAll();
    return;
  }
  row.UnFold();
  for (int i = 0; i < row.GetChildNum(); ++i)
    ApplyDepth(*row.GetChildRow(i), depth + 1, level);
}

} // namespace

std::string CShowQNFHRstGrid::ColumnTitle(int col, int unit) {
  if (col < 0 || col >= kColumnCount)
    return {};
  const SColumn& c = kColumns[static_cast<size_t>(col)];
  // A unit other than 1 gets the SI title.
  return unit == 1 ? c.ip : c.si;
}

std::string CShowQNFHRstGrid::FormatNumber(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  std::string s = buf;
  // Zeros are cut only behind a decimal point; without this test 90 printed with no decimals would
  // become 9.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.')
      s.pop_back();
  }
  // A small negative such as -0.0001 at 3 decimals prints as -0.000 and is cut to -0.
  if (s == "-0")
    s = "0";
  return s;
}

void CShowQNFHRstGrid::SetupColumns() {
  if (m_widths.empty())
    for (const SColumn& c : kColumns)
      m_widths.push_back(c.width);
  const int existing = GetColumnCount();
  // Read before the deletion below, because widths changed on screen are held by the columns
  // themselves.
  for (int i = 0; i < existing && i < static_cast<int>(m_widths.size()); ++i)
    m_widths[static_cast<size_t>(i)] = GetCol(i)->GetRight() - GetCol(i)->GetLeft();
  while (GetColumnCount() > 0)
    DeleteColumn(0);
  // SetUnit only stores the unit; the titles follow it here.
  for (int i = 0; i < kColumnCount; ++i)
    AppendColumn(ColumnTitle(i, m_unit), m_widths[static_cast<size_t>(i)]);
  SetReadOnly(true);
}

void CShowQNFHRstGrid::AddHours(CSGridRow& parent, const SDayPubLoad& day) {
  for (const auto& [key, h] : day.Hours()) {
    CSGridTreeRow* row = AppendChildRow(&parent);
    if (!row)
      return;
    // Slot 0 only keeps the indices aligned with kColumns, as column 0 takes the period label.
    const double values[kColumnCount] = {0,
                                         h.m_dDryBulb,
                                         h.m_dWetBulb,
                                         h.m_dHumRatio,
                                         h.m_dEnthalpy,
                                         h.m_dTotalSolar,
                                         h.m_dDirectSolar,
                                         static_cast<double>(h.m_nWindDir),
                                         h.m_dWindSpeed,
                                         h.m_dCloudAmount,
                                         static_cast<double>(h.m_nSnow),
                                         static_cast<double>(h.m_nRain),
                                         static_cast<double>(h.m_nCloudType)};
    row->SetText(0, key.GetLongText());
    for (int c = 1; c < kColumnCount; ++c)
      row->SetText(c, FormatNumber(values[c], kColumns[static_cast<size_t>(c)].decimals));
  }
}

void CShowQNFHRstGrid::AddDay(CSGridRow& parent, const SDateCls& key, const SDayPubLoad& day) {
  CSGridTreeRow* row = AppendChildRow(&parent);
  if (!row)
    return;
  row->SetText(0, key.GetLongText());
  AddHours(*row, day);
}

void CShowQNFHRstGrid::AddMonth(CSGridRow& parent, const SMonthCls& key, const SMonthPubLoad& month) {
  CSGridTreeRow* row = AppendChildRow(&parent);
  if (!row)
    return;
  row->SetText(0, key.GetLongText());
  for (const auto& [date, day] : month.Days())
    AddDay(*row, date, day);
}

void CShowQNFHRstGrid::FillFor(const SBaseLoad* record, const std::string& text) {
  DeleteAll();
  SetupColumns();
  if (!record)
    return;
  const int type = record->GetType();
  // Tested before the top row is added, so an hour record (type 5) leaves just the column heads.
  // The casts below rely on these codes matching the record's real class.
  if (type != 6 && type != 7 && type != 8)
    return;
  CSGridRow* top = AppendRow();
  top->SetText(0, text);
  if (type == 8) {
    for (const auto& [key, month] : static_cast<const CYearPubLoad&>(*record).Months())
      AddMonth(*top, key, month);
  } else if (type == 7) {
    for (const auto& [date, day] : static_cast<const SMonthPubLoad&>(*record).Days())
      AddDay(*top, date, day);
  } else {
    AddHours(*top, static_cast<const SDayPubLoad&>(*record));
  }
}

void CShowQNFHRstGrid::ApplyLevel(int level) {
  if (GetRootCount() == 0)
    return;
  CSGridRow* top = GetRootRow(0);
  // A missing or non-tree top row leaves the folding as it is.
  if (CSGridTreeRow* tree = top ? top->AsTreeRow() : nullptr)
    ApplyDepth(*tree, 0, level);
}

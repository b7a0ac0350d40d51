// CWinOpenAreaReportSZ.cpp - the openable-area table of the Shenzhen book.
#include "city/CWinOpenAreaReportSZ.h"

#include "city/CEnergyReportSZ.h"
#include "city/SZLimits.h"

#include "writer/CStopException.h"
#include "writer/CWordTable.h"
#include "writer/CWordWriter.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "model/SEBuilding.h"
#include "model/SEOpening.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "rules/framework/CReportRule.h"
#include "rules/items/CROpenAreaItem.h"
#include "settings/CCurEnvSetting.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/PrivateProfile.h"
#include "base/StrFormat.h"

#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* kTable = "可开启面积统计表";
constexpr int kDefaultRowLimit = 100;

// acedUsrBrk() reports that the user pressed Esc. The exception leaves the table half filled and
// passes through Run(), so WriteConclusion() is not reached.
void BreakTest() {
  if (acedUsrBrk())
    throw CStopException();
}

// The row limit of the installation's settings file; the default when the file, the key or a
// number is missing.
int RowLimit() {
  std::string path;
  if (!FindFile("VESK.INI", &path))
    return kDefaultRowLimit;
  // Read as text, not as a number, so that a missing key can be told from a limit of 0.
  const std::string text = GetPrivateProfileStringA("节能报告", "开启面积表最大行数", "", path);
  const char* begin = text.c_str();
  char* end = nullptr;
  const long v = std::strtol(begin, &end, 10);
  // Values from 0 to 1000000 are accepted. A limit of 0 is valid and suppresses the table, since
  // one opening already needs four rows.
  if (end == begin || v < 0 || v > 1000000)
    return kDefaultRowLimit;
  return static_cast<int>(v);
}

// The row of an opening that takes its factors: the second row when the second factor is 1.
int FactorRow(const SOpeningRow& o, int c) { return std::fabs(o.Second() - 1.0) <= 1e-6 ? c + 1 : c; }

} // namespace

// The first two factors are shown as one figure, multiplied out, followed by the third.
std::string SOpeningRow::FormulaText() const {
  return DoubleToStr(First() * Second(), 3, true) + "*" + DoubleToStr(Third(), 3, true);
}

// Sums over every kind of opening, doors included: 2.0 m² with a ratio of 0.45 and 3.0 m² with
// 0.30 give 0.9 + 0.9 = 1.8 m².
double SRoomOpenArea::OpenArea() const {
  double sum = 0.0;
  for (const SOpeningRow& o : openings)
    sum += o.openRatio * o.area;
  return sum;
}

// The kinds are those Collect() sets: 0 window, 1 door, 2 curtain wall, -1 anything else. This is
// the whole area of the openings, not the part that opens.
double SRoomOpenArea::AreaOf(int kind) const {
  double sum = 0.0;
  for (const SOpeningRow& o : openings)
    if (o.kind == kind)
      sum += o.area;
  return sum;
}

namespace {
// A floor area (m²) at or below this is none.
constexpr double kNoFloorArea = 1e-6;
// The share's cell of a room without floor area: what is missing, not a figure.
constexpr const char* kNoFloorAreaText = "－(房间无面积)";
} // namespace

bool SRoomOpenArea::HasFloorArea() const { return floorArea > kNoFloorArea; }

// The three shares have different bases: the total is taken over the floor area, the other two
// over the area of their own kind. A room of 20 m² with 4 m² of windows, 1.2 m² of it openable,
// has a total of 0.06 and a window share of 0.3. A share without a base is -2.0, which no real
// share can be, so 0 keeps its meaning of "nothing opens".
void SRoomOpenArea::CalcRatios() {
  auto openOf = [this](int kind) {
    double sum = 0.0;
    for (const SOpeningRow& o : openings)
      if (o.kind == kind)
        sum += o.openRatio * o.area;
    return sum;
  };
  totalRatio = HasFloorArea() ? OpenArea() / floorArea : -2.0;
  const double win = AreaOf(0), curtain = AreaOf(2);
  winRatio = win > 1e-6 ? openOf(0) / win : -2.0;
  curtainRatio = curtain > 1e-6 ? openOf(2) / curtain : -2.0;
}

// The rule can only narrow the choice: without a rule, or without an open-area item of the
// expected class, every usage passes.
bool CWinOpenAreaReportSZ::PassesOpenAreaFilter(const std::string& usage) const {
  CReportRule* rule = m_pReport->m_pRule;
  if (!rule)
    return true;
  const auto* item = dynamic_cast<const CROpenAreaItem*>(rule->GetItemByEnKey("OpenArea"));
  return !item || item->Filter(usage.c_str());
}

// Builds the tree of storeys, room types and rooms that the counting, judging and writing methods
// walk in the same order. Nothing is judged here. Without a building the tree stays empty.
void CWinOpenAreaReportSZ::Collect() {
  m_storeys.clear();
  SEBuilding* building = m_pReport->m_pBuilding;
  if (!building)
    return;
  const std::string defaultUsage = GetCurEnvSetting().GetRoomUsing();
  XList<SEStorey>& storeys = building->GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    SEStorey& storey = storeys[s];
    if (!storey.HasSpace())
      continue;
    SStoreyOpenArea so;
    so.number = storey.GetStoreyIndex();
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      if (!space.HasExtOpening())
        continue;
      std::string usage = space.GetDesc();
      // A room with no description, or with just the general word for a room, is filtered by the
      // default usage of the current settings.
      if (usage.empty() || usage == "房间")
        usage = defaultUsage;
      if (!PassesOpenAreaFilter(usage))
        continue;
      SRoomOpenArea room;
      room.code = space.GetCode();
      room.floorArea = space.GetUseAreaM2();
      DStack<SEWall>& walls = space.GetWalls();
      for (int w = 0; w < walls.Length(); ++w) {
        SEWall* wall = walls[w];
        // Openings in inner walls do not count towards the room's openable area.
        if (!wall || !wall->IsExterior())
          continue;
        XList<SEOpening>& openings = wall->GetOpenings();
        for (int k = 0; k < openings.Length(); ++k) {
          SEOpening& op = openings[k];
          // In the 2009 mode doors are left out altogether, so a room whose only outer openings
          // are doors ends up empty and is dropped below.
          if (g_bSZStd2009 && op.IsDoor())
            continue;
          SOpeningRow row;
          row.kind = op.IsWindow() ? 0 : op.IsDoor() ? 1 : -1;
          // Tested last so that it overrides window and door: a window in a curtain wall counts
          // once, in the curtain share.
          if (op.HasFeature(SEEnclosure::kCurtainWall))
            row.kind = 2;
          row.label = op.GetLabel();
          // Only a notice: the opening is still listed, with an empty label, and still counts.
          if (row.label.empty())
            adsout << "\n存在未编号的外窗";
          row.area = op.GetBaseArea();
          row.openRatio = op.GetOpenRatio(true);
          row.width = op.GetWidth();
          row.height = op.GetHeight();
          row.openLen = op.GetOpenLen();
          row.openWidth = op.GetOpenWidth();
          row.frame = op.GetFrmEffect();
          room.openings.push_back(std::move(row));
        }
      }
      // HasExtOpening() was true, yet nothing may remain once doors are skipped.
      if (room.openings.empty())
        continue;
      // Needs the complete list of openings and the floor area, and must come before the room is
      // moved into its group.
      room.CalcRatios();
      // The group is looked up afresh for every room, because adding a group may move the others
      // and leave an older pointer dangling. Groups keep the order in which their type first
      // appears in the storey.
      SRoomTypeGroup* group = nullptr;
      for (SRoomTypeGroup& g : so.groups)
        if (g.name == space.GetSysLabel())
          group = &g;
      if (!group) {
        so.groups.push_back({space.GetSysLabel(), {}});
        group = &so.groups.back();
      }
      group->rooms.push_back(std::move(room));
    }
    // A storey without listed rooms would have no rows, and its merged cell would end above its
    // start.
    if (!so.groups.empty())
      m_storeys.push_back(std::move(so));
  }
}

bool CWinOpenAreaReportSZ::CheckRowLimit(int rows) {
  const int limit = RowLimit();
  // The limit itself is still allowed. With the default of 100 and 2n + 2 rows, up to 49 openings
  // are written; the 50th makes 102 rows and the table is replaced by the notice.
  if (limit >= rows)
    return true;
  m_pReport->m_writer.SetBookmarkText(
      "开启面积表超过最大行数",
      StrFormat("  开启面积表格行数为%d，大于%d，如果输出将影响速度，所以略去。如要输出，请修改文件vesk.ini。\n", rows,
                limit));
  return false;
}

SZVerdict CWinOpenAreaReportSZ::RoomVerdict(const SRoomOpenArea& room) const {
  const SZVariant v = m_pReport->Variant();
  // Outside the 2009 public book the room is judged by its total share of the floor area. A room
  // without floor area passes on an empty value, so the -2.0 mark is not compared with the limit
  // as if it were a share.
  if (v != SZVariant::kPublic2009)
    return SZAtLeast(room.HasFloorArea() ? std::optional<double>(room.totalRatio) : std::nullopt,
                     SZLimit(v, SZSection::kOpenArea, "房间"));
  // A share is judged wherever the room has openings of its kind (-2: none), a share of 0 (fixed
  // glazing) too.
  SZVerdict all = SZVerdict::kNone;
  // A room with neither windows nor curtain wall is left at kNone; one with both must satisfy both
  // limits.
  if (room.winRatio >= 0.0)
    all = SZAnd(all, SZAtLeast(room.winRatio, SZLimit(v, SZSection::kOpenArea, "外窗")));
  if (room.curtainRatio >= 0.0)
    all = SZAnd(all, SZAtLeast(room.curtainRatio, SZLimit(v, SZSection::kOpenArea, "幕墙")));
  return all;
}

int CWinOpenAreaReportSZ::OpeningCount() const {
  int n = 0;
  for (const auto& s : m_storeys)
    for (const auto& g : s.groups)
      for (const auto& r : g.rooms)
        n += static_cast<int>(r.openings.size());
  return n;
}

// Stands in for the judging that the table writers do while filling rows. PrepareTable() calls it
// on the paths where no table follows, so each room is judged once either way.
void CWinOpenAreaReportSZ::JudgeAll() {
  for (const auto& s : m_storeys)
    for (const auto& g : s.groups)
      for (const auto& r : g.rooms)
        m_verdict = SZAnd(m_verdict, RoomVerdict(r));
}

// True means that the table is sized and the caller must fill and judge it. False means that the
// caller has nothing left to do: the rooms, if there are any, have been judged here.
bool CWinOpenAreaReportSZ::PrepareTable(CWordTable& table) {
  const int n = OpeningCount();
  if (!m_pReport->m_writer.GetBookmarkTable(kTable, table)) {
    adsout << "\n 找不到书签:" << kTable;
    // The rooms are judged all the same: a missing table is no pass.
    JudgeAll();
    return false;
  }
  adsout << " 输出：" << kTable << "...\n";
  if (n == 0)
    return false;
  if (!CheckRowLimit(2 * n + 2)) {
    JudgeAll();
    return false;
  }
  // Two heading rows and two rows for each opening: three openings need eight rows, filled from
  // row 3 to row 8.
  table.ResizeRows(2 * n + 2, 0, 1);
  return true;
}

void CWinOpenAreaReportSZ::WriteTable() {
  CWordTable table;
  if (!PrepareTable(table))
    return;
  // r is the next free row. The start rows kept for storey, group and room mark where each block's
  // merged cells begin.
  int r = 3;
  for (const auto& s : m_storeys) {
    const int storeyStart = r;
    for (const auto& g : s.groups) {
      const int groupStart = r;
      for (const auto& room : g.rooms) {
        const int roomStart = r;
        for (const SOpeningRow& o : room.openings) {
          // Asked for every opening, so that a long table can be broken off promptly.
          BreakTest();
          const int c = r;
          table.SetCellText(c, 4, o.label);
          table.AddMergeCell(c, 4, c + 1, 4);
          const int row = FactorRow(o, c);
          table.SetCellDouble(row, 5, o.First(), 2);
          table.SetCellDouble(row, 6, o.Second(), 2);
          // The upper row of the pair holds the product, the lower one the formula it comes from.
          table.SetCellDouble(c, 7, o.Product(), 3);
          table.SetCellText(c + 1, 7, o.FormulaText());
          r += 2;
        }
        const SZVerdict v = RoomVerdict(room);
        m_verdict = SZAnd(m_verdict, v);
        // Room values go into the top row of the block, the one that stays visible after merging.
        table.SetCellText(roomStart, 3, room.code);
        table.SetCellDouble(roomStart, 8, room.OpenArea(), 3);
        if (room.HasFloorArea()) {
          table.SetCellDouble(roomStart, 9, room.floorArea, 3);
          table.SetCellDouble(roomStart, 10, 100.0 * room.totalRatio, 0, SZConclusionRed(v));
        } else {
          adsout << "\n房间" << room.code << "没有面积，其可开启面积比无法计算。";
          table.SetCellText(roomStart, 9, CWordTable::kNoFigureText);
          table.SetCellText(roomStart, 10, kNoFloorAreaText);
        }
        // r has already moved past the room, so its last row is r - 1: two openings from row 3
        // leave r at 7 and merge rows 3 to 6.
        for (int col : {3, 8, 9, 10})
          table.AddMergeCell(roomStart, col, r - 1, col);
      }
      table.SetCellText(groupStart, 2, g.name);
      table.AddMergeCell(groupStart, 2, r - 1, 2);
    }
    table.SetCellInt(storeyStart, 1, s.number);
    table.AddMergeCell(storeyStart, 1, r - 1, 1);
  }
  // The merges noted on the way are applied once all cells are filled, so the row and column
  // numbers used above hold throughout.
  table.ApplyMerges();
}

// The same walk as WriteTable() with other columns: it has none for the room type, gives each
// opening's size, and reports window and curtain shares instead of the share of the floor area.
void CWinOpenAreaReportSZ::WriteTablePublic2009() {
  CWordTable table;
  if (!PrepareTable(table))
    return;
  int r = 3;
  for (const auto& s : m_storeys) {
    const int storeyStart = r;
    for (const auto& g : s.groups) {
      for (const auto& room : g.rooms) {
        const int roomStart = r;
        for (const SOpeningRow& o : room.openings) {
          BreakTest();
          const int c = r;
          table.SetCellText(c, 3, o.label);
          table.SetCellDouble(c, 4, o.width, 2);
          table.SetCellDouble(c, 5, o.height, 2);
          table.SetCellDouble(c, 6, o.area, 3);
          for (int col = 3; col <= 6; ++col)
            table.AddMergeCell(c, col, c + 1, col);
          const int row = FactorRow(o, c);
          table.SetCellDouble(row, 7, o.First(), 2);
          table.SetCellDouble(row, 8, o.Second(), 2);
          table.SetCellDouble(c, 9, o.Product(), 3);
          table.SetCellText(c + 1, 9, o.FormulaText());
          r += 2;
        }
        const SZVerdict v = RoomVerdict(room);
        m_verdict = SZAnd(m_verdict, v);
        table.SetCellText(roomStart, 2, room.code);
        std::string areas;
        // Windows and curtain wall share one cell on two lines, the curtain area in brackets: 4.5
        // and 12 m² read "4.500" and "(12.00)". A kind that the room lacks adds no line.
        if (const double win = room.AreaOf(0); win > 0.0001)
          areas = StrFormat("%.3f", win);
        if (const double curtain = room.AreaOf(2); curtain > 0.0001)
          areas += (areas.empty() ? "" : "\r\n") + StrFormat("(%.2f)", curtain);
        table.SetCellText(roomStart, 10, areas);
        table.SetCellDouble(roomStart, 11, room.OpenArea(), 3);
        std::string ratios;
        // Both the -2.0 mark and a share of 0 print nothing, but RoomVerdict() has judged the 0
        // all the same.
        if (room.winRatio > 0.0001)
          ratios = StrFormat("%.1f", 100.0 * room.winRatio);
        if (room.curtainRatio > 0.0001)
          ratios += (ratios.empty() ? "" : "\r\n") + StrFormat("幕墙:%.1f", 100.0 * room.curtainRatio);
        table.SetCellText(roomStart, 12, ratios, SZConclusionRed(v));
        for (int col : {2, 10, 11, 12})
          table.AddMergeCell(roomStart, col, r - 1, col);
      }
    }
    table.SetCellInt(storeyStart, 1, s.number);
    table.AddMergeCell(storeyStart, 1, r - 1, 1);
  }
  table.ApplyMerges();
}

void CWinOpenAreaReportSZ::WriteConclusion() {
  // The same verdict goes into both overall verdicts, so too little openable area cannot be offset
  // by the energy comparison.
  m_pReport->m_result.AndPerformance(m_verdict);
  m_pReport->m_result.AndPrescriptive(m_verdict);
  m_pReport->m_writer.SetBookmarkText("外窗可开启面积比结论", SZConclusionText(m_verdict), SZConclusionRed(m_verdict));
}

// The order is fixed: the writers walk what Collect() gathered and build up m_verdict as they go,
// and the conclusion is taken from it at the end.
void CWinOpenAreaReportSZ::Run() {
  Collect();
  if (m_pReport->Variant() == SZVariant::kPublic2009)
    WriteTablePublic2009();
  else
    WriteTable();
  WriteConclusion();
}

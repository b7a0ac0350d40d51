// BayWinRatioRunTest.cpp - JGJ 26-2018 takes the window-to-wall ratio per bay (clause 4.2.3) and a
// bay window by its opening (clause 4.2.5): "TWinRatio" and "TestRep" run through cadhost on a
// one-storey building of two rooms, one behind the other, drawn for the purpose, in the residential
// sample's project (北京, JGJ 26-2018). The south room's west wall holds a window so large that its
// bay stands above the west limit while the west facade as a whole keeps within it; the north
// room's west wall holds a bay window whose glazed sides face south and north. The expected areas
// are worked out here from the drawn sizes, and the limits are read from the source rows of Table
// 4.1.4 (data/sys/src/JGJ26-2018-Limits.csv), never from the rule file.
#include "core/SourceCsvTestUtil.h"
#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "platform/draftkernel/ArchTestUtil.h"
#include "support/DataRoot.h"

#include "buildings/BuildingBuilder.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Room and storey sizes (mm): two rooms W wide and D deep, one behind the other, H high.
constexpr double kBayRunW = 3600.0, kBayRunD = 4800.0, kBayRunH = 3000.0;
// The large window of the south room's west wall and the bay window of the north room's (mm).
constexpr double kBayRunBigW = 3000.0, kBayRunBigH = 2000.0;
constexpr double kBayRunBayW = 1800.0, kBayRunBayH = 1500.0, kBayRunDepth = 600.0;

// The test building, saved as `file`: a site frame with the north arrow (north up), storey 1 with the
// grid's own windows (one per room on the south and on the north wall) and door, and the two windows
// above in its west wall (which runs from the north: the north room's piece first).
void DrawBayBuilding(const std::string& file) {
  auto db = NewArchDrawing();
  BuildingBuilder b(*db);
  const double margin = 5000.0, X = kBayRunW, Y = 2 * kBayRunD;
  b.AddFrame(XPoint(-margin, -margin), XPoint(X + margin, Y + margin), "0", kBayRunH);
  b.AddNorthArrow(XPoint(X / 2.0, Y / 2.0), std::numbers::pi / 2.0);
  const XPoint o(X + 4 * margin, 0.0);
  b.AddFrame(o - XPoint(margin, margin), o + XPoint(X + margin, Y + margin), "1", kBayRunH);
  const SGridStorey s = b.AddGridStorey(o, 1, 2, kBayRunW, kBayRunD, kBayRunH);
  b.AddSpace(s.outline, "住户101", 2, kBayRunH);
  b.AddWindow(s.west, kBayRunD + kBayRunD / 2.0, kBayRunBigW, kBayRunBigH, 600.0, "C9");
  b.AddBayWindow(s.west, kBayRunD / 2.0, kBayRunBayW, kBayRunBayH, 900.0, kBayRunDepth, "TC1");
  ASSERT_TRUE(b.WriteFloorTable());
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
}

// The text a command printed, from its echo to the next command's echo.
std::string BayRunCommandText(const std::string& out, const std::string& name) {
  const std::string echo = "命令: " + name + "\n";
  const size_t at = out.find(echo);
  if (at == std::string::npos)
    return {};
  const size_t begin = at + echo.size() - 1;
  const size_t next = out.find("命令: ", begin);
  return out.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

// The number printed right after `label` from `from` on; NaN when there is none.
double BayRunFigure(const std::string& text, const std::string& label, size_t from) {
  const size_t at = text.find(label, from);
  if (at == std::string::npos)
    return std::numeric_limits<double>::quiet_NaN();
  size_t end = at + label.size();
  while (end < text.size() && std::string("+-.0123456789e").find(text[end]) != std::string::npos)
    ++end;
  double v = 0.0;
  if (!ParseDouble(text.substr(at + label.size(), end - at - label.size()), v))
    return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// "TestRep" rows by title: design value, requirement, conclusion.
struct SBayRunRow {
  std::string value, require, result;
};
std::map<std::string, SBayRunRow> BayRunTestRepRows(const std::string& text) {
  std::map<std::string, SBayRunRow> rows;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find('\n', from);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(from, end - from);
    from = end + 1;
    std::vector<std::string> f;
    size_t p = 0;
    for (size_t bar; (bar = line.find(" | ", p)) != std::string::npos; p = bar + 3)
      f.push_back(line.substr(p, bar - p));
    f.push_back(line.substr(p));
    if (f.size() == 4)
      rows[f[0]] = {f[1], f[2], f[3]};
  }
  return rows;
}

// The Table 4.1.4 limit of the cold zone (北京 is 2B) for an orientation as the source names it.
double BayRunColdZoneLimit(const std::string& orientation) {
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv"))
    if (r.at("table") == "4.1.4" && r.at("zone") == "寒冷地区(2区)" && r.at("condition") == "朝向: " + orientation)
      return SourceNum(r.at("value"));
  ADD_FAILURE() << "no row of Table 4.1.4 for " << orientation;
  return std::numeric_limits<double>::quiet_NaN();
}

// The window K limit of Table 4.2.1-5 (2B, the storey band of one storey) for a window-to-wall ratio,
// from the source row whose band holds it ("窗墙面积比≤0.30", "0.30<窗墙面积比≤0.50").
double BayRunWindowKLimit(double ratio) {
  for (const SourceCsvRow& r : ReadSourceRows("JGJ26-2018-Limits.csv")) {
    if (r.at("table") != "4.2.1-5" || r.at("element") != "外窗")
      continue;
    const std::string& c = r.at("condition");
    const size_t at = c.find("窗墙面积比≤");
    if (at == std::string::npos)
      continue;
    const double high = SourceNum(c.substr(at + std::string("窗墙面积比≤").size()));
    const double low = at == 0 ? -1.0 : SourceNum(c.substr(0, c.find('<')));
    if (ratio > low && ratio <= high)
      return SourceNum(r.at("value_le3_storeys"));
  }
  ADD_FAILURE() << "no row of Table 4.2.1-5 for the ratio " << ratio;
  return std::numeric_limits<double>::quiet_NaN();
}

// The requirements of the "TestRep" rows whose title begins with `prefix` (one row per room).
std::vector<std::string> BayRunRequirements(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& [title, row] : BayRunTestRepRows(text))
    if (title.rfind(prefix, 0) == 0 && title.size() > prefix.size())
      out.push_back(row.require);
  return out;
}

std::string BayRunPrinted(double v) { return StrFormat("%.2f", v); }

// A printed ratio against the figure worked out here: within half a unit of its last printed digit
// (how many digits a row prints and how it rounds is the printing's own concern).
bool BayRunPrintedNear(const std::string& printed, double want) {
  double v = 0.0;
  if (!ParseDouble(printed, v))
    return false;
  const size_t dot = printed.find('.');
  const int digits = dot == std::string::npos ? 0 : static_cast<int>(printed.size() - dot - 1);
  return std::fabs(v - want) <= 0.5 * std::pow(10.0, -digits) + 1e-9;
}

} // namespace

TEST(BayWinRatioRun, a_bay_above_its_orientations_limit_fails_while_the_facade_passes_and_a_bay_window_counts_its_opening) {
  CScratchFolder dir;
  const std::string project = dir.Path() + "project/";
  fs::create_directories(project);
  fs::copy_file(std::string(VESK_SOURCE_DIR) + "/samples/residential/qel_workset.ws", project + "qel_workset.ws");
  DrawBayBuilding(project + "bays.dwx");
  if (::testing::Test::HasFatalFailure())
    return;
  const std::string script = dir.Path() + "run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "TWinRatio\nTestRep\n"));
  const HostProcess run = RunHost("--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE + " '" + project +
                                      "bays.dwx' --script '" + script + "'",
                                  dir.Path());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  // The figures from the drawn sizes (m, m²): the grid's window per room on the south and north
  // walls, 0.35 of the room's width, 1.5 m high.
  const double W = kBayRunW / 1000.0, D = kBayRunD / 1000.0, H = kBayRunH / 1000.0;
  const double gridWindow = 0.35 * W * 1.5;
  const double big = kBayRunBigW / 1000.0 * kBayRunBigH / 1000.0, bayOpening = kBayRunBayW / 1000.0 * kBayRunBayH / 1000.0;
  const double bayRoomWall = D * H;
  // The bay window counts by its opening: its sides (each depth x height, facing south and north)
  // add neither window nor wall to the south and north facades, its front is the opening's area.
  const struct {
    const char* row;
    double wall, window;
  } facades[] = {
      {"\n South: ", W * H, gridWindow},
      {"\n North: ", W * H, gridWindow},
      {"\n West: ", 2 * D * H, big + bayOpening},
  };
  const std::string ratios = BayRunCommandText(run.out, "TWinRatio");
  for (const auto& f : facades) {
    SCOPED_TRACE(f.row);
    const size_t at = ratios.find(f.row);
    ASSERT_NE(at, std::string::npos) << ratios;
    EXPECT_NEAR(BayRunFigure(ratios, "MainArea=", at), f.wall, 1e-6) << ratios;
    EXPECT_NEAR(BayRunFigure(ratios, "; WinArea=", at), f.window, 1e-6) << ratios;
  }

  // West: the facade keeps within its limit, the south room's bay does not; the north room's bay
  // (its bay window's opening) keeps within it.
  const double westLimit = BayRunColdZoneLimit("东、西");
  const double facade = (big + bayOpening) / (2 * D * H), bigBay = big / bayRoomWall, bayWindowBay = bayOpening / bayRoomWall;
  ASSERT_LE(facade, westLimit) << "the fixture: the facade passes";
  ASSERT_GT(bigBay, westLimit) << "the fixture: one bay fails";
  ASSERT_LE(bayWindowBay, westLimit);

  const auto rows = BayRunTestRepRows(BayRunCommandText(run.out, "TestRep"));
  ASSERT_TRUE(rows.count("窗墙面积比\\西向") && rows.count("窗墙面积比\\开间\\西向")) << run.out;
  const SBayRunRow& west = rows.at("窗墙面积比\\西向");
  EXPECT_PRED2(BayRunPrintedNear, west.value, facade);
  EXPECT_EQ(west.require, "≤" + BayRunPrinted(westLimit));
  EXPECT_EQ(west.result, "满足");
  const SBayRunRow& bays = rows.at("窗墙面积比\\开间\\西向");
  EXPECT_PRED2(BayRunPrintedNear, bays.value, bigBay) << "the worst bay's ratio";
  EXPECT_EQ(bays.require.rfind("≤" + BayRunPrinted(westLimit) + " (最不利开间: 第1层 ", 0), 0u) << bays.require;
  EXPECT_EQ(bays.result, "不满足");
  EXPECT_EQ(rows.at("窗墙面积比").result, "不满足") << "a bay above its limit fails the item";

  // The bay window's sides make no bay of the south or north facades: each of those holds the one
  // room with the grid's window (its own 0.35 x 1.5 m over the room's wall).
  for (const char* o : {"南向", "北向"}) {
    const std::string title = std::string("窗墙面积比\\开间\\") + o;
    ASSERT_TRUE(rows.count(title)) << title;
    EXPECT_PRED2(BayRunPrintedNear, rows.at(title).value, gridWindow / (W * H)) << title;
    EXPECT_EQ(rows.at(title).result, "满足") << title;
  }
  EXPECT_EQ(rows.count("窗墙面积比\\开间\\东向"), 0u) << "no window faces east";

  // The window K band per bay (clause 4.2.3): the north room's bay (the bay window's opening) keeps
  // below 0.30 and takes the band of its own ratio, the south room's bay the upper band, whatever the
  // west facade's ratio. The sample project's windows (K 2.70) fail either.
  std::vector<std::string> want = {"K≤" + BayRunPrinted(BayRunWindowKLimit(bigBay)) + " (窗墙比=",
                                   "K≤" + BayRunPrinted(BayRunWindowKLimit(bayWindowBay)) + " (窗墙比="};
  ASSERT_NE(want[0], want[1]) << "the fixture: two bands";
  const std::vector<std::string> got =
      BayRunRequirements(BayRunCommandText(run.out, "TestRep"), "外窗\\开间外窗热工性能\\西向开间外窗\\");
  ASSERT_EQ(got.size(), 2u) << run.out;
  for (const std::string& w : want)
    EXPECT_TRUE(got[0].rfind(w, 0) == 0 || got[1].rfind(w, 0) == 0) << w << " in " << got[0] << " / " << got[1];
}

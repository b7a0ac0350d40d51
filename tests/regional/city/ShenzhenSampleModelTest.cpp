// ShenzhenSampleModelTest.cpp - the city book's window and openable-area sections on the model of
// the residential sample, set up as "SZBG" sets it up: the windows collected per orientation and
// the openings per room against the sample's dimensions (tests/core/model/SampleFigures.h), and a
// user break inside the window table keeping the sections written before it.
#include "../../core/model/SampleFigures.h"

#include "city/CEnergyReportSZ.h"
#include "city/CExWinReportSZ.h"
#include "city/CWinOpenAreaReportSZ.h"

#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "model/SEBuilding.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "cad/EdResponder.h"
#include "draftkernel/ArchEntities.h"
#include "office/RunningPrograms.h"
#include "office/WordDocument.h"

#include "base/AdsOut.h"

#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

const std::string kSample = (std::string(VESK_SOURCE_DIR) + "/samples/residential/");

// The residential sample as the current drawing with its folder's project settings current, the
// shipped data as the installation, and the model built as the city book's command builds it.
class SampleBook : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterArchEntities();
    ASSERT_TRUE(m_ws.Open(kSample.c_str(), 0));
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile((std::string(VESK_SOURCE_DIR) + "/data/sys/STD/") + m_ws.GetStdName()));
    m_prevWs = GetCurWorkSet();
    SetCurWorkSet(&m_ws);
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kSample + "residential-2storey.dwx", error);
    ASSERT_NE(m_doc, nullptr) << error;
    acDocManager->setCurDocument(m_doc);
    AdsOutCapture quiet;
    ASSERT_TRUE(InitRuleAndBud(m_building));
  }
  void TearDown() override {
    office::QuitAllPrograms();
    SetCurWorkSet(m_prevWs);
    if (m_doc)
      acDocManager->closeDocument(m_doc); // never saved
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }

  ScopedProvider<ISettingsContext> m_link{g_SettingsContext, &CoreSettingsLink()};
  ScopedAppRoot m_root{(std::string(VESK_SOURCE_DIR) + "/data")};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  TWorkSet* m_prevWs = nullptr;
  AcApDocument* m_doc = nullptr;
  AcApDocument* m_previous = nullptr;
  SEBuilding m_building;
};

// Breaks the run at the first poll after `mark` was printed.
class BreakAfter : public EdResponder {
public:
  BreakAfter(const AdsOutCapture& out, std::string mark) : m_out(out), m_mark(std::move(mark)) {}
  bool Answer(EdAskKind, std::string_view, std::string&) override { return false; }
  bool TakeBreak() override {
    if (m_taken || m_out.Text().find(m_mark) == std::string::npos)
      return false;
    m_taken = true;
    return true;
  }
  bool Taken() const { return m_taken; }

private:
  const AdsOutCapture& m_out;
  std::string m_mark;
  bool m_taken = false;
};

} // namespace

// The windows per orientation (east to north): the sample's grid windows stand on both storeys
// alike, so each is one row for storeys 1 and 2 with count 2; the corner window's legs and the bay
// window are on storey 1 only. Every group's area is the window area of its facade (the figures of
// the calculation model under the sample's standard, JGJ 26-2018: the bay window by its opening, on
// the west facade, its glazed sides on none).
TEST_F(SampleBook, windows_are_collected_per_orientation_with_equal_storeys_merged) {
  CEnergyReportSZ report(&m_building, nullptr);
  CExWinReportSZ section(&report);
  section.Collect();

  using namespace SampleDims;
  const SSampleFigures f = ResidentialSampleFigures();
  const double grid = Window(3.6);
  const struct {
    int orient;
    double area;
    int gridWindows; // rows of one grid window on both storeys
    int windows;     // Σ count
  } want[4] = {{0, f.rows[2].window, 0, 1},
               {1, f.rows[0].window, 2, 2 * 2 + 1},
               {2, f.rows[3].window, 0, 1},
               {3, f.rows[1].window, 2, 2 * 2}};
  ASSERT_EQ(section.Groups().size(), 4u);
  for (const auto& w : want) {
    SCOPED_TRACE(w.orient);
    const SWinGroup& g = *section.Groups()[w.orient];
    EXPECT_EQ(g.orient, w.orient);
    EXPECT_PRED2(SampleFigureNear, g.totalArea, w.area);
    int count = 0, gridRows = 0;
    for (const auto& row : g.rows) {
      count += row->count;
      if (SampleFigureNear(row->area, grid)) {
        ++gridRows;
        EXPECT_EQ(row->count, 2) << row->label;
        EXPECT_EQ(row->storeys.GetDesc(), "1~2") << row->label;
      } else {
        EXPECT_EQ(row->count, 1) << row->label;
        EXPECT_EQ(row->storeys.GetDesc(), "1") << row->label;
      }
    }
    EXPECT_EQ(count, w.windows);
    EXPECT_EQ(gridRows, w.gridWindows);
  }
  // One material row per window type, all of the one window construction: the labels of the
  // rows and the dormer's window, which looks up from the roof and so stands in no facade group.
  std::vector<std::string> labels;
  for (const auto& g : section.Groups())
    for (const auto& row : g->rows)
      if (std::find(labels.begin(), labels.end(), row->label) == labels.end())
        labels.push_back(row->label);
  ASSERT_GT(f.rows[5].window, 0.0);
  ASSERT_EQ(section.Materials().size(), labels.size() + 1);
  int others = 0;
  for (const SWinMatRow& m : section.Materials()) {
    others += std::find(labels.begin(), labels.end(), m.label) == labels.end();
    EXPECT_EQ(m.structName, section.Materials().front().structName);
  }
  EXPECT_EQ(others, 1);
}

// The openings of every room with a window: per storey the four rooms of 3.6 x 4.8 m (on the wall
// axes), each with its window on the south or north wall opening by a default type's share, the
// first room's entrance door opening whole; on storey 1 the corner window's two legs and the bay
// window with both glazed sides.
TEST_F(SampleBook, openings_are_collected_per_room_with_their_areas_and_shares) {
  CEnergyReportSZ report(&m_building, nullptr);
  CWinOpenAreaReportSZ section(&report);
  section.Collect();

  using namespace SampleDims;
  const double floor = 3.6 * 4.8, share = COpeningType().GetOpenRatio();
  const double win = Window(3.6), door = Door(3.6), leg = 0.9 * 1.5, bay = 1.8 * 1.5, side = 0.6 * 1.5;
  // Per storey the rooms' opening areas as (area, share) lists, in any order.
  using Openings = std::vector<std::pair<double, double>>;
  const std::vector<std::vector<Openings>> want = {
      {{{win, share}, {door, 1.0}},
       {{win, share}, {leg, share}, {leg, share}},
       {{win, share}, {bay, share}, {side, share}, {side, share}},
       {{win, share}}},
      {{{win, share}, {door, 1.0}}, {{win, share}}, {{win, share}}, {{win, share}}},
  };
  auto sorted = [](Openings o) {
    std::sort(o.begin(), o.end());
    return o;
  };
  ASSERT_EQ(section.m_storeys.size(), want.size());
  for (std::size_t s = 0; s < want.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(section.m_storeys[s].number, static_cast<int>(s) + 1);
    std::vector<Openings> got;
    for (const SRoomTypeGroup& g : section.m_storeys[s].groups)
      for (const SRoomOpenArea& room : g.rooms) {
        EXPECT_PRED2(SampleFigureNear, room.floorArea, floor) << room.code;
        Openings o;
        double open = 0.0;
        for (const SOpeningRow& row : room.openings) {
          EXPECT_FALSE(row.label.empty());
          // Rounded to the drawing's millimetres so that equal openings sort together.
          o.emplace_back(std::round(row.area * 1e4) / 1e4, row.openRatio);
          open += row.area * row.openRatio;
        }
        EXPECT_NEAR(room.totalRatio, open / room.floorArea, 1e-9) << room.code;
        got.push_back(sorted(o));
      }
    std::vector<Openings> expected;
    for (const Openings& o : want[s]) {
      Openings r;
      for (const auto& [a, sh] : o)
        r.emplace_back(std::round(a * 1e4) / 1e4, sh);
      expected.push_back(sorted(r));
    }
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
}

// A break while the window thermal table is written: the ratio section before it is complete, the
// window table has its material rows and no thermal rows, nothing after it is written, and the
// book is shown with "输出完成.".
TEST_F(SampleBook, a_break_inside_the_window_table_keeps_the_sections_before_it) {
  CEnergyReportSZ report(&m_building, nullptr);
  AdsOutCapture out;
  BreakAfter user(out, " 输出：外窗热工参数计算表...");
  EdResponder* previous = EdSetResponder(&user);
  const bool written = report.Write();
  EdSetResponder(previous);
  const std::string log = out.Text();
  ASSERT_TRUE(written) << log;
  EXPECT_TRUE(user.Taken()) << log;
  const size_t table = log.find(" 输出：外窗热工参数计算表...");
  const size_t stop = log.find("\n 用户中断!");
  const size_t done = log.find("\n 输出完成.");
  ASSERT_NE(table, std::string::npos) << log;
  ASSERT_NE(stop, std::string::npos) << log;
  ASSERT_NE(done, std::string::npos) << log;
  EXPECT_LT(log.find(" 输出：窗墙面积比计算表..."), table);
  EXPECT_LT(table, stop);
  EXPECT_LT(stop, done);
  EXPECT_EQ(log.find("可开启面积"), std::string::npos) << log;
  EXPECT_EQ(log.find("综合判断"), std::string::npos) << log;

  ASSERT_TRUE(report.m_writer.IsVisible());
  const std::shared_ptr<office::Document> doc = report.m_writer.GetDocument();
  ASSERT_NE(doc, nullptr);
  auto mark = [doc](const char* name) { return doc->BookmarkRange(name).Text(); };
  for (const char* o : {"东向窗墙面积比结论", "南向窗墙面积比结论", "西向窗墙面积比结论", "北向窗墙面积比结论"})
    EXPECT_EQ(mark(o), "满足") << o;
  office::Table materials = doc->BookmarkRange("外窗材料参数表").Tables().front();
  EXPECT_FALSE(materials.CellText(3, 1).empty());
  office::Table thermal = doc->BookmarkRange("外窗热工参数计算表").Tables().front();
  EXPECT_EQ(thermal.CellText(3, 3), "") << "the break came before the first row";
  for (const char* c : {"外窗综合遮阳系数结论", "外窗可开启面积比结论", "规定性指标结论", "性能性指标结论"})
    EXPECT_EQ(mark(c), "－") << c;
}

// WinOverallSCwItemTest.cpp - the windows' external-shading item: one window per space under the
// facade of the wall met first, greatest coefficient first, the worst window alone when the facade
// passes, the failing ones up to the row count when it does not, and the report's row count.
#include "ItemTestUtil.h"

#include "rules/items/CRWinOverallSCwItem.h"
#include "rules/items/MissingFigures.h"

#include "model/SCalMeanValue.h"
#include "records/SEExtShading.h"

#include "../GlobalSettingsGuard.h"
#include "../model/QuantityFixture.h"

#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace {

constexpr double kFaceSouth = -std::numbers::pi / 2;
constexpr double kFaceEast = 0.0;

// Storey 1: S1 (south 0.80, and an east window 0.90 met later: not taken), S2 (south 0.50), S3
// (south 0.70), E1 (east 0.60), W1 (west 0.95; no west limit declared). The coefficients are the
// windows' environment coefficients, which the working set says to use.
struct SCwBench {
  SCwBench() {
    veskSet.SetEnvShadingMethod(1);
    ws.SetUseEnvShading(true);
    qb.Building().SetWorkSet(&ws);
    SEStorey* s = qb.AddStorey(1);
    SESpace* s1 = Room(s, "S1");
    Window(qb.AddWall(s, s1, 0, 0, 6, 0, kFaceSouth, Vesk::kSouth), "WS1", 0.8);
    ws2 = Window(qb.AddWall(s, Room(s, "S2"), 6, 0, 12, 0, kFaceSouth, Vesk::kSouth), "WS2", 0.5);
    Window(qb.AddWall(s, Room(s, "S3"), 12, 0, 18, 0, kFaceSouth, Vesk::kSouth), "WS3", 0.7);
    Window(qb.AddWall(s, s1, 6, 0, 6, 6, kFaceEast, Vesk::kEast), "WS1E", 0.9);
    Window(qb.AddWall(s, Room(s, "E1"), 18, 0, 18, 6, kFaceEast, Vesk::kEast), "WE1", 0.6);
    Window(qb.AddWall(s, Room(s, "W1"), 0, 6, 0, 0, std::numbers::pi, Vesk::kWest), "WW1", 0.95);
  }
  SESpace* Room(SEStorey* s, const char* code) {
    SESpace* sp = qb.AddSpace(s, "卧室", true, 20.0);
    sp->SetCode(code);
    return sp;
  }
  SEWindow* Window(SEWall* wall, const char* handle, double coef) {
    SEWindow* win = qb.AddWindow(wall, 1.5, 1.5);
    win->SetHandle(handle);
    win->SetEnvShadeCoef(coef);
    return win;
  }
  GlobalSettingsGuard settings;
  SEWindow* ws2 = nullptr;
  TWorkSet ws;
  QuantityBuilding qb;
};

std::string SCwText(int req, const char* extra = "") {
  return std::string("ITEM WinOverallSCw \"外遮阳\" { DECLARE \"限值-外窗SCw-南向\" LS PREC 2; "
                     "DECLARE \"限值-外窗SCw-东向\" LE PREC 2; LS = 0.6; LE = 0.7; ") +
         extra + " VALIDATE { REQ = " + std::to_string(req) + "; TradeOff = 0; DESC = \"外遮阳\"; VALUE = 1; } }\n";
}

TEST(CRWinOverallSCwItem, WorstWindowsPerFacade) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  SCwBench b;
  CReportRule rule;
  LoadItems(SCwText(2));
  auto& item = dynamic_cast<CRWinOverallSCwItem&>(rule.m_items[0]);
  ASSERT_TRUE(item.EvaluateAttrib(b.qb.Building()));
  CRItemCheckList rows;
  EXPECT_EQ(item.Validate(rows, nullptr), Vesk::kCheckFailed);
  EXPECT_EQ(Rows(rows), (std::vector<Row>{{"外遮阳", "", "外遮阳", "不满足", -1},
                                          {"外遮阳\\东向", "", "SD≤0.70", "满足", 1},
                                          {"外遮阳\\东向\\WE1(最不利窗)", "SD=0.60", "", "满足", 1},
                                          {"外遮阳\\南向", "", "SD≤0.60", "不满足", -1},
                                          {"外遮阳\\南向\\WS1", "SD=0.80", "", "不满足", -1},
                                          {"外遮阳\\南向\\WS3", "SD=0.70", "", "不满足", -1},
                                          {"外遮阳\\南向\\WS2", "SD=0.50", "", "满足", 1}}));
  // East 1; south the worst and the failing one after it.
  EXPECT_EQ(item.GetReportRowNum(), 3);
  const LstOriSCwItm& recs = item.GetOriItems();
  ASSERT_EQ(recs.Length(), 2) << "no west record: its limit is not declared";
  EXPECT_EQ(recs[0].m_windows.Length(), 1) << "S1's east window is not taken: S1 gave its south one";
  EXPECT_EQ(std::as_const(recs[1].m_windows)[0].m_sSpcCode, "S1");
  EXPECT_TRUE(recs[1].HasFailItem());
  EXPECT_FALSE(recs[0].HasFailItem());
}

TEST(CRWinOverallSCwItem, RowCountAndRequirementLevels) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
  const struct {
    const char* what;
    int req;
    const char* extra;
    size_t rows;
  } cases[] = {
      {"one row", 2, "NUMBER = 1;", 5},     {"zero still gives the worst", 2, "NUMBER = 0;", 5},
      {"two rows", 2, "NUMBER = 2;", 6},    {"no requirement", 0, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SCwBench b;
    CReportRule rule;
    LoadItems(SCwText(c.req, c.extra));
    CReportItem& item = rule.m_items[0];
    item.EvaluateAttrib(b.qb.Building());
    CRItemCheckList rows;
    const Vesk::CheckStatus s = item.Validate(rows, nullptr);
    EXPECT_EQ(Rows(rows).size(), c.rows);
    EXPECT_EQ(s, c.req == 0 ? Vesk::kCheckNotNeeded : Vesk::kCheckFailed);
    if (c.rows > 4) {
      EXPECT_EQ(rows[4].m_sTitle, "外遮阳\\南向\\WS1");
    }
  }
}

TEST(CRWinOverallSCwItem, ListHelpers) {
  LstOriSCwItm list;
  EXPECT_EQ(list.FindItem(Vesk::kSouth), nullptr);
  for (const auto& [o, sc] : std::vector<std::pair<Vesk::OrientType, double>>{
           {Vesk::kNorth, 0.3}, {Vesk::kSouth, 0.2}, {Vesk::kNorth, 0.5}, {Vesk::kNorth, 0.300001}}) {
    auto* w = new CSCwItem;
    w->m_dSCw = sc;
    list.SmartAppend(w, o);
  }
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(list.FindItem(Vesk::kNorth)->m_nPrec, 2);
  list.QuickSortPreItem();
  EXPECT_EQ(list[0]->m_orient, Vesk::kSouth);
  const COriSCwItem& north = *list[1];
  // 0.3 and 0.300001 are within the tie: they keep their order.
  EXPECT_EQ(std::vector<double>({north.m_windows[0].m_dSCw, north.m_windows[1].m_dSCw, north.m_windows[2].m_dSCw}),
            std::vector<double>({0.5, 0.3, 0.300001}));
  EXPECT_TRUE(north.HasFailItem()) << "limit 0 until a given limit is copied";
}

// A window whose shading device gives no number (user-entered coefficients that are none) has an
// unknown coefficient, never the unshaded 1.0: the check lists it first with "－" and no
// conclusion, it is its facade's least-shaded window with no figure, and the facade's mean
// external coefficient is unknown (the mean items mark it lacking).
TEST(CRWinOverallSCwItem, AWindowWhoseDeviceGivesNoNumberHasNoFigureInAnyReader) {
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(bad);
    ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet, CVesStdSetting());
    SCwBench b;
    b.ws.SetUseEnvShading(false); // the devices' coefficients: the windows without one count 1.0
    SEExtShading device(SEExtShading::kUserInput);
    device.UserInput.SummerSC = bad;
    device.UserInput.WinterSC = bad;
    b.ws2->SetShading(device);
    for (const int season : {SEWindow::kSummer, SEWindow::kWinter, SEWindow::kWholeYear})
      EXPECT_TRUE(std::isnan(b.ws2->GetExOrEnvShadeCoef(season))) << season;

    CReportRule rule;
    LoadItems(SCwText(2));
    auto& item = dynamic_cast<CRWinOverallSCwItem&>(rule.m_items[0]);
    ASSERT_TRUE(item.EvaluateAttrib(b.qb.Building()));
    CRItemCheckList rows;
    item.Validate(rows, nullptr);
    const std::vector<Row> got = Rows(rows);
    ASSERT_GE(got.size(), 5u);
    EXPECT_EQ(got[4], (Row{"外遮阳\\南向\\WS2", "SD=－", "", "未知结论", Vesk::kCheckUnknown}));
    EXPECT_EQ(item.GetReportRowNum(), 1 + 3) << "east's worst; every south window unknown or failing";

    double coef = 0.0;
    EXPECT_EQ(b.qb.Building().CalMinOriSDWin(Vesk::kSouth, coef, 1), b.ws2);
    EXPECT_TRUE(std::isnan(coef));

    SCalMeanValue south;
    b.qb.Building().GetWinKSC(south, 1, Vesk::kSouth, SEWindow::kWholeYear);
    ASSERT_EQ(south.Length(), 3);
    EXPECT_TRUE(std::isnan(south.CalMeanValueExSCw()));
    EXPECT_TRUE(WindowSCFigures(b.qb.Building(), Vesk::kSouth).lacking);
    EXPECT_FALSE(WindowSCFigures(b.qb.Building(), Vesk::kEast).lacking) << "east is unshaded: 1.0 each";
  }
}

TEST(CRWinOverallSCwItem, NumberMustBeAnInteger) {
  CReportRule rule;
  LoadItems("ITEM WinOverallSCw \"a\" { NUMBER = \"3\"; }\n");
  auto& item = dynamic_cast<CRWinOverallSCwItem&>(rule.m_items[0]);
  EXPECT_FALSE(item.InitAttribsFromStatement());
  EXPECT_EQ(item.GetRowCount(), 10);
}

} // namespace

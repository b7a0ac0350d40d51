// WindowShadingDeviceTest.cpp - a window's use of its external shading device: the device's solids
// placed on the window (upright or sloped), the sun-lit share under an overhang against the closed
// form, the coefficient by season, the hourly methods with a radiation provider double and their
// area-weighted means ("外窗SCJS", "遮阳率", value types 6 to 8), the tip rows, and the solids drawn
// on the storey's "SHADE_" layer.
#include "ElementTestUtil.h"
#include "MeanFixture.h"
#include "core/CoreTestContext.h"

#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEComplexObject3d.h"
#include "model/SEPoly3dWithGrids.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CGetJwServer.h"
#include "library/IGetJ.h"
#include "records/SEExtShading.h"
#include "records/SObjectTipEx.h"
#include "settings/CQxcsItemEx.h"
#include "settings/CVesStdSetting.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbFace.h"
#include "cad/AcGeMatrix3d.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XEntityDevice.h"

#include "base/AdsOut.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr double kWindowShadingDeviceTol = 1e-9;

SEExtShading SlabOf(double ah, double eh = 0, double av = 0, double ev = 0, double dh = 0) {
  SESlabShading s;
  s.Ah = ah;
  s.Eh = eh;
  s.Av = av;
  s.Ev = ev;
  s.Dh = dh;
  s.nStar = 0;
  return SEExtShading(s);
}

// The least and greatest projections of the device's solids onto three directions.
struct Spread {
  double lo[3], hi[3];
};
Spread SpreadOf(const AcDbVoidPtrArray& solids, const XPoint& origin, const XPoint (&dirs)[3]) {
  Spread s;
  for (int k = 0; k < 3; ++k) {
    s.lo[k] = std::numeric_limits<double>::max();
    s.hi[k] = std::numeric_limits<double>::lowest();
  }
  for (int i = 0; i < solids.length(); ++i) {
    const auto* f = AcDbFace::cast(static_cast<const AcDbEntity*>(solids[i]));
    for (int c = 0; c < 4 && f; ++c) {
      AcGePoint3d p;
      f->getVertexAt(c, p);
      for (int k = 0; k < 3; ++k) {
        const double d = (XPoint(p) - origin).Dot(dirs[k]);
        s.lo[k] = std::min(s.lo[k], d);
        s.hi[k] = std::max(s.hi[k], d);
      }
    }
  }
  return s;
}

// One storey, one room and an exterior wall facing south (the plane y = 0) that holds the windows.
class DeviceBench : public ::testing::Test {
protected:
  void SetUp() override {
    m_storey = AddStorey(m_b, 1);
    m_room = NewSpace(&m_b);
    m_room->SetStorey(m_storey);
    m_storey->AddSpace(m_room);
    m_wall = NewWall(&m_b);
    m_wall->SetHandle("WALL");
    m_wall->SetStorey(m_storey);
    m_wall->SetLeftSpace(m_room);
    ASSERT_TRUE(SetFace(*m_wall, Upright(PlanRect(-2, 0, 6, 3))));
    m_storey->AddWall(m_wall);
  }
  // A window of the wall: the face (metres) and its width.
  SEWindow* AddWindow(const Face& face, double width, const char* handle = "W1") {
    SEWindow* w = NewWindow(&m_b);
    w->SetHandle(handle);
    w->SetStorey(m_storey);
    w->SetHost(m_wall);
    w->SetEnclosureType(SEEnclosure::kExtWindow);
    EXPECT_TRUE(SetFace(*w, face));
    w->SetWidth(width);
    m_wall->AddOpening(w);
    return w;
  }

  SEBuilding m_b;
  SEStorey* m_storey = nullptr;
  SESpace* m_room = nullptr;
  SEWall* m_wall = nullptr;
};

using WindowDevice = DeviceBench;

TEST_F(WindowDevice, solids_stand_on_the_sill_of_an_upright_window_facing_its_way) {
  // A south window 1 x 1 from x 0 to 1, z 1 to 2: its sill midpoint is (0.5, 0, 1).
  SEWindow* w = AddWindow(Upright(PlanRect(0, 1, 1, 1)), 1.0);
  w->SetShading(SlabOf(0.6, 0.2));
  AcDbVoidPtrArray solids;
  ASSERT_EQ(w->Output3d(solids), 6);
  const XPoint dirs[3] = {XPoint(1, 0, 0), XPoint(0, 0, 1), XPoint(0, -1, 0)};
  const Spread s = SpreadOf(solids, XPoint(0, 0, 0), dirs);
  ReleaseEntSet(solids);
  // Across the window, from the head + 0.2 up by the board (1 / 20), out 0.6 to the south.
  EXPECT_NEAR(s.lo[0], 0.0, kWindowShadingDeviceTol);
  EXPECT_NEAR(s.hi[0], 1.0, kWindowShadingDeviceTol);
  EXPECT_NEAR(s.lo[1], 2.2, kWindowShadingDeviceTol);
  EXPECT_NEAR(s.hi[1], 2.25, kWindowShadingDeviceTol);
  EXPECT_NEAR(s.lo[2], 0.0, kWindowShadingDeviceTol);
  EXPECT_NEAR(s.hi[2], 0.6, kWindowShadingDeviceTol);
  // No device, a user-input device: no solids.
  w->SetShading(SEExtShading(SEUserInputShading()));
  EXPECT_EQ(w->Output3d(solids), 0);
  w->DeleteShading();
  EXPECT_EQ(w->Output3d(solids), 0);
}

TEST_F(WindowDevice, a_sloped_windows_device_leans_back_with_the_glass) {
  // A roof window facing south, tilted 30 degrees from the vertical (its normal 60 degrees from Z):
  // the plan rectangle turned upright, then leaned back about its sill line y = 0, z = 1.
  SEWindow* w = AddWindow(Upright(PlanRect(0, 1, 1, 1)), 1.0);
  const double lean = std::numbers::pi / 6;
  AcGeMatrix3d m = AcGeMatrix3d::rotation(-lean, AcGeVector3d::kXAxis, AcGePoint3d(0, 0, 1));
  w->GetPolygon().transformBy(m);
  const XPoint n = w->GetNormal();
  ASSERT_NEAR(n.z, std::sin(lean), 1e-9) << "the glass looks up the sky by the lean";
  w->SetShading(SlabOf(0.6));
  AcDbVoidPtrArray solids;
  ASSERT_EQ(w->Output3d(solids), 6);
  // In the window's own frame: along the width, up the slope, out of the glass.
  const XPoint up(0, std::sin(lean), std::cos(lean));
  const XPoint dirs[3] = {XPoint(1, 0, 0), up, n};
  const Spread s = SpreadOf(solids, XPoint(0, 0, 1), dirs);
  ReleaseEntSet(solids);
  EXPECT_NEAR(s.lo[0], 0.0, 1e-9);
  EXPECT_NEAR(s.hi[0], 1.0, 1e-9);
  EXPECT_NEAR(s.lo[1], 1.0, 1e-9); // at the head, up the slope
  EXPECT_NEAR(s.hi[1], 1.05, 1e-9);
  EXPECT_NEAR(s.lo[2], 0.0, 1e-9); // out along the glass's normal
  EXPECT_NEAR(s.hi[2], 0.6, 1e-9);
}

TEST_F(WindowDevice, a_window_under_an_overhang_is_lit_below_the_shadow_line) {
  // South window 1 x 1 at z 1..2 under a 0.412 overhang right at its head. Its cells (0.2) lie
  // 0.012 in front of the glass; a cell at height y above the sill is shaded when the ray to the sun
  // of altitude a meets the overhang's underside within its projection:
  //   y >= H - (Ah - 0.012) tan a, so the lit share is 1 - (Ah - 0.012) tan a / H.
  SEWindow* w = AddWindow(Upright(PlanRect(0, 1, 1, 1)), 1.0);
  w->SetShading(SlabOf(0.412));
  m_b.RefreshGeoCache();
  ASSERT_TRUE(w->GetGeoCach().IsValid());
  EXPECT_EQ(w->GetGeoCach().GetHandle(), "W1");
  ASSERT_EQ(w->SetupGrids(), 1);
  // tan a = 1 and 0.5 put the shadow line on cell edges (0.6 and 0.8 above the sill).
  for (const double tanA : {1.0, 0.5}) {
    const double a = std::atan(tanA);
    const XPoint light(0, std::cos(a), -std::sin(a)); // travelling north and down
    const double expected = 1.0 - (0.412 - 0.012) * tanA / 1.0;
    EXPECT_NEAR(w->CalShadeRatio(light, false), expected, 1e-6) << tanA;
  }
  // Without the device's solids the window is lit whole.
  m_b.ClearGeoCache();
  EXPECT_FALSE(w->GetGeoCach().IsValid());
  EXPECT_NEAR(w->CalShadeRatio(XPoint(0, std::cos(std::numbers::pi / 4), -std::sin(std::numbers::pi / 4)), false), 1.0, 1e-6);
  w->ClearGrids();
}

TEST_F(WindowDevice, coefficient_by_season_with_the_windows_size_and_facing) {
  ScopedValue<CVesStdSetting> keep(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet.SetParentStd(CVesStdSetting::PS_JGJ75_2003); // JGJ 75, southern zone
  SEWindow* w = AddWindow(Upright(PlanRect(0, 1, 2, 1)), 2.0);
  EXPECT_EQ(w->CalShadeCoef(SEWindow::kSummer), 1.0) << "no device";
  // Overhang 0.5 over a window 1 high: PF 0.5, south summer 0.35 x 0.25 - 0.65 x 0.5 + 1, winter
  // 0.10 x 0.25 - 0.45 x 0.5 + 1; the southern zone's annual value is the summer one.
  w->SetShading(SlabOf(0.5));
  EXPECT_NEAR(w->CalShadeCoef(SEWindow::kSummer), 0.7625, kWindowShadingDeviceTol);
  EXPECT_NEAR(w->CalShadeCoef(SEWindow::kWinter), 0.8, kWindowShadingDeviceTol);
  EXPECT_NEAR(w->CalShadeCoef(SEWindow::kWholeYear), 0.7625, kWindowShadingDeviceTol);
  EXPECT_NEAR(w->GetExOrEnvShadeCoef(SEWindow::kWinter), 0.8, kWindowShadingDeviceTol);
}

// A radiation provider of the test: a table of hourly values per orientation.
class TableJ : public IGetJ {
public:
  bool CanServeCurCity() override { return true; }
  double GetJ(int hour, Vesk::OrientType o) override { return o == Vesk::kSouth ? south[hour] : other[hour]; }
  double south[24] = {};
  double other[24] = {};
};

// Registers a provider for the scope.
class ProviderScope {
public:
  explicit ProviderScope(IGetJ* p) : m_p(p) { g_GetJwServer.AddGetJ(p); }
  ~ProviderScope() { g_GetJwServer.DelGetJ(m_p); }

private:
  IGetJ* m_p;
};

// The mean fixture's building with windows drawn on walls facing south and east, at 30 degrees north.
class HourlyMeans : public ::testing::Test {
protected:
  void SetUp() override {
    m_mb.WorkSet().m_curEnvSetting.GetQXCS().m_dValue[CQxcsItem::V3] = kLatitude;
    for (int h = 6; h <= 18; ++h) {
      m_j.south[h] = 100.0 * (h - 5);
      m_j.other[h] = 50.0 * (19 - h);
    }
  }
  // A window w x 1 on a new wall facing south (turn 0) or east (turn pi/2).
  SEWindow* Window(double width, double turn, Vesk::OrientType o) {
    SEWall* wall = m_mb.AddWall(0, o, 1);
    EXPECT_TRUE(SetFace(*wall, Upright(PlanRect(0, 0, 6, 3), turn)));
    SEWindow* w = m_mb.AddWindow(wall, SEEnclosure::kExtWindow, 5);
    EXPECT_TRUE(SetFace(*w, Upright(PlanRect(0, 1, width, 1), turn)));
    w->SetWidth(width);
    return w;
  }
  // The window's hourly shares and the weights of its facade, worked apart from the window.
  void Expected(const SEWindow& w, double azimuth, double& src, double& js) {
    double r[24];
    const SEExtShading none;
    (w.GetShading() ? *w.GetShading() : none).CalShdRatioJs(kLatitude, w.GetWidth(), 1.0, azimuth, r);
    const double* weights = azimuth == 0.0 ? m_j.other : m_j.south;
    double sw = 0, s1 = 0, s2 = 0;
    for (int h = 0; h < 24; ++h)
      if (r[h] >= 0) {
        sw += weights[h];
        s1 += weights[h] * r[h];
        s2 += weights[h] * (1 - std::fabs(r[h]));
      }
    src = sw > 1e-6 ? s1 / sw : 1.0;
    js = sw > 1e-6 ? s2 / sw : 1.0;
  }
  static constexpr double kLatitude = 30.0;
  MeanBuilding m_mb{1};
  TableJ m_j;
};

TEST_F(HourlyMeans, means_of_types_6_to_8_and_the_keys_are_area_weighted) {
  TestSettings().workSet = &m_mb.WorkSet();
  ProviderScope provider(&m_j);
  SEWindow* south = Window(2.0, 0.0, Vesk::kSouth);   // area 2, overhang
  south->SetShading(SlabOf(0.5, 0.1));
  SEWindow* east = Window(1.0, std::numbers::pi / 2, Vesk::kEast); // area 1, fins
  east->SetShading(SlabOf(0, 0, 0.3));
  SEWindow* user = Window(1.0, 0.0, Vesk::kSouth);    // area 1, entered 0.7
  SEUserInputShading entered;
  entered.SummerSC = 0.7;
  user->SetShading(SEExtShading(entered));

  double srcS, jsS, srcE, jsE;
  Expected(*south, 3 * std::numbers::pi / 2, srcS, jsS);
  Expected(*east, 0.0, srcE, jsE);
  ASSERT_GT(srcS, 0.0);
  ASSERT_GT(srcE, 0.0);
  EXPECT_NEAR(south->CalShadeRadRatio(), srcS, kWindowShadingDeviceTol);
  EXPECT_NEAR(south->CalShadeCoefJS(), jsS, kWindowShadingDeviceTol);
  EXPECT_NEAR(user->CalShadeCoefJS(), 0.7, kWindowShadingDeviceTol);
  EXPECT_NEAR(user->CalShadeRadRatio(), 0.3, kWindowShadingDeviceTol);
  // The own SC counts off the south facade only.
  const double selfE = east->GetSelfSC();
  EXPECT_NEAR(east->CalShadeCoefJSz(), jsE * selfE, kWindowShadingDeviceTol);
  EXPECT_NEAR(south->CalShadeCoefJSz(), jsS, kWindowShadingDeviceTol);

  SCalMeanValue items;
  m_mb.Building().GetWinKSC(items, 1, static_cast<Vesk::OrientType>(-1), 0);
  ASSERT_EQ(items.Length(), 3);
  const double src = (2 * srcS + 1 * srcE + 1 * 0.3) / 4;
  const double js = (2 * jsS + 1 * jsE + 1 * 0.7) / 4;
  const double jsz = (2 * jsS + 1 * jsE * selfE + 1 * 0.7) / 4;
  EXPECT_NEAR(items.CalMeanValue(SCalItem::kValSRC), src, kWindowShadingDeviceTol);
  EXPECT_NEAR(items.CalMeanValue(SCalItem::kValSCJSw), js, kWindowShadingDeviceTol);
  EXPECT_NEAR(items.CalMeanValue(SCalItem::kValSCJS), jsz, kWindowShadingDeviceTol);

  double v = 0;
  EXPECT_EQ(m_mb.Building().CalAttrib("外窗SCJS", v), 1);
  EXPECT_NEAR(v, jsz, kWindowShadingDeviceTol);
  EXPECT_EQ(m_mb.Building().CalAttrib("遮阳率", v), 1);
  EXPECT_NEAR(v, src, kWindowShadingDeviceTol);
  // South alone: the overhang and the entered window.
  EXPECT_EQ(m_mb.Building().CalAttrib("遮阳率-南向", v), 1);
  EXPECT_NEAR(v, (2 * srcS + 0.3) / 3, kWindowShadingDeviceTol);

  // A K item or an item without element gives 1.
  SCalItem plain;
  EXPECT_EQ(plain.GetSRC(), 1.0);
  EXPECT_EQ(plain.GetSCJS(), 1.0);
  EXPECT_EQ(plain.GetSCJSw(), 1.0);
}

TEST_F(HourlyMeans, no_windows_no_key_and_no_provider_no_credit) {
  TestSettings().workSet = &m_mb.WorkSet();
  double v = -1;
  EXPECT_EQ(m_mb.Building().CalAttrib("外窗SCJS", v), 0);
  EXPECT_EQ(v, 0.0);
  // Without a radiation provider for the city: the message, the coefficient 1 and no shading credited.
  SEWindow* south = Window(2.0, 0.0, Vesk::kSouth);
  south->SetShading(SlabOf(0.5));
  AdsOutCapture out;
  double rad[24], ratios[24];
  EXPECT_EQ(south->CalShadeCoefJS(rad, ratios), 1.0);
  EXPECT_EQ(south->CalShadeRadRatio(), 0.0);
  EXPECT_NE(out.Text().find("\n 当前城市的遮阳率计算尚未实现!"), std::string::npos) << out.Text();
  // The standard's hourly method (other-flag 32) then counts the window unshaded.
  ScopedValue<CVesStdSetting> keep(CVesStdSetting::g_stdSet);
  CVesStdSetting::g_stdSet.SetOtherFlag(32, 1);
  EXPECT_EQ(south->GetExOrEnvShadeCoef(SEWindow::kSummer), 1.0);
}

TEST_F(HourlyMeans, hourly_method_of_the_standard_and_the_jiangsu_tip_rows) {
  TestSettings().workSet = &m_mb.WorkSet();
  ProviderScope provider(&m_j);
  SEWindow* south = Window(2.0, 0.0, Vesk::kSouth);
  south->SetShading(SlabOf(0.5, 0.1));
  double srcS, jsS;
  Expected(*south, 3 * std::numbers::pi / 2, srcS, jsS);
  {
    ScopedValue<CVesStdSetting> keep(CVesStdSetting::g_stdSet);
    CVesStdSetting::g_stdSet.SetOtherFlag(32, 1);
    EXPECT_NEAR(south->GetExOrEnvShadeCoef(SEWindow::kSummer), jsS, kWindowShadingDeviceTol);
  }

  m_mb.WorkSet().m_curEnvSetting.SetCityText("江苏-南京");
  ScopedValue<int> product(archSet.m_nProductKind, 5);
  XList<SObjectTipEx> tips{1};
  south->GetObjTips(tips);
  std::map<std::string, std::string> rows;
  for (int i = 0; i < tips.Length(); ++i)
    rows[tips[i].label] = tips[i].value;
  double rad[24], r[24];
  south->CalShadeRadRatio(rad, r);
  auto f2 = [](double x) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return std::string(buf);
  };
  EXPECT_EQ(rows["遮阳率"], f2(srcS));
  for (int h = 6; h <= 18; ++h) {
    EXPECT_EQ(rows["辐射" + std::to_string(h)], f2(m_j.south[h])) << h;
    EXPECT_EQ(rows["阴影比" + std::to_string(h)], f2(std::fabs(r[h]))) << h;
  }
  EXPECT_EQ(rows.count("辐射5"), 0u);
  EXPECT_EQ(rows["外遮阳系数JS"], f2(jsS));
  EXPECT_EQ(rows["遮阳系数JS"], f2(jsS));
  // The device's own rows come before, with the seasons that differ from the year.
  EXPECT_EQ(rows.count("外遮阳系数"), 1u);
  // Another city: no hourly rows.
  m_mb.WorkSet().m_curEnvSetting.SetCityText("上海");
  tips.Reset();
  south->GetObjTips(tips);
  for (int i = 0; i < tips.Length(); ++i)
    EXPECT_NE(tips[i].label, "遮阳率");
}

// The export into a fresh drawing.
class DeviceOutput : public DeviceBench {
protected:
  void SetUp() override {
    DeviceBench::SetUp();
    acDocManager->closeAll();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
  }
  void TearDown() override { acDocManager->closeAll(); }
};

TEST_F(DeviceOutput, an_exterior_windows_device_goes_to_the_storeys_shade_layer) {
  SEWindow* w = AddWindow(Upright(PlanRect(0, 1, 1, 1)), 1.0);
  w->SetShading(SlabOf(0.6, 0, 0.3, 0.1)); // overhang and two fins
  SEWindow* inner = AddWindow(Upright(PlanRect(2, 1, 1, 1)), 1.0, "W2");
  inner->SetEnclosureType(SEEnclosure::kInnerWindow); // not exterior: its device is not drawn
  inner->SetShading(SlabOf(0.6));
  m_b.OutputModel(XPoint(0, 0, 0));
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, acdbWorkingDatabase());
  std::map<std::string, int> faces;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (AcDbFace::cast(e)) {
      ++faces[e->layer()];
      EXPECT_EQ(e->colorIndex(), 256);
    }
    e->close();
  }
  EXPECT_EQ(faces["SHADE_1"], 3 * 6);
  EXPECT_EQ(faces.size(), 1u);
}

} // namespace

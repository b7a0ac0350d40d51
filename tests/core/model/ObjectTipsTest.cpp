// ObjectTipsTest.cpp - the rows the 3D view shows of model objects: roofs (the adiabatic last row,
// the downward-roof message), walls with their means, the kind names of party walls by their
// neighbours, ground resistances, openings and windows with their shading rows, lintels, wall
// parts, spaces under residential and public standards, linear bridges and building outlines.
#include "MeanFixture.h"
#include "ElementTestUtil.h"

#include "model/SEBuildingOutline.h"
#include "model/SEGirderData.h"
#include "model/SELinearThermal.h"
#include "records/SObjectTipEx.h"

#include "core/GlobalSettingsGuard.h"
#include "core/records/RecordTestUtil.h"
#include "records/SEExtShading.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "base/AdsOut.h"
#include "cad/AcDbCircle.h"
#include "base/StrFormat.h"
#include "draftkernel/XLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ObjectTipsE = SEEnclosure;

struct ObjectTipsRow {
  std::string name, value, unit;
};

// Copies the rows into plain strings in their shown order, so that the checks work on text alone;
// an empty list gives an empty vector.
std::vector<ObjectTipsRow> ObjectTipsRows(const XList<SObjectTipEx>& tips) {
  std::vector<ObjectTipsRow> out;
  for (int i = 0; i < tips.Length(); ++i)
    out.push_back({tips[i].label, tips[i].value, tips[i].unit});
  return out;
}

void ExpectRows(const std::vector<ObjectTipsRow>& got, const std::vector<ObjectTipsRow>& want) {
  // A failing ASSERT leaves only this helper, and the calling test goes on. The equal sizes keep
  // got[i] within range in the loop.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    // Adds the expected row name to a failure message, since the index alone says little.
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(got[i].name, want[i].name);
    EXPECT_EQ(got[i].value, want[i].value);
    EXPECT_EQ(got[i].unit, want[i].unit);
  }
}

// Compares the whole label, so "K值" does not find "主体K值".
bool HasRow(const std::vector<ObjectTipsRow>& rows, const std::string& name) {
  for (const ObjectTipsRow& r : rows)
    if (r.name == name)
      return true;
  return false;
}

// The standard and the global switches the tests change, put back at the end.
struct TipSwitches {
  // Starts every test from a default standard. The tests declare the TipSwitches object first, so
  // it is destroyed last, after the model objects that were built under these settings.
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  GlobalSettingsGuard global;
};

TEST(ObjectTips, RoofRowsAndTheAdiabaticLastRow) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEFloor* roof = b.AddRoof(0, 3);
  // Lengths are metres here: 4 by 5 gives the 20.00 of both area rows.
  ASSERT_TRUE(SetFace(*roof, PlanRect(0, 0, 4, 5)));
  // The rows depend on the kind, so the test stops here if the floor is not taken for a roof.
  ASSERT_EQ(roof->GetEnclosureType2(), ObjectTipsE::kRoof);
  XList<SObjectTipEx> tips(1);
  roof->GetObjTips(tips);
  // Facing up: no facade row; no project: no inner-surface temperature.
  ExpectRows(ObjectTipsRows(tips), {{"构件类型", "屋顶", ""},
                          {"构造名称", "构造3", ""},
                          {"主体K值", "0.40", "(W/m2.K)"},
                          {"主体D值", "0.00", ""},
                          {"主体ρ值", "0.00", ""},
                          {"外廓面积", "20.00", "(m2)"},
                          {"传热面积", "20.00", "(m2)"}});

  SEFloor* adiabatic = b.AddRoof(0, 3);
  ASSERT_TRUE(SetFace(*adiabatic, PlanRect(0, 0, 2, 5)));
  // The flag changes two things in the rows: the kind reads "绝热楼板" where the first roof had "屋顶",
  // and a boundary row is added after the heat transfer area.
  adiabatic->SetInsulate(true);
  XList<SObjectTipEx> tips2(1);
  adiabatic->GetObjTips(tips2);
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(tips2);
  // front() and back() are undefined on an empty vector, hence the fatal check.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().value, "绝热楼板");
  EXPECT_EQ(rows.back().name, "外边界");
  EXPECT_EQ(rows.back().value, "绝热");
  EXPECT_EQ(rows[rows.size() - 2].name, "传热面积");
  EXPECT_FALSE(HasRow(rows, "内表最高温度"));
}

TEST(ObjectTips, ADownwardRoofSaysSoAndShowsNoFacade) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEFloor* roof = b.AddRoof(0, 3);
  ASSERT_TRUE(SetFace(*roof, PlanRect(0, 0, 4, 5)));
  // The face is the same as that of the ordinary roof; only the orientation is set against it.
  roof->SetOrientType(Vesk::kDown);
  // The message is written while the rows are collected, so the capture must start before
  // GetObjTips.
  AdsOutCapture out;
  XList<SObjectTipEx> tips(1);
  roof->GetObjTips(tips);
  EXPECT_EQ(out.Text(), "\nError roof normal!");
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(tips);
  EXPECT_FALSE(HasRow(rows, "朝向"));
  // The message does not stop the listing: the construction rows still follow, only the facade is
  // missing.
  EXPECT_TRUE(HasRow(rows, "主体K值"));
}

TEST(ObjectTips, ExteriorWallShowsItsFacadeAndTheMeansOfItsItems) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  // 5 by 3 gives the 15.00 of both area rows. The face must stand upright, while the roofs above
  // use the flat plan rectangle as it is.
  ASSERT_TRUE(SetFace(*wall, Upright(PlanRect(0, 0, 5, 3))));
  wall->SetWidth(5);
  XList<SObjectTipEx> tips(1);
  wall->GetObjTips(tips);
  // A wall without columns, girders or bridges: its mean K is its construction's (0.45).
  ExpectRows(ObjectTipsRows(tips), {{"构件类型", "外墙", ""},
                          {"朝向", "南", ""},
                          {"构造名称", "构造1", ""},
                          {"主体K值", "0.45", "(W/m2.K)"},
                          {"主体D值", "0.00", ""},
                          {"主体ρ值", "0.00", ""},
                          {"平均K值", "0.45", "(W/m2.K)"},
                          {"平均D值", "0.00", ""},
                          {"平均ρ值", "0.00", ""},
                          {"外廓面积", "15.00", "(m2)"},
                          {"传热面积", "15.00", "(m2)"}});
}

TEST(ObjectTips, GroundShowsTheResistanceInSquareMetreUnits) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEStorey* basement = AddStorey(b.Building(), -1);
  SEFloor* ground = NewFloor(&b.Building());
  ground->SetStorey(basement);
  // Construction 3 exists in the fixture's set; the second half of the test switches to 99, for
  // which there is none.
  ground->SetStructureId(3);
  basement->GetFloors().Append(ground);
  ASSERT_TRUE(SetFace(*ground, PlanRect(0, 0, 3, 3)));
  ASSERT_EQ(ground->GetEnclosureType2(), ObjectTipsE::kGroundFloor);
  XList<SObjectTipEx> tips(1);
  ground->GetObjTips(tips);
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(tips);
  // Without this check the loop below would pass silently when the row is missing.
  ASSERT_TRUE(HasRow(rows, "材料热阻R"));
  for (const ObjectTipsRow& r : rows) {
    if (r.name == "材料热阻R") {
      EXPECT_EQ(r.unit, "(m2.K/W)");
    }
  }
  // Ground is described by its resistance in place of a K value, so the two rows do not appear
  // together here.
  EXPECT_FALSE(HasRow(rows, "主体K值"));

  // Without a construction the resistance row is left out.
  ground->SetStructureId(99);
  // A fresh list, so that the resistance row of the first call cannot be taken for one of this
  // call.
  XList<SObjectTipEx> none(1);
  ground->GetObjTips(none);
  EXPECT_FALSE(HasRow(ObjectTipsRows(none), "材料热阻R"));
}

// An enclosure of a fixed kind between two given spaces.
class KindDouble : public SEEnclosure {
public:
  // Fixes the answers that GetObjDesc depends on, so a kind name can be tested without building
  // walls, storeys and neighbours.
  KindDouble(EnclosureType t, SESpace* l, SESpace* r) : m_t(t), m_l(l), m_r(r) {}
  EnclosureType GetEnclosureType() override { return m_t; }
  SESpace* GetLeftSpace() const override { return m_l; }
  SESpace* GetRightSpace() const override { return m_r; }

private:
  EnclosureType m_t;
  // Neither space is owned; both may be null, and they must outlive the object.
  SESpace* m_l;
  SESpace* m_r;
};

TEST(ObjectTips, KindNamesByFeaturesAndNeighbours) {
  TipSwitches sw;
  SESpace flat1, flat2, stair1, stair2;
  flat1.SetUsage("起居室");
  flat2.SetUsage("卧室");
  stair1.SetUsage("楼梯间");
  stair2.SetUsage("楼梯间");
  // The party wall cases rest on the usage text making a space a stair, so that is checked before
  // the table is used.
  ASSERT_TRUE(stair1.IsStairSpace());
  ASSERT_FALSE(flat1.IsStairSpace());
  struct Case {
    ObjectTipsE::EnclosureType t;
    // Feature bits, joined with |. Rows with two bits test which of them wins.
    unsigned features;
    SESpace* l;
    SESpace* r;
    const char* desc;
  };
  // A party wall between two flats is "分户墙"; with a stair or nothing on one side it is "户墙";
  // between two stairs it is "内墙". Virtual wins over bay window part, and a bay window part wins
  // over the plain kind. Louver comes before curtain wall. A new name must be placed with this
  // order in mind.
  const Case cases[] = {
      {ObjectTipsE::kPartyWall, 0, &flat1, &flat2, "分户墙"},
      {ObjectTipsE::kPartyWall, 0, &flat1, &stair1, "户墙"},
      {ObjectTipsE::kPartyWall, 0, &stair1, &stair2, "内墙"},
      {ObjectTipsE::kPartyWall, 0, &flat1, nullptr, "户墙"},
      {ObjectTipsE::kExtWall, ObjectTipsE::kVirtual | ObjectTipsE::kBayWindowPart, nullptr, nullptr, "虚墙"},
      {ObjectTipsE::kGableWall, ObjectTipsE::kBayWindowPart, nullptr, nullptr, "凸窗侧板"},
      {ObjectTipsE::kExtWall, ObjectTipsE::kAdiabatic, nullptr, nullptr, "绝热墙"},
      {ObjectTipsE::kInnerWall, 0, nullptr, nullptr, "内墙"},
      {ObjectTipsE::kExtWindow, ObjectTipsE::kLouver | ObjectTipsE::kCurtainWall, nullptr, nullptr, "天窗"},
      {ObjectTipsE::kExtWindow, ObjectTipsE::kCurtainWall, nullptr, nullptr, "玻璃幕墙"},
      {ObjectTipsE::kRoof, ObjectTipsE::kBayWindowPart, nullptr, nullptr, "凸窗顶板"},
      {ObjectTipsE::kFloorSlab, ObjectTipsE::kVirtual, nullptr, nullptr, "虚楼板"},
      {ObjectTipsE::kOverhangFloor, ObjectTipsE::kBayWindowPart, nullptr, nullptr, "凸窗底板"},
      {ObjectTipsE::kOverhangFloor, 0, nullptr, nullptr, "挑空楼板"},
      {ObjectTipsE::kPerimeterRoof, 0, nullptr, nullptr, "周边屋顶"}, // no current working set
      {ObjectTipsE::kPerimeterRoof, ObjectTipsE::kAdiabatic, nullptr, nullptr, "绝热楼板"},
      {ObjectTipsE::kBalconyTopSlab, 0, nullptr, nullptr, "非采暖阳台接触室外顶板"},
      {ObjectTipsE::kNoEnclosureType, 0, nullptr, nullptr, "未知"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.desc);
    KindDouble e(c.t, c.l, c.r);
    e.SetFeature(c.features, true);
    // Starts with other text on purpose: the result must be the name alone, so GetObjDesc replaces
    // the string and does not append to it.
    std::string desc = "前";
    e.GetObjDesc(desc);
    EXPECT_EQ(desc, c.desc);
  }
}

TEST(ObjectTips, KindNamesTakeTheStandardsAlias) {
  TipSwitches sw;
  CVesStdSetting::g_stdSet.EnsureDefaultKeyAlias(); // "楼板" is shown as "控温房间楼板"
  MeanBuilding b({1});
  SESpace* above = NewSpace(&b.Building());
  above->SetStorey(b.Storey(0));
  b.Storey(0)->AddSpace(above);
  SEFloor* slab = NewFloor(&b.Building());
  slab->SetStorey(b.Storey(0));
  // Having a room both below and above makes this an inner floor slab; the roofs in the other
  // tests are made without a room above.
  slab->SetDownSpace(b.Space(0));
  slab->SetUpSpace(above);
  b.Storey(0)->GetFloors().Append(slab);
  ASSERT_TRUE(SetFace(*slab, PlanRect(0, 0, 3, 3)));
  ASSERT_EQ(slab->GetEnclosureType2(), ObjectTipsE::kFloorSlab);
  XList<SObjectTipEx> tips(1);
  slab->GetObjTips(tips);
  ASSERT_GE(tips.Length(), 1);
  EXPECT_EQ(tips[0].label, "构件类型");
  // The alias applies to the value of the kind row, not to its label, which stays as it is.
  EXPECT_EQ(tips[0].value, "控温房间楼板");
}

// A south window of 2 m × 1.5 m with construction 5 (K 2.5, own SC 0.6) and no opening type.
SEWindow* SouthWindow(MeanBuilding& b) {
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  SEWindow* win = b.AddWindow(wall, ObjectTipsE::kExtWindow, 5);
  // 2 by 1.5 gives the area of 3.00; 1 and 0.9 are only its position on the wall. EXPECT is used
  // because a gtest ASSERT cannot stand in a function that returns a value.
  EXPECT_TRUE(SetFace(*win, Upright(PlanRect(1, 0.9, 2, 1.5))));
  win->SetWidth(2);
  win->SetOrientType(Vesk::kSouth);
  win->SetLabel("C1");
  return win;
}

TEST(ObjectTips, WindowRowsWithADeviceOfEqualSeasons) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEWindow* win = SouthWindow(b);
  win->SetShading(SEExtShading(SEExtShading::kSlab));
  // Later lines expect the rows of a device, so the test stops if none was attached.
  ASSERT_NE(win->GetShading(), nullptr);
  ASSERT_DOUBLE_EQ(win->GetSelfSC(), 0.6);
  // The openable area follows from the share: 0.30 of 3.00 m2 is 0.90 m2.
  XList<SObjectTipEx> tips(1);
  win->GetObjTips(tips);
  // The device's coefficient is taken from the window itself, so this test checks how the rows are
  // put together and not the shading calculation. The combined value is this one times the
  // window's own 0.6.
  const double year = win->CalShadeCoef(SEWindow::kWholeYear);
  // The expected list has a single outer shading row. That holds when summer, winter and the whole
  // year agree, so this is required first.
  ASSERT_EQ(win->CalShadeCoef(SEWindow::kSummer), year);
  ASSERT_EQ(win->CalShadeCoef(SEWindow::kWinter), year);
  // Openable share without an opening type: 0.3.
  ExpectRows(ObjectTipsRows(tips), {{"门窗编号", "C1", ""},
                          {"构件类型", "外窗", ""},
                          {"构造名称", "构造5", ""},
                          {"K值", "2.50", "(W/m2.K)"},
                          {"面积", "3.00", "(m2)"},
                          {"宽", "2.00", "(m)"},
                          {"高", "1.50", "(m)"},
                          {"开启比例", "0.30", ""},
                          {"开启面积", "0.90", "(m2)"},
                          {"自遮阳系数", "0.600", ""},
                          {"外遮阳系数", StrFormat("%.3f", year), ""},
                          {"综合遮阳系数", StrFormat("%.3f", year * 0.6), ""}});

  // Without a device and without environment shading the window stops at its own coefficient.
  win->DeleteShading();
  XList<SObjectTipEx> plain(1);
  win->GetObjTips(plain);
  // With the own coefficient as the last row, neither an outer nor a combined coefficient is
  // listed.
  EXPECT_EQ(ObjectTipsRows(plain).back().name, "自遮阳系数");
}

TEST(ObjectTips, WindowRowsUnderEnvironmentShadingAndTheHeatGainStandard) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEWindow* win = SouthWindow(b);
  win->SetShading(SEExtShading(SEExtShading::kSlab)); // not shown: the environment wins
  win->SetEnvShadeCoef(0.8);
  // Environment shading is set in three places: the coefficient on the window, this switch on the
  // working set, and the method in the global settings.
  b.WorkSet().SetUseEnvShading(true);
  veskSet.SetEnvShadingMethod(1);
  XList<SObjectTipEx> tips(1);
  win->GetObjTips(tips);
  std::vector<ObjectTipsRow> rows = ObjectTipsRows(tips);
  // The same number of rows as with a device: the environment row takes the place of the outer
  // shading row. The check also keeps the fixed indices below within range.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[9].name, "自遮阳系数");
  EXPECT_EQ(rows[10].name, "环境遮阳系数");
  EXPECT_EQ(rows[10].value, "0.800");
  EXPECT_EQ(rows[11].name, "综合遮阳系数");
  // Works from the single-precision 0.8 to get the same rounding as the shown value: 0.8 × 0.6
  // gives 0.480.
  EXPECT_EQ(rows[11].value, StrFormat("%.3f", static_cast<double>(0.8f) * 0.6));
  EXPECT_FALSE(HasRow(rows, "外遮阳系数"));

  // A standard that names windows by their heat gain: SHGC = 0.87 × own SC.
  CVesStdSetting::g_stdSet.SetOtherExtFlag2(0x400, 1);
  // Only the standard has changed. The rows keep their number and order, while rows 9 and 11 get
  // other names and values.
  XList<SObjectTipEx> shgc(1);
  win->GetObjTips(shgc);
  rows = ObjectTipsRows(shgc);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[9].name, "太阳得热系数");
  // 0.87 × 0.6 = 0.522.
  EXPECT_EQ(rows[9].value, "0.522");
  EXPECT_EQ(rows[11].name, "综合太阳得热系数");
  // 0.8 × 0.87 × 0.6 = 0.4176, shown as 0.418. The factor 0.87 enters once, through the window's
  // own value; the environment coefficient is not converted.
  EXPECT_EQ(rows[11].value, StrFormat("%.3f", static_cast<double>(0.8f) * 0.87 * 0.6));

  // An environment coefficient nobody could compute shows as unknown, and so does the combined one.
  win->SetEnvShadeCoef(std::nan(""));
  // NaN stands for a failed calculation. The row count stays at 12, so the rows are kept and only
  // their values turn into dashes.
  XList<SObjectTipEx> unknown(1);
  win->GetObjTips(unknown);
  rows = ObjectTipsRows(unknown);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[10].value, "－");
  EXPECT_EQ(rows[11].value, "－");
}

TEST(ObjectTips, LintelRowsOnlyForALintelPart) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEWindow* win = SouthWindow(b);
  XList<SObjectTipEx> none(1);
  win->GetObjTipsOfLintel(none);
  EXPECT_EQ(none.Length(), 0); // no lintel
  // The test does not free the lintel: after SetLintel it is reached through the window's
  // GetLintel.
  auto* lintel = new SEGirderData;
  // A part of the wrong kind comes first, to show that the kind decides and not just the presence
  // of the object or its sizes.
  lintel->SetKind(SEGirderData::kWallPart);
  lintel->SetHeight(0.2);
  lintel->SetLength(2.4);
  win->SetLintel(lintel);
  win->GetObjTipsOfLintel(none);
  EXPECT_EQ(none.Length(), 0); // a part that is not a lintel
  win->GetLintel()->SetKind(SEGirderData::kLintel);
  XList<SObjectTipEx> tips(1);
  // The area is length times height, 2.4 × 0.2 = 0.48. No construction was given, so its name is
  // empty and K and D read 0.00.
  win->GetObjTipsOfLintel(tips);
  ExpectRows(ObjectTipsRows(tips), {{"过梁高", "0.20", "(m)"},
                          {"过梁长", "2.40", "(m)"},
                          {"过梁面积", "0.48", "(m2)"},
                          {"构造名称", "", ""},
                          {"过梁K值", "0.00", "(W/m2.K)"},
                          {"过梁D值", "0.00", ""}});
}

TEST(ObjectTips, WallPartsShowNothingWhenMissing) {
  TipSwitches sw;
  MeanBuilding b({1});
  SEWall* wall = b.AddWall(0, Vesk::kSouth, 1);
  XList<SObjectTipEx> tips(1);
  // None of these parts has been given to the wall. The calls share one list, which is checked
  // once at the end; the index -1 must also be harmless and add nothing.
  wall->GetObjTipsOfColuS(tips);
  wall->GetObjTipsOfColuE(tips);
  wall->GetObjTipsOfColuMid(0, tips);
  wall->GetObjTipsOfColuMid(-1, tips);
  wall->GetObjTipsOfGirder1(tips);
  wall->GetObjTipsOfGirder2(tips);
  wall->GetObjTipsOfGirderBar(tips);
  wall->GetObjTipsOfGirderWall(tips);
  EXPECT_EQ(tips.Length(), 0);

  // A girder part present: its rows in order, the kind by its group's alias.
  SEGirderData* g = wall->GetGirder(SEWall::kGirder1);
  // The kind makes the part present: GetObjTipsOfGirder1 added nothing before this and gives seven
  // rows after it.
  g->SetKind(SEGirderData::kWallPart);
  g->SetHeight(0.4);
  wall->GetObjTipsOfGirder1(tips);
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(tips);
  const std::vector<std::string> names = {"构件类型", "梁高", "梁长", "梁面积", "构造名称", "梁K值", "梁D值"};
  ASSERT_EQ(rows.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i)
    EXPECT_EQ(rows[i].name, names[i]);
  // Values are checked only where the test determines them: the kind name and the height of 0.4.
  // For the other rows the label or unit is enough.
  EXPECT_EQ(rows[0].value, "梁");
  EXPECT_EQ(rows[1].value, "0.40");
  EXPECT_EQ(rows[1].unit, "(m)");
  EXPECT_EQ(rows[3].unit, "(m2)");
  EXPECT_EQ(rows[5].unit, "(W/m2.K)");
}

TEST(ObjectTips, SpaceRowsUnderResidentialAndPublicStandards) {
  TipSwitches sw;
  MeanBuilding b({1});
  SESpace* s = b.Space(0);
  s->SetCode("1001");
  s->SetDesc("主卧");
  s->SetUsage("卧室");
  s->SetSysLabel("A");
  XPoly2D boundary;
  // The first pair is written out so that the compiler can deduce the element type; the bare
  // braces after it follow that type.
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
    boundary.AppendNode(XPoint(x, y));
  boundary.SetClosed(true);
  s->SetBoundary(boundary);
  // The usable area is a value of its own, so it may differ from the axis area, which comes from
  // the boundary: 4 × 3 = 12.00.
  s->SetUseAreaM2(10.5);
  s->SetFeature(SESpace::kHeated, true);
  // The heated flag gives "是". The no-floor flag has not been set, so the last row reads "否". The
  // volume is asked from the space itself, so only its format of three decimals is tested.
  XList<SObjectTipEx> tips(1);
  s->GetObjTips(tips);
  ExpectRows(ObjectTipsRows(tips), {{"房间编号", "1001", ""},
                          {"房间名称", "主卧", ""},
                          {"房间功能", "卧室", ""},
                          {"系统分区", "A", ""},
                          {"轴线面积", "12.00", "(m2)"},
                          {"使用面积", "10.50", "(m2)"},
                          {"房间体积", StrFormat("%.3f", s->GetVolume()), "(m3)"},
                          {"集中供暖", "是", ""},
                          {"楼下相通", "否", ""}});

  // The space keeps its heated flag; the row disappears because of the building type in the
  // standard alone.
  CVesStdSetting::g_stdSet.SetBldgType(CVesStdSetting::BT_PUBLIC);
  s->SetFeature(SESpace::kNoFloor, true);
  XList<SObjectTipEx> pub(1);
  s->GetObjTips(pub);
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(pub);
  EXPECT_FALSE(HasRow(rows, "集中供暖"));
  EXPECT_EQ(rows.back().name, "楼下相通");
  EXPECT_EQ(rows.back().value, "是");
}

TEST(ObjectTips, BridgeRowsWithAndWithoutIndexName) {
  SELinearThermal bridge;
  // Runs from (0, 0) to (3, 4), so the length is the square root of 9 + 16, which is 5.00.
  bridge.SetLine(XLine(XPoint(0, 0, 0), XPoint(3, 4, 0)));
  bridge.SetTran(0.456);
  bridge.SetCode(2);
  XList<SObjectTipEx> three(1);
  bridge.GetObjTips(three);
  const std::vector<ObjectTipsRow> rows = ObjectTipsRows(three);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].name, "线性热桥类型");
  EXPECT_EQ(rows[1].name, "长度");
  EXPECT_EQ(rows[1].value, "5.00");
  // The bridge units carry no brackets, unlike "(m)" in the window and girder rows; the text is
  // compared exactly.
  EXPECT_EQ(rows[1].unit, "m");
  EXPECT_EQ(rows[2].name, "线性传热系数");
  EXPECT_EQ(rows[2].value, "0.46");
  EXPECT_EQ(rows[2].unit, "W/(m.K)");

  // The index name is inserted right after the type row, so the length and coefficient rows move
  // down by one.
  bridge.SetIndexName("LT-03");
  XList<SObjectTipEx> four(1);
  bridge.GetObjTips(four);
  ASSERT_EQ(four.Length(), 4);
  EXPECT_EQ(four[1].label, "索引号");
  EXPECT_EQ(four[1].value, "LT-03");

  bridge.SetCode(-1); // a negative code hides the index name
  XList<SObjectTipEx> hidden(1);
  bridge.GetObjTips(hidden);
  // The index name is still stored, yet only the three rows of the start are left.
  EXPECT_EQ(hidden.Length(), 3);
}

using OutlineTips = RecordDrawing;

TEST_F(OutlineTips, BottomAndHeightOfTheOtherBuilding) {
  // The centre's z of 3000 becomes the bottom and the thickness the height. The x, y and radius do
  // not appear in the rows.
  auto* c = new AcDbCircle(AcGePoint3d(1000, 2000, 3000), AcGeVector3d::kZAxis, 500);
  c->setThickness(24000);
  const AcDbObjectId id = AddToModelSpace(c, 1, db);
  SEBuildingOutline o;
  // InitFrom reports success with 1; without it the rows below would describe an empty outline.
  ASSERT_EQ(o.InitFrom(id), 1);
  XList<SObjectTipEx> tips(1);
  o.GetObjTips(tips);
  ExpectRows(ObjectTipsRows(tips), {{"底高", "3000.00", "m"}, {"高度", "24000.00", "m"}});
  // The unit text is fixed, and only the numbers are scaled: 3000 × 0.001 gives 3.00 and 24000 ×
  // 0.001 gives 24.00.
  o.UnitConvert(0.001);
  XList<SObjectTipEx> metres(1);
  o.GetObjTips(metres);
  ExpectRows(ObjectTipsRows(metres), {{"底高", "3.00", "m"}, {"高度", "24.00", "m"}});
}

} // namespace

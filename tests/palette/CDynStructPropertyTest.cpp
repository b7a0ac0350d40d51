// CDynStructPropertyTest.cpp - construction-reference properties on small drawings: the choice
// list, the selection's group, the enabled rules, and the girder and lintel side effects.
#include "PaletteFixture.h"

#include "palette/CDynPropAdapter.h"
#include "palette/CDynPropSet.h"
#include "palette/CDynStructProperty.h"

#include "records/CPrBalcony.h"
#include "records/CPrOpening.h"
#include "records/CPrRoom.h"
#include "records/QelPrBase.h"
#include "records/QelPrRoom.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSpace.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"

#include <functional>
#include <map>

namespace {

// Builds one drawing holding an object for each kind that the construction members tell apart, and
// lets the tests drive those members on it. A test makes a CDynPropSet, picks a member by number
// and calls it on the drawing's entities, then checks the records or the entity itself. The
// answers also depend on m_ws, on which working set is current and on the global
// CVesStdSetting::g_stdSet, so a test that makes the current set null puts &m_ws back.
class DynStruct : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    auto* wall = new TDbWall();
    // The catalog decides two later results: member 3 finds the group 外墙 for this wall, and member
    // 59 accepts it while refusing an inner wall.
    wall->SetCatalog(TDbWall::kExterior);
    // Left 120 and right 250. The girder test derives its expected girder widths from these, so
    // changing them changes its 170 and 300.
    wall->SetWidths(120, 250);
    m_wall = Add(wall);
    m_column = Add(new TDbColumn());
    m_space = Add(new TDbSpace());
    m_balcSpace = Add(new TDbSpace());
    // The usage text is what sets m_balcSpace apart from m_space in the enabled rules.
    SetUsage(m_balcSpace, "封闭阳台");
    auto* closed = new TDbBalcony();
    TDbBalcony::SBalconyStyle style;
    // The enclosed bit separates m_closedBalc from m_openBalc; members 64 and 84 are expected on
    // the first and refused on the second.
    style.SetFlagBit(TDbBalcony::SBalconyStyle::kEnclosed, true);
    closed->SetStyle(style);
    m_closedBalc = Add(closed);
    m_openBalc = Add(new TDbBalcony());
    auto* window = new TDbOpening();
    window->SetKind(TDbOpening::kWindow);
    m_window = Add(window);
    m_circle = Add(new AcDbCircle());
  }

  // A failed open leaves this helper alone, because ASSERT returns from the function it stands in:
  // SetUp would go on with the usage unset, though the test is already marked as failed.
  void SetUsage(AcDbObjectId id, const char* usage) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
    ChangeRecord<QelPrRoom, tagPrRoom>(e, [&](tagPrRoom& r) { r.m_sUsing = usage; });
    e->close();
  }

  // Runs f on the entity open for write (read: open for read).
  void WithEntity(AcDbObjectId id, bool write, const std::function<void(AcDbEntity*)>& f) {
    // If the entity does not open, the ASSERT returns before f runs, so none of the checks inside
    // f are made. An ASSERT within f likewise ends just f, not the test that passed it.
    CDynOpenedEntity e(id, write);
    ASSERT_TRUE(e);
    f(e.Get());
  }

  // n must number a member whose property is a CDynStructProperty, because the cast's result is
  // dereferenced at once.
  CDynStructProperty& Member(CDynPropSet& set, int n) {
    return *dynamic_cast<CDynStructProperty*>(set.Member(n).property);
  }

  AcDbObjectId m_wall, m_column, m_space, m_balcSpace, m_closedBalc, m_openBalc, m_window, m_circle;
};

TEST_F(DynStruct, choice_list_of_a_group_and_of_an_empty_or_unknown_group) {
  AddStruct("外墙", "12", "砖墙");
  AddStruct("外墙", "7abc", "混凝土墙"); // not one whole number: no construction's id, not 7
  AddStruct("外墙", "x", "无编号墙");    // nor 0
  AddStruct("楼板", "3", "楼板A");
  CDynPropSet set;
  CDynStructProperty& wall = Member(set, 11); // "外墙构造"
  // The default choice plus the three constructions of 外墙; 楼板A belongs to another group and is not
  // counted.
  EXPECT_EQ(wall.GetCount(), 4);
  // Choice 0 joins the default label to the name of the group's first construction; the
  // constructions follow in the order they were added.
  const char* names[] = {"[默认]砖墙", "砖墙", "混凝土墙", "无编号墙"};
  // Choice 0 carries -1, and so do the constructions whose id text is not a whole number, so 12 is
  // the one real number here.
  const LONG data[] = {-1, 12, -1, -1};
  for (LONG i = 0; i < 4; ++i) {
    EXPECT_EQ(wall.GetValueName(i), names[i]) << i;
    const VARIANT d = wall.GetValueData(i);
    EXPECT_EQ(d.vt, VT_I4);
    EXPECT_EQ(d.lVal, data[i]) << i;
  }
  EXPECT_EQ(wall.GetValueName(4), "") << "past the end";
  EXPECT_EQ(wall.GetValueData(4).lVal, -1);
  EXPECT_EQ(wall.GetValueData(-3).lVal, -1);

  // A group the library does not hold: no choices, and the adapter still offers choice 0.
  CDynStructProperty& window = Member(set, 12); // "外窗"
  EXPECT_EQ(window.GetCount(), 0);
  EXPECT_EQ(window.GetValueName(0), "[默认]");
  EXPECT_EQ(window.GetValueData(0).lVal, -1);
  auto adapter = ComPtr<IUnknown>::Adopt(DynCreateAdapter(set.Member(12)));
  ComPtr<IDynamicEnumProperty> en;
  ASSERT_EQ(adapter->QueryInterface(IID_IDynamicEnumProperty, reinterpret_cast<void**>(en.Out())), S_OK);
  // Starts at 0 so that the 1 checked below must have been written by the call, although the
  // property itself counts 0 choices.
  LONG n = 0;
  en->GetNumPropertyValues(&n);
  EXPECT_EQ(n, 1);

  // Members 56 to 58 label choice 0 with the empty text.
  AddStruct("热桥梁", "21", "梁A");
  EXPECT_EQ(Member(set, 56).GetValueName(0), "");
  EXPECT_EQ(Member(set, 58).GetValueName(0), "");
  EXPECT_EQ(Member(set, 56).GetValueName(1), "梁A");

  // Without a working set only choice 0 remains.
  SetCurWorkSet(nullptr);
  EXPECT_EQ(wall.GetCount(), 0);
  EXPECT_EQ(wall.GetValueName(1), "");
  SetCurWorkSet(&m_ws);
}

TEST_F(DynStruct, member_three_takes_the_group_the_selection_shares) {
  AddStruct("外墙", "12", "砖墙");
  AddStruct("梁柱", "30", "柱A");
  CDynPropSet set;
  CDynStructProperty& m3 = Member(set, 3);
  CTestSink sink;
  // sink is declared after set and is therefore destroyed first, so the property has to be given a
  // null sink before the test ends.
  m3.SetSink(&sink);
  sink.selection = {m_wall};
  EXPECT_EQ(m3.GetGroupName(), "外墙");
  EXPECT_EQ(m3.GetCount(), 2);
  EXPECT_EQ(m3.GetValueName(0), "[默认]砖墙");
  // The wall's group is 外墙 and the column's is 梁柱. With no shared group the name is empty, the
  // list has no choices and choice 0 falls back to the bare label.
  sink.selection = {m_wall, m_column};
  EXPECT_EQ(m3.GetGroupName(), "") << "mixed groups";
  EXPECT_EQ(m3.GetCount(), 0);
  EXPECT_EQ(m3.GetValueName(0), "[默认]");
  EXPECT_EQ(m3.GetValueData(0).lVal, -1);
  m3.SetSink(nullptr);
  EXPECT_EQ(m3.GetGroupName(), "") << "no sink, no selection";

  // Enabled on enclosures; in thermal-bridge mode not for a column's group.
  m3.SetSink(&sink);
  sink.selection = {m_column};
  EXPECT_TRUE(m3.IsEnabled(m_column));
  // The class test looks at the object passed in, while the group comes from the selection: a wall
  // passes and a circle fails, both with just the column selected.
  EXPECT_TRUE(m3.IsEnabled(m_wall));
  EXPECT_FALSE(m3.IsEnabled(m_circle));
  // Method 5 with the RQ switch off gives thermal-bridge mode. The column is refused for its
  // group, and selecting the wall instead enables the member again in the same mode.
  m_ws.SetThermalMethod(5);
  EXPECT_FALSE(m3.IsEnabled(m_column)) << "group 梁柱 in thermal-bridge mode";
  sink.selection = {m_wall};
  EXPECT_TRUE(m3.IsEnabled(m_wall));
  m_ws.m_curEnvSetting.SetConsiderRQ(1);
  sink.selection = {m_column};
  EXPECT_TRUE(m3.IsEnabled(m_column)) << "with the RQ switch on it is no thermal-bridge mode";
  m3.SetSink(nullptr);
}

TEST_F(DynStruct, member_eight_name_and_member_seven_follow_the_perimeter_value) {
  CDynPropSet set;
  // The two values lie on either side of the limit: 0.00001 still counts as no perimeter, so
  // member 7 is off and member 8 has its plain name, while 0.00002 turns member 7 on and renames
  // member 8.
  CVesStdSetting::g_stdSet.SetPerimeterDist(0.00001);
  EXPECT_EQ(Member(set, 8).GetDisplayName(), "地面构造");
  EXPECT_FALSE(Member(set, 7).IsEnabled(m_space));
  CVesStdSetting::g_stdSet.SetPerimeterDist(0.00002);
  EXPECT_EQ(Member(set, 8).GetDisplayName(), "非周边地面构造");
  EXPECT_TRUE(Member(set, 7).IsEnabled(m_space));
}

// One row of the rules table. The setup bits add up: 18 is the fire-barrier calculation with
// method 5, 36 is no working set with the balcony flag, and 40 is no working set with the basement
// flag.
struct SEnabledCase {
  int member;
  const char* object; // key of the fixture's objects
  // bits: 1 RQ on, 2 method 5, 4 std balcony flag, 8 basement flag, 16 fire-barrier calc, 32 no working
  // set (a space's usage is then read as stored; with one, the project's room-type lists rename it)
  int setup;
  bool enabled;
};

TEST_F(DynStruct, enabled_rules_table) {
  const std::map<std::string, AcDbObjectId> objects = {
      {"wall", m_wall},         {"column", m_column},     {"space", m_space},   {"balcSpace", m_balcSpace},
      {"closedBalc", m_closedBalc}, {"openBalc", m_openBalc}, {"window", m_window}, {"circle", m_circle},
  };
  // Pairs of rows that differ in one thing show which condition decides. Member 56 on the wall is
  // on with setup 0 but off with either bit 1 or bit 2, and member 14 on a space needs bit 8.
  const SEnabledCase cases[] = {
      {4, "space", 0, true},         {4, "balcSpace", 32, false},     {4, "wall", 0, false},
      {5, "space", 0, true},         {5, "balcSpace", 32, false},     {6, "space", 0, true},
      {6, "balcSpace", 32, false},    {8, "space", 0, true},          {8, "circle", 0, false},
      {10, "circle", 0, true},       {11, "wall", 0, true},          {12, "space", 0, true},
      {13, "wall", 0, false},        {14, "space", 0, false},        {14, "space", 8, true},
      {14, "balcSpace", 40, false},   {56, "wall", 0, true},          {56, "wall", 1, false},
      {56, "wall", 2, false},        {56, "column", 0, false},       {57, "wall", 0, true},
      {57, "wall", 3, false},        {58, "window", 0, true},        {58, "window", 1, false},
      {58, "column", 0, true},       {58, "circle", 0, false},       {59, "wall", 16, true},
      {59, "wall", 0, false},        {59, "column", 16, true},       {60, "column", 16, true},
      {60, "column", 18, false},     {61, "circle", 16, true},       {62, "wall", 0, false},
      {63, "openBalc", 4, true},     {63, "openBalc", 0, false},     {64, "closedBalc", 4, true},
      {64, "openBalc", 4, false},    {64, "closedBalc", 0, false},   {83, "balcSpace", 32, true},
      {83, "space", 0, false},       {83, "openBalc", 0, true},      {83, "circle", 0, true},
      {84, "closedBalc", 4, true},   {84, "openBalc", 4, false},     {85, "closedBalc", 4, true},
      {85, "closedBalc", 0, false},  {86, "balcSpace", 36, true},     {86, "balcSpace", 32, false},
      {86, "space", 4, false},       {87, "balcSpace", 36, true},     {87, "space", 4, false},
  };
  CDynPropSet set;
  for (const SEnabledCase& c : cases) {
    // Each row writes all the settings, whether its bits are set or not, so no row inherits a
    // value from the row before it and rows can be added in any order.
    m_ws.m_curEnvSetting.SetConsiderRQ((c.setup & 1) ? 1 : 0);
    m_ws.SetCalAntiFire((c.setup & 16) ? 1 : 0); // switching it on sets method 0
    // Has to come after SetCalAntiFire, which would otherwise put the method back to 0. Member 60
    // with setup 18 needs both the calculation on and method 5 to be refused.
    m_ws.SetThermalMethod((c.setup & 2) ? 5 : 0);
    CVesStdSetting::g_stdSet.SetOtherFlag(2, (c.setup & 4) ? 1 : 0);
    CVesStdSetting::g_stdSet.SetOtherExtFlag(CVesStdSetting::kShowOpeningGrdTopFlr, (c.setup & 8) ? 1 : 0);
    SetCurWorkSet((c.setup & 32) ? nullptr : &m_ws);
    // at() throws on a mistyped object key, where operator[] would not even compile on the const
    // map.
    EXPECT_EQ(set.Member(c.member).property->IsEnabled(objects.at(c.object)), c.enabled)
        << "member " << c.member << " on " << c.object << " with setup " << c.setup;
  }
  SetCurWorkSet(&m_ws);
  // An exterior-only fire barrier: an inner wall is refused even with the calculation on.
  auto* inner = new TDbWall();
  inner->SetCatalog(TDbWall::kInner);
  const AcDbObjectId innerId = Add(inner);
  m_ws.SetThermalMethod(0);
  m_ws.SetCalAntiFire(1);
  EXPECT_FALSE(set.Member(59).property->IsEnabled(innerId));
  // Without a working set the fire-barrier members are off.
  SetCurWorkSet(nullptr);
  // m_ws still has the calculation on and m_wall is exterior, as in the enabled row for member 59,
  // so the refusal comes from the missing working set.
  EXPECT_FALSE(set.Member(59).property->IsEnabled(m_wall));
  SetCurWorkSet(&m_ws);
}

TEST_F(DynStruct, values_go_to_the_records_and_a_bad_value_changes_nothing) {
  // The records keep numbers the library knows in the object's group.
  AddStruct("外墙", "12", "砖墙");
  AddStruct("外墙", "15", "石墙");
  AddStruct("接触室外顶板", "8", "顶板A");
  AddStruct("接触室外底板", "9", "底板A");
  AddStruct("栏板", "5", "栏板A");
  AddStruct("阳台外窗", "6", "阳台窗A");
  CDynPropSet set;
  CDynStructProperty& m3 = Member(set, 3);
  WithEntity(m_wall, true, [&](AcDbEntity* e) {
    // Member 3 has no sink here, so the write cannot rest on a selection.
    m3.SetValue(e, VariantI4(12));
    EXPECT_EQ(CPrThermoObject::GetStructID(e), 12);
    CComVariant text;
    // Assigning through VARIANT& copies the structure bit by bit, so the variant takes over the
    // returned string instead of duplicating it.
    static_cast<VARIANT&>(text) = VariantText("15");
    m3.SetValue(e, text);
    EXPECT_EQ(CPrThermoObject::GetStructID(e), 15) << "a number text converts";
    // Frees the string and leaves the variant empty, so clearing it again on destruction does no
    // harm.
    VariantClear(&text);
    CComVariant bad;
    static_cast<VARIANT&>(bad) = VariantText("abc");
    // The error arrives as a C++ exception carrying the HRESULT. The check after the block shows
    // that conversion fails before anything is written: the record still holds 15.
    try {
      m3.SetValue(e, bad);
      ADD_FAILURE() << "no error";
    } catch (const CDynPropError& err) {
      EXPECT_EQ(err.hr, DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(CPrThermoObject::GetStructID(e), 15) << "untouched";
    const VARIANT v = m3.GetValue(e);
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 15);
  });
  // The balcony record is read and written whole: the window number, the rest kept.
  WithEntity(m_closedBalc, true, [&](AcDbEntity* e) {
    Member(set, 63).SetStructId(e, 5);
    Member(set, 64).SetStructId(e, 6);
    CPrBalcony rec;
    rec.GetDataFrom(e);
    EXPECT_EQ(rec.m_lWinStructID, 6);
    EXPECT_EQ(Member(set, 64).GetStructId(e), 6);
  });
  WithEntity(m_balcSpace, true, [&](AcDbEntity* e) {
    // Both numbers live in one room record, so the second write must keep the first: 8 is still
    // there after 9 is stored.
    Member(set, 86).SetStructId(e, 8);
    Member(set, 87).SetStructId(e, 9);
    tagPrRoom rec;
    rec._GetDataFrom(e);
    EXPECT_EQ(rec.m_lTopTopRoofStructID, 8);
    EXPECT_EQ(rec.m_lOneFloorBottomStructID, 9);
  });
}

TEST_F(DynStruct, girder_member_switches_the_wall_girder) {
  CDynPropSet set;
  CDynStructProperty& girder = Member(set, 56);
  WithEntity(m_wall, true, [&](AcDbEntity* e) {
    // Stored while the wall has no girder, so that the height of 450 found on the wall later can
    // be traced to the record.
    CPrWall::SetGirderHeight1(e, 450.0);
    auto* wall = TDbWall::cast(e);
    ASSERT_FALSE(wall->HasGirder());
    girder.SetStructId(e, 21);
    EXPECT_EQ(CPrWall::GetGirderStructID1(e), 21);
    EXPECT_TRUE(wall->HasGirder()) << "a girder construction shows the girder";
    EXPECT_DOUBLE_EQ(wall->GetGirderHeight(), 450.0) << "the record's height";
    // 120 + 50 = 170 on the left, and 250 + 50 = 300 on the right.
    EXPECT_DOUBLE_EQ(wall->GetGirderWidth(0), 170.0) << "left width + 50";
    EXPECT_DOUBLE_EQ(wall->GetGirderWidth(1), 300.0) << "right width + 50";
    // Choice 0 clears the switch and keeps the sizes.
    girder.SetStructId(e, -1);
    EXPECT_FALSE(wall->HasGirder());
    EXPECT_EQ(CPrWall::GetGirderStructID1(e), -1);
    EXPECT_DOUBLE_EQ(wall->GetGirderHeight(), 450.0);
    EXPECT_DOUBLE_EQ(wall->GetGirderWidth(0), 170.0);
    // A wall's own height and widths are kept.
    wall->SetGirderHeight(600.0);
    wall->SetGirderWidth(0, 80.0);
    // Sizes already on the wall win over the derived ones: the height stays 600 rather than the
    // record's 450, and the left width stays 80 rather than 170.
    girder.SetStructId(e, 22);
    EXPECT_TRUE(wall->HasGirder());
    EXPECT_DOUBLE_EQ(wall->GetGirderHeight(), 600.0);
    EXPECT_DOUBLE_EQ(wall->GetGirderWidth(0), 80.0);
  });
  // Not a wall: only the record.
  WithEntity(m_circle, true, [&](AcDbEntity* e) {
    girder.SetStructId(e, 21);
    EXPECT_EQ(CPrWall::GetGirderStructID1(e), 21);
  });
}

TEST_F(DynStruct, lintel_member_follows_the_opening_switch) {
  AddStruct("热桥梁", "31", "过梁A");
  CDynPropSet set;
  CDynStructProperty& lintel = Member(set, 58);
  WithEntity(m_window, true, [&](AcDbEntity* e) {
    auto* opening = TDbOpening::cast(e);
    // Switches the lintel off but stores its sizes, so the checks below can show that switching it
    // on through the property leaves 180 and 250 alone.
    ASSERT_EQ(opening->SetLintel(false, 180.0, 250.0), Acad::eOk);
    CPrOpening::SetLinteStructID(e, 31);
    EXPECT_EQ(lintel.GetStructId(e), -1) << "switch off: -1 even with a number in the record";
    lintel.SetStructId(e, 31);
    EXPECT_TRUE(opening->HasLintel());
    EXPECT_DOUBLE_EQ(opening->GetLintelHeight(), 180.0);
    EXPECT_DOUBLE_EQ(opening->GetLintelExtension(), 250.0);
    EXPECT_EQ(lintel.GetStructId(e), 31);
    // Switch on without a number of its own: the group's default construction.
    CPrOpening::SetLinteStructID(e, -1);
    EXPECT_EQ(lintel.GetStructId(e), 31) << "the first construction of 热桥梁";
    // Storing -1 turns the opening's switch off, and the height survives for the next time it is
    // turned on.
    lintel.SetStructId(e, -1);
    EXPECT_FALSE(opening->HasLintel());
    EXPECT_DOUBLE_EQ(opening->GetLintelHeight(), 180.0);
  });
}

} // namespace

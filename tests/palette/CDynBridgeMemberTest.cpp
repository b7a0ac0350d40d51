// CDynBridgeMemberTest.cpp - the thermal-bridge type properties on small drawings with a node
// table: the choice list of a library group, choice 0, the enabled rules and the column class.
#include "PaletteFixture.h"

#include "palette/CDynBridgeMember.h"
#include "palette/CDynPropSet.h"

#include "library/CNewLinearThermalLib.h"
#include "records/CPrColumn.h"
#include "records/CPrOpening.h"
#include "records/CPrWall.h"

#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbSheet.h"
#include "draftkernel/TDbWall.h"

#include <map>

namespace {

// Fixture with walls, openings and columns whose wall lists differ in number and kind, so that
// each outcome of the column class occurs. The walls are added first because a column refers to
// them by id. The entry "wall" is m_ext1 itself, which also belongs to every column here.
class DynBridge : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    // The error mode is a program-wide variable, so its value is saved here and put back in
    // TearDown. The 0 set next is what a later test expects to find after the library was read.
    m_savedMode = g_iNewLTLibErrMode;
    g_iNewLTLibErrMode = 0;
    m_ext1 = AddWall(TDbWall::kExterior);
    m_ext2 = AddWall(TDbWall::kExterior);
    m_ext3 = AddWall(TDbWall::kExterior);
    m_inner = AddWall(TDbWall::kInner);
    m_objects["wall"] = m_ext1;
    m_objects["inner"] = m_inner;
    m_objects["window"] = AddOpening(TDbOpening::kWindow);
    m_objects["door"] = AddOpening(TDbOpening::kDoor);
    m_objects["corner"] = AddColumn({m_ext1, m_ext2});
    m_objects["tee"] = AddColumn({m_ext1, m_inner, m_ext2});
    m_objects["one"] = AddColumn({m_ext1});
    m_objects["mixedTwo"] = AddColumn({m_ext1, m_inner});
    m_objects["threeExt"] = AddColumn({m_ext1, m_ext2, m_ext3});
  }
  void TearDown() override {
    // The library object is global too. Without the reset, entries read from this drawing's node
    // table could still be there for the next test.
    CNewLinearThermalLib::g_NewLTLib.Reset();
    g_iNewLTLibErrMode = m_savedMode;
    PaletteDrawing::TearDown();
  }

  AcDbObjectId AddWall(int catalog) {
    auto* wall = new TDbWall();
    wall->SetCatalog(catalog);
    return Add(wall);
  }
  AcDbObjectId AddOpening(int kind) {
    auto* o = new TDbOpening();
    o->SetKind(kind);
    return Add(o);
  }
  AcDbObjectId AddColumn(const std::vector<AcDbObjectId>& walls) {
    auto* column = new TDbColumn();
    column->SetWallIds(walls);
    return Add(column);
  }
  // The drawing's node table: rows of cells, row 0 the heads.
  void AddNodeTable(const std::vector<std::vector<std::string>>& cells) {
    auto* sheet = new TDbSheet;
    // The first row decides the number of columns, so cells must not be empty and no later row may
    // be longer than the first. A failed ASSERT_EQ leaves only this helper, and the calling test
    // goes on.
    ASSERT_EQ(sheet->InitSheet(static_cast<int>(cells.size()), static_cast<int>(cells.front().size()), 8.0, 25.0),
              Acad::eOk);
    for (size_t r = 0; r < cells.size(); ++r)
      for (size_t c = 0; c < cells[r].size(); ++c)
        sheet->SetText(static_cast<int>(r), static_cast<int>(c), cells[r][c]);
    // The layer name is the library's own constant, so the table is not tied to a name repeated
    // here.
    sheet->setLayer(InitStdLayer(CNewLinearThermalLib::kLayer, 1, m_db));
    AddToModelSpace(sheet, 1, m_db);
  }

  std::map<std::string, AcDbObjectId> m_objects;
  AcDbObjectId m_ext1, m_ext2, m_ext3, m_inner;
  int m_savedMode = 0;
};

// Two exterior walls alone give class 2, and two exterior walls with one inner wall give class 3.
// Three exterior walls give 0, so the number of walls does not decide it without their kind. An
// object that is no column also gives 0.
TEST_F(DynBridge, column_class_by_its_walls) {
  const std::pair<const char*, int> cases[] = {
      {"one", 0}, {"corner", 2}, {"tee", 3}, {"mixedTwo", 0}, {"threeExt", 0}, {"wall", 0},
  };
  for (const auto& [object, cls] : cases)
    EXPECT_EQ(DynColumnClass(m_objects.at(object)), cls) << object;
  EXPECT_EQ(DynColumnClass(AcDbObjectId()), 0) << "does not open";
}

// One enabled rule. The bits of setup add up, so 6 means method 5 together with the inner flag,
// and 7 turns on RQ as well.
struct CDynBridgeMemberSCase {
  int member;
  const char* object;
  int setup; // bits: 1 RQ on, 2 thermal method 5, 4 the standard's inner flag 16
  bool enabled;
};

// Members 88 to 93 need method 5 with RQ off: setup 2 enables them on a fitting object, while 0
// and 3 do not. Members 94 and 95 also need the inner flag and a column of class 2 or 3
// respectively, so the corner passes 94 with setup 6 but fails with 2 and with 7.
TEST_F(DynBridge, enabled_rules_table) {
  const CDynBridgeMemberSCase cases[] = {
      {88, "wall", 2, true},      {89, "wall", 2, true},       {90, "wall", 2, true},
      {88, "wall", 0, false},     {88, "wall", 3, false},      {88, "inner", 2, false},
      {90, "inner", 2, false},    {91, "window", 2, true},     {92, "window", 2, true},
      {93, "window", 2, true},    {93, "door", 2, false},      {91, "door", 2, true},
      {92, "window", 3, false},   {93, "window", 0, false},    {94, "corner", 6, true},
      {95, "corner", 6, false},   {94, "tee", 6, false},       {95, "tee", 6, true},
      {94, "one", 6, false},      {95, "one", 6, false},       {94, "mixedTwo", 6, false},
      {95, "mixedTwo", 6, false}, {94, "corner", 2, false},    {95, "tee", 2, false},
      {94, "corner", 7, false},   {95, "tee", 4, false},
  };
  CDynPropSet set;
  for (const CDynBridgeMemberSCase& c : cases) {
    // All three settings are written for each case, on or off, so the order of the table does not
    // matter.
    m_ws.m_curEnvSetting.SetConsiderRQ((c.setup & 1) ? 1 : 0);
    m_ws.SetThermalMethod((c.setup & 2) ? 5 : 0);
    CVesStdSetting::g_stdSet.SetInnerFlag(16, (c.setup & 4) ? 1 : 0);
    EXPECT_EQ(set.Member(c.member).property->IsEnabled(m_objects.at(c.object)), c.enabled)
        << "member " << c.member << " on " << c.object << " with setup " << c.setup;
  }
  SetCurWorkSet(nullptr);
  EXPECT_FALSE(set.Member(88).property->IsEnabled(m_ext1)) << "no working set, no bridge mode";
  // The current working set is shared state, so the fixture's own goes back in place once the null
  // case is done.
  SetCurWorkSet(&m_ws);
}

// The letter in brackets in a column head names the group, and the choices are built from it and
// the row number, such as W-1 and W-2. One more choice, the default, stands in front of them,
// which makes three for member 88.
TEST_F(DynBridge, choices_are_the_group_entries_after_the_default) {
  AddNodeTable({{"序号", "外墙-屋顶(W)", "门窗上口(U)"}, {"1", "0.5", "0.2"}, {"2", "0.8", ""}});
  CDynPropSet set;
  const SDynPropParts roof = set.Member(88);
  // A cast to a reference throws if the property is of another class, which fails the test right
  // here.
  auto& bridge = dynamic_cast<CDynBridgeProperty&>(*roof.property);
  EXPECT_EQ(roof.values->GetCount(), 3);
  EXPECT_EQ(bridge.GetDefaultText(), "[默认]W-1");
  // The names run one index past the three choices, where both name and data must be empty. Choice
  // 0 shows the first entry as the default but carries an empty text as its data.
  const char* names[] = {"[默认]W-1", "W-1", "W-2", ""};
  const char* data[] = {"", "W-1", "W-2", ""};
  for (LONG i = 0; i < 4; ++i) {
    EXPECT_EQ(roof.values->GetValueName(i), names[i]) << i;
    CComVariant d;
    // The struct copy hands the string over to d, which frees it at the end of the pass.
    static_cast<VARIANT&>(d) = roof.values->GetValueData(i);
    ASSERT_EQ(d.vt, VT_BSTR);
    EXPECT_EQ(Utf8FromBstr(d.bstrVal), data[i]) << i;
  }
  // An index below the list answers with the default, unlike the index beyond its end.
  EXPECT_EQ(roof.values->GetValueName(-1), "[默认]W-1");
  // The second row has no value in the U column, so that group offers only the default and one
  // entry.
  EXPECT_EQ(set.Member(92).values->GetCount(), 2);
  // A group the table lacks: the single empty choice.
  const SDynPropParts tee = set.Member(95);
  EXPECT_EQ(tee.values->GetCount(), 1);
  EXPECT_EQ(tee.values->GetValueName(0), "");
  EXPECT_EQ(dynamic_cast<CDynBridgeProperty&>(*tee.property).GetDefaultText(), "");
  // The library was read quietly and the caller's error mode is back.
  EXPECT_EQ(g_iNewLTLibErrMode, 0);
}

// The record holds plain text, and an empty text means the default. What is shown for choice 0
// must therefore not end up in the record.
TEST_F(DynBridge, values_go_to_the_records_and_choice_zero_stores_the_empty_text) {
  AddNodeTable({{"序号", "外墙-屋顶(W)"}, {"1", "0.5"}});
  CDynPropSet set;
  CDynProperty& roof = *set.Member(88).property;
  EXPECT_EQ(roof.GetValueType(), VT_BSTR);
  EXPECT_FALSE(roof.IsReadOnly());
  CDynOpenedEntity wall(m_ext1, true);
  ASSERT_TRUE(wall);
  // A real entry is stored first, so the empty text found after choice 0 proves that the record
  // was overwritten.
  roof.SetValue(wall.Get(), OwnedText("W-1"));
  EXPECT_EQ(CPrWall::GetLTRoof(wall.Get()), "W-1");
  CComVariant choice0;
  static_cast<VARIANT&>(choice0) = set.Member(88).values->GetValueData(0);
  roof.SetValue(wall.Get(), choice0);
  EXPECT_EQ(CPrWall::GetLTRoof(wall.Get()), "");
  CComVariant v;
  static_cast<VARIANT&>(v) = roof.GetValue(wall.Get());
  EXPECT_EQ(Utf8FromBstr(v.bstrVal), "") << "not the text of choice 0";
  // A number converts to its text; a value that does not convert leaves the record.
  roof.SetValue(wall.Get(), VariantI4(7));
  EXPECT_EQ(CPrWall::GetLTRoof(wall.Get()), "7");
  try {
    // An error value cannot be converted to text. The exception has to come before the write,
    // which is why the 7 is still there afterwards.
    roof.SetValue(wall.Get(), VariantError(E_INVALIDARG));
    ADD_FAILURE() << "no error";
  } catch (const CDynPropError& e) {
    EXPECT_TRUE(FAILED(e.hr));
  }
  EXPECT_EQ(CPrWall::GetLTRoof(wall.Get()), "7");
  wall.Reset();
  // The opening's and the column's records.
  const std::pair<int, const char*> others[] = {{91, "window"}, {92, "window"}, {93, "window"}, {94, "corner"},
                                                {95, "tee"}};
  for (const auto& [member, object] : others) {
    // The window is used for three members. Each pass opens it afresh, and e goes out of scope
    // before the next one does so.
    CDynOpenedEntity e(m_objects.at(object), true);
    ASSERT_TRUE(e);
    // The text carries the member's number, so a property that wrote to another's field would show
    // up below. It also matches no entry of the node table, and is stored all the same.
    set.Member(member).property->SetValue(e.Get(), OwnedText("N-" + std::to_string(member)));
  }
  // Read only after all the writes are done, so the three window texts also show that none of them
  // replaced another.
  CDynOpenedEntity window(m_objects.at("window"), false);
  EXPECT_EQ(CPrOpening::GetLTSideType(window.Get()), "N-91");
  EXPECT_EQ(CPrOpening::GetLTUpType(window.Get()), "N-92");
  EXPECT_EQ(CPrOpening::GetLTDownType(window.Get()), "N-93");
  CDynOpenedEntity corner(m_objects.at("corner"), false);
  EXPECT_EQ(CPrColumn::GetLTCornerType(corner.Get()), "N-94");
  CDynOpenedEntity tee(m_objects.at("tee"), false);
  EXPECT_EQ(CPrColumn::GetLTTeeType(tee.Get()), "N-95");
}

} // namespace

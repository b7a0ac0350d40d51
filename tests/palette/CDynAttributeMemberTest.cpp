// CDynAttributeMemberTest.cpp - the enclosure and opening attributes on small drawings: choice
// lists and their stored data, lintel and girder sizes kept in step with the drawing objects, the
// room-number text, the skylight numbers and the enabled rules.
#include "PaletteFixture.h"

#include "palette/CDynAttributeMember.h"
#include "palette/CDynPropSet.h"

#include "app/DatabaseHelpers.h"
#include "records/CPrOpening.h"
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWall.h"

#include "draftkernel/QelLouver.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbStdRoof.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbCircle.h"

#include "base/AdsOut.h"

#include <map>

namespace {

// Fixture with one object of each kind the attributes tell apart, kept in m_objects under a short
// name so that the case tables can refer to objects by text. The circle is neither wall, opening
// nor roof and serves as the counterexample for the enabled rules.
class DynAttribute : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    auto* wall = new TDbWall();
    wall->SetCatalog(TDbWall::kExterior);
    m_objects["wall"] = Add(wall);
    auto* window = new TDbOpening();
    window->SetKind(TDbOpening::kWindow);
    m_objects["window"] = Add(window);
    auto* door = new TDbOpening();
    door->SetKind(TDbOpening::kDoor);
    m_objects["door"] = Add(door);
    m_objects["corner"] = Add(new TDbCornerWin());
    m_objects["roof"] = Add(new TDbStdRoof());
    m_objects["circle"] = Add(new AcDbCircle());
    m_objects["louver"] = Add(new QelLouver());
  }
  // The plain VARIANT assignment copies the struct without duplicating the string, so c takes over
  // the BSTR and frees it on return. Pass only a value fresh from GetValue, and do not clear or
  // use it afterwards.
  std::string Text(const VARIANT& v) {
    CComVariant c;
    static_cast<VARIANT&>(c) = v;
    return c.vt == VT_BSTR ? Utf8FromBstr(c.bstrVal) : std::string("<not text>");
  }

  std::map<std::string, AcDbObjectId> m_objects;
};

TEST_F(DynAttribute, choice_lists_and_the_data_they_store) {
  CDynPropSet set;
  // One choice to check: the property's number, the length of its list, the index looked at, and
  // the name and data expected there.
  struct SList {
    int member;
    LONG count;
    LONG index;
    const char* text;
    LONG data;
  };
  // In the lists that open with -1 the data is the index less one, so 北 at index 4 of member 29
  // stores 3. Members 1, 55 and 78 store the index itself, as 玻璃 at index 3 stores 3.
  const SList lists[] = {
      {29, 5, 0, "计算确定", -1}, {29, 5, 4, "北", 3},       {54, 9, 0, "[自动确定]", -1}, {54, 9, 8, "山墙(河北)", 7},
      {1, 4, 0, "自动确定", 0},   {1, 4, 3, "玻璃", 3},      {55, 6, 5, "封闭阳台门", 5},  {78, 2, 1, "是", 1},
      {82, 10, 0, "无", -1},      {82, 10, 9, "挑空楼板", 8}, {82, 10, 6, "墙", 5},
  };
  for (const SList& l : lists) {
    const SDynPropParts p = set.Member(l.member);
    EXPECT_EQ(p.values->GetCount(), l.count) << l.member;
    EXPECT_EQ(p.values->GetValueName(l.index), l.text) << l.member << " " << l.index;
    EXPECT_EQ(p.values->GetValueData(l.index).lVal, l.data) << l.member << " " << l.index;
    // The count is one past the last valid index, and asking for that name must give an empty text
    // and not fail.
    EXPECT_EQ(p.values->GetValueName(l.count), "") << "outside the list";
    EXPECT_EQ(p.property->GetValueType(), VT_I8);
  }
  // Choice 0 of the wall boundary stores -1, of the roof boundary 0; the orientation's -1.
  CDynOpenedEntity wall(m_objects["wall"], true);
  // Choice 2 carries the data 1, and that number, not the index, has to arrive in the wall record.
  set.Member(54).property->SetValue(wall.Get(), set.Member(54).values->GetValueData(2));
  EXPECT_EQ(CPrWall::GetBorderType(wall.Get()), 1);
  set.Member(54).property->SetValue(wall.Get(), set.Member(54).values->GetValueData(0));
  EXPECT_EQ(CPrWall::GetBorderType(wall.Get()), -1);
  EXPECT_EQ(set.Member(54).property->GetValue(wall.Get()).lVal, -1);
  set.Member(29).property->SetValue(wall.Get(), VariantI4(2));
  EXPECT_EQ(set.Member(29).property->GetValue(wall.Get()).lVal, 2);
  try {
    // The property takes the choice's number, not its name. A text that is no number must raise a
    // type mismatch before anything is written, so the 2 set above survives.
    set.Member(29).property->SetValue(wall.Get(), OwnedText("东"));
    ADD_FAILURE() << "no error";
  } catch (const CDynPropError& e) {
    EXPECT_EQ(e.hr, DISP_E_TYPEMISMATCH);
  }
  EXPECT_EQ(set.Member(29).property->GetValue(wall.Get()).lVal, 2) << "untouched";
  wall.Reset();
  CDynOpenedEntity roof(m_objects["roof"], true);
  set.Member(1).property->SetValue(roof.Get(), VariantI4(2));
  EXPECT_EQ(CPrRoof::GetBordType(roof.Get()), 2);
}

// One enabled rule: the property's number, a key of m_objects, the settings as bits, and the
// expected answer.
struct SCase {
  int member;
  const char* object;
  int setup; // bits: 1 RQ on, 2 thermal method 5
  bool enabled;
};

// Cases with setup 0 test which kinds of object a property belongs to. Setup 1 and 2 repeat an
// object that was enabled and turn on one setting each, which shows that either alone is enough to
// disable the lintel and girder members.
TEST_F(DynAttribute, enabled_rules_table) {
  const SCase cases[] = {
      {66, "window", 0, true}, {67, "door", 0, true},   {66, "window", 1, false}, {67, "window", 2, false},
      {66, "wall", 0, false},  {66, "circle", 0, false}, {68, "wall", 0, true},    {69, "wall", 0, true},
      {68, "wall", 1, false},  {69, "wall", 2, false},   {68, "window", 0, false}, {79, "window", 0, false},
      {79, "corner", 0, false}, {55, "door", 0, true},   {55, "window", 0, false}, {1, "roof", 0, true},
      {1, "wall", 0, false},   {54, "wall", 0, true},    {54, "roof", 0, false},   {73, "window", 0, true},
      {73, "circle", 0, false}, {74, "louver", 0, true}, {74, "window", 0, false}, {29, "circle", 0, true},
  };
  CDynPropSet set;
  for (const SCase& c : cases) {
    // Both settings are written in every pass, off as well as on, so no case inherits the state of
    // the one before.
    m_ws.m_curEnvSetting.SetConsiderRQ((c.setup & 1) ? 1 : 0);
    m_ws.SetThermalMethod((c.setup & 2) ? 5 : 0);
    EXPECT_EQ(set.Member(c.member).property->IsEnabled(m_objects.at(c.object)), c.enabled)
        << "member " << c.member << " on " << c.object << " with setup " << c.setup;
  }
  // The last case leaves both settings off, under which member 66 is enabled on a window, so the
  // null id alone accounts for this answer.
  EXPECT_FALSE(set.Member(66).property->IsEnabled(AcDbObjectId())) << "does not open";
  EXPECT_FALSE(set.Member(73).property->IsEnabled(AcDbObjectId())) << "does not open";
}

// The lintel height lives twice, in the CPrOpening record and in the opening itself. Reading
// prefers the opening's own value and falls back to the record when that is 0; writing has to
// update both.
TEST_F(DynAttribute, lintel_height_follows_the_record_until_the_opening_has_its_own) {
  CDynPropSet set;
  CDynProperty& height = *set.Member(67).property;
  CDynOpenedEntity e(m_objects["window"], true);
  auto* opening = TDbOpening::cast(e.Get());
  // SetLintel takes switch, height and extension together, so a property that changes one of them
  // must pass the other two back unchanged. The 120 is there to reveal a write that loses it.
  ASSERT_EQ(opening->SetLintel(false, 0.0, 120.0), Acad::eOk);
  CPrOpening::SetLinteHeight(e.Get(), 240.0);
  EXPECT_DOUBLE_EQ(height.GetValue(e.Get()).dblVal, 240.0) << "switch off, own height 0: the record's";
  height.SetValue(e.Get(), VariantR8(300.0));
  EXPECT_DOUBLE_EQ(CPrOpening::GetLintelHeight(e.Get()), 300.0);
  EXPECT_DOUBLE_EQ(opening->GetLintelHeight(), 300.0);
  EXPECT_DOUBLE_EQ(opening->GetLintelExtension(), 120.0) << "the other value kept";
  EXPECT_FALSE(opening->HasLintel()) << "the switch stays off";
  EXPECT_DOUBLE_EQ(height.GetValue(e.Get()).dblVal, 300.0);
  // The over-width: the opening's own value once set.
  CDynProperty& over = *set.Member(66).property;
  // No over-width was put in the record, so the 120 can only come from the opening.
  EXPECT_DOUBLE_EQ(over.GetValue(e.Get()).dblVal, 120.0);
  // A numeric text is accepted as well and arrives in both places as 250.0.
  over.SetValue(e.Get(), OwnedText("250"));
  EXPECT_DOUBLE_EQ(CPrOpening::GetLintelOverWidth(e.Get()), 250.0);
  EXPECT_DOUBLE_EQ(opening->GetLintelExtension(), 250.0);
  EXPECT_DOUBLE_EQ(opening->GetLintelHeight(), 300.0);
}

// Changing the height must not turn the wall's girder on or off. The write is therefore tried with
// the switch off and again with it on.
TEST_F(DynAttribute, girder_height_keeps_the_wall_switch) {
  CDynPropSet set;
  CDynProperty& girder = *set.Member(68).property;
  CDynOpenedEntity e(m_objects["wall"], true);
  auto* wall = TDbWall::cast(e.Get());
  CPrWall::SetGirderHeight1(e.Get(), 400.0);
  ASSERT_FALSE(wall->HasGirder());
  EXPECT_DOUBLE_EQ(girder.GetValue(e.Get()).dblVal, 400.0) << "no girder of its own: the record's";
  girder.SetValue(e.Get(), VariantR8(550.0));
  EXPECT_FALSE(wall->HasGirder()) << "still no girder";
  EXPECT_DOUBLE_EQ(wall->GetGirderHeight(), 550.0);
  EXPECT_DOUBLE_EQ(CPrWall::GetGirderHeight1(e.Get()), 550.0);
  ASSERT_EQ(wall->SetGirder(true), Acad::eOk);
  girder.SetValue(e.Get(), VariantR8(600.0));
  EXPECT_TRUE(wall->HasGirder()) << "still a girder";
  EXPECT_DOUBLE_EQ(girder.GetValue(e.Get()).dblVal, 600.0);
}

// Each property is tested by writing a text and then reading both the stored data and the text
// shown for it.
TEST_F(DynAttribute, texts_room_number_underground_share_and_skylight_numbers) {
  CDynPropSet set;
  CDynOpenedEntity roof(m_objects["roof"], true);
  CDynProperty& room = *set.Member(2).property;
  EXPECT_EQ(Text(room.GetValue(roof.Get())), "自动确定");
  room.SetValue(roof.Get(), OwnedText("1-101"));
  EXPECT_EQ(CPrRoof::GetSpaceCode(roof.Get()), "1-101");
  // 自动确定 stands for an empty room code. Writing it back has to clear the record and not store the
  // words as a room number.
  room.SetValue(roof.Get(), OwnedText("自动确定"));
  EXPECT_EQ(CPrRoof::GetSpaceCode(roof.Get()), "");
  roof.Reset();
  CDynOpenedEntity wall(m_objects["wall"], true);
  CDynProperty& share = *set.Member(70).property;
  // The share is shown with three decimals, so 0.25 reads back as 0.250.
  share.SetValue(wall.Get(), OwnedText("0.25"));
  EXPECT_EQ(Text(share.GetValue(wall.Get())), "0.250");
  // A text that is not one number is refused, named on the command line, and the share kept.
  const std::pair<const char*, const char*> hostile[] = {
      {"多", "不是数值"},      {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  for (const auto& [text, why] : hostile) {
    // The capture is new in each pass, so the message found below was printed for this text and
    // not for an earlier one.
    AdsOutCapture out;
    try {
      share.SetValue(wall.Get(), OwnedText(text));
      ADD_FAILURE() << "no error for " << text;
    } catch (const CDynPropError& err) {
      EXPECT_EQ(err.hr, DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(Text(share.GetValue(wall.Get())), "0.250") << text;
    EXPECT_NE(out.Text().find(std::string("地下比例“") + text + "”" + why), std::string::npos) << out.Text();
  }
  // Spaces around the number are allowed, and the property still accepts a value after the
  // refusals.
  share.SetValue(wall.Get(), OwnedText(" 0.5 "));
  EXPECT_EQ(Text(share.GetValue(wall.Get())), "0.500");
  wall.Reset();
  CDynOpenedEntity window(m_objects["window"], true);
  set.Member(73).property->SetValue(window.Get(), OwnedText("TC-1"));
  std::string label;
  // On a window, member 73 keeps its number as extended data under _LOUVER_LBL_, whereas member 74
  // writes the label of the louver object itself.
  qelGetXdata(window.Get(), "_LOUVER_LBL_", label);
  EXPECT_EQ(label, "TC-1");
  EXPECT_EQ(Text(set.Member(73).property->GetValue(window.Get())), "TC-1");
  window.Reset();
  CDynOpenedEntity louver(m_objects["louver"], true);
  set.Member(74).property->SetValue(louver.Get(), OwnedText("TC-2"));
  EXPECT_EQ(QelLouver::cast(louver.Get())->GetLabel(), "TC-2");
  EXPECT_EQ(Text(set.Member(74).property->GetValue(louver.Get())), "TC-2");
}

} // namespace

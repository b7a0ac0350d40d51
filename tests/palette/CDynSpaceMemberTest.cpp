// CDynSpaceMemberTest.cpp - the space properties on small drawings: the room function and what it
// copies, the air-conditioning systems, the summer temperature text, the recessed balcony, the bay
// areas and the enabled rules.
#include "PaletteFixture.h"

#include "palette/CDynPropSet.h"
#include "palette/CDynSpaceMember.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "records/CPrBalcony.h"
#include "records/CPrRoom.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "records/QelPrBase.h"
#include "records/QelPrRoom.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbSpace.h"

#include "cad/AcDbCircle.h"

#include "base/AdsOut.h"

#include <map>

namespace {

// The fixture holds one object for each situation the rules tell apart, kept by name so that the
// table of cases can refer to them as text.
class DynSpace : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    m_objects["space"] = Add(new TDbSpace());
    auto* stair = new TDbSpace();
    stair->SetKind(2);
    m_objects["stair"] = Add(stair);
    m_objects["balcSpace"] = Add(new TDbSpace());
    // This space differs from the plain one only in its usage text, so a different answer for the
    // two comes from that text.
    SetUsage(m_objects["balcSpace"], "封闭阳台");
    auto* closed = new TDbBalcony();
    TDbBalcony::SBalconyStyle style;
    // The enclosed flag is what separates this balcony from openBalc, which keeps its default
    // style.
    style.SetFlagBit(TDbBalcony::SBalconyStyle::kEnclosed, true);
    closed->SetStyle(style);
    m_objects["closedBalc"] = Add(closed);
    m_objects["openBalc"] = Add(new TDbBalcony());
    m_objects["frame"] = Add(new TDbFloorFrame());
    m_objects["circle"] = Add(new AcDbCircle());
  }
  // The holder closes the object when the helper returns, so it is free to be opened again by a
  // test.
  void SetUsage(AcDbObjectId id, const char* usage) {
    CDynOpenedEntity e(id, true);
    ASSERT_TRUE(e);
    // Only the usage is assigned in the record handed to the lambda; its other fields are left
    // alone.
    ChangeRecord<QelPrRoom, tagPrRoom>(e.Get(), [&](tagPrRoom& r) { r.m_sUsing = usage; });
  }
  std::string Text(const VARIANT& v) {
    CComVariant c;
    static_cast<VARIANT&>(c) = v;
    return c.vt == VT_BSTR ? Utf8FromBstr(c.bstrVal) : std::string("<not text>");
  }

  std::map<std::string, AcDbObjectId> m_objects;
};

// One row is a member, an object, the settings packed into one number and the expected answer. For
// example 5 << 8 is 1280: parent standard 5 with none of the low bits set.
struct CDynSpaceMemberSCase {
  int member;
  const char* object;
  // bits: 1 std other flag 2, 2 no working set, 4 standard "江苏居建", 8 std ext flag2 2,
  // 16 basement flag; the parent standard code is kept in the upper byte (setup >> 8)
  int setup;
  bool enabled;
};

TEST_F(DynSpace, enabled_rules_table) {
  // Rows come in pairs that differ in one thing. Member 17 on closedBalc is on with bit 1 and off
  // without it; member 81 on the space is off with setup 0, but on with the 江苏居建 name or with no
  // working set; member 71 is on for parent standard 5 and off for 4.
  const CDynSpaceMemberSCase cases[] = {
      {65, "space", 0, true},          {65, "circle", 0, false},         {53, "space", 0, true},
      {53, "balcSpace", 2, false},     {81, "space", 0, false},          {81, "space", 4, true},
      {81, "space", 2, true},          {81, "circle", 4, false},         {17, "closedBalc", 1, true},
      {17, "closedBalc", 0, false},    {17, "openBalc", 1, false},       {17, "balcSpace", 3, true},
      {17, "space", 1, false},         {75, "space", 0, true},           {76, "space", 0, false},
      {76, "space", 16, true},         {77, "space", 0, true},           {80, "space", 0, false},
      {80, "space", 8, true},          {71, "space", 5 << 8, true},      {72, "space", 6 << 8, true},
      {71, "space", 7 << 8, true},     {71, "space", 4 << 8, false},     {71, "space", 8 << 8, true},
      {72, "space", 9 << 8, false},
      {71, "stair", 6 << 8, false},    {71, "frame", 5 << 8, true},      {72, "frame", 7 << 8, true},
      {72, "frame", 4 << 8, false},    {71, "circle", 6 << 8, false},
  };
  CDynPropSet set;
  // Each setting is written in every round, whether its bit is set or not, so no row depends on
  // the one before it and rows can be added or moved freely.
  for (const CDynSpaceMemberSCase& c : cases) {
    CVesStdSetting::g_stdSet.SetOtherFlag(2, (c.setup & 1) ? 1 : 0);
    CVesStdSetting::g_stdSet.SetOtherExtFlag(CVesStdSetting::kShowOpeningGrdTopFlr, (c.setup & 16) ? 1 : 0);
    CVesStdSetting::g_stdSet.SetOtherExtFlag2(2, (c.setup & 8) ? 1 : 0);
    // Shifting drops the low bits: 6 << 8 gives 6 back, and the rows with setup 0 to 16 give 0.
    CVesStdSetting::g_stdSet.SetParentStd(c.setup >> 8);
    m_ws.SetStdName((c.setup & 4) ? "江苏居建2021" : "国标居建");
    // The name above is set on m_ws itself, so it has no effect on rows with bit 2, where no
    // working set is current.
    SetCurWorkSet((c.setup & 2) ? nullptr : &m_ws);
    // at() throws for a name that isn't in the map, where operator[] would quietly add an empty id
    // and test that.
    EXPECT_EQ(set.Member(c.member).property->IsEnabled(m_objects.at(c.object)), c.enabled)
        << "member " << c.member << " on " << c.object << " with setup " << c.setup;
  }
  // The settings loop may end on a row without a working set, so it is put back whatever the order
  // of the rows.
  SetCurWorkSet(&m_ws);
}

TEST_F(DynSpace, room_function_choices_and_what_a_choice_copies) {
  m_ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  CRoomTypeList* types = CWorkSetRoomTypes::Of(&m_ws);
  ASSERT_NE(types, nullptr);
  auto* meeting = new CPrRoomType();
  meeting->IsCustom = 1;
  meeting->Name = "会议室";
  meeting->BldgType = "办公建筑";
  // This temperature is the mark by which the test recognises that the room type's design data was
  // copied to the room.
  meeting->SummerT = 24.5;
  ASSERT_TRUE(types->Append(meeting));
  CDynPropSet set;
  const SDynPropParts f = set.Member(65);
  // The default is asked from the working set and not written out, so the check holds whatever
  // name it gives.
  const std::string def = m_ws.GetDefaultSpaceTypeForOpm();
  EXPECT_EQ(f.values->GetValueName(0), "[默认]" + def);
  // Name and data of choice 0 differ on purpose: the prefix is for display, and picking the choice
  // must store the bare room function.
  EXPECT_EQ(Text(f.values->GetValueData(0)), def) << "stored without the prefix";
  bool listed = false;
  // Choice 0 is the default, so the search starts at 1. It doesn't assume a position, but name and
  // data have to match at the same index.
  for (LONG i = 1; i < f.values->GetCount(); ++i)
    listed = listed || (f.values->GetValueName(i) == "会议室" && Text(f.values->GetValueData(i)) == "会议室");
  EXPECT_TRUE(listed);

  CDynOpenedEntity room(m_objects["space"], true);
  ASSERT_TRUE(room);
  f.property->SetValue(room.Get(), OwnedText("会议室"));
  EXPECT_EQ(CPrRoom::GetUsing(room.Get()), "会议室");
  EXPECT_DOUBLE_EQ(CPrRoomType::GetSummerTemp(room.Get()), 24.5) << "design data copied";
  // A value other than 24.5 is set by hand, so a later copy of design data over it would be
  // noticed.
  CPrRoomType::SetSummerTemp(room.Get(), 30.0);
  // Without a working set the usage reads as stored (with one the project's lists rename it).
  SetCurWorkSet(nullptr);
  f.property->SetValue(room.Get(), OwnedText("临时名称"));
  EXPECT_EQ(CPrRoom::GetUsing(room.Get()), "临时名称");
  EXPECT_DOUBLE_EQ(CPrRoomType::GetSummerTemp(room.Get()), 30.0) << "a name that is no room type only renames";
  EXPECT_EQ(Text(f.property->GetValue(room.Get())), "临时名称");

  // Without a working set: choice 0 alone, no crash.
  EXPECT_EQ(f.values->GetCount(), 1);
  EXPECT_EQ(f.values->GetValueName(0), "[默认]");
  EXPECT_EQ(f.values->GetValueName(1), "");
  CComVariant choice0;
  static_cast<VARIANT&>(choice0) = f.values->GetValueData(0);
  // The value goes back just as the list gave it, the way a host passes on a picked choice. With
  // no working set the default is an empty text, and that must not wipe the usage.
  f.property->SetValue(room.Get(), choice0);
  EXPECT_EQ(CPrRoom::GetUsing(room.Get()), "临时名称") << "the empty default keeps the usage";
  SetCurWorkSet(&m_ws);
}

TEST_F(DynSpace, air_conditioning_systems_and_summer_temperature) {
  CDynPropSet set;
  const SDynPropParts ac = set.Member(53);
  SEAcSystemList* systems = CWorkSetAcSystems::Of(&m_ws);
  ASSERT_NE(systems, nullptr);
  ASSERT_GE(systems->Length(), 0);
  EXPECT_EQ(ac.values->GetCount(), systems->Length());
  // Both sides of the list are tried: an index equal to the length and a negative one each give an
  // empty name.
  EXPECT_EQ(ac.values->GetValueName(systems->Length()), "") << "outside the list";
  EXPECT_EQ(ac.values->GetValueName(-1), "");
  CDynOpenedEntity room(m_objects["space"], true);
  ASSERT_TRUE(room);
  // A system name that isn't in the list is stored and not refused, so the room keeps showing it.
  ac.property->SetValue(room.Get(), OwnedText("不存在的系统"));
  EXPECT_EQ(Text(ac.property->GetValue(room.Get())), "不存在的系统") << "shown as stored";
  SetCurWorkSet(nullptr);
  EXPECT_EQ(ac.values->GetCount(), 0);
  SetCurWorkSet(&m_ws);

  CDynProperty& summer = *set.Member(81).property;
  summer.SetValue(room.Get(), OwnedText("25.5"));
  // This temperature is shown with two decimals, so 25.5 reads back as "25.50". That text is the
  // reference for the refused inputs below.
  EXPECT_EQ(Text(summer.GetValue(room.Get())), "25.50");
  // A text that is not one number is refused and the temperature kept (it stored 0 before).
  for (const char* text : {"热", "26,5", "", "nan", "1e400", "26度"}) {
    AdsOutCapture out;
    // The number is checked before anything is stored, so the throw leaves the earlier temperature
    // in the record.
    EXPECT_THROW(summer.SetValue(room.Get(), OwnedText(text)), CDynPropError) << text;
    EXPECT_EQ(Text(summer.GetValue(room.Get())), "25.50") << text;
    // Only the start of the message is compared, up to the closing quote; the reason that may
    // follow is not checked here.
    EXPECT_NE(out.Text().find(std::string("夏季设计室温“") + text + "”"), std::string::npos) << out.Text();
  }
}

TEST_F(DynSpace, switches_recessed_balcony_and_bay_areas) {
  CDynPropSet set;
  {
    // The room is open for write inside this block only and is closed at its end, before the
    // balcony is opened.
    CDynOpenedEntity room(m_objects["space"], true);
    ASSERT_TRUE(room);
    const SDynPropParts insulate = set.Member(75);
    EXPECT_EQ(insulate.values->GetCount(), 2);
    EXPECT_EQ(insulate.values->GetValueName(1), "是");
    // The data of choice 1 is written as a host would do it, and the record then holds the integer
    // 1.
    insulate.property->SetValue(room.Get(), insulate.values->GetValueData(1));
    EXPECT_EQ(CPrRoom::GetExtFloorIsInsulate(room.Get()), 1);
    EXPECT_EQ(insulate.property->GetValue(room.Get()).lVal, 1);
    // The room's recessed flag through the boolean conversion.
    CDynProperty& recessed = *set.Member(17).property;
    // The room keeps this as a flag, so the 5 is stored as true and reads back as 1, not as 5.
    recessed.SetValue(room.Get(), VariantI4(5));
    // The extra parentheses are needed: without them the comma between the template arguments
    // would split the macro's argument in two.
    EXPECT_TRUE((ReadRecord<QelPrRoom, tagPrRoom>(room.Get()).m_bAOBalcFlag));
    EXPECT_EQ(recessed.GetValue(room.Get()).lVal, 1);
    // Bay areas: three decimals; a text that is no number stores 0.
    CDynProperty& sn = *set.Member(71).property;
    sn.SetValue(room.Get(), OwnedText("12.3456"));
    // Rounding happens only in the text: the member shows 12.346 while the record keeps 12.3456.
    EXPECT_EQ(Text(sn.GetValue(room.Get())), "12.346");
    EXPECT_DOUBLE_EQ(CPrRoom::GetSNSpcArea(room.Get()), 12.3456);
    // Member 72 first gets a known area, so each refused text below can be checked against the
    // unchanged "5.000".
    set.Member(72).property->SetValue(room.Get(), OwnedText("5"));
    for (const char* text : {"abc", "1,5", "", "nan", "1e400", "30平米"}) {
      AdsOutCapture out;
      EXPECT_THROW(set.Member(72).property->SetValue(room.Get(), OwnedText(text)), CDynPropError) << text;
      EXPECT_EQ(Text(set.Member(72).property->GetValue(room.Get())), "5.000") << text;
    }
  }
  CDynOpenedEntity balcony(m_objects["closedBalc"], true);
  ASSERT_TRUE(balcony);
  // The same member serves two kinds of object: on a space it sets the flag in the room record, on
  // a balcony the integer in the balcony record.
  set.Member(17).property->SetValue(balcony.Get(), VariantI4(1));
  CPrBalcony rec;
  // The record object is a copy taken at this moment, which is why it is read again after the
  // failed write below.
  rec.GetDataFrom(balcony.Get());
  EXPECT_EQ(rec.m_iAOFlag, 1);
  EXPECT_EQ(set.Member(17).property->GetValue(balcony.Get()).lVal, 1);
  try {
    // The member takes an integer, so a text is refused as a type mismatch even when it is a word
    // used as a choice name, and the 1 written before stays.
    set.Member(17).property->SetValue(balcony.Get(), OwnedText("是"));
    ADD_FAILURE() << "no error";
  } catch (const CDynPropError& e) {
    EXPECT_EQ(e.hr, DISP_E_TYPEMISMATCH);
  }
  rec.GetDataFrom(balcony.Get());
  EXPECT_EQ(rec.m_iAOFlag, 1) << "untouched";
}

} // namespace

// CPrRoomTypeTest.cpp - the room type record: defaults and building-type presets, names and
// orderings, overrides and schedules, equality, and its XML and archive forms.
#include "base/CArchive.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "base/Cp936.h"
#include "draftkernel/CMarkup.h"
#include "records/CPrRoomType.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The people schedule of the office preset, also expected as its light schedule. An item is either
// a value or count*value: 6 + 1 + 1 + 3 + 1 + 1 + 4 + 1 + 1 + 5 gives 24 values. The tests compare
// it as text, so blanks and digits must match the preset exactly.
const char* const kOfficePeople = "6*0, 0.1, 0.5, 3*0.95, 0.8, 0.8, 4*0.95, 0.3, 0.3, 5*0";

// Reads a room type from the elements inside <RmType>.
CPrRoomType ReadXml(const std::string& body) {
  // LoadFrom reads the children of the element the parser stands in, so the cursor must be moved
  // inside RmType first. The target is a newly built room type: whatever the body leaves out shows
  // its default afterwards, or the value the loader implies.
  CMarkup xml("<RmType>" + body + "</RmType>");
  EXPECT_TRUE(xml.FindElem("RmType"));
  xml.IntoElem();
  CPrRoomType rt;
  rt.LoadFrom(xml);
  return rt;
}

// The result begins with the RmType tag itself and ends with its closing tag and a line break. The
// test of the six significant digits cuts the wrapper off by these fixed lengths.
std::string WriteXml(const CPrRoomType& rt) {
  CMarkup xml;
  xml.AddElem("RmType");
  xml.IntoElem();
  rt.SaveTo(xml);
  return xml.GetDoc();
}

// --- Defaults and presets ---

TEST(CPrRoomType, NewTypeIsCustomOfficeWithDoe2Values) {
  CPrRoomType rt;
  EXPECT_EQ(rt.IsCustom, 1);
  EXPECT_EQ(rt.IsCopyFixed, 0);
  EXPECT_EQ(rt.BldgType, "办公建筑");
  EXPECT_EQ(rt.sRestDay, "WEEK6, WEEK7");
  EXPECT_EQ(rt.sACSch, "6*0, 12*1, 6*0");
  EXPECT_EQ(rt.dPerSensHG, 65);
  EXPECT_EQ(rt.dPerLatHG, 69);
  EXPECT_EQ(rt.eLightType, 2);
  EXPECT_EQ(rt.dFurnFraction, 0.33);
  EXPECT_EQ(rt.eFurnType, 1);
  EXPECT_EQ(rt.dFurnWeight, 13.5);
  EXPECT_EQ(rt.dFloorWeight, 600);
  EXPECT_EQ(rt.dTemperature, 22);
  EXPECT_EQ(rt.SummerT, 25);
  EXPECT_EQ(rt.WinterT, 20);
  EXPECT_EQ(rt.SummerFa, 50);
  EXPECT_EQ(rt.WinterFa, 45);
  EXPECT_EQ(rt.EquipUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.PersonUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.LightUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.FAFUnit, CPrRoomType::UT_PER_PERSON);
  EXPECT_EQ(rt.OColdUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.OHeatUnit, CPrRoomType::UT_PER_AREA);
  EXPECT_EQ(rt.EquipWC, 1);
  EXPECT_EQ(rt.EquipST, 8);
  EXPECT_EQ(rt.EquipET, 18);
  EXPECT_EQ(rt.PersonST, 8);
  EXPECT_EQ(rt.PersonET, 18);
  EXPECT_EQ(rt.iLightStartTime, 8);
  EXPECT_EQ(rt.iLightEndTime, 18);
  EXPECT_EQ(rt.MassCo, 1);
  EXPECT_EQ(rt.LabLev, 0);
  EXPECT_EQ(rt.LightType, 1);
  EXPECT_EQ(rt.dFreshAirPointTemp, 25);
  EXPECT_EQ(rt.dFreshAirPointDamp, 60);
  EXPECT_EQ(rt.dReclaimPointTemp, 30);
  EXPECT_EQ(rt.dReclaimPointDamp, 80);
  EXPECT_EQ(rt.dEntirelyHeatExchangeRatio, 60);
  EXPECT_EQ(rt.dObviousHeatExchangeRatio, 60);
  EXPECT_EQ(rt.dDampExchangeRatio, 0);
  EXPECT_EQ(rt.InterModiCo, 1);
  EXPECT_EQ(rt.Cooling, 1);
  EXPECT_EQ(rt.Heating, 1);
  // A new type has no design override and no schedule override. That is why its XML carries no
  // design element until something is set.
  EXPECT_FALSE(rt.GetDesign().IsNeedSave());
  EXPECT_TRUE(rt.ACSchIsDefault());
}

// The working set's own room types are read unchecked, but a number is still read whole: a text that
// is not one leaves the value as it was -- "26abc" is no 26, "2x" no zone kind 2, "abc" no 0.
TEST(CPrRoomType, UncheckedNumbersThatAreNotOneNumberKeepTheValue) {
  // An empty body goes through the same loader as the damaged ones, so the comparison shows only
  // what the bad texts did.
  const CPrRoomType fresh = ReadXml("");
  // Each tail is glued to a good number and also stands alone for dFurnWeight. With "e400" the
  // temperature text is "26e400", which has the form of a number but is too large for a double;
  // with ",5" it is "26,5", a comma instead of a decimal point.
  for (const char* tail : {"abc", "x", ",5", "e400"}) {
    SCOPED_TRACE(tail);
    const std::string t = tail;
    const CPrRoomType rt = ReadXml("<dTemperature>26" + t + "</dTemperature><eZoneType>2" + t +
                                   "</eZoneType><dFurnWeight>" + t + "</dFurnWeight>"
                                   "<imp><design><WinterT>5" + t + "</WinterT></design></imp>");
    EXPECT_EQ(rt.dTemperature, fresh.dTemperature);
    EXPECT_EQ(rt.eZoneType, fresh.eZoneType);
    EXPECT_EQ(rt.dFurnWeight, fresh.dFurnWeight);
    // A refused text must also leave the override unassigned, or the design value would win over
    // the type's own WinterT.
    EXPECT_FALSE(rt.HasWinterTempDesign());
  }
  // Blanks around a number are allowed; only other characters make the text unreadable.
  const CPrRoomType whole = ReadXml("<dTemperature> 26.5 </dTemperature><eZoneType>2</eZoneType>");
  EXPECT_EQ(whole.dTemperature, 26.5);
  EXPECT_EQ(whole.eZoneType, 2);
}

TEST(CPrRoomType, EveryPresetSetsItsNineSchedulesExactly) {
  // One row per building type: the rest days and eight schedules. Each schedule text in the table
  // expands to 24 values, for example "16*0, 7*1, 0" is 16 + 7 + 1. Keep that sum when changing a
  // row.
  struct Row {
    const char* type;
    const char* rest;
    const char* ac;
    const char* person;
    const char* light;
    const char* equip;
    const char* whigh;
    const char* wlow;
    const char* rhigh;
    const char* rlow;
  };
  const char* mallPeople = "7*0, 0.2 , 0.5, 10*0.8, 0.7, 0.5, 3*0"; // blank before the second comma
  const char* mallLight = "7*0.1, 0.5, 8*0.6, 0.8, 0.9, 3*1, 3*0.1";
  const Row rows[] = {
      {"办公建筑", "WEEK6, WEEK7", "6*0, 12*1, 6*0", kOfficePeople, kOfficePeople,
       "6*0, 0.1, 0.5, 3*0.95, 0.5, 0.5, 4*0.95, 0.3, 0.3, 5*0", "6*37, 28, 11*26, 6*37",
       "6*12, 18, 11*20, 6*12", "24*37", "24*12"},
      {"宾馆建筑", "", "24*1", "8*0.7, 10*0.5, 6*0.7", "6*0.1, 8*0.3, 2*0.5, 0.6, 4*0.9, 0.8, 2*0.1",
       "17*0, 5*0.8, 2*0", "24*25", "24*22", "24*25", "24*22"},
      {"商场建筑", "", "7*0, 14*1, 3*0", mallPeople, mallLight, "7*0, 0.3, 0.5, 10*0.8, 0.7, 0.5, 3*0",
       "7*37, 28, 12*26, 4*37", "7*12, 16, 12*18, 4*12", "7*37, 28, 12*26, 4*37", "7*12, 16, 12*18, 4*12"},
      {"居住建筑", "", "24*1", "24*0", "16*0, 7*1, 0", "24*1", "24*26", "24*18", "24*26", "24*18"},
      {"公建通用", "", "7*0, 14*1, 3*0", mallPeople, mallLight, mallLight, "6*37, 28, 11*26, 6*37",
       "6*12, 18, 11*20, 6*12", "24*25", "24*22"},
      {"医院建筑", "", "7*0, 14*1, 3*0", mallPeople, mallLight, mallLight, "6*37, 28, 11*26, 6*37",
       "6*12, 18, 11*20, 6*12", "24*25", "24*22"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.type);
    CPrRoomType rt;
    // Both values are moved off their defaults (0 and 65) first, so the checks at the end of the
    // loop prove that SetBldgType on a custom type resets more than the schedules.
    rt.eZoneType = 2;
    rt.dPerSensHG = 1;
    rt.SetBldgType(r.type);
    EXPECT_EQ(rt.BldgType, r.type);
    EXPECT_EQ(rt.sRestDay, r.rest);
    EXPECT_EQ(rt.sACSch, r.ac);
    EXPECT_EQ(rt.sPersonSch, r.person);
    EXPECT_EQ(rt.sLightSch, r.light);
    EXPECT_EQ(rt.sEquipSch, r.equip);
    EXPECT_EQ(rt.sWorkHighTSch, r.whigh);
    EXPECT_EQ(rt.sWorkLowTSch, r.wlow);
    EXPECT_EQ(rt.sRestHighTSch, r.rhigh);
    EXPECT_EQ(rt.sRestLowTSch, r.rlow);
    EXPECT_EQ(rt.eZoneType, 0);
    EXPECT_EQ(rt.dPerSensHG, 65);
  }
}

TEST(CPrRoomType, FixedTypesAndCopiesKeepTheirSchedulesOnSetBldgType) {
  // Kind 0 is a fixed type, kind 1 a copy of a fixed type. Both have IsCustom 0, and that is
  // enough to skip the preset: the type name changes, but "3*1" and the default rest days stay,
  // although the preset for this name has no rest days.
  for (int kind = 0; kind < 2; ++kind) {
    CPrRoomType rt;
    rt.IsCustom = 0;
    rt.IsCopyFixed = kind;
    rt.sACSch = "3*1";
    rt.SetBldgType("居住建筑");
    EXPECT_EQ(rt.BldgType, "居住建筑");
    EXPECT_EQ(rt.sACSch, "3*1");
    EXPECT_EQ(rt.sRestDay, "WEEK6, WEEK7");
  }
}

// ResetData puts the values back to those of a new type and drops the overrides, yet the texts
// that identify the type or name a schedule survive. BldgType is not among them: it returns to the
// office type.
TEST(CPrRoomType, ResetKeepsNamesAndScheduleNamesOnly) {
  CPrRoomType rt;
  rt.Name = "会议室";
  rt.CopySourceName = "src";
  rt.csACSch = "ac";
  rt.LightDaySch = "day";
  rt.SummerT = 30;
  rt.SetBldgType("宾馆建筑");
  rt.SetSummerTempDesign(27);
  rt.ResetData();
  EXPECT_EQ(rt.Name, "会议室");
  EXPECT_EQ(rt.CopySourceName, "src");
  EXPECT_EQ(rt.csACSch, "ac");
  EXPECT_EQ(rt.LightDaySch, "day");
  EXPECT_EQ(rt.SummerT, 25);
  EXPECT_EQ(rt.BldgType, "办公建筑");
  EXPECT_FALSE(rt.HasSummerTempDesign());
}

// --- Copies ---

TEST(CPrRoomType, CopiesOwnTheirOverridesApart) {
  // The overrides live in a separately held part, so copying has to duplicate that part. If two
  // room types shared it, the changes made to b below would show up in a.
  CPrRoomType a;
  a.Name = "A";
  a.IsCustom = 0;
  a.BldgType = "居住建筑";
  a.sACSch = "1*1";
  a.SetSummerTempDesign(26.5);
  a.SetACSchWEH("24*0");
  CPrRoomType b(a);
  EXPECT_EQ(b.Name, "A");
  EXPECT_EQ(b.IsCustom, 0);
  EXPECT_EQ(b.sACSch, "1*1");
  EXPECT_EQ(b.GetSummerTemp2(true), 26.5);
  EXPECT_EQ(b.GetSchedule().ACWEH, "24*0");
  b.SetSummerTempDesign(20);
  b.SetACSchWEH(nullptr);
  EXPECT_EQ(a.GetSummerTemp2(true), 26.5);
  EXPECT_EQ(a.GetSchedule().ACWEH, "24*0");
  CPrRoomType c;
  c = a;
  // Assignment has to give c a part of its own too; equal values alone would not reveal a shared
  // one.
  EXPECT_NE(&c.GetDesign(), &a.GetDesign());
  EXPECT_TRUE(c.ParamerEqualTo(a));
  // Replacing the part with itself keeps it.
  CPrRoomTypeImp* own = new CPrRoomTypeImp();
  // The room type takes over the part it is given, and the test does not delete it. The second
  // call passes the pointer already held: a setter that deleted the old part before comparing
  // would keep a dangling pointer.
  c.SetImp(own);
  c.SetImp(own);
  EXPECT_EQ(&c.GetDesign(), &own->design);
}

// --- Names and orderings ---

TEST(CPrRoomType, GetNameStripsTheCopyMarkerExactlyOnce) {
  struct Row {
    const char* stored;
    int copy;
    const char* shown;
  };
  // The marker is removed as a whole suffix, once, and only from a type flagged as a copy.
  // Trimming by a set of letters would turn "FixedCopyOfFixed" into an empty text, and repeated
  // removal would turn the fourth row into "x".
  const Row rows[] = {
      {"走廊CopyOfFixed", 1, "走廊"},
      {"OfficeCopyOfFixed", 1, "Office"}, // the final "e" is kept although it is one of the marker's letters
      {"FixedCopyOfFixed", 1, "Fixed"},
      {"xCopyOfFixedCopyOfFixed", 1, "xCopyOfFixed"},
      {"OfficeCopyOfFixed", 0, "OfficeCopyOfFixed"},
      {"Coffee", 1, "Coffee"},
  };
  for (const Row& r : rows) {
    CPrRoomType rt;
    rt.Name = r.stored;
    rt.IsCopyFixed = r.copy;
    EXPECT_EQ(rt.GetName(), r.shown) << r.stored;
    // GetName only computes the shown name. The stored name keeps its marker, which the XML and
    // archive forms write as it is.
    EXPECT_EQ(rt.Name, r.stored);
  }
}

TEST(CPrRoomType, OrderingIsByBuildingTypeThenNameInCodePage936Bytes) {
  CPrRoomType a, b;
  a.BldgType = b.BldgType = "办公建筑";
  // "啊" (B0A1) sorts before "吧" (B0C9) in code page 936, though not in Unicode order (554A < 5427 is false).
  a.Name = "啊";
  b.Name = "吧";
  // Only the sign of the result counts, and swapping the arguments must reverse it, as a sort
  // needs.
  EXPECT_LT(CPrRoomType::Compare(&a, &b), 0);
  EXPECT_GT(CPrRoomType::Compare(&b, &a), 0);
  b.Name = "啊";
  EXPECT_EQ(CPrRoomType::Compare(&a, &b), 0);
  b.BldgType = "居住建筑";
  // The names are equal here, so the building type alone decides. The expected sign comes from
  // Cp936Compare rather than from a constant, which ties the ordering to the same byte comparison.
  EXPECT_EQ(CPrRoomType::Compare(&a, &b) < 0, Cp936Compare("办公建筑", "居住建筑") < 0);
}

TEST(CPrRoomType, NamePredicatesTellTheKinds) {
  // The three objects show how the flags tell the kinds apart: IsCustom 1 is custom, both flags 0
  // is fixed, and IsCopyFixed 1 with IsCustom 0 is a copy. The predicates return 0 for a match, so
  // a search must test for 0 and not for true; a type of the wrong kind gives -1 even when its
  // name agrees.
  CPrRoomType fixed, custom, copy;
  fixed.IsCustom = 0;
  fixed.Name = "走廊";
  custom.Name = "走廊";
  copy.IsCustom = 0;
  copy.IsCopyFixed = 1;
  copy.Name = "走廊CopyOfFixed";
  EXPECT_EQ(CPrRoomType::CompareFixedByName(&fixed, "走廊"), 0);
  EXPECT_EQ(CPrRoomType::CompareFixedByName(&custom, "走廊"), -1);
  EXPECT_EQ(CPrRoomType::CompareFixedByName(&copy, "走廊"), -1);
  EXPECT_EQ(CPrRoomType::CompareCustomByName(&custom, "走廊"), 0);
  EXPECT_EQ(CPrRoomType::CompareCustomByName(&fixed, "走廊"), -1);
  // A copy is looked up by its shown name, with or without the "[默认]" prefix. The stored form with
  // the marker does not match, because the marker has already been taken off the name it is
  // compared with.
  EXPECT_EQ(CPrRoomType::CompareCopyOfFixedByName(&copy, "[默认]走廊"), 0);
  EXPECT_EQ(CPrRoomType::CompareCopyOfFixedByName(&copy, "走廊"), 0);
  EXPECT_EQ(CPrRoomType::CompareCopyOfFixedByName(&fixed, "走廊"), -1);
  EXPECT_NE(CPrRoomType::CompareCopyOfFixedByName(&copy, "走廊CopyOfFixed"), 0);
}

TEST(CPrRoomType, BuildingTypePredicates) {
  struct Row {
    const char* type;
    const char* rest;
    bool isPublic, school, restDays;
  };
  // The rest-day answer depends on both columns. Office and school types have rest days even with
  // an empty rest text, the hotel type has none with an empty text, and the mall type gets them
  // from "WEEK7".
  const Row rows[] = {
      {"居住建筑", "", false, false, false},  {"办公建筑", "", true, false, true},
      {"宾馆建筑", "", true, false, false},   {"中小学校", "", true, true, true},
      {"教育建筑", "", true, true, true},     {"商场建筑", "WEEK7", true, false, true},
      {"居住建筑 ", "", true, false, false}, // not exactly "居住建筑"
  };
  for (const Row& r : rows) {
    CPrRoomType rt;
    // The field is assigned directly and not through SetBldgType, because the preset would
    // overwrite the rest-day text of the row.
    rt.BldgType = r.type;
    rt.sRestDay = r.rest;
    EXPECT_EQ(rt.IsPublicBldgType(), r.isPublic) << r.type;
    EXPECT_EQ(rt.IsSchoolBldgType(), r.school) << r.type;
    EXPECT_EQ(rt.IsHasRestDayBldgType(), r.restDays) << r.type;
  }
}

// --- Overrides and schedules ---

TEST(CPrRoomType, DesignOverridesWinOnlyWhenAskedAndAssigned) {
  CPrRoomType rt;
  rt.SummerT = 24;
  // Asking for the override while none is assigned falls back to the type's own value, so callers
  // may pass true without checking first.
  EXPECT_EQ(rt.GetSummerTemp2(true), 24);
  rt.SetSummerTempDesign(26.5);
  EXPECT_TRUE(rt.HasSummerTempDesign());
  EXPECT_EQ(rt.GetSummerTemp2(true), 26.5);
  EXPECT_EQ(rt.GetSummerTemp2(false), 24);
  // The value -9999 means "not assigned". Setting it has the same effect as clearing, so it can
  // never be stored as a real override.
  rt.SetSummerTempDesign(-9999);
  EXPECT_FALSE(rt.HasSummerTempDesign());
  EXPECT_EQ(rt.GetSummerTemp2(true), 24);

  // Each of the eight: set, read through its getter, clear.
  struct Row {
    void (CPrRoomType::*set)(double);
    void (CPrRoomType::*clear)();
    bool (CPrRoomType::*has)() const;
    double (CPrRoomType::*get)(bool) const;
  };
  const Row rows[] = {
      {&CPrRoomType::SetSummerTempDesign, &CPrRoomType::ClearSummerTempDesign, &CPrRoomType::HasSummerTempDesign, &CPrRoomType::GetSummerTemp2},
      {&CPrRoomType::SetWinterTempDesign, &CPrRoomType::ClearWinterTempDesign, &CPrRoomType::HasWinterTempDesign, &CPrRoomType::GetWinterTemp2},
      {&CPrRoomType::SetSummerDampDesign, &CPrRoomType::ClearSummerDampDesign, &CPrRoomType::HasSummerDampDesign, &CPrRoomType::GetSummerDamp2},
      {&CPrRoomType::SetWinterDampDesign, &CPrRoomType::ClearWinterDampDesign, &CPrRoomType::HasWinterDampDesgin, &CPrRoomType::GetWinterDamp2},
      {&CPrRoomType::SetFreshAirFlowDesign, &CPrRoomType::ClearFreshAirFlowDesign, &CPrRoomType::HasFreshAirFlowDesign, &CPrRoomType::GetFreshAirFlow2},
      {&CPrRoomType::SetPeopleNumDesign, &CPrRoomType::ClearPeopleNumDesign, &CPrRoomType::HasPeopleNumDesign, &CPrRoomType::GetPeopleNum2},
      {&CPrRoomType::SetEquipQDesign, &CPrRoomType::ClearEquipQDesign, &CPrRoomType::HasEquipQDesign, &CPrRoomType::GetEquipQ2},
      {&CPrRoomType::SetLightQDesign, &CPrRoomType::ClearLightQDesign, &CPrRoomType::HasLightQDesign, &CPrRoomType::GetLightQ},
  };
  for (const Row& r : rows) {
    CPrRoomType t;
    // The own value is read before anything is set, and with true, which also proves that a new
    // type has no override in this slot. The value 123.5 must then win with true, be ignored with
    // false, and vanish after the clear.
    const double own = (t.*r.get)(true);
    (t.*r.set)(123.5);
    EXPECT_TRUE((t.*r.has)());
    EXPECT_EQ((t.*r.get)(true), 123.5);
    EXPECT_EQ((t.*r.get)(false), own);
    (t.*r.clear)();
    EXPECT_FALSE((t.*r.has)());
    EXPECT_EQ((t.*r.get)(true), own);
  }
}

TEST(CPrRoomType, LightPowerPerAreaFromIlluminanceAndEfficacy) {
  CPrRoomType rt;
  rt.Light = 9;
  // With this switch on, the design power is illuminance divided by efficacy; the defaults 300 and
  // 78 give about 3.85.
  rt.GetDesign().NotUseLightQ = true;
  EXPECT_DOUBLE_EQ(rt.GetLightPowerPerArea(false), 300.0 / 78.0);
  // The argument works the other way round from the getters with overrides: true returns the
  // type's own Light, false consults the design part.
  EXPECT_EQ(rt.GetLightPowerPerArea(true), 9);
  // An efficacy of 0 cannot be divided by, so the calculation steps aside. The next choice is the
  // design lighting value, and without one the own Light of 9 is returned. Once 7 is set as the
  // design value, 7 is returned.
  rt.SetEffOfLight(0);
  EXPECT_EQ(rt.GetLightPowerPerArea(false), 9); // no design lighting value either
  rt.SetLightQDesign(7);
  EXPECT_EQ(rt.GetLightPowerPerArea(false), 7);
  // At the efficacy bound 0.0001 lm/W: 0.00005 is below it, 100 is far above.
  rt.SetIlluminace(500);
  // Below the bound the quotient is not used although the switch is on, so the design value 7
  // comes back. With efficacy 100 the quotient 500 / 100 = 5 takes precedence over that 7.
  rt.SetEffOfLight(0.00005f);
  EXPECT_EQ(rt.GetDesign().GetLightPowerPerArea(), 7);
  rt.SetEffOfLight(100);
  EXPECT_DOUBLE_EQ(rt.GetDesign().GetLightPowerPerArea(), 5);
}

TEST(CPrRoomType, RestDayScheduleRules) {
  CPrRoomType office; // office: rest days
  // For a type with rest days an unset rest-day schedule is "24*0", and this holds for the
  // temperature schedules as well as for the on/off ones.
  EXPECT_EQ(office.GetACSchWEH(0), "24*0");
  EXPECT_EQ(office.GetWorkHighTSchWEH(0), "24*0");
  office.SetACSchWEH("3*1");
  EXPECT_EQ(office.GetACSchWEH(0), "3*1");
  // Argument 1 asks for the default and passes over the override; argument 0 prefers the override.
  // The weekday getters below follow the same rule, so SetACSch leaves the preset schedule
  // readable.
  EXPECT_EQ(office.GetACSchWEH(1), "24*0");
  EXPECT_FALSE(office.ACSchWEHIsDefault());
  office.SetACSch("5*1");
  EXPECT_EQ(office.GetACSch(0), "5*1");
  EXPECT_EQ(office.GetACSch(1), "6*0, 12*1, 6*0");

  CPrRoomType hotel;
  hotel.SetBldgType("宾馆建筑");
  // Without rest days the fallback is the weekday schedule itself, so the hotel runs the same
  // every day.
  EXPECT_EQ(hotel.GetACSchWEH(0), hotel.sACSch);
  EXPECT_EQ(hotel.GetWorkLowTSchWEH(0), hotel.sWorkLowTSch);
  CPrRoomType school;
  school.SetBldgType("中小学校");
  EXPECT_EQ(school.GetWorkHighTSchWEH(0), "24*0");
  EXPECT_EQ(school.GetPersonSchWEH(0), "24*0");
}

TEST(CPrRoomType, Doe2AndParameterEquality) {
  CPrRoomType a, b;
  // SummerT counts for the parameter comparison but not for the DOE-2 one, so two types can be
  // equal for DOE-2 and still differ as parameters.
  b.SummerT = 30;
  EXPECT_TRUE(a.DOE2EqualTo(b));
  EXPECT_FALSE(a.ParamerEqualTo(b));
  b = a;
  // Both round to 1.00 and count as equal, while 1.006 rounds to 1.01 and does not. The comparison
  // is made on rounded values, not on a tolerance between the two.
  a.Equip = 1.001;
  b.Equip = 1.004; // the same at 2 decimals
  EXPECT_TRUE(a.DOE2EqualTo(b));
  EXPECT_TRUE(a.ParamerEqualTo(b));
  b.Equip = 1.006;
  EXPECT_FALSE(a.DOE2EqualTo(b));
  b = a;
  b.Name = "other"; // names, kinds and overrides take no part
  b.IsCustom = 0;
  b.SetSummerTempDesign(3);
  b.dFreshAirPointTemp = 1;
  EXPECT_TRUE(a.ParamerEqualTo(b));
  b.sRestDay = "";
  EXPECT_FALSE(a.DOE2EqualTo(b));
  b = a;
  // The heat-load unit is seen by the parameter comparison only.
  b.OHeatUnit = CPrRoomType::UT_TOTAL;
  EXPECT_TRUE(a.DOE2EqualTo(b));
  EXPECT_FALSE(a.ParamerEqualTo(b));
}

// --- XML ---

CPrRoomType FullySet() {
  // Almost every value differs from its default, so a field that is lost when saving or loading
  // shows up. The schedules have different texts ("1*1", "2*1", "3*1") to reveal swapped ones.
  // BldgType is assigned directly, so no preset runs. A new stored field should be added here and,
  // if archived, in ExpectedArchive.
  CPrRoomType rt;
  rt.IsCustom = 0;
  rt.IsCopyFixed = 1;
  rt.Name = "会议室CopyOfFixed";
  rt.CopySourceName = "会议室";
  rt.BldgType = "宾馆建筑";
  rt.dTemperature = 21.5;
  rt.eZoneType = 2;
  rt.dFurnFraction = 0.4;
  rt.eFurnType = 2;
  rt.dFurnWeight = 10;
  rt.dFloorWeight = 500;
  rt.SummerT = 26;
  rt.WinterT = 18;
  rt.SummerFa = 55;
  rt.WinterFa = 35;
  rt.sRestDay = "WEEK7";
  rt.sACSch = "24*1";
  rt.sPersonSch = "1*1";
  rt.sLightSch = "2*1";
  rt.sEquipSch = "3*1";
  rt.sWorkHighTSch = "24*27";
  rt.sWorkLowTSch = "24*19";
  rt.sRestHighTSch = "24*30";
  rt.sRestLowTSch = "24*15";
  rt.csACSch = "acs";
  rt.csHighTSchName = "hi";
  rt.csLowTSchName = "lo";
  rt.EquipUnit = CPrRoomType::UT_TOTAL;
  rt.Equip = 13;
  rt.EquipWC = 0;
  rt.EquipST = 7;
  rt.EquipET = 20;
  rt.EquipDaySch = "eq";
  rt.csEquipSchName = "eqn";
  rt.PersonUnit = CPrRoomType::UT_PER_PERSON;
  rt.People = 4;
  rt.MassCo = 0.93;
  rt.LabLev = 3;
  rt.dPerSensHG = 61;
  rt.dPerLatHG = 73;
  rt.bDoe2UseToltalHG = 1;
  rt.PersonST = 6;
  rt.PersonET = 22;
  rt.BodyDaySch = "bd";
  rt.csBodySchName = "bdn";
  rt.LightUnit = CPrRoomType::UT_TOTAL;
  rt.Light = 11;
  rt.eLightType = 3;
  rt.LightType = 2;
  rt.iLightStartTime = 5;
  rt.iLightEndTime = 21;
  rt.LightDaySch = "ld";
  rt.csLightSchName = "ldn";
  rt.FAFUnit = CPrRoomType::UT_AIR_CHANGE;
  rt.FreshAirFlow = 30;
  rt.ePointType = CPrRoomType::PT_CUSTOM;
  rt.dFreshAirPointTemp = 24;
  rt.dFreshAirPointDamp = 65;
  rt.eHeatReclaimType = CPrRoomType::HR_RATIO;
  rt.dReclaimPointTemp = 29;
  rt.dReclaimPointDamp = 75;
  rt.dExcludeAirFlow = 20;
  rt.dEntirelyHeatExchangeRatio = 65;
  rt.dObviousHeatExchangeRatio = 70;
  rt.dDampExchangeRatio = 10;
  rt.OWetUnit = CPrRoomType::UT_TOTAL;
  rt.OWet = 0.5;
  rt.OColdUnit = CPrRoomType::UT_PER_PERSON;
  rt.OCold = 100;
  rt.OHeatUnit = CPrRoomType::UT_TOTAL;
  rt.OHeat = 200;
  rt.InterModiCo = 0.9;
  rt.LightModiCo = 0.8;
  rt.OtherModiCo = 0.7;
  rt.Cooling = 0;
  rt.Heating = 1;
  rt.SetWinterDampDesign(40);
  rt.SetLightQDesign(8);
  rt.SetIlluminace(400);
  rt.SetEffOfLight(90);
  rt.GetDesign().NotUseLightQ = true;
  rt.SetPersonSch("4*1");
  rt.SetWorkLowTSchWEH("24*16");
  return rt;
}

TEST(CPrRoomTypeXml, FullySetTypeRoundTrips) {
  const CPrRoomType rt = FullySet();
  CMarkup xml(WriteXml(rt));
  ASSERT_TRUE(xml.FindElem("RmType"));
  xml.IntoElem();
  CPrRoomType back;
  back.LoadFrom(xml);
  // Comparing the written texts covers what ParamerEqualTo leaves out, such as names, kinds and
  // overrides.
  EXPECT_EQ(WriteXml(back), WriteXml(rt));
  EXPECT_TRUE(back.ParamerEqualTo(rt));
  // The two units have different values so that undoing the name swap on one side only, in the
  // writer or in the reader, would be noticed.
  EXPECT_EQ(back.OColdUnit, CPrRoomType::UT_PER_PERSON);
  EXPECT_EQ(back.OHeatUnit, CPrRoomType::UT_TOTAL);
  EXPECT_EQ(back.GetWinterDamp2(true), 40);
  EXPECT_EQ(back.GetLightQ(true), 8);
  EXPECT_EQ(back.GetIlluminace(), 400);
  EXPECT_TRUE(back.GetDesign().NotUseLightQ);
  EXPECT_EQ(back.GetPersonSch(0), "4*1");
  EXPECT_EQ(back.GetSchedule().WorkLowTWEH, "24*16");
  EXPECT_EQ(back.GetName(), "会议室");
}

TEST(CPrRoomTypeXml, UnitsAreStoredUnderTheSwappedNames) {
  CPrRoomType rt;
  rt.OColdUnit = CPrRoomType::UT_PER_PERSON; // cold-load unit
  rt.OHeatUnit = CPrRoomType::UT_TOTAL;      // heat-load unit
  const std::string doc = WriteXml(rt);
  // The cold-load unit (per person, stored as 1) goes into the element named for heat, and the
  // heat-load unit (total, stored as 0) into the one named for cold. Writer and reader must keep
  // this together, or stored documents would load with the two units exchanged.
  EXPECT_NE(doc.find("<OHeatUnit>1</OHeatUnit>"), std::string::npos);
  EXPECT_NE(doc.find("<OColdUnit>0</OColdUnit>"), std::string::npos);
  // Element order is fixed; "imp" comes last with "schs" always, "design" only when needed.
  EXPECT_LT(doc.find("<IsCustom>"), doc.find("<IsCopyFixed>"));
  // The patterns leave out the closing bracket, so they match however an element without content
  // is written; EquipDaySch is empty here.
  EXPECT_LT(doc.find("<EquipDaySch"), doc.find("<csEquipSchName"));
  EXPECT_LT(doc.find("<Heating>"), doc.find("<imp>"));
  EXPECT_EQ(doc.find("<design>"), std::string::npos);
  EXPECT_NE(doc.find("<schs"), std::string::npos);
}

TEST(CPrRoomTypeXml, DoublesAreWrittenWithSixSignificantDigits) {
  CPrRoomType rt;
  rt.SummerT = 26.123456789;
  rt.Light = 1234567.0;
  // This strips the 8 characters of the opening tag and the 11 of the closing tag with its CR and
  // LF, because ReadXml adds its own wrapper.
  const CPrRoomType back = ReadXml(WriteXml(rt).substr(8, WriteXml(rt).size() - 8 - 11));
  EXPECT_EQ(back.SummerT, 26.1235);
  EXPECT_EQ(back.Light, 1.23457e+06);
}

TEST(CPrRoomTypeXml, MissingUnitsAndFlagsTakeTheirImpliedValues) {
  struct Row {
    const char* body;
    int equipUnit, personUnit, lightUnit, fafUnit, cooling, heating;
  };
  // A missing unit is implied only when its value is present: People without PersonUnit gives 1,
  // but with neither element the default 2 stays. Missing Cooling and Heating follow the zone
  // type: 0 for zone type 1, and 1 for zone type 0. A flag that is present wins over this, as the
  // last two rows show.
  const Row rows[] = {
      // Values without their units: 2, 1, 2, 1.
      {"<EquipUnit>0</EquipUnit><PersonUnit>0</PersonUnit><LightUnit>0</LightUnit><FAFUnit>0</FAFUnit>",
       0, 0, 0, 0, 1, 1},
      {"<Equip>5</Equip><People>3</People><Light>9</Light><FreshAirFlow>30</FreshAirFlow>", 2, 1, 2, 1, 1, 1},
      {"<EquipUnit>0</EquipUnit><Equip>5</Equip><PersonUnit>3</PersonUnit><People>3</People>", 0, 3, 2, 1, 1, 1},
      {"<eZoneType>1</eZoneType>", 2, 2, 2, 1, 0, 0},
      {"<eZoneType>1</eZoneType><Heating>1</Heating>", 2, 2, 2, 1, 0, 1},
      {"<eZoneType>0</eZoneType><Cooling>0</Cooling>", 2, 2, 2, 1, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.body);
    CPrRoomType base;
    base.EquipUnit = base.PersonUnit = base.LightUnit = base.FAFUnit = CPrRoomType::UT_PER_AREA;
    base.FAFUnit = CPrRoomType::UT_PER_PERSON;
    const CPrRoomType rt = ReadXml(r.body);
    EXPECT_EQ(rt.EquipUnit, r.equipUnit);
    EXPECT_EQ(rt.PersonUnit, r.personUnit);
    EXPECT_EQ(rt.LightUnit, r.lightUnit);
    EXPECT_EQ(rt.FAFUnit, r.fafUnit);
    EXPECT_EQ(rt.Cooling, r.cooling);
    EXPECT_EQ(rt.Heating, r.heating);
  }
}

TEST(CPrRoomTypeXml, MissingAndOutOfOrderElementsKeepTheirFields) {
  // "SummerT" before "Name" is out of order: the search for "Name" passes it, and the search for
  // "SummerT" starts after "Name". A text that is not a number keeps the field's value.
  const CPrRoomType rt = ReadXml("<IsCustom>1</IsCustom><SummerT>27</SummerT><Name>late</Name>"
                                 "<WinterT>abc</WinterT><MassCo>0.8</MassCo>");
  EXPECT_EQ(rt.Name, "late");
  EXPECT_EQ(rt.SummerT, 25); // not found: its search began after "Name"
  EXPECT_EQ(rt.WinterT, CPrRoomType().WinterT);
  // Elements that are not found do not move the search position, so MassCo is still reached after
  // many absent fields.
  EXPECT_EQ(rt.MassCo, 0.8);
  EXPECT_EQ(rt.SummerFa, 50);
  // A custom type read with its building type takes the preset before the schedules that follow.
  const CPrRoomType hotel = ReadXml("<BldgType>宾馆建筑</BldgType><sLightSch>1*1</sLightSch>");
  EXPECT_EQ(hotel.sACSch, "24*1");
  EXPECT_EQ(hotel.sLightSch, "1*1");
  // IsCustom has to be read before BldgType, since it decides whether the preset is applied. Here
  // it is 0, so the office schedule from the constructor stays under the hotel name.
  const CPrRoomType fixedHotel = ReadXml("<IsCustom>0</IsCustom><BldgType>宾馆建筑</BldgType>");
  EXPECT_EQ(fixedHotel.sACSch, "6*0, 12*1, 6*0");
}

TEST(CPrRoomTypeXml, ImpElementsDecideTheOverrides) {
  CPrRoomType withDesign = ReadXml("<imp><design><SummerT>26</SummerT></design></imp>");
  EXPECT_TRUE(withDesign.HasSummerTempDesign());
  EXPECT_FALSE(withDesign.HasWinterTempDesign());
  // A design element that lacks the lighting entries leaves them at their defaults: switch off,
  // 300 and 78.
  EXPECT_FALSE(withDesign.GetDesign().NotUseLightQ);
  EXPECT_EQ(withDesign.GetIlluminace(), 300);
  EXPECT_EQ(withDesign.GetEffOfLight(), 78);

  // Without "schs" the schedule overrides are emptied; without "design" the design part is reset.
  CMarkup xml("<RmType><imp><design><WinterT>5</WinterT></design></imp></RmType>");
  xml.FindElem("RmType");
  xml.IntoElem();
  CPrRoomType rt;
  // These overrides are set before loading to show that an imp element replaces the whole part:
  // the schedule override and the summer temperature go, and only the winter temperature from the
  // document remains.
  rt.SetACSch("1*1");
  rt.SetSummerTempDesign(30);
  rt.LoadFrom(xml);
  EXPECT_TRUE(rt.ACSchIsDefault());
  EXPECT_FALSE(rt.HasSummerTempDesign());
  EXPECT_TRUE(rt.HasWinterTempDesign());

  CPrRoomType onlySchs = ReadXml("<imp><schs><ACWEH>24*0</ACWEH></schs></imp>");
  EXPECT_EQ(onlySchs.GetSchedule().ACWEH, "24*0");
  EXPECT_TRUE(onlySchs.ACSchIsDefault());
  EXPECT_TRUE(onlySchs.PersonSchWEHIsDefault());

  // Without "imp" the owned part keeps its values.
  CMarkup none("<RmType><Name>x</Name></RmType>");
  none.FindElem("RmType");
  none.IntoElem();
  CPrRoomType kept;
  kept.SetACSch("2*1");
  kept.LoadFrom(none);
  EXPECT_EQ(kept.GetACSch(0), "2*1");
}

TEST(CPrRoomTypeXml, DesignWithOnlyTheSwitchWritesTheThreeLightingValues) {
  CPrRoomType rt;
  rt.GetDesign().NotUseLightQ = true;
  // The switch alone makes the design part worth saving. Unassigned overrides are left out of the
  // element instead of being written as -9999, so the text below holds just the three lighting
  // values.
  EXPECT_TRUE(rt.GetDesign().IsNeedSave());
  const std::string doc = WriteXml(rt);
  const size_t design = doc.find("<design>");
  ASSERT_NE(design, std::string::npos);
  const std::string inner = doc.substr(design, doc.find("</design>") - design);
  EXPECT_EQ(inner, "<design>\r\n<NotUseLightQ>1</NotUseLightQ>\r\n<Illuminace>300</Illuminace>\r\n"
                   "<EffOfLight>78</EffOfLight>\r\n");
}

// --- Archive ---

// Little-endian bytes and length-prefixed code-page-936 texts, written without CArchive.
class Bytes {
public:
  // The cast to unsigned comes before the shift so that negative values give their two's
  // complement bytes: -1 becomes four bytes FF, as the version test needs.
  Bytes& I(int v) {
    for (int i = 0; i < 4; ++i)
      m_s.push_back(static_cast<char>((static_cast<unsigned>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& D(double v) {
    unsigned char raw[8];
    std::memcpy(raw, &v, 8);
    m_s.append(reinterpret_cast<const char*>(raw), 8); // the test host is little-endian
    return *this;
  }
  // The length prefix counts code page 936 bytes, not characters: "宾馆建筑" is stored as 8 followed
  // by 8 bytes. The check below 255 keeps every text within the one-byte prefix, the only form
  // this class writes.
  Bytes& S(const std::string& utf8) {
    std::string cp;
    EXPECT_TRUE(Cp936FromUtf8(utf8, cp));
    EXPECT_LT(cp.size(), 255u);
    m_s.push_back(static_cast<char>(cp.size()));
    m_s += cp;
    return *this;
  }
  const std::string& str() const { return m_s; }

private:
  std::string m_s;
};

// The archive record of FullySet(), field by field in archive order, for version `v`.
std::string ExpectedArchive(int v) {
  // The order of these calls is the file format, so it must not follow a reordering of the fields.
  // Version 2 adds bDoe2UseToltalHG, 4 the three day schedule names, 5 the cooling and heating
  // flags, 6 the copy flag and source name. Version 3 has the same layout as 2. Design and
  // schedule overrides set by FullySet are not part of the record.
  const CPrRoomType rt = FullySet();
  Bytes b;
  b.I(v).S(rt.Name).S(rt.BldgType).I(rt.IsCustom).D(rt.dTemperature).I(rt.eZoneType).D(rt.dFurnFraction);
  b.I(rt.eFurnType).D(rt.dFurnWeight).D(rt.dFloorWeight).D(rt.SummerT).D(rt.WinterT).D(rt.SummerFa);
  b.D(rt.WinterFa).S(rt.sRestDay).S(rt.sACSch).S(rt.sPersonSch).S(rt.sLightSch).S(rt.sEquipSch).S(rt.csACSch);
  b.S(rt.sWorkHighTSch).S(rt.sWorkLowTSch).S(rt.sRestHighTSch).S(rt.sRestLowTSch).S(rt.csHighTSchName);
  b.S(rt.csLowTSchName).I(rt.EquipUnit).D(rt.Equip).I(rt.EquipWC).I(rt.EquipST).I(rt.EquipET);
  b.S(rt.csEquipSchName);
  if (v >= 4)
    b.S(rt.EquipDaySch);
  b.I(rt.PersonUnit).D(rt.People).D(rt.MassCo).I(rt.LabLev).D(rt.dPerSensHG).D(rt.dPerLatHG);
  if (v >= 2)
    b.I(rt.bDoe2UseToltalHG);
  b.I(rt.PersonST).I(rt.PersonET).S(rt.csBodySchName);
  if (v >= 4)
    b.S(rt.BodyDaySch);
  b.I(rt.LightUnit).D(rt.Light).I(rt.eLightType).I(rt.LightType).I(rt.iLightStartTime).I(rt.iLightEndTime);
  b.S(rt.csLightSchName);
  if (v >= 4)
    b.S(rt.LightDaySch);
  b.I(rt.FAFUnit).D(rt.FreshAirFlow).I(rt.ePointType).D(rt.dFreshAirPointTemp).D(rt.dFreshAirPointDamp);
  b.I(rt.eHeatReclaimType).D(rt.dReclaimPointTemp).D(rt.dReclaimPointDamp).D(rt.dExcludeAirFlow);
  b.D(rt.dEntirelyHeatExchangeRatio).D(rt.dObviousHeatExchangeRatio).D(rt.dDampExchangeRatio);
  b.I(rt.OWetUnit).D(rt.OWet).I(rt.OColdUnit).D(rt.OCold).I(rt.OHeatUnit).D(rt.OHeat);
  b.D(rt.InterModiCo).D(rt.LightModiCo).D(rt.OtherModiCo);
  if (v >= 5)
    b.I(rt.Cooling).I(rt.Heating);
  if (v >= 6)
    b.I(rt.IsCopyFixed).S(rt.CopySourceName);
  return b.str();
}

TEST(CPrRoomTypeArchive, StoredBytesEqualAnIndependentStream) {
  CMemFile file;
  {
    // The inner scope ends the archive before the bytes are taken, because CArchive buffers its
    // output and flushes it on closing.
    CArchive ar(&file, CArchive::store);
    CPrRoomType rt = FullySet();
    rt.Serialize(ar);
  }
  EXPECT_EQ(file.Detach(), ExpectedArchive(6));
}

TEST(CPrRoomTypeArchive, OlderVersionsLeaveTheFieldsTheyLack) {
  for (int v = 1; v <= 6; ++v) {
    SCOPED_TRACE(v);
    CMemFile file(ExpectedArchive(v));
    CArchive ar(&file, CArchive::load);
    CPrRoomType rt;
    // These fields get recognisable values before loading, so a field that the older version lacks
    // can be told from one that was read.
    rt.EquipDaySch = "keep";
    rt.IsCopyFixed = 0;
    rt.CopySourceName = "keep";
    rt.Cooling = rt.Heating = 1;
    rt.Serialize(ar);
    const CPrRoomType full = FullySet();
    EXPECT_EQ(rt.Name, full.Name);
    EXPECT_EQ(rt.BldgType, full.BldgType);
    EXPECT_EQ(rt.sACSch, full.sACSch); // read plain, no preset
    EXPECT_EQ(rt.OHeat, full.OHeat);
    EXPECT_EQ(rt.EquipDaySch, v >= 4 ? full.EquipDaySch : "keep");
    EXPECT_EQ(rt.bDoe2UseToltalHG, v >= 2 ? 1 : 0);
    EXPECT_EQ(rt.Heating, v >= 5 ? full.Heating : 1);
    // Cooling shows the version 5 step: the record holds 0, so 1 remains below version 5 and 0
    // appears from there on.
    EXPECT_EQ(rt.Cooling, v >= 5 ? full.Cooling : 1);
    EXPECT_EQ(rt.IsCopyFixed, v >= 6 ? 1 : 0);
    EXPECT_EQ(rt.CopySourceName, v >= 6 ? full.CopySourceName : "keep");
    // Nothing may be left over. A reader that skipped a field of the given version would leave
    // bytes here, even if the fields checked above happened to agree.
    EXPECT_EQ(ar.GetRemaining(), 0u);
  }
}

TEST(CPrRoomTypeArchive, VersionsOutsideOneToSixThrowTheFileException) {
  for (int v : {0, 7, -1}) {
    // A name follows the version so that there is something to read. The version must be checked
    // before any field is changed, which is why the name is still "before" after the exception.
    CMemFile file(Bytes().I(v).S("x").str());
    CArchive ar(&file, CArchive::load);
    CPrRoomType rt;
    rt.Name = "before";
    try {
      rt.Serialize(ar);
      ADD_FAILURE() << "version " << v << " was read";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::none);
      EXPECT_EQ(e.m_lOsError, -1);
      EXPECT_TRUE(e.m_strFileName.empty());
    }
    EXPECT_EQ(rt.Name, "before");
  }
}

} // namespace

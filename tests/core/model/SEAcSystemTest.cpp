// SEAcSystemTest.cpp - one air-conditioning system: defaults and DOE-2 keywords, initialisation by
// project, heat recovery, days off against a calendar of 2001 computed here with <chrono>,
// schedules and equipment energy, ratios, the comparators and the nine space orders, parameter
// equality and the XML form.
#include "core/model/AcSystemFixture.h"
#include "core/settings/SettingsTestUtil.h"

#include "model/SEAcSystem.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/SGlobalSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using SEAcSystemS = SEAcSystem;

// Returns the record by value and sets only name, count and power, so the measure flags keep what
// the constructor gave them. Callers that need a flag set it on this value first and then hand a
// heap copy to an equipment list, as the fan with measure A does below.
CPowerEquipPara Record(CPowerEquipPara::TEquipType type, const char* name, int count, float power) {
  CPowerEquipPara r(type);
  r.Name = name;
  r.nCount = count;
  r.nPower = power;
  return r;
}

// The applied standard read from a standard file of the given [DOE2] keys; the previous one back at
// the end.
class StdDoe2Keys {
public:
  // The applied standard is copied in the initialiser list, so the copy is complete before the
  // body loads anything over it.
  explicit StdDoe2Keys(const std::string& keys) : m_saved(CVesStdSetting::g_stdSet) {
    // Write takes a path relative to the temporary root, while LoadFromFile gets the full path.
    // The caller passes only the key lines, each with its own newline, because the section header
    // is put in front here.
    m_root.Write("sys/STD/t.std", "[DOE2]\n" + keys);
    EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Dir() + "/sys/STD/t.std"));
  }
  // The body runs before the members are destroyed, so the old standard is back before the
  // temporary root goes. In the loops below this happens at the end of each round, and no order
  // leaks into the next one.
  ~StdDoe2Keys() { CVesStdSetting::g_stdSet = m_saved; }
  // Copying is barred because a copy would write its own saved standard back a second time, at the
  // end of a different scope.
  StdDoe2Keys(const StdDoe2Keys&) = delete;
  StdDoe2Keys& operator=(const StdDoe2Keys&) = delete;

  // Lets a test put its own sys/vesk.ini into the same root as the standard file.
  TempInstall& Root() { return m_root; }

private:
  CVesStdSetting m_saved;
  TempInstall m_root;
};

// Working days and other days of 2001 by the civil calendar (the independent oracle).
void CalendarDays(bool vacations, int winter[4], int summer[4], int& work, int& other) {
  using namespace std::chrono;
  // Both counters are cleared here, so callers can pass the same variables again without resetting
  // them.
  work = other = 0;
  // The range is half open: it starts on 1 January 2001 and stops before 1 January 2002, which
  // gives 365 rounds.
  for (sys_days d = sys_days{year{2001} / January / 1}; d < sys_days{year{2002} / January / 1}; d += days{1}) {
    const year_month_day ymd{d};
    // The chrono month converts to unsigned only explicitly, hence the two casts. The day below
    // needs the same.
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const weekday wd{d};
    // Month and day in one number make dates comparable as integers: 19 January is 119 and 16
    // February is 216. This holds only for ranges inside one year; a vacation running over New
    // Year would match no day.
    const int md = m * 100 + day;
    // Off without any vacation are weekends, 1 January and the first seven days of February, May
    // and October. 2001 has 261 weekdays; less the Monday 1 January and five weekdays in each of
    // the three weeks that leaves 245.
    bool off = wd == Saturday || wd == Sunday || md == 101 || (day <= 7 && (m == 2 || m == 5 || m == 10));
    // The arrays hold start month, start day, end month and end day, with both ends included. Days
    // already off are not looked at again, so a Saturday inside a vacation counts once.
    if (!off && vacations)
      off = (md >= winter[0] * 100 + winter[1] && md <= winter[2] * 100 + winter[3]) ||
            (md >= summer[0] * 100 + summer[1] && md <= summer[2] * 100 + summer[3]);
    // Each day raises exactly one counter, so the two always add up to 365: 245 + 120, or 192 +
    // 173 with vacations.
    ++(off ? other : work);
  }
}

} // namespace

TEST(SEAcSystem, defaults_and_keywords) {
  const SEAcSystemS s;
  EXPECT_EQ(s.Label, "");
  EXPECT_EQ(s.SysType, 0);
  EXPECT_FALSE(s.UseEER);
  EXPECT_DOUBLE_EQ(s.CoolingEER, 2.3);
  EXPECT_DOUBLE_EQ(s.HeatingEER, 1.9);
  EXPECT_EQ(s.HeatSource, 1);
  EXPECT_FALSE(s.SupplyTLimit);
  EXPECT_DOUBLE_EQ(s.MaxSupplyT, 40.0);
  EXPECT_DOUBLE_EQ(s.MinSupplyT, 12.8);
  EXPECT_EQ(s.AcType, 0);
  EXPECT_DOUBLE_EQ(s.Eta, 0.0);
  EXPECT_DOUBLE_EQ(s.Zeta, 1.0);
  EXPECT_EQ(s.EtaType, 0);
  EXPECT_EQ(s.AirEquip.Fans.NameEn, "Fan");
  EXPECT_EQ(s.AirEquip.FanCoils.NameEn, "FanCoil");
  EXPECT_EQ(s.AirEquip.Others.NameEn, "OtherAirSystem");
  EXPECT_EQ(s.GetSpaceCount(), 0);

  // A null pointer in either text means that the getter is expected to return null itself.
  struct Case {
    int type, source;
    const char *sys, *heat;
  };
  // The two keywords are chosen separately: type 8 has no system keyword but still reports hot
  // water. Types 1 and 3 answer HEAT-PUMP even with source 1, and type 3 does so with source 2 as
  // well, which has no keyword under type 0.
  const Case cases[] = {
      {0, 1, "TPFC", "HOT-WATER"}, {0, 0, "TPFC", "HEAT-PUMP"}, {1, 1, "RESYS", "HEAT-PUMP"},
      {2, 1, "FPFC", "HOT-WATER"}, {3, 1, "RESYS", "HEAT-PUMP"}, {4, 0, "SUM", "HEAT-PUMP"},
      {5, 1, "TPFC", "HOT-WATER"}, {6, 1, "TPFC", "HOT-WATER"}, {7, 1, "TPFC", "HOT-WATER"},
      {8, 1, nullptr, "HOT-WATER"}, {0, 2, "TPFC", nullptr},    {3, 2, "RESYS", "HEAT-PUMP"},
      {-1, 0, nullptr, "HEAT-PUMP"},
  };
  for (const Case& c : cases) {
    SEAcSystemS t;
    t.SysType = c.type;
    t.HeatSource = c.source;
    const char* sys = t.GetSysTypeStr();
    const char* heat = t.GetHeatSourceStr();
    // Null is turned into the text "null" on both sides, because building a std::string from a
    // null pointer is undefined.
    EXPECT_EQ(sys ? std::string(sys) : "null", c.sys ? c.sys : "null") << c.type << "/" << c.source;
    EXPECT_EQ(heat ? std::string(heat) : "null", c.heat ? c.heat : "null") << c.type << "/" << c.source;
  }
}

// The ideal systems of the energy-efficiency calculation override every type while the current
// working set computes an efficiency kind (label mode) or the total energy index.
TEST(SEAcSystem, ideal_systems_of_the_efficiency_calculation) {
  GlobalSettingsGuard guard;
  TWorkSet ws;
  // The global settings now point at a local object, so the pointer must not be used once this
  // test has ended.
  TestSettings().workSet = &ws;
  SEAcSystemS s;
  s.SysType = SEAcSystemS::kMultiSplit;
  s.HeatSource = SEAcSystemS::kHeatPump;
  // With kind 35 the system's own multi-split type and heat pump are overridden in both keywords.
  ws.SetEnType(35);
  EXPECT_STREQ(s.GetSysTypeStr(), "TPFC");
  EXPECT_STREQ(s.GetHeatSourceStr(), "HOT-WATER");
  // With the switch off, the same kind 35 falls back to the system's own type.
  veskSet.SetNXJS_AllUseSumSystem(false);
  EXPECT_STREQ(s.GetSysTypeStr(), "RESYS");
  // The switch goes on again before the kind changes, so the RESYS that follows is due to kind 4
  // alone.
  veskSet.SetNXJS_AllUseSumSystem(true);
  ws.SetEnType(4);
  EXPECT_STREQ(s.GetSysTypeStr(), "RESYS");
  // Without a working set nothing overrides the system, and its own heat pump is reported.
  TestSettings().workSet = nullptr;
  EXPECT_STREQ(s.GetHeatSourceStr(), "HEAT-PUMP");
}

TEST(SEAcSystem, init_by_project_type_switches_and_standard) {
  GlobalSettingsGuard guard;
  ScopedValue<SGlobalSetting> arch(archSet);
  struct Case {
    const char* what;
    int project;
    bool sum, delta8;
    int product;
    int type, source;
    bool limit;
    double maxT, minT;
  };
  // Summation gives type 2 with source 1 for both project types. Under product 1 only public
  // projects limit the supply temperature, to 28/16 with the 8 K switch and 25/21 without it.
  // Product 4 limits both project types and uses its own pair of temperatures.
  const Case cases[] = {
      {"residential", 1, false, true, 1, 1, 0, false, 40.0, 12.8},
      {"residential, summation", 1, true, true, 1, 2, 1, false, 40.0, 12.8},
      {"public, 8 K", 2, false, true, 1, 0, 1, true, 28.0, 16.0},
      {"public", 2, false, false, 1, 0, 1, true, 25.0, 21.0},
      {"public, summation", 2, true, false, 1, 2, 1, true, 25.0, 21.0},
      {"residential, sibling mode", 1, false, true, 4, 1, 0, true, 40.555556, 12.777778},
      {"public, sibling mode", 2, false, true, 4, 0, 1, true, 40.555556, 12.777778},
  };
  for (const Case& c : cases) {
    CCurEnvSetting env;
    env.SetProjectType(c.project);
    // All three switches are set in each round, so no row depends on the one before it.
    veskSet.SetDOE_SUM_SYSTEM(c.sum);
    veskSet.SetSupplyAirDeltaT8(c.delta8);
    archSet.m_nProductKind = c.product;
    SEAcSystemS s;
    // These two fields get values other than their defaults to show both sides of ReInit: the EER
    // switch must go back to false, while the note must survive.
    s.UseEER = true;
    s.Note = "kept";
    s.ReInit(env);
    EXPECT_EQ(s.SysType, c.type) << c.what;
    EXPECT_EQ(s.HeatSource, c.source) << c.what;
    EXPECT_FALSE(s.UseEER) << c.what;
    EXPECT_EQ(s.SupplyTLimit, c.limit) << c.what;
    EXPECT_DOUBLE_EQ(s.MaxSupplyT, c.maxT) << c.what;
    EXPECT_DOUBLE_EQ(s.MinSupplyT, c.minT) << c.what;
    EXPECT_EQ(s.Note, "kept") << c.what;
  }
  // The last row left product 4 behind. Summation off and product 1 give the forced type below a
  // known starting point.
  veskSet.SetDOE_SUM_SYSTEM(0);
  archSet.m_nProductKind = 1;
  // A standard that forces a type wins over the residential type 1 and over the summation switch.
  StdDoe2Keys forced("强制指定系统类型=0\n");
  CCurEnvSetting residential;
  residential.SetProjectType(1);
  SEAcSystemS s;
  s.Init(residential);
  // Without the forcing key this project would get type 1. The heat source stays 0 as for a
  // residential project, although a public project with the same type 0 gets source 1.
  EXPECT_EQ(s.SysType, 0);
  EXPECT_EQ(s.HeatSource, 0);
  veskSet.SetDOE_SUM_SYSTEM(1);
  s.Init(residential);
  EXPECT_EQ(s.SysType, 0);
}

TEST(SEAcSystem, heat_recovery) {
  struct Case {
    int type;
    double eta, zeta, ratio, ratioX, ratioQ;
  };
  // The factor is the share of the load that remains after recovery: 1 - 0.6 × 0.8 = 0.52, and 1.0
  // where nothing is recovered. Type 2 lowers the first two factors but leaves the Q one at 1.0.
  const Case cases[] = {
      {2, 0.6, 0.8, 0.52, 0.52, 1.0},  // sensible only: no total-heat recovery
      {1, 0.6, 0.8, 0.52, 0.52, 0.52}, // total heat
      {0, 0.6, 0.8, 1.0, 1.0, 1.0},    // none
  };
  for (const Case& c : cases) {
    SEAcSystemS s;
    s.EtaType = c.type;
    s.Eta = c.eta;
    s.Zeta = c.zeta;
    EXPECT_NEAR(s.CalRecRatio(), c.ratio, 1e-12) << c.type;
    EXPECT_NEAR(s.CalRecRatioX(), c.ratioX, 1e-12) << c.type;
    EXPECT_NEAR(s.CalRecRatioQ(), c.ratioQ, 1e-12) << c.type;
  }
}

TEST(SEAcSystem, reference_year_days_follow_the_calendar) {
  TempInstall root;
  // These are the vacations expected while no settings file has been written. The oracle gets them
  // as arguments, whereas the tested code has to come up with them itself.
  int winter[4] = {1, 19, 2, 16}, summer[4] = {7, 12, 8, 31};
  int work = 0, other = 0, w = 0, o = 0;
  SEAcSystemS::CountReferenceYearDays(false, work, other);
  CalendarDays(false, winter, summer, w, o);
  EXPECT_EQ(work, w);
  EXPECT_EQ(other, o);
  // The literal counts also pin the oracle, so an error shared by both computations would still
  // show.
  EXPECT_EQ(work, 245);
  EXPECT_EQ(other, 120);
  SEAcSystemS::CountReferenceYearDays(true, work, other);
  CalendarDays(true, winter, summer, w, o);
  EXPECT_EQ(work, w);
  EXPECT_EQ(other, o);
  // The winter vacation holds 21 weekdays, five of them already off in the first week of February,
  // which takes 16. The summer one takes 37, so 245 - 16 - 37 = 192.
  EXPECT_EQ(work, 192);
  EXPECT_EQ(other, 173);
  // Other vacations from the settings file, one ending on a Saturday and one holding October 1-7.
  ASSERT_TRUE(root.Write("sys/vesk.ini", "[寒暑假日期]\n寒假开始月=1\n寒假开始日=5\n寒假结束月=3\n寒假结束日=3\n"
                                         "暑假开始月=9\n暑假开始日=20\n暑假结束月=10\n暑假结束日=10\n"));
  // The same dates as in the file. Winter takes 41 - 5 = 36 working days and summer 15 - 5 = 10,
  // because the February and October weeks are already off. That leaves 199 working days and 166
  // others.
  int winter2[4] = {1, 5, 3, 3}, summer2[4] = {9, 20, 10, 10};
  SEAcSystemS::CountReferenceYearDays(true, work, other);
  CalendarDays(true, winter2, summer2, w, o);
  EXPECT_EQ(work, w);
  EXPECT_EQ(other, o);
}

TEST(SEAcSystem, schedule_sums) {
  struct Case {
    const char* text;
    long long hours;
  };
  // An item is either count*value or a value standing for one hour, so "6*1 , 2" gives 6 + 2 = 8,
  // blanks ignored. A list with an unreadable item gives 0 even if a good one follows: "3*x,4" is
  // not 4. "2*1.5" gives 2, so the fraction adds nothing.
  const Case cases[] = {
      {"8*0,10*1,6*0", 10}, {"1,1,1", 3},     {"2*3*4", 0},  {"24*1", 24},   {"24*0", 0},
      {"", 0},              {"a,2,b*3", 0},   {"3*x,4", 0},  {"2*3*4,5", 0}, {" 6*1 , 2", 8},
      {"12x*1", 0},         {"-2*1,5", 5}, // a negative count takes no hours away
      {"24*1,-5*1", 24},    {"2*1.5", 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SEAcSystemS::SumSchedule(c.text), c.hours) << c.text;
}

// Without schedules of its own or of a room type the system runs 24 hours on the 245 working days
// and not at all on the others: 5880 hours of a fan-coil group of 10 × 0.05 kW (no measures).
TEST(SEAcSystem, equipment_energy_over_the_switched_on_hours) {
  TempInstall root;
  SEAcSystemS s;
  // The list gets a heap copy of the record, which the test does not delete.
  ASSERT_TRUE(s.AirEquip.FanCoils.Append(new CPowerEquipPara(Record(CPowerEquipPara::FanCoil, "风机盘管1", 10, 0.05f))));
  EXPECT_EQ(s.GetACSch(), "24*1");
  EXPECT_EQ(s.GetACSchWEH(), "24*0");
  // The expected energy is 2940 kWh. The float 0.05 is not exact and its error grows with the
  // hours, hence the wide tolerance.
  EXPECT_NEAR(s.CalAirEquipEnergy(), 5880 * 10 * 0.05, 1e-3); // the power is a float
  // Own schedules, and vacations taken: 192 × 10 + 173 × 3 hours, fans 2 × 1.5 kW with measure A.
  s.SetACSch("8*0,10*1,6*0");
  // Three items of one hour each make 3 hours on every day that is not a working day.
  s.SetACSchWEH("1,1,1");
  s.SetIncSummerWinterHoliday(true);
  CPowerEquipPara fan = Record(CPowerEquipPara::Fan, "风机1", 2, 1.5f);
  // The flag must be set before the record is copied into the list, since the copy is what the
  // system reads.
  fan.bHas_a = 1;
  ASSERT_TRUE(s.AirEquip.Fans.Append(new CPowerEquipPara(fan)));
  // 1920 + 519 = 2439 hours. Measure A scales the fans' 3.0 kW by 0.7 to 2.1 kW, the fan coils
  // stay at 0.5 kW, and the sum is 2439 × 2.6 = 6341.4.
  const int hours = 192 * 10 + 173 * 3;
  EXPECT_NEAR(s.CalAirEquipEnergy(), hours * (0.5 + 0.7 * 3.0), 1e-3);
  // A null schedule is accepted and stored as empty text.
  s.SetACSch(nullptr);
  EXPECT_EQ(s.ACSch, "");
}

// A residential project takes no vacations off; a public one takes them for a school room or by the
// switch; the room type supplies the schedules the system leaves empty.
TEST(SEAcSystem, vacations_and_room_type_schedules) {
  AcModel m;
  SEAcSystemS s;
  // The classroom is created but not added yet, so the first check sees a system with only an
  // ordinary room.
  SESpace* classroom = m.Room(m.storey1, "101", 5, 6, 3, kClassRoom);
  s.AddSpace(m.Room(m.storey1, "102", 4, 5, 3, kAcRoom));
  EXPECT_FALSE(s.IsHasSchoolRoom());
  s.AddSpace(classroom);
  // The room list is unchanged here: the residential project type alone makes the school room not
  // count.
  m.ws.m_curEnvSetting.SetProjectType(1);
  EXPECT_FALSE(s.IsHasSchoolRoom());
  EXPECT_FALSE(s.IsIncSummerWinterHoliday());
  // Even the explicit switch is overruled by a residential project.
  s.SetIncSummerWinterHoliday(true);
  EXPECT_FALSE(s.IsIncSummerWinterHoliday());
  m.ws.m_curEnvSetting.SetProjectType(2);
  EXPECT_TRUE(s.IsHasSchoolRoom());
  // The switch is turned off to show that the school room alone is enough in a public project.
  s.SetIncSummerWinterHoliday(false);
  EXPECT_TRUE(s.IsIncSummerWinterHoliday());
  // With the classroom gone and the switch off, neither reason for vacations is left.
  s.RemoveSpace(classroom);
  EXPECT_FALSE(s.IsIncSummerWinterHoliday());

  // Only room 102 is still served, so the schedules come from its room type.
  CPrRoomType* type = CWorkSetRoomTypes::Of(&m.ws)->GetRoomType(kAcRoom);
  ASSERT_NE(type, nullptr);
  type->SetACSch("8*0,12*1,4*0");
  type->SetACSchWEH("6*1");
  EXPECT_EQ(s.GetACSch(), "8*0,12*1,4*0");
  EXPECT_EQ(s.GetACSchWEH(), "6*1");
  // An own working-day schedule wins over the room type's. The schedule for the other days was not
  // set and still comes from the type.
  s.SetACSch("1*1");
  EXPECT_EQ(s.GetACSch(), "1*1");
}

TEST(SEAcSystem, ratios_over_the_spaces) {
  AcModel m;
  SEAcSystemS s;
  // The ratio starts at 7.0 so that the zero checked below must have been written by the failing
  // call.
  double ratio = 7.0, win = 0.0, env = 0.0;
  EXPECT_FALSE(s.CalWinRatio(Vesk::kSouth, ratio, win, env));
  EXPECT_EQ(ratio, 0.0);
  double open = 0.0, floor = 0.0;
  // Unlike the window ratio, this one succeeds on an empty system and reports 0 instead of
  // dividing by a zero floor area.
  EXPECT_TRUE(s.CalOpenRatio2Ground(open, floor, ratio));
  EXPECT_EQ(ratio, 0.0);

  SESpace* a = m.Room(m.storey1, "101", 5, 4, 3);
  SESpace* b = m.Room(m.storey1, "102", 5, 6, 3);
  // The south wall of the first room is 5 × 3 = 15 with a 2 × 1.5 = 3 window; the second adds
  // another 15 with a window of 4.5.
  m.WallWithWindow(a, 5, Vesk::kSouth, 2, 1.5);
  m.WallWithWindow(b, 5, Vesk::kSouth, 3, 1.5);
  m.WallWithWindow(b, 6, Vesk::kEast, 1, 1);
  s.AddSpace(a);
  s.AddSpace(b);
  s.AddSpace(a); // already served
  EXPECT_EQ(s.GetSpaceCount(), 2);
  ASSERT_TRUE(s.CalWinRatio(Vesk::kSouth, ratio, win, env));
  EXPECT_NEAR(win, 3.0 + 4.5, 1e-9);
  EXPECT_NEAR(env, 2 * 5 * 3.0, 1e-9);
  EXPECT_NEAR(ratio, 7.5 / 30.0, 1e-9);
  // The undetermined orientation takes all walls together: windows 3 + 4.5 + 1 = 8.5 over walls 15
  // + 15 + 18 = 48.
  ASSERT_TRUE(s.CalWinRatio(Vesk::kOrientUndetermined, ratio, win, env));
  EXPECT_NEAR(ratio, 8.5 / 48.0, 1e-9);
  // There is no north wall, so the call fails and clears the ratio left by the previous call.
  EXPECT_FALSE(s.CalWinRatio(Vesk::kNorth, ratio, win, env));
  EXPECT_EQ(ratio, 0.0);
  EXPECT_TRUE(s.CalOpenRatio2Ground(open, floor, ratio));
  EXPECT_NEAR(floor, 50.0, 1e-9);
}

TEST(SEAcSystem, space_membership_and_the_zone_to_condition) {
  AcModel m;
  SEAcSystemS s;
  // On an empty system both index functions answer -1, and "no space is conditioned" holds
  // trivially.
  EXPECT_EQ(s.Modify1ConditionedZone(), -1);
  EXPECT_EQ(s.FirstConditionedSpace(), -1);
  EXPECT_TRUE(s.IsAllSpaceNotConditioned());
  SESpace* r20 = m.Room(m.storey1, "101", 4, 5, 3, kPlainRoom);
  SESpace* r12a = m.Room(m.storey1, "102", 3, 4, 3, kPlainRoom);
  SESpace* r12b = m.Room(m.storey1, "103", 3, 4, 3, kAcRoom);
  for (SESpace* r : {r20, r12a, r12b})
    EXPECT_TRUE(s.AddSpace(r));
  // The result is an index into the order of adding: the conditioned room came third.
  EXPECT_EQ(s.FirstConditionedSpace(), 2);
  EXPECT_FALSE(s.IsAllSpaceNotConditioned());
  EXPECT_TRUE(s.RemoveSpace(r12b));
  EXPECT_FALSE(s.RemoveSpace(r12b));
  EXPECT_TRUE(s.IsAllSpaceNotConditioned());
  // Added again, the room stands last, at index 2.
  s.AddSpace(r12b);
  // The smallest area wins and, among equals, the first: rooms 102 and 103 both have 12 m2, so the
  // answer is 1. The call also changes the model by emptying that room's usage, while the other
  // rooms keep theirs.
  EXPECT_EQ(s.Modify1ConditionedZone(), 1);
  EXPECT_EQ(r12a->GetUsage(), "");
  EXPECT_EQ(r12b->GetUsage(), kAcRoom);
  EXPECT_EQ(r20->GetUsage(), kPlainRoom);
}

// Comparators never answer 0; equal values give 1 in both argument orders.
TEST(SEAcSystem, comparators_never_call_two_spaces_equal) {
  AcModel m;
  SESpace* a = m.Room(m.storey1, "A", 4, 5, 3, kAcRoom);
  SESpace* b = m.Room(m.storey1, "B", 5, 4, 3, kAcRoom);   // same area and volume
  SESpace* c = m.Room(m.storey1, "C", 4, 5, 3, kPlainRoom); // same, unconditioned
  using Cmp = int (*)(const SESpace*, const SESpace*);
  // All eight are checked with swapped arguments and with a space against itself. A result of 1
  // therefore does not prove that the first space belongs after the second, and the order of ties
  // is left to the sorting routine.
  for (Cmp cmp : {SEAcSystemS::CmpConditionVolumeD, SEAcSystemS::CmpConditionVolumeA, SEAcSystemS::CmpConditionAreaD, SEAcSystemS::CmpConditionAreaA,
                  SEAcSystemS::CmpVolumeD, SEAcSystemS::CmpVolumeA, SEAcSystemS::CmpAreaD, SEAcSystemS::CmpAreaA}) {
    EXPECT_EQ(cmp(a, b), 1);
    EXPECT_EQ(cmp(b, a), 1);
    EXPECT_EQ(cmp(a, a), 1);
  }
  // Area and volume are equal, so conditioning alone decides here, and this pair does get opposite
  // signs. The plain area comparison below ignores conditioning and is back at 1.
  EXPECT_EQ(SEAcSystemS::CmpConditionAreaD(a, c), -1);
  EXPECT_EQ(SEAcSystemS::CmpConditionAreaD(c, a), 1);
  EXPECT_EQ(SEAcSystemS::CmpAreaD(c, a), 1);
}

// The nine orders, by the standard's "系统房间排序" under zone-sort switch 2, on rooms whose areas,
// volumes and conditioning order them differently.
TEST(SEAcSystem, the_nine_space_orders) {
  AcModel m;
  // code, plan w × d, height, type, use area
  SESpace* p = m.Room(m.storey1, "P", 4, 5, 2.5, kAcRoom, "", 20);   // volume 50
  SESpace* q = m.Room(m.storey1, "Q", 3, 4, 3.0, kPlainRoom, "", 30); // volume 36
  SESpace* r = m.Room(m.storey1, "R", 5, 5, 3.0, kAcRoom, "", 10);   // volume 75
  SESpace* t = m.Room(m.storey1, "T", 2, 4, 2.0, kPlainRoom, "", 25); // volume 16
  // The order of adding, QTRP, equals none of the expected results, so a sort that did nothing
  // would fail in each row.
  const std::vector<SESpace*> drawn = {q, t, r, p};
  struct Case {
    int order;
    std::string codes;
  };
  // Orders 1 to 4 put the conditioned P and R first. Order 1 then goes by falling volume (75, 50,
  // then 36, 16) and order 3 by falling use area (20, 10, then 30, 25). Orders 5 to 8 ignore
  // conditioning: order 7 is use area 30, 25, 20, 10.
  const Case cases[] = {
      {0, "PQRT"}, {1, "RPQT"}, {2, "PRTQ"}, {3, "PRQT"}, {4, "RPTQ"},
      {5, "RPQT"}, {6, "TQPR"}, {7, "QTPR"}, {8, "RPTQ"}, {9, "RPQT"},
  };
  for (const Case& c : cases) {
    // The variable named std does not hide the namespace, since a name in front of :: is looked up
    // among namespaces and types only.
    StdDoe2Keys std("系统房间排序=" + std::to_string(c.order) + "\n");
    ASSERT_TRUE(std.Root().Write("sys/vesk.ini", "[DOE2]\n系统分区排序=2\n"));
    // The settings file must be written before this call, which brings the new sort switch into
    // veskSet.
    veskSet.InitGlobal();
    ASSERT_EQ(veskSet.GetSpcSort(), 2);
    SEAcSystemS s;
    for (SESpace* x : drawn)
      s.AddSpace(x);
    s.SortSpaces();
    std::string codes;
    for (int i = 0; i < s.GetSpaceCount(); ++i)
      codes += s.GetSpaces()[i]->GetCode();
    EXPECT_EQ(codes, c.codes) << "order " << c.order;
  }
  // The switch itself: 0 by code, 1 conditioned by volume, whatever the standard says.
  for (const auto& [sw, codes] : std::vector<std::pair<int, std::string>>{{0, "PQRT"}, {1, "RPQT"}}) {
    // Order 7 of the standard would give QTPR. Neither expected text matches it, so a switch of 0
    // or 1 must not consult the standard.
    StdDoe2Keys std("系统房间排序=7\n");
    ASSERT_TRUE(std.Root().Write("sys/vesk.ini", "[DOE2]\n系统分区排序=" + std::to_string(sw) + "\n"));
    veskSet.InitGlobal();
    SEAcSystemS s;
    for (SESpace* x : drawn)
      s.AddSpace(x);
    s.SortSpaces();
    std::string got;
    for (int i = 0; i < s.GetSpaceCount(); ++i)
      got += s.GetSpaces()[i]->GetCode();
    EXPECT_EQ(got, codes) << "switch " << sw;
  }
}

TEST(SEAcSystem, copies_and_parameter_equality) {
  AcModel m;
  SEAcSystemS a;
  a.Label = "A";
  a.SysType = 3;
  a.CoolingEER = 2.3;
  a.Note = "北区";
  a.ACSch = "8*1";
  ASSERT_TRUE(a.AirEquip.Fans.Append(new CPowerEquipPara(Record(CPowerEquipPara::Fan, "风机1", 2, 1.5f))));
  SESpace* room = m.Room(m.storey1, "101", 4, 5, 3);
  a.AddSpace(room);
  a.SetHandle("1F");

  // The copy refers to the same room but has equipment records of its own, so changing a fan in
  // one system leaves the other alone.
  const SEAcSystemS copy(a);
  EXPECT_EQ(copy.Label, "A");
  EXPECT_EQ(copy.GetSpaceCount(), 1);
  EXPECT_EQ(&copy.GetSpaces()[0], room);
  EXPECT_EQ(copy.GetHandle(), ""); // the model-object part is not copied
  EXPECT_EQ(copy.AirEquip.Fans.Length(), 1);
  EXPECT_NE(&copy.AirEquip.Fans[0], a.AirEquip.Fans[0]);
  // Equality holds although the handles differ, so the handle takes no part in it.
  EXPECT_TRUE(copy == a);

  SEAcSystemS b;
  b.Label = "B";
  // Takes over the parameters and equipment, but neither the label nor the spaces.
  b.SetAcParamer(a);
  EXPECT_EQ(b.Label, "B");
  EXPECT_EQ(b.GetSpaceCount(), 0);
  EXPECT_TRUE(b.IsEqualOfAcParamer(a));
  // The order goes by label, "B" after "A", although the parameters are equal.
  EXPECT_TRUE(b > a);
  EXPECT_FALSE(b == a);

  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to a plain function pointer.
    void (*change)(SEAcSystemS&);
    bool equal;
  };
  // Real values compare with a tolerance: 2.3009 still equals 2.3, 2.302 does not. Counts, flags,
  // texts and the number of records must match exactly.
  const Case cases[] = {
      {"cooling 2.3009", [](SEAcSystemS& s) { s.CoolingEER = 2.3009; }, true},
      {"cooling 2.302", [](SEAcSystemS& s) { s.CoolingEER = 2.302; }, false},
      {"heating", [](SEAcSystemS& s) { s.HeatingEER = 2.0; }, false},
      {"type", [](SEAcSystemS& s) { s.SysType = 1; }, false},
      {"note", [](SEAcSystemS& s) { s.Note = "南区"; }, false},
      {"schedule", [](SEAcSystemS& s) { s.ACSchWEH = "1*1"; }, false},
      {"vacations", [](SEAcSystemS& s) { s.SummerWinterHoliday = true; }, false},
      {"recovery", [](SEAcSystemS& s) { s.Eta = 0.0005; }, true},
      {"zeta", [](SEAcSystemS& s) { s.Zeta = 0.9; }, false},
      {"fan power within", [](SEAcSystemS& s) { s.AirEquip.Fans[0]->nPower = 1.5004f; }, true},
      {"fan count", [](SEAcSystemS& s) { s.AirEquip.Fans[0]->nCount = 3; }, false},
      {"fan measure", [](SEAcSystemS& s) { s.AirEquip.Fans[0]->bHas_b = 1; }, false},
      {"another record", [](SEAcSystemS& s) { s.AirEquip.Others.Append(new CPowerEquipPara(CPowerEquipPara::OtherAirSystem)); },
       false},
  };
  for (const Case& c : cases) {
    // Each row starts from a fresh copy of the parameters of a, so only the one change can make a
    // difference. Both directions are asked because equality has to be symmetric.
    SEAcSystemS x;
    x.SetAcParamer(a);
    c.change(x);
    EXPECT_EQ(x.IsEqualOfAcParamer(a), c.equal) << c.what;
    EXPECT_EQ(a.IsEqualOfAcParamer(x), c.equal) << c.what;
  }
}

TEST(SEAcSystem, labels_compare_by_code_page_936_bytes) {
  SEAcSystemS a, b;
  // "户" (BB A7) sorts after "z" in code page 936 and after "阿" (B0 A2); in UTF-8 "户" (E6 88 B7)
  // sorts before "阿" (E9 98 BF).
  a.Label = "户";
  b.Label = "阿";
  EXPECT_GT(SEAcSystemS::Compare(&a, &b), 0);
  const std::string key = "阿";
  // The key is the address of a label text, not of a system; the stored system comes first.
  EXPECT_EQ(SEAcSystemS::CompareByLabel(&b, &key), 0);
  EXPECT_GT(SEAcSystemS::CompareByLabel(&a, &key), 0);
}

TEST(SEAcSystem, xml_round_trip_with_general_reals) {
  SEAcSystemS a;
  // The ampersand here and the angle brackets in the note must be escaped on writing and come back
  // unchanged.
  a.Label = "户A&1";
  a.EtaType = 2;
  a.Eta = 0.65;
  a.Zeta = 0.8;
  a.AcType = 2;
  a.SysType = 7;
  a.UseEER = true;
  a.CoolingEER = 3.14159265;
  a.HeatingEER = 1e-7;
  a.HeatSource = 0;
  a.SupplyTLimit = true;
  a.MaxSupplyT = 40.555556;
  a.MinSupplyT = 12.777778;
  a.Note = "<备注>";
  a.ACSch = "8*0,10*1,6*0";
  a.ACSchWEH = "24*0";
  a.SummerWinterHoliday = true;
  ASSERT_TRUE(a.AirEquip.FanCoils.Append(new CPowerEquipPara(Record(CPowerEquipPara::FanCoil, "风机盘管1", 4, 0.06f))));
  CMarkup xml;
  // The caller creates the element and steps into it; SaveTo adds the fields at the current
  // position. Reading mirrors this with FindElem and IntoElem before LoadFrom.
  xml.AddElem("AcSys");
  xml.IntoElem();
  a.SaveTo(xml);
  xml.OutOfElem();
  // "%g": six significant digits.
  CMarkup check(xml.GetDoc());
  ASSERT_TRUE(check.FindElem("AcSys"));
  check.IntoElem();
  // FindElem moves forward from the current element, so these checks also fix the order in which
  // the fields are written.
  ASSERT_TRUE(check.FindElem("CoolingEER"));
  EXPECT_EQ(check.GetData(), "3.14159");
  ASSERT_TRUE(check.FindElem("HeatingEER"));
  EXPECT_EQ(check.GetData(), "1e-07");
  ASSERT_TRUE(check.FindElem("MaxSupplyT"));
  EXPECT_EQ(check.GetData(), "40.5556");
  ASSERT_TRUE(check.FindElem("DornAirEquipParar"));

  SEAcSystemS b;
  CMarkup read(xml.GetDoc());
  ASSERT_TRUE(read.FindElem("AcSys"));
  read.IntoElem();
  b.LoadFrom(read);
  EXPECT_EQ(b.Label, a.Label);
  EXPECT_EQ(b.Note, a.Note);
  EXPECT_EQ(b.ACSch, a.ACSch);
  EXPECT_DOUBLE_EQ(b.CoolingEER, 3.14159);
  EXPECT_DOUBLE_EQ(b.HeatingEER, 1e-7);
  EXPECT_DOUBLE_EQ(b.MaxSupplyT, 40.5556);
  // Rounding to six digits moved the cooling ratio by about 0.000003 and the temperature by about
  // 0.00004, both within the tolerance of the comparison.
  EXPECT_TRUE(b.IsEqualOfAcParamer(a));
  ASSERT_EQ(b.AirEquip.FanCoils.Length(), 1);
  EXPECT_EQ(b.AirEquip.FanCoils[0]->Name, "风机盘管1");

  // Missing elements keep the fields, unknown ones are passed over, and an element out of its place
  // hides the ones it passes (SysType before EtaType is not seen).
  SEAcSystemS c;
  c.Note = "kept";
  CMarkup partial("<AcSys><Junk>1</Junk><Label>X</Label><SysType>3</SysType><EtaType>2</EtaType>"
                  "<UseEER>abc</UseEER></AcSys>");
  ASSERT_TRUE(partial.FindElem("AcSys"));
  partial.IntoElem();
  c.LoadFrom(partial);
  EXPECT_EQ(c.Label, "X");
  EXPECT_EQ(c.EtaType, 2);
  EXPECT_EQ(c.SysType, 0);
  // The text "abc" is no number, so the switch keeps its default.
  EXPECT_FALSE(c.UseEER);
  EXPECT_EQ(c.Note, "kept");
  EXPECT_DOUBLE_EQ(c.CoolingEER, 2.3);
}

// A number of a stored system that is not one ("abc", "1,5", "nan", "3.2x") is named with the
// system's label and leaves its field as it was: never 0 nor the leading digits.
TEST(SEAcSystemXml, NumbersThatAreNotOneAreNamedAndLeaveTheirField) {
  for (const char* text : {"abc", "1,5", "nan", "1e400", "3.2x", ""}) {
    SCOPED_TRACE(text);
    SEAcSystemS c;
    // The heat source and the switch differ from their defaults, so a refused number that reset
    // them would be noticed.
    c.CoolingEER = 2.3;
    c.HeatSource = 2;
    c.UseEER = true;
    const std::string t = text;
    // The unreadable text goes into three fields, with a good HeatingEER between them, so reading
    // must carry on after a refusal.
    CMarkup xml("<AcSys><Label>甲</Label><UseEER>" + t + "</UseEER><CoolingEER>" + t + "</CoolingEER><HeatingEER>1.9</HeatingEER><HeatSource>" + t +
                "</HeatSource></AcSys>");
    ASSERT_TRUE(xml.FindElem("AcSys"));
    xml.IntoElem();
    // The capture has to exist before LoadFrom, which reports refused numbers while it reads.
    AdsOutCapture out;
    c.LoadFrom(xml);
    EXPECT_DOUBLE_EQ(c.CoolingEER, 2.3);
    EXPECT_EQ(c.HeatSource, 2);
    EXPECT_TRUE(c.UseEER);
    EXPECT_DOUBLE_EQ(c.HeatingEER, 1.9);
    // The message names the label, so the label must already be loaded when a number is refused.
    EXPECT_NE(out.Text().find("空调系统“甲”的CoolingEER“" + t + "”" + FiniteNumberRefusal(text)), std::string::npos)
        << out.Text();
  }
}

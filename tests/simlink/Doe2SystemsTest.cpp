// Doe2SystemsTest.cpp - the own SYSTEMS and PLANT text: ZONE blocks with their outside air and
// thermostat schedules, the residential thermostat schedules, SYSTEM blocks, plant assignment,
// report blocks and plant parameters, as golden text with the values recomputed here.
#include "BdlChecker.h"
#include "Doe2SystemsFixture.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include "CScheduleMgr.h"
#include "CYearSchedule.h"
#include "CDate.h"

namespace {

using Doe2SystemsStrings = std::vector<std::string>;

// Each block is compared whole, so an extra or missing line fails as surely as a wrong value.
// WriteZone finds the room type through the room's use text, which is why the rooms are given the
// type names as their usage.
TEST_F(Doe2Systems, zone_blocks_by_zone_type_and_fresh_air_unit) {
  Public();
  // The rows below depend on this figure: 1.0 air changes equals it and gets no outside-air line,
  // while 1.5 differs and is written. Change it together with those rows.
  doe2.m_dAirChange = 1.0;
  CPrRoomType* office = RoomType("办公室");
  CPrRoomType* store = RoomType("库房", 1);
  SESpace* room = Room("1001", "办公室");
  SESpace* plain = Room("1002", "库房");
  (void)store;

  // The type keeps the fixture's 20 and 26 °C, yet the unconditioned block must show 15.0 and
  // 31.0, and neither temperature schedules nor a thermostat line.
  auto file = NewFile();
  file->WriteZone(*plain);
  EXPECT_EQ(Lines(file->Text()), (Doe2SystemsStrings{"Rm-1002 ZONE ", "  ZONE-TYPE=UNCONDITIONED", "  $库房 SPACE-CONDITIONS",
                                          "  SIZING-OPTION = ADJUST-LOADS", "  DESIGN-HEAT-T = 15.0",
                                          "  DESIGN-COOL-T = 31.0", "  .."}));

  const struct {
    double fresh;
    int unit, personUnit;
    const char* line; // the outside-air line, or null for none
  } rows[] = {
      {120.0, 0, 0, "  O-A-CFM = 120.00"},
      {30.0, 1, 0, "  OA-FLOW/PER = 30.00"},
      {2.0, 2, 1, "  OA-FLOW/PER = 20.00"}, // 2 m³/(h·m²) × 10 m² per person
      {2.0, 2, 0, nullptr},                 // per floor area with persons not per area: nothing
      {1.0, 3, 0, nullptr},                 // the winter air changes: entered as infiltration
      {1.5, 3, 0, "  OA-CHANGES = 1.50"},
      {0.0, 1, 0, nullptr},
  };
  // Only the row per floor area with persons per area uses this: 2.0 × 10 = 20.00. The 120.00 and
  // 30.00 rows print their flow unchanged.
  office->People = 10.0;
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.fresh << " unit " << r.unit);
    // The type is changed in place, since the room reaches it by name and the list holds this same
    // object. A new writer per row keeps the text down to a single block, because a writer's text
    // accumulates.
    office->FreshAirFlow = r.fresh;
    office->FAFUnit = static_cast<tagPrRoomType::UnitType>(r.unit);
    office->PersonUnit = static_cast<tagPrRoomType::UnitType>(r.personUnit);
    auto f = NewFile();
    f->WriteZone(*room);
    Doe2SystemsStrings expected{"Rm-1001 ZONE ", "  ZONE-TYPE=CONDITIONED", "  $办公室 SPACE-CONDITIONS",
                     "  SIZING-OPTION = ADJUST-LOADS", "  COOL-TEMP-SCH = YearSch4 $ 办公室",
                     "  HEAT-TEMP-SCH = YearSch5 $ 办公室", "  DESIGN-HEAT-T = 20.0", "  DESIGN-COOL-T = 26.0"};
    // A null line adds nothing, so the block is expected to have 10 lines instead of 11. This
    // shows that the writer drops the line altogether and does not print a zero flow.
    if (r.line)
      expected.push_back(r.line);
    expected.push_back("  THERMOSTAT-TYPE = PROPORTIONAL $ 默认值");
    expected.push_back("  ..");
    EXPECT_EQ(Lines(f->Text()), expected);
  }
  // The standard does not count the fresh-air load: the flow is written as 0.
  CVesStdSetting::g_stdSet.SetCalcOutFreshAirLoad(false);
  office->FreshAirFlow = 30.0;
  office->FAFUnit = tagPrRoomType::UT_PER_PERSON;
  auto none = NewFile();
  none->WriteZone(*room);
  // Index 8 follows the eight lines common to all rows, the place of the outside-air line. The
  // 30.0 set above must not show through; at() throws on a shorter block where [] would read past
  // its end.
  EXPECT_EQ(Block(none->Text(), "Rm-1001 ZONE ").at(8), "  OA-FLOW/PER = 0.00");
  // A room without room type writes nothing.
  SESpace* bare = Room("1003", "没有的类型");
  auto nothing = NewFile();
  nothing->WriteZone(*bare);
  EXPECT_EQ(nothing->Text(), "");
}

TEST_F(Doe2Systems, zone_report_blocks_and_the_hourly_report_limit) {
  Public();
  RoomType("办公室");
  SESpace* room = Room("1001", "办公室");
  // The feature on the room is what asks for the report: the zones of the test above, without it,
  // end at their closing line.
  room->SetFeature(SESpace::kHourlyReport, true);
  auto file = NewFile();
  file->WriteZone(*room);
  Doe2SystemsStrings lines = Lines(file->Text());
  const Doe2SystemsStrings expected{"RB-Rm-1001 = REPORT-BLOCK", "   VARIABLE-TYPE = Rm-1001", "VARIABLE-LIST = (1,2,6,35,36) ..",
                         "HR-Rm-1001 HOURLY-REPORT", "    REPORT-SCHEDULE = YearSchALL1",
                         "   REPORT-BLOCK = (RB-Rm-1001)", "  .."};
  // Stops the test before the iterator arithmetic below, which needs at least seven lines to step
  // back over.
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(Doe2SystemsStrings(lines.end() - 7, lines.end()), expected);
  // The count belongs to the writer, so it covers one input file, and a new writer can be set to
  // the limit by itself below.
  EXPECT_EQ(file->m_nHourlyRptCount, 1);
  // At the limit the block stays and the hourly report goes, with the count's message.
  auto full = NewFile();
  // Setting the count straight to the limit stands in for writing that many reporting rooms first.
  // The next room is then the first one too many.
  full->m_nHourlyRptCount = CDoe2File::kMaxHourlyRpt;
  AdsOutCapture out;
  full->WriteZone(*room);
  lines = Lines(full->Text());
  EXPECT_EQ(Doe2SystemsStrings(lines.end() - 3, lines.end()), Doe2SystemsStrings(expected.begin(), expected.begin() + 3));
  EXPECT_NE(out.Text().find("不能超过32个"), std::string::npos);
  // A residential project asks for no zone report.
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_RESIDENTIAL);
  // The room still carries its report feature, so the project type alone suppresses the block
  // here. Residential rooms get theirs from WriteRoomReportBlock, tested at the end.
  auto home = NewFile();
  home->WriteZone(*room);
  EXPECT_EQ(home->Text().find("REPORT-BLOCK"), std::string::npos);
}

// The residential options of an evaluation for the time of a test.
class Doe2Residential : public Doe2Systems {
protected:
  // Points the global at this fixture's own member, which is already built when the constructor
  // body runs. Only the intermittent switch is set; the hours and temperatures the tests expect
  // are those the options start with.
  Doe2Residential() {
    opt.m_bIntermittent = true;
    g_pDoe2JjOpt = &opt;
  }
  // Runs before opt is destroyed, so the global never points at a dead object once the test is
  // over. It is set to null and not to an earlier value.
  ~Doe2Residential() override { g_pDoe2JjOpt = nullptr; }
  CDlgDoe2JjOpt opt;
};

TEST_F(Doe2Residential, thermostat_schedules_of_living_rooms_and_bedrooms) {
  RoomType("起居室");
  RoomType("卧室");
  auto file = NewFile();
  ASSERT_TRUE(doe2.WriteSystemSchedules(*file));
  const Doe2SystemsStrings lines = Lines(file->Text());
  // Each schedule must cover hours 1 to 24 without a gap. The living room's period 7-22 gives 1-6,
  // 7-22 and 23-24; the bedroom's 21-8 gives 1-8, 9-20 and 21-24. Outside its period cooling is
  // let up to 40.0 and heating down to -10.0, so neither runs in practice. The last empty string
  // is a blank line closing the section, as Lines already takes off the final line end.
  EXPECT_EQ(lines, (Doe2SystemsStrings{"YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..", "", "$ 起居室、餐厅",
                            "QJS-CoolingSCH SCHEDULE THRU DEC 31 (ALL)", "(1,6) TEMP=(40.0)", "(7,22) TEMP=(26.0)",
                            "(23,24) TEMP=(40.0)", "..", "QJS-HeatingSCH SCHEDULE THRU DEC 31 (ALL)",
                            "(1,6) TEMP=(-10.0)", "(7,22) TEMP=(18.0)", "(23,24) TEMP=(-10.0)", "..", "", "",
                            "$ 卧室", "WS-CoolingSCH SCHEDULE THRU DEC 31 (ALL)",
                            // the bedroom period 21-8 runs over midnight
                            "(1,8) TEMP=(26.0)", "(9,20) TEMP=(40.0)", "(21,24) TEMP=(26.0)", "..",
                            "WS-HeatingSCH SCHEDULE THRU DEC 31 (ALL)", "(1,8) TEMP=(18.0)", "(9,20) TEMP=(-10.0)",
                            "(21,24) TEMP=(18.0)", "..", ""}));

  // The zones take the schedules by the room's use text: the living room's when it holds both.
  const struct {
    // The third use holds both words and shows which one wins. The fourth holds neither and falls
    // back to YearSch4, the schedule name the fixture gives its room types.
    const char* usage;
    const char* cool;
  } rows[] = {{"起居室", "QJS-CoolingSCH"}, {"卧室", "WS-CoolingSCH"}, {"起居室兼卧室", "QJS-CoolingSCH"}, {"书房", "YearSch4"}};
  // Every use in the rows needs a room type of its own name, since WriteZone writes nothing for a
  // room without one.
  RoomType("书房");
  RoomType("起居室兼卧室");
  int code = 1001;
  for (const auto& r : rows) {
    // All zones go to the same writer, so each room needs its own code for Block to find the right
    // one in the growing text.
    SESpace* room = Room(std::to_string(code++), r.usage);
    file->WriteZone(*room);
    const Doe2SystemsStrings block = Block(file->Text(), room->GetSpaceName() + " ZONE ");
    ASSERT_GE(block.size(), 6u);
    EXPECT_EQ(block[3], std::string("  COOL-TEMP-SCH = ") + r.cool + " $ " + r.usage);
    // The options' design temperatures.
    EXPECT_EQ(block[5], "  DESIGN-HEAT-T = 18.0");
  }
}

TEST_F(Doe2Residential, unreadable_periods_leave_the_zones_on_their_own_schedules) {
  // Hour 25 does not exist, so the text is refused. Only the bedroom's period is bad, yet the
  // living room's schedules must be left out as well: the zones get both sets or neither.
  opt.m_strBedroomHours = "21-25";
  RoomType("卧室");
  SESpace* room = Room("1001", "卧室");
  auto file = NewFile();
  AdsOutCapture out;
  // The false result means that the intermittent schedules were not written, not that the file is
  // lost: zones can still be added to it, and WriteInputFile goes on to succeed with the same bad
  // period.
  EXPECT_FALSE(doe2.WriteSystemSchedules(*file));
  EXPECT_EQ(file->Text().find("QJS-"), std::string::npos);
  EXPECT_NE(out.Text().find("时间段无效"), std::string::npos) << out.Text();
  file->WriteZone(*room);
  EXPECT_EQ(Block(file->Text(), "Rm-1001 ZONE ").at(3), "  COOL-TEMP-SCH = YearSch4 $ 卧室");
}

TEST_F(Doe2Systems, system_blocks_names_efficiencies_and_plant_assignment) {
  Public();
  RoomType("办公室");
  RoomType("库房", 1);
  SESpace* a = Room("1001", "库房", "");
  SESpace* b = Room("1002", "办公室", "");
  SESpace* c = Room("1003", "办公室", "Sys");
  // The unconditioned room is added first on purpose, so that the order of the zone names below
  // shows the writer's sorting and not the order of adding.
  Systems().GetDefaultAcSystem()->AddSpace(a);
  Systems().GetDefaultAcSystem()->AddSpace(b);
  System("Empty", {});
  SEAcSystem* named = System("Sys", {c});
  named->UseEER = true;
  named->CoolingEER = 3.2;
  // Dividing by this zero would print "inf" into the input file, which the search for that text
  // further down rules out.
  named->HeatingEER = 0.0; // no efficiency: 1.0 and a message
  named->SupplyTLimit = true;
  g_bDoe2Evaluation = true;
  auto file = NewFile();
  // The map is keyed by the system object and not by its label. The one name must come out three
  // times in the block: for heating, cooling and the fan.
  file->m_mapAcSchNames[named] = "YearSch7";
  AdsOutCapture out;
  file->WriteSystems(Systems());
  // The unlabelled system takes "Sys0" since "Sys" is taken; the conditioned room comes first.
  const Doe2SystemsStrings unnamed = Block(file->Text(), "Sys0 SYSTEM");
  ASSERT_FALSE(unnamed.empty()) << file->Text();
  // Index 3 holds the zone names because this system does not use efficiencies. In the block of
  // "Sys" the two EIR lines take places 3 and 4 and push the zone names to 5.
  EXPECT_EQ(unnamed[3], "    ZONE-NAMES (Rm-1002,Rm-1001)");
  const Doe2SystemsStrings sys = Block(file->Text(), "Sys SYSTEM");
  // The expected text is computed from a float: 3.2f widened to double is about 3.20000005. At six
  // decimals the line still reads 0.312500 and 3.200000.
  const float cooling = 3.2f;
  EXPECT_EQ(sys, (Doe2SystemsStrings{"Sys SYSTEM", "    SYSTEM-TYPE=TPFC", "    HEAT-SOURCE=HOT-WATER",
                          StrFormat("    COOLING-EIR = %f $EER=%f", 1.0 / cooling, static_cast<double>(cooling)),
                          "    HEATING-EIR = 1.000000 $EER=0.000000", "    ZONE-NAMES (Rm-1003)",
                          "    MAX-SUPPLY-T = 40.00", "    MIN-SUPPLY-T = 12.80", "    HEATING-SCHEDULE = YearSch7",
                          "    COOLING-SCHEDULE = YearSch7", "  $Supply Fan", "    FAN-SCHEDULE = YearSch7",
                          "    SUPPLY-KW = 0.000420", "    NIGHT-CYCLE-CTRL = STAY-OFF", ".."}));
  EXPECT_NE(out.Text().find("系统Sys的制热能效比无效"), std::string::npos) << out.Text();
  EXPECT_EQ(file->Text().find("inf"), std::string::npos);
  // Numbering skips the system without spaces; the assignment names the written ones in order.
  const Doe2SystemsStrings lines = Lines(file->Text());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$ ********** 第  2 个系统 **********"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "$ ********** 第  3 个系统 **********"), 0);
  EXPECT_EQ(Block(file->Text(), "PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES").at(1).substr(0, 7), "      (");
  const std::vector<BdlCommand> cmds = ReadBdl(file->Text());
  ASSERT_FALSE(cmds.empty());
  // The plant assignment has to be the last command of the text, after the systems it names.
  // Reading it through ReadBdl makes the check independent of how the writer breaks the list into
  // lines.
  const BdlCommand& assignment = cmds.back();
  EXPECT_EQ(assignment.Text().substr(0, 35), "PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES");
  EXPECT_NE(assignment.Text().find("Sys"), std::string::npos);
  EXPECT_NE(assignment.Text().find("Sys0"), std::string::npos);

  // The 1980s building's fan power.
  g_bDoe2Bldg1980s = true;
  // The switch is read while writing, so the same systems on a new writer are enough to change the
  // fan power from 0.000420 to 0.000680.
  auto old = NewFile();
  old->WriteSystems(Systems());
  EXPECT_NE(old->Text().find("    SUPPLY-KW = 0.000680"), std::string::npos);
}

TEST_F(Doe2Systems, system_report_blocks_use_the_names_of_the_system_blocks) {
  RoomType("办公室");
  SESpace* a = Room("1001", "办公室");
  Systems().GetDefaultAcSystem()->AddSpace(a);
  SEAcSystem* vrf = System("VRF", {Room("1002", "办公室", "VRF")});
  // The system type decides the first reported variable: 5 for this one, against 7 for the default
  // system.
  vrf->SysType = SEAcSystem::kMultiSplit;
  auto file = NewFile();
  file->WriteSystemReportBlocks(Systems());
  const Doe2SystemsStrings lines = Lines(file->Text());
  // Two systems at seven lines each: three for the report block and four for the hourly report.
  // The exact count also makes the fixed indices below valid.
  ASSERT_EQ(lines.size(), 14u) << file->Text();
  EXPECT_EQ(Doe2SystemsStrings(lines.begin(), lines.begin() + 7),
            (Doe2SystemsStrings{"RB-Sys = REPORT-BLOCK", "   VARIABLE-TYPE = Sys", "VARIABLE-LIST = (7,6,48) ..",
                     "HR-Sys HOURLY-REPORT", "    REPORT-SCHEDULE = YearSchALL1", "   REPORT-BLOCK = (RB-Sys)", "  .."}));
  EXPECT_EQ(lines[7], "RB-VRF = REPORT-BLOCK");
  EXPECT_EQ(lines[9], "VARIABLE-LIST = (5,6,48) ..");
  // This text would appear if the unlabelled system's empty label were used. Its block name is
  // plain "Sys" here, since no other system has that label, unlike the "Sys0" of the test above.
  EXPECT_EQ(file->Text().find("RB- "), std::string::npos);
}

TEST_F(Doe2Systems, plant_assignment_from_a_document_text) {
  // Only a line with one name and exactly SYSTEM after it counts. SYSTEM-CONTROL merely begins
  // alike, and "A=B" has a second equals sign. Sys2 ends in CRLF while the others end in LF, so
  // both line ends must be accepted.
  const std::string text = "Sys1=SYSTEM\n  SYSTEM-TYPE = TPFC\n..\n\nOffice=SYSTEM-CONTROL\n..\n\n"
                           "A=B=SYSTEM\n..\n\nSys2=SYSTEM\r\n..\n";
  auto file = NewFile();
  EXPECT_TRUE(file->WriteDocPlantAssignment(text));
  EXPECT_EQ(Lines(file->Text()), (Doe2SystemsStrings{"PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES", "      (Sys1,Sys2)  ..", ""}));
  auto none = NewFile();
  // With no system to name, the result is false and the text stays empty, so no assignment with an
  // empty list is written.
  EXPECT_FALSE(none->WriteDocPlantAssignment("Office=SYSTEM-CONTROL\n..\n"));
  EXPECT_EQ(none->Text(), "");
}

TEST_F(Doe2Systems, plant_parameters_of_the_evaluation_runs) {
  Public();
  g_bDoe2Evaluation = true;
  // The values from the transport energy ratios: impeller efficiency = 0.002342·H/(ER·ΔT·ηm).
  const struct {
    bool old;
    double er, her, boiler, cop;
    const char* fuel;
  } rows[] = {{false, 0.021, 0.00403, 0.89, 4.4, "NATURAL-GAS"}, {true, 0.0416, 0.00592, 0.45, 2.6, "COAL"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.fuel);
    g_bDoe2Bldg1980s = r.old;
    auto file = NewFile();
    file->WritePlantEquipment();
    const std::string& t = file->Text();
    // The appended line end pins the match to the end of a line, so a longer number or trailing
    // text fails. The start is left open, because some of the texts searched for may follow other
    // words on their line.
    auto has = [&](const std::string& line) { EXPECT_NE(t.find(line + "\r\n"), std::string::npos) << line; };
    has(StrFormat("  $ER = %.5f", r.er));
    // Chilled water with H = 35, ΔT = 5 and ηm = 0.9: for the ratio 0.021 this is 0.08197 / 0.0945
    // = 0.8674, and for 0.0416 it is 0.08197 / 0.1872 = 0.4379.
    has(StrFormat("  CCIRC-IMPELLER-EFF = %.4f", 0.002342 * 35 / (r.er * 5 * 0.9)));
    has(StrFormat("  $HER = %.5f", r.her));
    // Hot water with H = 15 and ΔT = 10: for the ratio 0.00403 this is 0.03513 / 0.03627 = 0.9686,
    // and for 0.00592 it is 0.03513 / 0.05328 = 0.6593.
    has(StrFormat("  HCIRC-IMPELLER-EFF = %.4f", 0.002342 * 15 / (r.her * 10 * 0.9)));
    has(StrFormat("  HW-BOILER-HIR = %.4f $1/%.3f", 1 / r.boiler, r.boiler));
    has(StrFormat("$COP=%.2f", r.cop));
    has(StrFormat("PART-LOAD-RATIO TYPE HERM-CENT-CHLR E-I-R %.2f ..", 1 / r.cop));
    has(std::string("  $BOILER-FUEL = ") + r.fuel);
    has(std::string("  RESOURCE ") + r.fuel + "  ..");
  }
  // The figures as the plant parameters print them.
  g_bDoe2Bldg1980s = false;
  auto cur = NewFile();
  cur->WritePlantEquipment();
  // Literal figures back up the loop above, whose expected values are computed: a mistake shared
  // by the formula here and in the writer would still show. For example 1 / 0.89 prints as 1.1236
  // and 1 / 4.4 as 0.23.
  for (const char* line : {"  $ER = 0.02100", "  CCIRC-IMPELLER-EFF = 0.8674", "  $HER = 0.00403",
                           "  HCIRC-IMPELLER-EFF = 0.9686", "  HW-BOILER-HIR = 1.1236 $1/0.890", "$COP=4.40",
                           "PART-LOAD-RATIO TYPE HERM-CENT-CHLR E-I-R 0.23 .."})
    EXPECT_NE(cur->Text().find(line), std::string::npos) << line;
  g_bDoe2Bldg1980s = true;
  auto old = NewFile();
  old->WritePlantEquipment();
  for (const char* line : {"  $ER = 0.04160", "  CCIRC-IMPELLER-EFF = 0.4379", "  HCIRC-IMPELLER-EFF = 0.6593",
                           "  HW-BOILER-HIR = 2.2222 $1/0.450", "$COP=2.60", "E-I-R 0.38 .."})
    EXPECT_NE(old->Text().find(line), std::string::npos) << line;
  // Outside the evaluation runs: no part-load ratio and no parameters.
  g_bDoe2Evaluation = false;
  // The 1980s switch is still on at this point, so the check also shows that it brings in none of
  // these lines without the evaluation switch.
  auto plain = NewFile();
  plain->WritePlantEquipment();
  EXPECT_EQ(plain->Text().find("PLANT-PARAMETERS"), std::string::npos);
  EXPECT_EQ(plain->Text().find("PART-LOAD-RATIO"), std::string::npos);
}

} // namespace

namespace {

TEST_F(Doe2Systems, the_standards_operation_schedules_and_a_missing_file) {
  // The path is put together from the settings written next: the room function directory gives the
  // folder 公建, and SystemOSchFile gives the file name in it.
  m_root.Write("sys/std/spl/公建/ops.txt", "HeatingOSCH SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..\r\n"
                                          "CoolingOSCH SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..\r\n");
  m_root.Write("std.std", "[能耗计算]\n房间功能目录=\"公建\"\n[DOE2]\nSystemOSchFile=ops.txt\n");
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/std.std"));
  ASSERT_EQ(CVesStdSetting::g_stdSet.GetSystemOSchFile(), "ops.txt");
  auto file = NewFile();
  // The file's lines are copied ahead of YearSchALL1, which is written in any case.
  EXPECT_TRUE(doe2.WriteSystemSchedules(*file));
  const Doe2SystemsStrings lines = Lines(file->Text());
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "HeatingOSCH SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
  EXPECT_EQ(lines[1], "CoolingOSCH SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
  EXPECT_EQ(lines[2], "YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
  // The systems then run on the standard's schedules.
  RoomType("办公室");
  System("A", {Room("1001", "办公室", "A")});
  file->WriteSystems(Systems());
  // Nothing was put into m_mapAcSchNames, so the system takes the standard's schedule name.
  // Without efficiency lines the heating schedule stands at index 4, right after the zone names.
  EXPECT_EQ(Block(file->Text(), "A SYSTEM").at(4), "    HEATING-SCHEDULE = HeatingOSCH");
  // A file that is not there: a line names it, the rest is written.
  m_root.Write("std.std", "[能耗计算]\n房间功能目录=\"公建\"\n[DOE2]\nSystemOSchFile=gone.txt\n");
  // The settings are held in memory, so the changed file has no effect until it is loaded again.
  ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/std.std"));
  auto missing = NewFile();
  AdsOutCapture out;
  // A missing schedule file is only reported and the result stays true, whereas unreadable
  // thermostat periods give false.
  EXPECT_TRUE(doe2.WriteSystemSchedules(*missing));
  EXPECT_NE(out.Text().find("找不到系统运行时间表文件：gone.txt"), std::string::npos) << out.Text();
  EXPECT_EQ(Lines(missing->Text()).at(0), "YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..");
}

TEST_F(Doe2Systems, more_than_256_systems_or_spaces_are_written_with_a_line) {
  RoomType("办公室");
  SEAcSystem* big = System("Big", {});
  // The codes run from 1000 to 1256, so Rm-1256 is the 257th and last space, the one that a cut at
  // 256 would lose.
  for (int i = 0; i < 257; ++i)
    big->AddSpace(Room(std::to_string(1000 + i), "办公室", "Big"));
  // These 256 systems, "Big" and the default system make the 258 of the message. Systems without
  // spaces are therefore counted although they get no block.
  for (int i = 0; i < 256; ++i)
    System("S" + std::to_string(i), {});
  auto file = NewFile();
  AdsOutCapture out;
  file->WriteSystems(Systems());
  EXPECT_NE(out.Text().find("\n系统个数为258,超过了256个"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("\n系统中房间个数为257,超过了256个"), std::string::npos);
  EXPECT_NE(file->Text().find("Rm-1256"), std::string::npos) << "every space is still listed";
  EXPECT_FALSE(file->Failed()) << file->Error();
}

} // namespace

namespace {

// The system's year schedule by the standard's energy-calculation date mode: the two periods run
// the system's week, the rest of the year a week of zeros. The spans end as the schedule builders
// end them: the span before a period ends "THRU" the period's first date.
TEST_F(Doe2Systems, air_conditioning_schedules_by_the_standards_date_mode) {
  RoomType("办公室");
  SEAcSystem* sys = System("A", {Room("1001", "办公室", "A")});
  // The text is a list of count*value: 8 hours of 0, 10 of 1 and 6 of 0, which add up to the 24
  // values a day needs.
  sys->SetACSch("8*0,10*1,6*0");
  sys->SetACSchWEH("24*0");
  const struct {
    // Each text is appended to the energy section of a settings file. A winter period that crosses
    // the new year is cut in two, so mode 1 has five spans: winter to FEB 28, zeros to JUN 14,
    // summer to AUG 31, zeros to NOV 30, and winter again to DEC 31.
    const char* std;
    std::vector<std::string> thru;
  } rows[] = {
      {"能耗计算日期=0\n", {"DEC 31"}},
      // 30 November to 28 February and 14 June to 31 August
      {"能耗计算日期=1\n", {"FEB 28", "JUN 14", "AUG 31", "NOV 30", "DEC 31"}},
      // 4 December to 5 March and 4 June to 5 September
      {"能耗计算日期=2\n", {"MAR 5", "JUN 4", "SEP 5", "DEC 4", "DEC 31"}},
      // the standard's own heating (15 November to 15 March) and cooling (1 June to 30 September)
      {"能耗计算日期=3\n供暖开始月=11\n供暖开始日=15\n供暖结束月=3\n供暖结束日=15\n"
       "供冷开始月=6\n供冷开始日=1\n供冷结束月=9\n供冷结束日=30\n",
       {"MAR 15", "JUN 1", "SEP 30", "NOV 15", "DEC 31"}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.std);
    m_root.Write("std.std", std::string("[能耗计算]\n") + r.std);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/std.std"));
    // A new manager for every mode, so that no schedule of an earlier round can be found in its
    // place.
    CScheduleMgr mgr;
    const auto names = AddAcSchedules(building, mgr);
    ASSERT_EQ(names.count(sys), 1u);
    const int at = mgr.findYearSchedule(names.at(sys));
    // A negative index means that the name was not found. It has to be caught before the cast to
    // unsigned below, which would turn it into a huge index.
    ASSERT_GE(at, 0);
    const CYearSchedule& year = mgr.getYearSchedule(static_cast<unsigned>(at));
    std::vector<std::string> thru;
    for (unsigned i = 0; i < year.getNumSpan(); ++i)
      thru.push_back(year.getDate(i).GetStr());
    EXPECT_EQ(thru, r.thru);
  }
  // Day texts without 24 values: no schedule, and a line says so.
  sys->SetACSch("8*0,10*1");
  CScheduleMgr mgr;
  AdsOutCapture out;
  // The 8 + 10 = 18 values are not filled up to 24. The system is left out of the returned map, so
  // a caller has to look for it before reading a name.
  EXPECT_EQ(AddAcSchedules(building, mgr).count(sys), 0u);
  EXPECT_NE(out.Text().find("系统A的空调时间表无效"), std::string::npos) << out.Text();
}

} // namespace

namespace {

// Whole files of the own text through the checker: a residential evaluation with intermittent
// thermostat schedules (periods readable or not) and a public evaluation run with zone reports.
TEST_F(Doe2Residential, whole_files_pass_the_checker) {
  RoomType("起居室");
  RoomType("卧室");
  Room("1001", "起居室");
  Room("1002", "卧室")->SetFeature(SESpace::kHourlyReport, true);
  for (const char* bedroom : {"21-8", "21-25"}) {
    SCOPED_TRACE(bedroom);
    opt.m_strBedroomHours = bedroom;
    auto file = NewFile();
    AdsOutCapture out;
    // The run must succeed for both periods: with "21-25" the thermostat schedules are dropped and
    // the zones stay on their types' own, and the file still has to be complete.
    ASSERT_TRUE(doe2.WriteInputFile(*file)) << file->Error();
    EXPECT_EQ(ProblemsText(CheckBdl(file->Text())), "") << file->Text();
  }
}

TEST_F(Doe2Systems, a_public_evaluation_file_passes_the_checker) {
  Public();
  g_bDoe2Evaluation = true;
  doe2.m_bEERSet = true;
  doe2.m_dCoolEER = 0.0; // no efficiency: 1.0 with a line, never "inf"
  doe2.m_dHeatEER = 2.0;
  // RoomType returns the object the list already holds, so a flow set after the append still
  // reaches the writer.
  RoomType("办公室")->FreshAirFlow = 30.0;
  Room("1001", "办公室")->SetFeature(SESpace::kHourlyReport, true);
  Room("1002", "办公室", "B");
  System("B", {});
  // Neither room was handed to a system by the test, so the collection over the building comes
  // after the rooms and system B exist, and before the file is written.
  Systems().CollectAcSystem(building);
  auto file = NewFile();
  AdsOutCapture out;
  ASSERT_TRUE(doe2.WriteInputFile(*file)) << file->Error();
  EXPECT_EQ(ProblemsText(CheckBdl(file->Text())), "") << file->Text();
  EXPECT_NE(file->Text().find("PLANT-PARAMETERS"), std::string::npos);
  EXPECT_NE(file->Text().find("RB-Rm-1001 = REPORT-BLOCK"), std::string::npos);
}

} // namespace

namespace {

TEST_F(Doe2Systems, room_report_blocks_of_residential_rooms) {
  // No room type is made for this use. The room report does without one, unlike WriteZone, which
  // would write nothing for such a room.
  SESpace* room = Room("1001", "卧室");
  auto none = NewFile();
  none->WriteRoomReportBlock(*room);
  EXPECT_EQ(none->Text(), "") << "no report asked";
  room->SetFeature(SESpace::kHourlyReport, true);
  auto file = NewFile();
  file->WriteRoomReportBlock(*room);
  // The layout is that of the zone report, but with the variables 42, 43 and 44 in place of the
  // public zones' 1, 2, 6, 35 and 36.
  EXPECT_EQ(Lines(file->Text()), (Doe2SystemsStrings{"RB-Rm-1001 = REPORT-BLOCK", "   VARIABLE-TYPE = Rm-1001",
                                          "VARIABLE-LIST = (42,43,44) ..", "HR-Rm-1001 HOURLY-REPORT",
                                          "    REPORT-SCHEDULE = YearSchALL1", "   REPORT-BLOCK = (RB-Rm-1001)", "  .."}));
  Public();
  auto pub = NewFile();
  pub->WriteRoomReportBlock(*room);
  EXPECT_EQ(pub->Text(), "") << "a public building's rooms report as zones";
}

} // namespace

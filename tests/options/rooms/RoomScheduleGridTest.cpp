// RoomScheduleGridTest.cpp - the hour grids: what they show of a room type, what they store, the
// cell checks of each kind and the comparison with the built-in schedule.
#include "rooms/CRoomScheduleGrid.h"

#include "model/SEAcSystem.h"
#include "records/CPrRoomType.h"

#include "ui/MessageBoxService.h"

#include "CScheduleMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads row 0 as one text per hour, so that a whole day can be compared at once.
std::vector<std::string> Cells(const CRoomScheduleGrid& grid) {
  std::vector<std::string> cells;
  for (int h = 0; h < CRoomScheduleGrid::kHours; ++h)
    cells.push_back(grid.GetCellText(0, h));
  return cells;
}

CPrRoomType RoomScheduleGridOffice() {
  CPrRoomType type;
  type.Name = "办公室";
  type.SetBldgType("办公建筑"); // a building type with rest days
  return type;
}

// The second argument of ShowFrom picks the source: 0 shows the schedule in use, including an
// override set on the type, and 1 shows the built-in one.
TEST(RoomScheduleGrid, shows_expanded_schedules_in_the_kind_units) {
  CPrRoomType type = RoomScheduleGridOffice();
  type.SetACSch("8*0,10*1,6*0");
  type.SetPersonSch("24*0.25");
  type.SetWorkHighTSch("20*26"); // 20 values
  CACScheduleGrid ac;
  ac.ShowFrom(&type, 0);
  std::vector<std::string> expected(24, "0");
  // "8*0,10*1,6*0" means eight zeros, ten ones and six zeros: hours 0 to 7 off, 8 to 17 on, 18 to
  // 23 off.
  std::fill(expected.begin() + 8, expected.begin() + 18, "1");
  EXPECT_EQ(Cells(ac), expected);
  CPersonSchGrid person;
  person.ShowFrom(&type, 0);
  EXPECT_EQ(Cells(person), std::vector<std::string>(24, "25")); // 0.25 shows as 25 (%)
  CMaxTGrid high;
  high.ShowFrom(&type, 0);
  std::vector<std::string> partial(20, "26");
  partial.resize(24); // the hours the text does not reach stay empty
  EXPECT_EQ(Cells(high), partial);
  // A text that no reader of schedules takes (an item with two "*") shows nothing of it.
  type.SetWorkHighTSch("3*2*1,20*26");
  high.ShowFrom(&type, 0);
  // The whole text is rejected, including its well-formed "20*26" item, and the 26s shown before
  // are gone too.
  EXPECT_EQ(Cells(high), std::vector<std::string>(24, ""));
  // The built-in schedule of the day kind.
  high.ShowFrom(&type, 1);
  EXPECT_EQ(high.GetCellText(0, 6), "28");
}

TEST(RoomScheduleGrid, the_holiday_default_of_a_rest_day_type_is_all_zero) {
  const CPrRoomType type = RoomScheduleGridOffice();
  std::unique_ptr<CRoomScheduleGrid> grids[] = {std::make_unique<CACScheduleGrid>(), std::make_unique<CPersonSchGrid>(),
                                                std::make_unique<CLightSchGrid>(), std::make_unique<CEquipSchGrid>()};
  for (auto& grid : grids) {
    // Set before ShowFrom, because the flag decides whether the working-day or the rest-day
    // schedule is read; the comparison below uses the same day kind.
    grid->m_iHoliday = 1;
    grid->ShowFrom(&type, 1);
    EXPECT_EQ(Cells(*grid), std::vector<std::string>(24, "0"));
    EXPECT_FALSE(grid->DiffersFromDefault(type));
  }
}

TEST(RoomScheduleGrid, stores_24_values_as_the_override_of_its_day_kind) {
  CPrRoomType type = RoomScheduleGridOffice();
  CPersonSchGrid person;
  person.m_iHoliday = 1;
  person.ShowFrom(&type, 0);
  person.SetCellText(0, 0, "50");
  person.SetCellText(0, 1, ""); // an empty cell stores 0
  person.StoreTo(&type);
  std::string expected = "0.5"; // 50 % stores 0.5
  // Hour 1 was emptied and the later hours kept the zero of the rest-day default, so 23 zeros
  // follow.
  for (int h = 1; h < 24; ++h)
    expected += ",0";
  EXPECT_EQ(type.GetPersonSchWEH(0), expected);
  EXPECT_TRUE(type.PersonSchIsDefault()) << "the working-day override is untouched";

  CMaxTGrid high;
  high.ShowFrom(&type, 0);
  // The other 23 cells give one value each and "2*5" gives two, 25 in all. StoreTo then writes
  // nothing, so no override appears.
  high.SetCellText(0, 3, "2*5"); // a cell that would make 25 values
  const std::string before = type.GetWorkHighTSch(0);
  high.StoreTo(&type);
  EXPECT_EQ(type.GetWorkHighTSch(0), before);
  EXPECT_TRUE(type.WorkHighTSchIsDefault());
}

// CheckCell returns the verdict and gives a message on refusal. The on/off grid goes by the text,
// so "1.0" is refused although it equals 1. Person values may exceed 100 and lie a trace under
// zero: -0.0005 passes, -0.002 does not. Low temperatures may be negative.
TEST(RoomScheduleGrid, cell_checks_of_each_kind) {
  CACScheduleGrid ac;
  CPersonSchGrid person;
  CMinTSchGrid low;
  const struct {
    const CRoomScheduleGrid* grid;
    const char* text;
    bool ok;
    const char* message;
  } cases[] = {
      {&ac, "1", true, ""},          {&ac, "0", true, ""},
      {&ac, "1.0", false, "数据必须1或0"}, {&ac, "2", false, "数据必须1或0"}, {&ac, "", false, "数据必须1或0"},
      {&person, "150", true, ""},    {&person, "-0.0005", true, ""}, {&person, "0", true, ""},
      {&person, "-0.002", false, "数据必须大于等于0"}, {&person, "", false, "数据必须大于等于0"},
      {&person, "abc", false, "数据必须大于等于0"},
      {&low, "-5.5", true, ""},      {&low, "", false, "请输入数值!"}, {&low, "x", false, "请输入数值!"},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_EQ(c.grid->CheckCell(c.text, message), c.ok) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(RoomScheduleGrid, a_refused_edit_shows_the_message_and_keeps_the_cell) {
  CPrRoomType type = RoomScheduleGridOffice();
  CPersonSchGrid person;
  person.ShowFrom(&type, 0);
  const std::string old = person.GetCellText(0, 7);
  MessageBoxRecorder boxes;
  std::string error;
  person.EditCell(0, 7, "-1", &error);
  EXPECT_EQ(person.GetCellText(0, 7), old);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "数据必须大于等于0");
  EXPECT_TRUE(person.EditCell(0, 7, "150", &error)) << error;
  EXPECT_EQ(person.GetCellText(0, 7), "150");
}

// A number kind's cell takes a number read whole: a hostile text typed is refused naming the hour
// and the text, the cell keeping its value; one that reached a cell by other means stores nothing
// of the grid, never its leading digits.
TEST(RoomScheduleGrid, a_hostile_number_is_refused_named_and_nothing_stored) {
  const std::pair<const char*, const char*> hostile[] = {
      {"abc", "不是数值"},     {"1,5", "数值后有多余字符"}, {"", "不是数值"},
      {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"}};
  CPrRoomType type = RoomScheduleGridOffice();
  type.SetPersonSch("24*0.25");
  type.SetWorkHighTSch("24*26");
  CPersonSchGrid person;
  CMaxTGrid high;
  for (CRoomScheduleGrid* grid : {static_cast<CRoomScheduleGrid*>(&person), static_cast<CRoomScheduleGrid*>(&high)}) {
    grid->ShowFrom(&type, 0);
    const std::string old = grid->GetCellText(0, 7);
    // Taken before a hostile text goes in; comparing with it later shows that StoreTo left the
    // schedule alone.
    const std::string stored = grid->GetSchedule(type, 0);
    for (const auto& [text, why] : hostile) {
      // A new recorder for each text, so that the count of one below covers this edit alone.
      MessageBoxRecorder boxes;
      std::string error;
      grid->EditCell(0, 7, text, &error);
      EXPECT_EQ(grid->GetCellText(0, 7), old) << text;
      ASSERT_EQ(boxes.Calls().size(), 1u) << text;
      // Column 7 is named as hour 8, since columns count from 0 and the message from 1.
      EXPECT_EQ(boxes.Calls()[0].text, std::string("第8时“") + text + "”" + why + "，保留原值“" + old + "”。");
      if (*text == '\0')
        continue; // an empty cell stores 0
      // SetCellText writes the cell without the check that EditCell makes, which is how a bad text
      // can reach CellsAsSchedule and StoreTo.
      grid->SetCellText(0, 7, text);
      std::string refusal;
      EXPECT_FALSE(grid->CellsAsSchedule(&refusal)) << text;
      EXPECT_EQ(refusal, std::string("第8时“") + text + "”" + why);
      grid->StoreTo(&type);
      EXPECT_EQ(grid->GetSchedule(type, 0), stored) << text;
      // Puts the good value back, because the next text expects the cell to hold it again.
      grid->SetCellText(0, 7, old);
    }
    grid->SetCellText(0, 7, " 30 ");
    grid->StoreTo(&type);
    EXPECT_NE(grid->GetSchedule(type, 0), stored) << "a good number with blanks is read";
  }
  EXPECT_EQ(type.GetPersonSch(0).substr(0, 20), "0.25,0.25,0.25,0.25,");
  std::vector<std::string> hours;
  CScheduleMgr::ExpandDayText(type.GetPersonSch(0).c_str(), hours);
  ASSERT_EQ(hours.size(), 24u);
  // The blanks around 30 are dropped and 30 % is stored as 0.3.
  EXPECT_EQ(hours[7], "0.3");
}

// Assigning sWorkLowTSch changes the built-in text itself, whereas the setters used in the other
// tests add an override. With "20*18" the hours 20 to 23 have nothing to be compared with.
TEST(RoomScheduleGrid, the_comparison_with_a_short_built_in_schedule_reads_no_further) {
  CPrRoomType type = RoomScheduleGridOffice();
  type.sWorkLowTSch = "20*18"; // a built-in schedule of 20 hours only
  CMinTSchGrid low;
  low.ShowFrom(&type, 1);
  EXPECT_TRUE(low.DiffersFromDefault(type)) << "the hours it does not reach count as different";
  type.sWorkLowTSch = "24*18";
  low.ShowFrom(&type, 1);
  EXPECT_FALSE(low.DiffersFromDefault(type));
  low.SetCellText(0, 23, "18.0009");
  EXPECT_FALSE(low.DiffersFromDefault(type)) << "below 0.001 apart";
  // The distance is taken from 18: 0.0009 still counts as equal, 0.001 as different.
  low.SetCellText(0, 23, "18.001");
  EXPECT_TRUE(low.DiffersFromDefault(type));
}

} // namespace

namespace {

TEST(RoomScheduleGrid, the_system_grid_shows_and_stores_a_systems_schedule_in_check_boxes) {
  CACSysScheduleGrid grid;
  for (int h = 0; h < CRoomScheduleGrid::kHours; ++h)
    ASSERT_TRUE(grid.GetCol(h)->HasCheckButton());
  SEAcSystem system;
  system.SetACSchWEH("8*0,10*1,6*0");
  // The flag sends both ShowFrom and StoreTo to the rest-day schedule, so the plain ACSch stays
  // empty.
  grid.m_iHoliday = 1;
  grid.ShowFrom(&system);
  EXPECT_EQ(grid.GetCellText(0, 7), "0");
  EXPECT_EQ(grid.GetCellText(0, 8), "1");
  grid.SetCellText(0, 0, "1");
  grid.StoreTo(&system);
  // The stored text is written out hour by hour, not in the "8*0" short form: hour 0 on from the
  // edit, 1 to 7 off, 8 to 17 on, 18 to 23 off.
  EXPECT_EQ(system.GetACSchWEH(), "1,0,0,0,0,0,0,0,1,1,1,1,1,1,1,1,1,1,0,0,0,0,0,0");
  EXPECT_EQ(system.ACSch, "") << "the working-day schedule is untouched";
}

} // namespace

// PrBdlTest.cpp - the BDL text of simulation input objects and documents against golden texts
// written by hand from the language's rules (data/*.bdl).
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace {

std::string Golden(const char* name) {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(std::string(VESK_TEST_DATA_DIR "/simulation/data/") + name, text)) << name;
  return text;
}

class PrBdl : public ::testing::Test {
protected:
  void SetUp() override { LoadPrDocTestSchema(m_schema); }

  // A new object of the command under a name, with values by keyword (first occurrences unless
  // the keyword repeats in the list).
  CPrObject& Make(CPrDoc& doc, const char* cls, const char* name,
                  std::initializer_list<std::pair<const char*, const char*>> values) {
    CPrObject* obj = doc.AppendNewObject(cls);
    EXPECT_NE(obj, nullptr) << cls;
    obj->SetUniqueName(name);
    std::map<std::string, int> seen;
    for (const auto& [key, value] : values)
      EXPECT_NE(obj->AssurePropertyValue(key, ++seen[key], value), nullptr) << key;
    return *obj;
  }
  static std::string Bdl(std::initializer_list<const CPrObject*> objects) {
    std::string text;
    for (const CPrObject* obj : objects)
      obj->AppendBDL(text);
    return text;
  }

  CPrMgr m_schema;
};

TEST_F(PrBdl, the_worked_day_schedule_writes_its_values_under_its_type) {
  CPrDoc doc(m_schema);
  const CPrObject& s1 = Make(doc, "DAY-SCHEDULE", "S1", {{"TYPE", "TEMP"}, {"HOURS", "1,24"}, {"VALUES", "20,22,24"}});
  EXPECT_EQ(Bdl({&s1}), Golden("day_schedule_temp.bdl"));
}

TEST_F(PrBdl, lists_of_one_and_two_pieces_stay_on_their_line_and_longer_ones_break) {
  CPrDoc doc(m_schema);
  const CPrObject& l1 = Make(doc, "SYSTEM", "L1", {{"SUPPLY-T", "0.5"}});
  const CPrObject& l2 = Make(doc, "SYSTEM", "L2", {{"SYSTEM-TYPE", "PVAVS"}, {"SUPPLY-T", "1,8"}});
  const CPrObject& l3 = Make(doc, "SYSTEM", "L3", {{"HEAT-SOURCE", "ELECTRIC"}, {"SUPPLY-T", "a,b,c"}});
  EXPECT_EQ(Bdl({&l1, &l2, &l3}), Golden("lists.bdl"));
}

TEST_F(PrBdl, end_dates_follow_thru_after_three_blanks) {
  CPrDoc doc(m_schema);
  const CPrObject& y1 = Make(doc, "SCHEDULE", "Y1",
                             {{"THRU", "JUN 30"}, {"WEEK-SCHEDULE", "W1"}, {"THRU", "DEC 31"}, {"WEEK-SCHEDULE", "W2"}});
  EXPECT_EQ(Bdl({&y1}), Golden("thru.bdl"));
}

TEST_F(PrBdl, day_and_reset_schedules_substitute_their_keywords_by_type) {
  CPrDoc doc(m_schema);
  const CPrObject& f1 = Make(doc, "DAY-SCHEDULE", "F1", {{"TYPE", "FRACTION"}, {"HOURS", "1,24"}, {"VALUES", "1"}});
  const CPrObject& r1 = Make(doc, "DAY-SCHEDULE", "R1", {{"TYPE", "RADT"}, {"HOURS", "1,24"}, {"VALUES", "18"}});
  const CPrObject& t1 = Make(doc, "DAY-SCHEDULE", "T1", {{"TYPE", "temp"}, {"HOURS", "1,24"}, {"VALUES", "26"}});
  const CPrObject& s1 = Make(doc, "DAY-RESET-SCH", "S1", {{"TYPE", "TEMP"}, {"SUPPLY-HI", "18"}, {"SUPPLY-LO", "12"}});
  const CPrObject& s2 = Make(doc, "DAY-RESET-SCH", "S2", {{"TYPE", "RATIO"}, {"SUPPLY-HI", "0.8"}, {"SUPPLY-LO", "0.2"}});
  const CPrObject& s3 = Make(doc, "DAY-RESET-SCH", "S3", {{"TYPE", "temp"}, {"SUPPLY-HI", "18"}});
  CPrObject& s4 = Make(doc, "DAY-RESET-SCH", "S4", {{"SUPPLY-HI", "18"}, {"SUPPLY-LO", "12"}});
  ASSERT_TRUE(s4.DeleteProperty("TYPE", 1));
  EXPECT_EQ(Bdl({&f1, &r1, &t1, &s1, &s2, &s3, &s4}), Golden("substitutions.bdl"));
}

TEST_F(PrBdl, a_document_writes_its_objects_in_tree_order) {
  CPrDoc doc(m_schema);
  // Made in another order than the tree holds them.
  Make(doc, "DAY-RESET-SCH", "S1", {{"TYPE", "TEMP"}});
  Make(doc, "SYSTEM-VAV", "V1", {});
  Make(doc, "WEEK-SCHEDULE", "W1", {{"DAYS", "ALL"}, {"DAY-SCHEDULE", "D1"}});
  Make(doc, "DAY-SCHEDULE", "D1", {{"HOURS", "1,24"}, {"VALUES", "1"}});
  doc.Find1StObjectByClass("SYSTEM")->SetUniqueName("A1");
  std::string text;
  doc.AppendBDL(text);
  EXPECT_EQ(text, Golden("document.bdl"));
  // The same from a copy, and text is appended to what the caller holds.
  std::string more = "$ header\n";
  CPrDoc(doc).AppendBDL(more);
  EXPECT_EQ(more, "$ header\n" + Golden("document.bdl"));
}

} // namespace

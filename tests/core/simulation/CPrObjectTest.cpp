// CPrObjectTest.cpp - simulation input objects: occurrences of repeated keywords, defaults that
// depend on other values, names and their unique form, renames followed into references, the
// schedule checks with their messages, and the choice lists of keywords that name objects.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CPrCondition.h"
#include "simulation/CPrDefault.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include "base/Cp936.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs simulation input objects through a CPrDoc built on the schema that LoadPrDocTestSchema
// fills. SetUp gives each test of the fixture a new schema and document, while inside one test the
// objects pile up, so generated names depend on how many were made before. A typical test writes
// keyword values with AssurePropertyValue and then asks the object, its properties or its keyword
// classes for defaults, names, check messages or choice lists. The test of circular defaults
// builds a small schema of its own.
class PrObject : public ::testing::Test {
protected:
  // The schema has to be loaded before the document is made: a new document already holds a SYSTEM
  // and a PLANT-PARAMETERS object, which the tests look up without creating them.
  void SetUp() override {
    LoadPrDocTestSchema(m_schema);
    m_doc = std::make_unique<CPrDoc>(m_schema);
  }
  CPrDoc& Doc() { return *m_doc; }
  // Appends one object of the named command and returns the document's own instance. The order of
  // calls matters, because a new object is named with the lowest free number at that moment.
  CPrObject& New(const char* cls) {
    CPrObject* obj = m_doc->AppendNewObject(cls);
    EXPECT_NE(obj, nullptr) << cls;
    return *obj;
  }
  // Returns the SYSTEM object that came with the document. It is the same object on each call, so
  // a value set in one round of a loop is still there in the next.
  CPrObject& System() { return *m_doc->Find1StObjectByClass("SYSTEM"); }

  // Declared before m_doc so that it outlives it: members are destroyed in reverse order, and the
  // document is built on this schema.
  CPrMgr m_schema;
  std::unique_ptr<CPrDoc> m_doc;
};

// ---- Occurrences ----

TEST_F(PrObject, a_new_object_holds_every_keyword_then_the_further_groups_of_the_repeated_required_ones) {
  CPrObject& day = New("DAY-SCHEDULE");
  // TYPE, HOURS and VALUES come first, then 23 further pairs of HOURS and VALUES, which makes 49
  // properties and 24 groups.
  ASSERT_EQ(day.GetPropertyCount(), 3 + 2 * 23);
  EXPECT_EQ(day.GetProperty(0)->GetClass().GetName(), "TYPE");
  EXPECT_EQ(day.GetProperty(1)->GetClass().GetName(), "HOURS");
  EXPECT_EQ(day.GetProperty(2)->GetClass().GetName(), "VALUES");
  EXPECT_EQ(day.GetProperty(3)->GetClass().GetName(), "HOURS");
  // Two ways of counting meet here: GetIndRep starts at 0, while the occurrence given to
  // FindProperty starts at 1. The second HOURS has index 1, and VALUES 24 has index 23.
  EXPECT_EQ(day.GetProperty(3)->GetIndRep(), 1);
  EXPECT_EQ(day.FindProperty("VALUES", 24)->GetIndRep(), 23);
  // Occurrences run from 1 to 24 here; a number on either side gives null rather than the nearest
  // one.
  EXPECT_EQ(day.FindProperty("VALUES", 25), nullptr);
  EXPECT_EQ(day.FindProperty("VALUES", 0), nullptr);
  // Required keywords start with their default.
  EXPECT_EQ(PropList(System()), "SYSTEM-TYPE=PSZ;HEAT-SOURCE=;FAN-SCH=;SUPPLY-T=");
}

TEST_F(PrObject, assuring_a_later_occurrence_appends_the_missing_ones_with_its_group_index) {
  CPrObject& day = New("DAY-SCHEDULE");
  // Removing occurrence 2 lets the next HOURS take its place, so repeating the call strips all
  // later ones and leaves just the first. The VALUES occurrences stay.
  while (day.DeleteProperty("HOURS", 2)) {
  }
  ASSERT_EQ(day.FindProperty("HOURS", 2), nullptr);
  const int before = day.GetPropertyCount();
  CPrProperty* third = day.AssureProperty("HOURS", 3);
  ASSERT_NE(third, nullptr);
  // One HOURS is left, so asking for the third adds two: the missing second and then the third,
  // both at the end of the property list and not next to the first.
  EXPECT_EQ(day.GetPropertyCount(), before + 2);
  EXPECT_EQ(day.GetProperty(before), day.FindProperty("HOURS", 2));
  EXPECT_EQ(day.GetProperty(before + 1), third);
  // Both new occurrences carry the index of the one that was asked for, 3 - 1 = 2. The index
  // therefore does not tell the second from the third here; their order in the list does.
  EXPECT_EQ(day.FindProperty("HOURS", 2)->GetIndRep(), 2);
  EXPECT_EQ(third->GetIndRep(), 2);
  EXPECT_EQ(day.AssureProperty("HOURS", 3), third); // present: no change
  EXPECT_EQ(day.GetPropertyCount(), before + 2);
}

TEST_F(PrObject, unknown_keywords_and_occurrences_outside_the_list) {
  CPrObject& sys = System();
  EXPECT_EQ(sys.FindProperty("NO-SUCH", 1), nullptr);
  EXPECT_EQ(sys.AssureProperty("NO-SUCH", 1), nullptr);
  EXPECT_EQ(sys.AssurePropertyValue("NO-SUCH", 1, "1"), nullptr);
  // Reading an unknown keyword gives an empty text, so the caller cannot tell it from a known
  // keyword that is empty. The pointer-returning calls above do show the difference.
  EXPECT_EQ(sys.GetPropertyValue("NO-SUCH", 1), "");
  EXPECT_FALSE(sys.DeleteProperty("NO-SUCH", 1));
  EXPECT_TRUE(sys.DeleteProperty("SUPPLY-T", 0)); // nothing to remove
  // SUPPLY-T occurs once, so there is no second one to remove and the call reports failure, unlike
  // occurrence 0 above.
  EXPECT_FALSE(sys.DeleteProperty("SUPPLY-T", 2));
  // A null value is stored as an empty text, and the property is still returned.
  EXPECT_EQ(sys.AssurePropertyValue("SUPPLY-T", 1, nullptr)->GetValue(), "");
  // An occurrence that is there gives its value, empty or not; a missing one the default.
  EXPECT_EQ(sys.GetPropertyValue("HEAT-SOURCE", 1), "");
  // SYSTEM-TYPE is PSZ at this point, and the conditional default of HEAT-SOURCE for PSZ is
  // ELECTRIC.
  EXPECT_EQ(sys.GetPropertyValue("HEAT-SOURCE", 2), "ELECTRIC");
}

TEST_F(PrObject, repeated_groups_count_up_to_the_first_gap) {
  // The values are counted in the order HOURS 1, VALUES 1, HOURS 2 and so on, up to the first
  // empty one, and the count has to make whole pairs. In the first case a, b and c give 3, which
  // is one and a half pairs. In the last case HOURS 1 is empty, so the count is 0 and the VALUES
  // behind it does not matter.
  const struct {
    std::vector<std::pair<const char*, const char*>> groups;
    bool complete;
  } cases[] = {
      {{{"a", "b"}, {"c", ""}, {"e", "f"}}, false}, // 3 filled before the gap
      {{{"a", "b"}, {"", ""}, {"e", "f"}}, true},   // 2: the third group is not looked at
      {{{"a", "b"}, {"c", "d"}}, true},
      {{{"", "b"}}, true},
  };
  for (const auto& c : cases) {
    // A new object for each case, since groups left over from a longer case would fill the gap
    // that a shorter one relies on.
    CPrObject& day = New("DAY-SCHEDULE");
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
      day.AssurePropertyValue("HOURS", static_cast<int>(g) + 1, c.groups[g].first);
      day.AssurePropertyValue("VALUES", static_cast<int>(g) + 1, c.groups[g].second);
    }
    EXPECT_EQ(day.IsAllRepeated(), c.complete) << c.groups.size();
    std::string msg;
    if (!c.complete) {
      // Check is asked just for the incomplete set. The message is the one about groups alone,
      // although "a" is no hour range either: incomplete groups end the check before the hours are
      // judged.
      EXPECT_FALSE(day.Check(msg));
      EXPECT_EQ(msg, "重复出现的每组属性必须全部非空!");
    }
  }
  EXPECT_TRUE(System().IsAllRepeated()); // no repeated required keywords
}

// ---- Defaults ----

TEST_F(PrObject, conditional_defaults_follow_the_values_they_name) {
  CPrObject& sys = System();
  const CPrPropertyClass& heat = *sys.GetClass().FindPropertyClass("HEAT-SOURCE");
  // The rows work on the same SYSTEM object, and HEAT-SOURCE itself stays empty throughout; what
  // changes is the SYSTEM-TYPE that its conditions look at.
  const struct {
    const char* systemType; // null: the object lacks the keyword
    const char* heatDefault;
  } cases[] = {
      {"PVAVS", "HOT-WATER"}, // first conditional default
      {"PTAC", "ELECTRIC"},   // one of two conditions suffices
      {"PSZ", "ELECTRIC"},
      {"psz", ""},            // code-words compare with their case; a default without conditions never applies
      {"", ""},
      {nullptr, "ELECTRIC"},  // a lacking keyword reads its own default, PSZ
  };
  for (const auto& c : cases) {
    if (c.systemType)
      sys.AssurePropertyValue("SYSTEM-TYPE", 1, c.systemType);
    else
      sys.DeleteProperty("SYSTEM-TYPE", 1);
    EXPECT_EQ(heat.GetDefaultValue(sys), c.heatDefault) << (c.systemType ? c.systemType : "(none)");
    EXPECT_TRUE(heat.IsDefaultValue(c.heatDefault, sys));
    // The stored HEAT-SOURCE is empty, so it equals its default just in the rows where that
    // default is empty too, which are "psz" and "".
    EXPECT_EQ(sys.FindProperty("HEAT-SOURCE", 1)->IsDefaultValue(), *c.heatDefault == 0);
  }
  // A plain default wins over conditions.
  EXPECT_EQ(sys.GetClass().FindPropertyClass("SYSTEM-TYPE")->GetDefaultValue(sys), "PSZ");
  // SYSTEM-TYPE was deleted by the last row, so the default is ELECTRIC here, and the lower-case
  // spelling does not match it.
  EXPECT_FALSE(heat.IsDefaultValue("electric", sys));
  // The shown value of an empty property is its default's caption.
  sys.AssurePropertyValue("SYSTEM-TYPE", 1, "PVAVS");
  EXPECT_EQ(sys.FindProperty("HEAT-SOURCE", 1)->GetDisplayValue(), "热水");

  CPrCondition cond("SYSTEM-TYPE", "PVAVS");
  // The condition is tried on its own here, against the PVAVS that was just stored.
  EXPECT_TRUE(cond.Meet(sys));
  // A default with no conditions does not count as having one met. This is why it gives nothing in
  // the "psz" row above.
  EXPECT_FALSE(CPrDefault("X").Meet1Condition(sys));
}

// A is "1" if B is "1", and B is "1" if A is "1". Working out either default leads back to itself,
// so the lookup has to break the circle or it would never return; both then come out empty.
TEST(PrObjectDefaults, conditional_defaults_that_name_each_other_end_empty) {
  CPrMgr schema;
  CPrObjectClass& cls = schema.AppendObjectClass();
  cls.SetName("LOOP");
  for (const char* name : {"A", "B"}) {
    CPrPropertyClass& p = cls.AppendPropertyClass();
    p.SetName(name);
    p.SetRequired(true); // filled in when the object is made: the question is asked at once
    auto def = std::make_unique<CPrDefault>("1");
    // Crosses the two keywords: A gets a condition on B, and B one on A.
    def->AppendCondition(std::make_unique<CPrCondition>(name[0] == 'A' ? "B" : "A", "1"));
    p.AppendDefault(std::move(def));
  }
  CPrDoc doc(schema);
  CPrObject* obj = doc.AppendNewObject("LOOP");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(PropList(*obj), "A=;B=");
  // Occurrence 2 of A does not exist, so the call falls through to the default. Asking for
  // occurrence 1 would give the stored empty value instead.
  EXPECT_EQ(obj->GetPropertyValue("A", 2), "");
  obj->AssurePropertyValue("B", 1, "1");
  // With a real "1" stored in B, the condition of A is met without going round the circle.
  EXPECT_EQ(obj->GetPropertyValue("A", 2), "1");
}

// ---- Names ----

TEST_F(PrObject, new_names_take_the_lowest_number_free_in_any_order) {
  CPrObject& a = New("DAY-SCHEDULE");
  CPrObject& b = New("DAY-SCHEDULE");
  const CPrObjectClass& days = a.GetClass();
  EXPECT_EQ(a.GetUniqueName(), "日时间表1");
  EXPECT_EQ(b.GetUniqueName(), "日时间表2");
  // This only proposes a name and reserves nothing: the same 3 comes back below while 1 and 2 are
  // still taken.
  EXPECT_EQ(Doc().GetUniqueObjectName(days), "日时间表3");
  a.SetUniqueName("日时间表2");
  b.SetUniqueName("日时间表1");
  // The objects now hold 2 and 1 in document order. One pass starting with 1 goes by the first
  // object, meets 1 at the second and moves on to 2, which the first object has; the search must
  // start over after each clash to reach 3.
  EXPECT_EQ(Doc().GetUniqueObjectName(days), "日时间表3"); // a single pass would stop at 日时间表2
  a.SetUniqueName("其他");
  // Renaming the first object frees 2, while the second still holds 1, so the gap is used before
  // 3.
  EXPECT_EQ(Doc().GetUniqueObjectName(days), "日时间表2");
  // Commands sharing a true name share their names.
  CPrObject& vav = New("SYSTEM-VAV");
  vav.SetUniqueName("空调系统2");
  // The number 1 belongs to the SYSTEM that came with the document and 2 to the SYSTEM-VAV object,
  // so the next one for SYSTEM is 3.
  EXPECT_EQ(Doc().GetUniqueObjectName(*m_schema.FindObjectClass("SYSTEM")), "空调系统3");
  // This command gets its bare caption without a number, although the document already holds a
  // plant object.
  EXPECT_EQ(Doc().GetUniqueObjectName(*m_schema.FindObjectClass("PLANT-PARAMETERS")), "机房参数");
}

TEST_F(PrObject, long_captions_give_names_that_differ_within_the_unique_form) {
  std::vector<std::string> names;
  // Twelve objects take the numbers past 9, where the suffix grows by one byte.
  for (int i = 0; i < 12; ++i)
    names.push_back(New("LONG-NAMED").GetUniqueName());
  EXPECT_EQ(names[0], "八个汉字的长名1");
  // Seven Chinese characters take 14 bytes in code page 936, and "10" brings the name to exactly
  // 16. With a caption of 16 bytes the number would lie beyond the part that is compared, and all
  // the names would count as equal.
  EXPECT_EQ(names[9], "八个汉字的长名10");
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_LE(Cp936Length(names[i]), CPrObject::kUniqueNameBytes) << names[i];
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_FALSE(CPrObject::IsEqualUniqueName(names[i], names[j])) << names[i] << " " << names[j];
  }
}

TEST_F(PrObject, names_compare_by_their_first_16_bytes_without_case) {
  // The limit is in bytes of code page 936, not in characters. Eight Chinese characters fill the
  // 16 bytes, so a ninth is ignored; after seven, the eighth still takes bytes 15 and 16 and makes
  // a difference.
  const struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"Night", "NIGHT", true},
      {"ABCDEFGHIJKLMNOPQ", "abcdefghijklmnopZ", true}, // differ after the 16th character
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOQ", false},
      {"八个汉字的长名称甲", "八个汉字的长名称乙", true},   // 16 bytes of Chinese agree
      {"八个汉字的长名甲", "八个汉字的长名乙", false},
      {"日", "曰", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CPrObject::IsEqualUniqueName(c.a, c.b), c.same) << c.a << " " << c.b;
  // The unique form turns Latin letters to upper case and leaves the Chinese characters as they
  // are.
  EXPECT_EQ(CPrObject::GetUniqueName("abc中文"), "ABC中文");
}

TEST_F(PrObject, names_with_delimiters_and_reserved_names_are_invalid) {
  const CPrObject& sys = System();
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"S1", true}, {"日时间表1", true}, {"a-b_c.d", true},
      {"a b", false}, {"", false}, {"a=b", false}, {"a,b", false}, {"(a)", false}, {"[a]", false},
      {"a\tb", false}, {"a\nb", false},
      {"HOURS", false},   // a keyword
      {"hours", false},   // in its unique form
      {"TEMP", false},    // a code-word
      {"END", false},     // listed among the reserved names
      {"SYSTEM-VAV", false}, // a command
  };
  for (const auto& c : cases)
    EXPECT_EQ(sys.IsValidUniqueName(c.name), c.valid) << c.name;
  EXPECT_FALSE(sys.IsUniqueObjectName("空调系统1")); // its own name counts
  // A trailing blank does not make a taken name count as new.
  EXPECT_FALSE(sys.IsUniqueObjectName("空调系统1 "));
  EXPECT_TRUE(sys.IsUniqueObjectName("空调系统9"));
}

TEST_F(PrObject, renaming_follows_into_the_values_that_name_the_object_and_blocks_deletion) {
  CPrObject& day = New("DAY-SCHEDULE");
  CPrObject& week = New("WEEK-SCHEDULE");
  CPrObject& other = New("WEEK-SCHEDULE");
  CPrObject& year = New("SCHEDULE");
  week.AssurePropertyValue("DAY-SCHEDULE", 1, "日时间表1");
  week.AssurePropertyValue("DAY-SCHEDULE", 2, "日时间表1");
  // This value begins with the full name of the day schedule. It is there to show that renaming
  // compares whole values and does not replace a matching beginning.
  other.AssurePropertyValue("DAY-SCHEDULE", 1, "日时间表10");
  year.AssurePropertyValue("WEEK-SCHEDULE", 1, "日时间表1"); // same text, another tag
  // The two references in week are enough to block deletion.
  EXPECT_FALSE(day.CanDelete());

  EXPECT_TRUE(day.SetUniqueName("NIGHT"));
  EXPECT_EQ(day.GetUniqueName(), "NIGHT");
  EXPECT_EQ(week.GetPropertyValue("DAY-SCHEDULE", 1), "NIGHT");
  EXPECT_EQ(week.GetPropertyValue("DAY-SCHEDULE", 2), "NIGHT");
  EXPECT_EQ(other.GetPropertyValue("DAY-SCHEDULE", 1), "日时间表10");
  EXPECT_EQ(year.GetPropertyValue("WEEK-SCHEDULE", 1), "日时间表1");
  // The references were rewritten to NIGHT along with the name, so the object is still in use.
  EXPECT_FALSE(day.CanDelete());

  // Points one reference at another name and empties the other. That leaves no value naming NIGHT,
  // and deletion becomes possible.
  week.AssurePropertyValue("DAY-SCHEDULE", 1, "日时间表10");
  week.AssurePropertyValue("DAY-SCHEDULE", 2, "");
  EXPECT_TRUE(day.CanDelete());
  EXPECT_TRUE(day.Delete());
  // The result is checked through the document, as the day reference should not be used once its
  // object has been deleted.
  EXPECT_EQ(Doc().Find1StObjectByClass("DAY-SCHEDULE"), nullptr);

  // A command that nothing refers to just takes the name.
  CPrObject& plant = *Doc().Find1StObjectByClass("PLANT-PARAMETERS");
  EXPECT_TRUE(plant.SetUniqueName("P"));
  EXPECT_EQ(plant.GetUniqueName(), "P");
  // Drops the name P and gives the object a generated one again.
  plant.UniqueObjectName();
  EXPECT_EQ(plant.GetUniqueName(), "机房参数");
}

// ---- Schedule checks ----

struct SCheckCase {
  const char* cls;
  std::vector<std::pair<const char*, const char*>> groups; // the first and the second repeated keyword
  bool ok;
  // Compared as the whole message. Null means that the next entry of appended is expected. The
  // check starts with "前文" in the message: success leaves it as it was, and the failures spelled
  // out in the rows replace it.
  const char* msg; // after "前文"
};

TEST_F(PrObject, schedule_checks_and_their_messages) {
  const char* const dayReasons = "可能是以下原因:\n  1. 出现重叠的时刻\n  2. 出现非1到24的时刻\n";
  const char* const weekReasons = "可能是以下原因:\n  1. 出现重叠的天\n";
  const std::string uncovered = "  3. 1到24时刻没有全部覆盖\n";
  const std::string days = "  2. 所有天没有全部覆盖\n";
  // The number of values must be 1 or the number of hours in the group: 9,18 spans 10 hours and
  // takes 10 values or one. In the fourth row hour 8 is in both groups, so the second is refused.
  // In the fifth all 24 hours are covered, but the last group ends at 12. JAN 1 fails as the first
  // end date, and MAY 1 because it comes before JUN 30.
  const SCheckCase cases[] = {
      {"DAY-SCHEDULE", {{"1,8", "1,2,3,4,5,6,7,8"}, {"9,18", "1,2,3,4,5,6,7,8,9,10"}, {"19,24", "1,2,3,4,5,6"}}, true,
       "前文"},
      {"DAY-SCHEDULE", {{"1,8", "5"}, {"9,18", "1,2,3,4,5,6,7,8,9,10"}, {"19,24", "1"}}, true, "前文"},
      {"DAY-SCHEDULE", {{"2,24", "1"}}, false, "“时刻  1”必须以时刻1开始\n"},
      {"DAY-SCHEDULE", {{"1,8", "1"}, {"8,24", "1"}}, false, nullptr}, // appended, see below
      {"DAY-SCHEDULE", {{"13,24", "1"}, {"1,12", "1"}}, false, "必须以时刻24结束\n"},
      // The count is checked even though TYPE, the first keyword, is left empty.
      {"DAY-SCHEDULE", {{"1,24", "1,2,3"}}, false, "“值  1”值的个数必须为 1个 或 与时刻数一致！\n"},
      {"DAY-SCHEDULE", {{"1,8", "1"}, {"9,24", "1,2"}}, false, "“值  2”值的个数必须为 1个 或 与时刻数一致！\n"},
      {"WEEK-SCHEDULE", {{"MON,FRI", "D"}, {"SAT,SUN", "D"}, {"HOL", "D"}}, true, "前文"},
      {"WEEK-SCHEDULE", {{"WD", "D"}, {"WEH", "D"}}, true, "前文"},
      {"WEEK-SCHEDULE", {{"ALL", "D"}}, true, "前文"},
      {"SCHEDULE", {{"JUN 30", "W"}, {"DEC 31", "W"}}, true, "前文"},
      {"SCHEDULE", {{"JAN 1", "W"}, {"DEC 31", "W"}}, false, "“截止日期  1”必须晚于前一天\n"},
      {"SCHEDULE", {{"JUN 30", "W"}, {"MAY 1", "W"}}, false, "“截止日期  2”必须晚于前一天\n"},
      {"SCHEDULE", {{"JUN 30", "W"}, {"NOV 30", "W"}}, false, "必须以12月31日结束\n"},
  };
  // The second group was refused as a whole, so hours 9 to 24 stay open and the reason about
  // missing hours is added. This kind of message is appended to "前文" instead of replacing it.
  const std::string appended[] = {
      std::string("前文“时刻  2”不合理\n") + dayReasons + uncovered,
  };
  int appendedAt = 0;
  for (const SCheckCase& c : cases) {
    // Each row leaves an object in the document. The seven day and three week schedules made here
    // are why later messages name 日时间表8 and 周时间表5, so adding or removing a row shifts those
    // numbers.
    CPrObject& obj = New(c.cls);
    // DAY-SCHEDULE has TYPE in front, so its repeated pair sits at positions 1 and 2; for the
    // other commands it is at 0 and 1.
    const char* first = obj.GetClass().GetPropertyClass(obj.GetClass().GetName() == "DAY-SCHEDULE" ? 1 : 0)->GetName().c_str();
    const char* second = obj.GetClass().GetPropertyClass(obj.GetClass().GetName() == "DAY-SCHEDULE" ? 2 : 1)->GetName().c_str();
    for (std::size_t g = 0; g < c.groups.size(); ++g) {
      obj.AssurePropertyValue(first, static_cast<int>(g) + 1, c.groups[g].first);
      obj.AssurePropertyValue(second, static_cast<int>(g) + 1, c.groups[g].second);
    }
    std::string msg = "前文";
    EXPECT_EQ(obj.Check(msg), c.ok) << c.cls << " " << c.groups[0].first;
    // The counter moves on just for rows without a message of their own, since the conditional
    // operator evaluates one branch.
    EXPECT_EQ(msg, c.msg ? std::string(c.msg) : appended[appendedAt++]) << c.cls << " " << c.groups[0].first;
  }

  // Refused and incomplete sets, with the object's label.
  const struct {
    const char* cls;
    std::vector<const char*> values;
    std::string msg;
  } incomplete[] = {
      {"DAY-SCHEDULE", {"1,12"}, "前文日时间表“日时间表8”不合理，" + std::string(dayReasons) + uncovered},
      // Hours 1 to 24 went in before 25 was refused: all are covered.
      {"DAY-SCHEDULE", {"1,25"}, "前文“时刻  1”不合理\n" + std::string(dayReasons)},
      {"WEEK-SCHEDULE", {"MON,FRI", "FRI"}, "前文“星期  2”不合理\n" + std::string(weekReasons) + days},
      {"WEEK-SCHEDULE", {"MON,FRI"}, "前文周时间表“周时间表5”不合理，" + std::string(weekReasons) + days},
      {"WEEK-SCHEDULE", {"MON,FRI", "SAT,SUN", "ANY"}, "前文“星期  3”不合理\n" + std::string(weekReasons) + days},
  };
  for (const auto& c : incomplete) {
    CPrObject& obj = New(c.cls);
    const bool day = obj.GetClass().GetName() == "DAY-SCHEDULE";
    for (std::size_t g = 0; g < c.values.size(); ++g) {
      obj.AssurePropertyValue(day ? "HOURS" : "DAYS", static_cast<int>(g) + 1, c.values[g]);
      // The partner keyword must be filled, or the check would stop at the incomplete group. A
      // single "1" fits any number of hours.
      obj.AssurePropertyValue(day ? "VALUES" : "DAY-SCHEDULE", static_cast<int>(g) + 1, "1");
    }
    std::string msg = "前文";
    EXPECT_FALSE(obj.Check(msg)) << c.values[0];
    EXPECT_EQ(msg, c.msg) << c.values[0];
  }
  // Other commands have nothing to check.
  std::string msg;
  EXPECT_TRUE(System().Check(msg));
  EXPECT_EQ(msg, "");
}

TEST_F(PrObject, values_of_a_day_schedule_count_the_hours_of_their_group) {
  CPrObject& day = New("DAY-SCHEDULE");
  day.AssurePropertyValue("HOURS", 1, "1,8");
  day.AssurePropertyValue("HOURS", 2, "9,24");
  // The limit comes from the HOURS of the same group: 1 to 8 gives 8 values and 9 to 24 gives 16.
  EXPECT_EQ(day.FindProperty("VALUES", 1)->GetMaxCount(), 8);
  EXPECT_EQ(day.FindProperty("VALUES", 2)->GetMaxCount(), 16);
  EXPECT_EQ(day.FindProperty("VALUES", 3)->GetMaxCount(), 0); // its HOURS is empty
  EXPECT_EQ(day.FindProperty("HOURS", 1)->GetMaxCount(), 2);
  EXPECT_EQ(System().FindProperty("SUPPLY-T", 1)->GetMaxCount(), 3);
}

// ---- Keywords that name objects ----

TEST_F(PrObject, keywords_that_name_objects_list_and_take_the_objects_of_their_tag) {
  CPrObject& d1 = New("DAY-SCHEDULE");
  CPrObject& d2 = New("DAY-SCHEDULE");
  CPrObject& week = New("WEEK-SCHEDULE");
  const CPrPropertyClass& ref = *week.GetClass().FindPropertyClass("DAY-SCHEDULE");

  std::vector<std::string> list;
  EXPECT_TRUE(ref.GetValueDisplayList(list, &week));
  EXPECT_EQ(list, (std::vector<std::string>{"日时间表1", "日时间表2"}));
  list = {"[默认]", "日时间表2"};
  // The result is false because one name was in the list already. The missing name is still added
  // at the end, and the existing entries keep their places.
  EXPECT_FALSE(ref.GetValueDisplayList(list, &week));
  EXPECT_EQ(list, (std::vector<std::string>{"[默认]", "日时间表2", "日时间表1"}));
  list.clear();
  EXPECT_TRUE(ref.GetValueDisplayList(list, nullptr)); // without an object: only the keys (none)
  EXPECT_TRUE(list.empty());

  EXPECT_TRUE(ref.GetNewValueDisplayList(list, &week));
  // The entry joins the command's caption with the name a new object would get. No object is made
  // by asking, so the number stays 3.
  EXPECT_EQ(list, (std::vector<std::string>{"[新建:日时间表]日时间表3"}));
  EXPECT_FALSE(ref.GetNewValueDisplayList(list, &week));
  EXPECT_EQ(list.size(), 1u);
  // A keyword that names no objects adds nothing.
  const CPrPropertyClass& days = *week.GetClass().FindPropertyClass("DAYS");
  EXPECT_TRUE(days.GetNewValueDisplayList(list, &week));
  EXPECT_EQ(list.size(), 1u);

  // A name read from a file may hold what a typed value may not: the object's name still counts.
  d2.SetUniqueName("夜间 时间表");
  std::string value = "x";
  // The blank would make this text invalid as a typed value, but it matches the name of an
  // existing object and is taken as it stands.
  EXPECT_TRUE(ref.GetValueByDisplay1("夜间 时间表", value, "", &week));
  EXPECT_EQ(value, "夜间 时间表");
  // No object has this name, so the ordinary rule applies and the blank gets it refused.
  EXPECT_FALSE(ref.GetValueByDisplay1("其他 名称", value, "", &week));
  // Without an object there are no names to compare with, and the same text that passed above is
  // refused.
  EXPECT_FALSE(ref.GetValueByDisplay1("夜间 时间表", value, "", nullptr));
  CPrProperty& prop = *week.FindProperty("DAY-SCHEDULE", 1);
  EXPECT_TRUE(prop.SetValueByDisplay(d1.GetUniqueName().c_str()));
  EXPECT_EQ(prop.GetValue(), "日时间表1");
}

} // namespace

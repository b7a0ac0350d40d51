// CExRowDatasTest.cpp - property grid rows over several simulation input objects: the merged shown
// value, element by element for lists, defaults of objects that lack the property, the shared
// value lists, and edits applied to every object.
#include "core/simulation/PrDocTestSchema.h"

#include "simulation/CExRowDatas.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Checks how a property grid row merges one keyword over several simulation objects and how an
// edit of the row reaches each of them. The fixture loads a test schema, creates a document on it,
// and builds rows that pair every object with its occurrence of the keyword, or with null where it
// has none. Reads go through the row, which combines the items' texts and defaults. After a write
// the tests look at the objects themselves, because the row's answer alone does not tell which
// object took the value.
class ExRowDatas : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPrDocTestSchema(m_schema);
    m_doc = std::make_unique<CPrDoc>(m_schema);
  }
  CPrObject& System(const char* supplyT) {
    CPrObject& obj = *m_doc->AppendNewObject("SYSTEM");
    obj.AssurePropertyValue("SUPPLY-T", 1, supplyT);
    return obj;
  }
  // Both lookups are dereferenced unchecked, so the command and keyword must exist in the test
  // schema.
  CPrPropertyClass& Keyword(const char* cls, const char* name) {
    return *m_schema.FindObjectClass(cls)->FindPropertyClass(name);
  }
  // A row over the keyword with one item per object (its occurrence of the row, if any).
  std::unique_ptr<CExRowDatas> Row(const char* cls, const char* keyword, std::vector<CPrObject*> objects,
                                   int repeat = 1) {
    // The same repeat number goes to the row and to the property lookup, so an item's property is
    // the occurrence the row stands for.
    auto row = std::make_unique<CExRowDatas>(&Keyword(cls, keyword));
    row->m_nRepeat = repeat;
    for (CPrObject* obj : objects)
      EXPECT_TRUE(row->AppendData1(new CExRowData1(obj, obj->FindProperty(keyword, repeat))));
    return row;
  }

  // Declared before the document built on it, so it is destroyed after that document.
  CPrMgr m_schema;
  std::unique_ptr<CPrDoc> m_doc;
};

// In the first case position 1 holds 1, 1, 1 and stays; position 2 holds 2, 5, 2 and position 3
// holds 3, 3, nothing, so both become the marker. A missing element counts as a difference.
TEST_F(ExRowDatas, lists_merge_position_by_position_and_single_values_show_the_multi_marker) {
  const struct {
    std::vector<const char*> values;
    const char* shown;
  } cases[] = {
      {{"1,2,3", "1,5,3", "1,2"}, "1,[多样],[多样]"}, // the last lacks the third value the first has
      {{"1,2,3", "1,2,3"}, "1,2,3"},
      {{"1,2", "1,2,3"}, "1,2,[多样]"},
      {{"1,2,3", "4,2,3", "1,2,5"}, "[多样],2,[多样]"},
      {{"7"}, "7"},
  };
  for (const auto& c : cases) {
    std::vector<CPrObject*> objects;
    for (const char* v : c.values)
      objects.push_back(&System(v));
    auto row = Row("SYSTEM", "SUPPLY-T", objects);
    EXPECT_EQ(row->GetValueDisplay(), c.shown) << c.values[0];
    // True for a single object or a merged text free of the marker: "1,2,3" twice gives true,
    // "1,[多样],[多样]" gives false. A true result therefore does not mean that the values differ.
    EXPECT_EQ(row->IsMultiValueDisplay(), c.values.size() == 1 || std::string(c.shown).find("[多样]") == std::string::npos);
  }
  // A keyword of one value: the shown captions differ.
  CPrObject& a = System("1");
  CPrObject& b = System("1");
  b.AssurePropertyValue("SYSTEM-TYPE", 1, "PVAVS");
  EXPECT_EQ(Row("SYSTEM", "SYSTEM-TYPE", {&a, &b})->GetValueDisplay(), "[多样]");
  EXPECT_EQ(Row("SYSTEM", "SYSTEM-TYPE", {&a, &a})->GetValueDisplay(), "单区");
}

TEST_F(ExRowDatas, an_object_without_the_property_shows_its_default_and_counts_as_default) {
  CPrObject& held = System("");
  CPrObject& lacking = System("");
  // A new SYSTEM already holds SYSTEM-TYPE, so it must be deleted to get an object that lacks it.
  ASSERT_TRUE(lacking.DeleteProperty("SYSTEM-TYPE", 1));
  auto row = Row("SYSTEM", "SYSTEM-TYPE", {&held, &lacking});
  CExRowData1& item = *row->GetData1(1);
  EXPECT_FALSE(item.IsExistProp());
  EXPECT_TRUE(item.IsDefaultValue());
  EXPECT_EQ(item.GetValueDisplay(), "单区");
  EXPECT_FALSE(row->IsExistProp()); // one holds it, the other does not
  // A stored code-word equal to the default counts as default: both sides compare as shown.
  EXPECT_TRUE(row->GetData1(0)->IsDefaultValue());
  EXPECT_TRUE(row->IsDefaultValue());
  EXPECT_EQ(row->GetValueDisplay(), "单区");
  // The row is not rebuilt after this edit; its answers follow the objects' current values.
  held.AssurePropertyValue("SYSTEM-TYPE", 1, "PTAC");
  EXPECT_FALSE(row->IsDefaultValue());
  // Defaults that depend on other values differ between the objects.
  auto heat = Row("SYSTEM", "HEAT-SOURCE", {&held, &lacking});
  EXPECT_EQ(heat->GetData1(0)->GetValueDisplayDefault(), "电");
  lacking.AssurePropertyValue("SYSTEM-TYPE", 1, "PVAVS");
  EXPECT_EQ(heat->GetData1(1)->GetValueDisplayDefault(), "热水");
  EXPECT_EQ(heat->GetValueDisplayDefault(), "");
  EXPECT_EQ(heat->GetValueDisplay(), "[多样]");
}

TEST_F(ExRowDatas, value_lists_are_offered_only_when_every_object_has_the_same) {
  CPrDoc other(m_schema);
  m_doc->AppendNewObject("DAY-SCHEDULE");
  other.AppendNewObject("DAY-SCHEDULE")->SetUniqueName("NIGHT");
  CPrObject& here = *m_doc->AppendNewObject("WEEK-SCHEDULE");
  CPrObject& also = *m_doc->AppendNewObject("WEEK-SCHEDULE");
  CPrObject& there = *other.AppendNewObject("WEEK-SCHEDULE");

  // The list calls append to what the caller passes in, so the default entry stays first. The
  // new-object entry proposes a free name: 日时间表1 is taken, hence 日时间表2.
  std::vector<std::string> list{CExRowDatas::g_pszDefualt};
  EXPECT_TRUE(Row("WEEK-SCHEDULE", "DAY-SCHEDULE", {&here, &also})->GetValueDisplayList(list));
  EXPECT_EQ(list, (std::vector<std::string>{"[默认]", "日时间表1"}));
  EXPECT_TRUE(Row("WEEK-SCHEDULE", "DAY-SCHEDULE", {&here, &also})->GetNewValueDisplayList(list));
  EXPECT_EQ(list.back(), "[新建:日时间表]日时间表2");

  // The objects' documents hold other day schedules: nothing but the default entry.
  list = {CExRowDatas::g_pszDefualt};
  auto mixed = Row("WEEK-SCHEDULE", "DAY-SCHEDULE", {&here, &there});
  EXPECT_FALSE(mixed->GetValueDisplayList(list));
  EXPECT_FALSE(mixed->GetNewValueDisplayList(list));
  EXPECT_EQ(list, (std::vector<std::string>{"[默认]"}));
  EXPECT_FALSE(CExRowDatas(&Keyword("WEEK-SCHEDULE", "DAYS")).GetValueDisplayList(list));
}

TEST_F(ExRowDatas, a_write_refused_by_one_object_is_kept_by_the_other) {
  CPrDoc other(m_schema);
  m_doc->AppendNewObject("DAY-SCHEDULE")->SetUniqueName("夜间 时间表"); // read from a file as it was
  CPrObject& accepts = *m_doc->AppendNewObject("WEEK-SCHEDULE");
  CPrObject& refuses = *other.AppendNewObject("WEEK-SCHEDULE");
  refuses.AssurePropertyValue("DAY-SCHEDULE", 1, "旧值");
  auto row = Row("WEEK-SCHEDULE", "DAY-SCHEDULE", {&refuses, &accepts});
  // The refusing object comes first in the row, which proves that the loop goes on after a
  // failure. The result is false if any object refuses, and values already written are not rolled
  // back.
  EXPECT_FALSE(row->SetValueByDisplay("夜间 时间表"));
  EXPECT_EQ(accepts.GetPropertyValue("DAY-SCHEDULE", 1), "夜间 时间表");
  EXPECT_EQ(refuses.GetPropertyValue("DAY-SCHEDULE", 1), "旧值");
  // This name belongs to no day schedule in either document and is still accepted, so a reference
  // need not point to an existing object.
  EXPECT_TRUE(row->SetValueByDisplay("日时间表9"));
  EXPECT_EQ(refuses.GetPropertyValue("DAY-SCHEDULE", 1), "日时间表9");
}

TEST_F(ExRowDatas, writing_makes_a_missing_occurrence_and_deleting_removes_it) {
  CPrObject& a = *m_doc->AppendNewObject("DAY-SCHEDULE");
  CPrObject& b = *m_doc->AppendNewObject("DAY-SCHEDULE");
  // Deletes the second occurrence until that fails, so b has no second one and writing the third
  // must create both.
  while (b.DeleteProperty("HOURS", 2)) {
  }
  auto row = Row("DAY-SCHEDULE", "HOURS", {&a, &b}, 3);
  EXPECT_TRUE(row->IsRepeatProp());
  EXPECT_FALSE(row->IsExistProp());
  EXPECT_TRUE(row->SetValueByDisplay("9,12"));
  EXPECT_TRUE(row->IsExistProp());
  EXPECT_EQ(a.GetPropertyValue("HOURS", 3), "9,12");
  EXPECT_EQ(b.GetPropertyValue("HOURS", 3), "9,12");
  EXPECT_EQ(b.FindProperty("HOURS", 2)->GetIndRep(), 2); // made on the way to the third
  EXPECT_EQ(row->GetValueDisplay(), "9,12");
  // Emptying keeps the occurrence with an empty text, which is why the deletion after it still
  // succeeds.
  row->EmptyPropValue();
  EXPECT_EQ(a.GetPropertyValue("HOURS", 3), "");
  EXPECT_TRUE(row->DeleteProp());
  // The item drops its pointer on deletion, so it never refers to a removed property.
  EXPECT_EQ(row->GetData1(0)->m_pProperty, nullptr);
  EXPECT_FALSE(row->DeleteProp()); // nothing left to delete
  EXPECT_EQ(a.FindProperty("HOURS", 24), nullptr);
  EXPECT_FALSE(Row("SYSTEM", "SUPPLY-T", {&System("1")})->IsRepeatProp());
}

TEST_F(ExRowDatas, items_of_other_commands_or_keywords_are_refused_and_empty_rows_answer_no) {
  CPrObject& sys = System("1,2");
  CPrObject& day = *m_doc->AppendNewObject("DAY-SCHEDULE");
  CExRowDatas row(&Keyword("SYSTEM", "SUPPLY-T"));
  // Refused in turn are an object of another command, a property of another keyword on a fitting
  // object, and null; none of them changes the count.
  EXPECT_FALSE(row.AppendData1(new CExRowData1(&day, nullptr)));
  EXPECT_FALSE(row.AppendData1(new CExRowData1(&sys, sys.FindProperty("SYSTEM-TYPE", 1))));
  EXPECT_FALSE(row.AppendData1(nullptr));
  EXPECT_EQ(row.GetCount(), 0);
  EXPECT_FALSE(row.IsExistProp());
  EXPECT_FALSE(row.IsDefaultValue());
  EXPECT_FALSE(row.SetValueByDisplay("1"));
  EXPECT_EQ(row.GetValueDisplay(), "");
  EXPECT_EQ(row.GetPropValueMaxCount(), 1);
  EXPECT_TRUE(row.AppendData1(new CExRowData1(&sys, sys.FindProperty("SUPPLY-T", 1))));
  EXPECT_EQ(row.GetData1(0)->m_pOwner, &row);
  // The text "1,2" holds two values but the answer is 3, and an empty row answers 1, so this is
  // not the number of stored values.
  EXPECT_EQ(row.GetPropValueMaxCount(), 3);
  EXPECT_EQ(row.GetRangeTip(), "-∞ ~ +∞");

  // Without a keyword the row reports its property as existing, unlike the row above that had a
  // keyword but no items.
  CExRowDatas bare;
  EXPECT_TRUE(bare.IsExistProp());
  EXPECT_FALSE(bare.IsDefaultValue());
  EXPECT_FALSE(bare.DeleteProp());
  EXPECT_EQ(bare.GetWeb(), "");
  CExRowData1 lone(&sys, nullptr);
  EXPECT_TRUE(lone.IsExistProp()); // without a row it has no keyword
  EXPECT_FALSE(lone.SetValueByDisplay("1"));
  EXPECT_EQ(lone.GetValueDisplay(), "");
}

} // namespace

// CPrPropertyClassTest.cpp - the value rules of schema keywords: validation against bounds and list
// counts, correction, stored and shown forms, choice lists, range tips and unit conversion.
#include "simulation/CPrMgr.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"
#include "simulation/CPrUnit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using T = CPrPropertyClass::TValueType;

// A schema with one command holding the keyword under test.
class Keyword : public ::testing::Test {
protected:
  // Appends a new command with one keyword on each call. Several tests go on using an earlier
  // keyword after making another, so the schema must leave existing ones in place when it grows. A
  // maxCount of 0 means no list, while 1 already makes the keyword a multi-value one.
  CPrPropertyClass& Make(T type, int maxCount = 0) {
    CPrPropertyClass& p = m_schema.AppendObjectClass().AppendPropertyClass();
    p.SetType(type);
    p.SetMaxCount(maxCount);
    return p;
  }
  // Each pair is the stored code-word and its shown caption. The order matters, because the first
  // key serves as the fallback when a stored value matches none.
  static void AddKeys(CPrPropertyClass& p, std::initializer_list<std::pair<const char*, const char*>> keys) {
    for (const auto& [name, chs] : keys)
      p.AppendKey(std::make_unique<CPrKey>(name, chs));
  }
  CPrMgr m_schema;
};

TEST_F(Keyword, validation_follows_breakers_list_counts_and_bounds) {
  const struct {
    T type;
    int maxCount;
    // Bounds are kept as text, and an empty one sets no limit. min and max include the bound
    // itself, minG and maxL exclude it. If both lower bounds are given, the including one decides:
    // with 1 and 3, the value 2 is valid.
    const char *min, *minG, *max, *maxL;
    const char* text;
    bool valid;
  } cases[] = {
      {T::Real, 0, "0", "", "100", "", "100", true},
      {T::Real, 0, "0", "", "100", "", "100.5", false},
      {T::Real, 0, "0", "", "100", "", "-1", false},
      {T::Real, 0, "0", "", "100", "", "0", true},
      {T::Real, 0, "", "0", "", "", "0", false},         // exclusive lower bound
      {T::Real, 0, "", "0", "", "", "0.001", true},
      {T::Real, 0, "", "", "", "5", "5", false},         // exclusive upper bound
      {T::Real, 0, "", "", "", "5", "4.99", true},
      {T::Real, 0, "1", "3", "", "", "2", true},         // Minimum wins over MinimumG
      {T::Real, 0, "", "", "", "", "1e300", true},       // no bounds: every number
      {T::Real, 0, "", "", "", "", "abc", false},        // a number is read whole: no number
      {T::Real, 0, "", "", "", "", "1,5", false},        // a decimal comma (a one-value keyword)
      {T::Real, 0, "", "", "", "", "2.5x", false},       // no leading digits
      {T::Real, 0, "", "", "", "", "nan", false},
      {T::Real, 0, "", "", "", "", "1e400", false},
      {T::Real, 0, "", "", "", "", "", false},
      {T::Real, 0, "", "", "x", "", "5", false},         // a bound that is no number admits nothing
      {T::Int, 0, "1", "", "24", "", "24", true},
      {T::Int, 0, "1", "", "24", "", "24.9", false},     // no whole number
      {T::Int, 0, "1", "", "24", "", "8x", false},
      {T::Int, 0, "1", "", "24", "", "25", false},
      {T::Int, 3, "1", "", "", "", "1,2,3", true},
      {T::Int, 3, "1", "", "", "", "1,2,x", false},      // x is no number
      {T::Int, 3, "", "", "", "", "1,2,x", false},       // also without bounds
      {T::Int, 3, "1", "", "", "", "1,,2", false},       // the empty piece too
      {T::Int, 3, "1", "", "", "", "1,2,3,4", true},     // the count is not compared
      {T::Real, 0, "", "", "", "", "1,2", false},        // no list: no comma
      {T::Real, 1, "", "", "", "", "1,2", false},        // one value: "1,2" is no number
      {T::Real, 1, "", "", "1", "", "2,0", false},
      {T::Text, 0, "", "", "", "", "a b", false},        // a blank
      {T::Date, 0, "", "", "", "", "JAN 1", false},      // a blank passes the list check, not the value check
      {T::Text, 0, "", "", "", "", "a=b", false},
      {T::Text, 0, "", "", "", "", "(a)", false},
      {T::Text, 0, "", "", "", "", "[a]", false},
      {T::Text, 0, "", "", "", "", "a\tb", false},
      {T::Text, 0, "", "", "", "", "a\nb", false},
      {T::Text, 0, "", "", "", "", "中文名", true},
      {T::Choice, 0, "", "", "", "", "ANY", true},
      {T::Unknown, 2, "", "", "", "", "", true},
  };
  for (const auto& c : cases) {
    // A new keyword for each row, so that no bound carries over from the row before.
    CPrPropertyClass& p = Make(c.type, c.maxCount);
    p.SetMinimum(c.min);
    p.SetMinimumG(c.minG);
    p.SetMaximum(c.max);
    p.SetMaximumL(c.maxL);
    EXPECT_EQ(p.IsValidateValue(c.text), c.valid)
        << CPrPropertyClass::GetValueTypeDesc(c.type) << " max " << c.maxCount << " [" << c.text << "]";
  }
}

// A false result does not always mean a bad value: text and date keywords give false for sound
// values as well, because there is nothing to rewrite.
TEST_F(Keyword, correction_rewrites_numbers_and_leaves_other_types) {
  // Numbers are written back with six significant digits, so 1234567 becomes 1.23457e+06 and loses
  // its last digit. A list is corrected as a whole or not at all: the trailing comma in
  // "1.0,2.50," leaves an empty piece, and even the good pieces then stay as typed.
  const struct {
    T type;
    int maxCount;
    const char* text;
    bool ok;
    const char* after;
  } cases[] = {
      {T::Real, 0, "1.50", true, "1.5"},      {T::Real, 0, "abc", false, "abc"},
      {T::Real, 0, "1234567", true, "1.23457e+06"}, {T::Int, 0, "7.9", false, "7.9"},
      {T::Int, 0, " 12x", false, " 12x"},     {T::Real, 3, "1.0,2.50,", false, "1.0,2.50,"},
      {T::Real, 3, "1.0,2.50", true, "1,2.5"}, {T::Int, 0, " 12 ", true, "12"},
      {T::Text, 0, "a", false, "a"},          {T::Text, 3, "a,b", false, "a,b"},
      {T::Date, 0, "JAN 1", false, "JAN 1"},
  };
  for (const auto& c : cases) {
    CPrPropertyClass& p = Make(c.type, c.maxCount);
    std::string text = c.text;
    EXPECT_EQ(p.CorrectValue(text), c.ok) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

TEST_F(Keyword, stored_values_show_dates_with_digits_and_code_words_by_caption) {
  CPrPropertyClass& date = Make(T::Date);
  EXPECT_EQ(date.GetValueDisplay("JAN 31"), "1-31");
  // The leading THRU is dropped, and the date behind it is shown.
  EXPECT_EQ(date.GetValueDisplay("THRU DEC 31"), "12-31");
  EXPECT_EQ(date.GetValueDisplay("FEB 30"), "FEB 30") << "no date: the value itself";
  CPrPropertyClass& dates = Make(T::Date, 2);
  // The pieces are converted one by one, and an empty piece keeps its place between the commas.
  // Three pieces pass although the keyword was made for two.
  EXPECT_EQ(dates.GetValueDisplay("JAN 1,,DEC 31"), "1-1,,12-31");

  CPrPropertyClass& choice = Make(T::Choice);
  // TPFC is put first on purpose: its caption is what the lookup of "psz" falls back to below.
  AddKeys(choice, {{"TPFC", "双管制风机盘管"}, {"PSZ", "单区整体式空调"}});
  EXPECT_EQ(choice.GetValueDisplay("PSZ"), "单区整体式空调");
  EXPECT_EQ(choice.GetValueDisplay("psz"), "双管制风机盘管") << "no code-word: the first key's caption";
  CPrPropertyClass& bare = Make(T::Choice);
  EXPECT_EQ(bare.GetValueDisplay("X"), "X") << "no keys: the value itself";
  // Numbers have no separate shown form here, so the list comes back as stored.
  EXPECT_EQ(Make(T::Real, 3).GetValueDisplay("1,2"), "1,2");
}

TEST_F(Keyword, shown_texts_become_stored_values) {
  CPrPropertyClass& date = Make(T::Date);
  CPrPropertyClass& choice = Make(T::Choice);
  AddKeys(choice, {{"HOT-WATER", "热水"}, {"HEAT-PUMP", "热泵"}});
  CPrPropertyClass& objects = Make(T::ObjectList);
  AddKeys(objects, {{"NONE", "无"}});
  CPrPropertyClass& real = Make(T::Real);
  real.SetMinimum("0");
  // An unreadable date is not refused: "no date" and 2-30 are both stored as DEC 31 with a true
  // result, so the caller gets no sign of the replacement.
  const struct {
    const CPrPropertyClass* p;
    const char* display;
    // Matters for the text "[多样]", which stands for objects whose values differ. The result is
    // then false, yet a current value that is not empty is still copied out, so false alone does
    // not mean that the output was left untouched.
    const char* current;
    bool ok;
    const char* value; // from "old"
  } cases[] = {
      {&date, "3-1", "", true, "MAR 1"},
      {&date, "no date", "", true, "DEC 31"},
      {&date, "2-30", "", true, "DEC 31"},
      {&choice, "热泵", "", true, "HEAT-PUMP"},
      {&choice, "other", "", true, "other"}, // no caption: checked and taken as written
      {&choice, "a b", "", false, "old"},
      {&objects, "无", "", true, "NONE"},
      {&real, "2.50", "", true, "2.5"},
      {&real, "-1", "", false, "old"},
      {&real, "[多样]", "7", false, "7"},    // differing objects: the current value stays
      {&real, "[多样]", "", false, "old"},
  };
  for (const auto& c : cases) {
    // Starts from a known text, so that a value left alone can be told from one that was written.
    std::string value = "old";
    EXPECT_EQ(c.p->GetValueByDisplay(c.display, value, c.current, nullptr), c.ok) << c.display;
    EXPECT_EQ(value, c.value) << c.display;
  }
}

TEST_F(Keyword, a_list_converts_piece_by_piece_and_keeps_current_pieces_for_differing_ones) {
  CPrPropertyClass& text = Make(T::Text, 3);
  std::string value;
  // The middle piece is kept from the current list, x,y,z, which gives y. The result is false
  // because of that piece, although the new list is written.
  EXPECT_FALSE(text.GetValueByDisplay("a,[多样],c", value, "x,y,z", nullptr));
  EXPECT_EQ(value, "a,y,c");
  // The property's own value passed as both value and current.
  std::string own = "x,y,z";
  // Both arguments are the same string here, so the current pieces must be read before the output
  // is changed; otherwise the y would already be gone when it is needed.
  EXPECT_FALSE(text.GetValueByDisplay("a,[多样],c", own, own, nullptr));
  EXPECT_EQ(own, "a,y,c");
  // A piece the keyword refuses leaves the stored list as it was, not a list nobody typed.
  CPrPropertyClass& ints = Make(T::Int, 3);
  ints.SetMaximum("10");
  std::string hours = "1,2,3";
  // 4 is fine, but 99 is above the maximum of 10 and 6.5 is no whole number. Unlike a differing
  // piece, a refused one keeps the whole list from being written.
  EXPECT_FALSE(ints.GetValueByDisplay("4,99,6.5", hours, hours, nullptr));
  EXPECT_EQ(hours, "1,2,3");
  EXPECT_TRUE(ints.GetValueByDisplay("4,6", hours, hours, nullptr));
  EXPECT_EQ(hours, "4,6");
  // More shown pieces than current ones: the missing current pieces are empty.
  std::string more;
  // The current list has one piece, so the third shown piece finds nothing to keep. It ends up
  // empty, and the result is a,b without a trailing comma.
  EXPECT_FALSE(text.GetValueByDisplay("a,b,[多样]", more, "x", nullptr));
  EXPECT_EQ(more, "a,b");
}

TEST_F(Keyword, choice_lists_add_each_caption_once) {
  CPrPropertyClass& choice = Make(T::Choice);
  // One caption is contained in the other, so the test for an entry that is already present has to
  // compare whole texts.
  AddKeys(choice, {{"TEMP", "温度"}, {"RADT", "RADT温度"}});
  std::vector<std::string> list;
  EXPECT_TRUE(choice.GetValueDisplayList(list, nullptr));
  EXPECT_EQ(list, (std::vector<std::string>{"温度", "RADT温度"}));
  EXPECT_FALSE(choice.GetValueDisplayList(list, nullptr)) << "both were there already";
  EXPECT_EQ(list.size(), 2u);
  std::vector<std::string> none;
  // With no keys there is nothing to add, which counts as success and not as a duplicate.
  EXPECT_TRUE(Make(T::Real).GetValueDisplayList(none, nullptr));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(choice.GetNewValueDisplayList(none, nullptr));
  EXPECT_TRUE(none.empty());
}

TEST_F(Keyword, range_tips_show_the_stored_bounds_or_infinity) {
  // The tip does not show whether a bound is excluded: a minG of 0 reads the same as a min of 0.
  // With both kinds set, the including bounds 1 and 3 are shown. Text keywords get an empty tip
  // even when bounds are stored.
  const struct {
    T type;
    const char *min, *minG, *max, *maxL;
    const char* tip;
  } cases[] = {
      {T::Real, "0", "", "100", "", "0 ~ 100"}, {T::Int, "", "", "", "5", "-∞ ~ 5"},
      {T::Real, "", "0", "", "", "0 ~ +∞"},     {T::Int, "", "", "", "", "-∞ ~ +∞"},
      {T::Real, "1", "2", "3", "4", "1 ~ 3"},   {T::Text, "1", "", "3", "", ""},
      {T::Choice, "", "", "", "", ""},
  };
  for (const auto& c : cases) {
    CPrPropertyClass& p = Make(c.type);
    p.SetMinimum(c.min);
    p.SetMinimumG(c.minG);
    p.SetMaximum(c.max);
    p.SetMaximumL(c.maxL);
    EXPECT_EQ(p.GetRangeTip(), c.tip);
  }
}

TEST_F(Keyword, units_convert_file_numbers_and_name_the_caption) {
  // The offset is added before the factor is applied: (212 - 32) * 5 / 9 = 100. The factor is
  // written with decimals because 5 / 9 in whole numbers would be 0.
  m_schema.AppendUnit(std::make_unique<CPrUnit>("F", "℃", 5.0 / 9.0, -32.0));
  CPrPropertyClass& t = Make(T::Real);
  t.SetChsName("送风温度");
  EXPECT_EQ(t.GetChsNameAddUnit(), "送风温度");
  std::string bound = "212";
  EXPECT_FALSE(t.ConvertUnit2SI(bound)) << "no unit";
  EXPECT_EQ(bound, "212");
  t.SetUnit(m_schema.FindUnitByIp("F"));
  EXPECT_EQ(t.GetChsNameAddUnit(), "送风温度(℃)");
  // This direction rewrites its argument and reports whether it did so; the way back returns a new
  // text instead.
  EXPECT_TRUE(t.ConvertUnit2SI(bound));
  EXPECT_EQ(bound, "100");
  EXPECT_EQ(t.ConvertUnit2IP("100"), "212");
  std::string empty;
  EXPECT_FALSE(t.ConvertUnit2SI(empty));
  EXPECT_EQ(empty, "");
  EXPECT_EQ(t.ConvertUnit2IP(""), "");
  // A text that is no number is never converted as 0 (-17.8 ℃) or its leading digits.
  for (const char* text : {"abc", "212x", "nan", "1,5"}) {
    std::string kept = text;
    EXPECT_FALSE(t.ConvertUnit2SI(kept)) << text;
    EXPECT_EQ(kept, text);
    // The way back has no success flag, so a text that cannot be converted is returned unchanged.
    EXPECT_EQ(t.ConvertUnit2IP(text), text);
  }
}

TEST_F(Keyword, value_types_flags_and_lookups) {
  // Type names are matched without regard to case, and a name that is not known gives Unknown
  // instead of an error.
  EXPECT_EQ(CPrPropertyClass::GetValueType("objectlist"), T::ObjectList);
  EXPECT_EQ(CPrPropertyClass::GetValueType("DATE"), T::Date);
  EXPECT_EQ(CPrPropertyClass::GetValueType("Float"), T::Unknown);
  EXPECT_EQ(CPrPropertyClass::GetValueType(""), T::Unknown);
  EXPECT_STREQ(CPrPropertyClass::GetValueTypeDesc(T::Choice), "Choice");
  // Numbers outside the known types are caught at both ends, so a stray value gives a readable
  // text.
  EXPECT_STREQ(CPrPropertyClass::GetValueTypeDesc(7), "Unknown");
  EXPECT_STREQ(CPrPropertyClass::GetValueTypeDesc(-1), "Unknown");

  CPrPropertyClass& p = Make(T::Text);
  EXPECT_TRUE(p.IsOutputBdl());
  p.SetOutputBdl(false);
  // The output flag is stored the other way round: output is on at first, and switching it off
  // sets the bit worth 4.
  EXPECT_EQ(p.GetFlags(), 4u);
  p.SetRequired(true);
  EXPECT_FALSE(p.IsRepeatAndRequired());
  p.SetRepeat(true);
  EXPECT_TRUE(p.IsRepeatAndRequired());
  p.SetKeyWithImg(true);
  // Required, repeat and the image flag add the remaining 11 to the 4 set before, so the four
  // settings do not overwrite one another.
  EXPECT_EQ(p.GetFlags(), 15u);
  EXPECT_FALSE(p.IsMultiValue());
  p.SetMaxCount(1);
  // A maximum of 1 already counts as multi-value; 0 is what marks a keyword without a list.
  EXPECT_TRUE(p.IsMultiValue());

  p.SetName("HOURS");
  // Without an abbreviation of its own, the keyword answers with its full name.
  EXPECT_EQ(p.GetAbbreviation(), "HOURS");
  p.SetAbbr("H");
  EXPECT_EQ(p.GetAbbreviation(), "H");
  AddKeys(p, {{"A", "甲"}, {"B", "乙"}, {"A", "丙"}});
  EXPECT_EQ(p.FindKeyByName("A")->GetChsName(), "甲") << "the first match wins";
  EXPECT_EQ(p.FindKeyByName("a"), nullptr);
  EXPECT_EQ(p.FindKeyByChsName("乙")->GetName(), "B");
  // Make appended the command last, so the last class in the schema must be the owner of this
  // keyword.
  EXPECT_EQ(p.GetObjectClass(), m_schema.GetObjectClass(m_schema.GetObjectClassCount() - 1));
  // A keyword that belongs to no command points to the shared g_Null object and not to a null
  // pointer, so callers have to compare with that address.
  EXPECT_EQ(CPrPropertyClass().GetObjectClass(), &CPrObjectClass::g_Null);
}

} // namespace

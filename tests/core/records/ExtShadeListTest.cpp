// ExtShadeListTest.cpp - the project's shading library: its starting records, unique names, the
// user-input look-up by coefficient pair, its XML and archive forms and copies.
#include "records/CPrExtShadeDataList.h"

#include "support/ScopedGlobals.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"
#include "draftkernel/CMarkup.h"
#include "settings/CVesStdSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ExtShadeListNames(const CPrExtShadeDataList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Length(); ++i)
    names.push_back(list.At(i)->Name);
  return names;
}

CPrExtShadeData* Add(CPrExtShadeDataList& list, int kind, const char* name) {
  auto* r = new CPrExtShadeData(kind, name);
  EXPECT_TRUE(list.Append(r)) << name;
  return r;
}

TEST(ExtShadeList, starting_records) {
  CPrExtShadeDataList list;
  Add(list, 1, "旧的");
  list.Init();
  EXPECT_EQ(ExtShadeListNames(list), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0"}));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(list.At(i)->Type, i);
  EXPECT_EQ(list.At(1)->Slab.Ah, 500.0);
  EXPECT_EQ(list.At(2)->Shutter.Spacing, 400.0);
  EXPECT_EQ(list.At(3)->UserInput.SummerSC, 1.0);
  auto same = std::make_unique<CPrExtShadeData>(2, "平板遮阳0");
  EXPECT_FALSE(list.Append(same.get())); // equal names are refused
  EXPECT_EQ(list.Length(), 4);
}

TEST(ExtShadeList, unique_names) {
  struct {
    std::vector<const char*> held;
    const char* base;
    const char* expected;
  } const cases[] = {
      {{}, "", "外遮阳_0"},
      {{"外遮阳_0", "外遮阳_1"}, "", "外遮阳_2"},
      {{"word_0"}, "word_3", "word_1"},
      {{}, "word", "word_0"},
      {{"a_b_0"}, "a_b_c", "a_b_1"},          // cut before the last underscore only
      {{}, "_lead", "_lead_0"},              // an underscore first is kept
      {{"百叶_0"}, "百叶_9", "百叶_1"},
  };
  for (const auto& c : cases) {
    CPrExtShadeDataList list;
    for (const char* name : c.held)
      Add(list, 0, name);
    EXPECT_EQ(list.getUniqueName(c.base), c.expected) << c.base;
  }
}

TEST(ExtShadeList, user_input_records_by_coefficient_pair) {
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  CPrExtShadeDataList list;
  list.Init();
  CPrExtShadeData* first = list.GetExtShadeData(0.5, 0.7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Name, "UIP_0");
  EXPECT_EQ(first->Type, SEExtShading::kUserInput);
  EXPECT_EQ(first->UserInput.SummerSC, 0.5);
  EXPECT_EQ(first->UserInput.WinterSC, 0.7);
  EXPECT_EQ(list.Length(), 5);
  EXPECT_EQ(list.GetExtShadeData(0.5, 0.7), first);
  EXPECT_EQ(list.GetExtShadeData(0.50005, 0.7), first);
  EXPECT_EQ(list.GetExtShadeData(0.5, 0.69995), first);
  EXPECT_EQ(list.Length(), 5);
  // Just outside the tolerance: a new record.
  CPrExtShadeData* second = list.GetExtShadeData(0.5002, 0.7);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->Name, "UIP_1");
  // A slab record of the same name never answers the pair.
  Add(list, SEExtShading::kSlab, "平板")->UserInput.SummerSC = 0.3;
  EXPECT_EQ(list.FindExtShadeData(0.3, 1.0), nullptr);
  // A coefficient that is no valid value stays 1.0 in the new record.
  CPrExtShadeData* bad = list.GetExtShadeData(1.5, 0.2);
  EXPECT_EQ(bad->UserInput.SummerSC, 1.0);
  EXPECT_EQ(bad->UserInput.WinterSC, 0.2);
  // Under a standard that counts no winter shading the winter value looked up is 1.
  CVesStdSetting::g_stdSet.SetOtherFlag(0x4000, 1);
  EXPECT_EQ(list.FindExtShadeData(0.5, 1.0), first);
  EXPECT_EQ(list.FindExtShadeData(0.5, 0.7), nullptr);
}

TEST(ExtShadeList, xml_copies_and_archive) {
  CPrExtShadeDataList list;
  list.Init();
  CPrExtShadeData* own = Add(list, SEExtShading::kShutter, "南向百叶");
  own->Shutter.iCount = 12;
  own->Acti = 1;
  CMarkup xml;
  xml.AddElem("Root");
  xml.IntoElem();
  list.SaveTo(xml);
  const std::string doc = xml.GetDoc();
  EXPECT_NE(doc.find("<ExtShades Length=\"5\">"), std::string::npos) << doc;
  CMarkup in(doc);
  ASSERT_TRUE(in.FindElem("Root"));
  in.IntoElem();
  CPrExtShadeDataList read;
  EXPECT_TRUE(read.LoadFrom(in));
  EXPECT_EQ(ExtShadeListNames(read), ExtShadeListNames(list));
  EXPECT_EQ(read.GetExtShadeData("南向百叶")->Shutter.iCount, 12);
  EXPECT_EQ(read.GetExtShadeData("南向百叶")->Acti, 1);

  // Missing or empty: the starting records, and false.
  for (const char* text : {"<Root><Other/></Root>", "<Root><ExtShades Length=\"0\"/></Root>"}) {
    CMarkup m(text);
    ASSERT_TRUE(m.FindElem("Root"));
    m.IntoElem();
    CPrExtShadeDataList fallback;
    Add(fallback, 1, "旧的");
    EXPECT_FALSE(fallback.LoadFrom(m)) << text;
    EXPECT_EQ(ExtShadeListNames(fallback), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0"}));
  }

  // Copies own records of their own.
  CPrExtShadeDataList copy(list);
  CPrExtShadeDataList assigned;
  assigned = list;
  for (CPrExtShadeDataList* c : {&copy, &assigned}) {
    EXPECT_EQ(ExtShadeListNames(*c), ExtShadeListNames(list));
    EXPECT_NE(c->GetExtShadeData("南向百叶"), own);
    EXPECT_EQ(c->GetExtShadeData("南向百叶")->Shutter.iCount, 12);
  }

  // Archive: count and records; a damaged list throws and leaves the library as it was.
  CMemFile mem;
  {
    CArchive ar(&mem, CArchive::store);
    list.Serialize(ar);
  }
  CPrExtShadeDataList back;
  {
    CMemFile bytes(mem.Data());
    CArchive ar(&bytes, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(ExtShadeListNames(back), ExtShadeListNames(list));
  EXPECT_EQ(back.GetExtShadeData("南向百叶")->Shutter.iCount, 12);
  std::string cut = mem.Data();
  cut.resize(cut.size() - 10);
  CMemFile bytes(cut);
  CArchive ar(&bytes, CArchive::load);
  EXPECT_THROW(back.Serialize(ar), CException);
  EXPECT_EQ(ExtShadeListNames(back), ExtShadeListNames(list));
  std::string absurd = mem.Data();
  absurd[3] = '\x7f'; // a count no archive of this size can hold
  CMemFile big(absurd);
  CArchive arBig(&big, CArchive::load);
  EXPECT_THROW(back.Serialize(arBig), CArchiveException);
}

} // namespace

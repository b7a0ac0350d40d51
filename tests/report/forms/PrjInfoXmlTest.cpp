// PrjInfoXmlTest.cpp - the project information file from the keyword-value cache: empty lists, values
// by field name (names no XML reader takes as element names under the escape element), value lists
// of one keyword twice, tables, and the declared code page; every file is checked by xmllint.
#include "forms/CKeyValueCache.h"
#include "forms/PrjInfoXml.h"

#include "core/app/AppTestUtil.h"
#include "platform/office/OfficeTestSupport.h"

#include "draftkernel/CMarkup.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// xmllint reads the file without complaint.
void ExpectXmllintAccepts(const std::string& path) {
  std::string out;
  const int status = officetest::RunCommand("xmllint --noout '" + path + "' 2>&1", &out);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
}

} // namespace

TEST(PrjInfoXml, element_names_that_xml_allows) {
  for (const char* good : {"工程名称", "窗墙比-东向", "a_1", "_x", "多尺寸_外墙_1_2_3_4_面积"})
    EXPECT_TRUE(IsPlainXmlName(good)) << good;
  for (const char* bad : {"1号窗", "外 窗", "", "a:b", "xmlName", "传热系数（K）", "-a", "a×b"})
    EXPECT_FALSE(IsPlainXmlName(bad)) << bad;
}

TEST(PrjInfoXml, an_empty_cache_gives_three_empty_lists) {
  CScratchFolder dir;
  CKeyValueCache cache;
  const std::string path = dir.Path() + "PrjInfo.xml";
  ASSERT_TRUE(SavePrjInfoXml(cache, path));
  ExpectXmllintAccepts(path);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n", 0), 0u) << bytes;
  CMarkup xml;
  ASSERT_TRUE(xml.Load(path));
  ASSERT_TRUE(xml.FindElem("Root"));
  EXPECT_EQ(xml.GetAttrib("ver"), "1");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("BookMarks"));
  xml.IntoElem();
  for (const char* list : {"NormalBkMks", "ArrBkMks", "TabBkMks"}) {
    ASSERT_TRUE(xml.FindElem(list)) << list;
    EXPECT_EQ(xml.GetAttrib("Length"), "0") << list;
  }
}

TEST(PrjInfoXml, values_arrays_tables_and_escaped_names) {
  CScratchFolder dir;
  CKeyValueCache cache;
  cache.SetValue("工程名称", "节能楼 <一期>");
  cache.SetValue("工程名称", "节能楼 <二期>"); // the later form's value
  cache.SetValue("1号窗", "1.50");
  cache.SetValue("外 窗", "铝合金");
  cache.AddArray("多尺寸_外窗_1_2_3_2_宽", {"1.5", "1.8"}, 1);
  cache.AddArray("多尺寸_外窗_1_2_3_2_宽", {"0.9"}, 1);
  CTabBookmark table(1, 2);
  table.SetName("节能检查");
  table.Cell(0, 0).Set("项", 0);
  table.Cell(0, 1).Set("满足", 1);
  cache.AddTable(table);
  const std::string path = dir.Path() + "PrjInfo.xml";
  ASSERT_TRUE(SavePrjInfoXml(cache, path));
  ExpectXmllintAccepts(path);
  CMarkup xml;
  ASSERT_TRUE(xml.Load(path));
  ASSERT_TRUE(xml.FindElem("Root"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("BookMarks"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("NormalBkMks"));
  EXPECT_EQ(xml.GetAttrib("Length"), "3");
  std::map<std::string, std::string> values;
  while (xml.FindChildElem()) {
    const std::string tag = xml.GetChildTagName();
    values[tag == kEscapedBookmark ? xml.GetChildAttrib("name") : tag] = xml.GetChildData();
  }
  EXPECT_EQ(values, (std::map<std::string, std::string>{
                        {"工程名称", "节能楼 <二期>"}, {"1号窗", "1.50"}, {"外 窗", "铝合金"}}));
  ASSERT_TRUE(xml.FindElem("ArrBkMks"));
  EXPECT_EQ(xml.GetAttrib("Length"), "2");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("多尺寸_外窗_1_2_3_2_宽"));
  EXPECT_EQ(xml.GetAttrib("Length"), "2");
  ASSERT_TRUE(xml.FindChildElem("mode"));
  EXPECT_EQ(xml.GetChildData(), "1");
  ASSERT_TRUE(xml.FindChildElem("Data1"));
  EXPECT_EQ(xml.GetChildData(), "1.5");
  ASSERT_TRUE(xml.FindChildElem("Data2"));
  EXPECT_EQ(xml.GetChildData(), "1.8");
  ASSERT_TRUE(xml.FindElem("多尺寸_外窗_1_2_3_2_宽"));
  EXPECT_EQ(xml.GetAttrib("Length"), "1");
  xml.OutOfElem();
  ASSERT_TRUE(xml.FindElem("TabBkMks"));
  EXPECT_EQ(xml.GetAttrib("Length"), "1");
}

TEST(PrjInfoXml, texts_outside_gb2312_declare_gbk) {
  CScratchFolder dir;
  CKeyValueCache cache;
  cache.SetValue("设计人", "朱镕基路"); // "镕" is in GBK only
  const std::string path = dir.Path() + "PrjInfo.xml";
  ASSERT_TRUE(SavePrjInfoXml(cache, path));
  ExpectXmllintAccepts(path);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n", 0), 0u) << bytes;
  std::string expected;
  ASSERT_TRUE(Cp936FromUtf8("朱镕基路", expected));
  EXPECT_NE(bytes.find(expected), std::string::npos);
}

TEST(PrjInfoXml, a_failed_save_is_shown) {
  CKeyValueCache cache;
  EXPECT_FALSE(SavePrjInfoXml(cache, "/nonexistent-folder/PrjInfo.xml"));
}

// SchemaHtmlTest.cpp - the HTML documentation of a schema: page paths and titles, the exact page
// text in code page 936 with CR LF lines, choice tables with and without pictures, names with "/"
// and "*", pages written once, a page that cannot be made, and the help address of each node.
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrPropertyClass.h"

#include "core/app/AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "draftkernel/CMarkup.h"

#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

const char* const kSchema = R"(<root Name="S"><UnitTable/><Objects>
<Object Name="SYSTEM" ChsName="空调系统" Note="系统说明" Web="http://w/sys"><Propertys>
  <Property Name="HEAT-SOURCE" ChsName="热源" Note="热源说明" Type="Choice">
    <Keys><Key Name="HOT-WATER" ChsName="热水"/><Key Name="HEAT-PUMP" ChsName="热泵"/></Keys></Property>
  <Property Name="A/B" ChsName="甲乙" Abbr="AB" Type="Real"/>
  <Property Name="KEYIMG" ChsName="图" Type="Choice" KeyWithImg="true"><Keys><Key Name="K1" ChsName="一"/></Keys></Property>
  <Property Name="X*" ChsName="星" Abbr="XS"/>
</Propertys></Object>
<Object Name="Y*" ChsName="星类" Web="http://w/y"/>
<Object Name="ZONE" ChsName="房间" Web="http://w/zone"/>
</Objects></root>)";

class SchemaPages : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + "SYSTEM_IDD.xml", kSchema));
    ASSERT_TRUE(m_schema.LoadFromXml(m_dir.Path() + "SYSTEM_IDD.xml", false));
  }
  std::string Base() const { return m_dir.Path() + "html/SYSTEM_IDD/"; }
  // A page as UTF-8; empty when it is missing.
  static std::string Page(const std::string& path) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
      return {};
    return Utf8FromCp936(bytes);
  }
  static std::string Head(const std::string& title) {
    return "<html>\r\n<head>\r\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n\t<title>" +
           title + "</title>\r\n\t<link href=\"../support/qel.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n"
                   "</head>\r\n<body>\r\n";
  }
  static std::string Row(const std::string& number, const std::string& text) {
    return "            <tr>\r\n                <td>\r\n                    " + number +
           "</td>\r\n                <td>\r\n                    " + text + "</td>\r\n            </tr>\r\n";
  }
  static std::string Table(const std::string& caption) {
    return "\t\t\t<table border=\"1\" class=\"contextTable\">\r\n            <tr bgcolor=\"Silver\" class=\"titleTable\">\r\n"
           "                <td>\r\n                    </td>\r\n                <td>\r\n                    " +
           caption + "</td>\r\n            </tr>\r\n";
  }
  static constexpr const char* kTail = "</body>\r\n</html>\r\n";

  CScratchFolder m_dir;
  CPrMgr m_schema;
  MessageBoxRecorder m_boxes;
};

TEST_F(SchemaPages, pages_lie_beside_the_schema_with_their_names_titles_and_text) {
  EXPECT_EQ(m_schema.GetFileName(), m_dir.Path() + "SYSTEM_IDD.PrMgr");
  EXPECT_EQ(m_schema.GetFileNameNoPath(), "SYSTEM_IDD");
  EXPECT_EQ(m_schema.GetIndexFileNameNoPath(), "SYSTEM_IDD.htm");
  m_schema.WriteSubHtml();
  EXPECT_TRUE(m_boxes.Calls().empty());

  EXPECT_EQ(Page(Base() + "SYSTEM_IDD.htm"), Head("SYSTEM_IDD") +
                                                 "<p>对象类型列表：</p><li><a href=\"SYSTEM.htm\">空调系统</a></li>\r\n"
                                                 "<li><a href=\"\">星类</a></li>\r\n<li><a href=\"ZONE.htm\">房间</a></li>\r\n" +
                                                 kTail);
  const std::string back = "<p class=\"returnRef\"><a href=\"SYSTEM_IDD.htm\">目录</a></p>\r\n";
  EXPECT_EQ(Page(Base() + "SYSTEM.htm"),
            Head("SYSTEM") + back + "    <p class=\"title\">空调系统</p>\r\n    <p class=\"context\"> 系统说明</p>\r\n" +
                "<li><a href=\"SYSTEM--HEAT-SOURCE.htm\">热源</a></li>\r\n<li><a href=\"SYSTEM--A_B.htm\">甲乙</a></li>\r\n"
                "<li><a href=\"SYSTEM--KEYIMG.htm\">图</a></li>\r\n<li><a href=\"\">星</a></li>\r\n" +
                back + kTail);
  const std::string up = "<p class=\"returnRef\">上一级:<a href=\"SYSTEM.htm\">空调系统</a></p>\r\n";
  EXPECT_EQ(Page(Base() + "SYSTEM--HEAT-SOURCE.htm"),
            Head("HEAT SOURCE") + up +
                "    <p class=\"titleSub\"><a name=HEAT-SOURCE>热源</a></p>\r\n    <p class=\"contextSub\"> 热源说明</p>\r\n" +
                Table("热源") + Row("1", "热水") + Row("2", "热泵") + "            </table>\r\n" + up + kTail);
  // A keyword with pictures shows one after each choice; "/" becomes "_" in the file name only.
  EXPECT_NE(Page(Base() + "SYSTEM--KEYIMG.htm").find(Row("1", "一<br /><img src=\"../img/key/K1.png\" />")),
            std::string::npos);
  EXPECT_EQ(Page(Base() + "SYSTEM--A_B.htm"),
            Head("A/B") + up + "    <p class=\"titleSub\"><a name=AB>甲乙</a></p>\r\n    <p class=\"contextSub\"> </p>\r\n" +
                up + kTail);
  EXPECT_TRUE(FileExists(Base() + "ZONE.htm"));
  // Names with "*" get no page.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Base())) {
    ++files;
    EXPECT_EQ(entry.path().filename().string().find('*'), std::string::npos) << entry.path();
  }
  EXPECT_EQ(files, 6u);
  // The bytes are code page 936.
  std::string raw;
  ASSERT_TRUE(ReadFileBytes(Base() + "SYSTEM.htm", raw));
  EXPECT_NE(raw.find(Cp936FromUtf8Lossy("空调系统")), std::string::npos);
}

TEST_F(SchemaPages, help_addresses_are_the_pages_once_written_else_the_web_addresses) {
  const CPrObjectClass* system = m_schema.FindObjectClass("SYSTEM");
  const CPrObjectClass* star = m_schema.FindObjectClass("Y*");
  EXPECT_EQ(system->GetWeb(), "http://w/sys");
  EXPECT_EQ(system->FindPropertyClass("HEAT-SOURCE")->GetWeb(), "http://w/sys#HEAT-SOURCE");
  EXPECT_EQ(system->FindPropertyClass("A/B")->GetWeb(), "http://w/sys#AB");
  EXPECT_FALSE(DirExists(m_dir.Path() + "html")) << "asking makes no folder";
  m_schema.WriteSubHtml();
  const std::string base = m_dir.Path() + "html\\SYSTEM_IDD\\";
  EXPECT_EQ(system->GetWeb(), base + "SYSTEM.htm");
  EXPECT_EQ(system->FindPropertyClass("HEAT-SOURCE")->GetWeb(), base + "SYSTEM--HEAT-SOURCE.htm");
  EXPECT_EQ(system->FindPropertyClass("A/B")->GetWeb(), base + "SYSTEM--A_B.htm");
  EXPECT_EQ(system->FindPropertyClass("X*")->GetWeb(), "http://w/sys#XS");
  EXPECT_EQ(star->GetWeb(), "http://w/y");
  // A schema without a file name has no pages and makes no folder.
  CPrMgr unnamed;
  EXPECT_EQ(unnamed.GetBaseDir(), "");
  unnamed.WriteSubHtml();
  unnamed.WriteHtml();
  CPrObjectClass& cls = unnamed.AppendObjectClass();
  cls.SetName("C");
  cls.SetWebRef("w");
  EXPECT_EQ(cls.GetWeb(), "w");
  EXPECT_EQ(cls.AppendPropertyClass().GetWeb(), "w#");
}

TEST_F(SchemaPages, pages_are_written_once) {
  m_schema.WriteSubHtml();
  ASSERT_TRUE(WriteFileAtomic(Base() + "SYSTEM.htm", "mine"));
  std::filesystem::remove(Base() + "SYSTEM--A_B.htm");
  const std::string index = Page(Base() + "SYSTEM_IDD.htm");
  m_schema.WriteSubHtml();
  EXPECT_EQ(Page(Base() + "SYSTEM.htm"), "mine");
  EXPECT_FALSE(FileExists(Base() + "SYSTEM--A_B.htm")) << "a class page that exists is skipped with its keyword pages";
  EXPECT_EQ(Page(Base() + "SYSTEM_IDD.htm"), index);
  EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(SchemaPages, a_page_that_cannot_be_made_is_reported_and_ends_its_loop) {
  // A folder where a page should be: the page cannot be created.
  std::filesystem::create_directories(Base() + "SYSTEM_IDD.htm");
  std::filesystem::create_directories(Base() + "SYSTEM--A_B.htm");
  m_schema.WriteSubHtml();
  ASSERT_EQ(m_boxes.Calls().size(), 2u);
  EXPECT_NE(m_boxes.Calls()[0].text.find("SYSTEM_IDD.htm"), std::string::npos) << m_boxes.Calls()[0].text;
  EXPECT_NE(m_boxes.Calls()[1].text.find("SYSTEM--A_B.htm"), std::string::npos) << m_boxes.Calls()[1].text;
  // After the index the class pages are written; after the failing keyword page its class's other
  // keyword pages are not, its class page is finished and the next class follows.
  EXPECT_TRUE(FileExists(Base() + "SYSTEM--HEAT-SOURCE.htm"));
  EXPECT_FALSE(FileExists(Base() + "SYSTEM--KEYIMG.htm"));
  EXPECT_NE(Page(Base() + "SYSTEM.htm").find(kTail), std::string::npos);
  EXPECT_TRUE(FileExists(Base() + "ZONE.htm"));

  // A failing class page ends the run.
  m_boxes.Clear();
  std::filesystem::remove(Base() + "SYSTEM.htm");
  std::filesystem::remove(Base() + "ZONE.htm");
  std::filesystem::create_directories(Base() + "SYSTEM.htm");
  m_schema.WriteSubHtml();
  EXPECT_EQ(m_boxes.Calls().size(), 2u); // the index folder again, then the class page
  EXPECT_FALSE(FileExists(Base() + "ZONE.htm"));
}

TEST_F(SchemaPages, flat_pages_lie_in_the_documentation_folder_with_the_older_head) {
  // The documentation folder is not made here: without it the first page fails and ends the run.
  m_schema.WriteHtml();
  ASSERT_EQ(m_boxes.Calls().size(), 1u);
  EXPECT_NE(m_boxes.Calls()[0].text.find("SYSTEM.htm"), std::string::npos) << m_boxes.Calls()[0].text;
  std::filesystem::create_directory(m_dir.Path() + "html");
  m_schema.WriteHtml();
  EXPECT_EQ(m_boxes.Calls().size(), 1u);
  const std::string flat = Page(m_dir.Path() + "html/SYSTEM.htm");
  const std::string head = "<html>\r\n<head>\r\n\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\r\n"
                           "\t<title>SYSTEM</title>\r\n\t<link href=\"support/qel.css\" rel=\"stylesheet\" type=\"text/css\">\r\n"
                           "</head>\r\n<body>\r\n    <p class=\"title\">空调系统</p>\r\n";
  EXPECT_EQ(flat.substr(0, head.size()), head);
  EXPECT_EQ(flat.find("returnRef"), std::string::npos);
  EXPECT_EQ(flat.find("<img"), std::string::npos) << "no pictures in flat pages";
  EXPECT_NE(flat.find(Row("1", "一")), std::string::npos);
  EXPECT_NE(flat.find("<a name=XS>星</a>"), std::string::npos) << "keywords with \"*\" are listed";
  EXPECT_TRUE(FileExists(m_dir.Path() + "html/Y*.htm")) << "classes with \"*\" get a flat page too";
  EXPECT_TRUE(FileExists(m_dir.Path() + "html/ZONE.htm"));
}

TEST_F(SchemaPages, the_schema_check_writes_the_cache_with_a_backup_and_a_copy_of_the_file) {
  ScopedValue<std::string> path(CPrDoc::g_sPath, m_dir.Path());
  CPrMgr::Test(); // the cache exists already (SetUp's load): it is kept as ".bak"
  EXPECT_TRUE(FileExists(m_dir.Path() + "SYSTEM_IDD.PrMgr.bak"));
  CMarkup copy;
  ASSERT_TRUE(copy.Load(m_dir.Path() + "SYSTEM_IDD--1.xml"));
  CPrMgr again;
  ASSERT_TRUE(again.LoadFrom(copy));
  EXPECT_EQ(again.GetObjectClassCount(), 3);
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(m_dir.Path() + "SYSTEM_IDD--1.xml", bytes));
  EXPECT_NE(bytes.find(Cp936FromUtf8Lossy("空调系统")), std::string::npos) << "in the code page of the schema files";
  EXPECT_TRUE(m_boxes.Calls().empty());

  std::filesystem::remove(m_dir.Path() + "SYSTEM_IDD.xml");
  std::filesystem::remove(m_dir.Path() + "SYSTEM_IDD.PrMgr");
  CPrMgr::Test();
  ASSERT_EQ(m_boxes.Calls().size(), 1u);
  EXPECT_EQ(m_boxes.Calls()[0].text, "错误!");
}

TEST(SchemaPageNames, the_bare_name_lies_between_the_last_separator_and_the_last_full_stop) {
  const struct {
    const char* file;
    const char* bare;
    const char* base;
  } cases[] = {
      {"C:\\vesk\\sys\\SYSTEM_IDD.PrMgr", "SYSTEM_IDD", "C:\\vesk\\sys\\html\\SYSTEM_IDD\\"},
      {"/opt/vesk/sys\\PLANT_IDD.xml", "PLANT_IDD", "/opt/vesk/sys\\html\\PLANT_IDD\\"},
      {"/opt/vesk/sys/A.B.xml", "A.B", "/opt/vesk/sys/html\\A.B\\"},
      {"/opt/v.1/file", "", ""}, // the full stop lies in a folder's name
      {"SYSTEM_IDD.xml", "", ""}, // no folder
      {"", "", ""},
  };
  for (const auto& c : cases) {
    CPrMgr schema;
    schema.SetFileName(c.file);
    EXPECT_EQ(schema.GetFileNameNoPath(), c.bare) << c.file;
    EXPECT_EQ(schema.GetBaseDirPath(), c.base) << c.file;
  }
}

} // namespace

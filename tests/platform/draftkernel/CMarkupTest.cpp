// CMarkupTest.cpp - the XML cursor: forward-only positions, writing, encodings, and xmllint as oracle.
#include "draftkernel/CMarkup.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/XmlParse.h"
#include "platform/draftkernel/RunCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

const char* const kDecl = "<?xml version=\"1.0\"?>\r\n";

// <Root> holding A=1, B=2, A=3 and an empty C.
CMarkup ThreeSiblings() {
  CMarkup xml("<Root><A>1</A><B>2</B><A>3</A><C/></Root>");
  EXPECT_TRUE(xml.IsWellFormed());
  return xml;
}

std::string TempPath(const char* suffix) {
  std::string p = MakeTempFile("cmarkup", suffix);
  EXPECT_FALSE(p.empty());
  return p;
}

std::string FileText(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return bytes;
}

TEST(CMarkupTest, writer_output_has_one_element_per_line_with_crlf) {
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(kDecl));
  ASSERT_TRUE(xml.AddElem("Root"));
  ASSERT_TRUE(xml.IntoElem());
  ASSERT_TRUE(xml.AddElem("Area", "1234.500000"));
  ASSERT_TRUE(xml.AddElem("Count", 7));
  ASSERT_TRUE(xml.AddElem("Empty"));
  ASSERT_TRUE(xml.OutOfElem());
  EXPECT_EQ(xml.GetDoc(), "<?xml version=\"1.0\"?>\r\n<Root>\r\n<Area>1234.500000</Area>\r\n<Count>7</Count>\r\n"
                          "<Empty/>\r\n</Root>\r\n");
}

TEST(CMarkupTest, find_elem_only_moves_forward_and_stays_put_on_a_miss) {
  CMarkup xml = ThreeSiblings();
  ASSERT_TRUE(xml.FindElem("Root"));
  ASSERT_TRUE(xml.IntoElem());
  ASSERT_TRUE(xml.FindElem("B"));
  EXPECT_EQ(xml.GetData(), "2");
  ASSERT_TRUE(xml.FindElem("A")); // the A after B, not the first one
  EXPECT_EQ(xml.GetData(), "3");
  EXPECT_FALSE(xml.FindElem("B")); // already passed
  EXPECT_EQ(xml.GetData(), "3");   // position unchanged by the miss
  EXPECT_TRUE(xml.FindElem());     // any name: the next element
  EXPECT_EQ(xml.GetTagName(), "C");
  xml.ResetMainPos();
  ASSERT_TRUE(xml.FindElem("B")); // a reader that needs an earlier element resets first
  EXPECT_EQ(xml.GetData(), "2");
}

// The line a parsed element starts on, for messages naming a value; 0 without an element and for
// one added after parsing.
TEST(CMarkupTest, elem_line_is_the_line_the_element_starts_on) {
  CMarkup xml("<?xml version=\"1.0\"?>\r\n<Root>\n\n  <A x=\"1\"/><B>\ntext</B>\n<C\n y=\"2\"/>\n</Root>");
  EXPECT_EQ(xml.GetElemLine(), 0);
  ASSERT_TRUE(xml.FindElem("Root"));
  EXPECT_EQ(xml.GetElemLine(), 2);
  ASSERT_TRUE(xml.IntoElem());
  const struct {
    const char* name;
    int line;
  } lines[] = {{"A", 4}, {"B", 4}, {"C", 6}};
  for (const auto& l : lines) {
    ASSERT_TRUE(xml.FindElem(l.name));
    EXPECT_EQ(xml.GetElemLine(), l.line) << l.name;
  }
  ASSERT_TRUE(xml.AddElem("D"));
  EXPECT_EQ(xml.GetElemLine(), 0);
}

TEST(CMarkupTest, names_are_case_sensitive) {
  CMarkup xml = ThreeSiblings();
  EXPECT_FALSE(xml.FindElem("root"));
  EXPECT_TRUE(xml.FindElem("Root"));
}

TEST(CMarkupTest, find_child_elem_without_main_element_first_takes_the_documents_first_element) {
  CMarkup xml("<?xml version=\"1.0\"?>\r\n<Anything><X>1</X><Y>2</Y><X>3</X></Anything>");
  ASSERT_TRUE(xml.FindChildElem("Y"));
  EXPECT_EQ(xml.GetTagName(), "Anything");
  EXPECT_EQ(xml.GetChildData(), "2");
  ASSERT_TRUE(xml.FindChildElem("X"));
  EXPECT_EQ(xml.GetChildData(), "3");
  EXPECT_FALSE(xml.FindChildElem("Y"));
  xml.ResetChildPos(); // each search from the first child again
  ASSERT_TRUE(xml.FindChildElem("X"));
  EXPECT_EQ(xml.GetChildData(), "1");
}

TEST(CMarkupTest, into_and_out_of_elem_keep_the_cursor_rules) {
  CMarkup xml = ThreeSiblings();
  EXPECT_FALSE(xml.IntoElem());  // no main element yet
  EXPECT_FALSE(xml.OutOfElem()); // already at the top
  ASSERT_TRUE(xml.FindElem("Root"));
  ASSERT_TRUE(xml.IntoElem());
  EXPECT_EQ(xml.GetTagName(), ""); // before the first child
  ASSERT_TRUE(xml.FindElem("B"));
  ASSERT_TRUE(xml.OutOfElem());
  EXPECT_EQ(xml.GetTagName(), "Root");
  EXPECT_EQ(xml.GetChildTagName(), "B"); // the element left is the child position
  ASSERT_TRUE(xml.FindChildElem("A"));
  EXPECT_EQ(xml.GetChildData(), "3");
  ASSERT_TRUE(xml.IntoElem()); // the child position becomes the main element
  EXPECT_EQ(xml.GetTagName(), "A");
  EXPECT_EQ(xml.GetData(), "3");
  ASSERT_TRUE(xml.FindElem("C"));
}

TEST(CMarkupTest, added_elements_go_after_the_current_position) {
  CMarkup xml = ThreeSiblings();
  xml.FindElem("Root");
  ASSERT_TRUE(xml.FindChildElem("B"));
  ASSERT_TRUE(xml.AddChildElem("X", "x")); // after B, and the new child position
  EXPECT_EQ(xml.GetChildTagName(), "X");
  ASSERT_TRUE(xml.FindChildElem("A")); // the search goes on after X
  EXPECT_EQ(xml.GetChildData(), "3");
  xml.ResetChildPos();
  ASSERT_TRUE(xml.AddChildElem("Y")); // without a child position: at the end
  xml.IntoElem();
  ASSERT_TRUE(xml.AddElem("Z")); // after the main element Y, still at the end
  xml.ResetMainPos();
  std::string order;
  while (xml.FindElem())
    order += xml.GetTagName();
  EXPECT_EQ(order, "ABXACYZ");
  CMarkup empty;
  EXPECT_FALSE(empty.AddChildElem("X")); // no main element
}

// The list form of the suite's sets: tag + "s" with "Length", one element per item.
TEST(CMarkupTest, list_form_round_trips_through_the_document_text) {
  const std::vector<std::pair<std::string, int>> items = {{"办公室", 1}, {"a&b <c>", 2}, {"", 3}};
  CMarkup out;
  out.SetDoc(kDecl);
  out.AddElem("Root");
  out.IntoElem();
  out.AddElem("RmTypes");
  out.SetAttrib("Length", static_cast<int>(items.size()));
  out.IntoElem();
  for (const auto& [name, id] : items) {
    out.AddElem("RmType");
    out.IntoElem();
    out.AddElem("Name", name);
    out.AddElem("Id", id);
    out.OutOfElem();
  }
  out.OutOfElem();
  out.OutOfElem();

  CMarkup in(out.GetDoc());
  ASSERT_TRUE(in.IsWellFormed());
  ASSERT_TRUE(in.FindElem("Root"));
  in.IntoElem();
  ASSERT_TRUE(in.FindElem("RmTypes"));
  EXPECT_EQ(in.GetAttrib("Length"), "3");
  in.IntoElem();
  std::vector<std::pair<std::string, int>> read;
  while (in.FindElem("RmType")) {
    in.IntoElem();
    std::pair<std::string, int> item;
    if (in.FindElem("Name"))
      item.first = in.GetData();
    if (in.FindElem("Id"))
      item.second = std::atoi(in.GetData().c_str());
    in.OutOfElem();
    read.push_back(item);
  }
  EXPECT_EQ(read, items);
}

TEST(CMarkupTest, attributes_read_empty_when_missing_and_keep_their_order) {
  CMarkup xml;
  xml.AddElem("PowerEquipPara");
  EXPECT_TRUE(xml.SetAttrib("Name", "风机"));
  EXPECT_TRUE(xml.SetAttrib("bUsed", 1));
  EXPECT_TRUE(xml.SetAttrib("Name", "水泵")); // replaced in place
  EXPECT_EQ(xml.GetAttrib("Name"), "水泵");
  EXPECT_EQ(xml.GetAttrib("missing"), "");
  EXPECT_EQ(xml.GetDoc(), "<PowerEquipPara Name=\"水泵\" bUsed=\"1\"/>\r\n");
  CMarkup none;
  EXPECT_EQ(none.GetAttrib("Name"), "");
  EXPECT_FALSE(none.SetAttrib("Name", "x"));
  // Present, present but empty, and missing are told apart.
  EXPECT_TRUE(xml.SetAttrib("Note", ""));
  EXPECT_TRUE(xml.HasAttrib("Name"));
  EXPECT_TRUE(xml.HasAttrib("Note"));
  EXPECT_FALSE(xml.HasAttrib("missing"));
  EXPECT_FALSE(none.HasAttrib("Name"));
}

TEST(CMarkupTest, reserved_characters_and_line_breaks_survive_a_round_trip) {
  const std::string text = "a < b && c > \"d\" 'e'\n第二行\ttab";
  CMarkup out;
  out.AddElem("E", text);
  out.SetAttrib("v", text);
  CMarkup in(out.GetDoc());
  ASSERT_TRUE(in.FindElem("E"));
  EXPECT_EQ(in.GetData(), text);
  EXPECT_EQ(in.GetAttrib("v"), text);
}

TEST(CMarkupTest, data_of_an_element_with_children_is_empty_and_cannot_be_set) {
  CMarkup xml("<R>text<K>1</K></R>");
  ASSERT_TRUE(xml.FindElem("R"));
  EXPECT_EQ(xml.GetData(), "");
  EXPECT_FALSE(xml.SetData("x"));
  ASSERT_TRUE(xml.FindChildElem("K"));
  EXPECT_TRUE(xml.SetChildData(5));
  EXPECT_EQ(xml.GetChildData(), "5");
  EXPECT_TRUE(xml.SetChildData(""));
  EXPECT_EQ(xml.GetChildSubDoc(), "<K/>\r\n");
}

TEST(CMarkupTest, refuses_names_and_texts_that_would_break_the_document) {
  struct Case {
    const char* name;
    std::string data;
  };
  const Case bad[] = {{"", ""},       {"a b", ""},    {"1st", ""},        {"a<b", ""},
                      {"a\"b", ""},   {"ok", "\x01"}, {"ok", "\xB0\xEC"}, // code page 936 bytes, not UTF-8
                      {"x=\"1\"", ""}};
  for (const Case& c : bad) {
    CMarkup xml("<R/>");
    xml.FindElem();
    xml.IntoElem();
    EXPECT_FALSE(xml.AddElem(c.name, c.data)) << c.name;
    EXPECT_FALSE(xml.SetAttrib("a", c.data.empty() ? "\x02" : c.data)) << c.name;
    EXPECT_EQ(xml.GetDoc(), "<R/>\r\n") << c.name;
  }
  CMarkup ok;
  EXPECT_TRUE(ok.AddElem("多尺寸_窗高"));
  EXPECT_TRUE(ok.AddElem("_a-b.c:d"));
}

TEST(CMarkupTest, malformed_text_gives_an_empty_document_and_a_message) {
  // Reading is lenient where no data is lost (TinyXML takes unquoted attribute values); these lose data.
  const std::string bad[] = {"<a><b></a>", "起居室", "<a>", std::string("<a>\0</a>", 8)};
  for (const std::string& text : bad) {
    CMarkup xml("<old/>");
    EXPECT_FALSE(xml.SetDoc(text)) << text;
    EXPECT_FALSE(xml.IsWellFormed());
    EXPECT_FALSE(xml.GetError().empty());
    EXPECT_EQ(xml.GetDoc(), "");
    EXPECT_FALSE(xml.FindElem());
  }
  CMarkup xml;
  EXPECT_TRUE(xml.SetDoc(""));
  EXPECT_TRUE(xml.IsWellFormed());
  EXPECT_FALSE(xml.SetDoc("<a><b></a>"));
  EXPECT_NE(xml.GetError().find("第1行"), std::string::npos) << xml.GetError();
}

std::string NestedElements(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i)
    s += "<a>\n";
  for (int i = 0; i < depth; ++i)
    s += "</a>";
  return s;
}

// The reproducer of a crash: 200,000 levels overflowed the stack of the recursive parse. Documents
// nested deeper than the limit are refused with the file and line; nothing builds one by adding.
TEST(CMarkupTest, documents_nested_deeper_than_the_limit_are_refused_and_never_built) {
  CMarkup xml("<old/>");
  EXPECT_FALSE(xml.SetDoc(NestedElements(200000)));
  EXPECT_EQ(xml.GetError(), "XML text：第" + std::to_string(kXmlMaxDepth + 1) + "行：元素嵌套超过" +
                                std::to_string(kXmlMaxDepth) + "层");
  EXPECT_EQ(xml.GetDoc(), "");

  const std::string path = std::string(::testing::TempDir()) + "deep.xml";
  ASSERT_TRUE(WriteFileAtomic(path, NestedElements(kXmlMaxDepth + 1)));
  EXPECT_FALSE(xml.Load(path));
  EXPECT_EQ(xml.GetError().rfind(path + "：第", 0), 0u) << xml.GetError();

  // At the limit: read, and nothing more goes inside the innermost element.
  ASSERT_TRUE(xml.SetDoc(NestedElements(kXmlMaxDepth)));
  for (int i = 0; i < kXmlMaxDepth; ++i)
    ASSERT_TRUE(xml.FindElem("a") && xml.IntoElem());
  EXPECT_FALSE(xml.AddElem("b"));
  EXPECT_FALSE(xml.AddSubDoc("<b/>"));
  ASSERT_TRUE(xml.OutOfElem());
  EXPECT_TRUE(xml.AddElem("b")); // beside the innermost element
  EXPECT_FALSE(xml.AddChildElem("c"));
  ASSERT_TRUE(xml.OutOfElem());
  EXPECT_FALSE(xml.AddChildSubDoc("<c><d/></c>"));
  EXPECT_TRUE(xml.AddChildSubDoc("<c/>"));
  const std::string text = xml.GetDoc();
  EXPECT_EQ(XmlNestingDepth(text, kXmlMaxDepth), kXmlMaxDepth);
  EXPECT_TRUE(CMarkup().SetDoc(text));
}

TEST(CMarkupTest, sub_documents_move_whole_elements) {
  CMarkup src("<Root><SettingGroups><Mine a=\"1\"><V>x</V></Mine><Other/></SettingGroups></Root>");
  src.FindElem("Root");
  src.IntoElem();
  src.FindElem("SettingGroups");
  src.IntoElem();
  ASSERT_TRUE(src.FindElem());
  const std::string stored = src.GetSubDoc();
  EXPECT_EQ(stored, "<Mine a=\"1\">\r\n<V>x</V>\r\n</Mine>\r\n");

  CMarkup dst;
  dst.AddElem("SettingGroups");
  dst.IntoElem();
  dst.AddElem("First");
  ASSERT_TRUE(dst.AddSubDoc(stored));
  EXPECT_EQ(dst.GetTagName(), "Mine");
  dst.OutOfElem();
  EXPECT_EQ(dst.GetDoc(),
            "<SettingGroups>\r\n<First/>\r\n<Mine a=\"1\">\r\n<V>x</V>\r\n</Mine>\r\n</SettingGroups>\r\n");
  EXPECT_TRUE(dst.AddChildSubDoc("<Z/>"));
  EXPECT_EQ(dst.GetChildTagName(), "Z");
  EXPECT_FALSE(dst.AddSubDoc("not xml"));
}

TEST(CMarkupTest, remove_elem_makes_the_previous_element_current) {
  CMarkup xml = ThreeSiblings();
  xml.FindElem();
  xml.IntoElem();
  xml.FindElem("B");
  ASSERT_TRUE(xml.RemoveElem());
  EXPECT_EQ(xml.GetTagName(), "A");
  EXPECT_EQ(xml.GetData(), "1");
  ASSERT_TRUE(xml.FindElem());
  EXPECT_EQ(xml.GetData(), "3");
  xml.ResetMainPos();
  xml.FindElem();
  ASSERT_TRUE(xml.RemoveElem()); // the first one: no element before it
  EXPECT_EQ(xml.GetTagName(), "");
  EXPECT_TRUE(xml.FindElem("A"));
  EXPECT_EQ(xml.GetData(), "3");
}

TEST(CMarkupTest, saved_positions_and_copies_keep_the_cursor) {
  CMarkup xml = ThreeSiblings();
  xml.FindElem();
  xml.IntoElem();
  xml.FindElem("B");
  ASSERT_TRUE(xml.SavePos("b"));
  xml.FindElem("C");
  CMarkup copy(xml);
  EXPECT_EQ(copy.GetTagName(), "C");
  ASSERT_TRUE(xml.RestorePos("b"));
  EXPECT_EQ(xml.GetData(), "2");
  ASSERT_TRUE(copy.RestorePos("b"));
  EXPECT_EQ(copy.GetData(), "2");
  EXPECT_FALSE(xml.RestorePos("never"));
  copy.SetData("changed"); // the copy is independent
  EXPECT_EQ(xml.GetData(), "2");
}

TEST(CMarkupTest, gb2312_declaration_is_read_and_written_in_code_page_936) {
  const std::string path = TempPath(".xml");
  CMarkup out;
  out.SetDoc("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n");
  out.AddElem("NewRmTypes");
  out.SetAttrib("Length", 1);
  out.IntoElem();
  out.AddElem("Name", "会议室😀"); // the emoji has no code-page-936 form
  ASSERT_TRUE(out.Save(path));
  std::string expected;
  ASSERT_TRUE(Cp936FromUtf8("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<NewRmTypes Length=\"1\">\r\n"
                            "<Name>会议室</Name>\r\n</NewRmTypes>\r\n",
                            expected));
  expected.insert(expected.find("</Name>"), "&#x1F600;");
  EXPECT_EQ(FileText(path), expected);

  CMarkup in;
  ASSERT_TRUE(in.Load(path));
  in.FindElem("NewRmTypes");
  ASSERT_TRUE(in.FindChildElem("Name"));
  EXPECT_EQ(in.GetChildData(), "会议室😀");
  unlink(path.c_str());
}

TEST(CMarkupTest, files_are_read_in_their_encoding) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string gbk;
  ASSERT_TRUE(Cp936FromUtf8("<R>中文</R>", gbk));
  std::string gbkDeclared;
  ASSERT_TRUE(Cp936FromUtf8("<?xml version=\"1.0\" encoding=\"GBK\"?><R>中文</R>", gbkDeclared));
  const Case cases[] = {
      {"utf-8 undeclared", "<R>中文</R>"},
      {"utf-8 with BOM", "\xEF\xBB\xBF<R>中文</R>"},
      {"utf-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R>中文</R>"},
      {"code page 936 undeclared", gbk},
      {"code page 936 declared", gbkDeclared},
  };
  const std::string path = TempPath(".xml");
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(path, c.bytes));
    CMarkup xml;
    ASSERT_TRUE(xml.Load(path)) << c.what << ": " << xml.GetError();
    ASSERT_TRUE(xml.FindElem("R")) << c.what;
    EXPECT_EQ(xml.GetData(), "中文") << c.what;
  }
  unlink(path.c_str());
  CMarkup missing;
  EXPECT_FALSE(missing.Load(path));
  EXPECT_NE(missing.GetError().find(path), std::string::npos);
}

TEST(CMarkupTest, xmllint_accepts_what_we_write_and_reads_the_same_values) {
  if (!HaveProgram("xmllint"))
    GTEST_SKIP() << "xmllint not installed";
  const std::string text = "能耗 <&> \"引号\" 'x'";
  for (const char* decl : {"<?xml version=\"1.0\"?>\r\n", "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"}) {
    const std::string path = TempPath(".xml");
    CMarkup xml;
    xml.SetDoc(decl);
    xml.AddElem("Root");
    xml.SetAttrib("ver", 1);
    xml.IntoElem();
    xml.AddElem("Val", text);
    xml.SetAttrib("a", text);
    xml.AddElem("多尺寸_窗");
    xml.AddChildElem("Data1", "1.5");
    ASSERT_TRUE(xml.Save(path));
    int status = 0;
    RunCommand("xmllint --noout " + path + " 2>&1", status);
    EXPECT_EQ(status, 0) << decl;
    // xmllint prints the XPath string in UTF-8 whatever the file's encoding.
    EXPECT_EQ(RunCommand("xmllint --xpath 'string(/Root/Val)' " + path, status), text + "\n");
    EXPECT_EQ(RunCommand("xmllint --xpath 'string(/Root/Val/@a)' " + path, status), text + "\n");
    EXPECT_EQ(RunCommand("xmllint --xpath 'string(/Root/多尺寸_窗/Data1)' " + path, status), "1.5\n");
    unlink(path.c_str());
  }
}

} // namespace

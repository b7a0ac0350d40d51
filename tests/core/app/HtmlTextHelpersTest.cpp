// HtmlTextHelpersTest.cpp - address markers, link elements, linking a text, and HTML fragment files
// (with the escaping and the address ends of the page writer).
#include "app/HtmlTextHelpers.h"

#include "AppTestUtil.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

namespace {

std::string Link(const std::string& href, const std::string& shown) {
  return "<a href=\"" + href + "\" target=\"WndName\">" + shown + "</a>";
}

TEST(HtmlLinks, markers_are_found_http_first_and_case_sensitively) {
  struct Case {
    const char* text;
    bool found;
    int pos;
  } cases[] = {
      {"没有地址", false, -1},
      {"", false, -1},
      {"见 www.a.cn 或 http://b.cn", true, 17}, // "http://" is looked for before any "www."
      {"www.a.cn", true, 0},
      {"HTTP://A.CN WWW.A.CN", false, -1},     // markers are case-sensitive
      {"厂家：www.x.com", true, 9},             // byte index after three 3-byte characters
  };
  for (const Case& c : cases) {
    int pos = 7;
    EXPECT_EQ(CPPHtmlStcTool::HasHtmlLink(c.text, pos), c.found) << c.text;
    EXPECT_EQ(pos, c.pos) << c.text;
    EXPECT_EQ(CPPHtmlStcTool::HasHtmlLink(c.text), c.found) << c.text;
  }
}

TEST(HtmlLinks, link_elements_get_the_prefix_only_when_asked_and_missing) {
  EXPECT_EQ(CPPHtmlStcTool::MakeLinkStr("www.a.cn", "甲", true), Link("http://www.a.cn", "甲"));
  EXPECT_EQ(CPPHtmlStcTool::MakeLinkStr("www.a.cn", "甲", false), Link("www.a.cn", "甲"));
  EXPECT_EQ(CPPHtmlStcTool::MakeLinkStr("x=http://a.cn", "x", true), Link("x=http://a.cn", "x"))
      << "an address holding http:// anywhere is left as it is";
  EXPECT_EQ(CPPHtmlStcTool::AdjustLinkStr("www.a.cn", true), Link("http://www.a.cn", "www.a.cn"));
}

TEST(HtmlLinks, transform_links_every_address_and_keeps_what_ends_them) {
  struct Case {
    std::string text, result;
  } cases[] = {
      {"无地址 文本", "无地址 文本"},
      {"http://a.cn", Link("http://a.cn", "http://a.cn")},
      {"http://a.cn,", Link("http://a.cn", "http://a.cn") + ","},
      {"http://a.cn http://b.cn", Link("http://a.cn", "http://a.cn") + " " + Link("http://b.cn", "http://b.cn")},
      {"见 www.a.cn, www.b.cn", "见 " + Link("http://www.a.cn", "www.a.cn") + ", " + Link("http://www.b.cn", "www.b.cn")},
      // Only the first marker kind found counts: the "www." address before an "http://" one stays text.
      {"www.a.cn http://b.cn", "www.a.cn " + Link("http://b.cn", "http://b.cn")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TransformLinkStr(c.text), c.result) << c.text;
}

TEST(HtmlLines, addresses_end_at_their_blank_and_markup_is_escaped) {
  struct Case {
    std::string line, html;
  } cases[] = {
      {"", ""},
      {"a b", "a&nbsp;b"},
      // The address ends at its own blank: the word after it is not swallowed into the link.
      {"甲 www.a.cn 乙", "甲&nbsp;" + Link("http://www.a.cn", "www.a.cn") + "&nbsp;乙"},
      {"<b>粗</b> & \"引\"", "&lt;b&gt;粗&lt;/b&gt;&nbsp;&amp;&nbsp;&quot;引&quot;"},
      // Markup in an address cannot leave the attribute or the element.
      {"http://a.cn/?q=<x>&y\"z", Link("http://a.cn/?q=&lt;x&gt;&amp;y&quot;z", "http://a.cn/?q=&lt;x&gt;&amp;y&quot;z")},
      {"http://a.cn,http://b.cn", Link("http://a.cn", "http://a.cn") + "," + Link("http://b.cn", "http://b.cn")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HtmlLine(c.line), c.html) << c.line;
}

TEST(HtmlPages, pages_are_written_whole_with_their_frame) {
  CScratchFolder dir;
  const std::string path = dir.Path() + "page.htm";
  std::string text;

  ASSERT_TRUE(StrArr2Html(std::vector<std::string>{}, path));
  ASSERT_TRUE(ReadFileBytes(path, text));
  EXPECT_EQ(text, "<font style=\"font-size:12px\">\n</font>\n");

  ASSERT_TRUE(StrArr2Html(std::vector<std::string>{"第一行", "a < b", "www.a.cn"}, path));
  ASSERT_TRUE(ReadFileBytes(path, text));
  EXPECT_EQ(text, "<font style=\"font-size:12px\">\n第一行\n<BR>\na&nbsp;&lt;&nbsp;b\n<BR>\n" +
                      Link("http://www.a.cn", "www.a.cn") + "\n<BR>\n</font>\n");

  ASSERT_TRUE(StrArr2Html(std::string("一\n二"), path));
  ASSERT_TRUE(ReadFileBytes(path, text));
  EXPECT_EQ(text, "<font style=\"font-size:12px\">\n一\n二\n<BR>\n</font>\n") << "one text is one line";

  std::string error;
  EXPECT_FALSE(StrArr2Html(std::vector<std::string>{"x"}, dir.Path() + "no/such/page.htm", &error));
  EXPECT_NE(error.find("page.htm"), std::string::npos) << error;
}

} // namespace

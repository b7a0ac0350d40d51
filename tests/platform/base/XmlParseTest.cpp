// XmlParseTest.cpp - the nesting limit of ParseXml, and its measurement against TinyXML's own trees.
#include "base/XmlParse.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string Nested(int depth, const std::string& name = "a") {
  std::string s;
  for (int i = 0; i < depth; ++i)
    s += "<" + name + ">\n";
  for (int i = 0; i < depth; ++i)
    s += "</" + name + ">";
  return s;
}

// The depth of the deepest element of a parsed tree, walked with a list rather than recursion.
int TreeDepth(const TiXmlNode& root) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlNode*, int>> todo{{&root, 0}};
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling()) {
      const int d = depth + (c->ToElement() ? 1 : 0);
      deepest = std::max(deepest, d);
      todo.emplace_back(c, d);
    }
  }
  return deepest;
}

TEST(XmlParse, a_document_at_the_limit_parses_and_one_level_more_is_refused_naming_file_and_line) {
  TiXmlDocument doc;
  std::string error;
  ASSERT_TRUE(ParseXml(doc, Nested(kXmlMaxDepth), "deep.xml", error)) << error;
  EXPECT_EQ(TreeDepth(doc), kXmlMaxDepth);

  // The reproducer of the fault: 50,000 levels (about 380 KB in a drawing) overflowed the stack.
  for (int depth : {kXmlMaxDepth + 1, 50000}) {
    TiXmlDocument deep;
    EXPECT_FALSE(ParseXml(deep, Nested(depth), "deep.xml", error));
    // One element per line: the first element past the limit starts on line limit + 1.
    EXPECT_EQ(error, "deep.xml：第" + std::to_string(kXmlMaxDepth + 1) + "行：元素嵌套超过" +
                         std::to_string(kXmlMaxDepth) + "层");
    EXPECT_EQ(deep.FirstChild(), nullptr);
  }
}

TEST(XmlParse, texts_the_parser_cannot_take_whole_are_refused_with_their_line) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {std::string("<a>\n<b/>\0</a>", 13), "x.xml：第2行：含有NUL字节"},
      {"<a>\n\n<b>\xE4\xB8</b></a>", "x.xml：第3行：不是有效的UTF-8文本"},
      {"<a>\n<b></a>", "x.xml：第2行：XML格式错误：Error reading end tag."},
      {"<a>\n<b/>\n", "x.xml：第3行：XML格式错误：Error reading end tag."},
      {"", "x.xml：第1行：XML格式错误：Error document empty."},
  };
  for (const Case& c : cases) {
    TiXmlDocument doc;
    std::string error;
    EXPECT_FALSE(ParseXml(doc, c.text, "x.xml", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(XmlParse, white_space_is_condensed_or_kept_and_the_global_switch_restored) {
  const std::string text = "<a>  two  blanks  </a>";
  TiXmlDocument condensed, kept;
  std::string error;
  ASSERT_TRUE(ParseXml(condensed, text, "x", error, XmlSpace::kCondense));
  ASSERT_TRUE(ParseXml(kept, text, "x", error, XmlSpace::kKeep));
  EXPECT_STREQ(condensed.RootElement()->GetText(), "two blanks");
  EXPECT_STREQ(kept.RootElement()->GetText(), "  two  blanks  ");
  EXPECT_TRUE(TiXmlBase::IsWhiteSpaceCondensed());
}

// Markup that hides elements from a naive count, or shows ones that are not there. Each text holds
// elements three deep as the parser reads them.
TEST(XmlParse, nesting_is_measured_as_the_parser_reads_the_markup) {
  const char* texts[] = {
      "<a><b><c/></b></a>",
      "<a><!-- <x><x><x> --><b><c/></b></a>",
      "<a><![CDATA[<x><x><x>]]><b><c/></b></a>",
      "<a x=\"/>\"><b y='</b>'><c/></b></a>",
      "<?xml version=\"</a></a>\"?><a><b><c/></b></a>",
      "<a><?xml encoding='>'?><b><c/></b></a>",
      "<a><!DOCTYPE x \"</a>\"><b><c/></b></a>",
      "<a>&#x</a></a>x;<b><c/></b></a>",
      "<a>&#</a>#;<b><c/></b></a>",
      "<a><b><c/></b ></a\n>",
      "\xEF\xBB\xBF<a>\xEF\xBB\xBF<b><c/></b></a>",
      "<a><\xEF\xBB\xBF b><c/></b></a>",
      "<\xE4\xB8\xAD><b><c/></b></\xE4\xB8\xAD>",
      "<a>< x><b><c/></b></a>",
  };
  for (const char* text : texts) {
    TiXmlDocument doc;
    doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    EXPECT_FALSE(doc.Error()) << text << ": " << doc.ErrorDesc();
    EXPECT_EQ(TreeDepth(doc), 3) << text;
    EXPECT_EQ(XmlNestingDepth(text, kXmlMaxDepth), 3) << text;
  }
}

// TinyXML itself is the oracle: random texts of markup fragments, well formed or not, never nest
// deeper in the tree TinyXML builds (which is how deep its parse recursed, as every node is kept even
// when its parse fails) than the measurement says.
TEST(XmlParse, the_measurement_never_sees_less_nesting_than_the_parser_builds) {
  static const char* fragments[] = {
      "<a>", "</a>", "<b x='1'>", "</b>", "<c/>", "<a y=\"/>\">", "<b z='</b>'>", "<!-- <a> -->", "<!--",
      "-->", "<![CDATA[<a>]]>", "<![CDATA[", "]]>", "<?xml version='>'?>", "<?xml", "<!DOCTYPE <a>>", "<!",
      "&#x", "&#", "x;", "#;", ";", "&amp;", "&", "text", " ", "\n", "'", "\"", ">", "/", "=", "<", "< a>",
      "</a >", "<_b>", "</_b>", "<\xE4\xB8\xAD>", "</\xE4\xB8\xAD>", "\xEF\xBB\xBF", "<a\xEF\xBB\xBF>",
      "<a b=c>", "<a b=\"&#x\"x;\">", "<?pi <a> ?>", "version=\"", "encoding", "/>"};
  std::mt19937 rng(68);
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const int n = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < n; ++i)
      text += fragments[rng() % std::size(fragments)];
    for (bool condense : {true, false}) {
      TiXmlBase::SetCondenseWhiteSpace(condense);
      TiXmlDocument doc;
      doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
      const int measured = XmlNestingDepth(text, kXmlMaxDepth);
      ASSERT_GE(measured, TreeDepth(doc)) << text;
      if (!doc.Error()) {
        ASSERT_EQ(measured, TreeDepth(doc)) << text;
      }
    }
  }
  TiXmlBase::SetCondenseWhiteSpace(true);
}

// The elements of a tree in document order, each as "depth name".
std::vector<std::string> TreeElements(const TiXmlNode& root) {
  std::vector<std::string> out;
  std::vector<std::pair<const TiXmlNode*, int>> todo{{&root, 0}};
  while (!todo.empty()) {
    const auto [node, depth] = todo.back();
    todo.pop_back();
    if (node->ToElement())
      out.push_back(std::to_string(depth) + " " + node->ValueStr());
    std::vector<std::pair<const TiXmlNode*, int>> children;
    for (const TiXmlNode* c = node->FirstChild(); c; c = c->NextSibling())
      children.emplace_back(c, depth + (c->ToElement() ? 1 : 0));
    todo.insert(todo.end(), children.rbegin(), children.rend());
  }
  return out;
}

struct Walked {
  bool whole = false;
  std::vector<std::string> elements; // "depth name" of each start tag
  // Each element as a piece of the text, with its subtree's elements counted from depth 1.
  std::vector<std::pair<std::string, std::vector<std::string>>> pieces;
};

Walked Walk(const std::string& text) {
  Walked w;
  std::vector<std::pair<std::size_t, std::size_t>> open; // begin, index of its start tag
  std::vector<std::pair<int, std::string>> tags;         // depth, name of each start tag
  auto piece = [&](std::size_t begin, std::size_t end, std::size_t first) {
    std::vector<std::string> sub;
    const int base = tags[first].first - 1;
    for (std::size_t i = first; i < tags.size(); ++i)
      sub.push_back(std::to_string(tags[i].first - base) + " " + tags[i].second);
    w.pieces.emplace_back(text.substr(begin, end - begin), sub);
  };
  w.whole = XmlWalkTags(text, [&](const XmlTag& t) {
    if (t.start) {
      tags.emplace_back(t.depth, std::string(t.name));
      w.elements.push_back(std::to_string(t.depth) + " " + std::string(t.name));
      if (t.empty)
        piece(t.begin, t.end, tags.size() - 1);
      else
        open.emplace_back(t.begin, tags.size() - 1);
    } else {
      piece(open.back().first, t.end, open.back().second);
      open.pop_back();
    }
    return true;
  });
  return w;
}

// TinyXML is the oracle again: where the walk goes through a text whole, it meets the parser's
// elements in the parser's order, and each element cut out at the walked tags parses by itself to
// the subtree the parser built for it.
TEST(XmlParse, a_whole_walk_meets_the_elements_the_parser_builds) {
  const char* texts[] = {
      "<a><b><c/></b></a>",
      "<a><!-- <x><x><x> --><b><c/></b></a>",
      "<a><![CDATA[<x></a>]]><b><c/></b></a>",
      "<a x=\"/>\"><b y='</b>'><c/></b></a>",
      "<?xml version=\"1.0\"?>\n<a><b>&#x3C;b&gt;</b><c/></a>\n",
      "<a><!DOCTYPE x \"</a>\"><b><c/></b></a>",
      "<a><b><c/></b ></a\n>",
      "<\xE4\xB8\xAD><b k=\"&amp;&#20013;\"><c/></b></\xE4\xB8\xAD>",
  };
  for (const char* text : texts) {
    TiXmlDocument doc;
    doc.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    ASSERT_FALSE(doc.Error()) << text;
    const Walked w = Walk(text);
    EXPECT_TRUE(w.whole) << text;
    EXPECT_EQ(w.elements, TreeElements(doc)) << text;
  }
  static const char* fragments[] = {
      "<a>", "</a>", "<b x='1'>", "</b>", "<c/>", "<a y=\"/>\">", "<b z='</b>'>", "<!-- <a> -->", "<!--",
      "-->", "<![CDATA[<a>]]>", "<![CDATA[", "]]>", "<?xml version='>'?>", "<!DOCTYPE <a>>", "&#x", "&#",
      "x;", ";", "&amp;", "&", "text", " ", "\n", "'", "\"", ">", "/", "=", "<", "</a >", "<_b>", "</_b>"};
  std::mt19937 rng(180);
  int whole = 0;
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    const int n = 1 + static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i)
      text += fragments[rng() % std::size(fragments)];
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const Walked w = Walk(text);
    if (!w.whole || doc.Error())
      continue;
    ++whole;
    ASSERT_EQ(w.elements, TreeElements(doc)) << text;
    for (const auto& [piece, subtree] : w.pieces) {
      TiXmlDocument alone;
      ASSERT_TRUE(ParseXmlPiece(alone, piece)) << text << " | " << piece;
      ASSERT_EQ(TreeElements(alone), subtree) << text << " | " << piece;
    }
  }
  EXPECT_GT(whole, 100) << "the random texts should be walked whole now and then";
}

} // namespace


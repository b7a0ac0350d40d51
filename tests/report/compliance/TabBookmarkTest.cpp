// TabBookmarkTest.cpp - table bookmarks: filling from row arrays and their "TabBkMks" element, read
// back with the XML parser (not with the cursor class that wrote it) and walked node by node.
#include "report/CTabBookmark.h"

#include "base/XmlParse.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

using TabBookmarkRows = std::vector<std::vector<std::string>>;

// Writes the list under a root "BookMarks", as the review forms' writer does, and parses the text.
TiXmlDocument WriteAndParse(const std::vector<CTabBookmark>& list) {
  CMarkup markup;
  // These are EXPECTs because GoogleTest's ASSERT macros return without a value and do not compile
  // in a function that returns one.
  EXPECT_TRUE(markup.AddElem("BookMarks"));
  // Stepping into the root makes the elements added next its children instead of its siblings.
  EXPECT_TRUE(markup.IntoElem());
  EXPECT_TRUE(markup.AddElem("Before", "x")); // the normal bookmarks come first
  EXPECT_TRUE(WriteTabBookmarksXml(list, markup));
  TiXmlDocument doc;
  std::string error;
  EXPECT_TRUE(ParseXml(doc, markup.GetDoc(), "bookmarks", error)) << error;
  return doc;
}

// Returns the element after "Before" and checks that nothing follows it. The EXPECTs only record a
// failure, so the result can still be null and callers need their own check. The pointer belongs
// to `doc`, which must therefore stay in a variable of the caller while the element is used.
const TiXmlElement* TabBkMks(const TiXmlDocument& doc) {
  const TiXmlElement* root = doc.RootElement();
  if (root == nullptr) return nullptr;
  const TiXmlElement* first = root->FirstChildElement();
  EXPECT_TRUE(first != nullptr && std::string(first->Value()) == "Before");
  const TiXmlElement* tab = first ? first->NextSiblingElement() : nullptr;
  EXPECT_TRUE(tab != nullptr && tab->NextSiblingElement() == nullptr) << "TabBkMks comes last";
  return tab;
}

// TinyXML's GetText gives null for an element without text, and a std::string must not be built
// from null. An absent element also reads as "", so tests that care about presence check the
// pointer themselves.
std::string Text(const TiXmlElement* e) {
  return e && e->GetText() ? e->GetText() : "";
}

} // namespace

TEST(TabBookmark, fill_from_rows_checks_the_first_row_and_clips_to_the_table) {
  struct Case {
    const char* what;
    TabBookmarkRows rows;
    bool filled;
    std::vector<std::string> cells; // expected texts, row-major, of a 2 × 3 table
  };
  const Case cases[] = {
      {"empty list", {}, false, {"", "", "", "", "", ""}},
      {"short first row", {{"a", "b"}, {"c", "d", "e"}}, false, {"", "", "", "", "", ""}},
      {"long first row", {{"a", "b", "c", "d"}}, false, {"", "", "", "", "", ""}},
      {"exact", {{"a", "b", "c"}, {"d", "e", "f"}}, true, {"a", "b", "c", "d", "e", "f"}},
      // Later rows may be shorter or longer; rows beyond the table are dropped.
      {"ragged later rows", {{"a", "b", "c"}, {"d"}, {"x", "y", "z"}}, true, {"a", "b", "c", "d", "", ""}},
      {"fewer rows", {{"a", "b", "c"}}, true, {"a", "b", "c", "", "", ""}},
      {"long later row", {{"a", "b", "c"}, {"d", "e", "f", "g"}}, true, {"a", "b", "c", "d", "e", "f"}},
  };
  for (const Case& c : cases) {
    CTabBookmark table(2, 3);
    // The last cell gets a text and a mode of its own, so the test can tell a cell that was
    // skipped from one that was written.
    table.Cell(1, 2).Set("keep", 7); // a filled table overwrites the texts it reaches with mode 0
    std::vector<std::string> want = c.cells;
    // The seeded cell keeps its text when the fill is refused or when row 1 does not reach column
    // 2. In "ragged later rows" the row {"d"} writes column 0 only, so "keep" remains; in "exact"
    // it becomes "f".
    if (!c.filled || want[5].empty()) want[5] = "keep";
    EXPECT_EQ(table.FillFromRows(c.rows), c.filled) << c.what;
    for (int r = 0; r < 2; ++r)
      for (int col = 0; col < 3; ++col) {
        const CTabBookmarkCell& cell = table.Cell(r, col);
        EXPECT_EQ(cell.GetText(), want[static_cast<size_t>(r * 3 + col)]) << c.what << " " << r << "," << col;
        // Mode 7 survives only together with the seeded text; a written cell has mode 0, as has
        // one that was never set.
        const bool untouched = (r == 1 && col == 2 && cell.GetText() == "keep");
        EXPECT_EQ(cell.GetMode(), untouched ? 7 : 0) << c.what << " " << r << "," << col;
      }
  }
}

TEST(TabBookmark, cells_are_row_major) {
  CTabBookmark table(2, 3);
  table.Cell(0, 2).Set("r0c2", 1);
  table.Cell(1, 0).Set("r1c0", 2);
  std::vector<CTabBookmark> list{table};
  // The vector holds a copy of the table, so the name is set on that copy. It becomes the tag that
  // the lookup of "T" below relies on.
  list[0].SetName("T");
  TiXmlDocument doc = WriteAndParse(list);
  const TiXmlElement* t = TabBkMks(doc)->FirstChildElement("T");
  ASSERT_NE(t, nullptr);
  std::vector<std::string> vals, modes;
  for (const TiXmlElement* c = t->FirstChildElement("TabCell"); c; c = c->NextSiblingElement("TabCell")) {
    vals.push_back(Text(c->FirstChildElement("Val")));
    modes.push_back(Text(c->FirstChildElement("Mode")));
  }
  // Cell (0,2) comes at 0 × 3 + 2 = 2 and cell (1,0) at 1 × 3 + 0 = 3. Column by column they would
  // come at 4 and 1, so the two orders cannot be confused.
  EXPECT_EQ(vals, (std::vector<std::string>{"", "", "r0c2", "r1c0", "", ""}));
  EXPECT_EQ(modes, (std::vector<std::string>{"0", "0", "1", "2", "0", "0"}));
}

TEST(TabBookmark, empty_list_writes_length_zero_and_no_children) {
  TiXmlDocument doc = WriteAndParse({});
  const TiXmlElement* tab = TabBkMks(doc);
  ASSERT_NE(tab, nullptr);
  EXPECT_STREQ(tab->Value(), "TabBkMks");
  EXPECT_STREQ(tab->Attribute("Length"), "0");
  // FirstChild looks at nodes of every kind, so stray text inside the element would fail the test
  // too.
  EXPECT_EQ(tab->FirstChild(), nullptr);
}

TEST(TabBookmark, one_by_two_check_table_reads_back) {
  CTabBookmark table(1, 2);
  table.SetName("节能检查");
  ASSERT_TRUE(table.FillFromRows({{"屋顶 & 外墙", "<满足>"}}));
  TiXmlDocument doc = WriteAndParse({table});
  const TiXmlElement* tab = TabBkMks(doc);
  ASSERT_NE(tab, nullptr);
  EXPECT_STREQ(tab->Attribute("Length"), "1");
  const TiXmlElement* bm = tab->FirstChildElement();
  ASSERT_NE(bm, nullptr);
  // The bookmark's name is the element's tag, not an attribute. Row and Col give the size, which a
  // reader needs to split the flat list of cells into rows.
  EXPECT_EQ(std::string(bm->Value()), "节能检查");
  EXPECT_STREQ(bm->Attribute("Row"), "1");
  EXPECT_STREQ(bm->Attribute("Col"), "2");
  EXPECT_EQ(bm->NextSiblingElement(), nullptr);
  std::vector<std::string> vals;
  int cells = 0;
  // The walk goes by position and checks each tag, rather than searching by name, so an extra
  // element or Mode placed before Val would show up.
  for (const TiXmlElement* c = bm->FirstChildElement(); c; c = c->NextSiblingElement(), ++cells) {
    EXPECT_STREQ(c->Value(), "TabCell");
    const TiXmlElement* val = c->FirstChildElement();
    ASSERT_NE(val, nullptr);
    EXPECT_STREQ(val->Value(), "Val");
    const TiXmlElement* mode = val->NextSiblingElement();
    ASSERT_NE(mode, nullptr);
    EXPECT_STREQ(mode->Value(), "Mode");
    EXPECT_EQ(Text(mode), "0");
    EXPECT_EQ(mode->NextSiblingElement(), nullptr);
    vals.push_back(Text(val));
  }
  EXPECT_EQ(cells, 2);
  // Markup characters survive the round trip as text.
  EXPECT_EQ(vals, (std::vector<std::string>{"屋顶 & 外墙", "<满足>"}));
}

TEST(TabBookmark, short_first_row_is_written_with_empty_cells) {
  CTabBookmark table(2, 2);
  table.SetName("节能检查");
  // The first row has one cell for two columns, so the whole fill is refused, even though the
  // second row would fit.
  EXPECT_FALSE(table.FillFromRows({{"only one"}, {"a", "b"}}));
  TiXmlDocument doc = WriteAndParse({table});
  const TiXmlElement* bm = TabBkMks(doc)->FirstChildElement("节能检查");
  ASSERT_NE(bm, nullptr);
  int cells = 0;
  for (const TiXmlElement* c = bm->FirstChildElement("TabCell"); c; c = c->NextSiblingElement("TabCell"), ++cells)
    EXPECT_EQ(Text(c->FirstChildElement("Val")), "");
  // The refused table still writes all 2 × 2 cells, each with an empty Val.
  EXPECT_EQ(cells, 4);
}

TEST(TabBookmark, several_bookmarks_follow_each_other_and_the_cursor_stays_on_the_list) {
  CTabBookmark a(1, 1), b(1, 1);
  a.SetName("A");
  b.SetName("B");
  a.Cell(0, 0).Set("1", 0);
  b.Cell(0, 0).Set("2", 0);
  CMarkup markup;
  markup.AddElem("BookMarks");
  markup.IntoElem();
  ASSERT_TRUE(WriteTabBookmarksXml({a, b}, markup));
  // After writing, the cursor rests on TabBkMks itself and not on one of its children, so a caller
  // can go on adding elements beside it.
  EXPECT_EQ(markup.GetTagName(), "TabBkMks");
  EXPECT_EQ(markup.GetAttrib("Length"), "2");
  ASSERT_TRUE(markup.IntoElem());
  // FindElem searches forward from the current position. Starting ahead of the first child and
  // finding A and then B without another reset proves their order.
  markup.ResetMainPos();
  ASSERT_TRUE(markup.FindElem("A"));
  ASSERT_TRUE(markup.FindElem("B"));
}

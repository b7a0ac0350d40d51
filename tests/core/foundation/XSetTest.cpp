// XSetTest.cpp - the duplicate-refusing set: equality, insertion at the cursor, sorting.
#include "foundation/XSet.h"

#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Named {
  std::string name;
  int rank = 0;
};

int g_compareCalls = 0;
int CompareNames(const Named* a, const Named* b) {
  ++g_compareCalls;
  return a->name.compare(b->name);
}

std::string Names(XSet<Named>& set) {
  std::string s;
  for (int i = 0; i < set.Length(); ++i)
    s += set[i]->name;
  return s;
}

TEST(XSet, append_refuses_equal_items_and_the_same_pointer) {
  XSet<Named> set(CompareNames, 1);
  auto* a = new Named{"a"};
  EXPECT_TRUE(set.Append(a));
  EXPECT_TRUE(set.Append(new Named{"b"}));
  auto twin = std::make_unique<Named>(Named{"a", 7});
  EXPECT_FALSE(set.Append(twin.get())) << "equal by comparison";
  EXPECT_FALSE(set.Append(a)) << "the same pointer";
  EXPECT_EQ(set.Length(), 2);
  EXPECT_EQ(twin->rank, 7) << "a refused item stays with the caller, untouched";
  EXPECT_FALSE(set.Insert(twin.get()));
  EXPECT_EQ(set.Find(twin.get()), a);
}

TEST(XSet, insert_goes_before_the_current_node_or_to_the_tail) {
  struct Case {
    int cursor; // -1: none (after appends)
    const char* result;
  };
  const Case cases[] = {{1, "axbc"}, {0, "xabc"}, {2, "abxc"}, {-1, "abcx"}};
  for (const Case& k : cases) {
    XSet<Named> set(CompareNames, 1);
    for (const char* s : {"a", "b", "c"})
      set.Append(new Named{s});
    if (k.cursor >= 0)
      set.MoveTo(k.cursor);
    EXPECT_TRUE(set.Insert(new Named{"x"})) << k.cursor;
    EXPECT_EQ(Names(set), k.result) << k.cursor;
  }
}

TEST(XSet, find_on_an_empty_set_calls_no_comparison) {
  XSet<Named> set(CompareNames, 0);
  Named key{"a"};
  g_compareCalls = 0;
  EXPECT_EQ(set.Find(&key), nullptr);
  EXPECT_EQ(g_compareCalls, 0);
  EXPECT_TRUE(set.Append(&key));
  EXPECT_EQ(set.Find(&key), &key);
}

TEST(XSet, move_to_outside_the_set_keeps_the_cursor) {
  XSet<Named> set(CompareNames, 1);
  for (const char* s : {"a", "b", "c"})
    set.Append(new Named{s});
  set.MoveTo(1);
  for (int i : {-1, 3, 99}) {
    set.MoveTo(i);
    EXPECT_EQ(set.CurPosition(), 1) << i;
    EXPECT_EQ(set.CurData()->name, "b") << i;
  }
}

TEST(XSet, sort_orders_by_the_comparison_and_keeps_everything_else) {
  XSet<Named> set(CompareNames, 1);
  for (const char* s : {"d", "b", "c", "a"})
    set.Append(new Named{s});
  set.Sort();
  EXPECT_EQ(Names(set), "abcd");
  set[1];
  EXPECT_EQ(set.Remove(), 1);
  EXPECT_EQ(Names(set), "acd");
}

// An item of the tests' own that reads and writes itself as child elements of its element.
struct Room {
  std::string name;
  int floors = 0;
  static inline int live = 0;
  Room() { ++live; }
  Room(std::string n, int f) : name(std::move(n)), floors(f) { ++live; }
  ~Room() { --live; }
  void LoadFrom(CMarkup& xml) {
    if (xml.FindElem("Name"))
      name = xml.GetData();
    if (xml.FindElem("Floors"))
      floors = std::stoi("0" + xml.GetData());
  }
  void SaveTo(CMarkup& xml) const {
    xml.AddElem("Name", name);
    xml.AddElem("Floors", floors);
  }
};

int CompareRooms(const Room* a, const Room* b) { return a->name.compare(b->name); }

std::vector<std::pair<std::string, int>> Contents(XSet<Room>& set) {
  std::vector<std::pair<std::string, int>> out;
  for (int i = 0; i < set.Length(); ++i)
    out.emplace_back(set[i]->name, set[i]->floors);
  return out;
}

TEST(XSetXml, round_trip_keeps_items_texts_and_order) {
  const std::vector<std::vector<std::pair<std::string, int>>> cases = {
      {},
      {{"办公室", 3}},
      {{"走廊 & <楼梯间>", 1}, {"卧室", 2}, {"\"quoted\" 'name'", 0}},
      {{"b", 1}, {"a", 2}, {"c", 3}},
  };
  for (const auto& items : cases) {
    XSet<Room> set(CompareRooms, 1);
    for (const auto& [name, floors] : items)
      ASSERT_TRUE(set.Append(new Room(name, floors)));
    CMarkup out;
    set.SaveTo(out, "RmType");
    const std::string doc = out.GetDoc();
    EXPECT_NE(doc.find("<RmTypes Length=\"" + std::to_string(items.size()) + "\""), std::string::npos)
        << doc;
    CMarkup in(doc);
    XSet<Room> loaded(CompareRooms, 1);
    ASSERT_TRUE(loaded.LoadFrom(in, "RmType")) << doc;
    EXPECT_EQ(Contents(loaded), items) << doc;
  }
  EXPECT_EQ(Room::live, 0);
}

TEST(XSetXml, writes_one_element_per_item_inside_the_container) {
  XSet<Room> set(CompareRooms, 1);
  set.Append(new Room("甲", 1));
  set.Append(new Room("乙", 2));
  CMarkup xml;
  set.SaveTo(xml, "AcSys");
  EXPECT_EQ(xml.GetTagName(), "AcSyss") << "the container is the main element after saving";
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem("AcSyss"));
  EXPECT_EQ(xml.GetAttrib("Length"), "2");
  ASSERT_TRUE(xml.IntoElem());
  std::vector<std::string> names;
  while (xml.FindElem("AcSys")) {
    xml.IntoElem();
    ASSERT_TRUE(xml.FindElem("Name"));
    names.push_back(xml.GetData());
    xml.OutOfElem();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"甲", "乙"}));
}

TEST(XSetXml, loading_reads_the_children_and_ignores_the_length_attribute) {
  struct Case {
    const char* name;
    const char* doc;
    bool found;
    std::vector<std::pair<std::string, int>> items;
  };
  const Case cases[] = {
      {"empty container", "<DaySchs Length=\"0\"/>", true, {}},
      {"length too large", "<DaySchs Length=\"5\"><DaySch><Name>a</Name></DaySch></DaySchs>", true, {{"a", 0}}},
      {"length missing", "<DaySchs><DaySch><Name>a</Name></DaySch><DaySch><Name>b</Name></DaySch></DaySchs>",
       true, {{"a", 0}, {"b", 0}}},
      {"equal items both load",
       "<DaySchs Length=\"2\"><DaySch><Name>a</Name><Floors>1</Floors></DaySch>"
       "<DaySch><Name>a</Name><Floors>2</Floors></DaySch></DaySchs>",
       true, {{"a", 1}, {"a", 2}}},
      {"other elements are skipped",
       "<DaySchs><Note/><DaySch><Name>a</Name></DaySch><Other/><DaySch><Name>b</Name></DaySch></DaySchs>", true,
       {{"a", 0}, {"b", 0}}},
      {"container missing", "<RmTypes Length=\"1\"><RmType><Name>a</Name></RmType></RmTypes>", false, {}},
      {"empty document", "", false, {}},
  };
  for (const Case& k : cases) {
    XSet<Room> set(CompareRooms, 1);
    set.Append(new Room("stale", 9));
    CMarkup xml(k.doc);
    EXPECT_EQ(set.LoadFrom(xml, "DaySch"), k.found) << k.name;
    EXPECT_EQ(Contents(set), k.items) << k.name;
  }
  EXPECT_EQ(Room::live, 0) << "items held before a load are deleted, also when it fails";
}

TEST(XSetXml, the_container_is_found_at_the_current_level_and_the_cursor_ends_after_it) {
  CMarkup xml("<WorkSet><Other/><RmTypes Length=\"1\"><RmType><Name>x</Name></RmType></RmTypes>"
              "<ExtShades Length=\"0\"/></WorkSet>");
  ASSERT_TRUE(xml.FindElem("WorkSet"));
  xml.IntoElem();
  XSet<Room> rooms(CompareRooms, 1), shades(CompareRooms, 1);
  ASSERT_TRUE(rooms.LoadFrom(xml, "RmType"));
  EXPECT_EQ(Contents(rooms), (std::vector<std::pair<std::string, int>>{{"x", 0}}));
  EXPECT_TRUE(shades.LoadFrom(xml, "ExtShade")) << "the next set reads on from where the first ended";
  EXPECT_EQ(xml.GetTagName(), "ExtShades");
}

} // namespace

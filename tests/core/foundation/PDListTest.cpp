// PDListTest.cpp - the owning pointer list: slots, fetching, releasing, sorting, and copies that
// never leave one item with two owners.
#include "foundation/PDList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts every item made (clones included) and every deletion, per item and per name.
struct Tracker {
  int made = 0;
  std::map<int, int> bySerial;
  std::map<std::string, int> byName;
  int Live() const {
    int dead = 0;
    for (auto& [serial, n] : bySerial)
      dead += n;
    return made - dead;
  }
};

// A polymorphic tree item, compared by name.
struct Item {
  Item(std::string n, Tracker* t) : name(std::move(n)), tracker(t), serial(t ? t->made++ : -1) {}
  Item(const Item& o) : Item(o.name, o.tracker) {}
  virtual ~Item() {
    if (tracker) {
      ++tracker->bySerial[serial];
      ++tracker->byName[name];
    }
  }
  virtual Item* Clone() const { return new Item(*this); }
  bool operator==(const Item& o) const { return name == o.name; }
  bool operator<(const Item& o) const { return name < o.name; }
  bool operator>(const Item& o) const { return name > o.name; }
  std::string name;
  Tracker* tracker;
  int serial;
};

struct Slots : ::testing::Test {
  Tracker tracker;
  std::map<std::string, int>& deaths = tracker.byName;
  Item* New(const std::string& name) { return new Item(name, &tracker); }
  // Slot names, "-" for an empty slot.
  static std::string Names(const PDList<Item>& list) {
    std::string s;
    for (Item* const* p = list.GetFirst(); p; p = list.GetNext(p))
      s += (s.empty() ? "" : " ") + (*p ? (*p)->name : std::string("-"));
    return s;
  }
  void ExpectEachDeletedOnce() {
    for (auto& [serial, n] : tracker.bySerial)
      EXPECT_EQ(n, 1) << "item " << serial << " deleted " << n << " times";
  }
  void TearDown() override {
    ExpectEachDeletedOnce();
    EXPECT_EQ(tracker.Live(), 0) << "items leaked";
  }
};

TEST_F(Slots, slots_with_an_empty_one_between_items) {
  PDList<Item> list;
  list.AddTail(New("p"));
  list.AddTail(nullptr);
  list.AddTail(New("q"));
  EXPECT_EQ(list.GetDataNum(), 2);
  EXPECT_TRUE(list.IsEmptyData(1));
  EXPECT_TRUE(list.IsEmptyData(7));
  EXPECT_EQ(list.GetPData(2).name, "q");
  EXPECT_EQ(list.FillIn(New("r")), 1);
  EXPECT_EQ(Names(list), "p r q");
  EXPECT_EQ(list.FillIn(New("s")), 3);
  EXPECT_EQ(Names(list), "p r q s");
  list.ReleaseAll();
  EXPECT_EQ(list.GetLength(), 4);
  EXPECT_EQ(list.GetDataNum(), 0);
  EXPECT_TRUE(list.IsOut());
  EXPECT_EQ(deaths.size(), 4u);
  ExpectEachDeletedOnce();
}

TEST_F(Slots, arrange_sorts_items_and_moves_empty_slots_to_the_end) {
  struct Case {
    std::vector<const char*> slots; // nullptr = empty slot
    bool ascending;
    const char* result;
  };
  const Case cases[] = {
      {{"p", nullptr, "q"}, true, "p q -"},
      {{nullptr, nullptr, "q", "p"}, true, "p q - -"},
      {{"b", nullptr, "a", nullptr, "c"}, false, "c b a - -"},
      {{nullptr, nullptr}, true, "- -"},
      {{}, true, ""},
  };
  for (const Case& k : cases) {
    PDList<Item> list;
    for (const char* s : k.slots)
      list.AddTail(s ? New(s) : nullptr);
    list.Arrange(k.ascending);
    EXPECT_EQ(Names(list), k.result);
  }
}

TEST_F(Slots, fetch_hands_the_item_over_and_release_keeps_the_slot) {
  PDList<Item> list;
  list.AddTail(New("p"));
  list.AddTail(nullptr);
  list.AddTail(New("q"));
  std::unique_ptr<Item> first(list.FetchFirst());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name, "p");
  EXPECT_EQ(deaths["p"], 0);
  EXPECT_EQ(Names(list), "- q");
  std::unique_ptr<Item> last(list.FetchLast());
  EXPECT_EQ(last->name, "q");
  EXPECT_EQ(Names(list), "-");
  EXPECT_EQ(list.FetchCur(), nullptr) << "an empty slot is fetched as null";
  EXPECT_EQ(list.GetLength(), 0);
  EXPECT_EQ(list.Fetch(0), nullptr);
  list.AddTail(New("r"));
  list.Release(0);
  EXPECT_EQ(deaths["r"], 1);
  EXPECT_EQ(Names(list), "-");
  list.Release(5); // outside: nothing
  list.ReleaseCur();
  EXPECT_EQ(deaths["p"], 0);
}

TEST_F(Slots, set_length_grows_by_empty_slots_and_shrinking_deletes_items) {
  PDList<Item> list;
  list.SetLength(5, false);
  EXPECT_EQ(Names(list), "- - - - -");
  list[3] = New("d");
  list[4] = New("e");
  list.SetLength(2, false);
  EXPECT_EQ(Names(list), "- -");
  EXPECT_EQ(deaths["d"] + deaths["e"], 2);
  PDList<Item> sized(3);
  EXPECT_EQ(sized.GetLength(), 3);
  EXPECT_EQ(sized.GetDataNum(), 0);
}

TEST_F(Slots, find_and_del_removes_only_the_first_slot_holding_the_pointer) {
  Item* p = New("p");
  PDList<Item> list;
  list.AddTail(p);
  list.AddTail(New("x"));
  list.AddTail(p);
  EXPECT_EQ(list.FindAndDel(p), 1);
  EXPECT_EQ(deaths["p"], 1);
  // The second slot still points at the deleted item; take it out without deleting again.
  list.MoveToLast();
  list.GetCurData() = nullptr;
  EXPECT_EQ(Names(list), "x -");
  EXPECT_EQ(list.FindAndDel(p), 0);
}

TEST_F(Slots, searches_compare_items_by_equality) {
  PDList<Item> list;
  for (const char* s : std::vector<const char*>{"a", nullptr, "b", "a"})
    list.AddTail(s ? New(s) : nullptr);
  const Item a("a", nullptr), b("b", nullptr), z("z", nullptr); // the list stores copies
  EXPECT_EQ(list.FindData(a), 0);
  EXPECT_EQ(list.FindData(a, 1, -1), 3);
  EXPECT_EQ(list.FindData(z), -1);
  struct VectorQuene : Quene<long> {
    std::vector<long> items;
    bool Push(const long& x) override {
      items.push_back(x);
      return true;
    }
    long GetCount() const override { return static_cast<long>(items.size()); }
  } queue;
  EXPECT_EQ(list.FindData(a, queue, 0, -1), 2);
  EXPECT_EQ(queue.items, (std::vector<long>{0, 3}));
  EXPECT_EQ(list.FindDataOrAddTail(b), 2);
  EXPECT_EQ(list.FindDataOrAddTail(z), 4);
  list.FindDataOrInsertHead(z);
  list.FindDataOrInsertHead(Item("h", nullptr));
  EXPECT_EQ(Names(list), "h a - b a z");
  EXPECT_EQ(list.FindDataAndDel(a), 2);
  EXPECT_EQ(Names(list), "h - b z");
}

TEST_F(Slots, move_relocates_the_pointer_without_deleting) {
  struct Case {
    long from, to;
    bool moved;
    const char* result;
  };
  const Case cases[] = {{0, 3, true, "b - a"}, {2, 0, true, "- a b"}, {1, 2, false, "a b -"}};
  for (const Case& k : cases) {
    PDList<Item> list;
    list.AddTail(New("a"));
    list.AddTail(New("b"));
    list.AddTail(nullptr);
    EXPECT_EQ(list.Move(k.from, k.to), k.moved);
    EXPECT_EQ(Names(list), k.result);
    EXPECT_EQ(deaths["a"] + deaths["b"], 0);
    list.Clear();
    EXPECT_EQ(deaths["a"] + deaths["b"], 2);
    deaths.clear();
  }
}

// Copies hold copies of the items: every item, original or copy, is deleted exactly once (checked
// by the fixture), and deleting the original leaves the copies intact.
TEST_F(Slots, copies_own_their_own_items) {
  auto* original = new PDList<Item>;
  original->AddTail(New("a"));
  original->AddTail(nullptr);
  original->AddTail(New("b"));
  PDList<Item> copy(*original);
  EXPECT_TRUE(copy == *original);
  EXPECT_NE(copy.GetFirst()[0], original->GetFirst()[0]);
  PDList<Item> assigned;
  assigned.AddTail(New("old"));
  assigned = *original;
  EXPECT_EQ(deaths["old"], 1);
  EXPECT_EQ(Names(assigned), "a - b");
  PDList<Item> appended;
  appended << *original;
  appended << appended;
  EXPECT_EQ(Names(appended), "a - b a - b");
  PDList<Item> part;
  original->Right(2, part);
  EXPECT_EQ(Names(part), "- b");
  original->Mid(0, 0, part);
  EXPECT_EQ(Names(part), "a");
  const int live = tracker.Live();
  delete original;
  EXPECT_EQ(tracker.Live(), live - 2);
  EXPECT_EQ(Names(copy), "a - b");
  EXPECT_EQ(copy.GetPData(2).name, "b");
  copy.DeepCopy(copy);
  EXPECT_EQ(Names(copy), "a - b");
}

TEST_F(Slots, equality_compares_slot_by_slot) {
  PDList<Item> x, y;
  EXPECT_TRUE(x == y);
  x.AddTail(New("a"));
  x.AddTail(nullptr);
  y.AddTail(New("a"));
  y.AddTail(New("b"));
  EXPECT_TRUE(x != y);
  y.Release(1);
  EXPECT_TRUE(x == y);
}

TEST_F(Slots, destruction_deletes_every_remaining_item_once_but_not_fetched_ones) {
  std::unique_ptr<Item> fetched;
  {
    PDList<Item> list;
    for (const char* s : {"a", "b", "c"})
      list.AddTail(New(s));
    fetched.reset(list.Fetch(1));
    list.MoveTo(0);
    list.DelCur();
  }
  EXPECT_EQ(deaths["a"], 1);
  EXPECT_EQ(deaths["c"], 1);
  EXPECT_EQ(deaths["b"], 0);
}

} // namespace

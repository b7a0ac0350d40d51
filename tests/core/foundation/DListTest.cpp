// DListTest.cpp - the pointer list with a cursor: order, cursor rules, removal and ownership.
#include "foundation/DList.h"
#include "foundation/DStack.h"
#include "foundation/XList.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// An item that counts how often it is destroyed, so that tests see every delete.
struct Tracked {
  explicit Tracked(int v = 0, std::map<int, int>* deaths = nullptr) : value(v), deaths(deaths) {}
  ~Tracked() {
    if (deaths)
      ++(*deaths)[value];
  }
  int value;
  std::map<int, int>* deaths;
};

// Exposes the node chain so that tests read the order without moving the cursor.
template <class T> struct Inspect : DList<T> {
  using DList<T>::DList;
  std::vector<T*> Items() const {
    std::vector<T*> out;
    for (auto* n = this->m_head; n; n = n->next)
      out.push_back(n->data);
    return out;
  }
  // Walks the chain backwards too: both directions must agree.
  std::vector<T*> ItemsBackwards() const {
    std::vector<T*> out;
    for (auto* n = this->m_tail; n; n = n->prev)
      out.insert(out.begin(), n->data);
    return out;
  }
  bool HasCursor() const { return this->m_cur != nullptr; }
};

struct Abc : ::testing::Test {
  int a = 1, b = 2, c = 3, x = 9;
  Inspect<int> list{0};
  void SetUp() override {
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);
  }
  std::vector<int*> Order() const {
    EXPECT_EQ(list.Items(), list.ItemsBackwards());
    return list.Items();
  }
};

TEST(DList, new_list_is_empty_with_no_cursor) {
  DList<int> list(0);
  EXPECT_EQ(list.Length(), 0);
  EXPECT_EQ(!list, 1);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.CurData(), nullptr);
  EXPECT_EQ(list.CurPosition(), -1); // 0 is not below a count of 0
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list.Remove(), 0);
}

TEST_F(Abc, append_keeps_order_and_leaves_no_cursor) {
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c}));
  EXPECT_EQ(list.CurPosition(), -1);
  EXPECT_EQ(list.CurData(), nullptr);
  EXPECT_EQ(list[1], &b);
  EXPECT_EQ(list.CurPosition(), 1);
  EXPECT_EQ(list[3], nullptr);
  EXPECT_EQ(list.CurPosition(), 1) << "an index outside leaves the cursor";
  EXPECT_EQ(list[-1], nullptr);
  EXPECT_EQ(list.CurData(), &b);
}

TEST_F(Abc, insert_goes_before_the_cursor_which_keeps_its_node) {
  list[1];
  list.Insert(&x);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &x, &b, &c}));
  EXPECT_EQ(list.CurData(), &b);
  EXPECT_EQ(list.CurPosition(), 2);
  EXPECT_EQ(list[0], &a) << "the walk from the cursor must arrive at the right node";
}

TEST_F(Abc, insert_before_the_head_makes_a_new_head) {
  list[0];
  list.Insert(&x);
  EXPECT_EQ(Order(), (std::vector<int*>{&x, &a, &b, &c}));
  EXPECT_EQ(list.Head(), &x);
  EXPECT_EQ(list.CurPosition(), 1);
}

TEST_F(Abc, insert_without_cursor_appends) {
  list.Insert(&x);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c, &x}));
  EXPECT_EQ(list.Tail(), &x);
}

TEST_F(Abc, after_move_end_and_insert_the_position_reads_zero_but_no_node_is_current) {
  list.MoveEnd();
  EXPECT_EQ(list.CurPosition(), -1);
  list.Insert(&x);
  EXPECT_EQ(list.CurPosition(), 0);
  EXPECT_FALSE(list.HasCursor());
  EXPECT_EQ(list[2], &c) << "the next walk restarts at the head";
}

TEST_F(Abc, remove_moves_the_cursor_to_the_follower) {
  list[1];
  EXPECT_EQ(list.Remove(), 1);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &c}));
  EXPECT_EQ(list.CurData(), &c);
  EXPECT_EQ(list.CurPosition(), 1);
  EXPECT_EQ(list.Remove(), 1) << "removing the tail";
  EXPECT_EQ(Order(), (std::vector<int*>{&a}));
  EXPECT_EQ(list.CurData(), nullptr);
  EXPECT_EQ(list.CurPosition(), -1);
  EXPECT_EQ(list.Tail(), &a);
  EXPECT_EQ(list.Remove(), 0);
  EXPECT_EQ(list.Remove(0), 1) << "removing the only node";
  EXPECT_EQ(list.Length(), 0);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
}

TEST_F(Abc, remove_with_an_index_outside_removes_the_cursor_node) {
  list[0];
  EXPECT_EQ(list.Remove(5), 1);
  EXPECT_EQ(Order(), (std::vector<int*>{&b, &c}));
  EXPECT_EQ(list.Head(), &b);
}

// Removal by pointer examines each index once: the node that slides into a freed index is skipped.
TEST(DList, remove_by_pointer_skips_the_node_that_slides_into_place) {
  struct Case {
    const char* name;
    std::string layout; // 'p' = the pointer removed, other letters distinct items
    std::string left;
    int result;
  };
  const Case cases[] = {
      {"adjacent pair: only the first goes", "apps", "aps", 1},
      {"three in a row: first and third", "ppp", "p", 1},
      {"apart: both go", "paps", "as", 1},
      {"at the tail", "abp", "ab", 1},
      {"absent", "abc", "abc", 0},
      {"empty list", "", "", 0},
  };
  for (const Case& k : cases) {
    std::map<char, int> items;
    for (char ch : k.layout + "p")
      items.emplace(ch, ch);
    Inspect<int> list(0);
    for (char ch : k.layout)
      list.Append(&items[ch]);
    EXPECT_EQ(list.Remove(&items['p']), k.result) << k.name;
    std::string left;
    for (int* p : list.Items())
      left += static_cast<char>(*p);
    EXPECT_EQ(left, k.left) << k.name;
    EXPECT_EQ(list.Length(), static_cast<int>(k.left.size())) << k.name;
    EXPECT_EQ(list.Items(), list.ItemsBackwards()) << k.name;
  }
}

TEST(DList, owning_list_deletes_on_remove_replace_reset_and_destruction) {
  std::map<int, int> deaths;
  {
    DList<Tracked> list(1);
    for (int v = 1; v <= 5; ++v)
      list.Append(new Tracked(v, &deaths));
    list.Remove(0);
    EXPECT_EQ(deaths[1], 1);
    list.Replace(new Tracked(6, &deaths), 0); // replaces 2
    EXPECT_EQ(deaths[2], 1);
    list.Remove(list[1]); // 3
    EXPECT_EQ(deaths[3], 1);
    list.Append(nullptr); // null items are skipped, not deleted
    list.Reset();
    EXPECT_EQ(deaths[4] + deaths[5] + deaths[6], 3);
    EXPECT_EQ(list.GetDelFlag(), 1) << "Reset keeps the ownership flag";
    list.Append(new Tracked(7, &deaths));
  }
  EXPECT_EQ(deaths[7], 1);
  for (auto [v, n] : deaths)
    EXPECT_EQ(n, 1) << "item " << v << " deleted " << n << " times";
}

TEST(DList, non_owning_lists_and_stacks_never_delete) {
  std::map<int, int> deaths;
  Tracked t1(1, &deaths), t2(2, &deaths), t3(3, &deaths);
  {
    DList<Tracked> list(0);
    DStack<Tracked> stack;
    for (Tracked* t : {&t1, &t2, &t3}) {
      list.Append(t);
      stack.Append(t);
    }
    list.Remove(0);
    stack.Remove(0);
    list.Replace(&t1, 0);
    stack.Replace(&t1, 0);
    list.Remove(&t3);
    stack.Remove(&t3);
    EXPECT_EQ(stack.GetDelFlag(), 0);
    list.Reset();
  }
  EXPECT_TRUE(deaths.empty());
}

// The same owned pointer held at two indices is deleted once, however many nodes are removed.
TEST(DList, owning_remove_by_pointer_deletes_a_repeated_item_once) {
  std::map<int, int> deaths;
  auto* p = new Tracked(1, &deaths);
  DList<Tracked> list(1);
  list.Append(p);
  list.Append(new Tracked(2, &deaths));
  list.Append(p);
  EXPECT_EQ(list.Remove(p), 1);
  EXPECT_EQ(list.Length(), 1);
  EXPECT_EQ(deaths[1], 1);
}

TEST(DList, replacing_an_item_by_itself_keeps_it) {
  std::map<int, int> deaths;
  DList<Tracked> list(1);
  auto* p = new Tracked(1, &deaths);
  list.Append(p);
  list.Replace(p, 0);
  EXPECT_EQ(deaths[1], 0);
  EXPECT_EQ(list[0]->value, 1);
}

TEST_F(Abc, replace_uses_the_cursor_for_negative_indices_and_walks_otherwise) {
  list.Replace(&x, -1);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c})) << "no cursor: nothing happens";
  list.Replace(&x, 2);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &x}));
  list[0];
  list.Replace(&c, 7); // outside: the cursor node
  EXPECT_EQ(Order(), (std::vector<int*>{&c, &b, &x}));
}

TEST(DList, quick_sort_is_stable_and_ascending) {
  struct Item {
    int key;
    char tag;
  };
  const std::vector<std::vector<Item>> inputs = {
      {{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}},
      {{5, 'a'}},
      {},
      {{2, 'a'}, {2, 'b'}, {1, 'c'}, {1, 'd'}, {0, 'e'}},
  };
  for (std::vector<Item> input : inputs) {
    Inspect<Item> list(0);
    for (Item& it : input)
      list.Append(&it);
    list.QuickSort([](const Item* p, const Item* q) { return p->key - q->key; });
    std::vector<Item> expected = input;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Item& p, const Item& q) { return p.key < q.key; });
    std::string got, want;
    for (Item* it : list.Items())
      got += std::to_string(it->key) + it->tag;
    for (const Item& it : expected)
      want += std::to_string(it.key) + it.tag;
    EXPECT_EQ(got, want);
    if (input.size() >= 2) {
      EXPECT_EQ(list.CurPosition(), 1);
    }
  }
}

// SortByKey is QuickSort's order for a comparator of keys, each key made once: the same inputs as
// above (ties, one item, none) sorted both ways.
TEST(DList, sort_by_key_gives_quick_sorts_order_making_each_key_once) {
  struct Item {
    int key;
    char tag;
  };
  const std::vector<std::vector<Item>> inputs = {
      {{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}},
      {{5, 'a'}},
      {},
      {{2, 'a'}, {2, 'b'}, {1, 'c'}, {1, 'd'}, {0, 'e'}},
      {{9, 'a'}, {8, 'b'}, {7, 'c'}, {8, 'd'}, {9, 'e'}, {7, 'f'}, {0, 'g'}},
  };
  for (std::vector<Item> input : inputs) {
    Inspect<Item> bubble(0), keyed(0);
    for (Item& it : input) {
      bubble.Append(&it);
      keyed.Append(&it);
    }
    bubble.QuickSort([](const Item* p, const Item* q) { return p->key - q->key; });
    int made = 0;
    keyed.SortByKey([&made](const Item* p) {
      ++made;
      return p->key;
    });
    EXPECT_EQ(keyed.Items(), bubble.Items());
    EXPECT_EQ(made, input.size() < 2 ? 0 : static_cast<int>(input.size())) << "once each; none with nothing to sort";
    if (input.size() >= 2) {
      EXPECT_EQ(keyed.CurPosition(), 1);
    }
  }
}

TEST_F(Abc, reverse_and_swap) {
  list.Reverse();
  EXPECT_EQ(Order(), (std::vector<int*>{&c, &b, &a}));
  EXPECT_EQ(list.CurPosition(), 2);
  list.Swap(0, 2);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c}));
  EXPECT_EQ(list.CurPosition(), 2);
  list.Swap(0, 3);
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c}));
}

TEST_F(Abc, splice_moves_all_nodes_and_keeps_the_cursor) {
  int y = 8;
  Inspect<int> other(1);
  other.Append(&x);
  other.Append(&y);
  other[0];
  list[1];
  list << other;
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c, &x, &y}));
  EXPECT_EQ(list.CurData(), &b);
  EXPECT_EQ(list.Length(), 5);
  EXPECT_EQ(other.Length(), 0);
  EXPECT_EQ(other.CurData(), nullptr);
  EXPECT_EQ(other.GetDelFlag(), 1);
  list << other;
  EXPECT_EQ(list.Length(), 5);
  list << list; // a list spliced onto itself stays as it is
  EXPECT_EQ(Order(), (std::vector<int*>{&a, &b, &c, &x, &y}));
  other << list;
  EXPECT_EQ(other.Items(), (std::vector<int*>{&a, &b, &c, &x, &y}));
  other.SetDelFlag(0);
}

TEST_F(Abc, searches) {
  int absent = 0;
  EXPECT_EQ(list.FindIndex(&absent), -1);
  EXPECT_EQ(list.FindIndex(&c), 2);
  EXPECT_EQ(list.Exist(&b), 1);
  EXPECT_EQ(list.Find(&b), 1);
  EXPECT_EQ(list.CurData(), &b);
  EXPECT_EQ(list.Find(&absent), 0);
  EXPECT_EQ(list.CurPosition(), 2) << "an unsuccessful Find ends on the last node";
  const int key = 3;
  EXPECT_EQ(list.FindNode(&key, [](const int* item, const void* k) {
    return *item == *static_cast<const int*>(k) ? 0 : 1;
  }), &c);
  DList<int> empty(0);
  EXPECT_EQ(empty.Find(&a), 0);
  EXPECT_EQ(empty.Exist(&a), 0);
}

TEST(XList, index_operator_yields_the_item) {
  XList<std::string> list(1);
  list.Append(new std::string("a"));
  list.Append(new std::string("b"));
  list[1] += "!";
  EXPECT_EQ(list[1], "b!");
  EXPECT_EQ(list.CurPosition(), 1);
  const XList<std::string>& view = list;
  EXPECT_EQ(view[0], "a");
}

TEST(DList, moving_a_list_transfers_its_items) {
  std::map<int, int> deaths;
  DList<Tracked> a(1);
  a.Append(new Tracked(1, &deaths));
  DList<Tracked> b(std::move(a));
  EXPECT_EQ(a.Length(), 0);
  EXPECT_EQ(b.Length(), 1);
  DList<Tracked> c(1);
  c.Append(new Tracked(2, &deaths));
  c = std::move(b);
  EXPECT_EQ(deaths[2], 1);
  EXPECT_EQ(deaths[1], 0);
  static_assert(!std::is_copy_constructible_v<DList<Tracked>>);
}

// Random operations against a plain model (a vector and a cursor index) catch walks that lose track
// of the cursor after insertions and removals.
TEST(DList, random_operations_agree_with_a_model) {
  std::mt19937 rng(7);
  std::vector<int> pool(64);
  for (int i = 0; i < 64; ++i)
    pool[i] = i;
  for (int round = 0; round < 200; ++round) {
    Inspect<int> list(0);
    std::vector<int*> model;
    int cur = -1; // index of the cursor node, -1 when cleared
    for (int step = 0; step < 60; ++step) {
      int* p = &pool[rng() % pool.size()];
      const int n = static_cast<int>(model.size());
      switch (rng() % 5) {
      case 0:
        list.Append(p);
        model.push_back(p);
        cur = -1;
        break;
      case 1:
        list.Insert(p);
        if (cur < 0) {
          model.push_back(p);
        } else {
          model.insert(model.begin() + cur, p);
          ++cur;
        }
        break;
      case 2: {
        const int i = n ? static_cast<int>(rng() % (n + 2)) - 1 : 0;
        EXPECT_EQ(list[i], i >= 0 && i < n ? model[i] : nullptr);
        if (i >= 0 && i < n)
          cur = i;
        break;
      }
      case 3:
        EXPECT_EQ(list.Remove(), cur >= 0 ? 1 : 0);
        if (cur >= 0) {
          model.erase(model.begin() + cur);
          if (cur == static_cast<int>(model.size()))
            cur = -1;
        }
        break;
      case 4:
        list.MoveEnd();
        cur = -1;
        break;
      }
      ASSERT_EQ(list.Items(), model);
      ASSERT_EQ(list.ItemsBackwards(), model);
      ASSERT_EQ(list.CurData(), cur >= 0 ? model[cur] : nullptr);
      if (cur >= 0) {
        ASSERT_EQ(list.CurPosition(), cur);
      }
    }
  }
}

} // namespace

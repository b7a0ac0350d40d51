// ListTest.cpp - the indexed value lists List and DualList: cursor ring, insertion, deletion,
// moving, sorting, copying and splitting. Every behaviour runs on both lists.
#include "foundation/DualList.h"
#include "foundation/List.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

template <class L> std::string Text(const L& list) {
  std::string s;
  for (const char* p = list.GetFirst(); p; p = list.GetNext(p))
    s += *p;
  std::string back;
  for (const char* p = list.GetLast(); p; p = list.GetPre(p))
    back.insert(back.begin(), *p);
  EXPECT_EQ(s, back) << "forward and backward links disagree";
  EXPECT_EQ(static_cast<long>(s.size()), list.GetLength());
  return s;
}

template <class L> L Make(const std::string& items) {
  L list;
  for (char c : items)
    list.AddTail(c);
  return list;
}

struct VectorQuene : Quene<long> {
  std::vector<long> items;
  bool Push(const long& x) override {
    items.push_back(x);
    return true;
  }
  long GetCount() const override { return static_cast<long>(items.size()); }
};

template <class L> struct Lists : ::testing::Test {};
using ListTypes = ::testing::Types<List<char>, DualList<char>>;
TYPED_TEST_SUITE(Lists, ListTypes);

TYPED_TEST(Lists, new_list_is_empty_with_the_cursor_out) {
  TypeParam list;
  EXPECT_EQ(list.GetLength(), 0);
  EXPECT_EQ(list.GetCur(), -1);
  EXPECT_EQ(list.GetFirst(), nullptr);
  list.MoveToFirst();
  EXPECT_TRUE(list.IsOut());
  EXPECT_EQ(list.Find('a'), -1);
}

TYPED_TEST(Lists, add_tail_and_insert_leave_the_cursor_on_the_new_element) {
  TypeParam list;
  for (char c : std::string("abc")) {
    EXPECT_EQ(list.AddTail(c), c - 'a');
    EXPECT_EQ(list.GetCurData(), c);
  }
  list.Insert(1, 'x');
  EXPECT_EQ(Text(list), "axbc");
  EXPECT_EQ(list.GetCur(), 1);
  EXPECT_EQ(list.GetCurData(), 'x');
  list.Insert(9, 'y');
  EXPECT_EQ(Text(list), "yaxbc");
  list.Insert(5, 'z');
  EXPECT_EQ(Text(list), "yaxbcz");
  list.InsertHead('h');
  EXPECT_EQ(Text(list), "hyaxbcz");
  list.MoveTo(2);
  list.InsertCur('i');
  EXPECT_EQ(Text(list), "hyiaxbcz");
  EXPECT_EQ(list.GetCur(), 2);
}

TYPED_TEST(Lists, del_cur_leaves_the_cursor_on_the_previous_element) {
  auto list = Make<TypeParam>("abc");
  list.MoveTo(1);
  list.DelCur();
  EXPECT_EQ(Text(list), "ac");
  EXPECT_EQ(list.GetCur(), 0);
  EXPECT_EQ(list.GetCurData(), 'a');
  list.DelCur();
  EXPECT_EQ(Text(list), "c");
  EXPECT_TRUE(list.IsOut());
  list.MoveToNext();
  EXPECT_EQ(list.GetCurData(), 'c') << "after out comes the first element";
  list.DelCur();
  EXPECT_EQ(Text(list), "");
  list.DelTail();
  EXPECT_EQ(list.GetLength(), 0);
}

TYPED_TEST(Lists, the_cursor_runs_around_the_ring) {
  auto list = Make<TypeParam>("abc");
  list.MoveToLast();
  list.MoveToNext();
  EXPECT_EQ(list.GetCur(), -1);
  list.MoveToNext();
  EXPECT_EQ(list.GetCur(), 0);
  list.MoveToPre();
  EXPECT_EQ(list.GetCur(), -1);
  list.MoveToPre();
  EXPECT_EQ(list.GetCur(), 2);
  EXPECT_EQ(list.GetCurData(), 'c');
  list.MoveTo(3);
  EXPECT_TRUE(list.IsOut());
}

TYPED_TEST(Lists, move_puts_the_element_before_the_target_index) {
  struct Case {
    long from, to;
    bool moved;
    const char* result;
  };
  const Case cases[] = {
      {0, 3, true, "bca"}, {2, 0, true, "cab"}, {1, 2, false, "abc"}, {1, 1, false, "abc"},
      {0, 2, true, "bac"}, {2, 1, true, "acb"}, {3, 0, false, "abc"}, {0, 4, false, "abc"},
  };
  for (const Case& k : cases) {
    auto list = Make<TypeParam>("abc");
    EXPECT_EQ(list.Move(k.from, k.to), k.moved) << k.from << "->" << k.to;
    EXPECT_EQ(Text(list), k.result) << k.from << "->" << k.to;
    if (k.moved) {
      EXPECT_EQ(list.GetCurData(), Make<TypeParam>("abc").GetAt(k.from)) << k.from << "->" << k.to;
    }
  }
}

TYPED_TEST(Lists, arrange_is_a_stable_sort_both_ways) {
  // Elements compare by their first character only, so stability is visible in the second.
  struct Keyed {
    std::string s;
    bool operator<(const Keyed& o) const { return s[0] < o.s[0]; }
    bool operator>(const Keyed& o) const { return s[0] > o.s[0]; }
    bool operator==(const Keyed& o) const { return s == o.s; }
  };
  using L = std::conditional_t<std::is_same_v<TypeParam, List<char>>, List<Keyed>, DualList<Keyed>>;
  auto run = [](bool ascending) {
    L list;
    for (const char* s : {"3a", "1b", "2c", "1d"})
      list.AddTail(Keyed{s});
    list.Arrange(ascending);
    std::string out;
    for (const Keyed* p = list.GetFirst(); p; p = list.GetNext(p))
      out += p->s + " ";
    return out;
  };
  EXPECT_EQ(run(true), "1b 1d 2c 3a ");
  EXPECT_EQ(run(false), "3a 2c 1b 1d ");
}

TYPED_TEST(Lists, reverse_ranges) {
  struct Case {
    long from, to;
    const char* result;
  };
  const Case cases[] = {{0, -1, "dcba"}, {1, 2, "acbd"}, {0, 2, "cbad"}, {2, 2, "abcd"}, {1, 9, "abcd"}};
  for (const Case& k : cases) {
    auto list = Make<TypeParam>("abcd");
    list.Reverse(k.from, k.to);
    EXPECT_EQ(Text(list), k.result) << k.from << ".." << k.to;
  }
  auto list = Make<TypeParam>("abcd");
  list.MoveTo(1);
  list.ReverseList();
  EXPECT_EQ(Text(list), "dcba");
  EXPECT_EQ(list.GetCurData(), 'b') << "the cursor keeps its node";
}

TYPED_TEST(Lists, searches_with_ranges_and_queues) {
  auto list = Make<TypeParam>("xaxb");
  EXPECT_EQ(list.Find('x'), 0);
  EXPECT_EQ(list.Find('x', 1), 2);
  EXPECT_EQ(list.Find('x', 1, 1), -1);
  EXPECT_EQ(list.Find('b', 0, 99), 3);
  VectorQuene queue;
  EXPECT_EQ(list.Find('x', queue, 0, -1), 2);
  EXPECT_EQ(queue.items, (std::vector<long>{0, 2}));
  EXPECT_TRUE(list.FindTo('x', 1));
  EXPECT_EQ(list.GetCur(), 2);
  EXPECT_FALSE(list.FindTo('q', 0));
  EXPECT_TRUE(list.IsOut());
  EXPECT_EQ(list.FindOrAddTail('b'), 3);
  EXPECT_EQ(list.FindOrAddTail('c'), 4);
  list.FindOrInsertHead('c');
  list.FindOrInsertHead('h');
  EXPECT_EQ(Text(list), "hxaxbc");
  EXPECT_EQ(list.FindAndDel('x'), 2);
  EXPECT_EQ(Text(list), "habc");
  auto same = Make<TypeParam>("xx");
  EXPECT_EQ(same.FindAndDel('x'), 2);
  EXPECT_TRUE(same.IsEmpty());
}

TYPED_TEST(Lists, conbine_moves_the_tail_of_the_source) {
  struct Case {
    long index;
    const char* self;
    const char* source;
    long length;
  };
  const Case cases[] = {
      {1, "ayz", "x", 3}, {0, "axyz", "", 4}, {2, "az", "xy", 2}, {3, "a", "xyz", 1}, {-1, "a", "xyz", 1}};
  for (const Case& k : cases) {
    auto self = Make<TypeParam>("a");
    auto source = Make<TypeParam>("xyz");
    self.MoveToFirst();
    EXPECT_EQ(self.Conbine(source, k.index), k.length) << k.index;
    EXPECT_EQ(Text(self), k.self) << k.index;
    EXPECT_EQ(Text(source), k.source) << k.index;
    EXPECT_EQ(self.GetCur(), 0) << "this list's cursor does not change";
    self.AddTail('!');
    source.AddTail('!');
    EXPECT_EQ(Text(self), std::string(k.self) + "!");
    EXPECT_EQ(Text(source), std::string(k.source) + "!");
  }
  auto whole = Make<TypeParam>("abcd");
  TypeParam rest;
  whole.SplitAt(2, rest);
  EXPECT_EQ(Text(whole), "ab");
  EXPECT_EQ(Text(rest), "cd");
}

TYPED_TEST(Lists, copies_slices_and_lengths) {
  auto list = Make<TypeParam>("abcde");
  TypeParam copy(list);
  copy.AddTail('f');
  EXPECT_EQ(Text(list), "abcde");
  EXPECT_EQ(Text(copy), "abcdef");
  EXPECT_TRUE(copy != list);
  copy = list;
  EXPECT_TRUE(copy == list);
  TypeParam part;
  list.Left(2, part);
  EXPECT_EQ(Text(part), "ab");
  list.Right(2, part);
  EXPECT_EQ(Text(part), "de");
  list.Mid(1, 3, part);
  EXPECT_EQ(Text(part), "bcd");
  list.Left(9, part);
  EXPECT_EQ(Text(part), "abcde") << "only elements that exist are taken";
  part << list;
  EXPECT_EQ(Text(part), "abcdeabcde");
  part << part;
  EXPECT_EQ(Text(part), std::string("abcdeabcde") + "abcdeabcde");
  const std::vector<char> array{'x', 'y'};
  part.DeepCopy(array);
  EXPECT_EQ(Text(part), "xy");
  EXPECT_TRUE(part.IsOut());
  part << std::span<const char>(array);
  EXPECT_EQ(Text(part), "xyxy");
  part.SetAll('q');
  EXPECT_EQ(Text(part), "qqqq");
  part.SetLength(2, false);
  EXPECT_EQ(Text(part), "qq");
  part.SetLength(4, false);
  EXPECT_EQ(Text(part), std::string("qq") + '\0' + '\0');
  part.Decrease(3);
  EXPECT_EQ(Text(part), "q");
  part[3] = 'z';
  EXPECT_EQ(part.GetLength(), 4) << "operator[] grows the list";
  EXPECT_EQ(part.GetAt(3), 'z');
  EXPECT_EQ(part.GetTo(4), nullptr);
}

// A value type that never reports an order or an equality, like a construction layer: sorting
// leaves the list alone, searching finds nothing, lists compare equal only when both are empty.
TYPED_TEST(Lists, elements_without_order_or_equality) {
  struct Layer {
    int id = 0;
    bool operator==(const Layer&) const { return false; }
    bool operator<(const Layer&) const { return false; }
    bool operator>(const Layer&) const { return false; }
  };
  using L = std::conditional_t<std::is_same_v<TypeParam, List<char>>, List<Layer>, DualList<Layer>>;
  L list, other;
  EXPECT_TRUE(list == other);
  for (int id : {3, 1, 2})
    list.AddTail(Layer{id});
  list.Arrange(true);
  std::vector<int> ids;
  for (const Layer* p = list.GetFirst(); p; p = list.GetNext(p))
    ids.push_back(p->id);
  EXPECT_EQ(ids, (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(list.Find(Layer{1}), -1);
  other = list;
  EXPECT_FALSE(list == other);
}

// Random cursor moves, insertions and deletions against a vector model: the two walking strategies
// (forward restarts in List, both ways in DualList) must land on the same elements.
TYPED_TEST(Lists, random_operations_agree_with_a_model) {
  std::mt19937 rng(11);
  for (int round = 0; round < 100; ++round) {
    TypeParam list;
    std::string model;
    long cur = -1;
    for (int step = 0; step < 80; ++step) {
      const long n = static_cast<long>(model.size());
      const char c = static_cast<char>('a' + rng() % 26);
      const long i = static_cast<long>(rng() % (n + 3)) - 1;
      switch (rng() % 7) {
      case 0:
        list.AddTail(c);
        model += c;
        cur = n;
        break;
      case 1:
        list.Insert(i, c);
        if (i >= 0 && i <= n) {
          model.insert(model.begin() + i, c);
          cur = i;
        } else {
          model.insert(model.begin(), c);
          cur = 0;
        }
        break;
      case 2:
        list.MoveTo(i);
        cur = i >= 0 && i < n ? i : -1;
        break;
      case 3:
        if (cur >= 0) {
          list.DelCur();
          model.erase(model.begin() + cur);
          --cur;
        }
        break;
      case 4:
        list.MoveToPre();
        cur = cur < 0 ? n - 1 : cur - 1;
        break;
      case 5:
        list.MoveToNext();
        cur = cur + 1 >= n ? -1 : cur + 1;
        break;
      case 6:
        if (i >= 0 && i < n) {
          ASSERT_EQ(list.GetAt(i), model[i]);
        }
        break;
      }
      ASSERT_EQ(Text(list), model);
      ASSERT_EQ(list.GetCur(), cur);
      if (cur >= 0) {
        ASSERT_EQ(list.GetCurData(), model[cur]);
      }
    }
  }
}

} // namespace

// EdSelectionFilterTest.cpp - selection filters on entity type, layer, integer codes, groups and
// extended data.
#include "cad/EdSelectionFilter.h"

#include <gtest/gtest.h>

namespace {

using V = EdFilterValue;

struct Thing {
  const char* name;
  EdFilterSubject subject;
};

std::vector<Thing> Things() {
  auto make = [](const char* type, const char* layer, std::vector<V> more, std::vector<std::string> apps) {
    EdFilterSubject s;
    s.values.insert({0, V::Text(0, type)});
    s.values.insert({8, V::Text(8, layer)});
    for (const V& v : more)
      s.values.insert({v.code, v});
    s.xdataApps = std::move(apps);
    return s;
  };
  return {
      {"outer wall", make("QEL_WALL", "建筑-墙", {V::Number(75, 2), V::Number(74, 40)}, {"QEL_VESK_XDATA"})},
      {"inner wall", make("QEL_WALL", "建筑-墙", {V::Number(75, 1), V::Number(74, 60)}, {})},
      {"window", make("QEL_OPENING", "建筑-门窗", {V::Number(70, 1)}, {})},
      {"room", make("QEL_SPACE", "建筑-房间", {V::Number(71, 0)}, {"QEL_VESK_XDATA2"})},
      {"red circle", make("CIRCLE", "0", {V::Number(62, 1)}, {})},
      {"shade face", make("LWPOLYLINE", "PX_SUNBUILD", {V::Number(70, 1)}, {"VESK_FACE_USAGE"})},
  };
}

struct FilterCase {
  const char* what;
  std::vector<V> filter;
  std::vector<std::string> picked;
};

TEST(EdSelectionFilter, filters_pick_exactly_the_expected_things) {
  const FilterCase cases[] = {
      {"no filter", {}, {"outer wall", "inner wall", "window", "room", "red circle", "shade face"}},
      {"type wildcard list", {V::Text(0, "qel_*,circle")}, {"outer wall", "inner wall", "window", "room", "red circle"}},
      {"layer", {V::Text(8, "建筑-墙")}, {"outer wall", "inner wall"}},
      {"type and integer code", {V::Text(0, "QEL_WALL"), V::Number(75, 2)}, {"outer wall"}},
      {"or group",
       {V::Text(-4, "<or"), V::Number(75, 2), V::Number(71, 0), V::Text(-4, "or>")},
       {"outer wall", "room"}},
      {"relation", {V::Text(-4, ">="), V::Number(74, 50)}, {"inner wall"}},
      // 74: 40 = 32 + 8 (outer wall), 60 = 32 + 16 + 8 + 4 (inner wall).
      {"any bit of a mask", {V::Text(-4, "&"), V::Number(74, 4 + 64)}, {"inner wall"}},
      {"every bit of a mask", {V::Text(-4, "&="), V::Number(74, 40)}, {"outer wall", "inner wall"}},
      {"every bit of a mask, one missing", {V::Text(-4, "&="), V::Number(74, 44)}, {"inner wall"}},
      {"not", {V::Text(0, "QEL_*"), V::Text(-4, "<NOT"), V::Text(0, "QEL_WALL"), V::Text(-4, "NOT>")}, {"window", "room"}},
      {"xor",
       {V::Text(-4, "<XOR"), V::Text(8, "建筑-*"), V::Number(70, 1), V::Text(-4, "XOR>")},
       {"outer wall", "inner wall", "room", "shade face"}},
      {"extended data app", {V::Text(-3, ""), V::Text(1001, "QEL_VESK_XDATA*")}, {"outer wall", "room"}},
      {"colour by layer when unset", {V::Number(62, 256), V::Text(0, "QEL_S*")}, {"room"}},
      {"nested groups",
       {V::Text(-4, "<OR"), V::Text(-4, "<AND"), V::Text(0, "LWPOLYLINE"), V::Number(70, 1), V::Text(-4, "AND>"),
        V::Text(0, "CIRCLE"), V::Text(-4, "OR>")},
       {"red circle", "shade face"}},
  };
  const std::vector<Thing> things = Things();
  for (const FilterCase& c : cases) {
    EdSelectionFilter f;
    std::string error;
    ASSERT_TRUE(f.set(c.filter, &error)) << c.what << ": " << error;
    std::vector<std::string> picked;
    for (const Thing& t : things)
      if (f.matches(t.subject))
        picked.push_back(t.name);
    EXPECT_EQ(picked, c.picked) << c.what;
  }
}

TEST(EdSelectionFilter, malformed_filters_are_refused_and_match_nothing) {
  const std::vector<std::vector<V>> bad = {
      {V::Text(-4, "<OR"), V::Number(70, 1)},                                    // left open
      {V::Number(70, 1), V::Text(-4, "OR>")},                                    // closes nothing
      {V::Text(-4, "<OR"), V::Number(70, 1), V::Text(-4, "AND>")},               // wrong closer
      {V::Text(-4, "<NOT"), V::Number(70, 1), V::Number(71, 0), V::Text(-4, "NOT>")}, // NOT of two
      {V::Text(-4, "<XOR"), V::Number(70, 1), V::Text(-4, "XOR>")},              // XOR of one
      {V::Text(-4, "<MAYBE")},
      {V::Text(-4, "~=")},
      {V::Text(-3, "")},
  };
  const std::vector<Thing> things = Things();
  for (const auto& items : bad) {
    EdSelectionFilter f;
    std::string error;
    EXPECT_FALSE(f.set(items, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(f.matches(things[2].subject));
  }
}

// A selection reads an entity's filed items only for a filter that tests a code beyond its type,
// layer and colour (and the applications of its extended data): a wrong answer here would make a
// filter on such a code see nothing.
TEST(EdSelectionFilter, knows_when_it_needs_the_filed_items) {
  const struct {
    const char* what;
    std::vector<V> filter;
    bool needs;
  } cases[] = {
      {"type, layer and colour", {V::Text(0, "QEL_WALL"), V::Text(8, "建筑-墙"), V::Number(62, 1)}, false},
      {"applications", {V::Text(-3, ""), V::Text(1001, "QEL_*")}, false},
      {"an integer code", {V::Text(0, "QEL_WALL"), V::Number(75, 2)}, true},
      {"a code in a nested group",
       {V::Text(-4, "<OR"), V::Text(0, "CIRCLE"), V::Text(-4, "<AND"), V::Text(0, "LWPOLYLINE"), V::Number(70, 1),
        V::Text(-4, "AND>"), V::Text(-4, "OR>")},
       true},
      {"a relation on a real", {V::Text(-4, ">"), V::Number(40, 5)}, true},
  };
  for (const auto& c : cases) {
    EdSelectionFilter f;
    ASSERT_TRUE(f.set(c.filter)) << c.what;
    EXPECT_EQ(f.needsFiledItems(), c.needs) << c.what;
  }
}

} // namespace


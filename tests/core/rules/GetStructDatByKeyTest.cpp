// GetStructDatByKeyTest.cpp - construction group keys: the girder-and-column predicate.
#include "rules/items/GetStructDatByKey.h"

#include <gtest/gtest.h>

namespace {

TEST(GetStructDatByKey, GirderAndColumnKeysAreExact) {
  const struct {
    const char* key;
    bool expected;
  } cases[] = {{"梁柱", true}, {"梁", true}, {"柱", true}, {"柱子", true}, {"长柱子", true},
               {"梁柱 ", false}, {" 梁", false}, {"外墙", false}, {"", false}, {"板", false}};
  for (const auto& c : cases)
    EXPECT_EQ(IsGirderColKey(c.key), c.expected) << "[" << c.key << "]";
}

} // namespace

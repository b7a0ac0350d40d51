// SLibMaterialTest.cpp - material keys and the two look-ups through a stand-in of the library
// module: keys without "#" or starting with it, a name holding "#", the user's cancel, no module,
// and replies that are short or of other types, which must leave the record as it was.
#include "SLibMaterial.h"

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/EdLisp.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A fresh drawing with the stand-in loaded (or not); both go at the end.
class MatLookup : public ::testing::Test {
protected:
  void SetUp() override {
    previous = acDocManager->curDocument();
    ASSERT_NE(acDocManager->newDocument(), nullptr);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(MAT_LOOKUP_PLUGIN, false));
  }
  void TearDown() override {
    acrxDynamicLinker->unloadModule(MAT_LOOKUP_PLUGIN);
    acDocManager->closeDocument(acDocManager->curDocument());
    if (previous)
      acDocManager->setCurDocument(previous);
  }
  // The text the stand-in received last.
  static std::string LastArg() {
    resbuf* args = acutBuildList(RTSTR, "TestMatLastArg", 0);
    resbuf* result = nullptr;
    acedInvoke(args, &result);
    acutRelRb(args);
    std::string s = result && result->restype == RTSTR ? result->resval.rstring : "?";
    acutRelRb(result);
    return s;
  }
  AcApDocument* previous = nullptr;
};

void ExpectUnchanged(const SLibMaterial& m, const char* id, const char* name) {
  EXPECT_EQ(m.m_sId, id);
  EXPECT_EQ(m.m_sName, name);
  EXPECT_TRUE(m.m_sPattern.empty());
  EXPECT_TRUE(m.m_sComment.empty());
  EXPECT_TRUE(std::isnan(m.m_dConductivity));
  EXPECT_TRUE(std::isnan(m.m_dHeatStore));
}

} // namespace

TEST(SLibMaterialKey, id_and_name_split_at_the_first_hash_after_the_first_character) {
  struct Case {
    const char* key;
    const char* id;
    const char* name;
    const char* remade;
  } cases[] = {
      {"M3#加气混凝土", "M3", "加气混凝土", "M3#加气混凝土"},
      {"M2#砖#1", "M2", "砖#1", "M2#砖#1"},
      {"1", "1", "", "1#"},       // a typed key without "#": the whole key is the id
      {"#abc", "#abc", "", "#abc#"}, // "#" first: no split
      {"M4#", "M4", "", "M4#"},
      {"", "", "", "#"},
  };
  for (const Case& c : cases) {
    const SLibMaterial m(c.key);
    EXPECT_EQ(m.m_sId, c.id) << c.key;
    EXPECT_EQ(m.m_sName, c.name) << c.key;
    EXPECT_EQ(m.MakeMaterialKey(), c.remade) << c.key;
  }
}

TEST_F(MatLookup, a_library_material_is_found_by_id_and_name) {
  SLibMaterial m("M3#加气混凝土");
  ASSERT_TRUE(m.QueryCurLibMaterial());
  EXPECT_EQ(LastArg(), "M3#加气混凝土");
  EXPECT_EQ(m.m_sId, "M3");
  EXPECT_EQ(m.m_sName, "加气混凝土");
  EXPECT_EQ(m.m_dConductivity, 0.19);
  EXPECT_EQ(m.m_sPattern, "ANSI31");
  EXPECT_EQ(m.m_dHumiConduct, 0.0998);
  EXPECT_EQ(m.m_dHeatStore, 3.59);
  EXPECT_EQ(m.m_dDensity, 700.0);
  EXPECT_EQ(m.m_dSpecificHeat, 1.05);
  EXPECT_EQ(m.m_sComment, "块材");
}

TEST_F(MatLookup, keys_that_do_not_split_into_id_and_name_find_nothing_and_change_nothing) {
  struct Case {
    const char* key;
    const char* sent; // what the library module receives
    const char* id;
    const char* name;
  } cases[] = {
      {"1", "1#", "1", ""},
      {"#abc", "#abc#", "#abc", ""},
      // A name holding "#" splits into three parts at the library: not found.
      {"M2#砖#1", "M2#砖#1", "M2", "砖#1"},
      {"M3#其他", "M3#其他", "M3", "其他"},
  };
  for (const Case& c : cases) {
    SLibMaterial m(c.key);
    EXPECT_FALSE(m.QueryCurLibMaterial()) << c.key;
    EXPECT_EQ(LastArg(), c.sent) << c.key;
    ExpectUnchanged(m, c.id, c.name);
  }
}

TEST_F(MatLookup, short_replies_and_replies_of_other_types_are_no_answer) {
  for (const char* key : {"SHORT#x", "TYPES#x"}) {
    SLibMaterial cur(key);
    EXPECT_FALSE(cur.QueryCurLibMaterial()) << key;
    ExpectUnchanged(cur, cur.m_sId.c_str(), "x");
  }
  for (const char* id : {"SHORT", "TYPES"}) {
    SLibMaterial work(id);
    EXPECT_FALSE(work.QueryWorkMaterial()) << id;
    ExpectUnchanged(work, id, "");
  }
}

TEST_F(MatLookup, the_users_choice_replaces_the_record_and_a_cancel_keeps_it) {
  SLibMaterial kept("CANCEL#老材料");
  EXPECT_FALSE(kept.QueryWorkMaterial());
  EXPECT_EQ(LastArg(), "CANCEL") << "the choice starts from the id alone";
  ExpectUnchanged(kept, "CANCEL", "老材料");

  SLibMaterial chosen("1");
  ASSERT_TRUE(chosen.QueryWorkMaterial());
  EXPECT_EQ(chosen.MakeMaterialKey(), "M3#加气混凝土");
  EXPECT_EQ(chosen.m_dConductivity, 0.19);
}

TEST_F(MatLookup, without_the_library_module_nothing_is_found) {
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(MAT_LOOKUP_PLUGIN));
  SLibMaterial m("M3#加气混凝土");
  EXPECT_FALSE(m.QueryCurLibMaterial());
  EXPECT_FALSE(m.QueryWorkMaterial());
  ExpectUnchanged(m, "M3", "加气混凝土");
  AdsOutCapture quiet;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(MAT_LOOKUP_PLUGIN, false));
}

// WorkSetFileMergeTest.cpp - two saves of one project file made from one reading, merged part by
// part: what only one side changed is taken from it, a part both changed to one form is that form,
// a part both changed differently is named as a conflict and nothing is made. The merged file is
// checked by reading it as a working set (the settings' own accessors, not the parts).
#include "settings/WorkSetFileMerge.h"

#include "settings/CCurEnvSetting.h"
#include "settings/COpeningType.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/CMemFile.h"
#include "support/DataRoot.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
const char* const kOtherStd = "严寒和寒冷区居建2010.std";
const char* const kThirdStd = "公共建筑2005.std";

// The working set's file as this program writes it: the second write (the first brings the library
// groups up to date).
std::string WsImage(const TWorkSet& ws) {
  std::string bytes;
  for (int pass = 0; pass < 2; ++pass) {
    CMemFile file;
    EXPECT_TRUE(ws.SaveWsFile(file, 0));
    bytes = file.Data();
  }
  return bytes;
}

// The sample project's file, changed by `change`, as written.
std::string WsSampleWith(const std::function<void(TWorkSet&)>& change) {
  TWorkSet ws;
  EXPECT_TRUE(ws.Open(kSample.c_str(), 0));
  if (change)
    change(ws);
  return WsImage(ws);
}

bool WsRead(TWorkSet& ws, const std::string& bytes) {
  CMemFile file(bytes);
  return ws.OpenWsFile(file, 0);
}

COpeningType* WsOpening(TWorkSet& ws, const std::string& label) {
  for (int i = 0; i < ws.m_openingTypes.Length(); ++i)
    if (ws.m_openingTypes[i].GetLabel() == label)
      return &ws.m_openingTypes[i];
  return nullptr;
}

// The changes the cases make: each a setting a user changes in one dialog.
void WsFigures(TWorkSet& ws, double shape) { // "SJTQ" stores the measured building
  CCurEnvSetting::BuildingStatData stat;
  stat.buildingArea = 321.5;
  stat.extSurfArea = 500.25;
  stat.volume = 1200.5;
  stat.shapeCoe = shape;
  stat.storeysAboveGround = 2;
  ws.m_curEnvSetting.SetBuildingStatData(stat);
  ws.m_curEnvSetting.SetHeight(6.3);
}
void WsStandard(TWorkSet& ws, const char* name) { ws.SetStdName(name); }
void WsOpenShare(TWorkSet& ws, double share) {
  COpeningType* c1 = WsOpening(ws, "C1");
  ASSERT_NE(c1, nullptr);
  c1->SetOpenRatio(share);
}

class WorkSetFileMerge : public ::testing::Test {
protected:
  ScopedAppRoot m_root{kDataRoot + "/"};
  ScopedValue<int> m_version{TWorkSet::readVersion};
  AdsOutCapture m_quiet;
};

// Each case changes the sample on one side or both; the merge takes both sides' changes (checked on
// the working set read from the merged file) or names what both changed differently.
TEST_F(WorkSetFileMerge, each_sides_changes_are_kept_and_differing_changes_of_one_part_are_named) {
  using Change = std::function<void(TWorkSet&)>;
  struct Case {
    const char* what;
    Change mine, theirs;
    std::vector<std::string> conflicts;              // none: merged
    std::function<void(TWorkSet&)> check;             // on the merged working set
  };
  const auto hasFigures = [](TWorkSet& ws) {
    EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetBuildingStatData().shapeCoe, 0.417);
    EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetBuildingStatData().extSurfArea, 500.25);
    EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetBuildingStatData().volume, 1200.5);
    EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetHeight(), 6.3);
  };
  const Case cases[] = {
      {"stored building figures here, another standard there", [](TWorkSet& ws) { WsFigures(ws, 0.417); },
       [](TWorkSet& ws) { WsStandard(ws, kOtherStd); }, {},
       [&](TWorkSet& ws) {
         hasFigures(ws);
         EXPECT_EQ(ws.GetStdName(), kOtherStd);
       }},
      {"another standard here, stored building figures there", [](TWorkSet& ws) { WsStandard(ws, kOtherStd); },
       [](TWorkSet& ws) { WsFigures(ws, 0.417); }, {},
       [&](TWorkSet& ws) {
         hasFigures(ws);
         EXPECT_EQ(ws.GetStdName(), kOtherStd);
       }},
      {"two elements of the working set's XML: an opening type here, the energy type there",
       [](TWorkSet& ws) { WsOpenShare(ws, 0.45); }, [](TWorkSet& ws) { ws.SetEnType(7); }, {},
       [](TWorkSet& ws) {
         ASSERT_NE(WsOpening(ws, "C1"), nullptr);
         EXPECT_DOUBLE_EQ(WsOpening(ws, "C1")->GetOpenRatio(), 0.45);
         EXPECT_EQ(ws.GetEnType(), 7);
       }},
      {"two elements of the settings' XML: storeys here, the main orientation there",
       [](TWorkSet& ws) { ws.m_curEnvSetting.SetNumStoreyAboveGround(5); },
       [](TWorkSet& ws) { ws.m_curEnvSetting.SetMainAngle(0.25); }, {},
       [](TWorkSet& ws) {
         EXPECT_EQ(ws.m_curEnvSetting.GetBuildingStatData().storeysAboveGround, 5);
         EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetMainAngle(), 0.25);
       }},
      {"a value of the settings record here, a text of it there",
       [](TWorkSet& ws) { ws.m_curEnvSetting.SetArea(888.0); },
       [](TWorkSet& ws) { ws.m_curEnvSetting.SetPrjName("另一个工程名"); }, {},
       [](TWorkSet& ws) {
         EXPECT_DOUBLE_EQ(ws.m_curEnvSetting.GetArea(), 888.0);
         EXPECT_EQ(ws.m_curEnvSetting.GetPrjName(0), "另一个工程名");
       }},
      {"the same change on both sides", [](TWorkSet& ws) { WsStandard(ws, kOtherStd); },
       [](TWorkSet& ws) { WsStandard(ws, kOtherStd); }, {},
       [](TWorkSet& ws) { EXPECT_EQ(ws.GetStdName(), kOtherStd); }},
      {"two standards", [](TWorkSet& ws) { WsStandard(ws, kOtherStd); }, [](TWorkSet& ws) { WsStandard(ws, kThirdStd); },
       {"节能标准"}, nullptr},
      {"two shape coefficients over the same figures", [](TWorkSet& ws) { WsFigures(ws, 0.417); },
       [](TWorkSet& ws) { WsFigures(ws, 0.5); }, {"数据提取的体形系数"}, nullptr},
      {"two openable shares of one opening type", [](TWorkSet& ws) { WsOpenShare(ws, 0.45); },
       [](TWorkSet& ws) { WsOpenShare(ws, 0.2); }, {"门窗类型"}, nullptr},
  };
  const std::string base = WsSampleWith(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string mine = WsSampleWith(c.mine), theirs = WsSampleWith(c.theirs);
    ASSERT_NE(mine, base);
    ASSERT_NE(theirs, base);
    SWorkSetMerge merge;
    std::string error;
    const bool merged = MergeWorkSetFiles(base, mine, theirs, merge, error);
    EXPECT_EQ(error, "");
    if (!c.conflicts.empty()) {
      EXPECT_FALSE(merged);
      EXPECT_EQ(merge.conflicts, c.conflicts);
      EXPECT_EQ(merge.bytes, "") << "no file is made";
      continue;
    }
    ASSERT_TRUE(merged) << "conflicts: " << merge.conflicts.size();
    EXPECT_TRUE(merge.conflicts.empty());
    TWorkSet ws;
    ASSERT_TRUE(WsRead(ws, merge.bytes));
    c.check(ws);
    // Nothing else of the sample moved: the sample's own settings stay.
    TWorkSet sample;
    ASSERT_TRUE(sample.Open(kSample.c_str(), 0));
    EXPECT_EQ(ws.m_curEnvSetting.GetCity(), sample.m_curEnvSetting.GetCity());
    EXPECT_EQ(ws.m_openingTypes.Length(), sample.m_openingTypes.Length());
  }
}

// The parts each side changed are told apart: the other save's changes are kept, this session's
// laid over them, each named for the line the save prints.
TEST_F(WorkSetFileMerge, names_what_was_kept_and_what_was_laid_over_it) {
  const std::string base = WsSampleWith(nullptr);
  const std::string mine = WsSampleWith([](TWorkSet& ws) { WsFigures(ws, 0.417); });
  const std::string theirs = WsSampleWith([](TWorkSet& ws) { WsStandard(ws, kOtherStd); });
  SWorkSetMerge merge;
  std::string error;
  ASSERT_TRUE(MergeWorkSetFiles(base, mine, theirs, merge, error)) << error;
  EXPECT_EQ(merge.kept, std::vector<std::string>{"节能标准"});
  for (const char* part : {"建筑高度", "数据提取的外表面积", "数据提取的体形系数", "数据提取的体积"})
    EXPECT_NE(std::find(merge.applied.begin(), merge.applied.end(), part), merge.applied.end()) << part;
  EXPECT_EQ(std::find(merge.applied.begin(), merge.applied.end(), "节能标准"), merge.applied.end());
}

// A side that changed nothing gives the other side's file byte for byte; the same file three times
// gives itself: the file is taken apart and put together without a byte lost or moved.
TEST_F(WorkSetFileMerge, a_side_without_changes_gives_the_other_sides_file_byte_for_byte) {
  const std::string base = WsSampleWith(nullptr);
  const std::string changed = WsSampleWith([](TWorkSet& ws) {
    WsFigures(ws, 0.417);
    WsStandard(ws, kOtherStd);
    WsOpenShare(ws, 0.45);
    ws.m_curEnvSetting.SetMainAngle(0.25);
  });
  struct Case {
    const char* what;
    const std::string &mine, &theirs, &expected;
  };
  const Case cases[] = {{"nothing changed", base, base, base},
                        {"only the other save changed", base, changed, changed},
                        {"only this session changed", changed, base, changed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SWorkSetMerge merge;
    std::string error;
    ASSERT_TRUE(MergeWorkSetFiles(base, c.mine, c.theirs, merge, error)) << error;
    EXPECT_TRUE(merge.bytes == c.expected) << merge.bytes.size() << " bytes against " << c.expected.size();
  }
}

// Only the form this program writes is taken apart: a file of another version, one cut short and
// bytes that are no working set are refused with the reason, and nothing is merged.
TEST_F(WorkSetFileMerge, a_file_of_another_form_is_not_taken_apart) {
  const std::string base = WsSampleWith(nullptr);
  std::string version3 = base;
  const int v = 3;
  std::memcpy(version3.data(), &v, sizeof v);
  struct Case {
    const char* what;
    std::string file;
    const char* said;
  };
  const Case cases[] = {{"version 3", version3, "版本 3 的项目设置文件"},
                        {"cut short", base.substr(0, base.size() / 2), ""},
                        {"not a working set", "qel_workset", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int side = 0; side < 3; ++side) {
      SWorkSetMerge merge;
      std::string error;
      EXPECT_FALSE(MergeWorkSetFiles(side == 0 ? c.file : base, side == 1 ? c.file : base, side == 2 ? c.file : base,
                                     merge, error));
      EXPECT_NE(error, "");
      EXPECT_NE(error.find(c.said), std::string::npos) << error;
      EXPECT_EQ(merge.bytes, "");
    }
  }
}

} // namespace

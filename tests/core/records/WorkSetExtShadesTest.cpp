// WorkSetExtShadesTest.cpp - the shading library a working set owns: written to the ".ws" file and
// read back equal, copied with the working set, its starting records for a file of the 2006
// generation and the later name of the movable starting record, the archive list of a version-3
// file, and the markup kept as read by a working set without a library.
#include "core/settings/SettingsTestUtil.h"

#include "base/AdsOut.h"
#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "records/CWorkSetExtShades.h"
#include "settings/CStructDatEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"
#include "support/MissingProviderCheck.h"
#include "support/ScopedGlobals.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string WsBytes(const TWorkSet& ws, int flag = 0) {
  CMemFile mem;
  EXPECT_TRUE(ws.SaveWsFile(mem, flag));
  return mem.Data();
}

bool ReadWs(TWorkSet& ws, std::string bytes, int flag = 0) {
  CMemFile mem(std::move(bytes));
  return ws.OpenWsFile(mem, flag);
}

std::vector<std::string> WorkSetExtShadesNames(const CPrExtShadeDataList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Length(); ++i)
    names.push_back(list.At(i)->Name);
  return names;
}

// The working-set files touch these process-wide values.
class WorkSetShades : public ::testing::Test {
protected:
  TempInstall install;
  ScopedValue<SBalcFixup> fixup{g_BalcFixup};
  ScopedValue<int> version{TWorkSet::readVersion};
  AdsOutCapture quiet;
};

// The starting records and two of the project's own, with values in every part.
void WorkSetExtShadesFill(CPrExtShadeDataList& list) {
  list.Init();
  auto* slab = new CPrExtShadeData(SEExtShading::kSlab, "南向挑檐");
  slab->Slab.Ah = 1200;
  slab->Slab.Ev = 35.5;
  slab->Slab.BalcShad = 1;
  slab->Acti = 1;
  list.Append(slab);
  auto* user = new CPrExtShadeData(SEExtShading::kUserInput, "UIP_0");
  user->UserInput.SummerSC = 0.45;
  user->UserInput.WinterSC = 0.8;
  user->UserInput.IfAllCover = 1;
  user->UserInput.Transparency = 0.25;
  user->UserInput.Desc = "卷帘";
  list.Append(user);
}

void ExpectSameList(const CPrExtShadeDataList& a, const CPrExtShadeDataList& b) {
  ASSERT_EQ(WorkSetExtShadesNames(a), WorkSetExtShadesNames(b));
  for (int i = 0; i < a.Length(); ++i) {
    SCOPED_TRACE(a.At(i)->Name);
    const CPrExtShadeData& x = *a.At(i);
    const CPrExtShadeData& y = *b.At(i);
    EXPECT_EQ(x.Type, y.Type);
    EXPECT_EQ(x.Acti, y.Acti);
    EXPECT_EQ(x.Slab.Ah, y.Slab.Ah);
    EXPECT_EQ(x.Slab.Ev, y.Slab.Ev);
    EXPECT_EQ(x.Slab.BalcShad, y.Slab.BalcShad);
    EXPECT_EQ(x.Shutter.Spacing, y.Shutter.Spacing);
    EXPECT_EQ(x.Shutter.iCount, y.Shutter.iCount);
    EXPECT_EQ(x.UserInput.SummerSC, y.UserInput.SummerSC);
    EXPECT_EQ(x.UserInput.WinterSC, y.UserInput.WinterSC);
    EXPECT_EQ(x.UserInput.IfAllCover, y.UserInput.IfAllCover);
    EXPECT_EQ(x.UserInput.Transparency, y.UserInput.Transparency);
    EXPECT_EQ(x.UserInput.Desc, y.UserInput.Desc);
  }
}

TEST_F(WorkSetShades, written_and_read_back_equal_and_copied) {
  TWorkSet ws;
  CPrExtShadeDataList* list = CWorkSetExtShades::Of(&ws);
  ASSERT_NE(list, nullptr);
  WorkSetExtShadesFill(*list);
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, WsBytes(ws)));
  ASSERT_NE(CWorkSetExtShades::Of(&read), nullptr);
  ExpectSameList(*CWorkSetExtShades::Of(&read), *list);
  EXPECT_EQ(read.m_keptXml.count("ExtShades"), 0u); // the library holds it, not the kept markup
  EXPECT_NE(read.m_sMarkup.find("<ExtShades Length=\"6\">"), std::string::npos);

  // Also on disk.
  const std::string path = install.Dir() + "/qel_workset.ws";
  ASSERT_TRUE(ws.SaveWsFile(path, 0));
  TWorkSet fromDisk;
  ASSERT_TRUE(fromDisk.OpenWsFile(path, 0));
  ExpectSameList(*CWorkSetExtShades::Of(&fromDisk), *list);

  // Copies own their records, with the values as they are (the file form keeps six digits).
  list->At(4)->Slab.Ah = 1200.123456789;
  TWorkSet assigned;
  assigned = ws;
  TWorkSet constructed(ws);
  for (TWorkSet* c : {&assigned, &constructed}) {
    CPrExtShadeDataList* copy = CWorkSetExtShades::Of(c);
    ASSERT_NE(copy, nullptr);
    ExpectSameList(*copy, *list);
    EXPECT_NE(copy->At(4), list->At(4));
  }
}

TEST_F(WorkSetShades, starting_records_and_the_movable_record_name) {
  // A library of exactly the four starting records reads its fourth as "活动遮阳0".
  TWorkSet ws;
  CWorkSetExtShades::Of(&ws)->Init();
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, WsBytes(ws)));
  EXPECT_EQ(WorkSetExtShadesNames(*CWorkSetExtShades::Of(&read)), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "活动遮阳0"}));
  // An empty library reads as the starting records, renamed alike.
  TWorkSet empty;
  TWorkSet fromEmpty;
  ASSERT_TRUE(ReadWs(fromEmpty, WsBytes(empty)));
  EXPECT_EQ(CWorkSetExtShades::Of(&fromEmpty)->At(3)->Name, "活动遮阳0");
  // Five records: no renaming.
  WorkSetExtShadesFill(*CWorkSetExtShades::Of(&ws));
  TWorkSet five;
  ASSERT_TRUE(ReadWs(five, WsBytes(ws)));
  EXPECT_EQ(CWorkSetExtShades::Of(&five)->At(3)->Name, "自定义遮阳0");

  // A file of the 2006 generation (no root element): the starting records, not renamed.
  TWorkSet old;
  WorkSetExtShadesFill(*CWorkSetExtShades::Of(&old));
  old.m_sMarkup = "<Old/>";
  XList<CStructDatEx> structEx(1);
  old.LoadMarkup(structEx);
  EXPECT_TRUE(old.m_bOldFile);
  EXPECT_EQ(WorkSetExtShadesNames(*CWorkSetExtShades::Of(&old)), (std::vector<std::string>{"", "平板遮阳0", "百叶遮阳0", "自定义遮阳0"}));
}

// A version-3 file's archive list of shading records replaces the XML's; a damaged one fails the
// read with the XML's records kept.
TEST_F(WorkSetShades, version_three_archive_list) {
  TWorkSet ws;
  CWorkSetExtShades::Of(&ws)->Init();
  CPrExtShadeDataList archived;
  WorkSetExtShadesFill(archived);
  archived.At(5)->UserInput.SummerSC = 0.33;
  std::string bytes = WsBytes(ws, 1);
  const int32_t three = 3;
  std::memcpy(bytes.data(), &three, sizeof three);
  CMemFile tail;
  {
    CArchive ar(&tail, CArchive::store);
    ar << 0;
    archived.Serialize(ar);
    ar << 0 << 0;
  }
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, bytes + tail.Data(), 1));
  CPrExtShadeDataList* list = CWorkSetExtShades::Of(&read);
  EXPECT_EQ(WorkSetExtShadesNames(*list), WorkSetExtShadesNames(archived));
  EXPECT_EQ(list->GetExtShadeData("UIP_0")->UserInput.SummerSC, 0.33);
  EXPECT_EQ(list->GetExtShadeData("南向挑檐")->Slab.Ah, 1200.0);

  std::string damaged = tail.Data();
  damaged[8] = 9; // the first record's version byte, after the two counts
  MessageBoxRecorder boxes;
  TWorkSet bad;
  CMemFile file(bytes + damaged);
  EXPECT_ANY_THROW(bad.OpenWsFile(file, 1));
  EXPECT_EQ(CWorkSetExtShades::Of(&bad)->At(3)->Name, "活动遮阳0"); // the XML's records
}

// Without a library the working set keeps the markup as read and writes it back unchanged; a
// working set with one reads it.
TEST_F(WorkSetShades, without_a_library_the_markup_is_kept) {
  TWorkSet ws;
  WorkSetExtShadesFill(*CWorkSetExtShades::Of(&ws));
  const std::string bytes = WsBytes(ws);
  TestSettings().noExtShadeList = true;
  TWorkSet bare;
  EXPECT_EQ(bare.GetExtShades(), nullptr);
  ASSERT_TRUE(ReadWs(bare, bytes));
  EXPECT_NE(bare.m_keptXml["ExtShades"].find("南向挑檐"), std::string::npos);
  const std::string rewritten = WsBytes(bare);
  TestSettings().noExtShadeList = false;
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, rewritten));
  ExpectSameList(*CWorkSetExtShades::Of(&read), *CWorkSetExtShades::Of(&ws));
}

// Without a provider of the settings' context the question is reported and answers no library.
TEST(WorkSetShadesContext, without_a_provider_no_library_is_made_and_the_fault_is_reported) {
  ExpectMissingProvider expect;
  ISettingsContext* saved = g_SettingsContext.Install(nullptr);
  const std::unique_ptr<IWorkSetExtShades> shades = NewWorkSetExtShades();
  g_SettingsContext.Install(saved);
  EXPECT_EQ(shades, nullptr);
  ASSERT_EQ(expect.Reports().size(), 1u);
  EXPECT_NE(expect.Reports()[0].find("an external-shading library for a working set"), std::string::npos)
      << expect.Reports()[0];
}

} // namespace

// SettingsStorageTest.cpp - the blocks of the project settings archive and the setting groups that
// travel inside its XML.
#include "settings/CDefaultEnclosureId.h"
#include "settings/CSettingGroupList.h"
#include "settings/SettingsArchiveBlock.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "draftkernel/CMarkup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The bytes an archive writer produces.
std::string Stored(const std::function<void(CArchive&)>& write) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  write(ar);
  ar.Close();
  return file.Data();
}

// Reads the bytes back through a loading archive.
void SettingsStorageLoad(const std::string& bytes, const std::function<void(CArchive&)>& read) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  read(ar);
}

std::string DefaultClosureBlock(const std::vector<std::string>& values) {
  return Stored([&](CArchive& ar) { WriteSettingBlock(ar, "DEFAULT_CLOSURE", kDefaultClosureBlockMagic, values); });
}

TMatStruct* Struct(const char* id) {
  auto* s = new TMatStruct(std::string("构造") + id);
  s->SetIdText(id);
  return s;
}

} // namespace

TEST(CDefaultEnclosureId, BlockRoundTripKeepsWhatItDoesNotStore) {
  CDefaultEnclosureId ids;
  ids.SetId(CDefaultEnclosureId::EXT_WALL, 101);
  ids.SetId(CDefaultEnclosureId::EXT_WIN, 105);
  ids.SetId(CDefaultEnclosureId::EXT_WIN2, 105);
  ids.SetId(CDefaultEnclosureId::APART_DOOR, 109);
  ids.SetId(CDefaultEnclosureId::UNDER_WALL, 77);
  ids.SetId(CDefaultEnclosureId::OPEN_FLOOR, 88);
  const std::string bytes = Stored([&](CArchive& ar) { ids.Serialize(ar); });
  CDefaultEnclosureId read;
  read.SetId(CDefaultEnclosureId::UNDER_WALL, 5);
  read.SetId(CDefaultEnclosureId::OPEN_FLOOR, 6);
  SettingsStorageLoad(bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::EXT_WALL), 101);
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::EXT_WIN), 105);
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::EXT_WIN2), 105);
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::APART_DOOR), 109);
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::INN_DOOR), 10);
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::UNDER_WALL), 5);     // not stored: keeps its value
  EXPECT_EQ(read.GetId(CDefaultEnclosureId::OPEN_FLOOR), 6); // not stored either
}

TEST(CDefaultEnclosureId, StoredCountsOfTwelveAndThirteen) {
  std::vector<std::string> values = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
  CDefaultEnclosureId twelve;
  // A stored 12 counts as 11: the twelfth value is left unread.
  SettingsStorageLoad(DefaultClosureBlock(values), [&](CArchive& ar) {
    twelve.Serialize(ar);
    EXPECT_EQ(ReadSettingValue(ar), "12");
  });
  EXPECT_EQ(twelve.GetId(CDefaultEnclosureId::EXT_DOOR), 1);
  EXPECT_EQ(twelve.GetId(CDefaultEnclosureId::APART_DOOR), 11);
  EXPECT_EQ(twelve.GetId(CDefaultEnclosureId::OPEN_FLOOR), 11); // its default

  values.push_back("13");
  CDefaultEnclosureId thirteen;
  SettingsStorageLoad(DefaultClosureBlock(values), [&](CArchive& ar) {
    thirteen.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u); // the thirteenth is read and dropped
  });
  EXPECT_EQ(thirteen.GetId(CDefaultEnclosureId::OPEN_FLOOR), 12);
}

TEST(CDefaultEnclosureId, TruncatedBlockThrowsTheArchiveError) {
  const std::string bytes = DefaultClosureBlock({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"});
  CDefaultEnclosureId ids;
  EXPECT_THROW(SettingsStorageLoad(bytes.substr(0, bytes.size() - 3), [&](CArchive& ar) { ids.Serialize(ar); }),
               CArchiveException);
}

TEST(CDefaultEnclosureId, IdsComeFromTheFirstConstructionOfEachLibraryGroup) {
  TStructLib lib("构造库");
  lib.Clear(); // without the default groups of a new library
  lib.Append(Struct("12"), "外窗\\a", false);
  lib.Append(Struct("13"), "外窗\\b", false);
  lib.Append(Struct("21"), "外墙\\a", false);
  CDefaultEnclosureId ids;
  EXPECT_EQ(ids.GetFromStructLib(nullptr), 0);
  EXPECT_EQ(ids.GetId(CDefaultEnclosureId::EXT_WALL), 1);
  EXPECT_EQ(ids.GetFromStructLib(&lib), 1);
  EXPECT_EQ(ids.GetId(CDefaultEnclosureId::EXT_WIN), 12);
  EXPECT_EQ(ids.GetId(CDefaultEnclosureId::EXT_WIN2), 12);
  EXPECT_EQ(ids.GetId(CDefaultEnclosureId::EXT_WALL), 21);
  EXPECT_EQ(ids.GetId(CDefaultEnclosureId::OPEN_FLOOR), 0); // no group 挑空楼板
}

namespace {

// A group of one value, its key chosen by the factory.
class CounterGroup : public CSettingGroup {
public:
  explicit CounterGroup(std::string key) : m_key(std::move(key)) {}
  std::string GetKey() const override { return m_key; }
  void SaveTo(CMarkup& xml) override { xml.AddElem("Count", m_count); }
  void LoadFrom(CMarkup& xml) override {
    m_count = xml.FindElem("Count") ? std::stoi(xml.GetData()) : 0;
    ++m_loads;
  }
  void Reset() override { m_count = 0; }
  int m_count = 0;
  int m_loads = 0;

private:
  std::string m_key;
};

CSettingGroup* NewAlpha(CSettingGroupList*) { return new CounterGroup("Alpha"); }
CSettingGroup* NewBeta(CSettingGroupList*) { return new CounterGroup("Beta"); }

CounterGroup* Counter(CSettingGroupList& list, const char* key) {
  return dynamic_cast<CounterGroup*>(list.GetSettingGroup(key));
}

// The open projects of the test, seen by the registry.
std::vector<CSettingGroupList*> g_open;
void ForEachOpen(const std::function<void(CSettingGroupList&)>& f) {
  for (CSettingGroupList* list : g_open)
    f(*list);
}

struct Registry {
  Registry() { CSettingGroupList::s_pfnForEachOpen = &ForEachOpen; }
  ~Registry() {
    CSettingGroupList::RemoveFunNew(&NewAlpha);
    CSettingGroupList::RemoveFunNew(&NewBeta);
    CSettingGroupList::s_pfnForEachOpen = nullptr;
    g_open.clear();
  }
};

std::string SavedGroups(CSettingGroupList& list) {
  CMarkup xml;
  xml.AddElem("Root");
  xml.IntoElem();
  list.SaveTo(xml);
  return xml.GetDoc();
}

bool LoadGroups(CSettingGroupList& list, const std::string& doc) {
  CMarkup xml(doc);
  xml.FindElem("Root");
  xml.IntoElem();
  return list.LoadFrom(xml);
}

} // namespace

TEST(CSettingGroupList, UnknownGroupsTravelOnUnchangedAfterTheKnownOnes) {
  Registry registry;
  ASSERT_TRUE(CSettingGroupList::AddFunNew(&NewAlpha));
  CSettingGroupList list;
  ASSERT_TRUE(LoadGroups(list, "<Root><SettingGroups><Foreign><X a=\"中文\">1</X></Foreign>"
                               "<Alpha><Count>7</Count></Alpha></SettingGroups></Root>"));
  EXPECT_EQ(Counter(list, "Alpha")->m_count, 7);
  ASSERT_NE(list.GetProxies().FindByKey("Foreign"), nullptr);
  const std::string saved = SavedGroups(list);
  EXPECT_LT(saved.find("<Alpha>"), saved.find("<Foreign>"));
  EXPECT_NE(saved.find("<X a=\"中文\">1</X>"), std::string::npos);

  // A second reading replaces the proxies; a group without an element takes its defaults.
  ASSERT_TRUE(LoadGroups(list, "<Root><SettingGroups/></Root>"));
  EXPECT_EQ(Counter(list, "Alpha")->m_count, 0);
  EXPECT_EQ(list.GetProxies().Length(), 0);
  // No "SettingGroups" at all: read as empty, the document left as it was.
  CMarkup xml("<Root><Other/></Root>");
  xml.FindElem("Root");
  xml.IntoElem();
  EXPECT_TRUE(list.LoadFrom(xml));
  EXPECT_TRUE(xml.FindElem("Other"));
}

TEST(CSettingGroupList, RegistryReachesOpenProjectsAndKeepsContentThroughProxies) {
  CSettingGroupList project; // outlives the registry, which still reaches it when it ends
  Registry registry;
  g_open.push_back(&project);
  EXPECT_EQ(project.GetSettingGroup("Alpha"), nullptr);
  EXPECT_EQ(project.GetSettingGroup(nullptr), nullptr);

  ASSERT_TRUE(CSettingGroupList::AddFunNew(&NewAlpha));
  EXPECT_FALSE(CSettingGroupList::AddFunNew(&NewAlpha)); // twice: refused, nothing changes
  EXPECT_EQ(CSettingGroupList::FindFunNew(&NewAlpha), 0);
  EXPECT_EQ(project.GetGroupCount(), 1);
  Counter(project, "Alpha")->m_count = 42;

  // Removing the maker keeps the content as a proxy; adding it again brings it back.
  ASSERT_TRUE(CSettingGroupList::RemoveFunNew(&NewAlpha));
  EXPECT_FALSE(CSettingGroupList::RemoveFunNew(&NewAlpha));
  EXPECT_EQ(project.GetGroupCount(), 0);
  ASSERT_NE(project.GetProxies().FindByKey("Alpha"), nullptr);
  ASSERT_TRUE(CSettingGroupList::AddFunNew(&NewAlpha));
  ASSERT_NE(Counter(project, "Alpha"), nullptr);
  EXPECT_EQ(Counter(project, "Alpha")->m_count, 42);
  EXPECT_EQ(project.GetProxies().FindByKey("Alpha"), nullptr);

  // New lists get a group of every registered maker, in registration order.
  ASSERT_TRUE(CSettingGroupList::AddFunNew(&NewBeta));
  CSettingGroupList fresh; // not open
  EXPECT_EQ(fresh.GetGroupCount(), 2);
  CounterGroup duplicate("Beta");
  EXPECT_FALSE(fresh.AddSettingGroup(&duplicate)); // key present: refused, the caller keeps it
  EXPECT_FALSE(fresh.AddSettingGroup(nullptr));
}

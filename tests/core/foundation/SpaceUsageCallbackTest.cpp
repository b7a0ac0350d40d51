// SpaceUsageCallbackTest.cpp - the usage text the architecture library shows for a room: the room
// type display name of its room record, "默认" without one; installed by EnergyModel's start-up.
#include "foundation/SpaceUsageCallback.h"

#include "core/CoreTestContext.h"
#include "core/records/RecordTestUtil.h"
#include "core/records/RoomTypeTestUtil.h"

#include "app/CoreModule.h"
#include "buildings/BuildingBuilder.h"
#include "draftkernel/TDbSpace.h"
#include "foundation/FoundationContext.h"
#include "records/CRoomXrecData.h"
#include "records/CWorkSetRoomTypes.h"

#include "support/MissingProviderCheck.h"

#include <memory>
#include <optional>

namespace {

class SpaceUsageCallback : public RecordDrawing {
protected:
  // A room with the stored usage `stored`; a room record holding `record` as its usage unless null.
  AcDbObjectId Room(const std::string& stored, const char* record) {
    BuildingBuilder b(*db);
    const AcDbObjectId id = b.AddSpace(MakeRectPoly(m_x, 0, 1000, 1000), "房间", TDbSpace::kRoom);
    m_x += 2000;
    WithWrite(id, [&](AcDbEntity* e) { ASSERT_EQ(TDbSpace::cast(e)->SetUsage(stored), Acad::eOk); });
    if (record)
      WithWrite(id, [&](AcDbEntity* e) {
        CRoomXrecData r;
        r.m_sUsing = record;
        ASSERT_TRUE(r.SetTo(e));
      });
    return id;
  }
  // The callback's result and text for the room (text "-" when it answered nothing).
  static std::pair<int, std::string> Ask(AcDbObjectId id) {
    std::pair<int, std::string> answer{-1, "-"};
    WithWrite(id, [&](AcDbEntity* e) { answer.first = GetSpaceUsageText(TDbSpace::cast(e), answer.second); });
    return answer;
  }

  double m_x = 0;
};

TEST_F(SpaceUsageCallback, TheRoomRecordsDisplayNameOrDefault) {
  RoomTypeInstall install;
  struct Case {
    const char* why;
    int project; // 0: no working set
    const char* record;
    const char* text;
  } cases[] = {
      {"no room record", 0, nullptr, "默认"},
      {"a record without a usage", 0, "", "默认"},
      {"no working set: the stored usage", 0, "卧室", "卧室"},
      {"a usable room type of a public project", 2, "会议室", "会议室"},
      {"a usage the public project does not know", 2, "没有的房间", "办公-普通办公室"},
      {"no room record with a working set", 2, nullptr, "默认"},
  };
  for (const Case& c : cases) {
    TestSettings().workSet = nullptr;
    if (c.project != 0) {
      TWorkSet& ws = install.WorkSet(c.project);
      CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
      if (!list->GetFixedRoomType("会议室")) {
        auto rt = std::make_unique<CPrRoomType>();
        rt->Name = "会议室";
        rt->BldgType = "办公建筑";
        if (list->Append(rt.get())) // a refused one stays ours
          rt.release();
      }
    }
    const AcDbObjectId id = Room("stored", c.record);
    EXPECT_EQ(Ask(id), std::make_pair(1, std::string(c.text))) << c.why;
  }
}

TEST_F(SpaceUsageCallback, StartUpInstallsItAndTheLibraryShowsItsText) {
  const AcDbObjectId id = Room("stored", nullptr);
  auto shown = [id] {
    std::string text;
    WithWrite(id, [&](AcDbEntity* e) { text = TDbSpace::cast(e)->GetUsageText(); });
    return text;
  };
  const PFN_SPACE_USAGE before = GetSpaceUsagePtr();
  InitSpaceUsagePtr(true);
  EXPECT_EQ(GetSpaceUsagePtr(), &GetSpaceUsageText);
  EXPECT_EQ(shown(), "默认");
  InitSpaceUsagePtr(false);
  EXPECT_EQ(GetSpaceUsagePtr(), nullptr);
  EXPECT_EQ(shown(), "stored"); // without the callback the library shows what it stores
  SetSpaceUsagePtr(before);
}

TEST_F(SpaceUsageCallback, ANullSpaceOrAMissingProviderAnswersNothing) {
  std::string text = "untouched";
  EXPECT_EQ(GetSpaceUsageText(nullptr, text), 0);
  EXPECT_EQ(text, "untouched");

  const AcDbObjectId id = Room("stored", "卧室");
  IFoundationContext* provider = g_FoundationContext.Install(nullptr);
  ExpectMissingProvider expect;
  const std::pair<int, std::string> answer = Ask(id);
  g_FoundationContext.Install(provider);
  EXPECT_EQ(answer, std::make_pair(0, std::string("-")));
  ASSERT_EQ(expect.Reports().size(), 1u);
  EXPECT_EQ(expect.Reports()[0], "no provider of the foundation context is installed (asked for the usage of a room)");
}

} // namespace

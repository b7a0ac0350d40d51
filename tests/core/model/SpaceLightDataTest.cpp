// SpaceLightDataTest.cpp - the lighting energy of room types collected over a building's spaces:
// storeys by their repeat count, spaces without room type left out, the outline or outer-minus area.
#include "records/CEELightData.h"

#include "ElementTestUtil.h"
#include "model/SEBuilding.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "core/CoreTestContext.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"

#include <gtest/gtest.h>

namespace {

struct LightModel {
  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  TWorkSet ws;
  SEBuilding building;
  LightModel() {
    building.SetWorkSet(&ws);
    CRoomTypeList* list = CWorkSetRoomTypes::Of(&ws);
    for (const auto& [name, light] : {std::pair<const char*, double>{"办公室", 11.0}, {"会议室", 5.0}}) {
      auto* rt = new CPrRoomType();
      rt->IsCustom = 1;
      rt->Name = name;
      rt->Light = light;
      rt->SetLightSch("6*0, 12*1, 6*0"); // 12 full-load hours on working days
      rt->SetLightSchWEH("24*0");
      EXPECT_TRUE(list->Append(rt));
    }
  }
  // A space of that usage whose drawn outline is w x d mm.
  void Space(SEStorey* storey, const char* usage, double w, double d) {
    SESpace* s = NewSpace(&building);
    s->SetStorey(storey);
    s->SetUsage(usage);
    s->SetOutline(MakeRectPoly(0, 0, w, d));
    storey->AddSpace(s);
  }
};

TEST(SpaceLightData, collected_by_room_type_with_storeys_repeated) {
  LightModel m;
  SEStorey* ground = AddStorey(m.building, 1);
  SEStorey* typical = AddStorey(m.building, 2);
  typical->SetStoreyCount(3);
  m.Space(typical, "办公室", 4000, 3000); // 12 m²
  m.Space(typical, "办公室", 4000, 2000); // 8 m²
  m.Space(ground, "会议室", 5000, 4000);  // 20 m²
  m.Space(ground, "仓库", 5000, 4000);    // no room type: left out

  XList<CEELightData> list(1);
  CEELightData::GetLightDatas(&m.building, list, false);
  ASSERT_EQ(list.Length(), 2);
  // Met first on the ground storey.
  EXPECT_EQ(list[0].m_pRoomType->GetName(), "会议室");
  EXPECT_EQ(list[0].m_iCount, 1);
  EXPECT_NEAR(list[0].m_dArea, 20.0, 1e-9);
  EXPECT_NEAR(list[0].m_dEnergyPerArea, 12 * 0.005 * 252, 1e-9);
  EXPECT_EQ(list[1].m_pRoomType->GetName(), "办公室");
  EXPECT_EQ(list[1].m_iCount, 6);
  EXPECT_NEAR(list[1].m_dArea, 3 * (12.0 + 8.0), 1e-9);
  EXPECT_NEAR(list[1].m_dEnergyPerArea, 12 * 0.011 * 252, 1e-9);

  // Collected again into the same list, the entries grow.
  CEELightData::GetLightDatas(&m.building, list, false);
  ASSERT_EQ(list.Length(), 2);
  EXPECT_EQ(list[1].m_iCount, 12);

  // Without a building nothing happens.
  CEELightData::GetLightDatas(nullptr, list, false);
  EXPECT_EQ(list.Length(), 2);
}

} // namespace

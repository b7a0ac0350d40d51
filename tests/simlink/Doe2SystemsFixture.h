// Doe2SystemsFixture.h - a storey of rooms with room types and air-conditioning systems, for the
// tests of the SYSTEMS and PLANT writers and of the system document update.
#pragma once

#include "Doe2TestSupport.h"

#include "simlink/CDlgDoe2JjOpt.h"

#include "model/CWorkSetAcSystems.h"
#include "model/SEAcSystemList.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"

class Doe2Systems : public Doe2Fixture {
protected:
  Doe2Systems() {
    storey = new SEStorey;
    storey->SetStoreyIndex(1);
    storey->SetStoreyCount(1);
    storey->SetBuilding(&building);
    building.GetStoreys().Append(storey);
    CVesStdSetting::g_stdSet.SetCalcOutFreshAirLoad(true);
  }

  // A custom room type: conditioned (zone 0) at 20 °C winter and 26 °C summer, or of another zone
  // type; its temperature schedules named as the collection would name them.
  CPrRoomType* RoomType(const std::string& name, int zone = 0) {
    auto* rt = new CPrRoomType;
    rt->IsCustom = 1;
    rt->Name = name;
    rt->eZoneType = zone;
    rt->WinterT = 20.0;
    rt->SummerT = 26.0;
    rt->FreshAirFlow = 0.0;
    rt->csHighTSchName = "YearSch4";
    rt->csLowTSchName = "YearSch5";
    EXPECT_TRUE(CWorkSetRoomTypes::Of(&ws)->Append(rt));
    return rt;
  }
  // A room of the storey with its use (the room type's name unless given) and system label.
  SESpace* Room(const std::string& code, const std::string& usage, const std::string& label = "") {
    auto* space = new SESpace;
    space->SetCode(code);
    space->SetUsage(usage);
    space->SetStorey(storey);
    space->SetSysLabel(label);
    storey->AddSpace(space);
    return space;
  }
  SEAcSystemList& Systems() { return *CWorkSetAcSystems::Of(&ws); }
  // A labelled system serving the spaces (the list owns it).
  SEAcSystem* System(const std::string& label, std::initializer_list<SESpace*> spaces) {
    auto* sys = new SEAcSystem;
    sys->Label = label;
    for (SESpace* s : spaces)
      sys->AddSpace(s);
    EXPECT_TRUE(Systems().Append(sys));
    return sys;
  }
  void Public() { ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC); }

  SEStorey* storey = nullptr;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  ScopedValue<bool> m_eval{g_bDoe2Evaluation, false};
};

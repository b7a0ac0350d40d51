// Doe2InstallationData.h - the installation data the whole input file needs, loaded for a scope:
// the two schemas of the simulation documents and the fixed room types.
#pragma once

#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "simulation/CPrMgr.h"

#include "draftkernel/CMarkup.h"

#include <string>
#include <utility>

// The two schemas of the simulation documents and the fixed room types, loaded for a scope and
// emptied again.
class ScopedInstallationData {
public:
  ScopedInstallationData() {
    for (auto [mgr, file] : {std::pair{&g_SystemPrMgr, "SYSTEM_IDD.xml"}, std::pair{&g_PlantPrMgr, "PLANT_IDD.xml"}}) {
      CMarkup xml;
      m_ok = m_ok && mgr->IsEmpty() && xml.Load(std::string(VESK_SOURCE_DIR) + "/data/sys/" + file) && mgr->LoadFrom(xml);
    }
    m_fixedWasEmpty = g_FixedTypes.Length() == 0;
  }
  ~ScopedInstallationData() {
    g_SystemPrMgr.Clear();
    g_PlantPrMgr.Clear();
    if (m_fixedWasEmpty)
      while (g_FixedTypes.Length() > 0)
        g_FixedTypes.Remove(0);
  }
  ScopedInstallationData(const ScopedInstallationData&) = delete;
  ScopedInstallationData& operator=(const ScopedInstallationData&) = delete;
  bool Ok() const { return m_ok; }

private:
  bool m_ok = true;
  bool m_fixedWasEmpty = true;
};


// The samples' room uses name room types the installation does not ship (its space library is not
// part of it): each is defined as a user would, a custom type on its building type's presets.
inline void AddSampleRoomTypes(CRoomTypeList& roomTypes) {
  for (const auto& [name, bldgType] : {std::pair{"起居室", "居住建筑"}, std::pair{"办公-普通办公室", "办公建筑"}})
    if (!roomTypes.GetRoomType(name)) {
      auto* rt = new CPrRoomType;
      rt->IsCustom = 1;
      rt->Name = name;
      rt->SetBldgType(bldgType);
      rt->eZoneType = 0;
      roomTypes.Append(rt);
    }
}

// WinRadCalc.cpp - the result tree of a window irradiation run.
#include "tools/WinRadCalc.h"

#include "model/SEApartment.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEMainEnclosure.h"
#include "model/SEOpening.h"
#include "model/SERadRes.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "base/StrFormat.h"

#include <algorithm>

namespace WinRadCalc {

namespace {

// Adds the windows in the exterior enclosures of one list of the space.
template <class E> void AddWindows(PRoom& room, DStack<E>& enclosures) {
  for (int i = 0; i < enclosures.Length(); ++i) {
    SEMainEnclosure* host = enclosures[i];
    if (!host || !host->IsExterior2())
      continue;
    XList<SEOpening>& openings = host->GetOpenings();
    for (int j = 0; j < openings.Length(); ++j) {
      SEOpening& opening = openings[j];
      if (!opening.IsWindow2())
        continue;
      auto node = std::make_unique<POpening>(&room, opening.GetHandle(), opening.GetLabel());
      node->m_iOrient = opening.GetHost() ? static_cast<int>(host->CalOrientType1()) : -1;
      if (const auto* window = dynamic_cast<const SEWindow*>(&opening))
        for (int season = 0; season < 3; ++season)
          if (const SERadRes* res = window->GetRadRes(season)) {
            node->m_dValues[2 * season] = res->m_dShaded;
            node->m_dValues[2 * season + 1] = res->m_dUnshaded;
          }
      node->m_dArea = opening.CalMainArea();
      room.m_windows.push_back(std::move(node));
    }
  }
}

std::unique_ptr<PRoom> MakeRoom(PStorey* storey, SESpace& space) {
  auto room = std::make_unique<PRoom>(storey, space.GetHandle(), space.GetCode(), space.GetDesc());
  AddWindows(*room, space.GetWalls());
  AddWindows(*room, space.GetCeilings());
  return room;
}

} // namespace

std::string POpening::OrientText() const {
  static const char* const kTexts[] = {"东", "南", "西", "北", "上", "下"};
  return m_iOrient >= 0 && m_iOrient < 6 ? kTexts[m_iOrient] : "";
}

std::string PRoom::Label() const { return StrFormatC("%s[%s]", m_sCode.c_str(), m_sDesc.c_str()); }
std::string PApartment::Label() const { return StrFormatC("户:%s", m_sCode.c_str()); }
std::string PStorey::Label() const { return StrFormatC("第%d层", m_iNumber); }

void CWinRadCalc::BuildFrom(const SEBuilding& building) {
  m_storeys.clear();
  const XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    SEStorey& storey = const_cast<SEStorey&>(storeys[s]);
    auto node = std::make_unique<PStorey>(storey.GetStoreyIndex(), storey.GetStoreyTransform());
    std::vector<const SESpace*> held;
    XList<SEApartment>& apartments = storey.GetApartments();
    for (int a = 0; a < apartments.Length(); ++a) {
      SEApartment& apartment = apartments[a];
      auto apt = std::make_unique<PApartment>(node.get(), apartment.GetHandle(), apartment.GetCode(), apartment.GetBoundary());
      DStack<SESpace>& spaces = apartment.GetSpcLst();
      for (int i = 0; i < spaces.Length(); ++i)
        if (SESpace* space = spaces[i]) {
          apt->m_rooms.push_back(MakeRoom(node.get(), *space));
          held.push_back(space);
        }
      node->m_apartments.push_back(std::move(apt));
    }
    XList<SESpace>& spaces = storey.GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      if (std::find(held.begin(), held.end(), &space) == held.end())
        node->m_rooms.push_back(MakeRoom(node.get(), space));
    }
    if (node->m_apartments.empty() && node->m_rooms.empty())
      continue;
    m_storeys.push_back(std::move(node));
  }
}

} // namespace WinRadCalc

// MeanFixture.h - a small building for the weighted-mean tests: a working set whose library holds
// a few wall, roof and window constructions, storeys with a repeat count, and helpers that make
// elements and items on them.
#pragma once

#include "core/CoreTestContext.h"

#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SESpace.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "library/CLinearThermalType.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include <string>

// Constructions of the fixture's working set: id, group, K (W/(m²·K)), SC.
struct SMeanStruct {
  int id;
  const char* group;
  double k;
  double sc;
};

inline void FillMeanLibrary(TWorkSet& ws) {
  static const SMeanStruct kStructs[] = {
      {1, "外墙", 0.45, 0.0}, {2, "外墙", 0.60, 0.0}, {3, "屋顶", 0.40, 0.0}, {5, "外窗", 2.5, 0.6},
  };
  ws.m_structLib.Clear();
  for (const SMeanStruct& s : kStructs) {
    TItemGroup* grp = ws.m_structLib.GetStructGroup(s.group);
    if (!grp) {
      grp = new TItemGroup(s.group);
      grp->SetParent(&ws.m_structLib);
      ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string("构造") + std::to_string(s.id));
    st->SetIdText(std::to_string(s.id));
    st->SetUValue(s.k);
    st->SetSC(s.sc);
    st->SetParent(grp);
    grp->AddTail(st);
  }
}

// A building with a working set and storeys numbered 1, 2, 3 ... standing for the given repeat
// counts.
class MeanBuilding {
public:
  explicit MeanBuilding(std::initializer_list<int> repeatCounts) {
    FillMeanLibrary(m_ws);
    m_building.SetWorkSet(&m_ws);
    int index = 1;
    for (int count : repeatCounts) {
      SEStorey* storey = NewStorey(&m_building);
      storey->SetStoreyIndex(index++);
      storey->SetStoreyCount(count);
      m_building.GetStoreys().Append(storey);
      SESpace* space = NewSpace(&m_building);
      space->SetStorey(storey);
      storey->AddSpace(space);
    }
  }
  MeanBuilding(const MeanBuilding&) = delete;
  MeanBuilding& operator=(const MeanBuilding&) = delete;

  TWorkSet& WorkSet() { return m_ws; }
  SEBuilding& Building() { return m_building; }
  SEStorey* Storey(int i) { return &m_building.GetStoreys()[i]; }
  SESpace* Space(int i) { return &Storey(i)->GetSpaces()[0]; }

  // An exterior wall of storey i facing `orient`, its left-hand space the storey's space.
  SEWall* AddWall(int i, Vesk::OrientType orient, int structId) {
    SEWall* wall = NewWall(&m_building);
    wall->SetStorey(Storey(i));
    wall->SetCatalog(SEWall::kCatalogExterior);
    wall->SetOrientType(orient);
    wall->SetStructureId(structId);
    wall->SetLeftSpace(Space(i));
    Storey(i)->AddWall(wall);
    return wall;
  }
  // A roof (facing up) over the storey's space.
  SEFloor* AddRoof(int i, int structId) {
    SEFloor* roof = NewFloor(&m_building);
    roof->SetStorey(Storey(i));
    roof->SetOrientType(Vesk::kUp);
    roof->SetStructureId(structId);
    roof->SetLeftSpace(Space(i));
    Storey(i)->GetFloors().Append(roof);
    return roof;
  }
  // A window of that kind in the wall.
  SEWindow* AddWindow(SEWall* wall, SEEnclosure::EnclosureType kind, int structId) {
    SEWindow* win = NewWindow(&m_building);
    win->SetStorey(wall->GetStorey());
    win->SetEnclosureType(kind);
    win->SetStructureId(structId);
    win->SetHost(wall);
    wall->AddOpening(win);
    return win;
  }

private:
  TWorkSet m_ws;
  SEBuilding m_building;
};

// An element item of the element on its storey, weighted by `weight`.
inline SCalItem* NewItem(SEEnclosure* e, double weight, double k, int structId = 1, double value2 = 0.0) {
  auto* item = new SCalItem;
  item->m_pElement = e;
  item->m_pStorey = e ? e->GetStorey() : nullptr;
  item->m_dWeight = weight;
  item->m_dK = k;
  item->m_dValue2 = value2;
  item->m_iStructId = structId;
  if (e)
    item->m_orients.SetOrient(e->GetOrientType());
  return item;
}

// WallFixture.h - a building in metres-sized units with one storey and a working set, and walls
// and columns on it, for the wall and column tests.
#pragma once

#include "ElementTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEColumn.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"

#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/TWorkSet.h"

#include "draftkernel/XPoly2D.h"

#include <numbers>
#include <string>

// A square plan outline of side 2·half centred at (cx, cy).
inline XPoly2D ColumnSquare(double cx, double cy, double half) {
  XPoly2D p;
  p.AppendNode(XPoint(cx - half, cy - half));
  p.AppendNode(XPoint(cx + half, cy - half));
  p.AppendNode(XPoint(cx + half, cy + half));
  p.AppendNode(XPoint(cx - half, cy + half));
  p.SetClosed(true);
  return p;
}

// Working set (detailed method, thermal bridges not considered), building and storey.
class WallBench {
public:
  explicit WallBench(int storeyNo = 1) {
    m_ws.SetThermalMethod(0);
    m_ws.m_curEnvSetting.SetConsiderRQ(0);
    m_ws.m_structLib.Clear();
    m_building.SetWorkSet(&m_ws);
    m_storey = AddStorey(m_building, storeyNo);
  }
  TWorkSet& WorkSet() { return m_ws; }
  SEBuilding& Building() { return m_building; }
  SEStorey* Storey() { return m_storey; }

  // A wall of the storey on the base line (x0, 0)-(x1, 0), `height` high, facing south.
  SEWall* AddWall(double x0, double x1, double height, int catalog = SEWall::kCatalogExterior) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(m_storey);
    w->SetCatalog(catalog);
    w->SetStartPoint(XPoint(x0, 0.0, 0.0));
    w->SetEndPoint(XPoint(x1, 0.0, 0.0));
    w->SetWidth(x1 - x0);
    w->InitProfile(-std::numbers::pi / 2, height);
    m_storey->AddWall(w);
    return w;
  }
  // A column of the storey, `height` high, square of side 2·half at (cx, cy).
  SEColumn* AddColumn(double cx, double cy, double half, double height, bool fortify = false) {
    auto* c = new SEColumn;
    c->SetOutline(ColumnSquare(cx, cy, half));
    c->SetHeight(height);
    c->SetStorey(m_storey);
    c->SetFortify(fortify ? 1 : 0);
    m_storey->AddColumn(c);
    return c;
  }
  // A construction of group `group` with the given id and K.
  void AddStruct(const char* group, int id, double k) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(std::string("构造") + std::to_string(id));
    st->SetIdText(std::to_string(id));
    st->SetUValue(k);
    st->SetParent(grp);
    grp->AddTail(st);
  }

private:
  TWorkSet m_ws;
  SEBuilding m_building;
  SEStorey* m_storey = nullptr;
};

// Sets a girder part present with the given height.
inline void SetPart(SEWall& w, SEWall::GirderPart part, double height) {
  SEGirderData* g = w.GetGirder(part);
  g->SetKind(SEGirderData::kWallPart);
  g->SetHeight(height);
}

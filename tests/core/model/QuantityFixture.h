// QuantityFixture.h - hand-built box buildings in metres for the building quantity tests: storeys
// with rectangular outlines, spaces, walls on the outline's sides and windows in them.
#pragma once

#include "ElementTestUtil.h"

#include "model/SEBuilding.h"
#include "model/SEDormer.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"

#include "settings/CVesStdSetting.h"
#include "draftkernel/TDbDormer.h"
#include "support/ScopedGlobals.h"

#include <cmath>
#include <numbers>

// A rectangle x0..x1 × y0..y1 in plan; clockwise (an outer outline) or counter-clockwise (a
// courtyard).
inline XPoly2D PlanBox(double x0, double y0, double x1, double y1, bool clockwise = true) {
  XPoly2D p;
  if (clockwise) {
    p.AppendNode(XPoint(x0, y0));
    p.AppendNode(XPoint(x0, y1));
    p.AppendNode(XPoint(x1, y1));
    p.AppendNode(XPoint(x1, y0));
  } else {
    p.AppendNode(XPoint(x0, y0));
    p.AppendNode(XPoint(x1, y0));
    p.AppendNode(XPoint(x1, y1));
    p.AppendNode(XPoint(x0, y1));
  }
  p.SetClosed(true);
  return p;
}

// A gable dormer with side walls (kind 1), 2 m wide with a window 1 m wide, its front 1 m high, set
// at `at` on a roof rising at 45° towards +y: the model counts its window as facing up, though it is
// no skylight. The entity must outlive the model's dormer made of it.
inline void SetTestDormer(TDbDormer& e, const XPoint& at) {
  SDormerData d;
  d.m_nKind = 1;
  d.a = 1.0;
  d.W = 2.0;
  d.b = 0.5;
  d.w = 1.0;
  d.s = 1.0;
  d.m = 1.0;
  e.SetDormerPar(d);
  const double slope = std::numbers::pi / 4;
  e.SetPlacement(at, XPoint(0, std::cos(slope), std::sin(slope)));
}

// A building converted to metres (unit mode 2) with the standard and the low-storey limit kept for
// the test; storeys, spaces, walls and windows made on it are owned by it. `B` is the model's
// class or a test's subclass of it.
template <class B = SEBuilding> class QuantityBuildingOf {
public:
  QuantityBuildingOf() { m_building.UnitConvert(0.001); }
  B& Building() { return m_building; }

  // A storey numbered n standing for `count` storeys at that elevation and height, appended.
  SEStorey* AddStorey(int n, int count = 1, double elevation = 0.0, double height = 3.0) {
    SEStorey* s = NewStorey(&m_building);
    s->SetStoreyIndex(n);
    s->SetStoreyCount(count);
    s->SetElevation(elevation);
    s->SetHeight(height);
    m_building.GetStoreys().Append(s);
    return s;
  }
  // A space of the storey; heated unless told.
  SESpace* AddSpace(SEStorey* s, const char* usage = "卧室", bool heated = true, double useArea = 0.0) {
    SESpace* sp = NewSpace(&m_building);
    sp->SetStorey(s);
    sp->SetUsage(usage);
    sp->SetFeature(SESpace::kHeated, heated);
    sp->SetUseAreaM2(useArea);
    sp->SetAxisAreaM2(useArea);
    s->AddSpace(sp);
    return sp;
  }
  // An exterior wall of the storey from (x0, y0) to (x1, y1), as high as the storey, facing
  // `facing` radians (plan angle of its outward normal), classed `o`, its left space `space`.
  SEWall* AddWall(SEStorey* s, SESpace* space, double x0, double y0, double x1, double y1, double facing,
                  Vesk::OrientType o) {
    SEWall* w = NewWall(&m_building);
    w->SetStorey(s);
    w->SetCatalog(SEWall::kCatalogExterior);
    w->SetStartPoint(XPoint(x0, y0, s->GetElevation()));
    w->SetEndPoint(XPoint(x1, y1, s->GetElevation()));
    w->SetWidth(0.2);
    w->InitProfile(facing, s->GetHeight());
    w->SetOrientType(o);
    w->SetLeftSpace(space);
    w->SetEnclosureType(SEEnclosure::kExtWall);
    s->AddWall(w);
    return w;
  }
  // An exterior window of w × h m in the wall, classed as the wall.
  SEWindow* AddWindow(SEWall* wall, double w, double h, int structId = 0) {
    auto* win = NewWindow(&m_building);
    win->SetStorey(wall->GetStorey());
    SetFace(*win, Upright(PlanRect(0.5, 0.9, w, h)));
    win->SetWidth(w);
    win->SetOrientType(wall->GetOrientType());
    win->SetEnclosureType(SEEnclosure::kExtWindow);
    win->SetStructureId(structId);
    win->SetHost(wall);
    wall->AddOpening(win);
    return win;
  }

private:
  ScopedValue<double> m_lowStorey{g_dLowStoreyMaxH}; // the conversion scales the module-wide limit
  B m_building;
};
using QuantityBuilding = QuantityBuildingOf<>;

// DwellingBench.h - a small building for the dwelling window-to-wall ratio items: two storeys, each
// with the same two dwelling types, room window and wall areas easy by hand.
#pragma once

#include "core/model/ElementTestUtil.h"
#include "core/model/MeanFixture.h"

#include "rules/framework/CReportItem.h"

#include "model/SEApartment.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include "buildings/BuildingBuilder.h"

#include <gtest/gtest.h>

#include <string>

// Two storeys (numbered 1 and 2). On each, dwelling type A (x 0..8000 mm) and type B (x 10000..18000),
// named "A@1"/"B@1" below and "a@2"/"b@2" above: one type, compared up to "@" without case.
// Storey 1, by hand (wall area = envelope area of the room's one facade, m²):
//   A101 south: window 3 of wall 10 (0.30)    A102 east:  window 4 of wall 10 (0.40)
//   B101 south: window 5 of wall 10 (0.50)    B102 north: window 1.9 of wall 10 (0.19)
// Storey 2 repeats the rooms with other windows (every ratio 0.90), so a result taken from storey 2
// shows at once.
class DwellingBench {
public:
  explicit DwellingBench(bool withDwellings = true) {
    for (int i = 0; i < 2; ++i) {
      // The storey's own blank room stays outside every dwelling.
      m.Space(i)->SetLocation(XPoint(-50000, 0));
      const std::string at = i == 0 ? "" : "@2";
      Room(i, "A101" + at, XPoint(2000, 3000), Vesk::kSouth, i == 0 ? 3.0 : 9.0);
      Room(i, "A102" + at, XPoint(6000, 3000), Vesk::kEast, i == 0 ? 4.0 : 9.0);
      Room(i, "B101" + at, XPoint(12000, 3000), Vesk::kSouth, i == 0 ? 5.0 : 9.0);
      Room(i, "B102" + at, XPoint(16000, 3000), Vesk::kNorth, i == 0 ? 1.9 : 9.0);
      if (withDwellings) {
        Dwelling(i, i == 0 ? "A@1" : "a@2", 0);
        Dwelling(i, i == 0 ? "B@1" : "b@2", 10000);
      }
    }
  }
  SEBuilding& Building() { return m.Building(); }

  SESpace* Room(int storey, const std::string& code, const XPoint& at, Vesk::OrientType o, double window,
                double wall = 10.0, SEEnclosure::EnclosureType windowKind = SEEnclosure::kExtWindow) {
    SESpace* s = NewSpace(&m.Building());
    s->SetStorey(m.Storey(storey));
    s->SetLocation(at);
    s->SetCode(code);
    s->SetUsage("卧室");
    m.Storey(storey)->AddSpace(s);
    SEWall* w = m.AddWall(storey, o, 1);
    w->SetEnclosureType(SEEnclosure::kExtWall);
    w->SetLeftSpace(s);
    EXPECT_TRUE(SetFace(*w, Upright(PlanRect(0, 0, wall, 1))));
    s->AddWall(w);
    if (window > 0) {
      SEWindow* win = m.AddWindow(w, windowKind, 5);
      EXPECT_TRUE(SetFace(*win, Upright(PlanRect(0, 0, window, 1))));
      win->SetOrientType(o);
      win->SetHandle("W" + std::to_string(++m_windows));
    }
    return s;
  }
  SEApartment* Dwelling(int storey, const char* name, double x0) {
    auto* d = new SEApartment;
    d->SetCode(name);
    d->SetBoundary(MakeRectPoly(x0, 0, 8000, 6000));
    d->SetStorey(m.Storey(storey));
    m.Storey(storey)->AddApartment(d);
    d->GetSpc(m.Storey(storey));
    return d;
  }

  ScopedValue<CVesStdSetting> std{CVesStdSetting::g_stdSet, CVesStdSetting()};
  ScopedValue<bool> stop{g_bBreakRepTest, false};
  ScopedValue<int> dialog{g_iDlgRptChkList, 0};
  MeanBuilding m{{1, 1}};

private:
  int m_windows = 0;
};

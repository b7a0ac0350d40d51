// QhQrBoxFixture.h - a one-storey box building in a scratch installation for the tests of the
// provincial consumption engine: walls and roof of layered constructions (so that their time lag
// and decrement come from the periodic heat-transfer calculation), windows of known K and SC, a
// project city and constant solar radiation tables, so that every hourly gain has a closed form.
#pragma once

#include "ProvincialTestUtil.h"

#include "QuantityFixture.h"

#include "model/SEFloor.h"

#include "library/TItemGroup.h"
#include "library/TMatLayer.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TPeriodicThermal.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "SolarAngles.h"

#include "base/StrFormat.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace qhqrtest {

// The outdoor temperature variation coefficients β of the summer design day by hour, as published
// in the national heating, ventilation and air-conditioning design code.
constexpr double kBeta[24] = {-0.35, -0.38, -0.42, -0.45, -0.47, -0.41, -0.28, -0.12, 0.03, 0.16, 0.29, 0.40,
                              0.48,  0.52,  0.51,  0.43,  0.39,  0.28,  0.14,  0.00, -0.10, -0.17, -0.23, -0.26};

// Constant radiation of the fixture tables on every orientation, hours 6 to 18 (W/m²).
constexpr double kTol = 300.0, kWinZ = 200.0, kWinS = 50.0;

// A radiation table of the program's form with the constant values at latitudes 20 and 30.
inline std::string ConstantSunRadTable(int grade) {
  std::string text;
  const double values[3] = {kTol, kWinZ, kWinS};
  int c = 0;
  for (const char* cat : {"Tol", "WinZ", "WinS"}) {
    for (int lat : {20, 30}) {
      text += StrFormatC("[%s-%d-%d]\n", cat, lat, grade);
      for (const char* key : {"S", "SE", "E", "NE", "N", "H"}) {
        text += std::string(key) + "=";
        for (int h = 6; h <= 18; ++h)
          text += StrFormatC(h == 6 ? "%g" : ",%g", values[c]);
        text += "\n";
      }
    }
    ++c;
  }
  return text;
}

// One wall of the box per orientation (east, south, west, north).
struct SSide {
  double length;     // m, 3 m high
  double winW, winH; // its window (0: none)
};

class QhQrBox {
public:
  static constexpr double kWallRho = 0.7, kRoofRho = 0.6, kWinK = 2.5, kWinSC = 0.6;
  static constexpr double kArea = 80.0, kVolume = 240.0;
  SSide sides[4] = {{8.0, 1.0, 1.0}, {10.0, 2.0, 1.5}, {8.0, 0.0, 0.0}, {10.0, 1.5, 1.0}};

  QhQrBox() {
    m_ws.SetThermalMethod(0);
    m_ws.m_structLib.Clear();
    m_wall = AddLayered("外墙", 1, 50, kWallRho);
    m_roof = AddLayered("屋顶", 5, 80, kRoofRho);
    auto* win = AddStruct("外窗", 6);
    win->SetUValue(kWinK);
    win->SetSC(kWinSC);
    CCurEnvSetting& env = m_ws.m_curEnvSetting;
    env.SetAutoCalBldgArea(0);
    env.SetBuildingArea(kArea);
    env.SetBuildingVolumn(kVolume);
    m_qb.Building().SetWorkSet(&m_ws);
  }
  ~QhQrBox() {
    for (TMaterial* m : m_mats)
      delete m;
  }
  QhQrBox(const QhQrBox&) = delete;
  QhQrBox& operator=(const QhQrBox&) = delete;

  // The project city (numeric fields by column).
  void SetCity(const char* province, const char* city, int no,
               std::initializer_list<std::pair<const char*, double>> fields) {
    CQxcsItemEx& rec = m_ws.m_curEnvSetting.GetMemberQXCS();
    rec.m_sProvince = province;
    rec.m_sCity = city;
    rec.m_iNo = no;
    for (const auto& [f, v] : fields) {
      rec.m_dValue[CQxcsItem::TextIndex(f)] = v;
      rec.SetFieldText(f, StrFormatC("%.17g", v)); // the column is filled, as a loaded record's
    }
  }

  void Build() {
    SEStorey* st = m_qb.AddStorey(1);
    st->AddOutline(new XPoly2D(PlanBox(0, 0, 10, 8)));
    SESpace* room = m_qb.AddSpace(st);
    constexpr double kPi = std::numbers::pi;
    struct Side {
      double x0, y0, x1, y1, facing;
      Vesk::OrientType o;
    } geo[4] = {{10, 0, 10, 8, 0.0, Vesk::kEast},
                {0, 0, 10, 0, -kPi / 2, Vesk::kSouth},
                {0, 8, 0, 0, kPi, Vesk::kWest},
                {10, 8, 0, 8, kPi / 2, Vesk::kNorth}};
    for (int o = 0; o < 4; ++o) {
      const Side& s = geo[o];
      SEWall* w = m_qb.AddWall(st, room, s.x0, s.y0, s.x1, s.y1, s.facing, s.o);
      w->SetStructId(1);
      if (sides[o].winW > 0.0) {
        // The window in its wall's plane, looking the wall's way.
        SEWindow* win = m_qb.AddWindow(w, sides[o].winW, sides[o].winH, 6);
        const double turn[4] = {kPi / 2, 0.0, -kPi / 2, kPi};
        SetFace(*win, Upright(PlanRect(0.5, 0.9, sides[o].winW, sides[o].winH), turn[o]));
      }
    }
    SEFloor* roof = NewFloor(&m_qb.Building());
    roof->SetStorey(st);
    roof->SetStructId(5);
    roof->SetDownSpace(room);
    roof->SetOrientType(Vesk::kUp);
    SetFace(*roof, PlanRect(0, 0, 10, 8, 3.0));
    st->GetFloors().Append(roof);
  }

  SEBuilding& Building() { return m_qb.Building(); }
  QuantityBuilding& Quantities() { return m_qb; }
  TWorkSet& WorkSet() { return m_ws; }
  CCurEnvSetting& Env() { return m_ws.m_curEnvSetting; }
  TMatStruct& Wall() const { return *m_wall; }
  TMatStruct& Roof() const { return *m_roof; }

  // Areas of the box (m²).
  double WinArea(int o) const { return sides[o].winW * sides[o].winH; }
  double WallArea(int o) const { return sides[o].length * 3.0 - WinArea(o); }
  double WinAreaTotal() const { return WinArea(0) + WinArea(1) + WinArea(2) + WinArea(3); }
  double WallAreaTotal() const { return WallArea(0) + WallArea(1) + WallArea(2) + WallArea(3); }
  static constexpr double kRoofArea = 80.0;

private:
  TMatStruct* AddStruct(const char* group, int id) {
    TItemGroup* grp = m_ws.m_structLib.GetStructGroup(group);
    if (!grp) {
      grp = new TItemGroup(group);
      grp->SetParent(&m_ws.m_structLib);
      m_ws.m_structLib.AddTail(grp);
    }
    auto* st = new TMatStruct(StrFormat("构造%d", id));
    st->SetIdText(std::to_string(id));
    st->SetUsageName(group);
    st->SetParent(grp);
    grp->AddTail(st);
    return st;
  }
  // Reinforced concrete 200 mm and extruded polystyrene of `insulationMm`.
  TMatStruct* AddLayered(const char* group, int id, int insulationMm, double rho) {
    TMatStruct* st = AddStruct(group, id);
    const struct {
      const char* name;
      int mm;
      double lambda, s, density;
    } layers[] = {{"钢筋混凝土", 200, 1.74, 17.2, 2500}, {"挤塑聚苯板", insulationMm, 0.03, 0.54, 30}};
    for (const auto& l : layers) {
      auto* m = new TMaterial(l.name);
      m->SetId(std::to_string(100 + m_mats.size()));
      m->SetConductivity(l.lambda);
      m->SetHeatStoreCoef(l.s);
      m->SetDensity(l.density);
      m_mats.push_back(m);
      TMatLayer layer;
      layer.SetMatId(m->GetId());
      layer.SetThick(l.mm);
      layer.SetAdjust(1.0);
      layer.SetMaterial(m, false);
      st->GetLayers().AddTail(layer);
    }
    st->SetUValue(st->CalcK());
    st->SetRou(rho);
    return st;
  }

  TWorkSet m_ws;
  QuantityBuilding m_qb;
  TMatStruct* m_wall = nullptr;
  TMatStruct* m_roof = nullptr;
  std::vector<TMaterial*> m_mats;
};

// The opaque gain (W) of an element of the box at hour h with the Guizhou equivalent temperature
// 26 + f (t_sa(h − ξ) − 26), f = 8.7 ρ / (ν K), or the Jiangsu one t̄_sa + f (t_sa(h − ξ) − t̄_sa),
// f = 8.7 / (ν K), for irradiance kTol in hours 6 to 18.
// The construction's absorptance is `rho`.
template <class Te>
double OpaqueGainRho(const TMatStruct& st, double rho, double area, int h, Te te, bool guizhou) {
  const TPeriodicThermal periodic(st);
  const int xi = static_cast<int>(std::lround(periodic.CalcDelay()));
  const double nu = periodic.CalcV();
  const double k = st.OnlyGetUValue();
  auto tsa = [&](int hour) { return te(hour) + rho * (hour >= 6 && hour <= 18 ? kTol : 0.0) / 19.0; };
  const int lagged = ((h - xi) % 24 + 24) % 24;
  double teq;
  if (guizhou) {
    teq = 26.0 + 8.7 * rho / (nu * k) * (tsa(lagged) - 26.0);
  } else {
    double mean = 0.0;
    for (int i = 0; i < 24; ++i)
      mean += tsa(i) / 24.0;
    teq = mean + 8.7 / (nu * k) * (tsa(lagged) - mean);
  }
  return k * area * (teq - 26.0);
}

template <class Te>
double OpaqueGain(const TMatStruct& st, double area, int h, Te te, bool guizhou) {
  return OpaqueGainRho(st, st.GetRou(false), area, h, te, guizhou);
}

// Whether direct sun reaches a window without shading on the wall of orientation o (east, south,
// west, north) at hour h: the sun is up and in front of the facade (facade directions from south,
// positive toward west: east −π/2, south 0, west π/2, north π).
inline bool SunInFront(int o, int h, double latitude) {
  double altitude = 0.0, azimuth = 0.0;
  CalSunVector(altitude, azimuth, latitude, h);
  const double facades[4] = {-std::numbers::pi / 2, 0.0, std::numbers::pi / 2, std::numbers::pi};
  return altitude > 0.0 && std::cos(azimuth - facades[o]) > 0.0;
}

} // namespace qhqrtest

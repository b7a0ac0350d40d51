// CHeatTranSubItem.cpp - which model call a sub-item of the heating-consumption settings makes for
// its enclosure type, under which model modes, and the rule that turns an item's collected elements
// into one K and one area.
#include "checktools/CHeatTranSubItem.h"

#include "checktools/CQHeatSettings.h"

#include "settings/CQxcsItemEx.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "model/ModelModes.h"
#include "model/SCalItem.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "model/SEnergySimulator.h"
#include "settings/CCurEnvSetting.h"
#include "settings/TWorkSet.h"

#include "base/NumberText.h"

#include <cmath>
#include <cstdlib>

namespace {

using Mode = CModelModeGuard<>;

Vesk::OrientType Orient(int o) { return static_cast<Vesk::OrientType>(o); }

// A ground item built here: storey none, weight the area, K by the attribute or the given value.
void AddGroundItem(SEBuilding& b, SCalMeanValue& acc, double area, double k, const char* attrib, const char* group) {
  if (area <= 0.0001)
    return;
  double v = 0.0;
  if (b.CalAttrib(attrib, v) == 1)
    k = v;
  auto* item = new SCalItem;
  item->m_dWeight = area;
  item->m_dK = k;
  if (TWorkSet* ws = b.GetWorkSet())
    if (TMatStruct* st = ws->m_structLib.GetAppliedStruct(-1, group))
      item->m_iStructId = static_cast<int>(st->GetId());
  acc.Append(item);
}


void AddStoreys(const SEBuilding& b, SCalMeanValue& acc, int o, int type, bool hs, bool (*pick)(int)) {
  const XList<SEStorey>& storeys = b.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i)
    if (pick(storeys[i].GetStoreyIndex()))
      storeys[i].AddEnclosureK(acc, Orient(o), type, hs);
}

int LowestStorey(const SEBuilding& b) {
  const XList<SEStorey>& storeys = b.GetStoreys();
  int lowest = 0;
  for (int i = 0; i < storeys.Length(); ++i)
    if (i == 0 || storeys[i].GetStoreyIndex() < lowest)
      lowest = storeys[i].GetStoreyIndex();
  return lowest;
}

void RoofRule(const SEBuilding& b, SCalMeanValue& acc, int o, int type, bool hs, int bay) {
  auto above1 = [](int n) { return n > 1; };
  if (bay == 0) {
    {
      const Mode m(g_iBaySlabMode, 2);
      b.GetEnclosureK(acc, Orient(o), type, hs);
    }
    const Mode m(g_iBaySlabMode, 1);
    AddStoreys(b, acc, o, type, hs, above1);
  } else if (bay == 1) {
    AddStoreys(b, acc, o, type, hs, above1);
  } else {
    b.GetEnclosureK(acc, Orient(o), type, hs);
  }
}

} // namespace

double QHeatOutsideTemp(SEnergySimulator& engine) {
  double te = engine.m_dModCoefs[1];
  if (te < -300.0) {
    if (CCurEnvSetting* env = engine.GetEnvSetting()) {
      double v = 0.0;
      if (env->GetQXCS().GetHeatingPeriodAvgTemp(v))
        te = v;
    }
  }
  return te;
}

double QHeatPerimeterGroundK(double te) {
  if (!(te >= kQHeatNoOutsideTemp))
    return std::nan("");
  return te >= -5.0 - 0.01 ? 0.52 : 0.3;
}

void CHeatTranSubItem::Collect(SEnergySimulator& engine, SCalMeanValue& acc) const {
  SEBuilding* pb = engine.GetBuilding();
  if (!pb)
    return;
  SEBuilding& b = *pb;
  const Mode bay(g_iBaySlabMode, m_iBayWin);
  const int o = m_iOrient, t = m_iEnclsType;
  const bool hs = m_bHeatingSpace;
  switch (t) {
  case 100:
    AddGroundItem(b, acc, b.CalcSideGroundArea(true), QHeatPerimeterGroundK(QHeatOutsideTemp(engine)), "周边地面K", "周边地面");
    break;
  case 101:
    AddGroundItem(b, acc, b.CalcInsideGroundArea(true), 0.3, "非周边地面K", "非周边地面");
    break;
  case 322:
    AddGroundItem(b, acc, b.CalcSideGroundArea(false) - b.CalcSideGroundArea(true),
                  QHeatPerimeterGroundK(QHeatOutsideTemp(engine)), "周边地面K", "周边地面");
    break;
  case 323:
    AddGroundItem(b, acc, b.CalcInsideGroundArea(false) - b.CalcInsideGroundArea(true), 0.3, "非周边地面K",
                  "非周边地面");
    break;
  case 200:
    if (LowestStorey(b) < 0) {
      const XList<SEStorey>& storeys = b.GetStoreys();
      for (int i = 0; i < storeys.Length(); ++i)
        if (storeys[i].GetStoreyIndex() == -1) {
          storeys[i].AddEnclosureK(acc, Orient(o), 13, hs);
          break;
        }
    }
    break;
  case 201:
    if (LowestStorey(b) < 0)
      AddStoreys(b, acc, o, 13, hs, [](int n) { return n < -1; });
    break;
  case 204: {
    const XList<SEStorey>& storeys = b.GetStoreys();
    for (int i = 0; i < storeys.Length(); ++i)
      if (storeys[i].GetStoreyIndex() == 1) {
        storeys[i].AddEnclosureK(acc, Orient(o), 7, hs);
        break;
      }
    break;
  }
  case 205:
    AddStoreys(b, acc, o, 7, hs, [](int n) { return n < 0; });
    break;
  case 206:
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    acc.RemoveItemByStorey(-1);
    break;
  case 325:
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    acc.RemoveItemByStoreyLessEqual(-1);
    break;
  case 216:
  case 217: {
    const Mode m(g_nCalUnHeatSpcTopFlrMode, t == 216 ? 1 : 2);
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    acc.RemoveItemByStorey(-1);
    break;
  }
  case 219: {
    const Mode m(g_nCalUnHeatSpcTopFlrMode, 2);
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    break;
  }
  case 218:
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    break;
  case 207:
    b.GetEnclosureK(acc, Orient(o), 9, hs);
    acc.RemoveItemByStorey(1);
    break;
  case 208:
    b.GetEnclosureK(acc, Orient(-1), 10, false);
    break;
  case 209:
    b.GetEnclosureK(acc, Orient(-1), 9, false);
    break;
  case 7:
    RoofRule(b, acc, o, 22, hs, m_iBayWin);
    RoofRule(b, acc, o, 7, hs, m_iBayWin);
    break;
  case 22:
    RoofRule(b, acc, o, 22, hs, m_iBayWin);
    break;
  case 317: {
    b.GetEnclosureK(acc, Orient(o), 7, false);
    SCalMeanValue heated;
    b.GetEnclosureK(heated, Orient(o), 7, true);
    for (int i = acc.Length() - 1; i >= 0; --i) {
      SCalItem* it = acc[i];
      bool found = false;
      for (int j = 0; j < heated.Length() && !found; ++j)
        found = it->m_pElement && heated[j]->m_pElement == it->m_pElement;
      if (found)
        acc.Remove(i);
    }
    break;
  }
  case 26:
    b.GetEnclosureK(acc, Orient(o), 26, false);
    break;
  default:
    b.GetEnclosureK(acc, Orient(o), t, hs);
    break;
  }
}

void CWinHeatTranSubItem::Collect(SEnergySimulator& engine, SCalMeanValue& acc) const {
  SEBuilding* pb = engine.GetBuilding();
  if (!pb)
    return;
  SEBuilding& b = *pb;
  const int first = acc.Length();
  const int t = m_iEnclsType;
  const Vesk::OrientType o = Orient(m_iOrient);
  auto ext = [&] { b.GetExtWinK(acc, o, m_iGlassLayer, m_bExtShade, m_bHeatingSpace); };
  switch (t) {
  case 19:
  case 304:
  case 307:
    b.GetEnclosureK(acc, o, t, m_bHeatingSpace);
    if (m_iGlassLayer != 0)
      for (int i = acc.Length() - 1; i >= first; --i) {
        TMatStruct* st = acc[i]->GetStruct();
        if (st && st->GetWinNumLayer() != m_iGlassLayer)
          acc.Remove(i);
      }
    break;
  case 214:
  case 215:
  case 315:
  case 316: {
    const Mode a(g_iBayWinMode, 2);
    ext();
    break;
  }
  case 24: {
    const Mode a(g_iBayWinMode, 0), s(g_iStairMode, 1), w(g_iBalcExtWallMode, 5);
    b.GetBalcExtWinK(acc, o, m_iGlassLayer, m_bExtShade, m_bHeatingSpace);
    break;
  }
  case 213: {
    const Mode a(g_iBayWinMode, 1);
    ext();
    break;
  }
  case 221:
  case 222: {
    const Mode a(g_iBayWinMode, 1), s(g_iStairMode, t == 221 ? 2 : 1);
    ext();
    break;
  }
  case 223:
  case 224: {
    const Mode s(g_iStairMode, t == 223 ? 2 : 1);
    ext();
    break;
  }
  case 311:
  case 312:
  case 313:
  case 314: {
    static constexpr int kBalc[] = {1, 2, 4, 3};
    const Mode a(g_iBayWinMode, 1), w(g_iBalcExtWallMode, kBalc[t - 311]);
    ext();
    break;
  }
  case 324: {
    const Mode s(g_iStairMode, 1), w(g_iBalcExtWallMode, 1);
    ext();
    break;
  }
  default:
    ext();
    break;
  }
  for (int i = first; i < acc.Length(); ++i)
    acc[i]->m_dK *= m_dModiKCo;
}

void CWinHeatTranSubItem::CollectSC(SEnergySimulator& engine, SCalMeanValue& acc) const {
  SEBuilding* pb = engine.GetBuilding();
  if (!pb)
    return;
  const int t = m_iEnclsType;
  int win = 0;
  if (t == 3 || t == 213 || (t >= 221 && t <= 224) || (t >= 311 && t <= 314) || t == 324)
    win = 1;
  else if (t == 19)
    win = 2;
  else if (t == 304)
    win = 3;
  else if (t == 307)
    win = 4;
  int bay = 1;
  if (t == 214 || t == 215 || t == 315 || t == 316)
    bay = 2;
  else if (t == 324)
    bay = 0;
  int stair = 0;
  if (t == 221 || t == 223)
    stair = 2;
  else if (t == 222 || t == 224 || t == 324)
    stair = 1;
  int balc = 0;
  if (t == 311 || t == 324)
    balc = 1;
  else if (t == 312)
    balc = 2;
  else if (t == 313)
    balc = 4;
  else if (t == 314)
    balc = 3;
  const Mode a(g_nCalWinMode, win), b(g_iBayWinMode, bay), c(g_iStairMode, stair), d(g_iBalcExtWallMode, balc);
  pb->GetWinKSC(acc, 1, Orient(m_iOrient), 0);
}

void CWinHeatTranSubItem::CollectBalconySC(SEnergySimulator& engine, SCalMeanValue& acc) const {
  SEBuilding* pb = engine.GetBuilding();
  const int t = m_iEnclsType;
  if (!pb || t == 3)
    return;
  const int win = t == 19 ? 2 : t == 304 ? 3 : t == 307 ? 4 : 0;
  const Mode a(g_nCalWinMode, win);
  pb->AddCalBalcExtWinKSC(acc, 1, Orient(m_iOrient), 0);
}

double CalcQHeatItemKF(SEnergySimulator& engine, CQHeatItem& item, SCalMeanValue& acc) {
  acc.Reset();
  for (const auto& sub : item.SubItems)
    sub->Collect(engine, acc);

  bool balconyOnly = true;
  for (const auto& sub : item.SubItems) {
    const int t = sub->m_iEnclsType;
    if (t != 18 && t != 303 && t != 306)
      balconyOnly = false;
  }

  int method = 0;
  SEBuilding* b = engine.GetBuilding();
  TWorkSet* ws = engine.GetWorkSet();
  CCurEnvSetting* env = engine.GetEnvSetting();
  if (ws && env && env->GetConsiderRQ() != CCurEnvSetting::YN_YES) {
    const int m = ws->GetThermalMethod();
    if ((m == 4 || m == 6 || m == 7) && !item.SubItems.empty()) {
      const int t = item.SubItems.front()->m_iEnclsType;
      static constexpr int kTypes[] = {1, 18, 21, 16, 17, 301, 302, 303, 306, 318, 319};
      bool applies = false;
      for (int k : kTypes)
        applies = applies || t == k;
      if (m == 6 && (t == 7 || t == 317))
        applies = true;
      if (applies)
        method = m;
    }
  }

  double k = 0.0, f = 0.0;
  auto mergedMean = [&] {
    acc.SumList(false, false);
    acc.SortByWeight();
    k = acc.CalMeanValue(f);
  };
  if (balconyOnly) {
    mergedMean();
  } else if (engine.m_iBldgKind != SEnergySimulator::kDesign) {
    k = acc.CalMeanValue(f);
  } else if (method == 4) {
    k = acc.CalMeanValueScaleLTK(f);
  } else if (method == 7) {
    k = acc.CalMeanValueTolScaleLTK(f);
  } else if (method == 6) {
    const int t = item.SubItems.front()->m_iEnclsType;
    k = (t == 7 || t == 317) ? acc.CalMeanValueBJScaleLTKRoof(f) : acc.CalMeanValueBJScaleLTK(f);
  } else {
    mergedMean();
    if (std::fabs(f) > 0.001)
      k += acc.GetLinearThermalHeat() / f;
  }

  if (!item.ModifyK.empty()) {
    double v = 0.0;
    if (b && b->CalAttrib(item.ModifyK, v) == 1) {
      k = v;
    } else {
      // A number read whole: "1,5" is not 1 (the computed K stays).
      const double n = ParseFiniteDouble(item.ModifyK).value_or(0.0);
      if (n > 0.00001)
        k = n;
    }
  }
  item.K = k;
  item.F = f;
  return k * f;
}

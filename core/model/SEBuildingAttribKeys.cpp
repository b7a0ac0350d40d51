// SEBuildingAttribKeys.cpp - the building's own attribute key table: window ratios, balconies,
// roofs, bay-window slabs, walls, partitions, doors, windows, skylights and the building figures.
//
// Keys are tried in the order below; the first that matches answers. A key is matched exactly, by
// a name with an optional facade suffix (MatchOriAttribKey), or by containing a text. Every
// calculation mode a key sets is put back when the key is answered (CModelModeGuard).
#include "model/SEBuilding.h"

#include "model/CActiveBldFlagGuard.h"
#include "model/CTempThermalMethod.h"
#include "model/LeaveBayWinSlab.h"
#include "model/MatchOriAttribKey.h"
#include "model/ModelContext.h"
#include "model/ModelModes.h"
#include "model/SCalMeanValue.h"
#include "model/SEBuildingStdInfo.h"
#include "model/SELinearThermal.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWindow.h"
#include "model/Skylights.h"

#include "library/ThermalTol.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "VeskOrient.h"

#include <cmath>
#include <limits>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Kind = SEEnclosure::EnclosureType;

// Bit 3 of the standard's flag word: bay-window slab keys may fall back to the library.
constexpr int kOtherFlagSlabLib = 8;
// Bit 12: the gable-wall and joint collectors keep one-heated-side elements only.
constexpr int kOtherFlagHeatedSide = 4096;
// Denominator (m²) below which an area ratio is not available.
constexpr double kNoAreaRatio = 0.0001;
// Area (m²) above which the bridges' heat is spread over a list's K.
constexpr double kBridgeArea = 0.001;
// Solar absorptance over the outer surface coefficient (W/(m²·K)) makes the opaque SC.
constexpr double kOuterSurfaceH = 16.5;
// Shading coefficient to solar heat gain coefficient.
constexpr double kScToShgc = SEOpening::kShgcPerSc;

// Casts a plain facade number, including -1 for all facades, to the type the model calls take. It
// shares its name with the key-matching overload below; the argument list tells them apart.
Vesk::OrientType Ori(int o) { return static_cast<Vesk::OrientType>(o); }

// The skylights are the windows lying in the roof: the windows facing up less the dormers' windows,
// which stand upright on the roof (their items are the dormers', not model elements). The skylight
// checks read these; the roof row of the window ratios keeps the dormers' windows.
struct Skylights {
  SCalMeanValue items;
  double share = 0.0; // the skylights' part of the area of the windows facing up
};

// Collects every window facing up, notes the total weight, then strips the dormers' windows and
// compares. With 12 m² facing up, 3 m² of it in dormers, share is 9 / 12 = 0.75. `added` goes
// straight to GetWinKSC; the K key passes 0 and the SC and SHGC keys pass 1.
Skylights SkylightItems(const SEBuilding& b, int added) {
  Skylights sky;
  b.GetWinKSC(sky.items, added, Vesk::kUp, 0);
  // Must be read before KeepSkylights shortens the same list, or share would come out as 1
  // whenever a skylight is left.
  const double all = sky.items.CalTotalWeight();
  KeepSkylights(sky.items);
  sky.share = all > 0.0 ? sky.items.CalTotalWeight() / all : 0.0;
  return sky;
}

bool Exact(const std::string& key, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (key == n)
      return true;
  return false;
}

// The name with an optional facade suffix; o the facade (-1 all).
bool Ori(const std::string& key, std::initializer_list<const char*> names, int& o) {
  for (const char* n : names)
    if (MatchOriAttribKey(key, n, o))
      return true;
  return false;
}

// Turns a figure into a result code: 1 from the tolerance upward, 0 below it, so zero and negative
// figures count as no value.
int Z(double value) { return value < kTolThermalZero ? 0 : 1; }

// The suffix that names facade o for a composed key; none for all facades.
const char* OriSuffix(int o) {
  // The array order is the facade numbering used with o: 0 east, 1 south, 2 west, 3 north. A
  // composed key for facade 1 thus ends in "-南向"; numbers outside 0 to 3 add nothing.
  static const char* const kSuffix[4] = {"-东向", "-南向", "-西向", "-北向"};
  return o >= 0 && o <= 3 ? kSuffix[o] : "";
}


// Keeps the items that pass.
template <class Pred> void KeepItems(SCalMeanValue& acc, Pred keep) {
  // Works in two passes because removing an item while indexing would shift the later ones and
  // skip some. Null entries are not tested and stay in the list.
  std::vector<SCalItem*> drop;
  for (int i = 0; i < acc.Length(); ++i)
    if (SCalItem* it = acc[i]; it && !keep(*it))
      drop.push_back(it);
  for (SCalItem* it : drop)
    acc.Remove(it);
}

// Splits a wall list in two: the main-part K key keeps what fails this test and the beam and
// column K key keeps what passes. A new structural item type has to be added here to move from one
// to the other.
bool IsBeamColumnPart(const SCalItem& it) {
  return it.m_iType == SCalItem::kColumnStart || it.m_iType == SCalItem::kColumnEnd ||
         it.m_iType == SCalItem::kGirder || it.m_iType == SCalItem::kLintel ||
         it.m_iType == SCalItem::kColumnMid;
}

// K mean of a list plus its bridges' heat over its area.
double MeanKWithBridges(const SCalMeanValue& acc) {
  // For example, a mean K of 0.50 over 200 m² with 20 W/K of bridge heat gives 0.50 + 20 / 200 =
  // 0.60. At or below kBridgeArea the bridge term is left out, which also keeps the division away
  // from zero.
  double area = 0.0;
  double k = acc.CalMeanValue(area);
  if (std::fabs(area) > kBridgeArea)
    k += acc.GetLinearThermalHeat() / area;
  return k;
}

enum class Quantity { kK, kD, kMass };

// Bay-window slab library fallback: for a value below the threshold, the first construction of the
// group when the building flag and the standard's bit 3 allow it.
int SlabFallback(const SEBuilding& b, const char* group, bool buildingFlag, Quantity q, double& value) {
  // A value measured from the model wins and the library is not consulted. Below the threshold the
  // value is zeroed first, so each early exit that follows leaves 0 with result 0.
  if (value >= kTolThermalZero)
    return 1;
  value = 0.0;
  if (!buildingFlag || !CVesStdSetting::g_stdSet.HasOtherFlag(kOtherFlagSlabLib) || !b.GetWorkSet())
    return 0;
  TItemGroup* grp = b.GetWorkSet()->m_structLib.GetStructGroup(group);
  TTreeItem** p = grp ? grp->GetFirst() : nullptr;
  // Only the group's first entry is looked at. If it is not a construction the cast gives null and
  // the fallback yields nothing, even when constructions follow it.
  auto* first = p ? dynamic_cast<TMatStruct*>(*p) : nullptr;
  if (!first)
    return 0;
  switch (q) {
  case Quantity::kK:
    value = first->GetUValue(0);
    break;
  case Quantity::kD:
    value = first->GetDValue();
    break;
  case Quantity::kMass:
    value = first->CalcWeightPerArea();
    break;
  }
  // The library figure has to pass the same threshold, so a first construction with a zero figure
  // still reports no value.
  return Z(value);
}

double ListMean(const SCalMeanValue& acc, Quantity q) {
  switch (q) {
  case Quantity::kK:
    return acc.CalMeanValue();
  case Quantity::kD:
    return acc.CalMeanValueEx();
  case Quantity::kMass:
    return acc.CalMeanValueMass();
  }
  // Reached only for a value outside the enumeration; the switch covers all three quantities.
  return 0.0;
}

// The standard's floor-area switches cleared for a scope.
class CBldgAreaFlagsCleared {
public:
  // Records which switches are on before clearing them, so that the destructor turns on exactly
  // those and leaves the ones that were already off alone.
  CBldgAreaFlagsCleared() {
    CVesStdSetting& std = CVesStdSetting::g_stdSet;
    // Stops at bit 30 because shifting 1 into the sign bit of an int is best avoided; m_saved is a
    // plain int mask.
    for (int bit = 0; bit < 31; ++bit)
      if (std.HasBldgAreaFlag(1 << bit))
        m_saved |= 1 << bit;
    std.SetBldgAreaFlag(m_saved, 0);
  }
  ~CBldgAreaFlagsCleared() { CVesStdSetting::g_stdSet.SetBldgAreaFlag(m_saved, 1); }
  // A copy would hold the same mask and switch the flags back on when it dies, possibly while the
  // original scope still needs them cleared.
  CBldgAreaFlagsCleared(const CBldgAreaFlagsCleared&) = delete;
  CBldgAreaFlagsCleared& operator=(const CBldgAreaFlagsCleared&) = delete;

private:
  int m_saved = 0;
};

} // namespace

// Walks the table once and returns true as soon as a key is recognised, even if there is no figure
// for it: result carries that, normally 1 for a figure and 0 for none. On false nothing was
// answered, and result has still been set to 1, so callers must test the return value first. flag
// is only handed on to CalAttrib and CalGroundAttrib.
bool SEBuilding::CalOwnAttrib(const std::string& key, double& value, int& flag, int& result) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  // The standard's bay-window settings are reduced to 0 or 1 here because the mode guards below
  // take them as mode numbers.
  const int bsl = std.IsBayBoards() ? 1 : 0;
  const int bbl = std.IsBayBottomBoard() ? 1 : 0;
  const int bg = std.IsBayGlass() ? 1 : 0;
  const bool b12 = std.HasOtherFlag(kOtherFlagHeatedSide);
  // Only a building in the kBayConverted mode has its bay-window slabs measured from the walls;
  // otherwise the slab keys rest on the library fallback or report no value.
  const bool bay2 = GetBayMode() == kBayConverted;
  // The working set's own settings come first, the current ones stand in without a working set.
  // The pointer can still be null, which is why the keys below test env before using it.
  const CCurEnvSetting* env = m_pWorkSet ? &m_pWorkSet->m_curEnvSetting : GetCurEnvSettingPtr();
  int o = -1;
  result = 1;

  // Encl(type, o, flag) appended to a list.
  auto encl = [&](SCalMeanValue& acc, int type, int orient, bool oneHeated) {
    GetEnclosureK(acc, Ori(orient), type, oneHeated);
  };
  // e: an empty list gives value 0 and result 0.
  auto meanOf = [&](const SCalMeanValue& acc, Quantity q) {
    // Availability depends on the list having items, not on the size of the mean, so a non-empty
    // list whose mean is 0 keeps result 1. This is the difference from zres, which judges the
    // number. It returns true so that a key can return the call directly.
    if (acc.Length() == 0) {
      value = 0.0;
      result = 0;
    } else {
      value = ListMean(acc, q);
    }
    return true;
  };
  auto enclMean = [&](int type, int orient, bool oneHeated, Quantity q) {
    SCalMeanValue acc;
    encl(acc, type, orient, oneHeated);
    return meanOf(acc, q);
  };
  // A mean of a bay-window slab group over the facades asked, with the library fallback.
  // `leaveShallow`: bay-window parts no deeper than the standard's bay depth are left out.
  auto baySlab = [&](std::initializer_list<int> orients, const char* group, bool buildingFlag, Quantity q,
                     bool leaveShallow = false) {
    // Stays 0 when the building is not in the converted bay mode, which sends SlabFallback
    // straight to the library.
    value = 0.0;
    if (bay2) {
      // The mode has to be set before GetExtWallK collects and is put back at the end of this
      // block, before the library is consulted.
      CModelModeGuard mode(g_iBaySlabMode, 2);
      SCalMeanValue acc;
      for (int orient : orients)
        GetExtWallK(acc, Ori(orient));
      // The list holds all walls collected for the facades until this call narrows it to the
      // group's constructions, so it must come before the mean is taken.
      acc.LeaveItemsByStructKey(group, m_pWorkSet);
      if (leaveShallow)
        LeaveBayWinSlab(acc);
      value = ListMean(acc, q);
    }
    result = SlabFallback(*this, group, buildingFlag, q, value);
    return true;
  };
  // Stores the figure unchanged even when it is below the tolerance; only result then says that it
  // does not count.
  auto zres = [&](double v) {
    value = v;
    result = Z(v);
    return true;
  };

  // ---- window ratios, balconies and shading ----
  if (Ori(key, {"窗墙比"}, o)) {
    // Taken before the area mode is changed, so the mode affects only the envelope area in the
    // denominator.
    const double win = CalWinArea(o);
    double env2 = 0.0;
    {
      // A single facade is measured in mode 1 and the whole building in mode 0. The inner block
      // ends the mode before the ratio is formed.
      CModelModeGuard mode(g_iSpcAreaMode, o != -1 ? 1 : 0);
      env2 = CalEnvelopArea(o);
    }
    if (env2 < kTolThermalZero) {
      value = 0.0;
      result = 0;
    } else {
      value = win / env2;
    }
    return true;
  }
  if (Ori(key, {"建筑开窗比"}, o)) {
    value = CalOpenWinRatio(o);
    return true;
  }
  if (Ori(key, {"建筑窗地比"}, o)) {
    value = CalWinGroundRatio();
    return true;
  }
  if (Ori(key, {"凸窗外窗比"}, o)) {
    // Both areas come from the same call and differ only in the bay-window mode, 2 for the
    // numerator and 3 for the denominator. Each has its own block so that the first mode is put
    // back before the second is set. Areas of 6 and 30 m² give 0.2.
    double a = 0.0, b = 0.0;
    {
      CModelModeGuard mode(g_iBayWinAreaMode, 2);
      a = CalWinArea(o);
    }
    {
      CModelModeGuard mode(g_iBayWinAreaMode, 3);
      b = CalWinArea(o);
    }
    if (b < kTolThermalZero) {
      value = 0.0;
      result = 0;
    } else {
      value = a / b;
    }
    return true;
  }
  if (Exact(key, {"最大窗墙比朝向"})) {
    // The answer is the orientation that the call writes into best, stored as a number; the ratio
    // the call works out is not used here.
    Vesk::OrientType best = Ori(-1);
    CalMaxOriWinRatio(best);
    value = best;
    return true;
  }
  if (Ori(key, {"最不利开间窗墙比", "最不利房间窗墙比"}, o)) {
    value = CalWorstSpcWinRatio(o);
    return true;
  }
  if (Ori(key, {"有全遮蔽活动外遮阳"}, o)) {
    CModelModeGuard side(g_iBaySideWinMode, 1);
    CModelModeGuard glass(g_iBayWinMode, bg);
    value = ChkAllCoverInputExtShading(o, 0, 0);
    return true;
  }
  if (Ori(key, {"最小封闭阳台进深"}, o)) {
    bool any = false;
    ScanClosedBalcDepth(o, value, any);
    return true;
  }
  if (Ori(key, {"是否有封闭阳台"}, o)) {
    // The scan needs somewhere to put the depth, but this key answers only whether a closed
    // balcony was found. Finding none is a valid 0 with result 1.
    double depth = 0.0;
    bool any = false;
    ScanClosedBalcDepth(o, depth, any);
    value = any ? 1.0 : 0.0;
    return true;
  }
  if (Ori(key, {"最小阳台进深"}, o)) {
    bool any = false;
    ScanShadeDepthRange(o, value, any);
    return true;
  }
  if (Ori(key, {"是否有阳台遮阳"}, o)) {
    double depth = 0.0;
    bool any = false;
    ScanShadeDepthRange(o, depth, any);
    value = any ? 1.0 : 0.0;
    return true;
  }
  if (Exact(key, {"天窗屋顶比"})) {
    const double env2 = CalEnvelopArea(Vesk::kUp);
    if (env2 < kTolThermalZero) {
      value = 0.0;
      result = 0;
    } else {
      // The upward window area includes the dormers' windows, so it is scaled by the skylights'
      // share. With 12 m² of windows, a share of 0.75 and 100 m² of roof, the ratio is 12 * 0.75 /
      // 100 = 0.09.
      value = CalWinArea(Vesk::kUp) * SkylightItems(*this, 0).share / env2;
    }
    return true;
  }
  // The clauses limit each room's skylights against its own roof: the least favourable room's ratio.
  if (Exact(key, {"房间天窗屋顶比"})) {
    result = LargestRoomSkylightRatio(*this, value);
    return true;
  }

  // ---- roofs and bay-window slabs ----
  if (Exact(key, {"屋顶K", "屋顶K-平均", "屋顶主体K"})) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    // The first argument selects the quantity: 0 the mean K, 10 the K of the main part, and in the
    // keys below 1 for D and 3 for M.
    double k = CalMeanExtWallKD(key == "屋顶主体K" ? 10 : 0, Vesk::kUp);
    // The correction applies to all three roof K names and comes before zres, so the corrected K
    // decides whether there is a value.
    if (env && env->IsModiRoofK())
      k = std.SHRCModiRoofK(SEBuildingStdInfo(*this), k);
    return zres(k);
  }
  if (Exact(key, {"屋顶D", "屋顶D-平均"})) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    return zres(CalMeanExtWallKD(1, Vesk::kUp));
  }
  if (Exact(key, {"屋顶M", "屋顶M-平均"})) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    return zres(CalMeanExtWallKD(3, Vesk::kUp));
  }
  if (Exact(key, {"凸窗顶板2K"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗顶板", GetTopSlab(), Quantity::kK, true);
  if (Exact(key, {"凸窗顶板K", "凸窗顶板K-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗顶板", GetTopSlab(), Quantity::kK);
  if (Exact(key, {"凸窗顶板D", "凸窗顶板D-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗顶板", GetTopSlab(), Quantity::kD);
  if (Exact(key, {"凸窗底板D", "凸窗底板D-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗底板", GetBotSlab(), Quantity::kD);
  if (Ori(key, {"凸窗侧板D"}, o))
    return baySlab({o}, "凸窗侧板", GetSideSlab(), Quantity::kD);
  if (Exact(key, {"屋顶ρ", "屋顶p", "屋顶太阳辐射吸收系数"}))
    return zres(GetMeanRoofAbsorbCo());
  if (Exact(key, {"山墙K", "单元式建筑山墙K"})) {
    SCalMeanValue acc;
    encl(acc, Kind::kGableWall, -1, b12);
    // An empty list goes through meanOf just for its value 0 and result 0. The bridge formula is
    // kept for lists that have items.
    if (acc.Length() == 0)
      return meanOf(acc, Quantity::kK);
    value = MeanKWithBridges(acc);
    return true;
  }

  // ---- external walls ----
  if (Ori(key, {"外墙主体K"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    // Must be in force before the walls are collected. Together with the filter below it keeps the
    // K to the plain wall, without bridges, beams or columns.
    CModelModeGuard bridges(g_nLinearThermalSearch, 0);
    SCalMeanValue acc;
    GetExtWallK(acc, Ori(o));
    KeepItems(acc, [](const SCalItem& it) { return !IsBeamColumnPart(it); });
    return zres(acc.CalMeanValue());
  }
  if (Ori(key, {"梁柱K"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    SCalMeanValue acc;
    // The same collection as for the main-part K but with the opposite filter, and without
    // switching the bridge search to 0.
    GetExtWallK(acc, Ori(o));
    KeepItems(acc, IsBeamColumnPart);
    return zres(acc.CalMeanValue());
  }
  if (Ori(key, {"外墙主体比"}, o)) {
    // The second argument picks the area: 1 the main part only, 0 the whole wall. With 160 m² of
    // main part in 200 m² of wall the ratio is 0.8.
    const double a = CalExtWallArea(Ori(o), 1, 0);
    const double b = CalExtWallArea(Ori(o), 0, 0);
    if (b <= kNoAreaRatio) {
      value = 0.0;
      result = 0;
    } else {
      value = a / b;
    }
    return true;
  }
  if (Ori(key, {"外墙S"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    value = CalExtWallArea(Ori(o), 0, 0);
    return true;
  }
  if (Ori(key, {"外墙主体S"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    value = CalExtWallArea(Ori(o), 1, 0);
    return true;
  }
  if (Ori(key, {"封闭阳台外墙主体S"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    // The third argument, 2, is what separates this key from the one above, which passes 0.
    value = CalExtWallArea(Ori(o), 1, 2);
    return true;
  }
  if (Ori(key, {"外墙K"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    double k = CalMeanExtWallKD(0, Ori(o));
    if (env && env->IsModiWallAvgK()) {
      const SEBuildingStdInfo info(*this);
      const int method = std.GetHeatReflectModiMode();
      // With methods 5 and 6 the correction depends on the facade, so one facade is corrected by
      // itself and the whole building is built up from four. With other methods only the
      // whole-building K is corrected, and a key with a facade keeps its plain mean.
      if (method == 5 || method == 6) {
        if (o >= 0) {
          k = std.SHRCModiWallK(info, k, o);
        } else {
          // The uncorrected whole-building k is replaced by an area-weighted mean of the corrected
          // facade values. Facades with 0.5 over 100 m² and 0.7 over 50 m² give (50 + 35) / 150 =
          // 0.567. No wall area at all gives 0, which zres reports as no value.
          double num = 0.0, den = 0.0;
          for (int i = 0; i < 4; ++i) {
            double area = 0.0;
            // This overload also returns the wall area behind the mean, which becomes the weight
            // in the sums below.
            const double ki = CalMeanExtWallKD(area, 0, Ori(i));
            num += std.SHRCModiWallK(info, ki, i) * area;
            den += area;
          }
          k = den < kTolThermalZero ? 0.0 : num / den;
        }
      } else if (o == -1) {
        k = std.SHRCModiWallK(info, k, -1);
      }
    }
    return zres(k);
  }
  if (Exact(key, {"凸窗侧板2K"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗侧板", GetSideSlab(), Quantity::kK, true);
  if (Exact(key, {"凸窗侧板K", "凸窗侧板K-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗侧板", GetSideSlab(), Quantity::kK);
  if (Ori(key, {"凸窗侧板K"}, o)) {
    // Unlike the exact names above, a side slab K asked for by facade has no library fallback:
    // without measured slabs there is no value.
    if (!bay2) {
      value = 0.0;
      result = 0;
      return true;
    }
    CModelModeGuard mode(g_iBaySlabMode, 2);
    SCalMeanValue acc;
    GetExtWallK(acc, Ori(o));
    acc.LeaveItemsByStructKey("凸窗侧板", m_pWorkSet);
    return zres(acc.CalMeanValue());
  }
  if (Ori(key, {"外墙D"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    const double d = CalMeanExtWallKD(1, Ori(o));
    // The standard may adjust the mean D, and the adjusted figure is the one that zres judges.
    return zres(std.ModiExtWallDModi(SEBuildingStdInfo(*this), d));
  }
  if (Ori(key, {"外墙M"}, o)) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    return zres(CalMeanExtWallKD(3, Ori(o)));
  }
  if (Ori(key, {"外墙ρ", "外墙p", "外墙太阳辐射吸收系数"}, o))
    return zres(GetMeanExWallAbsorbCo(Ori(o)));

  // ---- floors over outdoor air ----
  if (Exact(key, {"挑空楼板K", "挑空楼板K-平均"})) {
    CModelModeGuard slab(g_iBaySlabMode, bbl);
    return zres(CalMeanExtWallKD(0, Vesk::kDown));
  }
  if (Exact(key, {"挑空楼板D", "挑空楼板D-平均"})) {
    CModelModeGuard slab(g_iBaySlabMode, bbl);
    return zres(CalMeanExtWallKD(1, Vesk::kDown));
  }
  if (Exact(key, {"挑空楼板M", "挑空楼板M-平均"})) {
    CModelModeGuard slab(g_iBaySlabMode, bbl);
    return zres(CalMeanExtWallKD(3, Vesk::kDown));
  }
  if (Exact(key, {"挑空楼板主体K"})) {
    // Fixed at 1 whatever the standard's bay bottom board setting, whereas the other floor keys
    // follow that setting through bbl.
    CModelModeGuard slab(g_iBaySlabMode, 1);
    return zres(CalMeanExtWallKD(0, Vesk::kDown));
  }
  if (Exact(key, {"凸窗底板K", "凸窗底板K-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗底板", GetBotSlab(), Quantity::kK);
  if (Exact(key, {"凸窗底板M", "凸窗底板M-平均"}))
    return baySlab({Vesk::kUp, -1, Vesk::kDown}, "凸窗底板", GetBotSlab(), Quantity::kMass);

  // ---- partitions and doors ----
  if (Exact(key, {"采暖与非采暖隔墙K", "采暖与非采暖隔墙K-平均"}))
    return enclMean(Kind::kInnerWall, -1, true, Quantity::kK);
  if (Exact(key, {"采暖与非采暖隔墙D", "采暖与非采暖隔墙D-平均"}))
    return enclMean(Kind::kInnerWall, -1, true, Quantity::kD);
  if (Exact(key, {"采暖与非采暖户墙K", "采暖与非采暖户墙K-平均"})) {
    // Holds thermal method 0 while the K mean is taken. It must stay alive through the return
    // expression, so keep it a named local. The matching D key does without it.
    CTempThermalMethod method(m_pWorkSet, 0);
    // All the party-wall keys collect the same enclosure type, and this mode alone tells them
    // apart: 1 for 户墙, 2 for 分户墙 and 3 for walls between heated and unheated space. Without it
    // they would share one list.
    CModelModeGuard mode(g_nDepartWallMode, 3);
    return enclMean(Kind::kPartyWall, -1, true, Quantity::kK);
  }
  if (Exact(key, {"采暖与非采暖户墙D", "采暖与非采暖户墙D-平均"})) {
    CModelModeGuard mode(g_nDepartWallMode, 3);
    return enclMean(Kind::kPartyWall, -1, true, Quantity::kD);
  }
  if (Exact(key, {"户墙K", "户墙K-平均"})) {
    CModelModeGuard mode(g_nDepartWallMode, 1);
    return enclMean(Kind::kPartyWall, -1, false, Quantity::kK);
  }
  if (Exact(key, {"户墙D", "户墙D-平均"})) {
    CModelModeGuard mode(g_nDepartWallMode, 1);
    return enclMean(Kind::kPartyWall, -1, false, Quantity::kD);
  }
  if (Exact(key, {"分户墙K", "分户墙K-平均"})) {
    CModelModeGuard mode(g_nDepartWallMode, 2);
    return enclMean(Kind::kPartyWall, -1, false, Quantity::kK);
  }
  if (Exact(key, {"分户墙D", "分户墙D-平均"})) {
    CModelModeGuard mode(g_nDepartWallMode, 2);
    return enclMean(Kind::kPartyWall, -1, false, Quantity::kD);
  }
  if (Exact(key, {"户门K", "户门K-平均"}))
    return enclMean(Kind::kEntranceDoor, -1, false, Quantity::kK);
  if (Exact(key, {"所有外门K", "所有外门K-平均"}))
    return enclMean(Kind::kExtDoor, -1, false, Quantity::kK);
  if (Exact(key, {"外门K", "外门K-平均", "采暖空间外门K", "采暖空间外门K-平均"}))
    return enclMean(Kind::kExtDoor, -1, true, Quantity::kK);
  if (Exact(key, {"非采暖空间外门K", "非采暖空间外门K-平均"})) {
    SCalMeanValue acc;
    // Collects all external doors and then filters, because the collector's own switch can ask
    // only for one-heated-side elements, not for their opposite.
    encl(acc, Kind::kExtDoor, -1, false);
    KeepItems(acc, [](const SCalItem& it) {
      const SEEnclosure* door = it.m_pElement;
      // The left space is used if there is one, and the right space only when the left is null. A
      // door with no element or no space at all passes the filter and counts as unheated.
      const SESpace* sp = door ? (door->GetLeftSpace() ? door->GetLeftSpace() : door->GetRightSpace()) : nullptr;
      return !(sp && sp->HasFeature(SESpace::kHeated));
    });
    return meanOf(acc, Quantity::kK);
  }

  // ---- doors and opaque parts of openings ----
  if (Ori(key, {"阳台门K"}, o))
    return enclMean(Kind::kBalconyExtDoor, o, true, Quantity::kK);
  // Two separate tests because the K and ρ names share one collection below and differ only in the
  // value averaged. The second has its own facade variable and is skipped once the first has
  // matched.
  const bool opaqueK = Ori(key, {"外窗非透明部分K", "外门阳台门K"}, o);
  int oRou = -1;
  const bool opaqueRou = !opaqueK && Ori(key, {"外窗非透明部分ρ", "外窗非透明部分P", "外门阳台门ρ", "外门阳台门P"}, oRou);
  if (opaqueK || opaqueRou) {
    const int facing = opaqueK ? o : oRou;
    SCalMeanValue acc;
    // Both door types go into one list, so the answer is a single mean over them and not a mean of
    // two means.
    encl(acc, Kind::kExtDoor, facing, true);
    encl(acc, Kind::kBalconyExtDoor, facing, true);
    if (acc.Length() == 0)
      return meanOf(acc, Quantity::kK);
    value = opaqueK ? acc.CalMeanValue() : acc.CalMeanValue(SCalItem::kValRou);
    return true;
  }
  if (Ori(key, {"外门阳台门SC", "外窗非透明部分SC"}, o)) {
    double k = 0.0, rou = 0.0;
    const std::string suffix = OriSuffix(o);
    // Asks for K and ρ by composed key, so both go through their own rules above. SC is then K * ρ
    // / 16.5: K = 3.3 and ρ = 0.5 give 0.1. If either is missing there is no SC, since a zero
    // factor would pass for a real figure.
    const int rk = CalAttrib("外门阳台门K" + suffix, k, flag);
    const int rr = CalAttrib("外门阳台门P" + suffix, rou, flag);
    if (rk == 1 && rr == 1) {
      value = k * rou / kOuterSurfaceH;
    } else {
      value = 0.0;
      result = 0;
    }
    return true;
  }
  if (Exact(key, {"所有阳台门K", "所有阳台门K-平均"})) {
    SCalMeanValue acc;
    encl(acc, Kind::kBalconyExtDoor, -1, true);
    encl(acc, Kind::kClosedBalconyDoor, -1, true);
    return meanOf(acc, Quantity::kK);
  }
  if (Exact(key, {"外墙-不含非采暖阳台外墙K"})) {
    CModelModeGuard slab(g_iBaySlabMode, bsl);
    SCalMeanValue acc;
    encl(acc, Kind::kExtWall, -1, false);
    if (acc.Length() == 0)
      return meanOf(acc, Quantity::kK);
    // Methods 4, 6 and 7 each have their own scaled mean, used only when the RQ setting is off.
    // All other cases, including a missing working set, which counts as method 0, add the bridges'
    // heat to the plain mean.
    const int method = m_pWorkSet ? m_pWorkSet->GetThermalMethod() : 0;
    const bool rq = env && env->GetConsiderRQ();
    double area = 0.0;
    if (method == 4 && !rq)
      value = acc.CalMeanValueScaleLTK(area);
    else if (method == 6 && !rq)
      value = acc.CalMeanValueBJScaleLTK(area);
    else if (method == 7 && !rq)
      value = acc.CalMeanValueTolScaleLTK(area);
    else
      value = MeanKWithBridges(acc);
    return true;
  }
  if (Exact(key, {"封闭阳台外墙K"}))
    return enclMean(Kind::kBalconyAdjWall, -1, true, Quantity::kK);
  if (Exact(key, {"封闭阳台门K", "封闭阳台门K-平均"}))
    return enclMean(Kind::kClosedBalconyDoor, -1, true, Quantity::kK);
  if (Ori(key, {"封闭阳台窗K"}, o))
    return enclMean(Kind::kClosedBalconyWindow, o, true, Quantity::kK);
  if (Exact(key, {"不采暖楼梯间户门K", "不采暖楼梯间户门K-平均"}))
    return enclMean(Kind::kEntranceDoor, -1, true, Quantity::kK);
  if (Exact(key, {"变形缝K", "变形缝K-平均"})) {
    // Expansion and seismic joint walls are pooled in one list, so the mean runs over both kinds
    // and there is a value as soon as either kind exists.
    SCalMeanValue acc;
    encl(acc, Kind::kExpansionJointWall, -1, b12);
    encl(acc, Kind::kSeismicJointWall, -1, b12);
    return meanOf(acc, Quantity::kK);
  }
  const std::string k = "K";
  if (key == std::string("顶层阳台顶板") + k)
    return result = GetGroupFirstStructK("接触室外顶板", value), true;
  if (key == std::string("首层阳台底板") + k)
    return result = GetGroupFirstStructK("接触室外底板", value), true;
  if (key == std::string("栏板") + k || key == std::string("阳台栏板") + k)
    return enclMean(Kind::kBalconyExtWall, -1, false, Quantity::kK);
  if (key == std::string("接触室外顶板") + k || key == std::string("阳台顶板") + k)
    return enclMean(Kind::kBalconyTopSlab, -1, false, Quantity::kK);
  if (key == std::string("接触室外底板") + k || key == std::string("阳台底板") + k)
    return enclMean(Kind::kBalconyBottomSlab, -1, false, Quantity::kK);

  // ---- windows and skylights ----
  if (Ori(key, {"遮阳率"}, o)) {
    SCalMeanValue acc;
    // An empty list means no windows on that facade and gives result 0; a shading rate of 0 on
    // real windows keeps result 1.
    GetWinKSC(acc, 1, Ori(o), 0);
    if (acc.Length() == 0)
      return meanOf(acc, Quantity::kK);
    value = acc.CalMeanValue(SCalItem::kValSRC);
    return true;
  }
  if (Ori(key, {"凸窗K"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, 2);
    return zres(CalMeanWinKSC(0, Ori(o), 0));
  }
  if (Ori(key, {"有凸窗"}, o)) {
    // Decided on the bay windows' area: a mean K below 1 must still count as bay windows.
    CModelModeGuard mode(g_iBayWinMode, 2);
    SCalMeanValue acc;
    GetWinKSC(acc, 0, Ori(o), 0);
    value = acc.CalTotalWeight() > kTolThermalZero ? 1.0 : 0.0;
    return true;
  }
  if (Ori(key, {"外窗K"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, bg);
    // The first argument chooses the window mean: 0 for K, 1 for SC and 3 for the SHGCz key. The
    // last one is the season, with 0 when none is asked for.
    return zres(CalMeanWinKSC(0, Ori(o), 0));
  }
  if (Ori(key, {"外窗SC"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, bg);
    return zres(CalMeanWinKSC(1, Ori(o), 0));
  }
  if (Ori(key, {"外窗SHGC"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, bg);
    // SHGC is not averaged separately: it is the mean SC times a constant factor, and the
    // threshold is applied after the conversion.
    return zres(CalMeanWinKSC(1, Ori(o), 0) * kScToShgc);
  }
  if (Ori(key, {"外窗SHGCz"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, bg);
    return zres(CalMeanWinKSC(3, Ori(o), 0) * kScToShgc);
  }
  if (Ori(key, {"外窗SHGCg"}, o)) {
    // The glass-only shading coefficient is not among the window means the model computes yet.
    result = -1;
    return true;
  }
  if (Ori(key, {"有活动外遮阳"}, o)) {
    value = ScanActiveShade(o);
    return true;
  }
  if (Ori(key, {"有活动外遮阳2560"}, o)) {
    value = ScanSeasonScFit(o, 0.25, 0.6);
    return true;
  }
  if (Ori(key, {"凸窗SC-夏季"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, 2);
    // Only the summer key needs this guard besides the bay-window mode, and it has to last until
    // the mean has been taken. The winter key works without it.
    CActiveBldFlagGuard summer(m_pWorkSet);
    return zres(CalMeanWinKSC(1, Ori(o), SEWindow::kSummer));
  }
  if (Ori(key, {"凸窗SC-冬季"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, 2);
    return zres(CalMeanWinKSC(1, Ori(o), SEWindow::kWinter));
  }
  if (Ori(key, {"凸窗SC"}, o)) {
    CModelModeGuard mode(g_iBayWinMode, 2);
    return zres(CalMeanWinKSC(1, Ori(o), 0));
  }
  // A return of -1 means the key is not a ground key and the search goes on. Any other code, 0
  // included, is final and becomes the result.
  if (const int ground = CalGroundAttrib(key, value, flag); ground != -1) {
    result = ground;
    return true;
  }
  if (Exact(key, {"天窗K", "天窗K-平均"}))
    return zres(SkylightItems(*this, 0).items.CalMeanValue(SCalItem::kValK));
  if (Exact(key, {"天窗SC", "天窗SC-平均"}))
    return zres(SkylightItems(*this, 1).items.CalMeanValue(SCalItem::kValD2));
  if (Exact(key, {"天窗SHGC", "天窗SHGC-平均"}))
    return zres(SkylightItems(*this, 1).items.CalMeanValue(SCalItem::kValD2) * kScToShgc);

  // ---- building figures ----
  if (Exact(key, {"节能计算面积"}))
    return zres(CalBuildingArea());
  if (Exact(key, {"地上高度"}))
    return zres(CalHeightAboveGround());
  if (Exact(key, {"地下高度"}))
    return zres(CalHeightUnderGround());
  if (Exact(key, {"地上建筑面积"}))
    return zres(CalBudAreaAboveGround());
  if (Exact(key, {"地下建筑面积"})) {
    // Named so that it lives until zres has its figure; the standard's switches come back on as
    // the block ends.
    CBldgAreaFlagsCleared cleared;
    return zres(CalBudAreaUnderGround());
  }
  if (Exact(key, {"地上层数"})) {
    if (!env) {
      value = 0.0;
      result = 0;
      return true;
    }
    // The storey count goes through zres, so a count of 0 is reported as no value.
    return zres(env->GetNumStoreyAboveGround(this));
  }
  if (Exact(key, {"一层层高"})) {
    // Looks for the storey by its index, not by its place in the list, so basements listed first
    // do no harm. A building with no storey of index 1 has no value.
    for (int i = 0; i < m_storeys.Length(); ++i)
      if (m_storeys[i].GetStoreyIndex() == 1)
        return zres(m_storeys[i].GetHeight());
    value = 0.0;
    result = 0;
    return true;
  }
  if (Exact(key, {"地下层数"}))
    return zres(CalNumStoreyUnderGround());
  if (Exact(key, {"楼梯间不封闭"})) {
    value = env && env->IsStairWellNotClosed() ? 1.0 : 0.0;
    // Here 0 is a real answer, so result depends on the settings being available and not on value.
    result = env ? 1 : 0;
    return true;
  }
  if (Exact(key, {"控温面积"}))
    return zres(CalAirControlArea(true));
  if (Exact(key, {"不控温面积"}))
    return zres(CalAirControlArea(false));
  if (Ori(key, {"可见光透射比", "最小可见光透射比"}, o)) {
    // Filled by the call but not needed for this figure; it exists only because the call requires
    // it.
    std::string label;
    return zres(GetVisTransmit(Ori(o), label));
  }
  if (Exact(key, {"幕墙面积"})) {
    // m², the building's glass curtain walls on the four facades; 0 is a figure (none).
    double curtain = 0.0, single = 0.0;
    // The returned flag about unknown glass layers is ignored, because this key reports only the
    // curtain-wall area and not the single-glazed part.
    CalCurtainGlazing(-1, curtain, single);
    value = curtain;
    result = 1;
    return true;
  }
  if (Ori(key, {"幕墙非中空玻璃比"}, o)) {
    // The single-glazed curtain walls of a facade over its transparent area (windows, glazed doors
    // and curtain walls); no figure when a curtain wall's glass layers are not known.
    double curtain = 0.0, single = 0.0;
    const bool known = CalCurtainGlazing(o, curtain, single);
    const double transparent = CalWinArea(o);
    // Three outcomes: NaN when the glass is not known, 0 when the facade has no transparent area,
    // otherwise the ratio, such as 30 / 120 = 0.25. result is 1 in all three, so a caller has to
    // check for NaN itself.
    value = !known ? std::numeric_limits<double>::quiet_NaN() : transparent > 0.0 ? single / transparent : 0.0;
    result = 1;
    return true;
  }
  if (Exact(key, {"幕墙独立通风"})) {
    value = env && env->IsCurtainWallWithVentilation() ? 1.0 : 0.0;
    result = env ? 1 : 0;
    return true;
  }
  if (Exact(key, {"窗墙比-最大"}))
    return zres(CalMaxWinRatio());
  if (Ori(key, {"窗墙比-套间-次大"}, o)) {
    // The dwellings are the working set's air-conditioning systems.
    double ratio = 0.0;
    // A false return means there is no such ratio, which is kept apart from a ratio that was found
    // and is then judged by zres.
    if (!CalSecondaryDepartWinRatio(Ori(o), ratio)) {
      value = 0.0;
      result = 0;
      return true;
    }
    return zres(ratio);
  }
  // A containing test, so it has to stay after the exact and facade forms of the window SC key,
  // which it would otherwise swallow. It catches longer names that include this text and takes the
  // result code from the call.
  if (key.find("外窗SC") != std::string::npos) {
    result = _CalAttribWinSC(key, value);
    return true;
  }
  if (Exact(key, {"室内空气露点温度"})) {
    // The rules' dew-point check knows the indoor design conditions; parameters that give no dew
    // point leave the key without a value rather than with a NaN.
    const double dew = GetIndoorDewPoint();
    // The finite test covers infinities as well as NaN. value and result are set from the same
    // test, so a 0 °C dew point, which has result 1, can be told from a missing one.
    value = std::isfinite(dew) ? dew : 0.0;
    result = std::isfinite(dew) ? 1 : 0;
    return true;
  }
  return false;
}

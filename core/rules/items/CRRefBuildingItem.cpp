// CRRefBuildingItem.cpp - the reference values, the limits of the child items and the scaling of
// windows and envelope that make the reference building.
#include "rules/items/CRRefBuildingItem.h"

#include "rules/items/CRShapeCoefItem.h"
#include "rules/items/CRTradeOffItem.h"
#include "rules/items/CRWinKRoomItem.h"
#include "rules/items/CRWinSCRoomItem.h"

#include "model/CSetEnclosureKScanner.h"
#include "model/SEBuilding.h"
#include "model/SEEnclosure.h"

#include "base/AdsOut.h"
#include "base/SaidOnce.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "library/CompareFloat.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// Shapes a building into the reference one in two ways: geometry shrinks until the shape
// coefficient and window ratios meet their limits, and thermal values are overwritten.
// SetAttrValue stores assigned values in m_values and raises bits in m_overBits; SetThermProp
// later pushes just the groups whose bits are up. SetThermPropEx skips that store and works from
// the freshly evaluated attributes of the child items. AttrLimitVar2Value writes the attribute
// limits that ModWinRatio and, without a child limit, ModShapeCoef read, so limits given as
// variables must be evaluated before either runs.
IMPLEMENT_DYNAMIC(CRRefBuildingItem, CObject)

namespace {

using Kind = SEEnclosure::EnclosureType;
using Bit = CRRefBuildingItem::OverBit;

// A value the rule file must write before it is read.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// The reference values: key, bit, default. The index in this table is the value's slot.
struct SRefKey {
  // Must be unique in the table, because the lookup stops at the first match.
  const char* key;
  // Rows may share a bit, as a K does with its D or SC. Raising it for one row sends the whole
  // group, the other row at its default: with only 屋顶K assigned as 0.5, SetRoofKD gets 0.5 and -1.
  Bit bit;
  // The NaN default suits groups of a single key, where a raised bit proves that the value was
  // written. A group of two keys needs a number here, since one of them can stay unassigned.
  double def;
};
// The array length is fixed by kValueCount. Removing a row without lowering that count leaves a
// null key at the end, which the strcmp in SlotOf would read.
constexpr SRefKey kRefKeys[CRRefBuildingItem::kValueCount] = {
    {"屋顶K", Bit::kRoofKD, -1},          {"屋顶D", Bit::kRoofKD, -1},
    {"外墙K", Bit::kExtWallKD, -1},       {"外墙D", Bit::kExtWallKD, -1},
    {"屋顶ρ", Bit::kRoofRou, 0},          {"外墙ρ", Bit::kExtWallRou, 0},
    {"外窗K", Bit::kExtWin, -1},          {"外窗SC", Bit::kExtWin, -1},
    {"天窗K", Bit::kSkyWin, -1},          {"天窗SC", Bit::kSkyWin, -1},
    {"外窗K-东向", Bit::kExtWinEast, -1}, {"外窗SC-东向", Bit::kExtWinEast, -1},
    {"外窗K-南向", Bit::kExtWinSouth, -1}, {"外窗SC-南向", Bit::kExtWinSouth, -1},
    {"外窗K-西向", Bit::kExtWinWest, -1}, {"外窗SC-西向", Bit::kExtWinWest, -1},
    {"外窗K-北向", Bit::kExtWinNorth, -1}, {"外窗SC-北向", Bit::kExtWinNorth, -1},
    {"凸窗K-东向", Bit::kBayWinEast, -1}, {"凸窗SC-东向", Bit::kBayWinEast, -1},
    {"凸窗K-南向", Bit::kBayWinSouth, -1}, {"凸窗SC-南向", Bit::kBayWinSouth, -1},
    {"凸窗K-西向", Bit::kBayWinWest, -1}, {"凸窗SC-西向", Bit::kBayWinWest, -1},
    {"凸窗K-北向", Bit::kBayWinNorth, -1}, {"凸窗SC-北向", Bit::kBayWinNorth, -1},
    {"周边地面K", Bit::kSideGroundK, -1}, {"非周边地面K", Bit::kGroundK, -1},
    {"地下墙K", Bit::kGroundWallK, -1},   {"周边地面R", Bit::kSideGroundR, 0},
    {"非周边地面R", Bit::kOtherGroundR, 0}, {"地面R", Bit::kGroundR, 0},
    {"地下墙R", Bit::kGroundWallR, 0},    {"挑空楼板K", Bit::kOverhangFloorK, kNoValue},
    {"楼板K", Bit::kFloorK, kNoValue},    {"户墙K", Bit::kPartyWallK, kNoValue},
    {"内墙K", Bit::kInnerWallK, kNoValue}, {"外门K", Bit::kExtDoorK, kNoValue},
    {"户门K", Bit::kEntranceDoorK, kNoValue}, {"阳台门K", Bit::kBalconyDoorK, -1},
    {"变形缝K", Bit::kJointWallK, -1},    {"凸窗侧板K", Bit::kBaySlabSideK, -1},
    {"凸窗顶板K", Bit::kBaySlabTopK, -1}, {"凸窗底板K", Bit::kBaySlabBotK, -1},
};

// The slot of a key; -1 for none.
int SlotOf(const char* key) {
  for (int i = 0; i < CRRefBuildingItem::kValueCount; ++i)
    if (std::strcmp(kRefKeys[i].key, key) == 0)
      return i;
  return -1;
}

// The orientation texts of the child limits in the order the building takes them.
struct SOri {
  const char* text;
  int orient;
};
// The texts become key suffixes such as "-南向" and must match the rule file byte for byte.
constexpr SOri kChildOrients[] = {{"南向", Vesk::kSouth}, {"东向", Vesk::kEast}, {"西向", Vesk::kWest}, {"北向", Vesk::kNorth}};

// A resistance below this gives no K (m²·K/W).
constexpr double kMinR = 0.0001;

// The values a child item's limit attributes set, -1 where none does.
struct SChildLimits {
  explicit SChildLimits(CReportItem& child) : item(child) {}
  // Each listed key (byte comparison) sets its number; a key ending in "R" gives 1/R, only for R
  // above kMinR. Attributes count in state 1 or 4 and in declaration order (a later one wins).
  void Read(const std::vector<std::pair<std::string, double*>>& keys) const {
    const CRItemAttribList& attribs = item.GetAttribs();
    for (int i = 0; i < attribs.Length(); ++i) {
      const CRItemAttrib& a = attribs[i];
      if (!a.HasValue())
        continue;
      for (const auto& [key, slot] : keys) {
        if (a.m_sKey != key)
          continue;
        // K and R keys of one limit usually share a slot, so whichever is declared last decides: K
        // 0.5 followed by R 4 leaves 0.25.
        if (!key.empty() && key.back() == 'R') {
          // The bound also keeps a zero resistance from dividing. The slot then stays as it was,
          // at -1 or at an earlier K.
          if (a.m_dValue > kMinR)
            *slot = 1.0 / a.m_dValue;
        } else {
          *slot = a.m_dValue;
        }
      }
    }
  }
  CReportItem& item;
};

// The K (and R as K) limits of one key stem: "<stem>K" and "<stem>R".
double ReadK(const SChildLimits& c, const std::string& stem) {
  // Stays -1 when neither key has a usable value, which setK in SetThermPropEx takes as no limit.
  // An R of 2.5 comes back as 0.4.
  double k = -1;
  c.Read({{stem + "K", &k}, {stem + "R", &k}});
  return k;
}

// Half away from zero.
int RoundInt(double v) { return static_cast<int>(std::lround(v)); }

// The text of the item's first "FILTER" assignment; empty when none or not a text.
std::string FilterText(CReportItem& item) {
  CRStatementList& st = item.GetStatements();
  for (int i = 0; i < st.Length(); ++i)
    if (const CRVarable* v = st[i].GetVarable())
      if (CompareNoCase(v->GetName(), "FILTER") == 0)
        return v->GetKind() == CROperand::kText ? v->GetText() : std::string();
  return {};
}

} // namespace

// Only the values are filled here. The bits start at kNone, so SetThermProp pushes nothing until
// SetAttrValue has stored something.
CRRefBuildingItem::CRRefBuildingItem() {
  for (int i = 0; i < kValueCount; ++i)
    m_values[i] = kRefKeys[i].def;
}

// The sources run from general to specific and each overwrites the one before: the standard's
// efficiencies, the parent's air change, then the item's own assignments. Moving the statement
// loop up would let the standard win over the rule file.
bool CRRefBuildingItem::InitAttribsFromStatement() {
  const bool ok = CReportItem::InitAttribsFromStatement();
  m_dEERH = CVesStdSetting::g_stdSet.GetHeatEER();
  m_dEERA = CVesStdSetting::g_stdSet.GetCoolEER();
  // Without a trade-off parent, including no parent at all, the cast gives null and the air change
  // keeps its initial 1.5.
  if (const auto* parent = dynamic_cast<const CRTradeOffItem*>(m_pParent))
    m_dAirChange = parent->GetAirChange();
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRVarable* v = m_statements[i].GetVarable();
    if (!v)
      continue;
    const std::string& name = v->GetName();
    double* number = nullptr;
    if (CompareNoCase(name, "EERH") == 0)
      number = &m_dEERH;
    else if (CompareNoCase(name, "EERA") == 0)
      number = &m_dEERA;
    else if (CompareNoCase(name, "AirChange") == 0)
      number = &m_dAirChange;
    if (number) {
      // An assignment of another kind, such as a text, leaves the number from the earlier source
      // in place.
      if (v->GetKind() == CROperand::kInt)
        *number = v->GetInt();
      else if (v->GetKind() == CROperand::kDouble)
        *number = v->GetDouble();
    } else if (CompareNoCase(name, "ClearAllHeatBridge") == 0) {
      m_iClearAllHeatBridge = v->GetInt();
    } else if (CompareNoCase(name, "DeleteAllShading") == 0) {
      m_iDeleteAllShading = v->GetInt();
    }
  }
  return ok;
}

// The pointer handed out leads into m_values, so a write through it changes the stored value at
// once, and it must not outlive the item. A null key counts as unknown.
CRRefBuildingItem::OverBit CRRefBuildingItem::Lookup(const char* key, double*& value) {
  const int slot = key ? SlotOf(key) : -1;
  if (slot < 0)
    return kNone;
  value = &m_values[slot];
  return kRefKeys[slot].bit;
}

// The result tells whether the name belongs to an attribute, not whether a value was stored: a
// wrong state, a key outside the table and a failed evaluation also return true.
bool CRRefBuildingItem::SetAttrValue(CRVarable& assignment, CRVarableList& vars) {
  CRItemAttrib* a = FindAttribByBrief(assignment.GetName().c_str());
  if (!a)
    return false;
  if (a->m_state != CRItemAttrib::kToAssign && a->m_state != CRItemAttrib::kGiven)
    return true;
  double* slot = nullptr;
  const OverBit bit = Lookup(a->m_sKey.c_str(), slot);
  if (bit == kNone)
    return true;
  // Evaluated into a local first, so that a failure leaves both the slot and its bit untouched and
  // SetThermProp does not push a half-set value.
  double value = 0.0;
  if (!assignment.EvaluateAs(vars, value))
    return true;
  *slot = value;
  m_overBits |= bit;
  const CROperand real(a->m_dValue, a->m_nPrec);
  // An existing variable is overwritten in place, so a repeated assignment does not add a second
  // entry of the same name.
  if (CRVarable* v = vars.FindVar(a->m_sBrief))
    *v = real;
  else
    vars.Add(a->m_sBrief, real);
  return true;
}

bool CRRefBuildingItem::AttrLimitVar2Value(const CRVarableList& vars) {
  bool ok = true;
  for (int i = 0; i < m_statements.Length(); ++i) {
    const CRAttribStatement* block = m_statements[i].GetAttrib();
    if (!block)
      continue;
    // The block belongs to the first attribute whose brief equals its name exactly. A block that
    // matches none is passed over and does not make the result false.
    CRItemAttrib* a = nullptr;
    for (int k = 0; k < m_attribs.Length() && !a; ++k)
      if (m_attribs[k].m_sBrief == block->m_sName)
        a = &m_attribs[k];
    if (!a)
      continue;
    for (int k = 0; k < block->Length(); ++k) {
      const CRVarable& v = (*block)[k];
      // These comparisons are case-sensitive, unlike the names read in InitAttribsFromStatement. A
      // skipped entry leaves the attribute's limit as it was.
      if (v.GetName() != "LIMIT" || v.GetKind() != CROperand::kText || v.GetText() == "NONE")
        continue;
      double limit = 0.0;
      if (v.EvaluateAs(vars, limit))
        a->m_dLimit = limit;
      else
        ok = false;
      // From the first failure on every limit is reported: the variables it may read are suspect.
      if (!ok)
        adsout << "\n语法规则错误：发现限值是未计算的变量!";
    }
  }
  return ok;
}

// A limit from a ShapeCoef child takes precedence; the item's own attribute is consulted only when
// the child gives none. The shrinking changes the building and, where it has a work set, that
// set's stored figures together, so the two keep agreeing.
bool CRRefBuildingItem::ModShapeCoef(SEBuilding& building) {
  double limit = 0.0;
  bool found = false;
  for (int i = 0; i < m_children.Length() && !found; ++i) {
    CReportItem& child = m_children[i];
    if (CompareNoCase(child.GetEnKey(), "ShapeCoef") != 0)
      continue;
    // The child's attributes are read right below, so they have to be evaluated for this building
    // first.
    child.EvaluateAttrib(building);
    const CRItemAttribList& attribs = child.GetAttribs();
    for (int k = 0; k < attribs.Length(); ++k)
      if (attribs[k].m_sKey == "限值-体型系数" || attribs[k].m_sKey == "限值-体形系数") {
        limit = attribs[k].m_dValue;
        found = true;
        break;
      }
    // Only the first ShapeCoef child is examined, even when it carries no limit under either
    // spelling of the key.
    break;
  }
  if (!found) {
    const CRItemAttrib* own = FindAttribByKey("体型系数");
    if (!own)
      own = FindAttribByKey("体形系数");
    constexpr int kLessEqual = 6;
    // Any comparison other than "less or equal" gives no upper bound to shrink towards, so the
    // building stays as designed.
    if (!own || own->m_compare != kLessEqual)
      return true;
    limit = own->m_dLimit;
  }
  constexpr double kMinShapeCoef = 0.001; // below it the limit is no limit
  // Written as a negation so that a NaN limit is also treated as none.
  if (!(limit > kMinShapeCoef))
    return true;
  if (const char* missing = CRShapeCoefItem::StoredShapeCoefMissing(&building)) {
    // Its 0 would leave the envelope as designed. The text of figures never stored names the
    // command already.
    SayOnce(StrFormat("\n 无法生成参照建筑(体形系数限值%g)：%s%s", limit, missing,
                      missing == kNoShapeCoefText ? "" : "，请先用[数据提取]命令计算体形系数，并确定保存。"));
    return false;
  }
  // A building without its own work set is measured by the current environment settings, which the
  // code below reads but does not write.
  TWorkSet* ws = building.GetWorkSet();
  CCurEnvSetting* env = ws ? &ws->m_curEnvSetting : GetCurEnvSettingPtr();
  const double shape = env->GetBuildingShapeCoe();
  if (CompareFullValue(shape, limit) <= 0)
    return true;
  // Has to be taken before the stored coefficient is overwritten. The enclosure is scaled by the
  // root because area goes with the square of a length: a coefficient of 0.4 against a limit of
  // 0.3 gives 0.75, a length factor of about 0.866, and a stored surface of 1000 becomes 750.
  const double ratio = limit / shape;
  building.ScaleExtEnclosure(std::sqrt(ratio));
  // Written only to the building's own settings; the current environment, used as a fallback
  // above, may serve other buildings.
  if (ws) {
    env->SetBuildingShapeCoe(limit);
    env->SetBuildingExtSurfArea(env->GetBuildingExtSurfArea() * ratio);
  }
  return true;
}

void CRRefBuildingItem::ModWinRatio(SEBuilding& building) {
  static const struct {
    const char* key;
    int orient;
  } kRatios[] = {{"窗墙比-东向", Vesk::kEast},
                 {"窗墙比-西向", Vesk::kWest},
                 {"窗墙比-南向", Vesk::kSouth},
                 {"窗墙比-北向", Vesk::kNorth},
                 {"天窗屋顶比", Vesk::kUp}};
  constexpr double kMinRatio = 0.000001; // a ratio or limit at or below it is none
  for (const auto& r : kRatios) {
    const CRItemAttrib* a = FindAttribByKey(r.key);
    if (!a)
      continue;
    const double limit = a->m_dLimit;
    // A limit of 1 or more cannot restrict a share of the surface, and the negated form drops NaN
    // as well.
    if (!(limit > kMinRatio && limit < 1.0))
      continue;
    const double ratio = building.CalWinRatio(r.orient);
    // An orientation without windows has nothing to scale, and leaving here also keeps a zero
    // ratio out of the division below.
    if (!(ratio > kMinRatio) || CompareFullValue(ratio, limit) <= 0)
      continue;
    // Width and height both shrink, hence the root: a ratio of 0.5 against a limit of 0.32 gives
    // 0.64, so each side is multiplied by 0.8.
    building.ScaleWinSize(r.orient, std::sqrt(limit / ratio));
    // Only a scaled orientation gets an entry; one already within its limit keeps the ratio it
    // has.
    building.Add2CachedList(r.key, limit, true);
  }
}

// The order of the calls matters where groups overlap: the values for windows of undetermined
// orientation go before those of single orientations, and the common ground resistance goes after
// the two separate ones.
void CRRefBuildingItem::SetThermProp(SEBuilding& b) {
  auto set = [this](Bit bit) { return (m_overBits & bit) != 0; };
  // There is no check for a missing key: a text that is not in kRefKeys gives slot -1 and an index
  // outside m_values. Rename a key in the table and here together.
  auto v = [this](const char* key) { return m_values[SlotOf(key)]; };
  if (set(kRoofKD))
    b.SetRoofKD(v("屋顶K"), v("屋顶D"));
  if (set(kExtWallKD))
    b.SetExtWallKD(v("外墙K"), v("外墙D"));
  if (set(kRoofRou))
    b.SetRoofRadAsorb(v("屋顶ρ"));
  if (set(kExtWallRou))
    b.SetExtWallRadAsorb(v("外墙ρ"));
  if (set(kExtWin))
    b.SetExtWin(Vesk::kOrientUndetermined, v("外窗K"), v("外窗SC"));
  if (set(kSkyWin))
    b.SetExtWin(Vesk::kUp, v("天窗K"), v("天窗SC"));
  // The bay-window values of an orientation follow its plain window values, through the same
  // window operation.
  static const struct {
    Bit bit;
    int orient;
    const char* k;
    const char* sc;
  } kWins[] = {{kExtWinEast, Vesk::kEast, "外窗K-东向", "外窗SC-东向"},
               {kExtWinSouth, Vesk::kSouth, "外窗K-南向", "外窗SC-南向"},
               {kExtWinWest, Vesk::kWest, "外窗K-西向", "外窗SC-西向"},
               {kExtWinNorth, Vesk::kNorth, "外窗K-北向", "外窗SC-北向"},
               {kBayWinEast, Vesk::kEast, "凸窗K-东向", "凸窗SC-东向"},
               {kBayWinSouth, Vesk::kSouth, "凸窗K-南向", "凸窗SC-南向"},
               {kBayWinWest, Vesk::kWest, "凸窗K-西向", "凸窗SC-西向"},
               {kBayWinNorth, Vesk::kNorth, "凸窗K-北向", "凸窗SC-北向"}};
  for (const auto& w : kWins)
    if (set(w.bit))
      b.SetExtWin(w.orient, v(w.k), v(w.sc));
  if (set(kSideGroundK))
    b.SetEnclosureK(Kind::kPerimeterGround, v("周边地面K"));
  if (set(kGroundK))
    b.SetEnclosureK(Kind::kGroundFloor, v("非周边地面K"));
  if (set(kGroundWallK))
    b.SetEnclosureK(Kind::kUndergroundWall, v("地下墙K"));
  if (set(kSideGroundR))
    b.SetSideGroundR(v("周边地面R"));
  if (set(kOtherGroundR))
    b.SetGroundR(v("非周边地面R"));
  // One resistance serves both ground zones. Coming after the two calls above, it has the last
  // word when the rule file sets a separate value too.
  if (set(kGroundR)) {
    b.SetSideGroundR(v("地面R"));
    b.SetGroundR(v("地面R"));
  }
  if (set(kGroundWallR))
    b.SetGroundWallR(v("地下墙R"));
  if (set(kOverhangFloorK))
    b.SetEnclosureK(Kind::kOverhangFloor, v("挑空楼板K"));
  if (set(kFloorK))
    b.SetEnclosureK(Kind::kFloorSlab, v("楼板K"));
  // The only reference value here passed with the extra true, the argument that setK in
  // SetThermPropEx calls heatedOnly.
  if (set(kPartyWallK))
    b.SetEnclosureK(Kind::kPartyWall, v("户墙K"), true);
  if (set(kInnerWallK))
    b.SetEnclosureK(Kind::kInnerWall, v("内墙K"));
  if (set(kExtDoorK))
    b.SetEnclosureK(Kind::kExtDoor, v("外门K"));
  if (set(kEntranceDoorK))
    b.SetEnclosureK(Kind::kEntranceDoor, v("户门K"));
  if (set(kBalconyDoorK))
    b.SetEnclosureK(Kind::kBalconyExtDoor, v("阳台门K"));
  if (set(kJointWallK))
    b.SetEnclosureK(Kind::kExpansionJointWall, v("变形缝K"));
  if (set(kBaySlabSideK))
    b.SetBaySlabSideK(v("凸窗侧板K"));
  if (set(kBaySlabTopK))
    b.SetBaySlabTopK(v("凸窗顶板K"));
  if (set(kBaySlabBotK))
    b.SetBaySlabBotK(v("凸窗底板K"));
}

// Children act in the order they are declared, so of two that set the same property the later call
// comes last. The two room items change the building themselves; the others are evaluated here and
// their limits handed to the building's setters.
void CRRefBuildingItem::SetThermPropEx(SEBuilding& b) {
  for (int i = 0; i < m_children.Length(); ++i) {
    CReportItem& child = m_children[i];
    const std::string& key = child.GetEnKey();
    auto is = [&key](const char* k) { return CompareNoCase(key, k) == 0; };
    if (is("WinKRoom")) {
      // The key alone is not enough: a child with this key but of another class is skipped, not
      // evaluated as an ordinary limit item.
      if (auto* room = dynamic_cast<CRWinKRoomItem*>(&child))
        room->AdjustRefBuilding(b);
      continue;
    }
    if (is("WinScRoom")) {
      if (auto* room = dynamic_cast<CRWinSCRoomItem*>(&child))
        room->AdjustRefBuilding(b);
      continue;
    }
    // A branch added below has no effect until its key is listed here too. The list keeps
    // unrelated children from being evaluated against the building.
    static const char* const kKnown[] = {"RoofKD",     "WallKD",      "ExtFloorK", "FloorK2",     "DepartWallK",
                                         "WinKSc",     "WinKScSeason", "DepartDoorK", "ExtDoorK", "BalExtDoorK",
                                         "Ground",     "EncFilterSetter"};
    bool known = false;
    for (const char* k : kKnown)
      known = known || is(k);
    if (!known)
      continue;
    child.EvaluateAttrib(b);
    const SChildLimits c(child);
    // An enclosure kind given a K only when a limit gives one: with no K the operation would clear
    // the kind's D.
    auto setK = [&b](Kind kind, double k, bool heatedOnly) {
      // -1 is the mark for "not given", so a K of 0 still passes.
      if (k > -1)
        b.SetEnclosureK(kind, k, heatedOnly);
    };
    if (is("RoofKD")) {
      // Unlike the wall branch, the roof call is made even if no limit was found, with both values
      // at -1.
      double k = -1, d = -1;
      c.Read({{"限值-屋顶K", &k}, {"限值-屋顶R", &k}, {"限值-屋顶D", &d}});
      b.SetRoofKD(k, d);
    } else if (is("WallKD")) {
      for (const SOri& o : kChildOrients) {
        double k = -1, d = -1;
        const std::string suffix = std::string("-") + o.text;
        c.Read({{"限值-外墙K" + suffix, &k}, {"限值-外墙R" + suffix, &k}, {"限值-外墙D" + suffix, &d}});
        // One of the two is enough, and the missing one goes along as -1: a D of 2.5 alone is
        // passed as -1 and 2.5.
        if (k > -1 || d > -1)
          b.SetExtWallKD(o.orient, k, d);
      }
      double k = -1, d = -1;
      c.Read({{"限值-外墙K", &k}, {"限值-外墙R", &k}, {"限值-外墙D", &d}});
      if (k > -1 || d > -1)
        b.SetExtWallKD(k, d);
    } else if (is("ExtFloorK")) {
      setK(Kind::kOverhangFloor, ReadK(c, "限值-挑空楼板"), false);
    } else if (is("FloorK2")) {
      // Limits between heated and unheated space pass true for heatedOnly; the overhanging floor,
      // the exterior door and the balcony door pass false.
      setK(Kind::kFloorSlab, ReadK(c, "限值-采暖与非采暖楼板"), true);
    } else if (is("DepartWallK")) {
      setK(Kind::kPartyWall, ReadK(c, "限值-采暖与非采暖户墙"), true);
    } else if (is("DepartDoorK")) {
      setK(Kind::kEntranceDoor, ReadK(c, "限值-不采暖楼梯间户门"), true);
    } else if (is("ExtDoorK")) {
      setK(Kind::kExtDoor, ReadK(c, "限值-外门"), false);
    } else if (is("BalExtDoorK")) {
      setK(Kind::kBalconyExtDoor, ReadK(c, "限值-阳台门"), false);
    } else if (is("WinKSc")) {
      // Plain and bay windows share the key pattern and differ in the setter. Bay limits go to
      // SetBayWin here, whereas SetThermProp sends its bay values through SetExtWin. A call is
      // made for each orientation, also with nothing found.
      for (const char* stem : {"限值-外窗", "限值-凸窗"}) {
        const bool bay = std::strcmp(stem, "限值-凸窗") == 0;
        for (const SOri& o : kChildOrients) {
          double k = -1, sc = -1;
          const std::string s = stem, suffix = std::string("-") + o.text;
          c.Read({{s + "K" + suffix, &k}, {s + "R" + suffix, &k}, {s + "SC" + suffix, &sc}});
          if (bay)
            b.SetBayWin(o.orient, k, sc);
          else
            b.SetExtWin(o.orient, k, sc);
        }
      }
    } else if (is("WinKScSeason")) {
      // Read once for the item and passed with every orientation, next to the second set of limits
      // from the 特例 keys. The bay window calls further down take no filter.
      const std::string filter = FilterText(child);
      for (const SOri& o : kChildOrients) {
        const std::string suffix = std::string("-") + o.text;
        double k = -1, summer = -1, winter = -1, k2 = -1, summer2 = -1, winter2 = -1;
        c.Read({{"限值-外窗K" + suffix, &k},
                {"限值-外窗R" + suffix, &k},
                {"限值-外窗SC-夏季" + suffix, &summer},
                {"限值-外窗SC-冬季" + suffix, &winter},
                {"限值-特例外窗K" + suffix, &k2},
                {"限值-特例外窗R" + suffix, &k2},
                {"限值-特例外窗SC-夏季" + suffix, &summer2},
                {"限值-特例外窗SC-冬季" + suffix, &winter2}});
        b.SetExtWin(o.orient, k, summer, winter, filter, k2, summer2, winter2);
      }
      for (const SOri& o : kChildOrients) {
        const std::string suffix = std::string("-") + o.text;
        double k = -1, summer = -1, winter = -1;
        c.Read({{"限值-凸窗K" + suffix, &k},
                {"限值-凸窗R" + suffix, &k},
                {"限值-凸窗SC-夏季" + suffix, &summer},
                {"限值-凸窗SC-冬季" + suffix, &winter}});
        b.SetBayWin(o.orient, k, summer, winter);
      }
    } else if (is("Ground")) {
      // Each attribute acts at once, in declaration order.
      const CRItemAttribList& attribs = child.GetAttribs();
      // Nothing is collected first, so a later attribute for the same ground kind calls the setter
      // again after the earlier one.
      for (int k = 0; k < attribs.Length(); ++k) {
        const CRItemAttrib& a = attribs[k];
        if (!a.HasValue())
          continue;
        if (a.m_sKey.empty() || (a.m_sKey.back() != 'R' && a.m_sKey.back() != 'K'))
          continue;
        // The last letter tells resistance from conductance, and the rest of the key names the
        // ground part. "地下墙-控温R" with 5 gives the stem "地下墙-控温" and a K of 0.2.
        const bool isR = a.m_sKey.back() == 'R';
        // Checked before the division, so a zero or tiny resistance leaves the building's value
        // alone.
        if (isR && !(a.m_dValue > kMinR))
          continue;
        const double value = isR ? 1.0 / a.m_dValue : a.m_dValue;
        const std::string stem = a.m_sKey.substr(0, a.m_sKey.size() - 1);
        if (stem == "周边地面-控温") {
          b.SetEnclosureK(Kind::kPerimeterGround, value, true);
        } else if (stem == "非周边地面-控温") {
          b.SetEnclosureK(Kind::kGroundFloor, value, true);
        } else if (stem == "地下墙-控温") {
          b.SetEnclosureK(Kind::kUndergroundWall, value, true);
        } else if (stem == "地面-控温") {
          // Both branches give the two ground kinds the same value; they differ only in which kind
          // is set first.
          if (isR) {
            b.SetEnclosureK(Kind::kPerimeterGround, value, true);
            b.SetEnclosureK(Kind::kGroundFloor, value, true);
          } else {
            b.SetEnclosureK(Kind::kGroundFloor, value, true);
            b.SetEnclosureK(Kind::kPerimeterGround, value, true);
          }
        }
      }
    } else if (is("EncFilterSetter")) {
      // Flag, storeys and type are held as doubles because Read writes through double pointers;
      // they are rounded back to integers in the call. Keys that are absent leave a floor slab, no
      // storey limits and the flag off.
      double k = -1, d = -1, flag = 0, top = CSetEnclosureKScanner::kNoStoreyLimit,
             bottom = CSetEnclosureKScanner::kNoStoreyLimit, type = Kind::kFloorSlab;
      c.Read({{"限值K", &k},
              {"限值R", &k},
              {"限值D", &d},
              {"仅控温与非控温", &flag},
              {"最大楼层号", &top},
              {"最小楼层号", &bottom},
              {"围护类型", &type}});
      // Rounding absorbs small deviations in the figures, so a type stored as 2.9999 becomes 3
      // where a plain cast would give 2.
      b.SetEnclosureK(RoundInt(type), k, d, RoundInt(flag) != 0, RoundInt(top), RoundInt(bottom));
    }
  }
}

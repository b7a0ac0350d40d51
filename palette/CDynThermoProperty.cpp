// CDynThermoProperty.cpp - the thermal figures and their enabled rules.
#include "palette/CDynThermoProperty.h"

#include "app/CurWorkSet.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/CPrBalcony.h"
#include "records/CPrDormer.h"
#include "records/CPrRoof.h"
#include "records/CPrThermoObject.h"
#include "records/CPrWindow.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbBalcony.h"
#include "draftkernel/TDbColumn.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include "cad/AcDbEntity.h"

// Supplies the palette's thermal rows, pairing for each a function that computes the figure with
// one that decides whether the row is enabled for an object. The kFigures table holds these pairs;
// DynMakeThermoMember looks a member number up there and wraps the row in a CFigureProperty, which
// forwards to the two functions. Member 21 is a text rather than a number, so it has its own class
// and is handled before the table is searched.
double DynBalconyWindowK(const AcDbEntity* entity) {
  CPrBalcony balcony;
  balcony.GetDataFrom(entity);
  TWorkSet* ws = GetCurWorkSet();
  if (!ws)
    return 0.0;
  // The library is looked up on each call, so the figure follows a change of the working set; a
  // missing construction gives 0.0 like a missing set.
  TMatStruct* st = ws->m_structLib.GetAppliedStruct(balcony.m_lWinStructID, "阳台外窗");
  return st ? st->GetUValue(0) : 0.0;
}

namespace {

using Number = double (*)(const AcDbEntity*);
using Enabled = bool (*)(AcDbObjectId);

// The class tests of a row: an object that does not open as an entity skips them (answers
// "go on"); otherwise the test decides whether the object is refused.
template <class Refused> bool RefusedByClass(AcDbObjectId id, Refused refused) {
  CDynOpenedEntity ent(id, false);
  // The test runs only on an opened entity, so it never receives null.
  return ent && refused(ent.Get());
}

bool IsWall(const AcDbEntity* e) { return TDbWall::cast(e) != nullptr; }
bool IsOpeningOrCorner(const AcDbEntity* e) { return TDbOpening::cast(e) || TDbCornerWin::cast(e); }

// In thermal-bridge mode a column shows none of the figures the junctions replace.
bool ColumnRefused(AcDbObjectId id) {
  // The mode is asked first, so outside it the object is not opened here.
  return DynThermalBridgeMode() && RefusedByClass(id, [](const AcDbEntity* e) { return TDbColumn::cast(e) != nullptr; });
}

bool EnabledK(AcDbObjectId id) {
  // Class refusals come before the record's own rule: a wall ends here with false, while an id
  // that does not open passes both tests and gets the answer of IsEnableStructK.
  if (ColumnRefused(id) || RefusedByClass(id, [](const AcDbEntity* e) { return IsWall(e) || IsOpeningOrCorner(e); }))
    return false;
  return CPrThermoObject::IsEnableStructK(id) != 0;
}

bool EnabledD(AcDbObjectId id) {
  // Unlike EnabledK, this refuses walls but lets openings and corner windows through to the
  // record's rule.
  if (ColumnRefused(id) || RefusedByClass(id, IsWall))
    return false;
  return CPrThermoObject::IsEnableStructD(id) != 0;
}

bool EnabledSC(AcDbObjectId id) {
  // Columns are not tested here, so thermal-bridge mode has no effect on this row.
  if (RefusedByClass(id, IsOpeningOrCorner))
    return false;
  return CPrThermoObject::IsEnableStructSC(id) != 0;
}

// A transparent roof border (3) has no absorptance.
constexpr int kGlassBorder = 3;

bool EnabledRou(AcDbObjectId id) {
  if (ColumnRefused(id) ||
      RefusedByClass(id, [](const AcDbEntity* e) { return IsWall(e) || CPrRoof::GetBordType(e) == kGlassBorder; }))
    return false;
  return CPrThermoObject::IsEnableStructRou(id) != 0;
}

bool Always(AcDbObjectId) { return true; }

bool EnabledBalconyWindow(AcDbObjectId id) {
  // The switch is read first; with it off, the row is disabled for every object, even an enclosed
  // balcony.
  if (!DynStdBalconySwitch())
    return false;
  CDynOpenedEntity ent(id, false);
  const TDbBalcony* balcony = ent ? TDbBalcony::cast(ent.Get()) : nullptr;
  return balcony && balcony->GetStyle().IsFlagBitSet(TDbBalcony::SBalconyStyle::kEnclosed);
}

struct SFigure {
  // The lookup key: it must be unique, since the search stops at the first match, and 21 would
  // never be reached.
  int number;
  const char* name;
  const char* description;
  Number number_of;
  Enabled enabled;
};

// Constant-initialised: the module's holder reads it while the module's statics are made.
constexpr SFigure kFigures[] = {
    {15, "栏板传热系数", "栏板传热系数", CPrThermoObject::GetStructK, [](AcDbObjectId) { return DynStdBalconySwitch(); }},
    {16, "窗传热系数", "窗传热系数", DynBalconyWindowK, EnabledBalconyWindow},
    {18, "传热系数", "传热系数", CPrThermoObject::GetStructK, EnabledK},
    {19, "热惰性指标", "热惰性指标", CPrThermoObject::GetStructD, EnabledD},
    {20, "自遮阳系数", "自身遮阳系数", CPrThermoObject::GetStructSC, EnabledSC},
    {22, "吸收系数", "太阳辐射吸收系数", CPrThermoObject::GetStructRou, EnabledRou},
    {23, "屋顶传热系数", "屋顶传热系数", CPrDormer::GetRoofStructK, Always},
    {24, "屋顶热惰性", "屋顶热惰性", CPrDormer::GetRoofStructD, Always},
    {25, "外墙传热系数", "外墙传热系数", CPrDormer::GetWallStructK, Always},
    {26, "外墙热惰性", "外墙热惰性", CPrDormer::GetWallStructD, Always},
    {27, "外窗传热系数", "外窗传热系数", CPrDormer::GetWinStructK, Always},
    {28, "外窗遮阳系数", "外窗遮阳系数", CPrDormer::GetWinStructSC, Always},
};

class CFigureProperty final : public CDynNumberProperty, public CDynPropCatThermal {
public:
  explicit CFigureProperty(const SFigure& f) : m_figure(f) {}
  std::string GetDisplayName() const override { return m_figure.name; }
  std::string GetDescription() const override { return m_figure.description; }
  bool IsEnabled(AcDbObjectId id) const override { return m_figure.enabled(id); }
  double GetNumber(const AcDbEntity* entity) const override { return m_figure.number_of(entity); }

private:
  // Kept by reference, which is valid because kFigures has static storage; a row built on the
  // stack would dangle.
  const SFigure& m_figure;
};

// Member 21: the window's environment shading coefficient, a text kept by the window record.
class CEnvShadeProperty final : public CDynProperty, public CDynPropCatThermal {
public:
  std::string GetDisplayName() const override { return "环境遮阳系数"; }
  std::string GetDescription() const override { return "环境遮阳系数"; }
  // Asks the record directly, without the class test of EnabledSC: an opening is refused the
  // self-shading row 20, yet may still show this one.
  bool IsEnabled(AcDbObjectId id) const override { return CPrThermoObject::IsEnableStructSC(id) != 0; }
  bool IsReadOnly() const override { return true; }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    if (!entity)
      return VARIANT();
    return VariantText(CPrWindow::GetEnvShadeCo(entity));
  }
  void SetValue(AcDbEntity*, const VARIANT&) override {}
};

} // namespace

std::unique_ptr<CDynProperty> DynMakeThermoMember(int number, SDynPropParts& parts) {
  if (number == 21) {
    auto p = std::make_unique<CEnvShadeProperty>();
    parts = DynPartsOf(*p);
    return p;
  }
  for (const SFigure& f : kFigures) {
    if (f.number != number)
      continue;
    auto p = std::make_unique<CFigureProperty>(f);
    parts = DynPartsOf(*p);
    return p;
  }
  // Numbers without a row, such as 17, end here with parts left as the caller passed them.
  return nullptr;
}

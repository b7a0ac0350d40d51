// CDynShadingMember.cpp - the shading scheme and the shading record's properties.
#include "palette/CDynShadingMember.h"

#include "app/CurWorkSet.h"
#include "app/TextHelpers.h"
#include "records/CPrExtShadeData.h"
#include "records/CPrExtShadeDataList.h"
#include "records/CPrWindow.h"
#include "records/CWorkSetExtShades.h"

#include "base/StrFormat.h"

#include "cad/AcDbEntity.h"

#include <cstdlib>
#include <utility>

namespace {

// The current working set's shading library; null without one.
CPrExtShadeDataList* CurShadeLibrary() { return CWorkSetExtShades::Of(GetCurWorkSet()); }

// ---- Member 30: the scheme ----

class CSchemeMember final : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  std::string GetDisplayName() const override { return "外遮阳编号"; }
  std::string GetDescription() const override { return "选择外遮阳编号"; }
  bool IsEnabled(AcDbObjectId id) const override { return CPrWindow::IsCanShading(id) != 0; }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    if (!entity)
      return VARIANT();
    return VariantText(CPrExtShadeData::GetName(entity));
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    const std::string name = DynTextOfValue(value);
    CPrExtShadeDataList* lib = CurShadeLibrary();
    const CPrExtShadeData* scheme = lib ? lib->GetExtShadeData(name) : nullptr;
    if (!scheme)
      return; // a name the library does not hold changes nothing
    if (!entity->assertWriteEnabled())
      return;
    if (!scheme->Name.empty()) {
      scheme->SetDataTo(entity);
    } else {
      CPrExtShadeData::SetName(entity, std::string());
      CPrWindow::SetShadingType(entity, SEExtShading::kNone);
    }
  }
  // Without a working set or library: no choices (the adapter offers the single empty one).
  LONG GetCount() const override {
    CPrExtShadeDataList* lib = CurShadeLibrary();
    return lib ? static_cast<LONG>(lib->Length()) : 0;
  }
  std::string GetValueName(LONG index) const override {
    CPrExtShadeDataList* lib = CurShadeLibrary();
    if (!lib || index < 0 || index >= lib->Length())
      return std::string();
    return lib->At(static_cast<int>(index))->Name;
  }
  VARIANT GetValueData(LONG index) const override { return VariantText(GetValueName(index)); }
};

// ---- Members 31 to 52: the shading record, never shown ----

// A choice's text and data.
struct SShadeChoice {
  const char* text;
  LONG data;
};

using ShadeGetter = VARIANT (*)(const AcDbEntity*);
using ShadeSetter = void (*)(AcDbEntity*, const VARIANT&);

struct SShadeMember {
  int number;
  const char* name;
  const char* description;
  VARTYPE type;
  ShadeGetter get;
  ShadeSetter set; // null: read-only
  const SShadeChoice* choices = nullptr; // null: none
  int choiceCount = 0;
};

SESlabShading Slab(const AcDbEntity* e) {
  SESlabShading s;
  CPrWindow::GetSlabShading(e, s);
  return s;
}
template <double SSlabShading::*F> VARIANT GetSlab(const AcDbEntity* e) { return VariantR8(Slab(e).*F); }
template <double SSlabShading::*F> void SetSlab(AcDbEntity* e, const VARIANT& v) {
  const double x = DynDoubleOfValue(v);
  SESlabShading s = Slab(e);
  s.*F = x;
  CPrWindow::SetSlabShading(e, s);
}

SEShutterShading Shutter(const AcDbEntity* e) {
  SEShutterShading s;
  CPrWindow::GetShutShading(e, s);
  return s;
}
template <double SShutterShading::*F> VARIANT GetShut(const AcDbEntity* e) { return VariantR8(Shutter(e).*F); }
template <double SShutterShading::*F> void SetShut(AcDbEntity* e, const VARIANT& v) {
  const double x = DynDoubleOfValue(v);
  SEShutterShading s = Shutter(e);
  s.*F = x;
  CPrWindow::SetShutShading(e, s);
}

SEUserInputShading Input(const AcDbEntity* e) {
  SEUserInputShading s;
  CPrWindow::GetInputShading(e, s);
  return s;
}
VARIANT Text3(double x) { return VariantText(StrFormatC("%.3f", x)); }
template <bool (SUserInputShading::*F)(const double&)> void SetInput(AcDbEntity* e, double x) {
  SEUserInputShading s = Input(e);
  (s.*F)(x);
  CPrWindow::SetInputShading(e, s);
}
template <std::string SUserInputShading::*F> VARIANT GetInputText(const AcDbEntity* e) {
  return VariantText(Input(e).*F);
}
template <std::string SUserInputShading::*F> void SetInputText(AcDbEntity* e, const VARIANT& v) {
  const std::string text = DynTextOfValue(v);
  SEUserInputShading s = Input(e);
  s.*F = text;
  CPrWindow::SetInputShading(e, s);
}

constexpr SShadeChoice kShadeNoYes[] = {{"否", 0}, {"是", 1}};
constexpr SShadeChoice kKinds[] = {{"无外遮阳", 0}, {"平板遮阳", 1}, {"百叶遮阳", 2}, {"活动遮阳", 3}};
constexpr SShadeChoice kLouvreKinds[] = {{"水平", 0}, {"垂直", 1}};

// Constant-initialised: the module's holder reads it while the module's statics are made.
constexpr SShadeMember kShadeMembers[] = {
    {31, "外遮阳类型", "外遮阳类型有：无遮阳、平板遮阳、百叶遮阳和活动遮阳", VT_I8,
     [](const AcDbEntity* e) { return VariantI4(CPrWindow::GetShadingType(e)); },
     [](AcDbEntity* e, const VARIANT& v) {
       CPrWindow::SetShadingType(e, static_cast<SEExtShading::ShadingType>(DynIntOfValue(v)));
     },
     kKinds, 4},
    {32, "Ah", "水平外挑A, (mm)", VT_R8, GetSlab<&SSlabShading::Ah>, SetSlab<&SSlabShading::Ah>, nullptr, 0},
    {33, "Av", "垂直外挑, (mm)", VT_R8, GetSlab<&SSlabShading::Av>, SetSlab<&SSlabShading::Av>, nullptr, 0},
    {34, "Eh", "距离窗上沿，垂直超出窗上沿, (mm)", VT_R8, GetSlab<&SSlabShading::Eh>, SetSlab<&SSlabShading::Eh>, nullptr, 0},
    {35, "Ev", "垂直距离窗边缘，水平超出窗2侧, (mm)", VT_R8, GetSlab<&SSlabShading::Ev>, SetSlab<&SSlabShading::Ev>, nullptr, 0},
    {36, "Dh", "挡板高, (mm)", VT_R8, GetSlab<&SSlabShading::Dh>, SetSlab<&SSlabShading::Dh>, nullptr, 0},
    {37, "η*", "透光比0~1", VT_BSTR, [](const AcDbEntity* e) { return VariantText(DoubleToStr(Slab(e).nStar, 3, true)); },
     [](AcDbEntity*, const VARIANT&) {}, nullptr, 0},
    {38, "是否活动遮阳", "是否为活动遮阳", VT_I8, [](const AcDbEntity* e) { return VariantI4(CPrExtShadeData::IsActivity(e)); },
     [](AcDbEntity* e, const VARIANT& v) { CPrExtShadeData::SetActivity(e, DynIntOfValue(v)); }, kShadeNoYes, 2},
    {39, "百叶遮阳类型", "百叶遮阳类型，水平或垂直", VT_I8, [](const AcDbEntity* e) { return VariantI4(Shutter(e).Type); },
     [](AcDbEntity* e, const VARIANT& v) {
       const LONG type = DynIntOfValue(v);
       SEShutterShading s = Shutter(e);
       s.Type = type;
       CPrWindow::SetShutShading(e, s);
     },
     kLouvreKinds, 2},
    {40, "外挑A", "外挑A, (mm)", VT_R8, GetShut<&SShutterShading::Extrude>, SetShut<&SShutterShading::Extrude>, nullptr, 0},
    {41, "间隔D", "间隔D=B+C, (mm)", VT_R8, GetShut<&SShutterShading::Spacing>, SetShut<&SShutterShading::Spacing>, nullptr, 0},
    {42, "下垂C", "下垂C, (mm)", VT_R8, GetShut<&SShutterShading::Droop>, SetShut<&SShutterShading::Droop>, nullptr, 0},
    {43, "净间隔B", "净间隔B, 下垂>间隔时, B=0, (B=D-C), (mm)", VT_R8,
     [](const AcDbEntity* e) {
       CPrShutterShading s;
       static_cast<SEShutterShading&>(s) = Shutter(e);
       return VariantR8(s.CalcNetSpacing());
     },
     nullptr, nullptr, 0},
    {44, "外挑A", "外挑A, (mm)", VT_R8, GetShut<&SShutterShading::Extrude>, SetShut<&SShutterShading::Extrude>, nullptr, 0},
    {45, "间隔B", "间隔B, (mm)", VT_R8, GetShut<&SShutterShading::Spacing>, SetShut<&SShutterShading::Spacing>, nullptr, 0},
    {46, "η*", "透光比0~1", VT_BSTR, [](const AcDbEntity* e) { return Text3(Shutter(e).iCount / 1000.0); },
     [](AcDbEntity*, const VARIANT&) {}, nullptr, 0},
    {47, "夏季遮阳系数", "夏季外遮阳系数", VT_BSTR, [](const AcDbEntity* e) { return Text3(Input(e).GetSummerSC()); },
     [](AcDbEntity* e, const VARIANT& v) { SetInput<&SUserInputShading::SetSummerSC>(e, DynNumberOfText("夏季遮阳系数", v)); },
     nullptr, 0},
    {48, "冬季遮阳系数", "冬季外遮阳系数", VT_BSTR, [](const AcDbEntity* e) { return Text3(Input(e).GetWinterSC()); },
     [](AcDbEntity* e, const VARIANT& v) { SetInput<&SUserInputShading::SetWinterSC>(e, DynNumberOfText("冬季遮阳系数", v)); },
     nullptr, 0},
    {49, "平均外遮阳系数", "平均外遮阳系数", VT_BSTR, [](const AcDbEntity* e) { return Text3(Input(e).GetAvgSC()); },
     nullptr, nullptr, 0},
    {50, "η*", "透光比0~1", VT_BSTR, [](const AcDbEntity* e) { return Text3(Input(e).GetTransparency()); },
     [](AcDbEntity* e, const VARIANT& v) {
       const double x = DynNumberOfText("η*", v);
       SEUserInputShading s = Input(e);
       s.SetTransparency(x);
       CPrWindow::SetInputShading(e, s);
     },
     nullptr, 0},
    {51, "备注", "备注说明", VT_BSTR, GetInputText<&SUserInputShading::Desc>, SetInputText<&SUserInputShading::Desc>, nullptr, 0},
    {52, "厂家信息", "厂家信息", VT_BSTR, GetInputText<&SUserInputShading::ManuInfo>,
     SetInputText<&SUserInputShading::ManuInfo>, nullptr, 0},
};

// The members' behaviour over any family base of the category "外遮阳".
template <class Base> class TShadeMember : public Base {
public:
  template <class... A> explicit TShadeMember(const SShadeMember& m, A... args) : Base(args...), m_member(m) {}
  std::string GetDisplayName() const override { return m_member.name; }
  std::string GetDescription() const override { return m_member.description; }
  // The host never shows them.
  bool IsEnabled(AcDbObjectId) const override { return false; }
  bool IsReadOnly() const override { return m_member.set == nullptr; }
  VARTYPE GetValueType() const override { return m_member.type; }
  VARIANT GetValue(const AcDbEntity* entity) const override {
    return entity ? m_member.get(entity) : VARIANT();
  }
  void SetValue(AcDbEntity* entity, const VARIANT& value) override {
    if (m_member.set)
      m_member.set(entity, value);
  }

protected:
  const SShadeMember& m_member;
};

template <class Base> class TShadeChoiceMember final : public TShadeMember<Base> {
public:
  using TShadeMember<Base>::TShadeMember;
  LONG GetCount() const override { return this->m_member.choiceCount; }
  std::string GetValueName(LONG index) const override {
    return Valid(index) ? this->m_member.choices[index].text : std::string();
  }
  VARIANT GetValueData(LONG index) const override {
    return VariantI4(Valid(index) ? this->m_member.choices[index].data : -1);
  }

private:
  bool Valid(LONG index) const { return index >= 0 && index < this->m_member.choiceCount; }
};

template <class T, class... A> std::unique_ptr<CDynProperty> MakeShading(SDynPropParts& parts, A&&... args) {
  auto p = std::make_unique<T>(std::forward<A>(args)...);
  parts = DynPartsOf(*p);
  return p;
}

using Shading = CDynPropCatShading;

// The record indices of the plain indexed members, as their family keeps them.
int IndexOf(int number) {
  switch (number) {
  case 32: return 0;
  case 33: return 2;
  case 34: return 1;
  case 35: return 3;
  case 36: return 4;
  case 47: return 0;
  case 48: return 1;
  case 49: return 2;
  case 50: return 3;
  default: return number - 39; // 40 to 45: 1 to 6
  }
}

} // namespace

std::unique_ptr<CDynProperty> DynMakeShadingMember(int number, SDynPropParts& parts) {
  if (number == 30)
    return MakeShading<CSchemeMember>(parts);
  for (const SShadeMember& m : kShadeMembers) {
    if (m.number != number)
      continue;
    if (number == 39)
      return MakeShading<TShadeChoiceMember<TDynLouvreTypeProperty<Shading>>>(parts, m);
    if (m.choices)
      return MakeShading<TShadeChoiceMember<TDynChoiceProperty<Shading>>>(parts, m);
    if ((number >= 32 && number <= 36) || (number >= 40 && number <= 50 && number != 46))
      return MakeShading<TShadeMember<TDynIndexedProperty<Shading>>>(parts, m, IndexOf(number));
    return MakeShading<TShadeMember<TDynPlainProperty<Shading>>>(parts, m);
  }
  return nullptr;
}

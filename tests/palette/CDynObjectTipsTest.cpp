// CDynObjectTipsTest.cpp - the tip lines of drawing objects through the registered adapters: the
// value texts by type and by choice, disabled properties, entities of a class and its base class,
// and the host's sinks kept across a query.
#include "PaletteFixture.h"

#include "palette/CDynObjectTips.h"
#include "palette/CDynPropAdapter.h"
#include "palette/CDynPropSet.h"

#include "records/CPrEnclose.h"

#include "draftkernel/ObjectHooks.h"
#include "draftkernel/TDbCurtainWall.h"
#include "draftkernel/TDbWall.h"

#include <algorithm>

namespace {

// A property answering a fixed value, with optional choices.
class CFixedValue final : public CDynProperty, public CDynPropCatThermal, public CDynPropValues {
public:
  VARIANT GetValue(const AcDbEntity*) const override {
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, &value);
    return copy;
  }
  LONG GetCount() const override { return static_cast<LONG>(choices.size()); }
  std::string GetValueName(LONG i) const override { return choices.at(static_cast<size_t>(i)).first; }
  VARIANT GetValueData(LONG i) const override { return VariantI4(choices.at(static_cast<size_t>(i)).second); }

  CComVariant value;
  std::vector<std::pair<std::string, LONG>> choices;
};

class DynTips : public PaletteDrawing {
protected:
  void SetUp() override {
    PaletteDrawing::SetUp();
    auto* wall = new TDbWall();
    wall->SetCatalog(TDbWall::kExterior);
    m_wall = Add(wall);
    m_curtain = Add(new TDbCurtainWall());
  }
  // The text of a fixed value through the plain or the choice adapter; "<none>" for no line.
  std::string TextOf(CFixedValue& p, bool withChoices) {
    SDynPropParts parts = DynPartsOf(p);
    if (!withChoices)
      parts.values = nullptr;
    auto adapter = ComPtr<IUnknown>::Adopt(DynCreateAdapter(parts));
    std::string text = "<unset>";
    return DynTipValueText(adapter.Get(), m_wall, text) ? text : std::string("<none>");
  }
  std::vector<SObjectTip> Tips(CDynPropSet& set, AcDbObjectId id) {
    std::vector<SObjectTip> tips;
    CDynOpenedEntity e(id, false);
    EXPECT_TRUE(e);
    DynQueryTips(set, e.Get(), tips);
    return tips;
  }
  static int Count(const std::vector<SObjectTip>& tips, const std::string& label) {
    return static_cast<int>(std::count_if(tips.begin(), tips.end(), [&](const SObjectTip& t) { return t.label == label; }));
  }
  static std::string ValueOf(const std::vector<SObjectTip>& tips, const std::string& label) {
    for (const SObjectTip& t : tips)
      if (t.label == label)
        return t.value;
    return "<absent>";
  }

  AcDbObjectId m_wall, m_curtain;
};

TEST_F(DynTips, value_texts_by_type_and_by_choice) {
  CFixedValue p;
  struct SCase {
    VARIANT value;
    const char* text;
  };
  const SCase plain[] = {
      {VARIANT(), ""},          {VariantBool(true), "-1"},       {VariantBool(false), "0"},
      {VariantI4(7), "7"},      {VariantR8(0.5), "0.5"},        {VariantR8(1e20), "1e+20"},
      {VariantText("南"), "南"}, {VariantError(5), "5"},
  };
  for (const SCase& c : plain) {
    static_cast<VARIANT&>(p.value) = c.value;
    EXPECT_EQ(TextOf(p, false), c.text) << c.text;
    VariantClear(&p.value);
  }
  VARIANT v8;
  v8.vt = VT_I8;
  v8.llVal = 3;
  static_cast<VARIANT&>(p.value) = v8;
  EXPECT_EQ(TextOf(p, false), "<none>") << "a type without text gives no line";

  // Choices: the name of the matching one (the last of several), else the value itself.
  p.choices = {{"东", 0}, {"南", 1}, {"又是南", 1}};
  static_cast<VARIANT&>(p.value) = VariantI4(0);
  EXPECT_EQ(TextOf(p, true), "东");
  static_cast<VARIANT&>(p.value) = VariantI4(1);
  EXPECT_EQ(TextOf(p, true), "又是南");
  static_cast<VARIANT&>(p.value) = VariantI4(9);
  EXPECT_EQ(TextOf(p, true), "9") << "no match: %d";
  static_cast<VARIANT&>(p.value) = VariantBool(true);
  EXPECT_EQ(TextOf(p, true), "-1");
}

TEST_F(DynTips, lines_of_a_wall_follow_the_palette_and_keep_the_host_sinks) {
  CDynPropSet set;
  DynRegisterAll(set);
  {
    CDynOpenedEntity e(m_wall, true);
    CPrEnclose::SetOrient(e.Get(), 1);
  }
  CTestSink hostSink;
  hostSink.selection = {m_wall};
  AddStruct("外墙", "12", "砖墙");
  set.Member(3).property->SetSink(&hostSink);
  const ULONG refs = hostSink.refs;
  const std::vector<SObjectTip> tips = Tips(set, m_wall);
  EXPECT_EQ(ValueOf(tips, "朝向"), "南") << "a choice by its name";
  EXPECT_EQ(ValueOf(tips, "构造"), "[默认]砖墙");
  EXPECT_EQ(ValueOf(tips, "地下比例"), "0.000");
  EXPECT_EQ(Count(tips, "传热系数"), 0) << "disabled on a wall";
  EXPECT_EQ(Count(tips, "屋顶热桥"), 0) << "no bridge mode";
  // The host's sink is connected again and still answers the group of the selection.
  EXPECT_EQ(set.Member(3).property->GetSink(), &hostSink);
  EXPECT_EQ(hostSink.refs, refs);
  auto& m3 = dynamic_cast<CDynPropValues&>(*set.Member(3).values);
  EXPECT_EQ(m3.GetCount(), 2) << "not collapsed to the default alone";
  // A property without a host sink has none after the query either.
  EXPECT_EQ(set.Member(29).property->GetSink(), nullptr);
  set.Member(3).property->SetSink(nullptr);
  EXPECT_EQ(hostSink.refs, 0u);
  EXPECT_EQ(DynModuleLockCount(), static_cast<LONG>(set.Count())) << "every temporary sink released";
  set.RemoveAll();
}

TEST_F(DynTips, an_entity_of_a_class_and_its_base_gets_both_sets) {
  CDynPropSet set;
  DynRegisterAll(set);
  const std::vector<SObjectTip> tips = Tips(set, m_curtain);
  // "构造" is registered on curtain walls and on openings (their base class).
  EXPECT_EQ(Count(tips, "构造"), 2);
  set.RemoveAll();
  EXPECT_TRUE(Tips(set, m_curtain).empty()) << "nothing registered, no lines";
}

TEST_F(DynTips, module_function_answers_false_through_the_hooks) {
  std::vector<SObjectTip> tips;
  CDynOpenedEntity e(m_wall, false);
  EXPECT_FALSE(QueryObjectTips(e.Get(), tips));
  EXPECT_FALSE(QueryObjectTips(nullptr, tips));
}

} // namespace

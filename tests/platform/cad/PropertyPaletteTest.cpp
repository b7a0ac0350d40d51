// PropertyPaletteTest.cpp - the host's palette: the factory on AcDbDatabase's class, the managers'
// rules, what the palette lists for an entity and how it sets a value from a script answer.
#include "cad/AcApDocManager.h"
#include "cad/AcDbCircle.h"
#include "cad/AcDbDatabase.h"
#include "cad/EdPropertyPalette.h"
#include "cad/OPMPropertyExtension.h"

#include "DbTestUtil.h"

#include <gtest/gtest.h>

namespace {

// A property with choices "一" (1) and "二" (2) holding one integer per object in a map.
class CFakeProperty final : public IDynamicProperty, public ICategorizeProperties, public IDynamicEnumProperty {
public:
  explicit CFakeProperty(const char* name, bool choices = true) : m_name(name), m_choices(choices) {}
  HRESULT QueryInterface(REFIID iid, void** o) override {
    if (!o)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDynamicProperty)
      *o = static_cast<IDynamicProperty*>(this);
    else if (iid == IID_ICategorizeProperties)
      *o = static_cast<ICategorizeProperties*>(this);
    else if (iid == IID_IDynamicEnumProperty && m_choices)
      *o = static_cast<IDynamicEnumProperty*>(this);
    else {
      *o = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++refs; }
  ULONG Release() override { return --refs; }
  HRESULT GetGUID(GUID* g) override {
    *g = MakeGuid("{11111111-2222-3333-4444-555555555555}");
    return S_OK;
  }
  HRESULT GetDisplayName(BSTR* b) override { return (*b = BstrFromUtf8(m_name)) ? S_OK : E_FAIL; }
  HRESULT IsPropertyEnabled(AcDbObjectId, BOOL* e) override {
    *e = enabled;
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(BOOL* r) override {
    *r = readOnly;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* b) override { return (*b = BstrFromUtf8("说明")) ? S_OK : E_FAIL; }
  HRESULT GetCurrentValueName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueType(VARTYPE* t) override {
    *t = VT_I4;
    return S_OK;
  }
  HRESULT GetCurrentValueData(AcDbObjectId, VARIANT* v) override {
    *v = VariantI4(value);
    return S_OK;
  }
  HRESULT SetCurrentValueData(AcDbObjectId, const VARIANT v) override {
    if (v.vt != VT_I4)
      return DISP_E_TYPEMISMATCH;
    value = v.lVal;
    ++writes;
    return S_OK;
  }
  HRESULT Connect(IDynamicPropertyNotify* s) override {
    sink = s;
    return S_OK;
  }
  HRESULT Disconnect() override {
    sink = nullptr;
    return S_OK;
  }
  HRESULT MapPropertyToCategory(DISPID, PROPCAT* c) override {
    *c = 1;
    return S_OK;
  }
  HRESULT GetCategoryName(PROPCAT, LCID, BSTR* b) override { return (*b = BstrFromUtf8("常规")) ? S_OK : E_FAIL; }
  HRESULT GetNumPropertyValues(LONG* n) override {
    *n = 2;
    return S_OK;
  }
  HRESULT GetPropValueName(LONG i, BSTR* b) override { return (*b = BstrFromUtf8(i == 0 ? "一" : "二")) ? S_OK : E_FAIL; }
  HRESULT GetPropValueData(LONG i, VARIANT* v) override {
    *v = VariantI4(i + 1);
    return S_OK;
  }

  std::string m_name;
  bool m_choices;
  ULONG refs = 0;
  BOOL enabled = TRUE, readOnly = FALSE;
  int value = 1, writes = 0;
  IDynamicPropertyNotify* sink = nullptr;
};

class PropertyPalette : public ::testing::Test {
protected:
  void SetUp() override {
    m_doc = acDocManager->newDocument();
    m_circle = AddToModelSpace(*m_doc->database(), new AcDbCircle());
    OPMPropertyExtensionFactory* f = OPMFindFactory();
    ASSERT_EQ(f, OPMHostFactory()) << "the factory hangs on AcDbDatabase's class";
    m_circleMgr = ComPtr<IPropertyManager>::Adopt(f->CreateOPMObjectProtocol(AcDbCircle::desc())->GetPropertyManager());
    m_curveMgr = ComPtr<IPropertyManager>::Adopt(f->CreateOPMObjectProtocol(AcDbCurve::desc())->GetPropertyManager());
  }
  void TearDown() override {
    m_circleMgr->RemoveProperty(static_cast<IDynamicProperty*>(&m_own));
    m_circleMgr->RemoveProperty(static_cast<IDynamicProperty*>(&m_plain));
    m_curveMgr->RemoveProperty(static_cast<IDynamicProperty*>(&m_twin));
    m_curveMgr->RemoveProperty(static_cast<IDynamicProperty*>(&m_inherited));
    OPMHostFactory()->SetAddFilter(nullptr);
    m_circleMgr.Reset();
    m_curveMgr.Reset();
    acDocManager->closeDocument(m_doc);
  }
  AcApDocument* m_doc = nullptr;
  AcDbObjectId m_circle;
  ComPtr<IPropertyManager> m_circleMgr, m_curveMgr;
  CFakeProperty m_own{"材料"}, m_plain{"厚度", false}, m_twin{"材料"}, m_inherited{"来源"};
};

TEST_F(PropertyPalette, managers_keep_one_reference_in_order_and_refuse_what_they_cannot_hold) {
  IUnknown* own = static_cast<IDynamicProperty*>(&m_own);
  EXPECT_EQ(m_circleMgr->AddProperty(own), S_OK);
  EXPECT_EQ(m_own.refs, 1u);
  EXPECT_EQ(m_circleMgr->AddProperty(own), E_INVALIDARG) << "held already";
  EXPECT_EQ(m_circleMgr->AddProperty(nullptr), E_INVALIDARG);
  OPMHostFactory()->SetAddFilter([](const AcRxClass*, IDynamicProperty*) { return false; });
  EXPECT_EQ(m_circleMgr->AddProperty(static_cast<IDynamicProperty*>(&m_plain)), E_FAIL) << "the host refused";
  EXPECT_EQ(m_plain.refs, 0u);
  OPMHostFactory()->SetAddFilter(nullptr);
  LONG n = 0;
  m_circleMgr->GetDynamicPropertyCount(&n);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(m_circleMgr->RemoveProperty(own), S_OK);
  EXPECT_EQ(m_own.refs, 0u);
  EXPECT_EQ(m_circleMgr->RemoveProperty(own), E_INVALIDARG);
}

TEST_F(PropertyPalette, lists_own_then_ancestors_and_hides_an_ancestors_twin) {
  m_circleMgr->AddProperty(static_cast<IDynamicProperty*>(&m_own));
  m_circleMgr->AddProperty(static_cast<IDynamicProperty*>(&m_plain));
  m_curveMgr->AddProperty(static_cast<IDynamicProperty*>(&m_twin));
  m_curveMgr->AddProperty(static_cast<IDynamicProperty*>(&m_inherited));
  EdPropertyPalette palette;
  palette.Select({m_circle});
  EXPECT_EQ(m_own.sink != nullptr, true) << "the palette's sink is connected";
  VARIANT sel;
  ASSERT_EQ(m_own.sink->GetCurrentSelectionSet(&sel), S_OK);
  std::vector<AcDbObjectId> ids;
  ASSERT_TRUE(EdSelectionFromVariant(sel, ids));
  VariantClear(&sel);
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], m_circle);

  m_plain.value = 7;
  m_inherited.enabled = FALSE;
  const std::vector<EdPaletteProperty> rows = palette.Properties(m_circle);
  ASSERT_EQ(rows.size(), 2u) << "the curve's 材料 is hidden by the circle's, 来源 is disabled";
  EXPECT_EQ(rows[0].name, "材料");
  EXPECT_EQ(rows[0].category, "常规");
  EXPECT_EQ(rows[0].valueText, "一") << "the choice whose data equal the value";
  EXPECT_EQ(rows[1].name, "厚度");
  EXPECT_EQ(rows[1].valueText, "7") << "no choices: the value as text";
}

TEST_F(PropertyPalette, set_value_by_name_position_or_text_and_refusals) {
  m_circleMgr->AddProperty(static_cast<IDynamicProperty*>(&m_own));
  EdPropertyPalette palette;
  palette.Select({m_circle});
  std::string error;
  EXPECT_TRUE(palette.SetValue(m_circle, "材料", "二", error)) << error;
  EXPECT_EQ(m_own.value, 2);
  EXPECT_TRUE(palette.SetValue(m_circle, "常规/材料", "[0]", error)) << error;
  EXPECT_EQ(m_own.value, 1);
  EXPECT_TRUE(palette.SetValue(m_circle, "材料", "2", error)) << error;
  EXPECT_EQ(m_own.value, 2);
  const int writes = m_own.writes;
  struct {
    const char* name;
    const char* answer;
    const char* error;
  } bad[] = {
      {"材料", "3", "“3”不在特性“材料”的选择中。"},
      {"材料", "x", "“x”不是特性“材料”的有效值。"},
      {"材料", "[2]", "特性“材料”没有第 2 项选择。"},
      {"颜色", "1", "对象没有可用的特性“颜色”。"},
  };
  for (const auto& b : bad) {
    EXPECT_FALSE(palette.SetValue(m_circle, b.name, b.answer, error)) << b.answer;
    EXPECT_EQ(error, b.error);
  }
  m_own.readOnly = TRUE;
  EXPECT_FALSE(palette.SetValue(m_circle, "材料", "一", error));
  EXPECT_EQ(error, "特性“材料”是只读的。");
  m_own.readOnly = FALSE;
  m_own.enabled = FALSE;
  EXPECT_FALSE(palette.SetValue(m_circle, "材料", "一", error));
  EXPECT_EQ(m_own.writes, writes) << "nothing written";
}

} // namespace

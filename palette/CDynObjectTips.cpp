// CDynObjectTips.cpp - the object-query function and its temporary selection sink.
#include "palette/CDynObjectTips.h"

#include "palette/CDynPropAdapter.h"

#include "cad/AcDbObject.h"
#include "cad/EdPropertyPalette.h"

#include "base/StrFormat.h"

namespace {

// A sink that answers a selection of one object; its change notification does nothing.
class CTipSelectionSink final : public IDynamicPropertyNotify {
public:
  // The module stays locked for as long as this sink lives. The count starts at 1 for the creator,
  // which DynQueryTips gives back with Release.
  explicit CTipSelectionSink(AcDbObjectId id) : m_id(id) { DynLockModule(); }
  ~CTipSelectionSink() { DynUnlockModule(); }
  CTipSelectionSink(const CTipSelectionSink&) = delete;
  CTipSelectionSink& operator=(const CTipSelectionSink&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDynamicPropertyNotify) {
      *object = static_cast<IDynamicPropertyNotify*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    // Kept in a local because m_refs is gone once the object has deleted itself.
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }
  HRESULT OnChanged(IDynamicProperty*) override { return S_OK; }
  HRESULT GetCurrentSelectionSet(VARIANT* selection) override {
    if (!selection)
      return E_POINTER;
    // Answering with just this id makes a property that consults its sink see the queried object
    // instead of the palette's selection.
    return EdSelectionToVariant({m_id}, selection);
  }

private:
  AcDbObjectId m_id;
  ULONG m_refs = 1;
};

// The text of a value by its type; false for a type without one.
bool TextOfValue(const VARIANT& v, std::string& text) {
  switch (v.vt) {
  // (The values hold no interface pointers, which would read as empty too.)
  case VT_EMPTY:
  case VT_NULL:
    text.clear();
    return true;
  case VT_I2: text = StrFormatC("%d", static_cast<int>(v.iVal)); return true;
  case VT_I4: text = StrFormatC("%d", static_cast<int>(v.lVal)); return true;
  case VT_ERROR: text = StrFormatC("%d", static_cast<int>(v.scode)); return true;
  // VARIANT_TRUE is -1, so a true value reads "-1" here unless a choice has already supplied its
  // name.
  case VT_BOOL: text = StrFormatC("%d", static_cast<int>(v.boolVal)); return true;
  case VT_UI1: text = StrFormatC("%d", static_cast<int>(v.bVal)); return true;
  // %g keeps six significant digits: 1234567 becomes 1.23457e+06.
  case VT_R4: text = StrFormatC("%g", static_cast<double>(v.fltVal)); return true;
  case VT_R8: text = StrFormatC("%g", v.dblVal); return true;
  case VT_BSTR: text = Utf8FromBstr(v.bstrVal); return true;
  default: return false;
  }
}

// Every member's sink, referenced, to be connected again after a query.
class CSavedSinks {
public:
  explicit CSavedSinks(CDynPropSet& set) : m_set(set) {
    for (int n = 1; n <= CDynPropSet::kMemberCount; ++n) {
      IDynamicPropertyNotify* sink = set.Member(n).property->GetSink();
      // The extra reference keeps the sink alive while the query replaces it in the property.
      if (sink)
        sink->AddRef();
      // Slots follow the member numbers from 1; slot 0 stays null.
      m_sinks[static_cast<size_t>(n)] = sink;
    }
  }
  ~CSavedSinks() {
    for (int n = 1; n <= CDynPropSet::kMemberCount; ++n) {
      IDynamicPropertyNotify* sink = m_sinks[static_cast<size_t>(n)];
      CDynProperty* property = m_set.Member(n).property;
      // The old sink is handed back before the reference taken in the constructor is released, so
      // it is still alive at that moment. A property that had no sink gets null again.
      if (property->GetSink() != sink)
        property->SetSink(sink);
      if (sink)
        sink->Release();
    }
  }
  CSavedSinks(const CSavedSinks&) = delete;
  CSavedSinks& operator=(const CSavedSinks&) = delete;

private:
  CDynPropSet& m_set;
  std::array<IDynamicPropertyNotify*, CDynPropSet::kMemberCount + 1> m_sinks{};
};

} // namespace

bool DynTipValueText(IUnknown* adapter, AcDbObjectId id, std::string& text) {
  ComPtr<IDynamicProperty> property;
  if (FAILED(adapter->QueryInterface(IID_IDynamicProperty, reinterpret_cast<void**>(property.Out()))))
    return false;
  CComVariant value;
  property->GetCurrentValueData(id, &value); // a failure leaves the value empty
  ComPtr<IDynamicEnumProperty> choices;
  // The plain adapter refuses this interface, so its value goes straight to TextOfValue.
  if (SUCCEEDED(adapter->QueryInterface(IID_IDynamicEnumProperty, reinterpret_cast<void**>(choices.Out())))) {
    LONG count = 0;
    choices->GetNumPropertyValues(&count);
    bool matched = false;
    for (LONG i = 0; i < count; ++i) {
      CComVariant data;
      BSTR name = nullptr;
      choices->GetPropValueData(i, &data);
      choices->GetPropValueName(i, &name);
      // Two nulls need their own test, because VarCmp answers VARCMP_NULL rather than VARCMP_EQ
      // when an operand is null.
      const bool bothNull = data.vt == VT_NULL && value.vt == VT_NULL;
      if (bothNull || VarCmp(&data, &value, 0x400, 0) == VARCMP_EQ) {
        text = Utf8FromBstr(name); // the last match wins
        matched = true;
      }
      // The name is allocated anew in each round, matched or not; SysFreeString accepts null.
      SysFreeString(name);
    }
    if (matched)
      return true;
  }
  // Reached by plain properties and by a choice whose value equals no entry's data; the raw value
  // is shown then.
  return TextOfValue(value, text);
}

// Walks the registration rows in table order, so an object that is a kind of several listed
// classes gets lines from each matching row.
void DynQueryTips(CDynPropSet& set, const AcDbObject* obj, std::vector<SObjectTip>& tips) {
  if (!obj)
    return;
  const AcDbObjectId id = obj->objectId();
  // Must stand before the first Connect. Its destructor runs on leaving the function, after the
  // loop has disconnected the temporary sinks.
  CSavedSinks saved(set);
  for (const CDynPropSet::SClassRow& row : CDynPropSet::RegistrationTable()) {
    AcRxClass* cls = row.cls();
    // The class test applies only when isA() returns a class; otherwise the row is not filtered
    // out.
    if (obj->isA() && !obj->isKindOf(cls))
      continue;
    // Only classes whose manager took adapters have them recorded.
    const auto found = set.Table().find(cls);
    if (found == set.Table().end())
      continue;
    for (IUnknown* adapter : found->second) {
      ComPtr<IDynamicProperty> property;
      if (FAILED(adapter->QueryInterface(IID_IDynamicProperty, reinterpret_cast<void**>(property.Out()))))
        continue;
      auto* sink = new CTipSelectionSink(id);
      // Connected before the enabled test and the value are asked for, since either may depend on
      // the selection the sink reports.
      property->Connect(sink);
      BOOL enabled = FALSE;
      property->IsPropertyEnabled(id, &enabled);
      if (enabled) {
        BSTR name = nullptr;
        property->GetDisplayName(&name);
        std::string value;
        if (name && DynTipValueText(adapter, id, value))
          tips.push_back({Utf8FromBstr(name), value});
        SysFreeString(name);
      }
      // Disconnect clears the property's sink first, so that it no longer refers to the object
      // whose creator reference is released next.
      property->Disconnect();
      sink->Release();
    }
  }
}

bool QueryObjectTips(const AcDbObject* obj, std::vector<SObjectTip>& tips) {
  DynQueryTips(DynPropSet(), obj, tips);
  return false;
}

// CDynPropAdapter.cpp - the plain and the choice adapter.
#include "palette/CDynPropAdapter.h"

#include "cad/AcApDocManager.h"
#include "cad/AcAxDocLock.h"
#include "cad/AcDbEntity.h"

#include "draftkernel/DocData.h"

namespace {

// Rises and falls with the lifetime of adapters and through DynLockModule and DynUnlockModule,
// which the tip sink uses.
LONG g_moduleLocks = 0;

HRESULT PutText(const std::string& text, BSTR* out) {
  *out = BstrFromUtf8(text);
  // A null BSTR is treated as a failed allocation.
  return *out ? S_OK : E_OUTOFMEMORY;
}

// Puts DraftKernel's document-data word back when the write ends, however it ends.
class CDocDataWordGuard {
public:
  // The pointer is remembered, so the word goes back to the same document data even if another
  // document becomes current during the write. Without document data the guard does nothing.
  CDocDataWordGuard() : m_data(GetCurDocData()) {
    if (m_data) {
      m_saved = m_data->m_iAutoUpdate;
      m_data->m_iAutoUpdate = 0;
    }
  }
  ~CDocDataWordGuard() {
    if (m_data)
      m_data->m_iAutoUpdate = m_saved;
  }
  CDocDataWordGuard(const CDocDataWordGuard&) = delete;
  CDocDataWordGuard& operator=(const CDocDataWordGuard&) = delete;

private:
  SDocData* m_data;
  int m_saved = 0;
};

// The members both adapters share: IDynamicProperty and ICategorizeProperties over the parts.
template <class Base> class TAdapterCore : public Base {
public:
  // The parts are copied, but the property they point to is not owned and must outlive the
  // adapter.
  explicit TAdapterCore(const SDynPropParts& parts) : m_parts(parts) { ++g_moduleLocks; }
  // Virtual so that "delete this" in Release destroys the complete final class.
  virtual ~TAdapterCore() { --g_moduleLocks; }

  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }

  // IDynamicProperty
  HRESULT GetGUID(GUID* guid) override {
    if (!guid)
      return E_POINTER;
    *guid = m_parts.property->GetGUID();
    return S_OK;
  }
  HRESULT GetDisplayName(BSTR* name) override {
    if (!name)
      return E_POINTER;
    return PutText(m_parts.property->GetDisplayName(), name);
  }
  HRESULT IsPropertyEnabled(AcDbObjectId id, BOOL* enabled) override {
    if (!enabled)
      return E_POINTER;
    *enabled = m_parts.property->IsEnabled(id) ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(BOOL* readOnly) override {
    if (!readOnly)
      return E_POINTER;
    *readOnly = m_parts.property->IsReadOnly() ? TRUE : FALSE;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* description) override {
    if (!description)
      return E_POINTER;
    return PutText(m_parts.property->GetDescription(), description);
  }
  HRESULT GetCurrentValueName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetCurrentValueType(VARTYPE* type) override {
    if (!type)
      return E_POINTER;
    *type = m_parts.property->GetValueType();
    return S_OK;
  }
  HRESULT GetCurrentValueData(AcDbObjectId id, VARIANT* value) override {
    if (!value)
      return E_POINTER;
    // Opened with false for reading; SetCurrentValueData passes true to write.
    CDynOpenedEntity entity(id, false);
    if (!entity)
      return E_FAIL;
    VARIANT v = m_parts.property->GetValue(entity.Get());
    *value = v; // the value's ownership goes to the caller
    return S_OK;
  }
  HRESULT SetCurrentValueData(AcDbObjectId id, const VARIANT value) override {
    AcDbDatabase* db = id.database();
    // An id without a database, or a database without an open document, fails before anything is
    // locked.
    if (!db || !acDocManager->document(db))
      return E_FAIL;
    // The document is locked for the write and unlocked on every way out.
    AcAxDocLock lock(db, AcAp::kAutoWrite);
    if (lock.lockStatus() != Acad::eOk)
      return E_FAIL;
    CDynOpenedEntity entity(id, true);
    if (!entity)
      return E_FAIL;
    if (!entity.Get()->assertWriteEnabled())
      return E_FAIL;
    HRESULT hr = S_OK;
    {
      // The inner scope puts the word back before the sink is told of the change.
      CDocDataWordGuard word;
      CComVariant copy(value);
      // Exceptions must not cross the component interface: a CDynPropError supplies its own result
      // code, anything else becomes E_FAIL.
      try {
        m_parts.property->SetValue(entity.Get(), copy);
      } catch (const CDynPropError& e) {
        hr = e.hr;
      } catch (...) {
        hr = E_FAIL;
      }
    }
    // A failed write returns here, so the sink is not notified.
    if (FAILED(hr))
      return hr;
    // The entity is still open and the document still locked while OnChanged runs, as both end
    // with the function.
    if (m_parts.property->NotifiesAfterSet())
      if (IDynamicPropertyNotify* sink = m_parts.property->GetSink())
        sink->OnChanged(static_cast<IDynamicProperty*>(this));
    return S_OK;
  }
  HRESULT Connect(IDynamicPropertyNotify* sink) override {
    if (!sink)
      return E_POINTER;
    m_parts.property->SetSink(sink);
    return S_OK;
  }
  HRESULT Disconnect() override {
    m_parts.property->SetSink(nullptr);
    return S_OK;
  }

  // ICategorizeProperties
  HRESULT MapPropertyToCategory(DISPID, PROPCAT* category) override {
    if (!category)
      return E_POINTER;
    *category = m_parts.category->GetCategoryId();
    return S_OK;
  }
  HRESULT GetCategoryName(PROPCAT category, LCID, BSTR* name) override {
    if (!name)
      return E_POINTER;
    // An adapter knows just its own property's category; asking for another id fails.
    if (category != m_parts.category->GetCategoryId())
      return E_FAIL;
    return PutText(m_parts.category->GetCategoryName(), name);
  }

protected:
  SDynPropParts m_parts;
  ULONG m_refs = 1;
};

// The interfaces each carry their own IUnknown, so conversions to IUnknown must name the base to
// go through.
class CDynPropAdapterBase : public ICategorizeProperties, public IDynamicProperty {};
class CDynPropEnumAdapterBase : public IDynamicEnumProperty, public ICategorizeProperties, public IDynamicProperty {};

} // namespace

class CDynPropAdapter final : public TAdapterCore<CDynPropAdapterBase> {
public:
  using TAdapterCore::TAdapterCore;
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    // IUnknown has to give the same pointer on every query, as COM identity rests on it;
    // DynCreatePlainAdapter returns this same base.
    if (iid == IID_IUnknown || iid == IID_ICategorizeProperties)
      *object = static_cast<ICategorizeProperties*>(this);
    else if (iid == IID_IDynamicProperty)
      *object = static_cast<IDynamicProperty*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
};

class CDynPropEnumAdapter final : public TAdapterCore<CDynPropEnumAdapterBase> {
public:
  using TAdapterCore::TAdapterCore;
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    // Here the identity pointer is the IDynamicEnumProperty base, matching DynCreateEnumAdapter.
    if (iid == IID_IUnknown || iid == IID_IDynamicEnumProperty)
      *object = static_cast<IDynamicEnumProperty*>(this);
    else if (iid == IID_ICategorizeProperties)
      *object = static_cast<ICategorizeProperties*>(this);
    else if (iid == IID_IDynamicProperty)
      *object = static_cast<IDynamicProperty*>(this);
    else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  // IDynamicEnumProperty
  HRESULT GetNumPropertyValues(LONG* count) override {
    if (!count)
      return E_POINTER;
    // At least one entry is reported even for an empty list: 0 becomes 1, 5 stays 5.
    const LONG n = m_parts.values->GetCount();
    *count = n <= 0 ? 1 : n;
    return S_OK;
  }
  HRESULT GetPropValueName(LONG index, BSTR* name) override {
    if (!name)
      return E_POINTER;
    return PutText(m_parts.values->GetValueName(index), name);
  }
  HRESULT GetPropValueData(LONG index, VARIANT* value) override {
    if (!value)
      return E_POINTER;
    LONG count = 0;
    GetNumPropertyValues(&count);
    // Checked against the adjusted count: with an empty list index 0 still reaches GetValueData,
    // while 1 fails.
    if (index >= count)
      return E_FAIL;
    VARIANT v = m_parts.values->GetValueData(index);
    // VariantCopy clears its destination first, so the caller's possibly uninitialised memory must
    // become a valid empty variant before it.
    VariantInit(value);
    const HRESULT hr = VariantCopy(value, &v);
    // The copy has its own string, so the source is released whether or not the copy succeeded.
    VariantClear(&v);
    return hr;
  }
};

LONG DynModuleLockCount() { return g_moduleLocks; }
void DynLockModule() { ++g_moduleLocks; }
void DynUnlockModule() { --g_moduleLocks; }

IUnknown* DynCreatePlainAdapter(const SDynPropParts& parts) {
  return static_cast<ICategorizeProperties*>(new CDynPropAdapter(parts));
}

IUnknown* DynCreateEnumAdapter(const SDynPropParts& parts) {
  return static_cast<IDynamicEnumProperty*>(new CDynPropEnumAdapter(parts));
}

IUnknown* DynCreateAdapter(const SDynPropParts& parts) {
  // A null value list selects the plain adapter, which has no enum interface and so does not touch
  // m_parts.values.
  return parts.values ? DynCreateEnumAdapter(parts) : DynCreatePlainAdapter(parts);
}

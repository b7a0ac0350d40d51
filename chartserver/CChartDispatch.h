// CChartDispatch.h - what every object of the chart server shares: its reference count (plain, the
// apartment's thread only), aggregation in an outer object, the module lock it holds while it lives,
// QueryInterface answering IUnknown, IDispatch and the object's own interface, and late binding
// through the type library's table of that interface.
//
// A class derives from CChartDispatch<Itf> with its own interface, fills m_invokers with one
// invoker per dispatch id (DispBind makes most of them from the member itself) and is made through
// CreateObject. Late-bound calls answer the type library's loading failure until the library is
// registered.
#pragma once

#include "ChartDispBind.h"

#include "base/Dispatch.h"

#include <map>
#include <new>

// What does not depend on the interface: the module lock, the interface's table and late binding.
class CChartObjectRoot {
protected:
  CChartObjectRoot(const IID& iid, const char* interfaceName);
  virtual ~CChartObjectRoot();
  CChartObjectRoot(const CChartObjectRoot&) = delete;
  CChartObjectRoot& operator=(const CChartObjectRoot&) = delete;

  HRESULT RootGetTypeInfoCount(unsigned* count) const;
  HRESULT RootGetTypeInfo(unsigned index, ITypeInfo** info) const;
  HRESULT RootGetIDsOfNames(const OLECHAR* const* names, unsigned count, DISPID* ids) const;
  HRESULT RootInvoke(DISPID id, DISPPARAMS* params, VARIANT* result, unsigned* argErr) const;
  bool IsOwnInterface(REFIID iid) const { return iid == IID_IDispatch || iid == m_iid; }
  // The registry of living objects by interface address (see LiveChartObject).
  static void AddLiving(const void* address, IDispatch* object);
  static void RemoveLiving(const void* address);

  std::map<DISPID, DispInvoker> m_invokers;

private:
  const IID& m_iid;
  const char* m_interfaceName;
};

template <class Itf> class CChartDispatch : public Itf, protected CChartObjectRoot {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    return m_outer ? m_outer->QueryInterface(iid, object) : InnerQueryInterface(iid, object);
  }
  ULONG AddRef() override { return m_outer ? m_outer->AddRef() : InnerAddRef(); }
  ULONG Release() override { return m_outer ? m_outer->Release() : InnerRelease(); }
  HRESULT GetTypeInfoCount(unsigned* count) override { return RootGetTypeInfoCount(count); }
  HRESULT GetTypeInfo(unsigned index, LCID, ITypeInfo** info) override { return RootGetTypeInfo(index, info); }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const* names, unsigned count, LCID, DISPID* ids) override {
    return RootGetIDsOfNames(names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, std::uint16_t, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 unsigned* argErr) override {
    return RootInvoke(id, params, result, argErr);
  }

protected:
  CChartDispatch(const IID& iid, const char* interfaceName) : CChartObjectRoot(iid, interfaceName) {
    m_inner.self = this;
    AddLiving(static_cast<Itf*>(this), static_cast<Itf*>(this));
  }
  ~CChartDispatch() override { RemoveLiving(static_cast<Itf*>(this)); }

  // The object map's instance creator of a class T: plain, or aggregated in `outer` (then `riid`
  // must be IUnknown). The caller receives the only reference; an object that lacks `riid` is gone.
  template <class T> static HRESULT CreateObject(IUnknown* outer, REFIID riid, void** object) {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    if (outer && riid != IID_IUnknown)
      return CLASS_E_NOAGGREGATION;
    T* obj = new (std::nothrow) T;
    if (!obj)
      return E_OUTOFMEMORY;
    CChartDispatch* base = obj;
    base->m_outer = outer;
    base->InnerAddRef();
    const HRESULT hr = base->InnerQueryInterface(riid, object);
    base->InnerRelease();
    return hr;
  }

private:
  // The object's own unknown when it is aggregated: it counts the references and answers for the
  // inner object, while the interfaces hand their IUnknown calls to the outer object.
  struct Inner final : IUnknown {
    CChartDispatch* self = nullptr;
    HRESULT QueryInterface(REFIID iid, void** object) override { return self->InnerQueryInterface(iid, object); }
    ULONG AddRef() override { return self->InnerAddRef(); }
    ULONG Release() override { return self->InnerRelease(); }
  };

  HRESULT InnerQueryInterface(REFIID iid, void** object) {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown) {
      *object = m_outer ? static_cast<IUnknown*>(&m_inner) : static_cast<IUnknown*>(static_cast<Itf*>(this));
      InnerAddRef();
      return S_OK;
    }
    if (IsOwnInterface(iid)) {
      *object = static_cast<Itf*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG InnerAddRef() { return ++m_refs; }
  ULONG InnerRelease() {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }

  ULONG m_refs = 0;
  IUnknown* m_outer = nullptr;
  Inner m_inner;
};

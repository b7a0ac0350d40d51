// ISObjectImpl.h - the first level of every chart-object wrapper: the handle of the wrapped object
// and the helpers with which the levels above reach it.
//
// The handle is an address handed out by the chart (or by a client). It is looked up among the
// chart kit's living objects of the wrapper's kind before every use: a handle of an object that
// is gone, or of another kind, counts as no object attached. The wrapper never owns the object.
#pragma once

#include "CChartDispatch.h"
#include "ISGraphObjects.h"

#include "xgraph/CXGraphObject.h"

#include <string>

// Text out: reallocates the caller's BSTR in place when it holds one, else allocates a new one.
void PutBstr(BSTR* out, const std::string& text);
inline std::string TextOfBstr(BSTR b) { return b ? Utf8FromBstr(b) : std::string(); }

template <class Itf> class ISObjectImpl : public CChartDispatch<Itf> {
public:
  HRESULT SetObjectHandle(void* hObj) override {
    m_hObj = hObj;
    return S_OK;
  }
  HRESULT GetObjectHandle(void** hObj) override {
    if (!hObj)
      return S_FALSE;
    *hObj = m_hObj;
    return S_OK;
  }

protected:
  ISObjectImpl(const IID& iid, const char* interfaceName) : CChartDispatch<Itf>(iid, interfaceName) {
    this->m_invokers[1] = DispBind(this, &ISObjectImpl::SetObjectHandle);
    this->m_invokers[2] = DispBind(this, &ISObjectImpl::GetObjectHandle);
  }

  // The attached object when it lives and is a T; null otherwise.
  template <class T> T* Kit() const { return dynamic_cast<T*>(CXGraphObject::FromHandle(m_hObj)); }
  // A getter: S_OK and nothing written without an object; S_FALSE for a null `out`.
  template <class T, class V, class F> HRESULT Get(V* out, F read) const {
    T* k = Kit<T>();
    if (!k)
      return S_OK;
    if (!out)
      return S_FALSE;
    *out = static_cast<V>(read(*k));
    return S_OK;
  }
  // A setter: S_OK, and no effect without an object.
  template <class T, class F> HRESULT Set(F write) {
    if (T* k = Kit<T>())
      write(*k);
    return S_OK;
  }
  // A text setter: a null BSTR is refused (S_FALSE) when an object is attached.
  template <class T, class F> HRESULT SetTextProp(BSTR text, F write) {
    T* k = Kit<T>();
    if (!k)
      return S_OK;
    if (!text)
      return S_FALSE;
    write(*k, Utf8FromBstr(text));
    return S_OK;
  }
  // A text getter; `nullAnswer` is the answer to a null `out`.
  template <class T, class F> HRESULT GetTextProp(BSTR* out, F read, HRESULT nullAnswer) const {
    T* k = Kit<T>();
    if (!k)
      return S_OK;
    if (!out)
      return nullAnswer;
    PutBstr(out, read(*k));
    return S_OK;
  }

  void* m_hObj = nullptr;
};

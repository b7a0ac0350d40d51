// ChartDispBind.h - late-bound calls of a member made from the member's own signature.
//
// DispBind(self, &C::Member) reads each argument by the parameter's type and calls the member:
// whole numbers and enumerations as integers, unsigned ones as unsigned, pointer-sized ones as
// handles, float and double as numbers, BSTR as text (a missing argument as the null BSTR),
// tagRECT* as a rectangle, a window as a living window's address (see below), any other pointer in
// (addresses of objects and records) as a pointer-sized handle. A pointer to a number, a BSTR or an address is an out parameter: its
// argument is a place holder and its value becomes the call's result (numbers as VT_I4, VT_I8 for
// unsigned long, VT_R4, VT_R8; texts as VT_BSTR; addresses as VT_I8). With no result slot given, an
// out text or point array is freed and an out object released.
//
// An object of the server passed in by a late-bound caller is its address as a number: it is taken
// only when it is a living object of the server of the parameter's interface, otherwise the member
// sees a null pointer. A window passed in is taken only when it is a living window; any other
// address is refused with E_INVALIDARG.
//
// DispBindMessage binds a member that posts or sends a message to the object's window: a late-bound
// caller may pass only messages whose arguments are plain numbers (IsPlainNumberMessage), so that no
// number of its choosing is taken for an address by the window; other messages are refused with
// E_INVALIDARG. Callers in C++ call the member itself and are not limited.
#pragma once

#include "base/Dispatch.h"
#include "ui/WindowFromHandle.h"
#include "ui/CWnd.h"

#include <cstdint>
#include <tuple>
#include <type_traits>

// The living object of the chart server whose interface pointer is `address`; null for any other
// address.
IDispatch* LiveChartObject(const void* address);

namespace chartdisp {

template <class T> constexpr bool kObjectIn = std::is_pointer_v<T> && std::is_base_of_v<IDispatch, std::remove_pointer_t<T>>;

template <class T>
constexpr bool kNumberOut = std::is_pointer_v<T> && (std::is_arithmetic_v<std::remove_pointer_t<T>> ||
                                                      std::is_enum_v<std::remove_pointer_t<T>>);
template <class T>
constexpr bool kAddressOut = std::is_pointer_v<T> && std::is_pointer_v<std::remove_pointer_t<T>> && !std::is_same_v<T, BSTR*>;

template <class T, class = void> struct Slot;

// Whole numbers and enumerations.
template <class T> struct Slot<T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>> {
  T value{};
  HRESULT Read(const DispArgs& a, unsigned i) {
    if constexpr (sizeof(T) > 4) { // pointer-sized message parameters
      std::intptr_t v = 0;
      const HRESULT hr = a.Handle(i, v);
      value = static_cast<T>(v);
      return hr;
    } else if constexpr (std::is_unsigned_v<T>) {
      std::uint32_t v = 0;
      const HRESULT hr = a.UInt(i, v);
      value = static_cast<T>(v);
      return hr;
    } else {
      int v = 0;
      const HRESULT hr = a.Int(i, v);
      value = static_cast<T>(v);
      return hr;
    }
  }
  T Get() { return value; }
  void Give(VARIANT*) {}
};

template <class T> struct Slot<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  T value{};
  HRESULT Read(const DispArgs& a, unsigned i) {
    double v = 0;
    const HRESULT hr = a.Double(i, v);
    value = static_cast<T>(v);
    return hr;
  }
  T Get() { return value; }
  void Give(VARIANT*) {}
};

// Texts in: owned for the call.
template <> struct Slot<BSTR> {
  BSTR value = nullptr;
  Slot() = default;
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  ~Slot() { SysFreeString(value); }
  HRESULT Read(const DispArgs& a, unsigned i) {
    std::string text;
    bool isNull = false;
    const HRESULT hr = a.Text(i, text, &isNull);
    if (SUCCEEDED(hr) && !isNull)
      value = BstrFromUtf8(text);
    return hr;
  }
  BSTR Get() { return value; }
  void Give(VARIANT*) {}
};

template <> struct Slot<tagRECT*> {
  tagRECT value;
  bool given = false;
  HRESULT Read(const DispArgs& a, unsigned i) { return a.Rect(i, value, given); }
  tagRECT* Get() { return given ? &value : nullptr; }
  void Give(VARIANT*) {}
};

// Texts out.
template <> struct Slot<BSTR*> {
  BSTR value = nullptr;
  HRESULT Read(const DispArgs&, unsigned) { return S_OK; }
  BSTR* Get() { return &value; }
  void Give(VARIANT* r) {
    if (r) {
      r->vt = VT_BSTR;
      r->bstrVal = value;
    } else {
      SysFreeString(value);
    }
    value = nullptr;
  }
};

// Numbers out.
template <class T> struct Slot<T, std::enable_if_t<kNumberOut<T>>> {
  using V = std::remove_pointer_t<T>;
  V value{};
  HRESULT Read(const DispArgs&, unsigned) { return S_OK; }
  T Get() { return &value; }
  void Give(VARIANT* r) {
    if (!r)
      return;
    if constexpr (std::is_same_v<V, double>) {
      r->vt = VT_R8;
      r->dblVal = value;
    } else if constexpr (std::is_same_v<V, float>) {
      r->vt = VT_R4;
      r->fltVal = value;
    } else if constexpr (std::is_unsigned_v<V> && sizeof(V) >= 4) {
      r->vt = VT_I8;
      r->llVal = static_cast<std::int64_t>(value);
    } else {
      r->vt = VT_I4;
      r->lVal = static_cast<LONG>(value);
    }
  }
};

// Addresses out (objects, arrays, windows).
template <class T> struct Slot<T, std::enable_if_t<kAddressOut<T>>> {
  std::remove_pointer_t<T> value = nullptr;
  HRESULT Read(const DispArgs&, unsigned) { return S_OK; }
  T Get() { return &value; }
  void Give(VARIANT* r) {
    if (r) {
      r->vt = VT_I8;
      r->llVal = reinterpret_cast<std::intptr_t>(value);
    } else if constexpr (kObjectIn<std::remove_pointer_t<T>>) {
      if (value)
        value->Release();
    } else if constexpr (std::is_same_v<std::remove_pointer_t<T>, TDataPoint*>) {
      CoTaskMemFree(value); // a point array nobody takes
    }
    value = nullptr;
  }
};

// Objects of the server in: checked against the living ones.
template <class T> struct Slot<T, std::enable_if_t<kObjectIn<T>>> {
  T value = nullptr;
  HRESULT Read(const DispArgs& a, unsigned i) {
    std::intptr_t v = 0;
    const HRESULT hr = a.Handle(i, v);
    value = dynamic_cast<T>(LiveChartObject(reinterpret_cast<const void*>(v)));
    return hr;
  }
  T Get() { return value; }
  void Give(VARIANT*) {}
};

// Windows in: taken only when the number is a living window; any other number but zero (no window) is
// refused.
template <> struct Slot<CWnd*> {
  CWnd* value = nullptr;
  HRESULT Read(const DispArgs& a, unsigned i) {
    std::intptr_t v = 0;
    const HRESULT hr = a.Handle(i, v);
    if (FAILED(hr))
      return hr;
    value = CWndFromHandle(reinterpret_cast<const void*>(v));
    return v != 0 && !value ? E_INVALIDARG : S_OK;
  }
  CWnd* Get() { return value; }
  void Give(VARIANT*) {}
};

// Any other pointer in: an address as a handle.
template <class T>
struct Slot<T, std::enable_if_t<std::is_pointer_v<T> && !std::is_same_v<T, CWnd*> && !kNumberOut<T> && !kAddressOut<T> && !kObjectIn<T> &&
                                !std::is_same_v<T, BSTR> && !std::is_same_v<T, BSTR*> && !std::is_same_v<T, tagRECT*>>> {
  T value = nullptr;
  HRESULT Read(const DispArgs& a, unsigned i) {
    std::intptr_t v = 0;
    const HRESULT hr = a.Handle(i, v);
    value = reinterpret_cast<T>(v);
    return hr;
  }
  T Get() { return value; }
  void Give(VARIANT*) {}
};

} // namespace chartdisp

template <class C, class... P> DispInvoker DispBind(C* self, HRESULT (C::*member)(P...)) {
  return [self, member](const DispArgs& a, VARIANT* r) -> HRESULT {
    std::tuple<chartdisp::Slot<P>...> slots;
    HRESULT hr = S_OK;
    unsigned i = 0;
    std::apply([&](auto&... s) { ((hr = SUCCEEDED(hr) ? s.Read(a, i++) : hr), ...); }, slots);
    if (FAILED(hr))
      return hr;
    const HRESULT res = std::apply([&](auto&... s) { return (self->*member)(s.Get()...); }, slots);
    std::apply([&](auto&... s) { (s.Give(r), ...); }, slots);
    return res;
  };
}

// Messages whose arguments are numbers only: mouse and keyboard input, painting, sizing, showing,
// enabling and closing.
bool IsPlainNumberMessage(UINT message);

template <class C> DispInvoker DispBindMessage(C* self, HRESULT (C::*member)(UINT, std::uintptr_t, std::intptr_t)) {
  return [bound = DispBind(self, member)](const DispArgs& a, VARIANT* r) -> HRESULT {
    std::uint32_t message = 0;
    const HRESULT hr = a.UInt(0, message);
    if (FAILED(hr))
      return hr;
    return IsPlainNumberMessage(message) ? bound(a, r) : E_INVALIDARG;
  };
}

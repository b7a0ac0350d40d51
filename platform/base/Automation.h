// Automation.h - the basics of the component object model that plug-ins and outside programs talk
// through: status codes, interface identities, the reference-counted interface root and the
// automation text (BSTR).
//
// An interface is an abstract class derived from IUnknown; an object hands out a pointer to one of
// its interfaces through QueryInterface (which takes a reference), and every reference is given
// back with Release. The object frees itself when the last reference goes.
//
// A BSTR is a length-prefixed UTF-16 text: the 32-bit byte count stands just before the first
// character and a zero follows the last one. A null BSTR is the empty text. Inside the suite texts
// are UTF-8; BstrFromUtf8 / Utf8FromBstr convert at the interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using HRESULT = std::int32_t;
using SCODE = std::int32_t;
// The automation `long` and `BOOL` are 32 bits wide.
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::int32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr HRESULT MakeHResult(std::uint32_t code) { return static_cast<HRESULT>(code); }
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001u);
constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002u);
constexpr HRESULT E_POINTER = MakeHResult(0x80004003u);
constexpr HRESULT E_ABORT = MakeHResult(0x80004004u);
constexpr HRESULT E_FAIL = MakeHResult(0x80004005u);
constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFFu);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057u);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005u);
constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000Au);
constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008u);
constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000Bu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000Du);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHResult(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHResult(0x80040111u);
constexpr HRESULT CLASS_E_NOTLICENSED = MakeHResult(0x80040112u);

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

// A 128-bit identity of an interface or a class.
struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};

  friend bool operator==(const GUID& a, const GUID& b);
  friend bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
  friend bool operator<(const GUID& a, const GUID& b);
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;

// "{D752D31E-7BE0-4AE5-8997-96989774C6CA}" (braces optional, any case); false and `out` unchanged
// for any other text.
bool GuidFromString(std::string_view text, GUID& out);
// The braced upper-case form.
std::string GuidToString(const GUID& guid);
// For identities written in code: a malformed text is a fault of the program and aborts.
GUID MakeGuid(std::string_view text);

// The interface root.
class IUnknown {
public:
  // S_OK and a referenced pointer in *object; E_NOINTERFACE and null for an interface the object
  // does not have; E_POINTER for a null `object`.
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

protected:
  ~IUnknown() = default;
};
extern const IID IID_IUnknown;

// Holds one reference to an interface; copying takes another, destruction gives it back.
template <class T> class ComPtr {
public:
  ComPtr() = default;
  ComPtr(T* p) : m_p(p) {
    if (m_p)
      m_p->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.m_p) {}
  ComPtr(ComPtr&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
  ~ComPtr() { Reset(); }
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(m_p, o.m_p);
    return *this;
  }
  // Takes over a reference the caller owns (a new object, an out-argument).
  static ComPtr Adopt(T* p) {
    ComPtr c;
    c.m_p = p;
    return c;
  }
  void Reset() {
    if (m_p) {
      T* p = m_p;
      m_p = nullptr;
      p->Release();
    }
  }
  // Hands the reference on to the caller.
  T* Detach() {
    T* p = m_p;
    m_p = nullptr;
    return p;
  }
  T* Get() const { return m_p; }
  T* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }
  // For out-arguments: releases what is held and gives the slot.
  T** Out() {
    Reset();
    return &m_p;
  }

private:
  T* m_p = nullptr;
};

// ---- BSTR ----
// Null for a null source. The allocation functions give null when memory runs out.
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, std::uint32_t length);
// Replaces *bstr by a new copy of `text` (freeing the old one); false when memory runs out (then
// *bstr is left as it was) or `bstr` is null.
BOOL SysReAllocString(BSTR* bstr, const OLECHAR* text);
void SysFreeString(BSTR bstr);
// Characters (UTF-16 code units), without the terminating zero; 0 for null.
std::uint32_t SysStringLen(BSTR bstr);
// UTF-8 <-> BSTR. An invalid UTF-8 sequence becomes U+FFFD; an unpaired surrogate likewise.
BSTR BstrFromUtf8(std::string_view text);
std::string Utf8FromBstr(const OLECHAR* bstr);
std::u16string Utf16FromUtf8(std::string_view text);

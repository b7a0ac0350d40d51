// Dispatch.cpp - type information over static tables, argument conversion of Invoke, the registry
// of type libraries and the task allocator.
#include "base/Dispatch.h"

#include "base/SettingsStore.h"
#include "base/Text.h"

#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>

const IID IID_IDispatch = MakeGuid("{00020400-0000-0000-C000-000000000046}");
const IID IID_ITypeInfo = MakeGuid("{00020401-0000-0000-C000-000000000046}");
const IID IID_IClassFactory = MakeGuid("{00000001-0000-0000-C000-000000000046}");
const IID IID_NULL = GUID{};
const char* const kClassesRoot = "Software\\Classes";

std::vector<const MemberTable*> AllMembers(const InterfaceTable& itf) {
  std::vector<const MemberTable*> out;
  if (itf.base)
    out = AllMembers(*itf.base);
  for (const MemberTable& m : itf.members)
    out.push_back(&m);
  return out;
}

namespace {

// The member an id names: the most derived one (a repeated base member answers with its own slot).
const MemberTable* FindMember(const InterfaceTable& itf, DISPID id) {
  for (const MemberTable& m : itf.members)
    if (m.dispid == id)
      return &m;
  return itf.base ? FindMember(*itf.base, id) : nullptr;
}

const MemberTable* FindMemberByName(const InterfaceTable& itf, std::string_view name) {
  for (const MemberTable& m : itf.members)
    if (EqualsNoCase(m.name, name))
      return &m;
  return itf.base ? FindMemberByName(*itf.base, name) : nullptr;
}

class CTableTypeInfo final : public ITypeInfo {
public:
  explicit CTableTypeInfo(const InterfaceTable& itf) : m_itf(itf) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ITypeInfo) {
      *object = static_cast<ITypeInfo*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }
  const InterfaceTable& Table() const override { return m_itf; }
  HRESULT GetIDsOfNames(const OLECHAR* const* names, unsigned count, MEMBERID* ids) override {
    return IDsOfNamesFromTable(m_itf, names, count, ids);
  }
  HRESULT GetNames(MEMBERID id, std::vector<std::string>* names) override {
    const MemberTable* m = FindMember(m_itf, id);
    if (!names)
      return E_POINTER;
    if (!m)
      return TYPE_E_ELEMENTNOTFOUND;
    names->clear();
    names->push_back(m->name);
    for (const ParamTable& p : m->params)
      names->push_back(p.name);
    return S_OK;
  }
  HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc) override {
    const char* n = m_itf.name;
    const char* d = m_itf.help;
    if (id != -1) {
      const MemberTable* m = FindMember(m_itf, id);
      if (!m)
        return TYPE_E_ELEMENTNOTFOUND;
      n = m->name;
      d = m->help;
    }
    if (name)
      *name = BstrFromUtf8(n);
    if (doc)
      *doc = BstrFromUtf8(d);
    return S_OK;
  }

private:
  ~CTableTypeInfo() = default;
  const InterfaceTable& m_itf;
  std::atomic<ULONG> m_refs{1};
};

SettingsStore*& RegistryOverride() {
  static SettingsStore* store = nullptr;
  return store;
}

std::mutex& LibLock() {
  static std::mutex lock;
  return lock;
}

std::map<GUID, const TypeLibTable*>& KnownLibs() {
  static std::map<GUID, const TypeLibTable*> libs;
  return libs;
}

std::string LibKey(const GUID& libid, std::uint16_t major, std::uint16_t minor) {
  return std::string(kClassesRoot) + "\\TypeLib\\" + GuidToString(libid) + "\\" + std::to_string(major) + "." +
         std::to_string(minor);
}

std::atomic<long> g_taskBlocks{0};

} // namespace

ITypeInfo* MakeTypeInfo(const InterfaceTable& itf) { return new CTableTypeInfo(itf); }

HRESULT IDsOfNamesFromTable(const InterfaceTable& itf, const OLECHAR* const* names, unsigned count, DISPID* ids) {
  if (!names || !ids || count == 0)
    return E_POINTER;
  const MemberTable* m = FindMemberByName(itf, Utf8FromBstr(names[0]));
  HRESULT hr = S_OK;
  ids[0] = m ? m->dispid : DISPID_UNKNOWN;
  if (!m)
    hr = DISP_E_UNKNOWNNAME;
  for (unsigned i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    if (m) {
      const std::string want = Utf8FromBstr(names[i]);
      for (std::size_t k = 0; k < m->params.size(); ++k)
        if (EqualsNoCase(m->params[k].name, want))
          ids[i] = static_cast<DISPID>(k);
    }
    if (ids[i] == DISPID_UNKNOWN)
      hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT InvokeFromTable(const InterfaceTable& itf, DISPID id, DISPPARAMS* params, VARIANT* result, unsigned* argErr,
                        const std::function<const DispInvoker*(DISPID)>& find) {
  const MemberTable* m = FindMember(itf, id);
  const DispInvoker* invoker = m ? find(id) : nullptr;
  if (!invoker)
    return DISP_E_MEMBERNOTFOUND;
  if (params && params->cNamedArgs > 0)
    return DISP_E_NONAMEDARGS;
  const unsigned given = params ? params->cArgs : 0;
  if (given != m->params.size())
    return DISP_E_BADPARAMCOUNT;
  if (result)
    VariantInit(result);
  return (*invoker)(DispArgs(params, argErr), result);
}

const VARIANT* DispArgs::At(unsigned i) const {
  // Arguments are stored last first.
  return &m_params->rgvarg[m_params->cArgs - 1 - i];
}

HRESULT DispArgs::Convert(unsigned i, VARTYPE vt, VARIANT& out) const {
  if (!m_params || i >= m_params->cArgs)
    return DISP_E_BADPARAMCOUNT;
  const HRESULT hr = VariantChangeType(&out, At(i), 0, vt);
  if (FAILED(hr)) {
    if (m_argErr)
      *m_argErr = m_params->cArgs - 1 - i;
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

HRESULT DispArgs::Int(unsigned i, int& v) const {
  CComVariant out;
  const HRESULT hr = Convert(i, VT_I4, out);
  if (SUCCEEDED(hr))
    v = out.lVal;
  return hr;
}

HRESULT DispArgs::UInt(unsigned i, std::uint32_t& v) const {
  CComVariant out;
  const HRESULT hr = Convert(i, VT_I8, out);
  if (FAILED(hr))
    return hr;
  if (out.llVal < INT32_MIN || out.llVal > UINT32_MAX) {
    if (m_argErr)
      *m_argErr = m_params->cArgs - 1 - i;
    return DISP_E_TYPEMISMATCH;
  }
  v = static_cast<std::uint32_t>(out.llVal);
  return S_OK;
}

HRESULT DispArgs::Double(unsigned i, double& v) const {
  CComVariant out;
  const HRESULT hr = Convert(i, VT_R8, out);
  if (SUCCEEDED(hr))
    v = out.dblVal;
  return hr;
}

HRESULT DispArgs::Text(unsigned i, std::string& v, bool* isNull) const {
  if (!m_params || i >= m_params->cArgs)
    return DISP_E_BADPARAMCOUNT;
  const VARIANT* a = At(i);
  if (a->vt == VT_EMPTY || a->vt == VT_NULL) {
    v.clear();
    if (isNull)
      *isNull = true;
    return S_OK;
  }
  CComVariant out;
  const HRESULT hr = Convert(i, VT_BSTR, out);
  if (SUCCEEDED(hr)) {
    v = Utf8FromBstr(out.bstrVal);
    if (isNull)
      *isNull = false;
  }
  return hr;
}

HRESULT DispArgs::Handle(unsigned i, std::intptr_t& v) const {
  CComVariant out;
  const HRESULT hr = Convert(i, VT_I8, out);
  if (SUCCEEDED(hr))
    v = static_cast<std::intptr_t>(out.llVal);
  return hr;
}

HRESULT DispArgs::Rect(unsigned i, tagRECT& v, bool& given) const {
  if (!m_params || i >= m_params->cArgs)
    return DISP_E_BADPARAMCOUNT;
  const VARIANT* a = At(i);
  given = false;
  if (a->vt == VT_EMPTY || a->vt == VT_NULL)
    return S_OK;
  std::vector<long long> n;
  if ((a->vt & VT_ARRAY) && a->parray) {
    for (std::int64_t x : a->parray->data)
      n.push_back(x);
  } else if (a->vt == VT_BSTR) {
    for (const std::string& part : Split(Replaced(Utf8FromBstr(a->bstrVal), ",", " "), " ", false)) {
      char* end = nullptr;
      const long long x = std::strtoll(part.c_str(), &end, 10);
      if (end == part.c_str() || *end != '\0')
        break;
      n.push_back(x);
    }
  }
  if (n.size() != 4) {
    if (m_argErr)
      *m_argErr = m_params->cArgs - 1 - i;
    return DISP_E_TYPEMISMATCH;
  }
  v = tagRECT{static_cast<LONG>(n[0]), static_cast<LONG>(n[1]), static_cast<LONG>(n[2]), static_cast<LONG>(n[3])};
  given = true;
  return S_OK;
}

SettingsStore& ComRegistry() { return RegistryOverride() ? *RegistryOverride() : SettingsStore::User(); }

void SetComRegistry(SettingsStore* store) { RegistryOverride() = store; }

HRESULT RegisterTypeLib(const TypeLibTable& lib, const std::string& modulePath) {
  {
    std::lock_guard<std::mutex> hold(LibLock());
    KnownLibs()[lib.libid] = &lib;
  }
  SettingsStore& reg = ComRegistry();
  const std::string key = LibKey(lib.libid, lib.major, lib.minor);
  bool ok = true;
  {
    SettingsStore::Batch batch(reg);
    ok = reg.SetDefaultValue(key, lib.help) && ok;
    ok = reg.SetDefaultValue(key + "\\0\\win64", modulePath) && ok;
    ok = reg.SetDefaultValue(key + "\\FLAGS", "0") && ok;
  }
  return ok && !reg.HasUnsavedChanges() ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT UnRegisterTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor) {
  SettingsStore& reg = ComRegistry();
  const std::string libKey = std::string(kClassesRoot) + "\\TypeLib\\" + GuidToString(libid);
  if (!reg.KeyExists(libKey))
    return TYPE_E_LIBNOTREGISTERED;
  reg.DeleteKey(LibKey(libid, major, minor));
  if (reg.GetSubKeyNames(libKey).empty())
    reg.DeleteKey(libKey);
  return reg.HasUnsavedChanges() ? TYPE_E_REGISTRYACCESS : S_OK;
}

HRESULT LoadRegTypeLib(const GUID& libid, std::uint16_t major, std::uint16_t minor, const TypeLibTable** lib) {
  if (!lib)
    return E_POINTER;
  *lib = nullptr;
  if (!ComRegistry().KeyExists(LibKey(libid, major, minor)))
    return TYPE_E_LIBNOTREGISTERED;
  std::lock_guard<std::mutex> hold(LibLock());
  const auto it = KnownLibs().find(libid);
  if (it == KnownLibs().end())
    return TYPE_E_LIBNOTREGISTERED;
  *lib = it->second;
  return S_OK;
}

void* CoTaskMemAlloc(std::size_t bytes) {
  void* p = std::malloc(bytes ? bytes : 1);
  if (p)
    ++g_taskBlocks;
  return p;
}

void CoTaskMemFree(void* block) {
  if (!block)
    return;
  --g_taskBlocks;
  std::free(block);
}

long CoTaskMemOutstanding() { return g_taskBlocks.load(); }

// ChartModule.cpp - the object map, the class factories, registration and the exports of the
// chart server.
#include "ChartModule.h"
#include "ChartExports.h"

#include "CChart2d.h"
#include "CPieChart3d.h"
#include "CSGraph.h"
#include "CSGraphAxis.h"
#include "CSGraphBitmap.h"
#include "CSGraphDataNotation.h"
#include "CSGraphDataSerie.h"
#include "CSGraphLabel.h"
#include "CSGraphLogAxis.h"
#include "CSGraphObject.h"
#include "CSObject.h"
#include "ChartTypeLib.h"

#include "base/Registrar.h"
#include "base/SettingsStore.h"

#include <dlfcn.h>

namespace {

// One class factory per class: makes objects of its class and keeps the module locked on request.
class CChartClassFactory final : public IClassFactory {
public:
  explicit CChartClassFactory(ChartObjectCreator create) : m_create(create) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The factory lives as long as the module: it is cached in the object map.
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }
  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
    if (!object)
      return E_POINTER;
    *object = nullptr;
    if (outer && riid != IID_IUnknown)
      return CLASS_E_NOAGGREGATION;
    if (!m_create)
      return E_NOTIMPL; // a class of the library that this server does not make
    return m_create(outer, riid, object);
  }
  HRESULT LockServer(BOOL lock) override {
    if (lock)
      CChartModule::Instance().Lock();
    else
      CChartModule::Instance().Unlock();
    return S_OK;
  }

private:
  ~CChartClassFactory() = default;
  ChartObjectCreator m_create;
  std::atomic<ULONG> m_refs{1};
};

const CoclassTable* Coclass(const char* name) {
  for (const CoclassTable* co : ChartServerTypeLib().coclasses)
    if (std::string_view(co->name) == name)
      return co;
  return nullptr;
}

} // namespace

CChartModule::CChartModule() : m_map(11) {
  const struct {
    const char* name;
    int script;
    ChartObjectCreator create;
  } entries[] = {
      {"PieChart3d", 102, &CPieChart3d::CreateInstance}, {"Chart2d", 103, &CChart2d::CreateInstance},
      {"SGraphObject", 119, &CSGraphObject::CreateInstance},
      {"SGraphAxis", 120, &CSGraphAxis::CreateInstance},
      {"SGraphLogAxis", 121, &CSGraphLogAxis::CreateInstance},
      {"SGraphLabel", 122, &CSGraphLabel::CreateInstance},
      {"SGraphDataSerie", 123, &CSGraphDataSerie::CreateInstance},
      {"SGraphDataNotation", 124, &CSGraphDataNotation::CreateInstance},
      {"SGraphBitmap", 125, &CSGraphBitmap::CreateInstance},
      {"SGraph", 127, &CSGraph::CreateInstance},
      {"SObject", 129, &CSObject::CreateInstance},
  };
  for (std::size_t i = 0; i < m_map.size(); ++i) {
    m_map[i].coclass = Coclass(entries[i].name);
    m_map[i].scriptId = entries[i].script;
    m_map[i].create = entries[i].create;
  }
}

namespace {
std::atomic<CChartModule*> g_module{nullptr};
} // namespace

CChartModule& CChartModule::Instance() {
  static CChartModule* module = [] {
    auto* m = new CChartModule; // lives until the process ends: unload terminates it
    m->Init();
    g_module.store(m);
    return m;
  }();
  return *module;
}

bool CChartModule::Created() { return g_module.load() != nullptr; }

void CChartModule::Init() {}

void CChartModule::Term() {
  std::lock_guard<std::mutex> hold(m_factoryLock);
  for (ChartMapEntry& e : m_map)
    if (IClassFactory* f = e.factory.exchange(nullptr))
      f->Release();
}

HRESULT CChartModule::GetClassObject(const CLSID& clsid, REFIID riid, void** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  for (ChartMapEntry& e : m_map) {
    if (!e.coclass || e.coclass->clsid != clsid)
      continue;
    IClassFactory* f = e.factory.load();
    if (!f) {
      std::lock_guard<std::mutex> hold(m_factoryLock);
      f = e.factory.load(); // tested again: another thread may have made it meanwhile
      if (!f) {
        f = new (std::nothrow) CChartClassFactory(e.create);
        if (!f)
          return E_OUTOFMEMORY;
        e.factory.store(f);
      }
    }
    return f->QueryInterface(riid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

std::string CChartModule::ScriptOf(const CoclassTable& co) {
  const std::string name = co.name;
  const std::string desc = name + " Class";
  const std::string clsid = GuidToString(co.clsid);
  const std::string lib = GuidToString(ChartServerTypeLib().libid);
  return "HKCR\n{\n"
         "  ChartServer." + name + ".1 = s '" + desc + "'\n  {\n    CLSID = s '" + clsid + "'\n  }\n"
         "  ChartServer." + name + " = s '" + desc + "'\n  {\n    CLSID = s '" + clsid + "'\n"
         "    CurVer = s 'ChartServer." + name + ".1'\n  }\n"
         "  NoRemove CLSID\n  {\n    ForceRemove " + clsid + " = s '" + desc + "'\n    {\n"
         "      ProgID = s 'ChartServer." + name + ".1'\n"
         "      VersionIndependentProgID = s 'ChartServer." + name + "'\n"
         "      ForceRemove 'Programmable'\n"
         "      InprocServer32 = s '%MODULE%'\n      {\n        val ThreadingModel = s 'Apartment'\n      }\n"
         "      'TypeLib' = s '" + lib + "'\n    }\n  }\n}\n";
}

std::string CChartModule::ModulePath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&CChartModule::ModulePath), &info) && info.dli_fname)
    return info.dli_fname;
  return std::string();
}

HRESULT CChartModule::RegisterServer() {
  CRegistrar registrar(ComRegistry());
  registrar.AddReplacement("MODULE", ModulePath());
  for (const ChartMapEntry& e : m_map) {
    const HRESULT hr = registrar.Register(ScriptOf(*e.coclass));
    if (FAILED(hr))
      return hr;
  }
  return RegisterTypeLib(ChartServerTypeLib(), ModulePath());
}

HRESULT CChartModule::UnregisterServer() {
  CRegistrar registrar(ComRegistry());
  registrar.AddReplacement("MODULE", ModulePath());
  HRESULT result = S_OK;
  for (const ChartMapEntry& e : m_map) {
    const HRESULT hr = registrar.Unregister(ScriptOf(*e.coclass));
    if (FAILED(hr) && SUCCEEDED(result))
      result = hr;
  }
  const TypeLibTable& lib = ChartServerTypeLib();
  const HRESULT hr = UnRegisterTypeLib(lib.libid, lib.major, lib.minor);
  if (FAILED(hr) && hr != TYPE_E_LIBNOTREGISTERED && SUCCEEDED(result))
    result = hr;
  m_typeLib.store(nullptr);
  return result;
}

HRESULT CChartModule::LoadTypeLib(const TypeLibTable** lib) {
  if (const TypeLibTable* known = m_typeLib.load()) {
    *lib = known;
    return S_OK;
  }
  const TypeLibTable& own = ChartServerTypeLib();
  const HRESULT hr = LoadRegTypeLib(own.libid, own.major, own.minor, lib);
  if (SUCCEEDED(hr))
    m_typeLib.store(*lib);
  return hr;
}

// ---- Load and unload, and the exports ----

namespace {
// Start-up happens on the first request (the type tables are ready only once the library's own
// initialisation has run); termination at unload releases the cached factories.
__attribute__((destructor)) void ChartServerUnload() {
  if (CChartModule::Created())
    CChartModule::Instance().Term();
}
} // namespace

#define CHART_EXPORT extern "C" __attribute__((visibility("default")))

CHART_EXPORT HRESULT DllCanUnloadNow() { return CChartModule::Instance().GetLockCount() == 0 ? S_OK : S_FALSE; }

CHART_EXPORT HRESULT DllGetClassObject(const CLSID& rclsid, REFIID riid, void** ppv) {
  return CChartModule::Instance().GetClassObject(rclsid, riid, ppv);
}

CHART_EXPORT HRESULT DllRegisterServer() { return CChartModule::Instance().RegisterServer(); }

CHART_EXPORT HRESULT DllUnregisterServer() { return CChartModule::Instance().UnregisterServer(); }

CHART_EXPORT HRESULT ChartLiveObject(std::int64_t value, IDispatch** object) {
  if (!object)
    return E_POINTER;
  // the number is only compared with the living objects' addresses, never followed
  *object = LiveChartObject(reinterpret_cast<const void*>(static_cast<std::intptr_t>(value)));
  return *object ? S_OK : S_FALSE;
}

#undef CHART_EXPORT

// ChartModule.h - the module of the chart server: its object map of eleven classes (in map order),
// the lock count, the class factories made once on first request and cached, self-registration
// through registry scripts, and start-up and termination at library load and unload.
//
// The desktop framework's per-module state that every member of a server object enters for its
// duration has no counterpart here: there is one set of windows, resources and handles per process,
// so members simply run.
#pragma once

#include "base/Dispatch.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// Makes an object of one class: plain, or aggregated in `outer`.
using ChartObjectCreator = HRESULT (*)(IUnknown* outer, REFIID riid, void** object);

struct ChartMapEntry {
  const CoclassTable* coclass;
  int scriptId;                 // the registry script's resource number
  ChartObjectCreator create;    // null: the class is not built into this server
  std::atomic<IClassFactory*> factory{nullptr};
};

class CChartModule {
public:
  static CChartModule& Instance();
  // Whether the module has been started (by the first request).
  static bool Created();

  LONG Lock() { return ++m_locks; }
  LONG Unlock() { return --m_locks; }
  LONG GetLockCount() const { return m_locks.load(); }

  // The class factory of `clsid` asked for `riid`; CLASS_E_CLASSNOTAVAILABLE for a class the map
  // does not hold, E_POINTER for a null `object`.
  HRESULT GetClassObject(const CLSID& clsid, REFIID riid, void** object);
  HRESULT RegisterServer();
  HRESULT UnregisterServer();
  // The registry script of a class, %MODULE% standing for the library's path.
  static std::string ScriptOf(const CoclassTable& coclass);
  // The full path of the library file this code runs in.
  static std::string ModulePath();
  std::vector<ChartMapEntry>& Map() { return m_map; }

  // Start-up (library load) and termination (unload): the factories are released at termination.
  void Init();
  void Term();

  // The library's type tables once its type library is registered (kept for the module's life);
  // the failure of loading it before.
  HRESULT LoadTypeLib(const TypeLibTable** lib);

private:
  CChartModule();
  std::vector<ChartMapEntry> m_map;
  std::atomic<LONG> m_locks{0};
  std::mutex m_factoryLock;
  std::atomic<const TypeLibTable*> m_typeLib{nullptr};
};

// CChartDispatch.cpp - the module lock and late binding shared by the chart server's objects.
#include "CChartDispatch.h"

#include "ChartModule.h"
#include "ChartTypeLib.h"

#include "ui/InputMessages.h"
#include "ui/UiDefs.h"

#include <mutex>
#include <unordered_map>

namespace {
// The server's living objects by the address of their own interface; objects live on the threads of
// their apartments, so the registry is guarded.
std::mutex g_livingLock;
std::unordered_map<const void*, IDispatch*>& Living() {
  static std::unordered_map<const void*, IDispatch*> living;
  return living;
}
} // namespace

void CChartObjectRoot::AddLiving(const void* address, IDispatch* object) {
  std::lock_guard lock(g_livingLock);
  Living()[address] = object;
}

void CChartObjectRoot::RemoveLiving(const void* address) {
  std::lock_guard lock(g_livingLock);
  Living().erase(address);
}

IDispatch* LiveChartObject(const void* address) {
  std::lock_guard lock(g_livingLock);
  const auto it = Living().find(address);
  return it == Living().end() ? nullptr : it->second;
}

bool IsPlainNumberMessage(UINT message) {
  switch (message) {
  case WM_SIZE:
  case WM_ENABLE:
  case WM_PAINT:
  case WM_CLOSE:
  case WM_SHOWWINDOW:
  case WM_KEYDOWN:
  case WM_CHAR:
  case WM_MOUSEMOVE:
  case WM_LBUTTONDOWN:
  case WM_LBUTTONUP:
  case WM_LBUTTONDBLCLK:
  case WM_RBUTTONDOWN:
  case WM_RBUTTONUP:
  case WM_MOUSEWHEEL:
  case WM_MOUSEHOVER:
  case WM_MOUSELEAVE:
    return true;
  default:
    return false;
  }
}

CChartObjectRoot::CChartObjectRoot(const IID& iid, const char* interfaceName)
    : m_iid(iid), m_interfaceName(interfaceName) {
  CChartModule::Instance().Lock();
}

CChartObjectRoot::~CChartObjectRoot() { CChartModule::Instance().Unlock(); }

HRESULT CChartObjectRoot::RootGetTypeInfoCount(unsigned* count) const {
  if (!count)
    return E_POINTER;
  *count = 1;
  return S_OK;
}

HRESULT CChartObjectRoot::RootGetTypeInfo(unsigned index, ITypeInfo** info) const {
  if (!info)
    return E_POINTER;
  *info = nullptr;
  if (index != 0)
    return DISP_E_BADINDEX;
  const TypeLibTable* lib = nullptr;
  const HRESULT hr = CChartModule::Instance().LoadTypeLib(&lib);
  if (FAILED(hr))
    return hr;
  const InterfaceTable* table = FindChartInterface(m_interfaceName);
  if (!table)
    return TYPE_E_ELEMENTNOTFOUND;
  *info = MakeTypeInfo(*table);
  return S_OK;
}

HRESULT CChartObjectRoot::RootGetIDsOfNames(const OLECHAR* const* names, unsigned count, DISPID* ids) const {
  const TypeLibTable* lib = nullptr;
  const HRESULT hr = CChartModule::Instance().LoadTypeLib(&lib);
  if (FAILED(hr))
    return hr;
  const InterfaceTable* table = FindChartInterface(m_interfaceName);
  if (!table)
    return TYPE_E_ELEMENTNOTFOUND;
  return IDsOfNamesFromTable(*table, names, count, ids);
}

HRESULT CChartObjectRoot::RootInvoke(DISPID id, DISPPARAMS* params, VARIANT* result, unsigned* argErr) const {
  const TypeLibTable* lib = nullptr;
  const HRESULT hr = CChartModule::Instance().LoadTypeLib(&lib);
  if (FAILED(hr))
    return hr;
  const InterfaceTable* table = FindChartInterface(m_interfaceName);
  if (!table)
    return TYPE_E_ELEMENTNOTFOUND;
  return InvokeFromTable(*table, id, params, result, argErr,
                         [this](DISPID d) -> const DispInvoker* {
                           const auto it = m_invokers.find(d);
                           return it == m_invokers.end() ? nullptr : &it->second;
                         });
}

// ChartExports.h - the four entry points the chart server library exports (C linkage), as a
// client finds them with dlsym.
#pragma once

#include "base/Dispatch.h"

extern "C" {
HRESULT DllCanUnloadNow();
HRESULT DllGetClassObject(const CLSID& rclsid, REFIID riid, void** ppv);
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
}
using PFN_DllCanUnloadNow = HRESULT (*)();
using PFN_DllGetClassObject = HRESULT (*)(const CLSID&, REFIID, void**);
using PFN_DllRegisterServer = HRESULT (*)();

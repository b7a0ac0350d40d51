// ChartExports.h - the entry points the chart server library exports (C linkage), as a client
// finds them with dlsym: the four of an in-process server, and ChartLiveObject for a client that
// receives objects as numbers (late binding hands an object back as its address) and needs to tell
// a living object of the server from a plain 64-bit number.
#pragma once

#include "base/Dispatch.h"

#include <cstdint>

extern "C" {
HRESULT DllCanUnloadNow();
HRESULT DllGetClassObject(const CLSID& rclsid, REFIID riid, void** ppv);
HRESULT DllRegisterServer();
HRESULT DllUnregisterServer();
// S_OK with `*object` the object when `value` is the address of a living object of the server (no
// reference is added: the caller holds the one the object came with); S_FALSE with `*object` null
// for any other number; E_POINTER for a null `object`.
HRESULT ChartLiveObject(std::int64_t value, IDispatch** object);
}
using PFN_DllCanUnloadNow = HRESULT (*)();
using PFN_DllGetClassObject = HRESULT (*)(const CLSID&, REFIID, void**);
using PFN_DllRegisterServer = HRESULT (*)();
using PFN_ChartLiveObject = HRESULT (*)(std::int64_t, IDispatch**);

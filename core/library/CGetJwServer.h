// CGetJwServer.h - the registry of solar radiation providers.
//
// Plug-ins register their provider when loaded and remove it when unloaded; the registry never
// owns or deletes a provider. The envelope elements ask for the provider that serves the current
// project; the project settings tell every provider when the city changes.
#pragma once

#include "foundation/XList.h"
#include "library/IGetJ.h"

class CGetJwServer {
public:
  CGetJwServer() : m_list(0) {}
  CGetJwServer(const CGetJwServer&) = delete;
  CGetJwServer& operator=(const CGetJwServer&) = delete;

  // Appends the provider; false for null or when it is already registered.
  bool AddGetJ(IGetJ* provider);
  // Removes the provider (not deleted); false when it was not registered.
  bool DelGetJ(IGetJ* provider);
  // The first provider, in registration order, that serves the current city; null when none does.
  IGetJ* GetCurJ();
  // Calls OnCityChanged of every provider in registration order.
  void OnCityChanged();
  int Count() const { return m_list.Length(); }

private:
  int IndexOf(const IGetJ* provider) const;
  XList<IGetJ> m_list; // not owning
};

// The process's provider registry.
extern CGetJwServer g_GetJwServer;

// AcRxService.h - services of the host: named objects in the host's service dictionary
// ("ServiceDictionary" of the system registry) that modules depend on. A module that relies on a
// service declares a dependency (addDependency); the count tells the service's provider that it is
// still in use.
#pragma once

#include "cad/AcRxObject.h"

#include <string>
#include <vector>

class AcRxService : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcRxService);
  ~AcRxService() override;
  void addDependency() { ++m_dependencies; }
  void removeDependency() {
    if (m_dependencies > 0)
      --m_dependencies;
  }
  bool unloadable() const { return m_dependencies == 0; }
  int dependencyCount() const { return m_dependencies; }

private:
  int m_dependencies = 0;
};

// The service dictionary. An entry owns its object.
// The object of that name, or null.
AcRxObject* acrxServiceAt(const char* name);
// Puts an object under a name, replacing (and deleting) the previous one; null removes the name.
void acrxServiceAtPut(const char* name, AcRxObject* object);
// The names in the dictionary, sorted.
std::vector<std::string> acrxServiceNames();

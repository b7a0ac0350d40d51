// AcRxService.cpp - the service class and the host's service dictionary.
#include "cad/AcRxService.h"

#include "cad/AcRxClass.h"

#include <map>
#include <memory>

AcRxService::~AcRxService() = default;

AcRxClass* AcRxService::gpDesc = nullptr;

AcRxClass* AcRxService::desc() {
  if (gpDesc == nullptr)
    rxInit();
  return gpDesc;
}

AcRxClass* AcRxService::isA() const { return desc(); }

void AcRxService::rxInit(AppNameChangeFuncPtr func) {
  if (gpDesc != nullptr)
    return;
  AcRxObject::desc();
  gpDesc = acrxFindClass("AcRxService");
  if (gpDesc == nullptr)
    gpDesc = newAcRxClass("AcRxService", "AcRxObject", 0, 0, 0, nullptr, "", "", func);
}

void AcRxService::rxInit() { rxInit(nullptr); }

namespace {

std::map<std::string, std::unique_ptr<AcRxObject>>& Services() {
  static std::map<std::string, std::unique_ptr<AcRxObject>> services;
  return services;
}

} // namespace

AcRxObject* acrxServiceAt(const char* name) {
  if (!name)
    return nullptr;
  const auto it = Services().find(name);
  return it == Services().end() ? nullptr : it->second.get();
}

void acrxServiceAtPut(const char* name, AcRxObject* object) {
  if (!name)
    return;
  if (!object) {
    Services().erase(name);
    return;
  }
  Services()[name].reset(object);
}

std::vector<std::string> acrxServiceNames() {
  std::vector<std::string> names;
  for (const auto& [name, object] : Services())
    names.push_back(name);
  return names;
}

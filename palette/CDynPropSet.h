// CDynPropSet.h - what the module added to the host's palette (CDynPropRegistry) and the module's
// one holder of all property objects (CDynPropSet), with the table of which entity class shows
// which properties.
#pragma once

#include "palette/CDynProperty.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class AcRxClass;

// An ordered table from an entity class to the adapters added to that class's property manager,
// in the order of adding. The table holds one reference to each adapter.
class CDynPropRegistry {
public:
  CDynPropRegistry() = default;
  CDynPropRegistry(const CDynPropRegistry&) = delete;
  CDynPropRegistry& operator=(const CDynPropRegistry&) = delete;
  // Removes all.
  virtual ~CDynPropRegistry();

  // Adds the adapter to the class's property manager and records it; takes over the caller's
  // reference. A manager that refuses it (or no palette in the host): nothing is recorded, the
  // reference is given back, false.
  bool Add(AcRxClass* cls, IUnknown* adapter);
  // Removes every recorded adapter from its manager (a failing removal is skipped) and empties the
  // table.
  void RemoveAll();

  const std::map<AcRxClass*, std::vector<IUnknown*>>& Table() const { return m_table; }
  // The adapters recorded in all.
  size_t Count() const;

private:
  std::map<AcRxClass*, std::vector<IUnknown*>> m_table;
};

class CDynPropSet : public CDynPropRegistry {
public:
  static constexpr int kMemberCount = 95;

  // Builds the 95 property objects in member order; member 13's group is chosen now from the
  // current working set.
  CDynPropSet();
  // Removes all, then destroys the members in reverse order.
  ~CDynPropSet() override;

  // The parts of member n (1 to 95).
  const SDynPropParts& Member(int n) const { return m_parts.at(static_cast<size_t>(n)); }
  // Creates fresh adapters and adds them by the registration table; returns how many were added.
  int Register();

  struct SClassRow {
    AcRxClass* (*cls)();
    std::vector<int> members;
  };
  // The registration table: each entity class with its members in the order of adding.
  static const std::vector<SClassRow>& RegistrationTable();

private:
  std::array<std::unique_ptr<CDynProperty>, kMemberCount + 1> m_members;
  std::array<SDynPropParts, kMemberCount + 1> m_parts;
};

// The module's holder, made when the module is loaded and destroyed when it is unloaded.
CDynPropSet& DynPropSet();
// The bodies of the commands "JZSX" (remove all, then register) and "XZSX" (remove all).
void DynRegisterAll(CDynPropSet& set);
void DynRemoveAll(CDynPropSet& set);

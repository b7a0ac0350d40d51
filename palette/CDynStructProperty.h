// CDynStructProperty.h - construction-reference properties: the choices are the constructions of
// one construction group of the working set's library, the value the construction number an
// EnergyModel record keeps for the object.
//
// Choice 0 stands for -1 (no construction of the object's own) and is labelled with
// GetDefaultText; choice i (1 and up) is the i-th construction of the group in library order, its
// data the construction's number text read as atol does. Without a working set, with an empty
// group or one the library does not hold, only choice 0 is offered.
#pragma once

#include "palette/CDynProperty.h"

#include <memory>
#include <string>

class CDynStructProperty : public CDynProperty, public CDynPropValues {
public:
  // The family's own operations.
  virtual long GetStructId(const AcDbEntity* entity) const = 0;
  virtual void SetStructId(AcDbEntity* entity, long number) = 0;
  // The member's own group; when empty, the group that all objects of the current selection share
  // (CPrThermoObject::GetStructGroupName), else the empty text.
  virtual std::string GetGroupName() const;
  // "[默认]" followed by the name of the group's first construction ("[默认]" alone without one).
  virtual std::string GetDefaultText() const;

  VARTYPE GetValueType() const override { return VT_I8; }
  // VT_I4 of GetStructId.
  VARIANT GetValue(const AcDbEntity* entity) const override;
  // The value as a 32-bit integer (converted when it is not one); a value that does not convert
  // throws CDynPropError with the conversion's error and nothing is written.
  void SetValue(AcDbEntity* entity, const VARIANT& value) override;

  LONG GetCount() const override;
  std::string GetValueName(LONG index) const override;
  VARIANT GetValueData(LONG index) const override;

  // The group name fixed when the member was built.
  const std::string& GetOwnGroup() const { return m_group; }

protected:
  explicit CDynStructProperty(std::string group) : m_group(std::move(group)) {}

private:
  std::string m_group;
};

// The members of the catalogue by their number in the holder (3 to 14, 56 to 64, 83 to 87; 9 is the
// room's roof construction, which no class registers). Null for another number.
// `antiFireBarRoof` chooses member 13's group ("屋顶防火隔离带" when true, else "周边屋顶").
std::unique_ptr<CDynStructProperty> DynMakeStructMember(int number, bool antiFireBarRoof);

// CDynProperty.h - the property objects of the palette: the three parts of a property (property,
// category, list of choices) with their root answers, the families built on them, and the small
// routines they share (the opened-object holder, the selection reader, integer VARIANTs).
//
// A property object is one C++ object whose bases are its parts, in this order: the property part
// (CDynProperty) first, then the category part and, for a property with choices, the value-list
// part (CDynPropValues); a family's own data follow the parts as members. Deleting the object
// through any of its parts destroys it whole (every part has a virtual destructor). The adapters
// (CDynPropAdapter.h) reach an object only through its parts (SDynPropParts).
//
// Texts are UTF-8; the adapters convert them to the host's wide texts.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/OPMPropertyExtension.h"

#include "base/Automation.h"
#include "base/Variant.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class AcDbEntity;
class AcDbObject;

// The identity every property of the module answers.
extern const GUID kDynPropGuid;

// A value that SetValue could not take: the automation error travels to the adapter, which answers
// it to the host. Nothing was written when it is thrown.
struct CDynPropError {
  HRESULT hr;
};

class CDynProperty {
public:
  CDynProperty() = default;
  CDynProperty(const CDynProperty&) = delete;
  CDynProperty& operator=(const CDynProperty&) = delete;
  // Releases the connected sink.
  virtual ~CDynProperty();
  virtual GUID GetGUID() const;
  virtual std::string GetDisplayName() const;
  virtual bool IsEnabled(AcDbObjectId id) const;
  virtual bool IsReadOnly() const;
  virtual std::string GetDescription() const;
  virtual VARTYPE GetValueType() const;
  // The entity is open for read; the returned VARIANT is the caller's.
  virtual VARIANT GetValue(const AcDbEntity* entity) const;
  // The entity is open for write. May throw CDynPropError.
  virtual void SetValue(AcDbEntity* entity, const VARIANT& value);
  virtual bool NotifiesAfterSet() const;

  // The connected sink, shared by every adapter of this property: connecting takes a reference to
  // the new sink and releases the previous one; null disconnects.
  IDynamicPropertyNotify* GetSink() const { return m_sink; }
  void SetSink(IDynamicPropertyNotify* sink);

private:
  IDynamicPropertyNotify* m_sink = nullptr;
};

class CDynPropCategory {
public:
  CDynPropCategory() = default;
  CDynPropCategory(const CDynPropCategory&) = delete;
  CDynPropCategory& operator=(const CDynPropCategory&) = delete;
  virtual ~CDynPropCategory();
  virtual LONG GetCategoryId() const;
  virtual std::string GetCategoryName() const;
};

// "热工"
class CDynPropCatThermal : public CDynPropCategory {
public:
  std::string GetCategoryName() const override;
};
// "外遮阳"
class CDynPropCatShading : public CDynPropCategory {
public:
  std::string GetCategoryName() const override;
};
// "防火分仓带"
class CDynPropCatFireBarrier : public CDynPropCategory {
public:
  std::string GetCategoryName() const override;
};

class CDynPropValues {
public:
  CDynPropValues() = default;
  CDynPropValues(const CDynPropValues&) = delete;
  CDynPropValues& operator=(const CDynPropValues&) = delete;
  virtual ~CDynPropValues();
  virtual LONG GetCount() const;
  virtual std::string GetValueName(LONG index) const;
  virtual VARIANT GetValueData(LONG index) const;
};

// The parts of one property object as the adapters see them (values null without a list).
struct SDynPropParts {
  CDynProperty* property = nullptr;
  CDynPropCategory* category = nullptr;
  CDynPropValues* values = nullptr;
};

// ---- Shared routines ----

// Opens a database object by id and accepts it only as an entity: an object that opens but is no
// entity is closed again and the open counts as failed. Closes the object when it goes away (or
// deletes one handed over that was not opened from a database).
class CDynOpenedEntity {
public:
  CDynOpenedEntity() = default;
  CDynOpenedEntity(AcDbObjectId id, bool forWrite) { Open(id, forWrite); }
  // An entity that belongs to no database, handed over: the holder deletes it.
  explicit CDynOpenedEntity(AcDbEntity* unowned) : m_entity(unowned), m_owned(true) {}
  ~CDynOpenedEntity() { Reset(); }
  CDynOpenedEntity(const CDynOpenedEntity&) = delete;
  CDynOpenedEntity& operator=(const CDynOpenedEntity&) = delete;
  bool Open(AcDbObjectId id, bool forWrite);
  void Reset();
  AcDbEntity* Get() const { return m_entity; }
  explicit operator bool() const { return m_entity != nullptr; }

private:
  AcDbEntity* m_entity = nullptr;
  bool m_owned = false;
};

// Empties `ids` and, when the property has a connected sink, fills it with the sink's current
// selection (each id once, in the sink's order). Without a sink `ids` stays empty.
void DynReadSelection(const CDynProperty& property, AcDbObjectIdArray& ids);

// Thermal-bridge mode: a current working set whose RQ switch is off and whose thermal method is
// the linear thermal-bridge method (5).
bool DynThermalBridgeMode();
// RQ or bridge method: a current working set whose RQ switch is on (1: the bridges corrected in the
// constructions) or whose thermal method is 5.
bool DynRqOrBridgeMethod();
// The standard's balcony switch (its other flag 2).
bool DynStdBalconySwitch();
// A space whose use names a closed balcony ("封闭阳台").
bool DynClosedBalconyUse(AcDbObjectId id);

// The value as the suite's text (automation conversion to a wide text); a value that does not
// convert throws CDynPropError with the conversion's error.
std::string DynTextOfValue(const VARIANT& value);
// The value's text (DynTextOfValue) as a number typed into the field named `field`, read whole
// (ReadFieldNumber): a text that is not one number writes its refusal line ("地下比例“1,5”数值后有
// 多余字符") on the command line and throws CDynPropError with DISP_E_TYPEMISMATCH, so that nothing
// is written.
double DynNumberOfText(std::string_view field, const VARIANT& value);
// The same for a text already taken from the value.
double DynNumberOfText(std::string_view field, const std::string& text);
// The value as a 32-bit integer, a double or a boolean by automation conversion; a value that does
// not convert throws CDynPropError with the conversion's error.
LONG DynIntOfValue(const VARIANT& value);
double DynDoubleOfValue(const VARIANT& value);
bool DynBoolOfValue(const VARIANT& value);

// An integer VARIANT of the requested type: VT_I4 (the data of a choice), VT_BOOL (a yes/no value,
// true -1: any value not 0 is true), VT_ERROR; any other type: E_INVALIDARG and `out` untouched.
HRESULT DynMakeIntVariant(VARTYPE vt, LONG value, VARIANT& out);

// ---- Families ----

// Plain: the property part and a category part.
template <class Cat> class TDynPlainProperty : public CDynProperty, public Cat {};

// Plain, indexed: one class serves several properties, told apart by the index.
template <class Cat> class TDynIndexedProperty : public CDynProperty, public Cat {
public:
  explicit TDynIndexedProperty(int index) : m_index(index) {}
  int GetIndex() const { return m_index; }

private:
  int m_index;
};

// With choices.
template <class Cat> class TDynChoiceProperty : public CDynProperty, public Cat, public CDynPropValues {};

// Louvre type: an indexed plain object (index 0) with its category part, then the value list.
template <class Cat> class TDynLouvreTypeProperty : public TDynIndexedProperty<Cat>, public CDynPropValues {
public:
  TDynLouvreTypeProperty() : TDynIndexedProperty<Cat>(0) {}
};

// Computed number: read-only text "%.3f" of GetNumber; writes nothing.
class CDynNumberProperty : public CDynProperty {
public:
  bool IsReadOnly() const override { return true; }
  VARTYPE GetValueType() const override { return VT_BSTR; }
  std::string GetDescription() const override { return GetDisplayName(); }
  // No entity: an empty VARIANT.
  VARIANT GetValue(const AcDbEntity* entity) const override;
  void SetValue(AcDbEntity*, const VARIANT&) override {}
  virtual double GetNumber(const AcDbEntity* entity) const = 0;
};
template <class Cat> class TDynNumberProperty : public CDynNumberProperty, public Cat {};

// Thermal-bridge type.
class CDynBridgeProperty : public CDynProperty {
public:
  virtual std::string GetDefaultText() const = 0;
};
template <class Cat> class TDynBridgeProperty : public CDynBridgeProperty, public Cat, public CDynPropValues {};

// The parts of an object of any family.
template <class T> SDynPropParts DynPartsOf(T& object) {
  SDynPropParts parts;
  parts.property = static_cast<CDynProperty*>(&object);
  parts.category = static_cast<CDynPropCategory*>(&object);
  if constexpr (std::is_base_of_v<CDynPropValues, T>)
    parts.values = static_cast<CDynPropValues*>(&object);
  return parts;
}

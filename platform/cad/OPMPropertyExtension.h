// OPMPropertyExtension.h - the host's property palette as plug-ins extend it.
//
// The palette shows, for each selected entity, the properties of the entity's class and of its
// ancestors. A plug-in adds properties of its own to a class: it finds the host's
// OPMPropertyExtensionFactory as the protocol extension of AcDbDatabase's class, asks it for the
// extension protocol of the entity class (CreateOPMObjectProtocol), takes that protocol's property
// manager and adds one object per property (AddProperty). The property objects are component
// objects (base/Automation.h) that answer IDynamicProperty, ICategorizeProperties and, for a
// property with a list of choices, IDynamicEnumProperty. The manager keeps one reference to each
// object it holds, in the order of adding; RemoveProperty gives it back.
//
// The palette connects its change sink (IDynamicPropertyNotify) to a property it shows; the sink
// answers the palette's current selection as a VARIANT holding a one-dimensional VT_I8 array of
// object-id tokens (AcDbObjectId::asToken).
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcRxClass.h"
#include "cad/AcRxObject.h"

#include "base/Automation.h"
#include "base/Variant.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

using PROPCAT = LONG;

class IDynamicProperty;

class IDynamicPropertyNotify : public IUnknown {
public:
  // The property changed a value (the palette reads the values again).
  virtual HRESULT OnChanged(IDynamicProperty* property) = 0;
  // The selected objects: a one-dimensional array of object-id tokens (VT_ARRAY | VT_I8).
  virtual HRESULT GetCurrentSelectionSet(VARIANT* selection) = 0;
};

class IDynamicProperty : public IUnknown {
public:
  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetDisplayName(BSTR* name) = 0;
  virtual HRESULT IsPropertyEnabled(AcDbObjectId id, BOOL* enabled) = 0;
  virtual HRESULT IsPropertyReadOnly(BOOL* readOnly) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetCurrentValueName(BSTR* name) = 0;
  virtual HRESULT GetCurrentValueType(VARTYPE* type) = 0;
  virtual HRESULT GetCurrentValueData(AcDbObjectId id, VARIANT* value) = 0;
  virtual HRESULT SetCurrentValueData(AcDbObjectId id, const VARIANT value) = 0;
  virtual HRESULT Connect(IDynamicPropertyNotify* sink) = 0;
  virtual HRESULT Disconnect() = 0;
};

class ICategorizeProperties : public IUnknown {
public:
  virtual HRESULT MapPropertyToCategory(DISPID property, PROPCAT* category) = 0;
  virtual HRESULT GetCategoryName(PROPCAT category, LCID locale, BSTR* name) = 0;
};

class IDynamicEnumProperty : public IUnknown {
public:
  virtual HRESULT GetNumPropertyValues(LONG* count) = 0;
  virtual HRESULT GetPropValueName(LONG index, BSTR* name) = 0;
  virtual HRESULT GetPropValueData(LONG index, VARIANT* value) = 0;
};

extern const IID IID_IDynamicPropertyNotify;
extern const IID IID_IDynamicProperty;
extern const IID IID_ICategorizeProperties;
extern const IID IID_IDynamicEnumProperty;
extern const IID IID_IPropertyManager;

// The properties a plug-in added to one class, in the order of adding.
class IPropertyManager : public IUnknown {
public:
  // S_OK and a reference kept; E_INVALIDARG for null or an object held already; E_NOINTERFACE for
  // an object that is no IDynamicProperty; E_FAIL when the host refuses it (AddFilter).
  virtual HRESULT AddProperty(IUnknown* property) = 0;
  // S_OK and the reference given back; E_INVALIDARG for an object the manager does not hold.
  virtual HRESULT RemoveProperty(IUnknown* property) = 0;
  virtual HRESULT GetDynamicPropertyCount(LONG* count) = 0;
  // A referenced pointer to the property at a 0-based position; E_INVALIDARG outside.
  virtual HRESULT GetDynamicProperty(LONG index, IDynamicProperty** property) = 0;
};

// The extension protocol of one entity class: its property manager.
class OPMPropertyExtension : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(OPMPropertyExtension);
  explicit OPMPropertyExtension(const AcRxClass* cls = nullptr);
  ~OPMPropertyExtension() override;
  // A referenced pointer (the caller releases it); never null.
  IPropertyManager* GetPropertyManager();

private:
  IPropertyManager* m_manager;
};

// The host's factory of extension protocols, the protocol extension of AcDbDatabase's class.
class OPMPropertyExtensionFactory : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(OPMPropertyExtensionFactory);
  OPMPropertyExtensionFactory();
  ~OPMPropertyExtensionFactory() override;
  // The extension protocol of a class, made on first ask and kept for the session (flags: 0).
  // Null for a null class.
  virtual OPMPropertyExtension* CreateOPMObjectProtocol(AcRxClass* cls, LONG flags = 0);
  // The protocol of a class when one was made; null otherwise.
  OPMPropertyExtension* GetOPMObjectProtocol(const AcRxClass* cls) const;

  // The host's filter of AddProperty: a property it answers false for is refused with E_FAIL. For
  // tests of plug-ins; null accepts all (the default). Returns the previous filter.
  using AddFilter = std::function<bool(const AcRxClass* cls, IDynamicProperty* property)>;
  AddFilter SetAddFilter(AddFilter filter);
  bool Accepts(const AcRxClass* cls, IDynamicProperty* property) const;

private:
  std::map<const AcRxClass*, std::unique_ptr<OPMPropertyExtension>> m_protocols;
  AddFilter m_filter;
};

// The host's factory: made with AcDbDatabase's class descriptor and attached to it (addX).
OPMPropertyExtensionFactory* OPMHostFactory();
// The factory as a plug-in finds it: the protocol extension of AcDbDatabase's class of the
// factory's class; null when none is attached or it is of another class.
OPMPropertyExtensionFactory* OPMFindFactory();

// The properties added to class `cls` in the order of adding and, with `ancestors`, then those of
// each ancestor in turn (referenced pointers held by the vector).
std::vector<ComPtr<IDynamicProperty>> OPMPropertiesOfClass(const AcRxClass* cls, bool ancestors = true);

// OPMPropertyExtension.cpp - the host's property managers, the extension protocol of each class and
// the factory that hands them out.
#include "cad/OPMPropertyExtension.h"

#include "cad/AcDbDatabase.h"

#include <algorithm>

const IID IID_IDynamicPropertyNotify = MakeGuid("{98433904-EFEE-40C9-A6C6-8A9C7125CEEA}");
const IID IID_IDynamicProperty = MakeGuid("{838E8F95-B30C-405E-B639-9E2531311B6A}");
const IID IID_ICategorizeProperties = MakeGuid("{CA866B70-3CF7-448D-BD87-EA48160B7475}");
const IID IID_IDynamicEnumProperty = MakeGuid("{60E3F57A-B1EB-41A7-AEB1-7885B0C8D10B}");
const IID IID_IPropertyManager = MakeGuid("{38C78BEC-5C59-4A30-8371-FED03CAE0649}");

namespace {

// The manager of one class: the held properties in the order of adding, each with one reference.
class CPropertyManager final : public IPropertyManager {
public:
  CPropertyManager(const AcRxClass* cls) : m_class(cls) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object)
      return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPropertyManager) {
      *object = static_cast<IPropertyManager*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_refs; }
  ULONG Release() override {
    const ULONG n = --m_refs;
    if (n == 0)
      delete this;
    return n;
  }

  HRESULT AddProperty(IUnknown* property) override {
    if (!property)
      return E_INVALIDARG;
    if (std::find(m_held.begin(), m_held.end(), property) != m_held.end())
      return E_INVALIDARG;
    ComPtr<IDynamicProperty> dyn;
    if (FAILED(property->QueryInterface(IID_IDynamicProperty, reinterpret_cast<void**>(dyn.Out()))) || !dyn)
      return E_NOINTERFACE;
    const OPMPropertyExtensionFactory* factory = OPMHostFactory();
    if (!factory->Accepts(m_class, dyn.Get()))
      return E_FAIL;
    property->AddRef();
    m_held.push_back(property);
    return S_OK;
  }

  HRESULT RemoveProperty(IUnknown* property) override {
    auto it = std::find(m_held.begin(), m_held.end(), property);
    if (!property || it == m_held.end())
      return E_INVALIDARG;
    m_held.erase(it);
    property->Release();
    return S_OK;
  }

  HRESULT GetDynamicPropertyCount(LONG* count) override {
    if (!count)
      return E_POINTER;
    *count = static_cast<LONG>(m_held.size());
    return S_OK;
  }

  HRESULT GetDynamicProperty(LONG index, IDynamicProperty** property) override {
    if (!property)
      return E_POINTER;
    *property = nullptr;
    if (index < 0 || index >= static_cast<LONG>(m_held.size()))
      return E_INVALIDARG;
    return m_held[static_cast<size_t>(index)]->QueryInterface(IID_IDynamicProperty,
                                                             reinterpret_cast<void**>(property));
  }

private:
  ~CPropertyManager() {
    for (IUnknown* p : m_held)
      p->Release();
  }
  const AcRxClass* m_class;
  ULONG m_refs = 1;
  std::vector<IUnknown*> m_held;
};

} // namespace

// ---- OPMPropertyExtension ----

AcRxClass* OPMPropertyExtension::gpDesc = nullptr;

AcRxClass* OPMPropertyExtension::desc() {
  if (gpDesc == nullptr)
    rxInit();
  return gpDesc;
}

AcRxClass* OPMPropertyExtension::isA() const { return desc(); }

void OPMPropertyExtension::rxInit(AppNameChangeFuncPtr func) {
  if (gpDesc != nullptr)
    return;
  AcRxObject::desc();
  gpDesc = acrxFindClass("OPMPropertyExtension");
  if (gpDesc == nullptr)
    gpDesc = newAcRxClass("OPMPropertyExtension", "AcRxObject", 0, 0, 0, nullptr, "", "", func);
}

void OPMPropertyExtension::rxInit() { rxInit(nullptr); }

OPMPropertyExtension::OPMPropertyExtension(const AcRxClass* cls) : m_manager(new CPropertyManager(cls)) {}

OPMPropertyExtension::~OPMPropertyExtension() {
  if (m_manager)
    m_manager->Release();
}

IPropertyManager* OPMPropertyExtension::GetPropertyManager() {
  m_manager->AddRef();
  return m_manager;
}

// ---- OPMPropertyExtensionFactory ----

AcRxClass* OPMPropertyExtensionFactory::gpDesc = nullptr;

AcRxClass* OPMPropertyExtensionFactory::desc() {
  if (gpDesc == nullptr)
    rxInit();
  return gpDesc;
}

AcRxClass* OPMPropertyExtensionFactory::isA() const { return desc(); }

void OPMPropertyExtensionFactory::rxInit(AppNameChangeFuncPtr func) {
  if (gpDesc != nullptr)
    return;
  AcRxObject::desc();
  gpDesc = acrxFindClass("OPMPropertyExtensionFactory");
  if (gpDesc == nullptr)
    gpDesc = newAcRxClass("OPMPropertyExtensionFactory", "AcRxObject", 0, 0, 0, nullptr, "", "", func);
}

void OPMPropertyExtensionFactory::rxInit() { rxInit(nullptr); }

OPMPropertyExtensionFactory::OPMPropertyExtensionFactory() = default;
OPMPropertyExtensionFactory::~OPMPropertyExtensionFactory() = default;

OPMPropertyExtension* OPMPropertyExtensionFactory::CreateOPMObjectProtocol(AcRxClass* cls, LONG) {
  if (!cls)
    return nullptr;
  auto& slot = m_protocols[cls];
  if (!slot) {
    slot = std::make_unique<OPMPropertyExtension>(cls);
    cls->addX(OPMPropertyExtension::desc(), slot.get());
  }
  return slot.get();
}

OPMPropertyExtension* OPMPropertyExtensionFactory::GetOPMObjectProtocol(const AcRxClass* cls) const {
  auto it = m_protocols.find(cls);
  return it == m_protocols.end() ? nullptr : it->second.get();
}

OPMPropertyExtensionFactory::AddFilter OPMPropertyExtensionFactory::SetAddFilter(AddFilter filter) {
  AddFilter previous = std::move(m_filter);
  m_filter = std::move(filter);
  return previous;
}

bool OPMPropertyExtensionFactory::Accepts(const AcRxClass* cls, IDynamicProperty* property) const {
  return !m_filter || m_filter(cls, property);
}

OPMPropertyExtensionFactory* OPMHostFactory() {
  // Lives for the whole process: plug-ins remove their properties when they unload, and a class's
  // protocol must outlive every module that may still ask for it.
  static OPMPropertyExtensionFactory* factory = new OPMPropertyExtensionFactory;
  return factory;
}

OPMPropertyExtensionFactory* OPMFindFactory() {
  AcRxObject* x = AcDbDatabase::desc()->queryX(OPMPropertyExtensionFactory::desc());
  return OPMPropertyExtensionFactory::cast(x);
}

std::vector<ComPtr<IDynamicProperty>> OPMPropertiesOfClass(const AcRxClass* cls, bool ancestors) {
  std::vector<ComPtr<IDynamicProperty>> out;
  const OPMPropertyExtensionFactory* factory = OPMHostFactory();
  for (const AcRxClass* c = cls; c != nullptr; c = ancestors ? c->myParent() : nullptr) {
    OPMPropertyExtension* ext = factory->GetOPMObjectProtocol(c);
    if (!ext)
      continue;
    auto manager = ComPtr<IPropertyManager>::Adopt(ext->GetPropertyManager());
    LONG n = 0;
    manager->GetDynamicPropertyCount(&n);
    for (LONG i = 0; i < n; ++i) {
      ComPtr<IDynamicProperty> p;
      if (SUCCEEDED(manager->GetDynamicProperty(i, p.Out())) && p)
        out.push_back(p);
    }
  }
  return out;
}

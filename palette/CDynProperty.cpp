// CDynProperty.cpp - the root answers of the three parts and the shared routines.
#include "palette/CDynProperty.h"

#include "cad/AcDbEntity.h"
#include "cad/EdPrompts.h"
#include "cad/EdPropertyPalette.h"

#include "base/NumberText.h"
#include "base/StrFormat.h"

#include "app/CurWorkSet.h"
#include "records/CPrRoom.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include <algorithm>
#include <cmath>
#include <optional>

const GUID kDynPropGuid = MakeGuid("{D752D31E-7BE0-4AE5-8997-96989774C6CA}");

// ---- CDynProperty ----

CDynProperty::~CDynProperty() { SetSink(nullptr); }

void CDynProperty::SetSink(IDynamicPropertyNotify* sink) {
  if (sink)
    sink->AddRef();
  IDynamicPropertyNotify* previous = m_sink;
  m_sink = sink;
  if (previous)
    previous->Release();
}

GUID CDynProperty::GetGUID() const { return kDynPropGuid; }
std::string CDynProperty::GetDisplayName() const { return "默认属性"; }
bool CDynProperty::IsEnabled(AcDbObjectId) const { return true; }
bool CDynProperty::IsReadOnly() const { return false; }
std::string CDynProperty::GetDescription() const { return "默认描述"; }
VARTYPE CDynProperty::GetValueType() const { return VT_R8; }
VARIANT CDynProperty::GetValue(const AcDbEntity*) const { return VARIANT(); }
void CDynProperty::SetValue(AcDbEntity*, const VARIANT&) {}
bool CDynProperty::NotifiesAfterSet() const { return false; }

// ---- Categories ----

CDynPropCategory::~CDynPropCategory() = default;
LONG CDynPropCategory::GetCategoryId() const { return 1; }
std::string CDynPropCategory::GetCategoryName() const { return "默认类别"; }
std::string CDynPropCatThermal::GetCategoryName() const { return "热工"; }
std::string CDynPropCatShading::GetCategoryName() const { return "外遮阳"; }
std::string CDynPropCatFireBarrier::GetCategoryName() const { return "防火分仓带"; }

// ---- Choices ----

CDynPropValues::~CDynPropValues() = default;
LONG CDynPropValues::GetCount() const { return 2; }

std::string CDynPropValues::GetValueName(LONG index) const {
  if (index == 0)
    return "属性0";
  if (index == 1)
    return "属性1";
  return std::string();
}

VARIANT CDynPropValues::GetValueData(LONG index) const { return VariantI4(index); }

// ---- Families ----

VARIANT CDynNumberProperty::GetValue(const AcDbEntity* entity) const {
  if (!entity)
    return VARIANT();
  return VariantText(StrFormatC("%.3f", GetNumber(entity)));
}

// ---- Shared routines ----

bool CDynOpenedEntity::Open(AcDbObjectId id, bool forWrite) {
  Reset();
  AcDbEntity* ent = nullptr;
  // acdbOpenObject closes an object that is not of the asked class again.
  if (acdbOpenObject(ent, id, forWrite ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk || !ent)
    return false;
  m_entity = ent;
  m_owned = false;
  return true;
}

void CDynOpenedEntity::Reset() {
  if (!m_entity)
    return;
  if (m_owned)
    delete m_entity;
  else
    m_entity->close();
  m_entity = nullptr;
  m_owned = false;
}

void DynReadSelection(const CDynProperty& property, AcDbObjectIdArray& ids) {
  ids.setLogicalLength(0);
  IDynamicPropertyNotify* sink = property.GetSink();
  if (!sink)
    return;
  VARIANT v;
  if (SUCCEEDED(sink->GetCurrentSelectionSet(&v))) {
    std::vector<AcDbObjectId> got;
    if (EdSelectionFromVariant(v, got))
      for (const AcDbObjectId& id : got)
        if (!ids.contains(id))
          ids.append(id);
  }
  VariantClear(&v);
}

HRESULT DynMakeIntVariant(VARTYPE vt, LONG value, VARIANT& out) {
  switch (vt) {
  case VT_I4:
    VariantClear(&out);
    out = VariantI4(value);
    return S_OK;
  case VT_BOOL:
    VariantClear(&out);
    out = VariantBool(value != 0);
    return S_OK;
  case VT_ERROR:
    VariantClear(&out);
    out = VariantError(value);
    return S_OK;
  default:
    return E_INVALIDARG;
  }
}

bool DynThermalBridgeMode() {
  // The project's RQ switch: 1 means the bridges are corrected in the constructions.
  constexpr int kConsiderRQ = 1;
  constexpr int kMethodLinearBridges = 5;
  TWorkSet* ws = GetCurWorkSet();
  return ws && ws->m_curEnvSetting.GetConsiderRQ() != kConsiderRQ && ws->GetThermalMethod() == kMethodLinearBridges;
}

bool DynRqOrBridgeMethod() {
  TWorkSet* ws = GetCurWorkSet();
  return ws && (ws->m_curEnvSetting.GetConsiderRQ() == 1 || ws->GetThermalMethod() == 5);
}

bool DynStdBalconySwitch() { return CVesStdSetting::g_stdSet.HasOtherFlag(2); }

bool DynClosedBalconyUse(AcDbObjectId id) { return GetSpaceUsing(id).find("封闭阳台") != std::string::npos; }

std::string DynTextOfValue(const VARIANT& value) {
  if (value.vt == VT_BSTR)
    return Utf8FromBstr(value.bstrVal);
  CComVariant converted;
  const HRESULT hr = VariantChangeType(&converted, &value, 0, VT_BSTR);
  if (FAILED(hr))
    throw CDynPropError{hr};
  return Utf8FromBstr(converted.bstrVal);
}

double DynNumberOfText(std::string_view field, const VARIANT& value) {
  return DynNumberOfText(field, DynTextOfValue(value));
}

double DynNumberOfText(std::string_view field, const std::string& text) {
  std::string refusal;
  if (const std::optional<double> number = ReadFieldNumber(field, text, &refusal))
    return *number;
  acutPrintf("\n%s", refusal.c_str());
  throw CDynPropError{DISP_E_TYPEMISMATCH};
}

namespace {

CComVariant ConvertedValue(const VARIANT& value, VARTYPE vt) {
  CComVariant converted;
  const HRESULT hr = VariantChangeType(&converted, &value, 0, vt);
  if (FAILED(hr))
    throw CDynPropError{hr};
  return converted;
}

} // namespace

LONG DynIntOfValue(const VARIANT& value) { return ConvertedValue(value, VT_I4).lVal; }
double DynDoubleOfValue(const VARIANT& value) { return ConvertedValue(value, VT_R8).dblVal; }
bool DynBoolOfValue(const VARIANT& value) { return ConvertedValue(value, VT_BOOL).boolVal != 0; }

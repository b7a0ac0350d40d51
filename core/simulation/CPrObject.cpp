// CPrObject.cpp - simulation input objects: their keyword values, names, deletion, XML form and BDL
// command (the schedule checks are in CPrObjectCheck.cpp).
#include "simulation/CPrObject.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrProperty.h"
#include "simulation/CPrPropertyClass.h"

#include "draftkernel/CMarkup.h"

#include "base/Cp936.h"
#include "base/Text.h"

#include <algorithm>

namespace {

// Characters an input name may not hold: they delimit the input language's words and lists.
constexpr std::string_view kNameBreakers = "[](),= \t\n";

} // namespace

CPrObject::CPrObject(CPrObjectClass& cls, CPrDoc& doc, CPrDocNode* node) : m_pNode(node), m_pClass(&cls), m_pDoc(&doc) {
  UniqueObjectName();
  MendProps();
}

CPrObject::CPrObject(const CPrObject& src, CPrDocNode* node) : CPrObject(src, *src.m_pDoc, node) {}

CPrObject::CPrObject(const CPrObject& src, CPrDoc& doc, CPrDocNode* node)
    : m_pNode(node), m_pClass(src.m_pClass), m_pDoc(&doc) {
  UniqueObjectName();
  for (int i = 0; i < src.m_props.Length(); ++i)
    m_props.Append(new CPrProperty(src.m_props[i], *this));
  MendProps();
}

CPrObject::~CPrObject() = default;

const char* CPrObject::GetObjectName() const { return m_pClass->GetName().c_str(); }

bool CPrObject::IsUnique() const { return m_pClass->IsUniqueObject(); }

bool CPrObject::NeedName() const { return m_pClass->IsNeedName(); }

bool CPrObject::IsEqual2Objet(std::string_view className) const { return m_pClass->GetName() == className; }

bool CPrObject::IsTrueEqual2Objet(std::string_view trueName) const { return m_pClass->GetTrueName() == trueName; }

// ---- Properties ----

CPrProperty* CPrObject::GetProperty(int i) const { return m_props.IsValidIndex(i) ? &m_props[i] : nullptr; }

int CPrObject::CountOccurrences(std::string_view keyword) const {
  int n = 0;
  for (int i = 0; i < m_props.Length(); ++i)
    if (m_props[i].IsEqual2Key(keyword))
      ++n;
  return n;
}

CPrProperty* CPrObject::FindProperty(std::string_view keyword, int n) const {
  if (n < 1)
    return nullptr;
  for (int i = 0; i < m_props.Length(); ++i)
    if (m_props[i].IsEqual2Key(keyword) && --n == 0)
      return &m_props[i];
  return nullptr;
}

CPrProperty* CPrObject::AppendProperty(CPrPropertyClass& cls, int indRep) {
  auto* prop = new CPrProperty(cls, *this);
  prop->SetIndRep(indRep);
  m_props.Append(prop);
  return prop;
}

CPrProperty* CPrObject::AssureProperty(std::string_view keyword, int n) {
  CPrPropertyClass* cls = m_pClass->FindPropertyClass(keyword);
  if (!cls || n < 1)
    return nullptr;
  if (CPrProperty* found = FindProperty(keyword, n))
    return found;
  CPrProperty* prop = nullptr;
  for (int have = CountOccurrences(keyword); have < n; ++have)
    prop = AppendProperty(*cls, n - 1);
  return prop;
}

CPrProperty* CPrObject::AssurePropertyValue(std::string_view keyword, int n, const char* value) {
  CPrProperty* prop = AssureProperty(keyword, n);
  if (prop)
    prop->SetValue(value ? value : "");
  return prop;
}

bool CPrObject::DeleteProperty(std::string_view keyword, int n) {
  if (n < 1)
    return true;
  CPrProperty* prop = FindProperty(keyword, n);
  if (!prop)
    return false;
  m_props.Remove(m_props.FindIndex(prop));
  return true;
}

std::string CPrObject::GetPropertyValue(std::string_view keyword, int n) const {
  if (const CPrProperty* prop = FindProperty(keyword, n))
    return prop->GetValue();
  const CPrPropertyClass* cls = m_pClass->FindPropertyClass(keyword);
  return cls ? cls->GetDefaultValue(*this) : std::string();
}

bool CPrObject::EnterDefault(const CPrPropertyClass* cls) const {
  if (std::find(m_defaulting.begin(), m_defaulting.end(), cls) != m_defaulting.end())
    return false;
  m_defaulting.push_back(cls);
  return true;
}

void CPrObject::LeaveDefault(const CPrPropertyClass* cls) const {
  auto found = std::find(m_defaulting.begin(), m_defaulting.end(), cls);
  if (found != m_defaulting.end())
    m_defaulting.erase(found);
}

void CPrObject::MendProps() {
  const int count = m_pClass->GetPropertyClassCount();
  for (int r = 0; r < m_pClass->GetMaxRepeatCount(); ++r) {
    for (int i = 0; i < count; ++i) {
      const CPrPropertyClass& cls = *m_pClass->GetPropertyClass(i);
      if ((r == 0 || cls.IsRepeatAndRequired()) && !FindProperty(cls.GetName(), r + 1))
        AssureProperty(cls.GetName(), r + 1);
    }
  }
}

bool CPrObject::IsAllRepeated() const {
  const int k = m_pClass->GetRepeatPropCount();
  if (k < 2)
    return true;
  int filled = 0;
  for (int r = 0; r < m_pClass->GetMaxRepeatCount(); ++r) {
    for (int i = 0; i < m_pClass->GetPropertyClassCount(); ++i) {
      const CPrPropertyClass& cls = *m_pClass->GetPropertyClass(i);
      if (!cls.IsRepeatAndRequired())
        continue;
      const CPrProperty* prop = FindProperty(cls.GetName(), r + 1);
      if (!prop || prop->GetValue().empty())
        return filled % k == 0;
      ++filled;
    }
  }
  return filled % k == 0;
}

void CPrObject::FindAllRefProperty(std::string_view className, std::string_view value,
                                   DStack<CPrProperty>& stack) const {
  for (int i = 0; i < m_props.Length(); ++i) {
    CPrProperty& prop = m_props[i];
    const std::string& tag = prop.GetClass().GetObjectListTag();
    if (!tag.empty() && tag == className && prop.GetValue() == value)
      stack.Append(&prop);
  }
}

// ---- Names ----

std::string CPrObject::GetUniqueName(std::string_view name) {
  return Cp936Truncate(AsciiUpper(name), kUniqueNameBytes);
}

bool CPrObject::IsEqualUniqueName(std::string_view a, std::string_view b) {
  return GetUniqueName(a) == GetUniqueName(b);
}

bool CPrObject::IsValidUniqueName(std::string_view name) const {
  if (name.find_first_of(kNameBreakers) != std::string_view::npos)
    return false;
  return m_pDoc->GetMgr().FindDefindedCKC(name) == nullptr;
}

bool CPrObject::IsUniqueObjectName(std::string_view name) const {
  return IsValidUniqueName(name) && m_pDoc->IsUniqueObjectName(*m_pClass, name);
}

void CPrObject::UniqueObjectName() { m_sName = m_pDoc->GetUniqueObjectName(*m_pClass); }

// Every value of the document that names this object by one of its command's reference tags.
void CPrObject::CollectRefProperties(DStack<CPrProperty>& stack) const {
  for (const std::string& tag : m_pClass->GetReferences())
    m_pDoc->FindAllRefProperty(tag.c_str(), m_sName.c_str(), stack);
}

bool CPrObject::SetUniqueName(std::string_view name) {
  if (!m_pClass->GetReferences().empty() && !name.empty() && name != m_sName) {
    DStack<CPrProperty> refs;
    CollectRefProperties(refs);
    for (int i = 0; i < refs.Length(); ++i)
      refs[i]->SetValue(std::string(name));
  }
  m_sName = std::string(name);
  return true;
}

bool CPrObject::CanDelete() const {
  if (!m_pClass->GetReferences().empty()) {
    DStack<CPrProperty> refs;
    CollectRefProperties(refs);
    if (refs.Length() > 0)
      return false;
  }
  return m_pDoc->CanDeleteObjectItem(*m_pClass, this);
}

bool CPrObject::Delete() { return m_pDoc->RemoveObjectItem(this); }

// ---- Files ----

bool CPrObject::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Name", m_sName);
  xml.SetAttrib("ObjectName", m_pClass->GetName());
  if (m_props.Length() == 0)
    return true;
  xml.IntoElem();
  xml.AddElem("Key2Values");
  xml.IntoElem();
  for (int i = 0; i < m_props.Length(); ++i) {
    const CPrProperty& prop = m_props[i];
    if (prop.GetValue().empty())
      continue;
    xml.AddElem("Key2Value");
    prop.SaveTo(xml);
  }
  xml.OutOfElem();
  xml.OutOfElem();
  return true;
}

bool CPrObject::LoadFrom(CMarkup& xml) {
  // An object without a name could not be written to the input; it keeps the one it was made with.
  std::string name = xml.GetAttrib("Name");
  if (!name.empty())
    m_sName = std::move(name);
  m_props.Reset();
  xml.ResetChildPos();
  if (xml.FindChildElem("Key2Values")) {
    xml.IntoElem();
    while (xml.FindChildElem("Key2Value")) {
      xml.IntoElem();
      // Keywords the schema no longer has are left out.
      if (CPrPropertyClass* cls = m_pClass->FindPropertyClass(xml.GetAttrib("Keyword"))) {
        auto* prop = new CPrProperty(*cls, *this);
        m_props.Append(prop);
        prop->LoadFrom(xml);
      }
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  MendProps();
  return true;
}

void CPrObject::AppendBDL(std::string& text) const {
  if (m_pClass->IsNeedName())
    text += m_sName + "=";
  text += m_pClass->GetTrueName();
  text += '\n';
  for (int i = 0; i < m_props.Length(); ++i)
    m_props[i].AppendBDL(text);
  text += "..\n\n";
}

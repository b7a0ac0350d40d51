// CPrDoc.cpp - simulation input documents: repair against the schema, new objects and their names,
// removal, copies and the XML form.
#include "simulation/CPrDoc.h"

#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"

#include "draftkernel/CMarkup.h"

#include "base/Cp936.h"
#include "base/StrFormat.h"

std::string CPrDoc::g_sPath;

CPrDoc::CPrDoc(CPrMgr& mgr) : CPrDocNode(nullptr), m_pMgr(&mgr) {
  SetDoc(this);
  MendDoc();
}

CPrDoc::CPrDoc(const CPrDoc& other) : CPrDocNode(nullptr), m_pMgr(other.m_pMgr) {
  SetDoc(this);
  CopyFrom(other);
}

CPrDoc& CPrDoc::operator=(const CPrDoc& other) {
  if (this != &other)
    CopyFrom(other);
  return *this;
}

CPrDoc::~CPrDoc() = default;

// Copies go through the XML form: nodes without objects are made again by the repair, and values
// that are empty come back at the end of their objects' lists.
void CPrDoc::CopyFrom(const CPrDoc& other) {
  CMarkup xml;
  other.SaveTo(xml);
  xml.ResetPos();
  LoadFrom(xml);
}

void CPrDoc::MendDoc() {
  for (int i = 0; i < m_pMgr->GetObjectClassCount(); ++i) {
    CPrObjectClass& cls = *m_pMgr->GetObjectClass(i);
    AppendGroup(cls);
    if ((cls.IsRequired() || cls.IsUniqueObject()) && !Find1StObjectByClass(cls.GetName().c_str()))
      AppendNewObject(cls.GetName().c_str());
  }
}

CPrObject* CPrDoc::AppendNewObject(const char* className) {
  CPrObjectClass* cls = className ? m_pMgr->FindObjectClass(className) : nullptr;
  if (!cls)
    return nullptr;
  auto* obj = new CPrObject(*cls, *this, nullptr);
  CPrDocNode* node = AppendObject(obj);
  return node && node->GetObject() == obj ? obj : nullptr;
}

CPrObject* CPrDoc::AppendNewObject(const CPrObject& src) {
  if (&src.GetDoc() != this && m_pMgr->FindObjectClass(src.GetClass().GetName()) != &src.GetClass())
    return nullptr;
  // The copy belongs to this document, whichever document src is in: its name is unique here and
  // its renames and deletion act here.
  auto* obj = new CPrObject(src, *this, nullptr);
  CPrDocNode* node = AppendObject(obj);
  return node && node->GetObject() == obj ? obj : nullptr;
}

bool CPrDoc::RemoveObjectItem(const CPrObject* obj) { return RemoveObjectNode(obj); }

bool CPrDoc::IsUniqueObjectName(const CPrObjectClass& cls, std::string_view name) const {
  DStack<CPrObject> same;
  FindAllObjectByClassTrueName(cls.GetTrueName().c_str(), same);
  for (int i = 0; i < same.Length(); ++i)
    if (CPrObject::IsEqualUniqueName(same[i]->GetUniqueName(), name))
      return false;
  return true;
}

std::string CPrDoc::GetUniqueObjectName(const CPrObjectClass& cls) const {
  if (cls.IsUniqueObject())
    return cls.GetChsName();
  // The number has to fall within the unique form, or every candidate would share one form.
  for (int n = 1;; ++n) {
    const std::string number = StrFormat("%d", n);
    const std::string candidate = Cp936Truncate(cls.GetChsName(), CPrObject::kUniqueNameBytes - number.size()) + number;
    if (IsUniqueObjectName(cls, candidate))
      return candidate;
  }
}

bool CPrDoc::CanDeleteObjectItem(const CPrObjectClass& cls, const CPrObject* obj) const {
  if (cls.IsUniqueObject())
    return false;
  if (cls.IsRequired()) {
    DStack<CPrObject> same;
    FindAllObjectByClass(obj ? obj->GetClass().GetName().c_str() : cls.GetName().c_str(), same);
    if (same.Length() < 2)
      return false;
  }
  return true;
}

bool CPrDoc::SaveTo(CMarkup& xml) const {
  if (!xml.AddElem("root"))
    return false;
  CPrDocNode::SaveTo(xml);
  return true;
}

bool CPrDoc::LoadFrom(CMarkup& xml) {
  if (xml.FindElem("root"))
    CPrDocNode::LoadFrom(xml);
  MendDoc();
  return true;
}

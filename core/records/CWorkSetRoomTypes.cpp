// CWorkSetRoomTypes.cpp - the working set's room type list with its stored forms and the overrides
// waiting for their fixed types.
#include "records/CWorkSetRoomTypes.h"

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "settings/TWorkSet.h"

#include <memory>

namespace {

constexpr const char* kRefTag = "RTRef";
constexpr const char* kSchTag = "RTSch";

template <class T> void CopyItems(const XList<T>& from, XList<T>& to) {
  to.Reset();
  for (int i = 0; i < from.Length(); ++i)
    to.Append(new T(from[i]));
}

// The list form of the working set's XML: "<tag>s" with "Length", one "<tag>" per item holding the
// item's own elements.
template <class T> void SaveItems(CMarkup& xml, const char* tag, const XList<T>& items) {
  xml.AddElem(std::string(tag) + "s");
  xml.SetAttrib("Length", items.Length());
  xml.IntoElem();
  for (int i = 0; i < items.Length(); ++i) {
    xml.AddElem(tag);
    xml.IntoElem();
    items[i].SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
}

// Empties `items`; when the list element is found, every item element becomes a new item.
template <class T> void LoadItems(CMarkup& xml, const char* tag, XList<T>& items) {
  items.Reset();
  if (!xml.FindElem(std::string(tag) + "s"))
    return;
  xml.IntoElem();
  while (xml.FindElem(tag)) {
    auto item = std::make_unique<T>();
    xml.IntoElem();
    item->LoadFrom(xml);
    xml.OutOfElem();
    items.Append(item.release());
  }
  xml.OutOfElem();
}

// Whether the list holds a non-custom room type of that stored name (the one an override goes to).
bool HasOverrideTarget(const CRoomTypeList& list, const std::string& name) {
  for (int i = 0; i < list.Length(); ++i)
    if (list.At(i)->IsCustom == 0 && list.At(i)->Name == name)
      return true;
  return false;
}

// Moves to `applied` the entries whose room type the list holds; the others stay in `pending`.
template <class T> void SplitPending(const CRoomTypeList& list, XList<T>& pending, XList<T>& applied) {
  for (int i = 0; i < pending.Length();) {
    if (!HasOverrideTarget(list, pending[i].Name)) {
      ++i;
      continue;
    }
    applied.Append(new T(pending[i]));
    pending.Remove(i); // in file order, so a later entry of one name wins as it would in place
  }
}

} // namespace

CWorkSetRoomTypes::CWorkSetRoomTypes(const CWorkSetRoomTypes& other) : IWorkSetRoomTypes(), m_list(other.m_list) {
  CopyItems(other.m_pendingRefs, m_pendingRefs);
  CopyItems(other.m_pendingSchs, m_pendingSchs);
}

std::unique_ptr<IWorkSetRoomTypes> CWorkSetRoomTypes::Clone() const {
  return std::make_unique<CWorkSetRoomTypes>(*this);
}

void CWorkSetRoomTypes::SaveTo(CMarkup& xml) const {
  m_list.SaveTo(xml);
  XList<CPrRoomTypeRefWithName> refs(1);
  XList<CPrRoomTypeSchWithName> schs(1);
  m_list.GetRef(refs);
  m_list.GetRef(schs);
  // Pending overrides belong to fixed types not held now: none of them has an entry above.
  for (int i = 0; i < m_pendingRefs.Length(); ++i)
    refs.Append(new CPrRoomTypeRefWithName(m_pendingRefs[i]));
  for (int i = 0; i < m_pendingSchs.Length(); ++i)
    schs.Append(new CPrRoomTypeSchWithName(m_pendingSchs[i]));
  SaveItems(xml, kRefTag, refs);
  SaveItems(xml, kSchTag, schs);
}

void CWorkSetRoomTypes::LoadFrom(CMarkup& xml) {
  if (!m_list.LoadFrom(xml))
    m_list.ClearCustomTypes(); // a working set without the element has no custom types
  LoadItems(xml, kRefTag, m_pendingRefs);
  LoadItems(xml, kSchTag, m_pendingSchs);
}

void CWorkSetRoomTypes::Serialize(CArchive& ar) { m_list.Serialize(ar); }

void CWorkSetRoomTypes::AfterRead() { ApplyPending(); }

void CWorkSetRoomTypes::Clear() {
  m_list.Reset();
  m_pendingRefs.Reset();
  m_pendingSchs.Reset();
}

bool CWorkSetRoomTypes::HasFixedRoomType(const std::string& name) const {
  return m_list.GetFixedRoomType(name.c_str()) != nullptr;
}

int CWorkSetRoomTypes::RefreshFixedTypes(TWorkSet* workSet) {
  const int count = m_list.LoadFixedTypes(workSet);
  ApplyPending();
  return count;
}

void CWorkSetRoomTypes::ApplyPending() {
  XList<CPrRoomTypeRefWithName> refs(1);
  XList<CPrRoomTypeSchWithName> schs(1);
  SplitPending(m_list, m_pendingRefs, refs);
  SplitPending(m_list, m_pendingSchs, schs);
  m_list.ApplyRef(refs);
  m_list.ApplyRef(schs);
}

CWorkSetRoomTypes* CWorkSetRoomTypes::HolderOf(TWorkSet* workSet) {
  return workSet ? dynamic_cast<CWorkSetRoomTypes*>(workSet->GetRoomTypes()) : nullptr;
}

CRoomTypeList* CWorkSetRoomTypes::Of(TWorkSet* workSet) {
  CWorkSetRoomTypes* holder = HolderOf(workSet);
  return holder ? &holder->m_list : nullptr;
}

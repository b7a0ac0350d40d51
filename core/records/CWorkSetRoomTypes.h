// CWorkSetRoomTypes.h - the room types a working set owns: its CRoomTypeList (copies of the fixed
// types, the user's custom types and editable copies of fixed types) behind the working set's
// interface (settings/IWorkSetRoomTypes.h).
//
// The working set's file holds only the custom types and copies ("RmTypes") and the overrides of
// the fixed types ("RTRefs", "RTSchs"); the fixed types themselves come from the installation. An
// override read for a fixed type that is not loaded yet is kept and written back with the others,
// and goes to its type when the fixed types are loaded (RefreshFixedTypes), so none is lost on the
// way.
#pragma once

#include "foundation/XList.h"
#include "records/CPrRoomTypeRefWithName.h"
#include "records/CPrRoomTypeSchWithName.h"
#include "records/CRoomTypeList.h"
#include "settings/IWorkSetRoomTypes.h"

class TWorkSet;

class CWorkSetRoomTypes final : public IWorkSetRoomTypes {
public:
  CWorkSetRoomTypes() = default;
  CWorkSetRoomTypes(const CWorkSetRoomTypes& other);
  CWorkSetRoomTypes& operator=(const CWorkSetRoomTypes&) = delete;

  std::unique_ptr<IWorkSetRoomTypes> Clone() const override;
  void SaveTo(CMarkup& xml) const override;
  void LoadFrom(CMarkup& xml) override;
  void Serialize(CArchive& ar) override;
  // Applies the pending overrides to the fixed types held; the fixed types are not reloaded here
  // (the drawing activation loads them from the installation: RefreshFixedTypes).
  void AfterRead() override;
  void Clear() override;
  bool HasFixedRoomType(const std::string& name) const override;

  // Replaces the fixed types by fresh copies of g_FixedTypes, keeping the overrides of those held
  // and then applying the pending ones; the number of copies added.
  int RefreshFixedTypes(TWorkSet* workSet);

  CRoomTypeList& List() { return m_list; }
  const CRoomTypeList& List() const { return m_list; }
  // Overrides read from a file whose fixed type is not held (yet).
  const XList<CPrRoomTypeRefWithName>& PendingRefs() const { return m_pendingRefs; }
  const XList<CPrRoomTypeSchWithName>& PendingSchs() const { return m_pendingSchs; }

  // The room type list of a working set; null for none or when it holds no list of this kind.
  static CRoomTypeList* Of(TWorkSet* workSet);
  static CWorkSetRoomTypes* HolderOf(TWorkSet* workSet);

private:
  // Gives each pending override to its fixed type; those without one stay pending.
  void ApplyPending();

  CRoomTypeList m_list{1};
  XList<CPrRoomTypeRefWithName> m_pendingRefs{1};
  XList<CPrRoomTypeSchWithName> m_pendingSchs{1};
};

// CRoomTypeList.h - the ordered set of room types through which a space finds its room type by its
// usage name, a project offers room types, and the working set keeps the user's own room types and
// editable copies of fixed types.
//
// Order and equality are CPrRoomType::Compare (building type, then name, code-page-936 bytes);
// Insert and Append refuse a room type equal to one held (false: the caller keeps it). An owning
// list deletes its room types when they are removed, when it is emptied and when it is destroyed.
//
// Persisted forms: XML "RmTypes" (custom types and copies of fixed types only) and the archive (a
// 32-bit count, then every room type's record).
#pragma once

#include "foundation/XList.h"
#include "foundation/XSet.h"
#include "records/CPrRoomType.h"

#include <string>
#include <utility>

class CArchive;
class CMarkup;
class CPrRoomTypeRefWithName;
class CPrRoomTypeSchWithName;
class SEBuilding;
class TWorkSet;

class CRoomTypeList : public XSet<CPrRoomType> {
public:
  // The name of the no-internal-gain variants ("无内扰" + name).
  static constexpr const char* kNoGainPrefix = "无内扰";
  // The base of generated names.
  static constexpr const char* kDefaultBaseName = "房间类型";

  // Not 0: the list owns its room types.
  explicit CRoomTypeList(int own = 1);
  // An owning list with copies of all room types.
  CRoomTypeList(const CRoomTypeList& other);
  // Empties this list, then appends a copy of each room type of other.
  CRoomTypeList& operator=(const CRoomTypeList& other);
  virtual ~CRoomTypeList();

  // ---- Lookups (the first match in list order, or null) ----
  CPrRoomType* GetFixedRoomType(const char* name);
  const CPrRoomType* GetFixedRoomType(const char* name) const;
  CPrRoomType* GetCustomRoomType(const char* name);
  // A copy of a fixed type whose display name is `name` without "[默认]".
  CPrRoomType* GetCopyOfFixedRoomType(const char* name);
  const CPrRoomType* GetCopyOfFixedRoomType(const char* name) const;
  // A copy, else a custom type, else any room type of that name.
  CPrRoomType* IsExistRoomType(const char* name);
  const CPrRoomType* IsExistRoomType(const char* name) const;
  // The room type of a space's usage: a copy, a custom type, then (with a working set) the fixed
  // type or copy of the usage's space type with its climate prefix, then any room type of the name.
  CPrRoomType* GetRoomType(const char* name);
  const CPrRoomType* GetRoomType(const char* name) const;
  // The first room type whose display name begins with `name` (byte-wise).
  CPrRoomType* GetRTByNameLen(const char* name) const;
  // The first room type DOE2EqualTo the given one.
  CPrRoomType* FindDOE2RoomType(const CPrRoomType* roomType);

  // ---- Selections into a list that does not own (an owning out list is left alone) ----
  // Fixed and custom types that fit the project type of the working set (1 residential: no public
  // types; 2 public: public types only), sorted (stable).
  void GetUsableRoomTypes(TWorkSet* workSet, CRoomTypeList& out);
  // Custom types and copies of fixed types.
  void GetCustomRoomTypes(CRoomTypeList& out);
  // Room types whose name contains "无内扰".
  void GetAutoAddedRoomTypes(CRoomTypeList& out);
  // The room types of the usages of the building's spaces (a copy of a fixed type left out when out
  // holds a room type of its display name); a usage without one is named on the command line.
  // Nothing without usages, into an owning list or for a building without a working set.
  void GetUsedRoomTypes(SEBuilding* building, CRoomTypeList& out);

  // ---- Changing the list ----
  // Takes every room type of other (duplicates deleted); other ends empty and not owning.
  void MergeRoomTypes(CRoomTypeList& other);
  void ClearFixedTypes();
  // Removes the custom types and the copies of fixed types.
  void ClearCustomTypes();
  // Replaces the fixed types by fresh copies of g_FixedTypes (loading those first when empty),
  // keeping the design and schedule overrides; the number of copies added. `workSet` is not used.
  // The residential fixed types take their fresh air first (SetFixedRoomTypeFreshAir).
  int LoadFixedTypes(TWorkSet* workSet);
  // Appends, from the space library, the cancelled room types (usage map) that the building's
  // spaces still use and the list does not know; the number added. One that does not load is
  // named on the command line.
  int AutoLoadCalceledTypes(SEBuilding* building);
  // For each usage of the building's spaces without floor whose room type is found, appends its
  // no-internal-gain variant ("无内扰" + a free base, people, lights, equipment, furniture and
  // per-person fresh air at 0) unless one of that name exists; the first space of the usage then
  // takes the base as its no-floor usage.
  void AutoAddRoomTypeForNoFloorRoom(SEBuilding* building);
  // Adds and returns an editable copy of a fixed type (name without "[默认]", + "CopyOfFixed"): the
  // fixed type of that name in a public project, else the fixed type of the working set's list that
  // the use name maps to (CGetRoomTypes::GetFixedRoomTypeByUseName). Null without a working set,
  // without such a fixed type or when refused.
  CPrRoomType* CopyFixedRoomType(const char* name);

  // ---- Overrides of fixed types ----
  // Empties `refs`, then one entry per non-custom type whose design part needs saving.
  void GetRef(XList<CPrRoomTypeRefWithName>& refs) const;
  // Empties `schs`, then one entry per non-custom type.
  void GetRef(XList<CPrRoomTypeSchWithName>& schs) const;
  // Each entry goes to the first non-custom type of its name; entries without one are skipped.
  void ApplyRef(const XList<CPrRoomTypeRefWithName>& refs);
  void ApplyRef(const XList<CPrRoomTypeSchWithName>& schs);

  // ---- Names ----
  // base (or "房间类型") followed by the first number from 0 that GetRoomType does not know.
  std::string getUniqueName(const char* base = nullptr);
  static std::string GetRTNameForNF(const std::string& name);
  // What follows "无内扰" in a free no-internal-gain name for `name`.
  std::string GetUniqueRTNameForNF(const std::string& name);

  // ---- Persistence ----
  // Reads the "RmTypes" element into a new list; only when it reads are the custom types and copies
  // replaced by it. False, and the list unchanged, when there is no such element.
  bool LoadFrom(CMarkup& xml);
  // Writes the custom types and copies of fixed types as "RmTypes".
  void SaveTo(CMarkup& xml) const;
  // A 32-bit count, then each room type's record. Loading reads into a new list and replaces the
  // contents only when all of it read; a bad record throws and leaves the list as it was.
  virtual void Serialize(CArchive& ar);

  // Writes each room type onto the drawing's spaces that use it; the number of spaces written.
  // Needs the per-space values of the room records, which bring it.
  int ApplyToSpaceEntity();

  // Room type i, i a valid index.
  CPrRoomType* At(int i) const { return &std::as_const(static_cast<const DList<CPrRoomType>&>(*this))[i]; }

private:
  // Removes (deleting in an owning list) every room type for which `drop` holds.
  template <class Pred> void RemoveIf(Pred drop);
  // The first room type for which `match` holds.
  template <class Pred> CPrRoomType* FindIf(Pred match) const;
};

// The fixed room types of the installation: the space library's residential types, the usage
// map's public types, the climate-zone variants and the applied standard's extra types.
extern CRoomTypeList g_FixedTypes;

// Fills g_FixedTypes; the number of room types added.
int LoadFixedTypes();
// Reloads every room type of g_FixedTypes from its space file under its own name.
void ReLoadFixedTypes();
// Sets the fresh air of the residential fixed types to the air change rate (1/h) of the reference
// building of the applied standard's performance rule file, 1.0 when that file has no trade-off
// item with a reference building. 1 when it ran; 0 (nothing changed) without a working set, when
// the standard names no performance rule file or is a public-building standard, or while a check
// rule is being run.
int SetFixedRoomTypeFreshAir();
// Empties g_FixedTypes (tests start from no fixed types).
void ResetFixedTypes();

// CPrBase.h - the property record interface and the per-key store of drawing objects.
//
// Every property record of an architecture object (wall, roof, opening, space ...) is a plain value
// built on CPrBase: it is read from its entity (GetDataFrom), used, and written back (SetDataTo)
// within one operation; the drawing keeps the persistent truth. There is no virtual destructor on
// purpose: records are copyable values held on the stack or as members, never deleted through a
// base pointer.
//
// The per-key store keeps one value of an entity as one xrecord in the entity's extension
// dictionary under its property key ("VESK_..."), the data chain being exactly (280: 1)(301: text).
// Every value is stored as text: ints "%d", doubles "%f" (six decimals), bools "是"/"否".
#pragma once

#include "cad/AcDbObjectId.h"

#include <optional>
#include <string>

class AcDbEntity;

class CPrBase {
public:
  // Slot 0: back to the defaults of the record.
  virtual void ClearData() {}
  // Slot 1: reads the record from the entity (open for read at least).
  virtual void GetDataFrom(const AcDbEntity* /*entity*/) {}
  // Slot 2: writes the record to the entity (open for write).
  virtual void SetDataTo(AcDbEntity* /*entity*/) const {}

  // ---- Per-key store ----
  // True when the key's xrecord exists in the two-item form; `value` then holds its text (also an
  // empty one). Otherwise false and `value` unchanged.
  static int GetRefValue(const AcDbEntity* entity, const char* key, std::string& value);
  // The typed readers: false, the variable unchanged, when the text is absent, malformed or empty.
  // A number read whole: a text that is not one finite number ("abc", "1,5", "nan") is also false,
  // and is named with its key on the command line (an int drops a fraction: "3.000000" is 3).
  static int GetRefValue(const AcDbEntity* entity, const char* key, double& value);
  static int GetRefValue(const AcDbEntity* entity, const char* key, int& value);
  static int GetRefValue(const AcDbEntity* entity, const char* key, long& value);
  // "是" gives true, "否" false; any other text answers true and leaves the variable unchanged.
  static int GetRefValue(const AcDbEntity* entity, const char* key, bool& value);
  // The number a record's text stores under `key`, read whole. A text that is not one finite number
  // (a damaged or edited record: "abc", "1,5", "nan") is named with its key on the command line and
  // gives nothing, so that the reader takes the key as not stored rather than a figure made from
  // leading digits or a 0. `whole`: a number an int holds, its fraction dropped as the records'
  // readers always did ("3.000000", the number form's text, is 3).
  static std::optional<double> StoredNumber(const char* key, const std::string& text, bool whole);
  // Stores the value under the key, replacing an earlier one. Nothing is written (and nothing
  // reported) when the extension dictionary cannot be made or opened for write.
  static void SetRefValue(AcDbEntity* entity, const char* key, const std::string& value);
  static void SetRefValue(AcDbEntity* entity, const char* key, const char* value);
  static void SetRefValue(AcDbEntity* entity, const char* key, double value);
  static void SetRefValue(AcDbEntity* entity, const char* key, int value);
  static void SetRefValue(AcDbEntity* entity, const char* key, bool value);

  // ---- Selection tests ----
  // True when every id opens as an entity for which the test holds (true for an empty array).
  static int IsAllSame(const AcDbObjectIdArray& ids, int (*test)(const AcDbEntity*));
  // True when every id opens as an entity on the named layer, case ignored (true for none).
  static int IsAllOn1Layer(const AcDbObjectIdArray& ids, const char* layer);

  // The storage switch: true (per-key store) from load on; false selects the object store
  // (QelPrBase and its family) for the static accessors of the records.
  static bool g_iOldVer;

protected:
  CPrBase() = default;
  CPrBase(const CPrBase&) = default;
  CPrBase& operator=(const CPrBase&) = default;
};

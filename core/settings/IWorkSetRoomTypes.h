// IWorkSetRoomTypes.h - the room types a working set holds, as the working set itself sees them.
//
// The room type list and its records live in a layer above the settings, so the working set owns
// its room types through this interface and gets the object from the settings' context
// (ISettingsContext::NewRoomTypes). The list is stored in the working set's embedded XML as three
// consecutive elements - "RmTypes" (custom types and copies of fixed types), "RTRefs" and "RTSchs"
// (the design and schedule overrides of the fixed types) - and, in ".ws" files of version 3, as a
// counted archive list of room type records.
#pragma once

#include <memory>
#include <string>

class CArchive;
class CMarkup;

class IWorkSetRoomTypes {
public:
  virtual ~IWorkSetRoomTypes() = default;

  // A deep copy: every room type, override and pending override.
  virtual std::unique_ptr<IWorkSetRoomTypes> Clone() const = 0;
  // Writes "RmTypes", "RTRefs" and "RTSchs" at the cursor's level.
  virtual void SaveTo(CMarkup& xml) const = 0;
  // Reads the three elements in that order, each lookup continuing after the last element found.
  // A missing "RmTypes" leaves no custom types; the overrides read wait for the next AfterRead.
  virtual void LoadFrom(CMarkup& xml) = 0;
  // The archive list: a 32-bit count, then each room type's record. A damaged list throws and
  // leaves the room types as they were.
  virtual void Serialize(CArchive& ar) = 0;
  // Once a working-set file is read: the fixed types take the overrides read with it. Overrides of
  // fixed types not loaded yet are kept (and written back) until they are.
  virtual void AfterRead() = 0;
  // Removes every room type and override.
  virtual void Clear() = 0;
  // Whether a fixed (built-in) room type of that name is held.
  virtual bool HasFixedRoomType(const std::string& name) const = 0;
};

// IWorkSetExtShades.h - the external-shading library a working set holds, as the working set
// itself sees it.
//
// The library and its records live in a layer above the settings, so the working set owns it
// through this interface and gets the object from the settings' context
// (ISettingsContext::NewExtShades). The library is stored in the working set's embedded XML as the
// element "ExtShades" and, in ".ws" files of version 3, as a counted archive list of records.
#pragma once

#include <memory>

class CArchive;
class CMarkup;

class IWorkSetExtShades {
public:
  virtual ~IWorkSetExtShades() = default;

  // A deep copy of every record.
  virtual std::unique_ptr<IWorkSetExtShades> Clone() const = 0;
  // The four starting records (a working set whose XML has no root element).
  virtual void Init() = 0;
  // Writes "ExtShades" at the cursor's level.
  virtual void SaveTo(CMarkup& xml) const = 0;
  // Reads "ExtShades" at the cursor's level (the starting records when it is missing or empty); then
  // a library of exactly four records whose fourth is named "自定义遮阳0" renames that one
  // "活动遮阳0", the name the movable-shading record has had since.
  virtual void LoadFrom(CMarkup& xml) = 0;
  // The archive list: a 32-bit count, then each record. A damaged list throws and leaves the
  // library as it was.
  virtual void Serialize(CArchive& ar) = 0;
  // The number of records.
  virtual int Count() const = 0;
};

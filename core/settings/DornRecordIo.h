// DornRecordIo.h - lists, versions and XML numbers of the energy-consumption parameter records.
//
// The plant records of the energy-consumption options keep their equipment and part-load rows in
// owning lists (DList) and store them in archives as a 32-bit count followed by each record's own
// archive form, version first. A list read from an archive or from XML is built apart and only then
// replaces the old one, and an archive count is checked against the bytes left before anything is
// made from it, so a damaged file neither loses the old list nor makes the reader allocate without
// bound. Reals are written to XML with "%g" and read back whole: a missing or empty attribute reads
// as 0, any other text that is not one number throws CArchiveException naming the element, the
// attribute and the text (StoredNumber.h).
#pragma once

#include "base/CArchive.h"
#include "draftkernel/CMarkup.h"
#include "foundation/DList.h"

#include <string>
#include <string_view>
#include <utility>

// Reads a record's version number. A version above `own` (written by a newer program) throws
// CFileException (none, OS error -1).
int ReadDornVersion(CArchive& ar, int own);
// Throws CFileException (invalidFile) naming `what` when `count` is negative or more records than
// the bytes left can hold (each record stores at least its 32-bit version).
void CheckDornCount(CArchive& ar, int count, const char* what);

// XML numbers. A real is written with "%g"; reading takes the whole text (0 when it is empty).
void SetRealAttrib(CMarkup& xml, std::string_view name, double value);
double RealAttrib(const CMarkup& xml, std::string_view name);
int IntAttrib(const CMarkup& xml, std::string_view name);
// Sets `field` only when the attribute is present and not empty; true when it did.
bool RealAttribIfGiven(const CMarkup& xml, std::string_view name, double& field);

// Empties `to` and fills it with copies of the records of `from`, in order.
template <class T> void CopyDornList(DList<T>& to, const DList<T>& from) {
  if (&to == &from)
    return;
  DList<T> copy(1);
  for (int i = 0; i < from.Length(); ++i)
    copy.Append(new T(from[i]));
  to = std::move(copy);
}

// Archive: the count, then each record's own archive form.
template <class T> void StoreDornList(CArchive& ar, const DList<T>& list) {
  ar << list.Length();
  for (int i = 0; i < list.Length(); ++i)
    list[i].Serialize(ar);
}

// Reads a list stored by StoreDornList; `make` gives each new record (its defaults are what an
// older stored version leaves). The old list is not touched: the caller puts the result in place.
template <class T, class Make> DList<T> LoadDornList(CArchive& ar, const char* what, Make make) {
  int count = 0;
  ar >> count;
  CheckDornCount(ar, count, what);
  DList<T> list(1);
  for (int i = 0; i < count; ++i) {
    T* item = make();
    list.Append(item); // owned before it is read, so a failed reading frees it
    item->Serialize(ar);
  }
  return list;
}

// XML: the element `listTag` at the current level holding one element `itemTag` per record, each
// record writing its attributes on its own element.
template <class T> void SaveDornXmlList(CMarkup& xml, const char* listTag, const char* itemTag, const DList<T>& list) {
  xml.AddElem(listTag);
  xml.IntoElem();
  for (int i = 0; i < list.Length(); ++i) {
    xml.AddElem(itemTag);
    list[i].SaveTo(xml);
  }
  xml.OutOfElem();
}

// Finds the next `listTag` at the current level and replaces `list` by one record per `itemTag`
// inside it, each made by `make` and read by its LoadFrom. False, list untouched, when the element
// is missing.
template <class T, class Make>
bool LoadDornXmlList(CMarkup& xml, const char* listTag, const char* itemTag, DList<T>& list, Make make) {
  if (!xml.FindElem(listTag))
    return false;
  DList<T> read(1);
  xml.IntoElem();
  while (xml.FindElem(itemTag)) {
    T* item = make();
    read.Append(item);
    item->LoadFrom(xml);
  }
  xml.OutOfElem();
  list = std::move(read);
  return true;
}

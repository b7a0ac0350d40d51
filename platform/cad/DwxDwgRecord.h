// DwxDwgRecord.h - an object's binary (DWG) record inside a drawing file, for classes whose DXF
// filing holds only part of their data (AcDbObject::dxfFormIsPartial).
//
// The record is the object's dwgOutFields as typed items, one <f t="TYPE" v="VALUE"/> per value
// filed, in filing order, inside a <dwg> element of the object (docs/dwx-format.md). Types: bool,
// int8, uint8, int16, uint16, int32, uint32, int64, real, text, bytes (hex), handle (hex) and id
// (the handle of an object of the file, 0 for none). Reading gives the items back to dwgInFields;
// a record that is short, has an item of another type than the class reads, an id to an object the
// file lacks or items left over is an error naming the item.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcadErrorStatus.h"

#include <functional>
#include <string>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class TiXmlElement;

struct DwxDwgItem {
  enum Type { kBool, kInt8, kUInt8, kInt16, kUInt16, kInt32, kUInt32, kInt64, kReal, kText, kBytes, kHandle, kId };
  Type type = kInt32;
  long long integer = 0;   // the integer types and bool
  unsigned long long unsignedValue = 0; // uint32 beyond the signed range is kept here too
  double real = 0.0;
  std::string text;        // kText; kBytes and kHandle as their hex text
  AcDbObjectId id;         // kId
};

// The object's record as a new <dwg> element appended to `objectElem`; ids are written by
// `idText`. False with `error` when the object fails to file itself.
bool DwxWriteDwgRecord(const AcDbObject* obj, TiXmlElement* objectElem,
                       const std::function<std::string(AcDbObjectId)>& idText, std::string& error);
// The items of a <dwg> element; ids resolved by `resolve` (false: unknown handle).
bool DwxParseDwgRecord(const TiXmlElement* dwg, const std::function<bool(const std::string&, AcDbObjectId&)>& resolve,
                       std::vector<DwxDwgItem>& items, std::string& error);
// Reads the object (open for write) from the items. eMakeMeProxy is passed on as the class's
// answer; any other failure gives its status with `error` set.
Acad::ErrorStatus DwxReadDwgRecord(AcDbObject* obj, const std::vector<DwxDwgItem>& items, AcDbDatabase* db,
                                   std::string& error);

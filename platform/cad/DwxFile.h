// DwxFile.h - the drawing file format: a drawing database as XML (.dwx).
//
// The file holds the classes the drawing uses beyond the database's own, the system variables,
// and every live object by handle, nested under the object that owns it: the symbol tables with
// their records, blocks with their entities, the named-object dictionary with its entries, and
// each object's extension dictionary. An object's own data are the (group code, value) items its
// DXF filing writes; its extended data follow per application name. docs/dwx-format.md describes
// the format with an example.
//
// Reading builds the drawing in a separate database and hands it over only when everything read:
// bad XML, an unknown or repeated handle, a value of the wrong type or data a class refuses give
// an error naming the file and the object, and the target stays as it was. Objects of classes that
// are not registered are kept as proxies that write back what they read.
#pragma once

#include "cad/AcDbObjectId.h"
#include "cad/AcadErrorStatus.h"

#include <string>

class AcDbDatabase;
class AcDbObject;

class DwxFile {
public:
  // Reads the file's text into an empty database built without a default drawing.
  static Acad::ErrorStatus read(const std::string& text, const std::string& fileName, AcDbDatabase& db,
                                std::string& error);
  // The two ways read goes, for tests. readByObject takes the file an object at a time (each
  // object's own text parsed when the object is read, so that no tree of the whole file is held);
  // anything but eOk leaves the database half-built and names no fault. readTree parses the whole
  // file into one tree of elements first, and names a fault as read does. read tries readByObject
  // in a database of its own and falls back on readTree.
  static Acad::ErrorStatus readByObject(const std::string& text, const std::string& fileName, AcDbDatabase& db);
  static Acad::ErrorStatus readTree(const std::string& text, const std::string& fileName, AcDbDatabase& db,
                                    std::string& error);
  static Acad::ErrorStatus write(const AcDbDatabase& db, std::string& text, std::string& error);

  // Used by the reader to restore ownership.
  static void setOwner(AcDbObject* obj, AcDbObjectId owner);
  static void setExtensionDictionary(AcDbObject* obj, AcDbObjectId dict);

  // Value texts of items ("1.5", "1 2 0", "2A", ...) in both directions.
  static std::string formatReal(double v);
};

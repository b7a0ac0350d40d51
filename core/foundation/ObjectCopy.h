// ObjectCopy.h - copying a drawing object's own data into another object of the same class.
#pragma once

class AcDbObject;

// Copies the fields `source` files (its class's data, not its handle, owner, extended data or
// extension dictionary) into `target` through an in-memory filer: the source writes them, the target
// reads them back. The building model copies polylines between its element records this way.
// Returns true when the target read them with the OK status. False, with the target untouched, when
// either object is missing or the target lives in a database and is not open for write; false also
// when the target cannot read what the source wrote (objects of different classes).
bool CopyObjectData(const AcDbObject* source, AcDbObject* target);

// StructIdXrec.h - construction ids kept as xrecords of their own in an entity's extension
// dictionary ("OSTREVA_STRUCTLIB_XREC", "OSTREVA_ANTIFIRESTRUCTLIB_XREC", "OST_BALCSTRUCTLIB_XREC",
// "OST_BALC_AOFLAG").
//
// The data chain is (301: empty text)(302: the id as "%d"). A negative id means "none" and removes
// the entry; an extension dictionary left empty by that is released.
#pragma once

class AcDbEntity;

// Writes (or, for a negative id, removes) the id under the key. Nothing happens when the extension
// dictionary cannot be made or opened for write.
void SetStructIDToXrec(AcDbEntity* entity, const char* key, long id);
// The id under the key: the first 302 item's number; -1 when the dictionary, the entry or the item
// is missing or cannot be read.
long GetStructIDFromXrec(const AcDbEntity* entity, const char* key);

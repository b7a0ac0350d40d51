// XrecordChain.h - a copy of the data chain of an extended record kept in an object's extension
// dictionary, found by its key.
//
// The companion of RBList (which builds the chains written there): readers of per-object records
// ask for the chain, look at its items and free it.
#pragma once

struct resbuf;
class AcDbObject;

// A copy of the chain of the xrecord stored under `key` in the extension dictionary of `obj` (open
// for read at least); the caller frees it with acutRelRb. Null when the object is null, has no
// extension dictionary, the dictionary does not open, the key has no entry, the entry is not an
// xrecord or holds no items.
resbuf* GetXrecordChain(const AcDbObject* obj, const char* key);

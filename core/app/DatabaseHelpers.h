// DatabaseHelpers.h - small jobs on the drawing database: extended data under an application name,
// text result-buffer chains, object ids and selection sets, named groups, and extended records kept
// in a dictionary of the named-object dictionary.
//
// Exported helpers that every deliverable calls. Every object is opened for the job (for reading in
// the readers, for writing in the writers) and closed again before the function returns, on every
// path. Failures - a null, erased or foreign-class object, a name never registered, a missing
// dictionary entry, a change the host refuses - show only in the result (false, 0, empty or null);
// nothing is printed. Without a database argument the working database is used.
//
// Extended data written here is exactly two items: the application name (group 1001) and one text
// (group 1000). Reading takes the first text item (1000) of the application's data.
#pragma once

#include "cad/AcArray.h"
#include "cad/AcDbObjectId.h"
#include "cad/AdsCodes.h"
#include "foundation/ObjectIdValid.h" // IsIdValid, which every layer uses

#include <string>

class AcDbDatabase;
class AcDbObject;
class AcGePoint3d;
struct resbuf;

// The application's text of an open object into `value` (emptied first). False for a null object;
// true when the text found is not empty.
bool qelGetXdata(const AcDbObject* obj, const char* appName, std::string& value);
// The same by id. An object that cannot be opened gives false and leaves `value` as it was.
bool qelGetXdata(AcDbObjectId id, const char* appName, std::string& value);

// Replaces the application's data of an open (for write) object by the text. With `regApp` the name
// is registered first, in the drawing that holds the object (the working drawing for an object not
// yet in one). True when the host accepted the data; false for a null object.
bool qelSetXdata(AcDbObject* obj, const char* appName, const std::string& value, bool regApp);
// The same by id: the name is registered first, then the object opened for writing.
bool qelSetXdata(AcDbObjectId id, const char* appName, const std::string& value, bool regApp);
// The same for every id in order. The name is registered at most once, before the first object (in
// the drawing of the first id that names one, else the working drawing). Every id is visited; the
// answer is false when any object refused the data (it cannot be opened, or the host refused), and
// true when all took it - also for an empty array.
bool qelSetXdata(const AcDbObjectIdArray& ids, const char* appName, const std::string& value, bool regApp);
// Removes the application's data of the object. True when the host accepted the change.
bool qelClearXdata(AcDbObjectId id, const char* appName);

// Appends `chain` behind the last item of `head` and returns the head: a null chain changes nothing,
// a null head becomes the chain. A chain already linked into `head` (which would close a loop) is
// not linked again.
resbuf* LinkResbuf(resbuf*& head, resbuf* chain);
// Appends one text item (type code 1) holding a copy of the text. Returns 1.
int AddToResbuf(const std::string& text, resbuf*& head);
// The text of this one item (type code 1) into `out`: 1, or 0 with `out` empty for a null item or
// another type.
int GetFromResbuf(std::string& out, const resbuf* item);

// Removes all elements.
void EmptyArray(AcArray<AcGePoint3d>& items);
void EmptyArray(AcArray<int>& items);
void EmptyArray(AcDbObjectIdArray& items);
void EmptyArray(AcArray<double>& items);
// The ids of the entities of a selection set, in the set's order (emptied first; an unknown set
// leaves it empty). Names that cannot be read or turned into ids are passed over.
void GetIdArrFromSS(AcDbObjectIdArray& ids, const ads_name ss);
// The entity ids of a group, in the group's order (emptied first). False for an id that does not
// open or is no group.
bool GetIdArrFromGroupId(AcDbObjectIdArray& ids, AcDbObjectId groupId);

// The id of the named group of the working drawing; false when there is none.
bool GetGroupId(AcDbObjectId& id, const char* name);
// Makes a new group of that name holding the entities in order; an id the group refuses (null,
// erased, another drawing's, not an entity) is passed over. False, changing nothing, when the name
// is taken or the group cannot be added.
bool AddGroupToDwg(const AcDbObjectIdArray& ids, const char* name);
// Removes the named group; its entities stay in the drawing. True when the group was removed.
bool DeleteGroup(const char* name);

// A copy of the chain of the extended record `key` in the dictionary `dictName` of the named-object
// dictionary (the caller frees it with acutRelRb): 1, or 0 with `out` null when the dictionary, the
// key or the record is missing or of another class. An empty record gives 1 and a null chain.
int GetNamedDictSelfDictXrecord(const char* dictName, const char* key, resbuf*& out, AcDbDatabase* db = nullptr);
// Replaces the content of that record by a copy of `chain`, creating the dictionary and the record
// when missing; there is never more than one record under the key. 1 when the content was set, 0
// when not (an entry of another class under the name or the key is left as it was, and a record
// made for a refused chain is taken away again). The caller keeps the chain.
int SetNamedDictSelfDictXrecordNew(const char* dictName, const char* key, const resbuf* chain,
                                   AcDbDatabase* db = nullptr);

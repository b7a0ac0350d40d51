// AcDbDatabase.h - one drawing: its objects by handle, its tables and dictionaries, its system
// variables, and its file.
//
// A new database built with a default drawing holds the block table with "*Model_Space" and
// "*Paper_Space", the layer table with layer "0", the text style table with "Standard", the
// registered application table, and the named-object dictionary with the group dictionary under
// "GROUPS". Objects added to it are owned by it until it is destroyed; erased objects stay until then.
//
// Files are the drawing format of DwxFile.h. readDwgFile loads a file whole or not at all: on any
// fault the database is left as it was and lastError() names the file and the object at fault.
// The host sets the working database (the drawing of the active document) with
// acdbSetWorkingDatabase; functions without a database argument use it.
#pragma once

#include "cad/AcDbConstants.h"
#include "cad/AcDbObjectId.h"
#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"
#include "cad/DbGeometry.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AcDbObject;
class AcRxClass;
class AcDbEntity;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbRegAppTable;
class AcDbDictionary;
struct AcDbObjectStub;
class DbEntityIndex;

class AcDbDatabase {
public:
  // The class descriptor of drawings ("AcDbDatabase"): the host hangs its drawing-wide protocol
  // extensions on it (the property palette's factory, OPMPropertyExtension.h).
  static AcRxClass* desc();
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  ~AcDbDatabase();
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // Adds a free-standing object (left open for write; the caller closes it). The object gets the
  // next handle; it has no owner until a container takes it.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* obj);
  Acad::ErrorStatus addAcDbObject(AcDbObject* obj);
  // The id of a handle; with createIfNotFound an id is reserved for a handle not in use yet.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                    unsigned xRefId = 0);
  // Opens an object of this database (see AcDbObject.h for the rules).
  Acad::ErrorStatus openObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false);

  AcDbObjectId blockTableId() const { return m_blockTable; }
  AcDbObjectId layerTableId() const { return m_layerTable; }
  AcDbObjectId textStyleTableId() const { return m_textStyleTable; }
  AcDbObjectId regAppTableId() const { return m_regAppTable; }
  AcDbObjectId namedObjectsDictionaryId() const { return m_nod; }
  AcDbObjectId groupDictionaryId() const;
  // "*Model_Space"; the current space is always model space in this host.
  AcDbObjectId modelSpaceId() const;
  AcDbObjectId currentSpaceId() const { return modelSpaceId(); }
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode);
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);
  Acad::ErrorStatus getGroupDictionary(AcDbDictionary*& dict, AcDb::OpenMode mode);

  // The current layer (CLAYER) and text style.
  AcDbObjectId clayer() const { return m_clayer; }
  Acad::ErrorStatus setClayer(AcDbObjectId layerId);
  AcDbObjectId textstyle() const { return m_textstyle; }
  Acad::ErrorStatus setTextstyle(AcDbObjectId styleId);

  // System variables held by the drawing (see SysVars in AcDbDatabase.cpp for the list and types).
  // DWGNAME, DWGPREFIX and DWGTITLED come from the file name and cannot be set; DBMOD (the
  // modification counter below) cannot be set either.
  Acad::ErrorStatus getSysVar(const char* name, AcDbResValue& value) const;
  Acad::ErrorStatus setSysVar(const char* name, const AcDbResValue& value);
  const std::map<std::string, AcDbResValue>& storedSysVars() const { return m_sysvars; }
  // The modification counter (DBMOD): each object closed after a write open counts one change; 0
  // after the drawing is read or saved. setDbmod serves the document's pushDbmod / popDbmod.
  int dbmod() const { return m_dbmod; }
  void setDbmod(int value) { m_dbmod = value < 0 ? 0 : value; }

  // Files. readDwgFile replaces this database's content by the file's (whole or nothing); saveAs
  // writes the drawing atomically and makes the path the database's file name.
  Acad::ErrorStatus readDwgFile(const char* fileName, int shareMode = 0, bool allowCPConversion = false,
                                const char* password = nullptr);
  Acad::ErrorStatus saveAs(const char* fileName);
  // Writes a copy without changing the database's file name.
  Acad::ErrorStatus writeCopy(const char* fileName) const;
  const std::string& lastError() const { return m_lastError; }
  // Full path of the drawing file, or empty for a drawing never saved or read.
  const std::string& fileName() const { return m_fileName; }
  void setFileName(const std::string& path) { m_fileName = path; }

  // Copies the model-space entities of another database (with the layers, text styles,
  // registered applications and blocks they use, where this database lacks them) into this
  // model space, transformed by xform. Objects keep their data, extended data and extension
  // dictionaries and get new handles. With preserveSourceDatabase false the source may be
  // emptied by the copy.
  Acad::ErrorStatus insert(const AcGeMatrix3d& xform, AcDbDatabase* source, bool preserveSourceDatabase = true);
  // Makes the model-space entities of another database a new block `blockName` of this database
  // (base point the origin; layers, text styles, registered applications and blocks they use copied
  // where this database lacks them), and gives its id. eDuplicateRecordName when this database has
  // a block of that name already, eInvalidInput for an empty name or no source.
  Acad::ErrorStatus insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source,
                           bool preserveSourceDatabase = true);

  // The index of model space's entities by place (DbEntityIndex.h), made on first use; selections by
  // window and picks by point go through it.
  DbEntityIndex& entityIndex();

  // Every live object id in handle order (erased ones too when asked).
  std::vector<AcDbObjectId> objectIds(bool includeErased = false) const;
  AcDbHandle handseed() const { return m_handseed; }
  // Raises the next handle to h (never lowers it), so that handles of erased objects that a file
  // did not keep are not given out again.
  void raiseHandseed(AcDbHandle h) {
    if (m_handseed < h)
      m_handseed = h;
  }

  // Used by the file reader and copies: adds an object under a chosen handle.
  Acad::ErrorStatus addObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, AcDbHandle handle);
  // Used by the file reader: moves another database's content into this one (this one's is
  // dropped) and makes the well-known ids point to the given objects.
  void takeContentFrom(AcDbDatabase& other);
  // Used by the file reader: puts a replacement (a proxy) in the place of an object, with its
  // owner, extension dictionary, extended data and open state; the old object is deleted.
  Acad::ErrorStatus replaceObject(AcDbObjectId id, AcDbObject* replacement);
  void setWellKnownIds(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId textStyleTable,
                       AcDbObjectId regAppTable, AcDbObjectId nod);

private:
  friend class AcDbObject;
  friend class AcDbBlockTableRecord;
  void buildDefaultDrawing();
  // The object of the stub may have changed: the entity index measures it again when next asked.
  void noteChanged(AcDbObjectStub* stub);
  void clear();
  AcDbObjectStub* newStub(AcDbHandle h);

  // The stubs by handle; they live in blocks of consecutive stubs filled in order (AcDbObjectStub.h).
  struct StubBlock;
  std::map<std::uint64_t, AcDbObjectStub*> m_stubs;
  std::vector<std::unique_ptr<StubBlock>> m_stubBlocks;
  AcDbHandle m_handseed{1};
  AcDbObjectId m_blockTable, m_layerTable, m_textStyleTable, m_regAppTable, m_nod;
  AcDbObjectId m_clayer, m_textstyle;
  std::map<std::string, AcDbResValue> m_sysvars;
  std::string m_fileName;
  std::string m_lastError;
  int m_dbmod = 0;
  std::unique_ptr<DbEntityIndex> m_entityIndex;
};

// The working database (null until the host sets one).
AcDbDatabase* acdbWorkingDatabase();
void acdbSetWorkingDatabase(AcDbDatabase* db);
// Registers an application name in a database (the working one for null); true when it is
// registered afterwards, also when it already was.
bool acdbRegApp(const char* appName, AcDbDatabase* db = nullptr);
// System variables of the working database as result buffers: RTNORM or RTERROR.
int acedGetVar(const char* name, struct resbuf* result);
int acedSetVar(const char* name, const struct resbuf* value);
// The working drawing's folder (DWGPREFIX, with its trailing '/'); empty when there is no working
// drawing or it has no file yet.
std::string CurrentDrawingFolder();
// A file name the user gave, as a path: an absolute name (also one with a drive letter) stands as
// it is; a relative one lies in the working drawing's folder, never under the installation. Empty
// when the name is empty, or relative while the working drawing has no folder yet.
std::string InCurrentDrawingFolder(const std::string& name);
// Saves the working database (or the given one) as a copy.
Acad::ErrorStatus acdbSaveAs2000(AcDbDatabase* db, const char* fileName);

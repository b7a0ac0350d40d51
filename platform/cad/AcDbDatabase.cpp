// AcDbDatabase.cpp - objects by handle, the open rules, the default drawing, system variables and
// drawing files.
#include "cad/AcDbDatabase.h"

#include "base/FileIO.h"
#include "base/Text.h"
#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbObjectStub.h"
#include "cad/OPMPropertyExtension.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcutResbuf.h"
#include "cad/DbCopy.h"
#include "cad/DbEntityIndex.h"
#include "cad/EdHighlight.h"
#include "cad/DbNewProxy.h"
#include "cad/DwxFile.h"

#include <cctype>
#include <cstring>

namespace {
AcDbDatabase* g_workingDb = nullptr;

// Key of the group dictionary in the named-object dictionary.
constexpr const char* kGroupDictKey = "GROUPS";

// System variables kept by the drawing: name, value type, default. CLAYER, DWGNAME, DWGPREFIX and
// DWGTITLED are derived and listed separately.
struct SysVarDef {
  const char* name;
  AcDbResValue value;
};
const std::vector<SysVarDef>& SysVarDefs() {
  static const std::vector<SysVarDef> defs = {
      {"CMDECHO", AcDbResValue::integer(RTSHORT, 1)},     {"OSMODE", AcDbResValue::integer(RTSHORT, 0)},
      {"FILEDIA", AcDbResValue::integer(RTSHORT, 1)},     {"WMFBKGND", AcDbResValue::integer(RTSHORT, 0)},
      {"EXPERT", AcDbResValue::integer(RTSHORT, 0)},      {"PROXYNOTICE", AcDbResValue::integer(RTSHORT, 1)},
      {"ORTHOMODE", AcDbResValue::integer(RTSHORT, 0)},   {"CVPORT", AcDbResValue::integer(RTSHORT, 2)},
      {"TILEMODE", AcDbResValue::integer(RTSHORT, 1)},    {"INSUNITS", AcDbResValue::integer(RTSHORT, 4)},
      {"VIEWDIR", AcDbResValue::point(RT3DPOINT, 0, 0, 1)}, {"ELEVATION", AcDbResValue::real(RTREAL, 0.0)},
      {"BLIPMODE", AcDbResValue::integer(RTSHORT, 0)},
      // 1: INSERT asks for the values of a block's attributes.
      {"ATTREQ", AcDbResValue::integer(RTSHORT, 1)},
      // A user integer that commands read as a switch (the window-ratio figures read their
      // bay-window treatment from it).
      {"USERI1", AcDbResValue::integer(RTSHORT, 0)},
      // The view's mode bits (1 perspective, 2 front clipping, ...). The host shows only parallel
      // views, so the drawing keeps what a command or script sets.
      {"VIEWMODE", AcDbResValue::integer(RTSHORT, 0)},
  };
  return defs;
}
const SysVarDef* FindSysVar(const char* name) {
  for (const auto& d : SysVarDefs())
    if (name && EqualsNoCase(d.name, name))
      return &d;
  return nullptr;
}
} // namespace

AcDbDatabase* acdbWorkingDatabase() { return g_workingDb; }

AcRxClass* AcDbDatabase::desc() {
  static AcRxClass* cls = [] {
    AcRxObject::desc();
    AcRxClass* c = acrxFindClass("AcDbDatabase");
    if (c == nullptr)
      c = newAcRxClass("AcDbDatabase", "AcRxObject", 0, 0, 0, nullptr, "", "");
    // The host's property palette serves every drawing.
    c->addX(OPMPropertyExtensionFactory::desc(), OPMHostFactory());
    return c;
  }();
  return cls;
}
void acdbSetWorkingDatabase(AcDbDatabase* db) { g_workingDb = db; }

AcDbDatabase::AcDbDatabase(bool buildDefault, bool) {
  for (const auto& d : SysVarDefs())
    m_sysvars[d.name] = d.value;
  if (buildDefault)
    buildDefaultDrawing();
  m_dbmod = 0; // a new drawing starts unmodified
}

AcDbDatabase::~AcDbDatabase() {
  if (g_workingDb == this)
    g_workingDb = nullptr;
  clear();
}

// A block of stubs: made whole, handed out in order.
struct AcDbDatabase::StubBlock {
  static constexpr std::size_t kCapacity = 1024;
  StubBlock() : stubs(new AcDbObjectStub[kCapacity]) { DbRegisterStubBlock(stubs.get(), kCapacity, &used); }
  ~StubBlock() { DbUnregisterStubBlock(stubs.get()); }
  StubBlock(const StubBlock&) = delete;
  StubBlock& operator=(const StubBlock&) = delete;
  std::unique_ptr<AcDbObjectStub[]> stubs;
  std::size_t used = 0;
};

void AcDbDatabase::clear() {
  m_entityIndex.reset(); // before the stubs it holds go
  // Highlights go with the drawing, while its ids still name it: a later drawing's stubs may take
  // the same places.
  EdForgetHighlights(this);
  // Every stub stops being live before any object goes, so that no destructor finds another's.
  for (auto& block : m_stubBlocks)
    block->used = 0;
  for (auto& [h, stub] : m_stubs) {
    delete stub->object;
    stub->object = nullptr;
  }
  m_stubs.clear();
  m_stubBlocks.clear();
}

DbEntityIndex& AcDbDatabase::entityIndex() {
  if (!m_entityIndex)
    m_entityIndex = std::make_unique<DbEntityIndex>(*this);
  return *m_entityIndex;
}

void AcDbDatabase::noteChanged(AcDbObjectStub* stub) {
  if (m_entityIndex)
    m_entityIndex->noteChanged(stub);
}

AcDbObjectStub* AcDbDatabase::newStub(AcDbHandle h) {
  if (m_stubBlocks.empty() || m_stubBlocks.back()->used == StubBlock::kCapacity)
    m_stubBlocks.push_back(std::make_unique<StubBlock>());
  StubBlock& block = *m_stubBlocks.back();
  AcDbObjectStub* raw = &block.stubs[block.used];
  *raw = AcDbObjectStub{};
  raw->db = this;
  raw->handle = h;
  ++block.used; // live from here on
  m_stubs[h.value()] = raw;
  if (!(h < m_handseed)) {
    m_handseed = h;
    ++m_handseed;
  }
  return raw;
}

Acad::ErrorStatus AcDbDatabase::addObjectWithHandle(AcDbObjectId& id, AcDbObject* obj, AcDbHandle handle) {
  if (obj == nullptr)
    return Acad::eNullObjectPointer;
  if (obj->isDatabaseResident())
    return Acad::eAlreadyInDb;
  if (handle.isNull())
    return Acad::eInvalidInput;
  auto it = m_stubs.find(handle.value());
  AcDbObjectStub* stub;
  if (it != m_stubs.end()) {
    if (it->second->object != nullptr)
      return Acad::eDuplicateKey;
    stub = it->second; // reserved by getAcDbObjectId(createIfNotFound)
  } else {
    stub = newStub(handle);
  }
  stub->object = obj;
  obj->m_id = AcDbObjectId(stub);
  obj->m_writer = true;
  obj->subSetDatabaseDefaults(this);
  id = obj->m_id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* obj) {
  while (m_stubs.count(m_handseed.value()))
    ++m_handseed;
  return addObjectWithHandle(id, obj, m_handseed);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* obj) {
  AcDbObjectId id;
  return addAcDbObject(id, obj);
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& h,
                                                unsigned) {
  if (h.isNull())
    return Acad::eInvalidInput;
  auto it = m_stubs.find(h.value());
  if (it != m_stubs.end()) {
    id = AcDbObjectId(it->second);
    return Acad::eOk;
  }
  if (!createIfNotFound)
    return Acad::eUnknownHandle;
  id = AcDbObjectId(newStub(h));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::openObject(AcDbObject*& out, AcDbObjectId id, AcDb::OpenMode mode, bool openErased) {
  out = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  if (id.database() != this)
    return Acad::eWrongDatabase;
  AcDbObject* obj = id.stub()->object;
  if (obj == nullptr)
    return Acad::ePermanentlyErased;
  if (obj->m_erased && !openErased)
    return Acad::eWasErased;
  switch (mode) {
  case AcDb::kForRead:
    if (obj->m_writer)
      return Acad::eWasOpenForWrite;
    if (obj->m_readers >= AcDbObject::kMaxReaders)
      return Acad::eAtMaxReaders;
    ++obj->m_readers;
    break;
  case AcDb::kForWrite:
    if (obj->m_writer)
      return Acad::eWasOpenForWrite;
    if (obj->m_readers > 0)
      return Acad::eWasOpenForRead;
    if (obj->m_notify)
      return Acad::eWasOpenForNotify;
    obj->m_writer = true;
    noteChanged(id.stub());
    break;
  case AcDb::kForNotify:
    if (obj->m_notify)
      return Acad::eWasOpenForNotify;
    if (obj->m_writer)
      return Acad::eWasOpenForWrite;
    obj->m_notify = true;
    break;
  default:
    return Acad::eInvalidInput;
  }
  out = obj;
  return Acad::eOk;
}

void AcDbDatabase::buildDefaultDrawing() {
  auto add = [this](AcDbObject* obj) {
    AcDbObjectId id;
    addAcDbObject(id, obj);
    return id;
  };
  auto* bt = new AcDbBlockTable();
  m_blockTable = add(bt);
  auto* lt = new AcDbLayerTable();
  m_layerTable = add(lt);
  auto* st = new AcDbTextStyleTable();
  m_textStyleTable = add(st);
  auto* rt = new AcDbRegAppTable();
  m_regAppTable = add(rt);
  auto* nod = new AcDbDictionary();
  m_nod = add(nod);

  auto* layer0 = new AcDbLayerTableRecord();
  layer0->setName("0");
  lt->add(m_clayer, layer0);
  layer0->close();
  auto* standard = new AcDbTextStyleTableRecord();
  standard->setName("Standard");
  standard->setFileName("txt");
  st->add(m_textstyle, standard);
  standard->close();
  for (const char* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE}) {
    auto* rec = new AcDbBlockTableRecord();
    rec->setName(name);
    bt->add(rec);
    rec->close();
  }
  auto* groups = new AcDbDictionary();
  nod->setAt(kGroupDictKey, groups);
  groups->close();
  for (AcDbObject* o : {static_cast<AcDbObject*>(bt), static_cast<AcDbObject*>(lt), static_cast<AcDbObject*>(st),
                        static_cast<AcDbObject*>(rt), static_cast<AcDbObject*>(nod)})
    o->close();
}

void AcDbDatabase::setWellKnownIds(AcDbObjectId blockTable, AcDbObjectId layerTable, AcDbObjectId textStyleTable,
                                   AcDbObjectId regAppTable, AcDbObjectId nod) {
  m_blockTable = blockTable;
  m_layerTable = layerTable;
  m_textStyleTable = textStyleTable;
  m_regAppTable = regAppTable;
  m_nod = nod;
}

Acad::ErrorStatus AcDbDatabase::replaceObject(AcDbObjectId id, AcDbObject* replacement) {
  if (id.database() != this || !id.isValid() || replacement == nullptr || replacement->isDatabaseResident())
    return Acad::eInvalidInput;
  AcDbObject* old = id.stub()->object;
  replacement->m_id = id;
  replacement->m_ownerId = old->m_ownerId;
  replacement->m_xdict = old->m_xdict;
  replacement->m_xdata = old->m_xdata;
  replacement->m_readers = old->m_readers;
  replacement->m_writer = old->m_writer;
  replacement->m_notify = old->m_notify;
  replacement->m_erased = old->m_erased;
  id.stub()->object = replacement;
  delete old;
  noteChanged(id.stub());
  return Acad::eOk;
}

void AcDbDatabase::takeContentFrom(AcDbDatabase& other) {
  clear();
  other.m_entityIndex.reset(); // its entries name the stubs that move here
  m_stubs = std::move(other.m_stubs);
  other.m_stubs.clear();
  m_stubBlocks = std::move(other.m_stubBlocks);
  other.m_stubBlocks.clear();
  for (auto& [h, stub] : m_stubs)
    stub->db = this;
  m_handseed = other.m_handseed;
  m_blockTable = other.m_blockTable;
  m_layerTable = other.m_layerTable;
  m_textStyleTable = other.m_textStyleTable;
  m_regAppTable = other.m_regAppTable;
  m_nod = other.m_nod;
  m_clayer = other.m_clayer;
  m_textstyle = other.m_textstyle;
  m_sysvars = other.m_sysvars;
}

template <class T> static Acad::ErrorStatus OpenAs(T*& out, AcDbObjectId id, AcDb::OpenMode mode) {
  return acdbOpenObject(out, id, mode);
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& t, AcDb::OpenMode m) { return OpenAs(t, m_blockTable, m); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& t, AcDb::OpenMode m) { return OpenAs(t, m_layerTable, m); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& t, AcDb::OpenMode m) {
  return OpenAs(t, m_textStyleTable, m);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& t, AcDb::OpenMode m) { return OpenAs(t, m_regAppTable, m); }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  return OpenAs(d, m_nod, m);
}

AcDbObjectId AcDbDatabase::groupDictionaryId() const {
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(nod, m_nod, AcDb::kForRead) == Acad::eOk) {
    nod->getAt(kGroupDictKey, id);
    nod->close();
  }
  return id;
}

Acad::ErrorStatus AcDbDatabase::getGroupDictionary(AcDbDictionary*& d, AcDb::OpenMode m) {
  d = nullptr;
  const AcDbObjectId id = groupDictionaryId();
  return id.isNull() ? Acad::eKeyNotFound : OpenAs(d, id, m);
}

AcDbObjectId AcDbDatabase::modelSpaceId() const {
  AcDbBlockTable* bt = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(bt, m_blockTable, AcDb::kForRead) == Acad::eOk) {
    bt->AcDbSymbolTable::getAt(ACDB_MODEL_SPACE, id);
    bt->close();
  }
  return id;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layerId) {
  if (layerId.database() != this || !layerId.isValid() || layerId.isErased())
    return Acad::eInvalidInput;
  if (!layerId.stub()->object->isKindOf(AcDbLayerTableRecord::desc()))
    return Acad::eWrongObjectType;
  m_clayer = layerId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId styleId) {
  if (styleId.database() != this || !styleId.isValid() || styleId.isErased())
    return Acad::eInvalidInput;
  if (!styleId.stub()->object->isKindOf(AcDbTextStyleTableRecord::desc()))
    return Acad::eWrongObjectType;
  m_textstyle = styleId;
  return Acad::eOk;
}

static std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

static std::string NameOf(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

Acad::ErrorStatus AcDbDatabase::getSysVar(const char* name, AcDbResValue& value) const {
  if (name == nullptr)
    return Acad::eInvalidInput;
  if (EqualsNoCase(name, "DWGNAME")) {
    value = AcDbResValue::text(RTSTR, m_fileName.empty() ? "Drawing1.dwx" : NameOf(m_fileName));
  } else if (EqualsNoCase(name, "DWGPREFIX")) {
    value = AcDbResValue::text(RTSTR, FolderOf(m_fileName));
  } else if (EqualsNoCase(name, "DWGTITLED")) {
    value = AcDbResValue::integer(RTSHORT, m_fileName.empty() ? 0 : 1);
  } else if (EqualsNoCase(name, "DBMOD")) {
    value = AcDbResValue::integer(RTSHORT, m_dbmod > 32767 ? 32767 : m_dbmod);
  } else if (EqualsNoCase(name, "CLAYER")) {
    std::string layer = "0";
    AcDbLayerTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, m_clayer, AcDb::kForRead) == Acad::eOk) {
      layer = rec->name();
      rec->close();
    }
    value = AcDbResValue::text(RTSTR, layer);
  } else {
    const SysVarDef* def = FindSysVar(name);
    if (def == nullptr)
      return Acad::eKeyNotFound;
    value = m_sysvars.at(def->name);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setSysVar(const char* name, const AcDbResValue& value) {
  if (name == nullptr)
    return Acad::eInvalidInput;
  if (EqualsNoCase(name, "DWGNAME") || EqualsNoCase(name, "DWGPREFIX") || EqualsNoCase(name, "DWGTITLED") ||
      EqualsNoCase(name, "DBMOD"))
    return Acad::eNotApplicable; // read-only: they follow the file and the changes
  if (EqualsNoCase(name, "CLAYER")) {
    if (value.type() != AcDbResValue::kText)
      return Acad::eInvalidInput;
    AcDbLayerTable* table = nullptr;
    AcDbObjectId id;
    if (getLayerTable(table, AcDb::kForRead) == Acad::eOk) {
      table->getAt(value.textValue().c_str(), id);
      table->close();
    }
    return id.isNull() ? Acad::eKeyNotFound : setClayer(id);
  }
  const SysVarDef* def = FindSysVar(name);
  if (def == nullptr)
    return Acad::eKeyNotFound;
  const AcDbResValue& cur = m_sysvars.at(def->name);
  // The value must be of the variable's kind: a number for numbers, a point for points.
  if (cur.type() == AcDbResValue::kPoint) {
    if (value.type() != AcDbResValue::kPoint)
      return Acad::eInvalidInput;
    const auto& p = value.pointValue();
    m_sysvars[def->name] = AcDbResValue::point(cur.code(), p[0], p[1], p[2]);
  } else if (cur.type() == AcDbResValue::kReal) {
    if (value.type() != AcDbResValue::kReal && !AcDbResValue::isIntegerType(value.type()))
      return Acad::eInvalidInput;
    m_sysvars[def->name] = AcDbResValue::real(cur.code(), value.realValue());
  } else {
    if (!AcDbResValue::isIntegerType(value.type()) || value.intValue() < -32768 || value.intValue() > 32767)
      return Acad::eInvalidInput;
    m_sysvars[def->name] = AcDbResValue::integer(cur.code(), value.intValue());
  }
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbDatabase::objectIds(bool includeErased) const {
  std::vector<AcDbObjectId> ids;
  for (const auto& [h, stub] : m_stubs)
    if (stub->object && (includeErased || !stub->object->isErased()))
      ids.emplace_back(stub);
  return ids;
}

Acad::ErrorStatus AcDbDatabase::readDwgFile(const char* fileName, int, bool, const char*) {
  m_lastError.clear();
  if (fileName == nullptr || *fileName == '\0')
    return Acad::eInvalidInput;
  std::string bytes, error;
  if (!ReadFileBytes(fileName, bytes, &error)) {
    m_lastError = error;
    return Acad::eFileNotFound;
  }
  AcDbDatabase side(false);
  const Acad::ErrorStatus es = DwxFile::read(bytes, fileName, side, error);
  if (es != Acad::eOk) {
    m_lastError = error;
    return es;
  }
  takeContentFrom(side);
  m_fileName = fileName;
  m_dbmod = 0;
  return Acad::eOk;
}

Acad::ErrorStatus DbReadCopy(AcDbDatabase& target, const AcDbDatabase& source, std::string& error) {
  error.clear();
  if (&source == &target)
    return Acad::eInvalidInput;
  std::string xml;
  Acad::ErrorStatus es = DwxFile::write(source, xml, error);
  if (es != Acad::eOk)
    return es;
  AcDbDatabase side(false);
  es = DwxFile::read(xml, source.fileName(), side, error);
  if (es != Acad::eOk)
    return es;
  target.takeContentFrom(side);
  target.setFileName(source.fileName());
  target.setDbmod(0);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::writeCopy(const char* fileName) const {
  if (fileName == nullptr || *fileName == '\0')
    return Acad::eInvalidInput;
  std::string xml, error;
  Acad::ErrorStatus es = DwxFile::write(*this, xml, error);
  if (es != Acad::eOk) {
    const_cast<AcDbDatabase*>(this)->m_lastError = error;
    return es;
  }
  if (!WriteFileAtomic(fileName, xml, &error)) {
    const_cast<AcDbDatabase*>(this)->m_lastError = error;
    return Acad::eFileAccessErr;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const char* fileName) {
  m_lastError.clear();
  const Acad::ErrorStatus es = writeCopy(fileName);
  if (es == Acad::eOk) {
    m_fileName = fileName;
    m_dbmod = 0;
  }
  return es;
}

Acad::ErrorStatus acdbSaveAs2000(AcDbDatabase* db, const char* fileName) {
  if (db == nullptr)
    db = acdbWorkingDatabase();
  return db ? db->writeCopy(fileName) : Acad::eNullPtr;
}

bool acdbRegApp(const char* appName, AcDbDatabase* db) {
  if (db == nullptr)
    db = acdbWorkingDatabase();
  if (db == nullptr || !AcDbSymbolTableRecord::isValidName(appName))
    return false;
  AcDbRegAppTable* table = nullptr;
  if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
    return false;
  if (table->has(appName)) {
    table->close();
    return true;
  }
  if (table->upgradeOpen() != Acad::eOk) {
    table->close();
    return false;
  }
  auto* rec = new AcDbRegAppTableRecord();
  rec->setName(appName);
  const Acad::ErrorStatus es = table->add(rec);
  if (es == Acad::eOk)
    rec->close();
  else
    delete rec;
  table->close();
  return es == Acad::eOk;
}

int acedGetVar(const char* name, resbuf* result) {
  AcDbDatabase* db = acdbWorkingDatabase();
  AcDbResValue v;
  if (db == nullptr || result == nullptr || db->getSysVar(name, v) != Acad::eOk)
    return RTERROR;
  resbuf* rb = v.toResbuf();
  result->restype = rb->restype;
  result->resval = rb->resval; // the caller owns a text value
  std::free(rb);
  return RTNORM;
}

std::string CurrentDrawingFolder() {
  resbuf rb{};
  if (acedGetVar("DWGPREFIX", &rb) != RTNORM || rb.restype != RTSTR || !rb.resval.rstring)
    return {};
  std::string folder = rb.resval.rstring;
  acutDelString(rb.resval.rstring);
  return folder;
}

std::string InCurrentDrawingFolder(const std::string& name) {
  if (name.empty())
    return {};
  const bool absolute = name[0] == '/' || name[0] == '\\' ||
                        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
  if (absolute)
    return name;
  const std::string folder = CurrentDrawingFolder();
  if (folder.empty())
    return {};
  return folder.back() == '/' || folder.back() == '\\' ? folder + name : folder + "/" + name;
}

int acedSetVar(const char* name, const resbuf* value) {
  AcDbDatabase* db = acdbWorkingDatabase();
  if (db == nullptr || value == nullptr)
    return RTERROR;
  resbuf one = *value;
  one.rbnext = nullptr;
  AcDbResValue v;
  if (!AcDbResValue::fromResbuf(&one, v))
    return RTERROR;
  return db->setSysVar(name, v) == Acad::eOk ? RTNORM : RTERROR;
}

// ---------------------------------------------------------------------------------------------
// Inserting another drawing

namespace {
// Copies objects of one database into another through their DXF filing, so that names (layers,
// text styles, blocks) are looked up in the target; ids among the copied objects are mapped and
// ids to anything else are dropped.
class DbCopier {
public:
  DbCopier(AcDbDatabase* source, AcDbDatabase* target) : m_src(source), m_dst(target) {}

  // A free-standing copy of a source object with its extended data (not yet in the target).
  AcDbObject* copyData(const AcDbObject* src) {
    AcDbObject* copy = DbNewProxyLike(src);
    if (copy == nullptr && src->isA() != nullptr)
      copy = static_cast<AcDbObject*>(src->isA()->create());
    if (copy == nullptr)
      return nullptr;
    AcDbDxfFiler out(m_src);
    src->dxfOutFields(&out);
    std::vector<AcDbResValue> items = out.takeItems();
    for (auto& v : items)
      if (v.type() == AcDbResValue::kId) {
        auto it = m_map.find(v.idValue());
        v = AcDbResValue::id(v.code(), it == m_map.end() ? AcDbObjectId() : it->second);
      }
    if (const auto* ref = AcDbBlockReference::cast(src))
      nameCopiedBlock(items, ref->blockTableRecord());
    AcDbDxfFiler in(std::move(items), m_dst);
    if (copy->dxfInFields(&in) != Acad::eOk) {
      delete copy;
      return nullptr;
    }
    return copy;
  }

  // A reference names its block in its data: when that block was copied here, the name of the copy
  // (an anonymous block copied here is numbered anew, and its old name may be another block's here).
  void nameCopiedBlock(std::vector<AcDbResValue>& items, AcDbObjectId srcBlock) {
    const auto copied = m_map.find(srcBlock);
    AcDbBlockTableRecord* block = nullptr;
    if (copied == m_map.end() || acdbOpenObject(block, copied->second, AcDb::kForRead) != Acad::eOk)
      return;
    const std::string name = block->name();
    block->close();
    bool inReference = false;
    for (auto& v : items) {
      if (v.code() == AcDb::kDxfSubclass) {
        inReference = v.textValue() == "AcDbBlockReference";
      } else if (inReference && v.code() == 2) {
        v = AcDbResValue::text(2, name);
        return;
      }
    }
  }

  void copyExtras(const AcDbObject* src, AcDbObject* dst) {
    for (const auto& [app, items] : src->xDataItems()) {
      acdbRegApp(app.c_str(), m_dst);
      dst->setXDataItems(app, items);
    }
    AcDbDictionary* srcDict = nullptr;
    if (acdbOpenObject(srcDict, src->extensionDictionary(), AcDb::kForRead) != Acad::eOk)
      return;
    if (dst->createExtensionDictionary() == Acad::eOk)
      copyEntries(srcDict, dst->extensionDictionary());
    srcDict->close();
  }

  void copyEntries(const AcDbDictionary* srcDict, AcDbObjectId dstDictId) {
    AcDbDictionary* dstDict = nullptr;
    if (acdbOpenObject(dstDict, dstDictId, AcDb::kForWrite) != Acad::eOk)
      return;
    for (const auto& [key, id] : srcDict->entries()) {
      AcDbObject* child = nullptr;
      if (acdbOpenAcDbObject(child, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbObject* copy = copyData(child);
      AcDbObjectId newId;
      if (copy && dstDict->setAt(key.c_str(), copy, newId) == Acad::eOk) {
        m_map[id] = newId;
        copyExtras(child, copy);
        if (const auto* sub = AcDbDictionary::cast(child))
          copyEntries(sub, newId);
        copy->close();
      } else {
        delete copy;
      }
      child->close();
    }
    dstDict->close();
  }

  // Symbol table records of the source that the target lacks (by name), with their data.
  template <class Table> void copyMissingRecords(AcDbObjectId srcTableId, AcDbObjectId dstTableId) {
    Table* src = nullptr;
    Table* dst = nullptr;
    if (acdbOpenObject(src, srcTableId, AcDb::kForRead) != Acad::eOk)
      return;
    if (acdbOpenObject(dst, dstTableId, AcDb::kForWrite) == Acad::eOk) {
      for (const AcDbObjectId& id : src->recordIds()) {
        AcDbSymbolTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk)
          continue;
        AcDbObjectId existing;
        // Anonymous blocks are always new blocks of the target, numbered there.
        const auto* block = AcDbBlockTableRecord::cast(rec);
        const bool anonymous = block && block->isAnonymous();
        if (!anonymous && dst->AcDbSymbolTable::getAt(rec->name().c_str(), existing) == Acad::eOk) {
          m_map[id] = existing;
        } else if (auto* copy = static_cast<AcDbSymbolTableRecord*>(copyData(rec))) {
          if (anonymous)
            copy->setName("*U");
          AcDbObjectId newId;
          if (dst->add(newId, copy) == Acad::eOk) {
            m_map[id] = newId;
            copyExtras(rec, copy);
            copy->close();
            m_newBlocks.emplace_back(id, newId);
          } else {
            delete copy;
          }
        }
        rec->close();
      }
      dst->close();
    }
    src->close();
  }

  // The attributes of a source insertion onto its copy in the target (before the copy moves, so
  // that they move with it).
  void copyAttributes(const AcDbBlockReference* src, AcDbBlockReference* dst) {
    for (const AcDbObjectId& id : src->attributeIds()) {
      AcDbAttribute* attribute = nullptr;
      if (acdbOpenObject(attribute, id, AcDb::kForRead) != Acad::eOk)
        continue;
      AcDbObject* data = copyData(attribute);
      auto* copy = AcDbAttribute::cast(data);
      AcDbObjectId newId;
      if (copy && dst->appendAttribute(newId, copy) == Acad::eOk) {
        m_map[id] = newId;
        copyExtras(attribute, copy);
        copy->close();
      } else {
        delete data;
      }
      attribute->close();
    }
  }

  // Entities of a source block into a target block, transformed.
  void copyEntities(AcDbObjectId srcBlock, AcDbObjectId dstBlock, const AcGeMatrix3d* xform) {
    AcDbBlockTableRecord* src = nullptr;
    if (acdbOpenObject(src, srcBlock, AcDb::kForRead) != Acad::eOk)
      return;
    const std::vector<AcDbObjectId> ids = src->entityIds();
    src->close();
    AcDbBlockTableRecord* dst = nullptr;
    if (acdbOpenObject(dst, dstBlock, AcDb::kForWrite) != Acad::eOk)
      return;
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
        continue;
      auto* copy = static_cast<AcDbEntity*>(copyData(ent));
      AcDbObjectId newId;
      if (copy && dst->appendAcDbEntity(newId, copy) == Acad::eOk) {
        m_map[id] = newId;
        copyExtras(ent, copy);
        if (const auto* ref = AcDbBlockReference::cast(ent))
          if (auto* refCopy = AcDbBlockReference::cast(copy))
            copyAttributes(ref, refCopy);
        if (xform)
          copy->transformBy(*xform);
        copy->close();
      } else {
        delete copy;
      }
      ent->close();
    }
    dst->close();
  }

  // The blocks that the entities of a source block refer to, and those their entities refer to in
  // turn, mapped onto this database's: a named block onto the block of that name here, an anonymous
  // one, or a named one this database lacks, onto a new copy with its entities.
  void copyReferencedBlocks(AcDbObjectId srcBlock, AcDbObjectId dstBlockTable) {
    AcDbBlockTableRecord* src = nullptr;
    if (acdbOpenObject(src, srcBlock, AcDb::kForRead) != Acad::eOk)
      return;
    const std::vector<AcDbObjectId> ids = src->entityIds();
    src->close();
    for (const AcDbObjectId& id : ids) {
      AcDbBlockReference* ref = nullptr;
      if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk)
        continue;
      const AcDbObjectId used = ref->blockTableRecord();
      ref->close();
      if (used.isNull() || m_map.count(used))
        continue;
      AcDbBlockTableRecord* rec = nullptr;
      if (acdbOpenObject(rec, used, AcDb::kForRead) != Acad::eOk)
        continue;
      const bool anonymous = rec->isAnonymous();
      const std::string name = rec->name();
      AcDbBlockTable* table = nullptr;
      if (acdbOpenObject(table, dstBlockTable, AcDb::kForWrite) != Acad::eOk) {
        rec->close();
        return;
      }
      AcDbObjectId existing;
      AcDbObjectId newId;
      if (!anonymous && table->AcDbSymbolTable::getAt(name.c_str(), existing) == Acad::eOk) {
        m_map[used] = existing;
      } else if (auto* copy = static_cast<AcDbSymbolTableRecord*>(copyData(rec))) {
        if (anonymous)
          copy->setName("*U");
        if (table->add(newId, copy) == Acad::eOk) {
          m_map[used] = newId;
          copyExtras(rec, copy);
          copy->close();
        } else {
          delete copy;
          newId = AcDbObjectId();
        }
      }
      table->close();
      rec->close();
      if (!newId.isNull()) {
        copyReferencedBlocks(used, dstBlockTable);
        copyEntities(used, newId, nullptr);
      }
    }
  }

  std::map<AcDbObjectId, AcDbObjectId> m_map;
  std::vector<std::pair<AcDbObjectId, AcDbObjectId>> m_newBlocks;

private:
  AcDbDatabase* m_src;
  AcDbDatabase* m_dst;
};
} // namespace

Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d& xform, AcDbDatabase* source, bool) {
  if (source == nullptr || source == this)
    return Acad::eInvalidInput;
  if (source->modelSpaceId().isNull() || modelSpaceId().isNull())
    return Acad::eNotApplicable;
  DbCopier copier(source, this);
  copier.copyMissingRecords<AcDbRegAppTable>(source->regAppTableId(), regAppTableId());
  copier.copyMissingRecords<AcDbLayerTable>(source->layerTableId(), layerTableId());
  copier.copyMissingRecords<AcDbTextStyleTable>(source->textStyleTableId(), textStyleTableId());
  copier.m_newBlocks.clear();
  copier.copyMissingRecords<AcDbBlockTable>(source->blockTableId(), blockTableId());
  // Blocks new to this drawing get their entities untransformed (references place them).
  for (const auto& [srcBlock, dstBlock] : copier.m_newBlocks)
    copier.copyEntities(srcBlock, dstBlock, nullptr);
  copier.copyEntities(source->modelSpaceId(), modelSpaceId(), &xform);
  return Acad::eOk;
}

namespace {
// A new empty block `name` of the database ("*U" numbered as an anonymous one).
Acad::ErrorStatus AddEmptyBlock(AcDbDatabase& db, const char* name, AcDbObjectId& newId) {
  AcDbBlockTable* table = nullptr;
  if (db.getBlockTable(table, AcDb::kForWrite) != Acad::eOk)
    return Acad::eNotApplicable;
  AcDbObjectId existing;
  if (table->getAt(name, existing) == Acad::eOk) {
    table->close();
    return Acad::eDuplicateRecordName;
  }
  auto* rec = new AcDbBlockTableRecord();
  rec->setName(name);
  const Acad::ErrorStatus es = table->add(newId, rec);
  table->close();
  if (es != Acad::eOk) {
    delete rec;
    return es;
  }
  rec->close();
  return Acad::eOk;
}
} // namespace

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const char* blockName, AcDbDatabase* source, bool) {
  blockId = AcDbObjectId();
  if (source == nullptr || source == this || blockName == nullptr || blockName[0] == '\0')
    return Acad::eInvalidInput;
  if (source->modelSpaceId().isNull() || blockTableId().isNull())
    return Acad::eNotApplicable;
  AcDbObjectId newId;
  if (const Acad::ErrorStatus es = AddEmptyBlock(*this, blockName, newId); es != Acad::eOk)
    return es;
  DbCopier copier(source, this);
  copier.copyMissingRecords<AcDbRegAppTable>(source->regAppTableId(), regAppTableId());
  copier.copyMissingRecords<AcDbLayerTable>(source->layerTableId(), layerTableId());
  copier.copyMissingRecords<AcDbTextStyleTable>(source->textStyleTableId(), textStyleTableId());
  copier.m_newBlocks.clear();
  copier.copyMissingRecords<AcDbBlockTable>(source->blockTableId(), blockTableId());
  for (const auto& [srcBlock, dstBlock] : copier.m_newBlocks)
    copier.copyEntities(srcBlock, dstBlock, nullptr);
  copier.copyEntities(source->modelSpaceId(), newId, nullptr);
  blockId = newId;
  return Acad::eOk;
}

Acad::ErrorStatus DbInsertBlock(AcDbDatabase& target, AcDbObjectId& blockId, const char* blockName,
                                AcDbDatabase& source, AcDbObjectId sourceBlockId) {
  blockId = AcDbObjectId();
  if (&source == &target || blockName == nullptr || blockName[0] == '\0' || sourceBlockId.database() != &source)
    return Acad::eInvalidInput;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, sourceBlockId, AcDb::kForRead) != Acad::eOk)
    return Acad::eInvalidInput;
  block->close();
  if (target.blockTableId().isNull())
    return Acad::eNotApplicable;
  AcDbObjectId newId;
  if (const Acad::ErrorStatus es = AddEmptyBlock(target, blockName, newId); es != Acad::eOk)
    return es;
  DbCopier copier(&source, &target);
  copier.copyMissingRecords<AcDbRegAppTable>(source.regAppTableId(), target.regAppTableId());
  copier.copyMissingRecords<AcDbLayerTable>(source.layerTableId(), target.layerTableId());
  copier.copyMissingRecords<AcDbTextStyleTable>(source.textStyleTableId(), target.textStyleTableId());
  copier.m_map[sourceBlockId] = newId;
  copier.copyReferencedBlocks(sourceBlockId, target.blockTableId());
  copier.copyEntities(sourceBlockId, newId, nullptr);
  blockId = newId;
  return Acad::eOk;
}

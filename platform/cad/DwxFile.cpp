// DwxFile.cpp - writing and reading drawings as XML over TinyXML.
#include "cad/DwxFile.h"

#include "cad/AcDbRegAppTableRecord.h"

#include "base/StrFormat.h"
#include "base/Text.h"
#include "base/XmlParse.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbObjectStub.h"
#include "cad/AcDbProxyEntity.h"
#include "cad/AcDbProxyObject.h"
#include "cad/AcDbRegAppTable.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/DbNewProxy.h"
#include "cad/DwxDwgRecord.h"
#include "cad/EdProgressMeter.h"

#include "base/AppPaths.h"

#include <tinyxml.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
constexpr int kFormatVersion = 1;
constexpr const char* kRoot = "dwx";
// Classes of the database itself, never listed in the file's class section.
bool IsOwnClass(const AcRxClass* c) {
  const std::string n = c ? c->name() : "";
  return n.rfind("AcDb", 0) == 0 || n.rfind("AcRx", 0) == 0;
}
} // namespace

void DwxFile::setOwner(AcDbObject* obj, AcDbObjectId owner) { obj->m_ownerId = owner; }
void DwxFile::setExtensionDictionary(AcDbObject* obj, AcDbObjectId dict) { obj->m_xdict = dict; }

std::string DwxFile::formatReal(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

static bool ParseReal(const std::string& s, double& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  while (b < e && *b == ' ')
    ++b;
  auto r = std::from_chars(b, e, v);
  return r.ec == std::errc() && r.ptr == e;
}

static bool ParseInt(const std::string& s, long long& v) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

static std::string HexBytes(const std::vector<unsigned char>& b) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (unsigned char c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {
// The position of a meter of range 100 at `done` of `total`, moved only when it changes.
class ProgressSteps {
public:
  explicit ProgressSteps(EdProgressScope* scope) : m_scope(scope) {}
  // `from` + (`to` - `from`) * done / total.
  void Move(int from, int to, std::size_t done, std::size_t total) {
    const int pos = total == 0 ? to : from + static_cast<int>(static_cast<double>(to - from) * done / total);
    if (m_scope && pos != m_pos) {
      m_pos = pos;
      m_scope->Move(pos);
    }
  }

private:
  EdProgressScope* m_scope;
  int m_pos = -1;
};

class Writer {
public:
  Writer(const AcDbDatabase& db, EdProgressScope* progress) : m_db(db), m_progress(progress) {}
  Acad::ErrorStatus run(std::string& text, std::string& error);

private:
  // Writes the object as an element `depth` levels deep (the root is level 1; `top`: a child of the
  // root), with the objects it owns, printed into m_out as it is made: the elements of one object
  // live only while it is printed, where a tree of the whole drawing took twenty times the file's size.
  void writeObject(bool top, AcDbObjectId id, const char* key, const char* role, int depth);
  // Appends `e` (with everything in it) to m_out as TiXmlPrinter prints it `level` levels below the
  // document: it is printed inside that many elements, whose lines are left out. Takes `e`.
  void print(TiXmlElement* e, int level);
  void writeItem(TiXmlElement* parent, const AcDbResValue& v);
  // The binary record of a class whose DXF form is partial, or the one a proxy was read with.
  void writeDwgRecord(TiXmlElement* self, const AcDbObject* obj);
  std::string handleText(AcDbObjectId id) const;

  const AcDbDatabase& m_db;
  std::set<AcDbObjectId> m_written;
  std::map<std::string, const AcRxClass*> m_classes;
  std::map<std::string, const AcDbProxyObject*> m_proxyClasses;
  std::map<std::string, const AcDbProxyEntity*> m_proxyEntityClasses;
  std::set<AcDbObjectId> m_live;
  std::string m_error;
  std::string m_out; // the objects printed
  ProgressSteps m_progress; // objects written of the live ones
};

std::string Writer::handleText(AcDbObjectId id) const {
  // References to objects that are not saved (erased, or of another drawing) are saved as null.
  if (id.isNull() || id.database() != &m_db || !m_live.count(id))
    return "0";
  return id.handle().ascii();
}

void Writer::writeItem(TiXmlElement* parent, const AcDbResValue& v) {
  // Linked, not inserted: inserting copies the element (a drawing has hundreds of thousands).
  auto* e = new TiXmlElement("i");
  parent->LinkEndChild(e);
  e->SetAttribute("c", v.code());
  if (!AcDbResValue::isKnownCode(v.code()) || AcDbResValue::typeOfCode(v.code()) != v.type())
    e->SetAttribute("t", AcDbResValue::typeName(v.type()));
  switch (v.type()) {
  case AcDbResValue::kNone: break;
  case AcDbResValue::kText: e->SetAttribute("v", v.textValue()); break;
  case AcDbResValue::kReal: e->SetAttribute("v", DwxFile::formatReal(v.realValue())); break;
  case AcDbResValue::kPoint: {
    const auto& p = v.pointValue();
    e->SetAttribute("v", DwxFile::formatReal(p[0]) + " " + DwxFile::formatReal(p[1]) + " " + DwxFile::formatReal(p[2]));
    break;
  }
  case AcDbResValue::kId: e->SetAttribute("v", handleText(v.idValue())); break;
  case AcDbResValue::kHandle: e->SetAttribute("v", v.handleValue().ascii()); break;
  case AcDbResValue::kBinary: e->SetAttribute("v", HexBytes(v.binaryValue())); break;
  default: e->SetAttribute("v", std::to_string(v.intValue())); break;
  }
}

void Writer::writeDwgRecord(TiXmlElement* self, const AcDbObject* obj) {
  std::string kept;
  if (const auto* proxy = AcDbProxyObject::cast(obj))
    kept = proxy->dwgRecordText();
  else if (const auto* proxyEnt = AcDbProxyEntity::cast(obj))
    kept = proxyEnt->dwgRecordText();
  if (!kept.empty()) {
    TiXmlDocument doc;
    doc.Parse(kept.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!doc.Error() && doc.RootElement())
      self->InsertEndChild(*doc.RootElement());
    return;
  }
  if (!obj->dxfFormIsPartial())
    return;
  std::string why;
  if (!DwxWriteDwgRecord(obj, self, [this](AcDbObjectId id) { return handleText(id); }, why) && m_error.empty())
    m_error = StrFormat("object %s (%s): %s", obj->getAcDbHandle().ascii(), obj->fileClassName(), why);
}

// Whether the printer prints every node under `e` on lines of its own: elements and texts out of
// CDATA sections (whose line breaks it writes as character references), no comment or other markup.
static bool PrintsLineByLine(const TiXmlElement& e) {
  std::vector<const TiXmlNode*> open{&e};
  while (!open.empty()) {
    const TiXmlNode* n = open.back();
    open.pop_back();
    const TiXmlText* t = n->ToText();
    if (!n->ToElement() && !(t && !t->CDATA()))
      return false;
    for (const TiXmlNode* c = n->FirstChild(); c; c = c->NextSibling())
      open.push_back(c);
  }
  return true;
}

void Writer::print(TiXmlElement* e, int level) {
  TiXmlDocument doc;
  TiXmlNode* at = &doc;
  // Printed alone, each line indented by the levels above it; printed inside elements where a
  // section's text runs over lines of its own.
  const bool alone = level == 0 || PrintsLineByLine(*e);
  for (int i = 0; !alone && i < level; ++i)
    at = at->LinkEndChild(new TiXmlElement("n"));
  at->LinkEndChild(e);
  TiXmlPrinter printer;
  printer.SetIndent(" ");
  doc.Accept(&printer);
  const std::string& text = printer.Str();
  if (alone) {
    for (size_t from = 0; from < text.size();) {
      const size_t end = text.find('\n', from);
      const size_t next = end == std::string::npos ? text.size() : end + 1;
      m_out.append(static_cast<size_t>(level), ' ');
      m_out.append(text, from, next - from);
      from = next;
    }
    return;
  }
  // The lines of the elements around it: `level` first lines and `level` last ones.
  size_t from = 0, to = text.size();
  for (int i = 0; i < level; ++i) {
    from = text.find('\n', from) + 1;
    to = text.rfind('\n', to - 2) + 1;
  }
  m_out.append(text, from, to - from);
}

void Writer::writeObject(bool top, AcDbObjectId id, const char* key, const char* role, int depth) {
  if (!m_live.count(id) || m_written.count(id) || !m_error.empty())
    return;
  m_written.insert(id);
  m_progress.Move(0, 100, m_written.size(), m_live.size());
  const AcDbObject* obj = id.stub()->object;
  auto self = std::make_unique<TiXmlElement>("object");
  TiXmlElement& e = *self;
  e.SetAttribute("class", obj->fileClassName());
  e.SetAttribute("handle", id.handle().ascii());
  if (key)
    e.SetAttribute("key", key);
  if (role)
    e.SetAttribute("role", role);
  if (!obj->ownerId().isNull() && top && role == nullptr)
    e.SetAttribute("owner", handleText(obj->ownerId()));
  if (const auto* proxy = AcDbProxyObject::cast(obj))
    m_proxyClasses[proxy->originalClassName()] = proxy;
  else if (const auto* proxyEnt = AcDbProxyEntity::cast(obj))
    m_proxyEntityClasses[proxyEnt->originalClassName()] = proxyEnt;
  else if (!IsOwnClass(obj->isA()))
    for (const AcRxClass* c = obj->isA(); c && !IsOwnClass(c); c = c->myParent())
      m_classes[c->name()] = c;

  AcDbDxfFiler filer(const_cast<AcDbDatabase*>(&m_db));
  const Acad::ErrorStatus es = obj->dxfOutFields(&filer);
  if (es != Acad::eOk && m_error.empty())
    m_error = StrFormat("object %s (%s): writing failed: %s %s", id.handle().ascii(), obj->fileClassName(),
                        Acad::acadErrorStatusText(es), filer.errorMessage());
  // A file nested deeper than readers accept could not be opened again: refuse it now.
  const int deepest = depth + (!obj->xDataItems().empty() ? 2 : !filer.items().empty() ? 1 : 0);
  if (deepest > kXmlMaxDepth) {
    m_error = StrFormat("object %s (%s): owned objects nest deeper than a drawing file may (%d levels)",
                        id.handle().ascii(), obj->fileClassName(), kXmlMaxDepth);
    return;
  }
  for (const auto& v : filer.items())
    writeItem(&e, v);
  writeDwgRecord(&e, obj);
  for (const auto& [app, items] : obj->xDataItems()) {
    TiXmlElement x("xdata");
    x.SetAttribute("app", app);
    TiXmlElement* xe = e.InsertEndChild(x)->ToElement();
    for (const auto& v : items)
      writeItem(xe, v);
  }
  // The object with its own elements, then the objects it owns before its end tag: one printed
  // without elements ("<object ... />") is opened when it owns one.
  const int level = depth - 1;
  const bool empty = e.FirstChild() == nullptr;
  print(self.release(), level);
  std::string endTag;
  if (!empty) {
    const size_t last = m_out.rfind('\n', m_out.size() - 2) + 1;
    endTag = m_out.substr(last);
    m_out.resize(last);
  }
  const size_t mark = m_out.size();
  if (!obj->extensionDictionary().isNull())
    writeObject(false, obj->extensionDictionary(), nullptr, "xdict", depth + 1);
  if (const auto* dict = AcDbDictionary::cast(obj)) {
    for (const auto& [k, child] : dict->entries())
      if (child.isValid() && child.stub()->object->ownerId() == id)
        writeObject(false, child, k.c_str(), nullptr, depth + 1);
  } else {
    std::vector<AcDbObjectId> owned;
    obj->ownedObjectIds(owned);
    for (const AcDbObjectId& child : owned)
      writeObject(false, child, nullptr, nullptr, depth + 1);
  }
  if (empty && m_out.size() > mark) {
    m_out.replace(mark - 4, 4, ">\n");
    endTag = std::string(static_cast<size_t>(level), ' ') + "</object>\n";
  }
  m_out += endTag;
}

Acad::ErrorStatus Writer::run(std::string& text, std::string& error) {
  for (const AcDbObjectId& id : m_db.objectIds(false))
    m_live.insert(id);
  TiXmlDocument doc;
  doc.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
  TiXmlElement rootTmp(kRoot);
  rootTmp.SetAttribute("version", kFormatVersion);
  rootTmp.SetAttribute("handseed", m_db.handseed().ascii());
  TiXmlElement* root = doc.InsertEndChild(rootTmp)->ToElement();

  // System variables, then the objects; the class section is put in front of the objects once
  // they are known.
  for (const char* name : {"CLAYER"}) {
    AcDbResValue v;
    m_db.getSysVar(name, v);
    TiXmlElement e("sysvar");
    e.SetAttribute("name", name);
    e.SetAttribute("v", v.textValue());
    root->InsertEndChild(e);
  }
  for (const auto& [name, v] : m_db.storedSysVars()) {
    TiXmlElement e("sysvar");
    e.SetAttribute("name", name);
    e.SetAttribute("t", AcDbResValue::typeName(v.type()));
    if (v.type() == AcDbResValue::kPoint) {
      const auto& p = v.pointValue();
      e.SetAttribute("v", DwxFile::formatReal(p[0]) + " " + DwxFile::formatReal(p[1]) + " " + DwxFile::formatReal(p[2]));
    } else if (v.type() == AcDbResValue::kReal) {
      e.SetAttribute("v", DwxFile::formatReal(v.realValue()));
    } else {
      e.SetAttribute("v", std::to_string(v.intValue()));
    }
    root->InsertEndChild(e);
  }
  // The objects are printed apart (m_out) and put in before the root's end tag; the classes go in
  // front of the system variables (the first of them, the current layer, is always written).
  TiXmlElement* firstSysVar = root->FirstChildElement("sysvar");
  auto top = [&](AcDbObjectId id, const char* role) { writeObject(true, id, nullptr, role, 2); };
  top(m_db.blockTableId(), nullptr);
  top(m_db.layerTableId(), nullptr);
  top(m_db.textStyleTableId(), nullptr);
  top(m_db.regAppTableId(), nullptr);
  top(m_db.namedObjectsDictionaryId(), "nod");
  // Objects no container lists (free-standing ones added to the database) come last, with their
  // owner when they have one.
  for (const AcDbObjectId& id : m_db.objectIds(false))
    if (!m_written.count(id))
      top(id, nullptr);

  for (const auto& [name, c] : m_classes) {
    TiXmlElement e("class");
    e.SetAttribute("name", name);
    e.SetAttribute("parent", c->parentName());
    e.SetAttribute("dxfname", c->dxfName());
    e.SetAttribute("app", c->appName());
    e.SetAttribute("proxyflags", c->proxyFlags());
    e.SetAttribute("version", c->dwgVersion());
    e.SetAttribute("maint", c->maintenanceVersion());
    root->InsertBeforeChild(firstSysVar, e);
  }
  auto proxyClass = [&](const std::string& name, const auto* p) {
    if (m_classes.count(name))
      return;
    TiXmlElement e("class");
    e.SetAttribute("name", name);
    e.SetAttribute("parent", p->originalParentName());
    e.SetAttribute("dxfname", p->originalDxfName());
    e.SetAttribute("app", p->applicationDescription());
    e.SetAttribute("proxyflags", p->proxyFlags());
    e.SetAttribute("version", p->originalDwgVersion());
    e.SetAttribute("maint", p->originalMaintenanceVersion());
    root->InsertBeforeChild(firstSysVar, e);
  };
  for (const auto& [name, p] : m_proxyClasses)
    proxyClass(name, p);
  for (const auto& [name, p] : m_proxyEntityClasses)
    proxyClass(name, p);

  if (!m_error.empty()) {
    error = m_error;
    return Acad::eFilerError;
  }
  TiXmlPrinter printer;
  printer.SetIndent(" ");
  doc.Accept(&printer);
  // "...<dwx ...>\n <class .../>\n <sysvar .../>\n</dwx>\n": the objects go before the end tag.
  std::string head = printer.Str();
  std::string end = std::string("</") + kRoot + ">\n";
  if (head.size() >= end.size() && head.compare(head.size() - end.size(), end.size(), end) == 0)
    head.resize(head.size() - end.size());
  else if (!m_out.empty())
    head.replace(head.size() - 4, 4, ">\n"); // "<dwx ... />\n": opened for the objects
  else
    end.clear();
  m_out.insert(0, head);
  m_out += end;
  text.swap(m_out);
  std::string().swap(m_out);
  return Acad::eOk;
}
} // namespace

Acad::ErrorStatus DwxFile::write(const AcDbDatabase& db, std::string& text, std::string& error) {
  EdProgressScope progress("正在写出图形", 100);
  Writer w(db, &progress);
  return w.run(text, error);
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {
using ClassInfo = DbProxyClass;

struct Pending {
  const TiXmlElement* elem; // the object's element; in a walked read only while the object is read
  AcDbObjectId id;
  AcDbObjectId parent; // owning object in the file's nesting (null at the top)
  std::string key;
  std::string role;
  std::string owner; // owner attribute of a top-level object
  // A walked read (Reader::runWalked): the class and handle of the start tag, the owning object's
  // index in the list (-1 at the top), and the object's own text: bytes [begin, end) of the file less
  // the objects nested in it (`holes`).
  std::string cls{};
  std::string handle{};
  int parentIndex = -1;
  std::size_t begin = 0, end = 0;
  std::vector<std::pair<std::size_t, std::size_t>> holes{};
};

class Reader {
public:
  Reader(const std::string& fileName, AcDbDatabase& db, EdProgressScope* progress = nullptr)
      : m_file(fileName), m_db(db), m_progress(progress) {}
  // Reads the file as one tree of elements.
  Acad::ErrorStatus run(const std::string& text, std::string& error);
  // Reads the file an object at a time: the tags are walked first (XmlWalkTags), and each object's
  // own text is handed to the parser when the object is made or read, then dropped. Anything but eOk
  // leaves the database half-built; the caller reads the file again with run, which names the fault.
  Acad::ErrorStatus runWalked(const std::string& text);

private:
  bool fail(Acad::ErrorStatus es, const std::string& msg) {
    if (m_error.empty()) {
      m_error = m_file + ": " + msg;
      m_status = es;
    }
    return false;
  }
  std::string where(const Pending& p) const {
    if (p.elem == nullptr) // a walked read, whose faults are named by reading again with run
      return StrFormat("object %s", p.id.handle().ascii());
    return StrFormat("line %d: object %s (%s)", p.elem->Row(), p.id.handle().ascii(), p.elem->Attribute("class"));
  }
  // The root's checks and classes, then everything after the first pass (shared by both reads).
  Acad::ErrorStatus checkRoot(const TiXmlElement* root, std::string& error);
  Acad::ErrorStatus finish(const TiXmlElement* root, std::string& error);
  // Walked reads: the first pass over the tags, the objects made from their start tags, and the own
  // text of an object (or of the root) parsed on demand.
  bool walk(const std::string& text, Pending& root);
  bool readStartTag(const std::string& text, const XmlTag& tag, Pending& p);
  bool make(Pending& p);
  const TiXmlElement* parsePiece(const Pending& p, TiXmlDocument& doc);
  bool enter(Pending& p);
  void leave(Pending& p);
  bool collect(const TiXmlElement* elem, AcDbObjectId parent);
  bool parseItems(const TiXmlElement* parent, const Pending& p, std::vector<AcDbResValue>& items);
  bool parseItem(const TiXmlElement* e, const Pending& p, AcDbResValue& out);
  bool resolve(const std::string& text, AcDbObjectId& id);
  bool readObject(Pending& p);
  bool readOpenObject(Pending& p, AcDbObject* obj);
  // Reads the object's binary record when the file has one; may turn it into a proxy.
  bool readDwgRecord(Pending& p, AcDbObject*& obj, const std::vector<AcDbResValue>& items);
  // Replaces the object by a proxy of its class holding the items (a newer version of the class).
  bool makeProxy(Pending& p, AcDbObject*& obj, const std::vector<AcDbResValue>& items);
  bool attach(const Pending& p);
  void ensureDefaults();

  std::string m_file;
  AcDbDatabase& m_db;
  const std::string* m_text = nullptr; // the file's text in a walked read
  std::unique_ptr<TiXmlDocument> m_piece; // the own text of the object being read (walked read)
  std::map<std::string, ClassInfo> m_classInfo;
  std::vector<Pending> m_objects;
  std::string m_error;
  Acad::ErrorStatus m_status = Acad::eOk;
  AcDbObjectId m_blockTable, m_layerTable, m_styleTable, m_appTable, m_nod;
  // A walked read moves its meter (range 100) through the text's check (to 10), the walk of its tags
  // (by bytes, to 35), the objects made (to 40), read (to 90) and attached.
  ProgressSteps m_progress;
};

bool Reader::resolve(const std::string& text, AcDbObjectId& id) {
  if (text == "0") {
    id.setNull();
    return true;
  }
  AcDbHandle h;
  if (!AcDbHandle::parse(text, h))
    return false;
  return m_db.getAcDbObjectId(id, false, h) == Acad::eOk && id.isValid();
}

bool Reader::collect(const TiXmlElement* elem, AcDbObjectId parent) {
  const char* cls = elem->Attribute("class");
  const char* handleText = elem->Attribute("handle");
  const int row = elem->Row();
  if (cls == nullptr || *cls == '\0')
    return fail(Acad::eBadDwgFile, StrFormat("line %d: object without a class", row));
  AcDbHandle h;
  if (handleText == nullptr || !AcDbHandle::parse(handleText, h) || h.isNull())
    return fail(Acad::eBadDwgFile, StrFormat("line %d: object of class %s has no valid handle", row, cls));
  AcRxClass* rx = acrxFindClass(cls);
  AcDbObject* obj = nullptr;
  if (rx != nullptr && rx->isDerivedFrom(AcDbObject::desc()))
    obj = static_cast<AcDbObject*>(rx->create());
  if (obj == nullptr) {
    if (rx != nullptr && !rx->isDerivedFrom(AcDbObject::desc()))
      return fail(Acad::eBadDwgFile, StrFormat("line %d: object %s: class %s is not a database class", row, handleText, cls));
    if (rx != nullptr && rx->create() == nullptr && std::strncmp(cls, "AcDb", 4) == 0)
      return fail(Acad::eBadDwgFile, StrFormat("line %d: object %s: class %s cannot be instantiated", row, handleText, cls));
    // Not registered: a proxy. It stands for an entity when its data start with the entity part.
    const TiXmlElement* first = elem->FirstChildElement("i");
    const bool entity = first && first->Attribute("c") && std::string(first->Attribute("c")) == "100" &&
                        first->Attribute("v") && std::string(first->Attribute("v")) == "AcDbEntity";
    obj = DbNewProxy(m_classInfo.count(cls) ? m_classInfo[cls] : ClassInfo{cls, "", "", 0, "", 0, 0}, entity);
  }
  AcDbObjectId id;
  const Acad::ErrorStatus es = m_db.addObjectWithHandle(id, obj, h);
  if (es != Acad::eOk) {
    delete obj;
    return fail(Acad::eBadDwgFile, StrFormat("line %d: object %s (%s): the handle is used twice", row, handleText, cls));
  }
  Pending p{elem, id, parent, elem->Attribute("key") ? elem->Attribute("key") : "",
            elem->Attribute("role") ? elem->Attribute("role") : "", elem->Attribute("owner") ? elem->Attribute("owner") : ""};
  m_objects.push_back(p);
  for (const TiXmlElement* c = elem->FirstChildElement(); c; c = c->NextSiblingElement()) {
    const std::string tag = c->ValueStr();
    if (tag == "object") {
      if (!collect(c, id))
        return false;
    } else if (tag != "i" && tag != "xdata" && tag != "dwg") {
      return fail(Acad::eBadDwgFile, StrFormat("line %d: object %s (%s): unknown element <%s>", c->Row(), handleText, cls, tag.c_str()));
    }
  }
  return true;
}

static bool ParsePoint(const std::string& s, double p[3]) {
  auto parts = Split(Trim(s), " ", false);
  if (parts.size() != 2 && parts.size() != 3)
    return false;
  p[2] = 0.0;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!ParseReal(parts[i], p[i]))
      return false;
  return true;
}

bool Reader::parseItem(const TiXmlElement* e, const Pending& p, AcDbResValue& out) {
  const char* c = e->Attribute("c");
  long long code = 0;
  if (c == nullptr || !ParseInt(c, code) || code < -32768 || code > 32767)
    return fail(Acad::eInvalidDxfCode, StrFormat("%s: item without a valid group code", where(p)));
  AcDbResValue::Type type = AcDbResValue::typeOfCode(static_cast<int>(code));
  if (const char* t = e->Attribute("t")) {
    if (!AcDbResValue::typeFromName(t, type))
      return fail(Acad::eInvalidResBuf, StrFormat("%s: group code %lld: unknown value type \"%s\"", where(p), code, t));
  } else if (!AcDbResValue::isKnownCode(static_cast<int>(code))) {
    return fail(Acad::eInvalidDxfCode, StrFormat("%s: group code %lld has no value type; give one with t=", where(p), code));
  }
  const char* vAttr = e->Attribute("v");
  const std::string v = vAttr ? vAttr : "";
  auto bad = [&](const char* what) {
    return fail(Acad::eInvalidResBuf,
                StrFormat("%s: group code %lld: \"%s\" is not %s", where(p), code, v.c_str(), what));
  };
  const int ic = static_cast<int>(code);
  switch (type) {
  case AcDbResValue::kNone: out = AcDbResValue(ic, type); return true;
  case AcDbResValue::kText: out = AcDbResValue::text(ic, v); return true;
  case AcDbResValue::kReal: {
    double d;
    if (!ParseReal(v, d))
      return bad("a number");
    out = AcDbResValue::real(ic, d);
    return true;
  }
  case AcDbResValue::kPoint: {
    double pt[3];
    if (!ParsePoint(v, pt))
      return bad("a point");
    out = AcDbResValue::point(ic, pt[0], pt[1], pt[2]);
    return true;
  }
  case AcDbResValue::kId: {
    AcDbObjectId id;
    AcDbHandle h;
    if (v != "0" && !AcDbHandle::parse(v, h))
      return bad("a handle");
    if (!resolve(v, id))
      return fail(Acad::eUnknownHandle, StrFormat("%s: group code %lld: unknown handle reference %s", where(p), code, v.c_str()));
    out = AcDbResValue::id(ic, id);
    return true;
  }
  case AcDbResValue::kHandle: {
    AcDbHandle h;
    if (!AcDbHandle::parse(v, h))
      return bad("a handle");
    out = AcDbResValue::handle(ic, h);
    return true;
  }
  case AcDbResValue::kBinary: {
    if (v.size() % 2)
      return bad("hexadecimal bytes");
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; i < v.size(); i += 2) {
      unsigned x = 0;
      auto r = std::from_chars(v.data() + i, v.data() + i + 2, x, 16);
      if (r.ec != std::errc() || r.ptr != v.data() + i + 2)
        return bad("hexadecimal bytes");
      bytes.push_back(static_cast<unsigned char>(x));
    }
    out = AcDbResValue::binary(ic, std::move(bytes));
    return true;
  }
  default: {
    long long i;
    if (!ParseInt(v, i))
      return bad("an integer");
    const long long lo = type == AcDbResValue::kInt8 ? -128 : type == AcDbResValue::kInt16 ? -32768
                       : type == AcDbResValue::kInt32 ? INT32_MIN : type == AcDbResValue::kBool ? 0 : INT64_MIN;
    const long long hi = type == AcDbResValue::kInt8 ? 127 : type == AcDbResValue::kInt16 ? 32767
                       : type == AcDbResValue::kInt32 ? INT32_MAX : type == AcDbResValue::kBool ? 1 : INT64_MAX;
    if (i < lo || i > hi)
      return bad(type == AcDbResValue::kBool ? "0 or 1" : "an integer of the code's range");
    out = AcDbResValue::integer(ic, i, type);
    return true;
  }
  }
}

bool Reader::parseItems(const TiXmlElement* parent, const Pending& p, std::vector<AcDbResValue>& items) {
  for (const TiXmlElement* e = parent->FirstChildElement("i"); e; e = e->NextSiblingElement("i")) {
    AcDbResValue v;
    if (!parseItem(e, p, v))
      return false;
    items.push_back(std::move(v));
  }
  return true;
}

bool Reader::readObject(Pending& p) {
  AcDbObject* obj = nullptr;
  if (m_db.openObject(obj, p.id, AcDb::kForWrite) != Acad::eOk)
    return fail(Acad::eWasOpenForWrite, StrFormat("%s: the object is in use", where(p)));
  const bool ok = enter(p) && readOpenObject(p, obj);
  leave(p);
  p.id.stub()->object->close();
  return ok;
}

bool Reader::readOpenObject(Pending& p, AcDbObject* obj) {
  std::vector<AcDbResValue> items;
  if (!parseItems(p.elem, p, items))
    return false;
  AcDbDxfFiler filer(items, &m_db);
  Acad::ErrorStatus es = obj->dxfInFields(&filer);
  if (es == Acad::eMakeMeProxy) {
    // A newer version of the class than the one loaded: keep the data as they are.
    if (!makeProxy(p, obj, items))
      return false;
  } else if (es != Acad::eOk || filer.filerStatus() != Acad::eOk) {
    if (es == Acad::eOk)
      es = filer.filerStatus();
    std::string msg = Trim(filer.errorMessage());
    return fail(es, StrFormat("%s: %s%s%s", where(p), Acad::acadErrorStatusText(es), msg.empty() ? "" : ": ", msg.c_str()));
  } else if (filer.remaining() != 0) {
    AcDbResValue next;
    filer.readValue(next);
    return fail(Acad::eInvalidDxfCode, StrFormat("%s: unexpected group code %d", where(p), next.code()));
  }
  if (!readDwgRecord(p, obj, items))
    return false;
  for (const TiXmlElement* x = p.elem->FirstChildElement("xdata"); x; x = x->NextSiblingElement("xdata")) {
    const char* app = x->Attribute("app");
    if (app == nullptr || !AcDbSymbolTableRecord::isValidName(app))
      return fail(Acad::eInvalidResBuf, StrFormat("%s: extended data without a valid application name", where(p)));
    std::vector<AcDbResValue> xitems;
    if (!parseItems(x, p, xitems))
      return false;
    acdbRegApp(app, &m_db);
    es = obj->setXDataItems(app, std::move(xitems));
    if (es != Acad::eOk)
      return fail(es, StrFormat("%s: extended data of %s: %s", where(p), app, Acad::acadErrorStatusText(es)));
  }
  return true;
}

bool Reader::makeProxy(Pending& p, AcDbObject*& obj, const std::vector<AcDbResValue>& items) {
  const std::string cls = obj->fileClassName();
  const ClassInfo info = m_classInfo.count(cls) ? m_classInfo[cls]
                                                : ClassInfo{cls,
                                                            obj->isA()->dxfName(),
                                                            obj->isA()->appName(),
                                                            obj->isA()->proxyFlags(),
                                                            obj->isA()->parentName(),
                                                            obj->isA()->dwgVersion(),
                                                            obj->isA()->maintenanceVersion()};
  AcDbObject* proxy = DbNewProxy(info, obj->isKindOf(AcDbEntity::desc()));
  m_db.replaceObject(p.id, proxy);
  obj = proxy;
  AcDbDxfFiler again(items, &m_db);
  const Acad::ErrorStatus es = obj->dxfInFields(&again);
  if (es != Acad::eOk)
    return fail(es, StrFormat("%s: %s %s", where(p), Acad::acadErrorStatusText(es), again.errorMessage().c_str()));
  return true;
}

bool Reader::readDwgRecord(Pending& p, AcDbObject*& obj, const std::vector<AcDbResValue>& items) {
  const TiXmlElement* dwg = p.elem->FirstChildElement("dwg");
  if (dwg == nullptr)
    return true; // a file written before records were kept, or a class whose DXF form is whole
  if (dwg->NextSiblingElement("dwg"))
    return fail(Acad::eBadDwgFile, StrFormat("%s: a second binary record", where(p)));
  // A proxy keeps the record as it stands and writes it back.
  auto keep = [&](AcDbObject* o) {
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    dwg->Accept(&printer);
    if (auto* proxy = AcDbProxyObject::cast(o))
      proxy->setDwgRecordText(printer.Str());
    else if (auto* proxyEnt = AcDbProxyEntity::cast(o))
      proxyEnt->setDwgRecordText(printer.Str());
  };
  if (AcDbProxyObject::cast(obj) || AcDbProxyEntity::cast(obj)) {
    keep(obj);
    return true;
  }
  std::vector<DwxDwgItem> record;
  std::string why;
  if (!DwxParseDwgRecord(dwg, [this](const std::string& text, AcDbObjectId& id) { return resolve(text, id); }, record,
                         why))
    return fail(Acad::eBadDwgFile, StrFormat("%s: %s", where(p), why.c_str()));
  const Acad::ErrorStatus es = DwxReadDwgRecord(obj, record, &m_db, why);
  if (es == Acad::eMakeMeProxy) {
    // A newer record than the class knows: the object stays as the file has it.
    if (!makeProxy(p, obj, items))
      return false;
    keep(obj);
    return true;
  }
  if (es != Acad::eOk)
    return fail(es, StrFormat("%s: %s", where(p), why.c_str()));
  return true;
}

bool Reader::attach(const Pending& p) {
  AcDbObject* obj = p.id.stub()->object;
  if (p.parent.isNull()) {
    if (!p.owner.empty()) {
      AcDbObjectId owner;
      if (!resolve(p.owner, owner))
        return fail(Acad::eUnknownHandle, StrFormat("%s: unknown owner handle %s", where(p), p.owner.c_str()));
      DwxFile::setOwner(obj, owner);
    }
    return true;
  }
  AcDbObject* parent = p.parent.stub()->object;
  Acad::ErrorStatus es = Acad::eOk;
  if (p.role == "xdict") {
    if (!AcDbDictionary::cast(obj))
      return fail(Acad::eWrongObjectType, StrFormat("%s: an extension dictionary must be an AcDbDictionary", where(p)));
    if (!parent->extensionDictionary().isNull())
      return fail(Acad::eDuplicateKey, StrFormat("%s: a second extension dictionary", where(p)));
    DwxFile::setExtensionDictionary(parent, p.id);
    DwxFile::setOwner(obj, p.parent);
  } else if (auto* dict = AcDbDictionary::cast(parent)) {
    if (p.key.empty())
      return fail(Acad::eInvalidKey, StrFormat("%s: dictionary entry without a key", where(p)));
    es = dict->attachEntry(p.key, p.id);
    if (es != Acad::eOk)
      return fail(es, StrFormat("%s: key \"%s\": %s", where(p), p.key.c_str(), Acad::acadErrorStatusText(es)));
  } else if (auto* table = AcDbSymbolTable::cast(parent)) {
    es = table->attachRecord(p.id);
    if (es != Acad::eOk)
      return fail(es, StrFormat("%s: cannot be a record of %s: %s", where(p), parent->fileClassName(),
                                Acad::acadErrorStatusText(es)));
  } else if (auto* block = AcDbBlockTableRecord::cast(parent)) {
    es = block->attachEntity(p.id);
    if (es != Acad::eOk)
      return fail(es, StrFormat("%s: only entities belong to a block", where(p)));
  } else if (auto* insert = AcDbBlockReference::cast(parent)) {
    es = insert->attachAttribute(p.id);
    if (es != Acad::eOk)
      return fail(es, StrFormat("%s: only attributes belong to a block insertion", where(p)));
    DwxFile::setOwner(obj, p.parent);
  } else {
    return fail(Acad::eWrongObjectType,
                StrFormat("%s: %s (%s) cannot own objects", where(p), parent->getAcDbHandle().ascii().c_str(),
                          parent->fileClassName()));
  }
  return true;
}

void Reader::ensureDefaults() {
  auto make = [this](AcDbObjectId& id, AcDbObject* obj) {
    if (id.isNull() && m_db.addAcDbObject(id, obj) == Acad::eOk)
      obj->close();
    else
      delete obj;
  };
  make(m_blockTable, new AcDbBlockTable());
  make(m_layerTable, new AcDbLayerTable());
  make(m_styleTable, new AcDbTextStyleTable());
  make(m_appTable, new AcDbRegAppTable());
  make(m_nod, new AcDbDictionary());
  m_db.setWellKnownIds(m_blockTable, m_layerTable, m_styleTable, m_appTable, m_nod);
}

Acad::ErrorStatus Reader::checkRoot(const TiXmlElement* root, std::string& error) {
  if (root == nullptr || root->ValueStr() != kRoot) {
    error = m_file + ": not a drawing file (the root element is not <dwx>)";
    return Acad::eBadDwgFile;
  }
  int version = 0;
  if (root->QueryIntAttribute("version", &version) != TIXML_SUCCESS || version < 1 || version > kFormatVersion) {
    error = StrFormat("%s: unsupported drawing file version \"%s\"", m_file,
                      root->Attribute("version") ? root->Attribute("version") : "");
    return Acad::eInvalidDwgVersion;
  }
  for (const TiXmlElement* c = root->FirstChildElement("class"); c; c = c->NextSiblingElement("class")) {
    ClassInfo info;
    info.name = c->Attribute("name") ? c->Attribute("name") : "";
    info.dxfName = c->Attribute("dxfname") ? c->Attribute("dxfname") : "";
    info.appName = c->Attribute("app") ? c->Attribute("app") : "";
    c->QueryIntAttribute("proxyflags", &info.proxyFlags);
    info.parent = c->Attribute("parent") ? c->Attribute("parent") : "";
    c->QueryIntAttribute("version", &info.version);
    c->QueryIntAttribute("maint", &info.maint);
    if (!info.name.empty())
      m_classInfo[info.name] = info;
  }
  return Acad::eOk;
}

Acad::ErrorStatus Reader::run(const std::string& text, std::string& error) {
  TiXmlDocument doc;
  if (!ParseXml(doc, text, m_file, error))
    return Acad::eBadDwgFile;
  const TiXmlElement* root = doc.RootElement();
  if (const Acad::ErrorStatus es = checkRoot(root, error); es != Acad::eOk)
    return es;
  // Pass 1: every object, so that references can be resolved whatever their order.
  for (const TiXmlElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const std::string tag = e->ValueStr();
    if (tag == "object") {
      if (!collect(e, AcDbObjectId()))
        break;
    } else if (tag != "class" && tag != "sysvar") {
      fail(Acad::eBadDwgFile, StrFormat("line %d: unknown element <%s>", e->Row(), tag.c_str()));
      break;
    }
  }
  return finish(root, error);
}

bool Reader::readStartTag(const std::string& text, const XmlTag& tag, Pending& p) {
  // The start tag alone, closed: "<object ...>" becomes "<object .../>".
  std::string piece = text.substr(tag.begin, tag.end - tag.begin);
  if (!tag.empty)
    piece.insert(piece.size() - 1, "/");
  TiXmlDocument doc;
  if (!ParseXmlPiece(doc, piece))
    return false;
  const TiXmlElement* e = doc.RootElement();
  if (e == nullptr)
    return false;
  auto attribute = [e](const char* name) {
    const char* v = e->Attribute(name);
    return v ? std::string(v) : std::string();
  };
  p.cls = attribute("class");
  p.handle = attribute("handle");
  p.key = attribute("key");
  p.role = attribute("role");
  p.owner = attribute("owner");
  return true;
}

bool Reader::walk(const std::string& text, Pending& root) {
  // What each open element is: an object (its index in m_objects), the root, or anything else.
  constexpr int kRootElement = -1, kOther = -2;
  std::vector<int> open;
  int tops = 0;
  const bool whole = XmlWalkTags(text, [&](const XmlTag& t) {
    if (!t.start) {
      const int what = open.back();
      open.pop_back();
      if (what >= 0) {
        Pending& p = m_objects[static_cast<std::size_t>(what)];
        p.end = t.end;
        auto& holes = p.parentIndex >= 0 ? m_objects[static_cast<std::size_t>(p.parentIndex)].holes : root.holes;
        holes.back().second = t.end;
      } else if (what == kRootElement) {
        root.end = t.end;
      }
      return true;
    }
    if (t.depth == 1) {
      if (++tops > 1 || t.name != kRoot || t.empty)
        return false;
      root.begin = t.begin;
      open.push_back(kRootElement);
      return true;
    }
    const int parent = open.back();
    if (t.name == "object") {
      m_progress.Move(10, 35, t.end, text.size());
      if (parent == kOther)
        return false; // the tree read would not take an object there
      Pending p{nullptr, AcDbObjectId(), AcDbObjectId(), "", "", ""};
      if (!readStartTag(text, t, p))
        return false;
      p.parentIndex = parent >= 0 ? parent : -1;
      p.begin = t.begin;
      p.end = t.end;
      auto& holes = parent >= 0 ? m_objects[static_cast<std::size_t>(parent)].holes : root.holes;
      holes.emplace_back(t.begin, t.end);
      m_objects.push_back(std::move(p));
      if (!t.empty)
        open.push_back(static_cast<int>(m_objects.size()) - 1);
      return true;
    }
    // At the top classes and system variables; in an object its items, extended data and binary
    // record (what they hold is read with the object).
    if (parent == kRootElement && t.name != "class" && t.name != "sysvar")
      return false;
    if (parent >= 0 && t.name != "i" && t.name != "xdata" && t.name != "dwg")
      return false;
    if (!t.empty)
      open.push_back(kOther);
    return true;
  });
  return whole && tops == 1;
}

const TiXmlElement* Reader::parsePiece(const Pending& p, TiXmlDocument& doc) {
  std::string piece;
  std::size_t at = p.begin;
  for (const auto& [from, to] : p.holes) {
    piece.append(*m_text, at, from - at);
    at = to;
  }
  piece.append(*m_text, at, p.end - at);
  if (!ParseXmlPiece(doc, piece))
    return nullptr;
  return doc.RootElement();
}

bool Reader::enter(Pending& p) {
  if (m_text == nullptr)
    return true;
  m_piece = std::make_unique<TiXmlDocument>();
  p.elem = parsePiece(p, *m_piece);
  return p.elem != nullptr || fail(Acad::eBadDwgFile, "bad XML");
}

void Reader::leave(Pending& p) {
  if (m_text == nullptr)
    return;
  p.elem = nullptr;
  m_piece.reset();
}

bool Reader::make(Pending& p) {
  AcDbHandle h;
  if (p.cls.empty() || !AcDbHandle::parse(p.handle, h) || h.isNull())
    return fail(Acad::eBadDwgFile, "an object without a class or a valid handle");
  if (p.parentIndex >= 0)
    p.parent = m_objects[static_cast<std::size_t>(p.parentIndex)].id;
  AcRxClass* rx = acrxFindClass(p.cls.c_str());
  AcDbObject* obj = nullptr;
  if (rx != nullptr && rx->isDerivedFrom(AcDbObject::desc()))
    obj = static_cast<AcDbObject*>(rx->create());
  if (obj == nullptr) {
    if (rx != nullptr)
      return fail(Acad::eBadDwgFile, "a class that cannot be made");
    // Not registered: a proxy, an entity when its data start with the entity part.
    if (!enter(p))
      return false;
    const TiXmlElement* first = p.elem->FirstChildElement("i");
    const bool entity = first && first->Attribute("c") && std::string(first->Attribute("c")) == "100" &&
                        first->Attribute("v") && std::string(first->Attribute("v")) == "AcDbEntity";
    leave(p);
    obj = DbNewProxy(m_classInfo.count(p.cls) ? m_classInfo[p.cls] : ClassInfo{p.cls, "", "", 0, "", 0, 0}, entity);
  }
  if (m_db.addObjectWithHandle(p.id, obj, h) != Acad::eOk) {
    delete obj;
    return fail(Acad::eBadDwgFile, "a handle used twice");
  }
  return true;
}

Acad::ErrorStatus Reader::runWalked(const std::string& text) {
  std::string error;
  m_progress.Move(0, 10, 0, 1);
  if (!CheckXmlText(text, m_file, error))
    return Acad::eBadDwgFile;
  m_progress.Move(0, 10, 1, 1);
  m_text = &text;
  Pending root{nullptr, AcDbObjectId(), AcDbObjectId(), "", "", ""};
  if (!walk(text, root))
    return Acad::eBadDwgFile;
  // The root's own text (its classes and system variables) stays parsed to the end.
  TiXmlDocument rootDoc;
  const TiXmlElement* rootElement = parsePiece(root, rootDoc);
  if (rootElement == nullptr || checkRoot(rootElement, error) != Acad::eOk)
    return Acad::eBadDwgFile;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    m_progress.Move(35, 40, i, m_objects.size());
    if (!make(m_objects[i]))
      return Acad::eBadDwgFile;
  }
  return finish(rootElement, error);
}

Acad::ErrorStatus Reader::finish(const TiXmlElement* root, std::string& error) {
  // The tables and the named-object dictionary are the top-level objects of their classes.
  for (const Pending& p : m_objects) {
    if (!m_error.empty() || !p.parent.isNull())
      continue;
    AcDbObject* obj = p.id.stub()->object;
    AcDbObjectId* slot = nullptr;
    if (obj->isA() == AcDbBlockTable::desc())
      slot = &m_blockTable;
    else if (obj->isA() == AcDbLayerTable::desc())
      slot = &m_layerTable;
    else if (obj->isA() == AcDbTextStyleTable::desc())
      slot = &m_styleTable;
    else if (obj->isA() == AcDbRegAppTable::desc())
      slot = &m_appTable;
    else if (p.role == "nod")
      slot = &m_nod;
    if (slot && !slot->isNull())
      fail(Acad::eBadDwgFile, StrFormat("%s: a second %s", where(p), p.role == "nod" ? "named-object dictionary" : obj->fileClassName()));
    else if (slot)
      *slot = p.id;
  }
  // Objects come out of their creation open for write; the readers below open what they change.
  for (const AcDbObjectId& id : m_db.objectIds(true))
    id.stub()->object->close();
  if (m_error.empty())
    ensureDefaults();
  // Pass 2: symbol table records first (entities name their layers), then everything else. The
  // application names go before the other records: the extended data of a layer or style names its
  // application, which would otherwise be registered afresh and collide with the file's own record.
  for (Pending& p : m_objects)
    if (m_error.empty() && AcDbRegAppTableRecord::cast(p.id.stub()->object))
      readObject(p) && attach(p);
  for (Pending& p : m_objects)
    if (m_error.empty() && AcDbSymbolTableRecord::cast(p.id.stub()->object) &&
        !AcDbRegAppTableRecord::cast(p.id.stub()->object))
      readObject(p) && attach(p);
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    m_progress.Move(40, 90, i, m_objects.size());
    Pending& p = m_objects[i];
    if (m_error.empty() && !AcDbSymbolTableRecord::cast(p.id.stub()->object))
      readObject(p);
  }
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    m_progress.Move(90, 100, i, m_objects.size());
    Pending& p = m_objects[i];
    if (m_error.empty() && !AcDbSymbolTableRecord::cast(p.id.stub()->object))
      attach(p);
  }
  if (m_error.empty()) {
    // The drawing's own defaults where the file leaves them out.
    AcDbLayerTable* lt = nullptr;
    if (m_db.getLayerTable(lt, AcDb::kForWrite) == Acad::eOk) {
      AcDbObjectId zero;
      if (lt->getAt("0", zero) != Acad::eOk) {
        auto* rec = new AcDbLayerTableRecord();
        rec->setName("0");
        lt->add(zero, rec);
        rec->close();
      }
      m_db.setClayer(zero);
      lt->close();
    }
    AcDbTextStyleTable* st = nullptr;
    if (m_db.getTextStyleTable(st, AcDb::kForWrite) == Acad::eOk) {
      AcDbObjectId standard;
      if (st->getAt("Standard", standard) != Acad::eOk) {
        auto* rec = new AcDbTextStyleTableRecord();
        rec->setName("Standard");
        st->add(standard, rec);
        rec->close();
      }
      m_db.setTextstyle(standard);
      st->close();
    }
    AcDbBlockTable* bt = nullptr;
    if (m_db.getBlockTable(bt, AcDb::kForWrite) == Acad::eOk) {
      for (const char* name : {ACDB_MODEL_SPACE, ACDB_PAPER_SPACE})
        if (!bt->has(name)) {
          auto* rec = new AcDbBlockTableRecord();
          rec->setName(name);
          bt->add(rec);
          rec->close();
        }
      bt->close();
    }
    AcDbDictionary* nod = nullptr;
    if (m_db.getNamedObjectsDictionary(nod, AcDb::kForWrite) == Acad::eOk) {
      if (!nod->has("GROUPS")) {
        auto* groups = new AcDbDictionary();
        nod->setAt("GROUPS", groups);
        groups->close();
      }
      nod->close();
    }
  }
  AcDbHandle seed;
  if (const char* h = root->Attribute("handseed"); h && AcDbHandle::parse(h, seed))
    m_db.raiseHandseed(seed);
  // System variables last: CLAYER names a layer.
  for (const TiXmlElement* e = root->FirstChildElement("sysvar"); m_error.empty() && e;
       e = e->NextSiblingElement("sysvar")) {
    const char* name = e->Attribute("name");
    const char* v = e->Attribute("v");
    if (name == nullptr || v == nullptr) {
      fail(Acad::eBadDwgFile, StrFormat("line %d: system variable without name or value", e->Row()));
      break;
    }
    AcDbResValue value;
    if (EqualsNoCase(name, "CLAYER")) {
      value = AcDbResValue::text(RTSTR, v);
    } else {
      AcDbResValue cur;
      if (m_db.getSysVar(name, cur) != Acad::eOk)
        continue; // a variable this version does not keep
      bool ok = true;
      if (cur.type() == AcDbResValue::kPoint) {
        double pt[3];
        ok = ParsePoint(v, pt);
        value = AcDbResValue::point(cur.code(), pt[0], pt[1], pt[2]);
      } else if (cur.type() == AcDbResValue::kReal) {
        double d = 0;
        ok = ParseReal(v, d);
        value = AcDbResValue::real(cur.code(), d);
      } else {
        long long i = 0;
        ok = ParseInt(v, i);
        value = AcDbResValue::integer(cur.code(), i);
      }
      if (!ok) {
        fail(Acad::eInvalidResBuf, StrFormat("line %d: system variable %s: \"%s\" is not a value of its type", e->Row(), name, v));
        break;
      }
    }
    const Acad::ErrorStatus es = m_db.setSysVar(name, value);
    if (es != Acad::eOk)
      fail(es, StrFormat("line %d: system variable %s: value \"%s\" refused (%s)", e->Row(), name, v,
                         Acad::acadErrorStatusText(es)));
  }
  if (!m_error.empty()) {
    error = m_error;
    return m_status == Acad::eOk ? Acad::eBadDwgFile : m_status;
  }
  return Acad::eOk;
}
} // namespace

Acad::ErrorStatus DwxFile::readByObject(const std::string& text, const std::string& fileName, AcDbDatabase& db) {
  Reader r(fileName, db);
  return r.runWalked(text);
}

Acad::ErrorStatus DwxFile::readTree(const std::string& text, const std::string& fileName, AcDbDatabase& db,
                                    std::string& error) {
  Reader r(fileName, db);
  return r.run(text, error);
}

Acad::ErrorStatus DwxFile::read(const std::string& text, const std::string& fileName, AcDbDatabase& db,
                                std::string& error) {
  // A large drawing takes a while: the meter shows how far the read is.
  EdProgressScope progress(("正在读入图形 " + PathFileName(fileName)).c_str(), 100);
  // Read as one tree of elements, a large drawing would hold that tree (many times the file's size)
  // beside the drawing it becomes; it is read an object at a time instead. Whatever that read does
  // not take (a fault of the file, a layout the writer never makes) is read again as one tree, which
  // names the fault as it always did.
  {
    AcDbDatabase trial(false);
    Reader r(fileName, trial, &progress);
    if (r.runWalked(text) == Acad::eOk) {
      db.takeContentFrom(trial);
      progress.Move(100);
      return Acad::eOk;
    }
  }
  return readTree(text, fileName, db, error);
}

// StdLayers.cpp - the standard layer table and text styles.
#include "draftkernel/StdLayers.h"

#include "base/AdsOut.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbTextStyleTable.h"

#include <map>
#include <mutex>

namespace {

struct StdLayer {
  const char* key;
  int color;
};

// Keys of the standard layers and their colour indexes.
constexpr StdLayer kStdLayers[] = {
    {"建筑-墙", 9},          {"建筑-门窗", 4},      {"建筑-门窗-天窗", 4}, {"建筑-柱子", 7},
    {"建筑-房间", 6},        {"建筑-屋顶", 30},     {"建筑-楼板", 8},      {"建筑-阳台", 6},
    {"建筑-老虎窗", 4},      {"建筑-楼层框", 3},    {"建筑-指北针", 7},    {"建筑-文字", 7},
    {"建筑-轴号", 3},        {"建筑-幕墙", 4},      {"节能-热桥柱", 1},    {"节能-材料矩形", 2},
    {"节能-线传热基线", 1},  {"节能-表格", 7},      {"_SYS_HBTB", 7},
    // Thermal-bridge sections: heat-transfer baselines red, calculated texts and marks green.
    {"节能-热桥-基线", 1},   {"节能-热桥-结果", 3},
    // Door and window details drawn beside the plans: the frame of one detail, the opening's
    // outline, the openable sashes and the label text.
    {"详图-门窗-范围", 7},   {"详图-门窗-洞口", 4}, {"详图-门窗-窗扇", 4}, {"详图-门窗-编号", 7},
};

std::mutex g_mutex;
std::map<std::string, std::string>& Renamed() {
  static std::map<std::string, std::string> m;
  return m;
}

const StdLayer* Find(const std::string& key) {
  for (const StdLayer& l : kStdLayers)
    if (key == l.key)
      return &l;
  return nullptr;
}

AcDbDatabase* Db(AcDbDatabase* db) { return db != nullptr ? db : acdbWorkingDatabase(); }

// Reads (and with `toggle` switches) the on/off mode of a layer; see GetLayerOnOffMode.
int LayerOnOffMode(const std::string& name, AcDbDatabase* db, bool toggle) {
  const AcDbObjectId id = GetLayerIdFromString(name, Db(db));
  AcDbLayerTableRecord* rec = nullptr;
  if (id.isNull() || acdbOpenObject(rec, id, toggle ? AcDb::kForWrite : AcDb::kForRead) != Acad::eOk) {
    adsout << "\n图层 " << name << " 不存在!";
    return -1;
  }
  if (toggle)
    rec->setIsOff(!rec->isOff());
  const int mode = rec->isOff() ? 0 : 1;
  rec->close();
  adsout << "\n图层 " << name << ": " << (mode == 1 ? "开" : "关");
  return mode;
}

} // namespace

std::string LayerKey2Name(const std::string& key, int flag) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto it = Renamed().find(key);
    if (it != Renamed().end())
      return it->second;
  }
  if (Find(key) != nullptr || flag == 1)
    return key;
  return std::string();
}

int StdLayerColor(const std::string& key) {
  const StdLayer* l = Find(key);
  return l != nullptr ? l->color : 7;
}

void SetStdLayerName(const std::string& key, const std::string& name) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (name.empty())
    Renamed().erase(key);
  else
    Renamed()[key] = name;
}

AcDbObjectId GetLayerIdFromString(const std::string& name, AcDbDatabase* db) {
  db = Db(db);
  AcDbObjectId id;
  if (db == nullptr || name.empty())
    return id;
  AcDbLayerTable* lt = nullptr;
  if (db->getLayerTable(lt, AcDb::kForRead) != Acad::eOk)
    return id;
  lt->getAt(name.c_str(), id);
  lt->close();
  return id;
}

AcDbObjectId GetTextStyleId(const std::string& name, AcDbDatabase* db) {
  db = Db(db);
  AcDbObjectId id;
  if (db == nullptr || name.empty())
    return id;
  AcDbTextStyleTable* tt = nullptr;
  if (db->getTextStyleTable(tt, AcDb::kForRead) != Acad::eOk)
    return id;
  tt->getAt(name.c_str(), id);
  tt->close();
  return id;
}

AcDbObjectId InitStdLayer(const std::string& key, int flag, AcDbDatabase* db) {
  db = Db(db);
  const std::string name = LayerKey2Name(key, flag);
  if (db == nullptr || name.empty())
    return AcDbObjectId();
  AcDbObjectId id = GetLayerIdFromString(name, db);
  if (!id.isNull())
    return id;
  AcDbLayerTable* lt = nullptr;
  if (db->getLayerTable(lt, AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* rec = new AcDbLayerTableRecord();
  rec->setName(name.c_str());
  rec->setColorIndex(StdLayerColor(key));
  if (lt->add(id, rec) == Acad::eOk)
    rec->close();
  else
    delete rec;
  lt->close();
  return id;
}

AcDbObjectId AssureLayer(const std::string& name, int state, AcDbDatabase* db) {
  db = Db(db);
  if (db == nullptr || name.empty())
    return AcDbObjectId();
  AcDbObjectId id = GetLayerIdFromString(name, db);
  AcDbLayerTableRecord* rec = nullptr;
  if (id.isNull()) {
    AcDbLayerTable* lt = nullptr;
    if (db->getLayerTable(lt, AcDb::kForWrite) != Acad::eOk)
      return id;
    rec = new AcDbLayerTableRecord();
    rec->setName(name.c_str());
    rec->setColorIndex(StdLayerColor(name));
    if (lt->add(id, rec) != Acad::eOk) {
      delete rec;
      rec = nullptr;
    }
    lt->close();
    if (rec == nullptr)
      return AcDbObjectId();
  } else if (acdbOpenObject(rec, id, AcDb::kForWrite) != Acad::eOk) {
    return AcDbObjectId();
  }
  if (state & kLayerOn)
    rec->setIsOff(false);
  else if (state & kLayerOff)
    rec->setIsOff(true);
  if (state & kLayerThawed)
    rec->setIsFrozen(false);
  else if (state & kLayerFrozen)
    rec->setIsFrozen(true);
  if (state & kLayerUnlocked)
    rec->setIsLocked(false);
  else if (state & kLayerLocked)
    rec->setIsLocked(true);
  rec->close();
  return id;
}

int GetLayerOnOffMode(const std::string& layerName, AcDbDatabase* db) {
  return LayerOnOffMode(layerName, db, false);
}

int SetLayerOnOffMode(const std::string& layerName, AcDbDatabase* db) {
  return LayerOnOffMode(layerName, db, true);
}

AcDbObjectId InitTextStyle(int kind, AcDbDatabase* db) {
  db = Db(db);
  if (db == nullptr)
    return AcDbObjectId();
  if (kind != 7 && kind != 8)
    return db->textstyle();
  const char* name = kind == 7 ? "QEL_STANDARD" : "QEL_LABEL";
  AcDbTextStyleTable* tt = nullptr;
  AcDbObjectId id;
  if (db->getTextStyleTable(tt, AcDb::kForWrite) != Acad::eOk)
    return id;
  if (tt->getAt(name, id) != Acad::eOk) {
    auto* rec = new AcDbTextStyleTableRecord();
    rec->setName(name);
    rec->setFileName("txt.shx");
    rec->setBigFontFileName("hztxt.shx");
    rec->setXScale(kind == 7 ? 0.7 : 1.0);
    if (tt->add(id, rec) == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  tt->close();
  return id;
}

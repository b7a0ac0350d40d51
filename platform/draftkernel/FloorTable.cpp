// FloorTable.cpp - storing, reading and expanding the floor table.
#include "draftkernel/FloorTable.h"

#include "base/NumberText.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbXrecord.h"
#include "draftkernel/TDbFloorFrame.h"

#include <algorithm>
#include <map>

namespace {

constexpr const char* kKey = "QEL_FLOOR_TABLE";
constexpr size_t kMaxNumbers = 1000;

AcDbDatabase* Db(AcDbDatabase* db) { return db != nullptr ? db : acdbWorkingDatabase(); }

std::string Normalise(const std::string& text) {
  std::string s;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 3, "，") == 0) {
      s += ',';
      i += 2;
    } else if (text.compare(i, 3, "～") == 0) {
      s += '~';
      i += 2;
    } else if (text[i] != ' ' && text[i] != '\t') {
      s += text[i];
    }
  }
  return s;
}

// Storeys from the lines' numbers with their lines' index; false on a repeat.
bool Natural(const std::vector<std::pair<std::string, double>>& lines, std::map<int, size_t>& byFloor) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::vector<int> nums;
    if (StrToIntList(lines[i].first, nums) == 0)
      return false;
    for (int n : nums) {
      if (n == 0)
        continue; // the site
      if (!(lines[i].second > 0.0) || !byFloor.emplace(n, i).second)
        return false;
    }
  }
  if (byFloor.empty())
    return false;
  // No gaps: the numbers run on from the lowest to the highest (0 is skipped between -1 and 1).
  int prev = byFloor.begin()->first;
  for (auto it = std::next(byFloor.begin()); it != byFloor.end(); ++it) {
    const int expect = prev == -1 ? 1 : prev + 1;
    if (it->first != expect)
      return false;
    prev = it->first;
  }
  return true;
}

// Elevations (mm) of the storeys in ascending order.
std::map<int, double> Elevations(const std::map<int, size_t>& byFloor,
                                 const std::vector<std::pair<std::string, double>>& lines) {
  double below = 0.0; // the heights of the basement storeys
  for (const auto& [n, i] : byFloor)
    if (n < 0)
      below += lines[i].second;
  std::map<int, double> z;
  double at = -below;
  for (const auto& [n, i] : byFloor) {
    z[n] = at;
    at += lines[i].second;
  }
  return z;
}

} // namespace

int StrToIntList(const std::string& text, std::vector<int>& out) {
  out.clear();
  const std::string s = Normalise(text);
  if (s.empty())
    return 0;
  size_t start = 0;
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string::npos)
      comma = s.size();
    const std::string piece = s.substr(start, comma - start);
    const size_t tilde = piece.find('~');
    int a = 0, b = 0;
    bool ok = tilde == std::string::npos ? ParseInt(piece, a) && (b = a, true)
                                         : ParseInt(piece.substr(0, tilde), a) && ParseInt(piece.substr(tilde + 1), b);
    if (!ok || b < a || out.size() + static_cast<size_t>(b - a) + 1 > kMaxNumbers) {
      out.clear();
      return 0;
    }
    for (int n = a; n <= b; ++n)
      out.push_back(n);
    start = comma + 1;
  }
  return 1;
}

Acad::ErrorStatus SetFloorTable(const std::vector<SFloorTableLine>& lines, int mode, AcDbDatabase* db) {
  db = Db(db);
  if (db == nullptr)
    return Acad::eNullPtr;
  if (mode != 0 && mode != 1)
    return Acad::eInvalidInput;
  std::vector<AcDbResValue> items;
  items.push_back(AcDbResValue::integer(70, mode, AcDbResValue::kInt16));
  for (const SFloorTableLine& l : lines) {
    items.push_back(AcDbResValue::text(1, l.m_sFloors));
    items.push_back(AcDbResValue::real(40, l.m_dHeight));
    if (mode == 0)
      items.push_back(AcDbResValue::id(330, l.m_frameId));
    else
      items.push_back(AcDbResValue::text(3, l.m_sFile));
  }
  AcDbDictionary* nod = nullptr;
  Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
  if (es != Acad::eOk)
    return es;
  AcDbObject* obj = nullptr;
  if (nod->getAt(kKey, obj, AcDb::kForWrite) == Acad::eOk) {
    AcDbXrecord* xr = AcDbXrecord::cast(obj);
    es = xr != nullptr ? xr->setItems(items) : Acad::eWrongObjectType;
    obj->close();
  } else {
    auto* xr = new AcDbXrecord();
    xr->setItems(items);
    es = nod->setAt(kKey, xr);
    if (es == Acad::eOk)
      xr->close();
    else
      delete xr;
  }
  nod->close();
  return es;
}

bool ReadFloorTable(std::vector<SFloorTableLine>& lines, int& mode, AcDbDatabase* db) {
  lines.clear();
  db = Db(db);
  if (db == nullptr)
    return false;
  AcDbDictionary* nod = nullptr;
  if (db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk)
    return false;
  AcDbObject* obj = nullptr;
  const Acad::ErrorStatus es = nod->getAt(kKey, obj, AcDb::kForRead);
  nod->close();
  if (es != Acad::eOk)
    return false;
  AcDbXrecord* xr = AcDbXrecord::cast(obj);
  const std::vector<AcDbResValue> items = xr != nullptr ? xr->items() : std::vector<AcDbResValue>();
  obj->close();
  if (items.empty() || items[0].code() != 70)
    return false;
  mode = static_cast<int>(items[0].intValue());
  if (mode != 0 && mode != 1)
    return false;
  if ((items.size() - 1) % 3 != 0)
    return false;
  for (size_t i = 1; i < items.size(); i += 3) {
    const AcDbResValue& a = items[i];
    const AcDbResValue& b = items[i + 1];
    const AcDbResValue& c = items[i + 2];
    if (a.code() != 1 || b.code() != 40 || (mode == 0 ? c.code() != 330 : c.code() != 3))
      return false;
    SFloorTableLine l;
    l.m_sFloors = a.textValue();
    l.m_dHeight = b.realValue();
    if (mode == 0)
      l.m_frameId = c.idValue();
    else
      l.m_sFile = c.textValue();
    lines.push_back(l);
  }
  return true;
}

int GetFloorData(std::vector<SFloorData1>& out, AcDbDatabase* db) {
  out.clear();
  std::vector<SFloorTableLine> lines;
  int mode = -1;
  if (!ReadFloorTable(lines, mode, db) || mode != 0)
    return 0;
  for (const SFloorTableLine& l : lines) {
    TDbFloorFrame* f = nullptr;
    if (acdbOpenObject(f, l.m_frameId, AcDb::kForRead) != Acad::eOk) {
      out.clear();
      return 0;
    }
    SFloorData1 d;
    d.m_ptBase = f->GetBasePoint();
    d.m_sFloors = l.m_sFloors;
    d.m_dHeight = l.m_dHeight;
    d.m_frameId = l.m_frameId;
    const XPoint lo = f->GetLowLeft2d(), hi = f->GetUpRight2d();
    d.m_frame.AppendNode(lo);
    d.m_frame.AppendNode(XPoint(hi.x, lo.y));
    d.m_frame.AppendNode(hi);
    d.m_frame.AppendNode(XPoint(lo.x, hi.y));
    f->close();
    out.push_back(d);
  }
  return 1;
}

int GetFloorData(std::vector<XFloorData1>& out, AcDbDatabase* db) {
  out.clear();
  std::vector<SFloorTableLine> lines;
  int mode = -1;
  if (!ReadFloorTable(lines, mode, db) || mode != 1)
    return 0;
  for (const SFloorTableLine& l : lines)
    out.push_back({l.m_sFloors, l.m_sFile, l.m_dHeight});
  return 1;
}

int ExpandFloorData(const std::vector<SFloorData1>& lines, std::vector<SFloorData3>& storeys) {
  storeys.clear();
  std::vector<std::pair<std::string, double>> nh;
  for (const SFloorData1& l : lines)
    nh.emplace_back(l.m_sFloors, l.m_dHeight);
  std::map<int, size_t> byFloor;
  if (!Natural(nh, byFloor))
    return 0;
  const std::map<int, double> z = Elevations(byFloor, nh);
  for (const auto& [n, i] : byFloor) {
    const SFloorData1& l = lines[i];
    storeys.push_back({n, l.m_sFloors, l.m_ptBase, l.m_dHeight, l.m_frame, z.at(n)});
  }
  return 1;
}

int ExpandFloorData(const std::vector<XFloorData1>& lines, std::vector<XFloorData>& storeys) {
  storeys.clear();
  std::vector<std::pair<std::string, double>> nh;
  for (const XFloorData1& l : lines)
    nh.emplace_back(l.m_sFloors, l.m_dHeight);
  std::map<int, size_t> byFloor;
  if (!Natural(nh, byFloor))
    return 0;
  const std::map<int, double> z = Elevations(byFloor, nh);
  for (const auto& [n, i] : byFloor) {
    const XFloorData1& l = lines[i];
    storeys.push_back({n, l.m_sFloors, l.m_sFile, l.m_dHeight, z.at(n)});
  }
  return 1;
}

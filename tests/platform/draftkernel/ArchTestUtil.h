// ArchTestUtil.h - helpers of the architecture entity tests: a drawing with the classes
// registered, opening entities, and drawings written and read back through the file format.
#pragma once

#include "cad/AcDbDatabase.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/DwxFile.h"
#include "draftkernel/ArchEntities.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// A drawing with the architecture classes registered.
inline std::unique_ptr<AcDbDatabase> NewArchDrawing() {
  RegisterArchEntities();
  return std::make_unique<AcDbDatabase>();
}

// The drawing written to text and read into a new database; null (with a test failure) when
// either step fails.
inline std::unique_ptr<AcDbDatabase> RoundTrip(const AcDbDatabase& db) {
  std::string text, error;
  if (DwxFile::write(db, text, error) != Acad::eOk) {
    ADD_FAILURE() << "write: " << error;
    return nullptr;
  }
  auto copy = std::make_unique<AcDbDatabase>(false);
  if (DwxFile::read(text, "roundtrip.dwx", *copy, error) != Acad::eOk) {
    ADD_FAILURE() << "read: " << error;
    return nullptr;
  }
  return copy;
}

// The (code, value) items an object files.
inline std::vector<AcDbResValue> DxfItems(const AcDbObject* obj) {
  AcDbDxfFiler f(obj->database());
  obj->dxfOutFields(&f);
  return f.takeItems();
}

// The items from the subclass marker of that class on (the class's own part and its subclasses').
inline std::vector<AcDbResValue> OwnItems(const std::vector<AcDbResValue>& items, const std::string& className) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].code() == 100 && items[i].textValue() == className)
      return std::vector<AcDbResValue>(items.begin() + static_cast<long>(i), items.end());
  return {};
}

// Readable values in test failures.
inline void PrintTo(const AcDbResValue& v, std::ostream* os) {
  *os << "(" << v.code() << " " << AcDbResValue::typeName(v.type()) << " ";
  switch (v.type()) {
  case AcDbResValue::kText: *os << '"' << v.textValue() << '"'; break;
  case AcDbResValue::kPoint: *os << v.pointValue()[0] << "," << v.pointValue()[1] << "," << v.pointValue()[2]; break;
  case AcDbResValue::kReal: *os << v.realValue(); break;
  case AcDbResValue::kId: *os << (v.idValue().isNull() ? std::string("null") : v.idValue().handle().ascii()); break;
  default: *os << v.intValue(); break;
  }
  *os << ")";
}

// Opens an object for read for the scope of the holder.
template <class T>
class ReadOpen {
public:
  explicit ReadOpen(AcDbObjectId id) { acdbOpenObject(m_obj, id, AcDb::kForRead); }
  ~ReadOpen() {
    if (m_obj != nullptr)
      m_obj->close();
  }
  ReadOpen(const ReadOpen&) = delete;
  ReadOpen& operator=(const ReadOpen&) = delete;
  T* operator->() const { return m_obj; }
  T* get() const { return m_obj; }
  explicit operator bool() const { return m_obj != nullptr; }

private:
  T* m_obj = nullptr;
};

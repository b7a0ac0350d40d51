// ShadePartFiling.cpp - extended data, DXF parts and XML children of the shading record's parts.
#include "records/ShadePartFiling.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "records/CPrBase.h"
#include "base/StrFormat.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbDxfFiler.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbHandle.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/CMarkup.h"

#include <limits>

namespace ShadePartFiling {

namespace {
constexpr int kShortCode = 1070;
}

std::vector<AcDbResValue> ReadXData(const AcDbEntity* entity, const char* app) {
  std::vector<AcDbResValue> items;
  if (entity == nullptr)
    return items;
  resbuf* data = entity->xData(app);
  if (data != nullptr && AcDbResValue::fromChain(data, items) && !items.empty())
    items.erase(items.begin()); // the application's name
  else
    items.clear();
  acutRelRb(data);
  return items;
}

const AcDbResValue* XDataReader::Next(int code) {
  if (m_stopped || m_pos >= m_items.size() || m_items[m_pos].code() != code) {
    m_stopped = true;
    return nullptr;
  }
  return &m_items[m_pos++];
}

XDataReader& XDataReader::Real(double& v) {
  if (const AcDbResValue* item = Next(1040))
    v = item->realValue();
  return *this;
}
XDataReader& XDataReader::Short(int& v) {
  if (const AcDbResValue* item = Next(kShortCode))
    v = ShadePartFiling::Short(*item);
  return *this;
}
XDataReader& XDataReader::Long(int& v) {
  if (const AcDbResValue* item = Next(1071))
    v = static_cast<int>(item->intValue());
  return *this;
}
XDataReader& XDataReader::Text(std::string& v) {
  if (const AcDbResValue* item = Next(1000))
    v = item->textValue();
  return *this;
}

bool WriteXData(AcDbEntity* entity, const char* app, std::vector<AcDbResValue> items,
                std::initializer_list<int> shorts) {
  if (entity == nullptr)
    return false;
  for (int v : shorts)
    if (v < std::numeric_limits<short>::min() || v > std::numeric_limits<short>::max()) {
      adsout << "\n对象 " << entity->objectId().handle().ascii() << " 的 " << app << " 值 " << v
             << " 超出 -32768 到 32767 的范围，保留原值。";
      return false;
    }
  acdbRegApp(app, entity->database());
  return entity->setXDataItems(app, std::move(items)) == Acad::eOk;
}

Acad::ErrorStatus DxfInPartImpl(AcDbDxfFiler* filer, const char* marker, bool (*take)(void*, const AcDbResValue&),
                                void* context) {
  if (!filer->atSubclassData(marker))
    return Acad::eBadDxfSequence;
  for (;;) {
    AcDbResValue item;
    const Acad::ErrorStatus es = filer->readValue(item);
    if (es == Acad::eEndOfFile)
      return filer->filerStatus();
    if (es != Acad::eOk)
      return Acad::eInvalidResBuf;
    if (!take(context, item)) {
      filer->pushBackItem();
      return filer->filerStatus();
    }
  }
}

void AddReal(CMarkup& xml, const char* tag, double v) { xml.AddElem(tag, StrFormat("%g", v)); }
void AddInt(CMarkup& xml, const char* tag, int v) { xml.AddElem(tag, StrFormat("%d", v)); }
// A number element whose text is no number is named and leaves its field as it was.
void FindReal(CMarkup& xml, const char* tag, double& v) {
  if (xml.FindElem(tag))
    v = CPrBase::StoredNumber(tag, xml.GetData(), false).value_or(v);
}
void FindInt(CMarkup& xml, const char* tag, int& v) {
  if (xml.FindElem(tag))
    if (const std::optional<double> n = CPrBase::StoredNumber(tag, xml.GetData(), true))
      v = static_cast<int>(*n);
}
void FindText(CMarkup& xml, const char* tag, std::string& v) {
  if (xml.FindElem(tag))
    v = xml.GetData();
}

} // namespace ShadePartFiling

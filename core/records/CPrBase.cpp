// CPrBase.cpp - the per-key store and the selection tests of the property records.
#include "records/CPrBase.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "cad/AcDbDictionary.h"
#include "cad/AcDbEntity.h"
#include "cad/AcDbXrecord.h"
#include "cad/AcutResbuf.h"
#include "draftkernel/RBList.h"
#include "draftkernel/XrecordChain.h"

#include <cmath>
#include <optional>

bool CPrBase::g_iOldVer = true;

namespace {

constexpr const char* kTrueText = "是";
constexpr const char* kFalseText = "否";

// The text of a key, empty when it is absent, malformed or empty itself.
std::string KeyText(const AcDbEntity* entity, const char* key) {
  std::string text;
  CPrBase::GetRefValue(entity, key, text);
  return text;
}

} // namespace

int CPrBase::GetRefValue(const AcDbEntity* entity, const char* key, std::string& value) {
  resbuf* chain = GetXrecordChain(entity, key);
  if (chain == nullptr)
    return false;
  bool ok = false;
  // Only the codes are checked: the value of the 280 item is not looked at.
  if (chain->restype == 280 && chain->rbnext != nullptr && chain->rbnext->restype == 301) {
    value = chain->rbnext->resval.rstring ? chain->rbnext->resval.rstring : "";
    ok = true;
  }
  acutRelRb(chain);
  return ok;
}

std::optional<double> CPrBase::StoredNumber(const char* key, const std::string& text, bool whole) {
  std::string why;
  std::optional<double> v = ReadFieldNumber(key, text, &why);
  if (v && whole && !(std::fabs(*v) < 2147483648.0)) {
    why = FieldRefusal(key, text, "不是整数");
    v.reset();
  }
  if (!v)
    adsout << "\n 图元记录 " << why << "，按未设置读取。";
  return v;
}

int CPrBase::GetRefValue(const AcDbEntity* entity, const char* key, double& value) {
  const std::string text = KeyText(entity, key);
  if (text.empty())
    return false;
  const std::optional<double> v = StoredNumber(key, text, false);
  if (!v)
    return false;
  value = *v;
  return true;
}

int CPrBase::GetRefValue(const AcDbEntity* entity, const char* key, int& value) {
  const std::string text = KeyText(entity, key);
  if (text.empty())
    return false;
  const std::optional<double> v = StoredNumber(key, text, true);
  if (!v)
    return false;
  value = static_cast<int>(*v);
  return true;
}

int CPrBase::GetRefValue(const AcDbEntity* entity, const char* key, long& value) {
  const std::string text = KeyText(entity, key);
  if (text.empty())
    return false;
  const std::optional<double> v = StoredNumber(key, text, true);
  if (!v)
    return false;
  value = static_cast<long>(*v);
  return true;
}

int CPrBase::GetRefValue(const AcDbEntity* entity, const char* key, bool& value) {
  const std::string text = KeyText(entity, key);
  if (text.empty())
    return false;
  if (text == kTrueText)
    value = true;
  else if (text == kFalseText)
    value = false;
  return true;
}

void CPrBase::SetRefValue(AcDbEntity* entity, const char* key, const std::string& value) {
  if (entity == nullptr || key == nullptr || !entity->assertWriteEnabled())
    return;
  if (entity->extensionDictionary().isNull())
    entity->createExtensionDictionary();
  AcDbDictionary* dict = nullptr;
  if (acdbOpenObject(dict, entity->extensionDictionary(), AcDb::kForWrite) != Acad::eOk)
    return;
  auto* xrec = new AcDbXrecord();
  AcDbObjectId xrecId;
  if (dict->setAt(key, xrec, xrecId) != Acad::eOk) {
    dict->close();
    delete xrec;
    return;
  }
  dict->close();
  const RBList chain(280, 1, 301, value.c_str());
  xrec->setFromRbChain(chain.Head());
  xrec->close();
}

void CPrBase::SetRefValue(AcDbEntity* entity, const char* key, const char* value) {
  SetRefValue(entity, key, std::string(value ? value : ""));
}

void CPrBase::SetRefValue(AcDbEntity* entity, const char* key, double value) {
  SetRefValue(entity, key, StrFormat("%f", value));
}

void CPrBase::SetRefValue(AcDbEntity* entity, const char* key, int value) {
  SetRefValue(entity, key, StrFormat("%d", value));
}

void CPrBase::SetRefValue(AcDbEntity* entity, const char* key, bool value) {
  SetRefValue(entity, key, std::string(value ? kTrueText : kFalseText));
}

int CPrBase::IsAllSame(const AcDbObjectIdArray& ids, int (*test)(const AcDbEntity*)) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk)
      return false;
    const int ok = test != nullptr && test(entity);
    entity->close();
    if (!ok)
      return false;
  }
  return true;
}

int CPrBase::IsAllOn1Layer(const AcDbObjectIdArray& ids, const char* layer) {
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk)
      return false;
    const bool same = EqualsNoCase(entity->layer(), layer ? layer : "");
    entity->close();
    if (!same)
      return false;
  }
  return true;
}

// CPrMgr.cpp - the simulation input schema: lookups, reserved names, the XML file and the cache file.
#include "simulation/CPrMgr.h"

#include "simulation/CPrObject.h"
#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/CArchive.h"
#include "base/CFile.h"
#include "base/StrFormat.h"

#include <filesystem>

IMPLEMENT_SERIAL(CPrMgr, CObject, 1)

const char* const CPrMgr::g_szFileHead = "PrMgr";
CPrMgr CPrMgr::g_Null;
CPrMgr g_SystemPrMgr;
CPrMgr g_PlantPrMgr;

namespace {

constexpr std::uint8_t kFileVersion = 1;
// Smallest records: a unit (version byte, two empty texts, two doubles) and a command (version
// byte, flags, six empty texts, two numbers, two empty texts, two counts).
constexpr std::uint64_t kUnitRecordMinBytes = 1 + 1 + 1 + 8 + 8;
constexpr std::uint64_t kClassRecordMinBytes = 1 + 4 + 6 + 4 + 4 + 2 + 4 + 4;

const std::string kEmptyName;

} // namespace

CPrMgr::CPrMgr() = default;
CPrMgr::~CPrMgr() = default;

void CPrMgr::Clear() {
  m_sName.clear();
  m_units.clear();
  m_ckcs.clear();
  m_classes.clear();
}

// ---- Lookups ----

const CPrUnit* CPrMgr::FindUnitBySi(std::string_view name) const {
  for (const auto& unit : m_units)
    if (unit->GetSIName() == name)
      return unit.get();
  return nullptr;
}

const CPrUnit* CPrMgr::FindUnitByIp(std::string_view name) const {
  for (const auto& unit : m_units)
    if (unit->GetIPName() == name)
      return unit.get();
  return nullptr;
}

CPrObjectClass& CPrMgr::AppendObjectClass() {
  m_classes.push_back(std::make_unique<CPrObjectClass>(*this));
  return *m_classes.back();
}

CPrObjectClass* CPrMgr::FindObjectClass(std::string_view name) const {
  for (const auto& cls : m_classes)
    if (cls->GetName() == name)
      return cls.get();
  return nullptr;
}

void CPrMgr::FindAllObjectClassByReference(std::string_view tag, DStack<CPrObjectClass>& stack) const {
  for (const auto& cls : m_classes)
    if (cls->HasReference(tag))
      stack.Append(cls.get());
}

const std::string* CPrMgr::FindDefindedCKC(std::string_view name) const {
  if (name.empty())
    return &kEmptyName;
  const auto it = m_ckcs.find(CPrObject::GetUniqueName(name));
  return it == m_ckcs.end() ? nullptr : &*it;
}

bool CPrMgr::AppendDefindedCKC(std::string_view name) {
  if (FindDefindedCKC(name))
    return false;
  m_ckcs.insert(CPrObject::GetUniqueName(name));
  return true;
}

// ---- XML file ----

bool CPrMgr::LoadFrom(CMarkup& xml) {
  m_units.clear();
  m_classes.clear();
  xml.ResetPos();
  if (!xml.FindElem("root"))
    return false;
  m_sName = xml.GetAttrib("Name");
  // The three lists are looked for in this order, each after the one found last: a file keeps them
  // in this order, and one out of order is passed over.
  xml.ResetChildPos();
  if (xml.FindChildElem("UnitTable")) {
    xml.IntoElem();
    while (xml.FindChildElem("UnitConvertion")) {
      xml.IntoElem();
      auto unit = std::make_unique<CPrUnit>();
      if (unit->LoadFrom(xml))
        m_units.push_back(std::move(unit));
      else // no conversion is made from a factor that is not one number
        adsout << "\n 单位换算 " << xml.GetAttrib("SIUnit") << " 的 Multiplier“" << xml.GetAttrib("Multiplier")
               << "”或 Plus“" << xml.GetAttrib("Plus") << "”不是数值，未读入。";
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  if (xml.FindChildElem("CKCs")) {
    xml.IntoElem();
    while (xml.FindChildElem("CKC"))
      AppendDefindedCKC(xml.GetChildAttrib("Name"));
    xml.OutOfElem();
  }
  if (xml.FindChildElem("Objects")) {
    xml.IntoElem();
    while (xml.FindChildElem("Object")) {
      xml.IntoElem();
      AppendObjectClass().LoadFrom(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  return true;
}

bool CPrMgr::SaveTo(CMarkup& xml) const {
  xml.AddElem("root");
  xml.SetAttrib("Name", m_sName);
  xml.AddChildElem("UnitTable");
  xml.IntoElem();
  for (const auto& unit : m_units) {
    xml.AddChildElem("UnitConvertion");
    xml.IntoElem();
    unit->SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
  if (!m_ckcs.empty()) {
    xml.AddChildElem("CKCs");
    xml.IntoElem();
    for (const std::string& ckc : m_ckcs) {
      xml.AddChildElem("CKC");
      xml.SetChildAttrib("Name", ckc);
    }
    xml.OutOfElem();
  }
  xml.AddChildElem("Objects");
  xml.IntoElem();
  for (const auto& cls : m_classes) {
    xml.AddChildElem("Object");
    xml.IntoElem();
    cls->SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
  return true;
}

// ---- Cache file ----

void CPrMgr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << g_iVersion << m_sName;
    WriteSchemaCount(ar, m_units.size());
    for (const auto& unit : m_units)
      unit->Serialize(ar);
    WriteSchemaCount(ar, m_ckcs.size());
    for (const std::string& ckc : m_ckcs)
      ar << ckc;
    WriteSchemaCount(ar, m_classes.size());
    for (const auto& cls : m_classes)
      cls->Serialize(ar);
    return;
  }
  ReadSchemaVersion(ar, g_iVersion, "CPrMgr");
  ar >> m_sName;
  m_units.clear();
  const std::uint32_t units = ReadSchemaCount(ar, kUnitRecordMinBytes);
  for (std::uint32_t i = 0; i < units; ++i) {
    auto unit = std::make_unique<CPrUnit>();
    unit->Serialize(ar);
    m_units.push_back(std::move(unit));
  }
  m_ckcs.clear();
  const std::uint32_t ckcs = ReadSchemaCount(ar, 1);
  for (std::uint32_t i = 0; i < ckcs; ++i) {
    std::string ckc;
    ar >> ckc;
    m_ckcs.insert(std::move(ckc));
  }
  m_classes.clear();
  const std::uint32_t classes = ReadSchemaCount(ar, kClassRecordMinBytes);
  for (std::uint32_t i = 0; i < classes; ++i)
    AppendObjectClass().Serialize(ar);
}

bool CPrMgr::ReadFrom(std::string_view path, bool showMessages) {
  m_sFileName = std::string(path);
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
    return false;
  try {
    CArchive ar(&file, CArchive::load);
    std::string head;
    ar >> head;
    if (head != g_szFileHead) {
      Clear();
      if (showMessages)
        AfxMessageBox("不认识的文件类型");
      return false;
    }
    unsigned char version = 0;
    ar >> version;
    if (version > kFileVersion) {
      Clear();
      if (showMessages)
        AfxMessageBox("文件版本太新，无法读取，请升级软件");
      return false;
    }
    Serialize(ar);
    return true;
  } catch (const CException& e) {
    // A cut file or a record of a newer version: nothing of it is kept.
    file.Abort();
    Clear();
    AfxMessageBox(e.GetErrorMessage());
    if (showMessages)
      AfxMessageBox("ReadException");
    return false;
  }
}

bool CPrMgr::WriteTo(std::string_view path, bool showMessages, bool keepBackup) {
  m_sFileName = std::string(path);
  CFile file;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    return false;
  CArchive ar(&file, CArchive::store);
  try {
    ar << std::string(g_szFileHead) << kFileVersion;
  } catch (const CException&) {
    file.Abort();
    if (showMessages)
      AfxMessageBox(StrFormat("Can not create file %s", std::string(path)));
    return false;
  }
  try {
    Serialize(ar);
  } catch (const CException&) {
    file.Abort();
    if (showMessages)
      AfxMessageBox("SaveException");
    return false;
  }
  // The file is put in place whole when it is closed; the old one is kept as ".bak" by a copy, so
  // that it stays where it is should the new one fail to be written.
  if (keepBackup) {
    const std::string target = ResolvePath(path);
    if (FileExists(target)) {
      const std::string backup = ResolvePath(std::string(path) + ".bak");
      std::error_code ec;
      std::filesystem::remove(backup, ec);
      std::filesystem::copy_file(target, backup, ec);
    }
  }
  try {
    file.Close();
  } catch (const CException&) {
    if (showMessages)
      AfxMessageBox(StrFormat("Can not create file %s", std::string(path)));
    return false;
  }
  return true;
}

bool CPrMgr::WriteFile(bool showMessages, bool keepBackup) {
  if (m_sFileName.empty())
    return false;
  const std::string path = m_sFileName;
  return WriteTo(path, showMessages, keepBackup);
}

bool CPrMgr::LoadFromXml(std::string_view path, bool useCache, std::string_view cacheTo, bool refresh) {
  m_sFileName = std::string(path);
  const std::string beside = GetPrMgrFileName(path);
  const std::string cache = cacheTo.empty() ? beside : std::string(cacheTo);
  CMarkup xml;
  bool loaded = false;
  if (xml.Load(path) && LoadFrom(xml)) {
    if (refresh)
      WriteTo(cache, false, false); // a cache that cannot be written only costs the next start-up time
    loaded = true;
  } else if (useCache) {
    loaded = (cache != beside && ReadFrom(cache, false)) || ReadFrom(beside, false);
  }
  // The schema's file name is that of the cache beside the XML file wherever the cache went: the
  // documentation pages are written beside it.
  if (loaded)
    m_sFileName = beside;
  return loaded;
}

std::string CPrMgr::GetPath(std::string_view path) {
  std::size_t at = path.rfind('\\');
  if (at == std::string_view::npos)
    at = path.rfind('/');
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string CPrMgr::GetPrMgrFileName(std::string_view path) {
  // Only the file name's extension goes: a full stop in a folder name stays ("C:\a.b\file" gives
  // "C:\a.b\file.PrMgr", not a file outside the folder).
  const std::size_t separator = path.find_last_of("\\/");
  const std::size_t dot = path.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && (separator == std::string_view::npos || dot > separator);
  return std::string(hasExtension ? path.substr(0, dot) : path) + ".PrMgr";
}

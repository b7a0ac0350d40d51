// TWorkSetFiles.cpp - the working set's files: the folder's "qel_workset.ws" archive with its
// embedded XML, the installation's default working set, the constructions exchange file ".wsx"
// and the library table folder.
//
// The ".ws" archive: version (written 2, read up to 3), three reserved texts, the embedded XML, the
// standard name, seven reserved numbers, the material and the construction library groups (under
// their 2006 names "窗" and "地面"), the project settings record when asked, and in files of
// version 3 four trailing lists. Every read and write ends with the group upkeep, so the library in
// memory always holds the current group names. Saving builds the whole file in memory and puts it
// in place at once: a failed save leaves the previous file as it was.
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/CArchive.h"
#include "base/CFile.h"
#include "base/CMemFile.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/XIniAccess.h"
#include "settings/CDaySch.h"
#include "settings/CExtWorkSetData.h"
#include "settings/CStructDatEx.h"
#include "settings/StoredNumber.h"
#include "ui/MessageBoxService.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr int kWrittenVersion = 2;
constexpr int kGroupTag = 2; // kind tag of a library group record
constexpr const char* kWsName = "qel_workset.ws";
constexpr const char* kReadFailed = "qel_workset.ws文件异常，软件将加载默认设置！ ";
constexpr const char* kSaveFailed = "保存过程中出现异常，qel_workset.ws文件未正确保存！";
constexpr const char* kWsxHeader = ".wsx";

// A project file or folder given relative is the user's, relative to the working folder, never a
// path inside the installation (where the file layer resolves relative paths).
std::string ProjectPath(const std::string& path) {
  if (path.empty() || path[0] == '/' || path[0] == '\\' || (path.size() > 1 && path[1] == ':'))
    return path;
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  return ec ? path : absolute;
}

// The shading library's element, kept as read only while the working set holds no library.
constexpr const char* kExtShadesTag = "ExtShades";
// The air-conditioning systems' element, kept as read only while the working set holds no list.
constexpr const char* kAcSysTag = "AcSyss";
// The room types' elements, kept as read only while the working set holds no room type list.
constexpr const char* kRoomTypeLists[] = {"RmTypes", "RTRefs", "RTSchs"};
// The simulation input documents' elements, kept as read only while the working set holds no
// documents.
constexpr const char* kKeptDocs[] = {"Plant", "PlantRef", "System", "SystemRef"};

// The list form: "<tag>s" with "Length" and one "<tag>" per item. `inside`: the item writes its
// fields as elements inside its own element; otherwise as child elements of it.
template <class T> void SaveList(CMarkup& xml, const char* tag, const XList<T>& list, bool inside) {
  xml.AddElem(std::string(tag) + "s");
  xml.SetAttrib("Length", list.Length());
  xml.IntoElem();
  for (int i = 0; i < list.Length(); ++i) {
    xml.AddElem(tag);
    if (inside) {
      xml.IntoElem();
      list[i].SaveTo(xml);
      xml.OutOfElem();
    } else {
      list[i].SaveTo(xml);
    }
  }
  xml.OutOfElem();
}

// Empties the list; when the list element is found, every item element becomes a new item, read by
// `load` (the item's LoadFrom unless given).
template <class T, class Load>
void LoadList(CMarkup& xml, const char* tag, XList<T>& list, bool inside, const Load& load) {
  list.Reset();
  if (!xml.FindElem(std::string(tag) + "s"))
    return;
  xml.IntoElem();
  while (xml.FindElem(tag)) {
    auto* item = new T;
    list.Append(item);
    if (inside) {
      xml.IntoElem();
      load(*item);
      xml.OutOfElem();
    } else {
      load(*item);
    }
  }
  xml.OutOfElem();
}
template <class T> void LoadList(CMarkup& xml, const char* tag, XList<T>& list, bool inside) {
  LoadList(xml, tag, list, inside, [&xml](T& item) { item.LoadFrom(xml); });
}

void AddKept(CMarkup& xml, const std::map<std::string, std::string>& kept, const char* tag, bool list) {
  auto found = kept.find(tag);
  if (found != kept.end() && xml.AddSubDoc(found->second))
    return;
  xml.AddElem(tag);
  if (list)
    xml.SetAttrib("Length", 0);
}

void TakeKept(CMarkup& xml, std::map<std::string, std::string>& kept, const char* tag) {
  if (xml.FindElem(tag))
    kept[tag] = xml.GetSubDoc();
  else
    kept.erase(tag);
}

// The key "InitOnlyWorkset" of "基本设置" in "VESK.INI"; 1 when the file or the key is missing, and
// for a value that is not one whole number, which is named on the command line ("1x" is not 1).
int InitOnlyWorkset() {
  std::string path;
  if (!FindFile("VESK.INI", &path))
    return 1;
  XIniAccess ini(path);
  if (!ini.IsFileValid() || ini.GetSection("基本设置") != XIniAccess::kFound)
    return 1;
  int flag = 1;
  for (int i = 0; i < ini.GetDescCount(); ++i) // the last occurrence wins
    if (ini.GetDesc(i)->GetKey() == "InitOnlyWorkset") {
      flag = ini.GetDesc(i)->ReadSettingInt("VESK.INI").value_or(1);
    }
  return flag;
}

void ReadGroupTag(CArchive& ar) {
  int tag = 0;
  ar >> tag;
  if (tag != kGroupTag)
    throw CArchiveException(CArchiveException::badClass, {}, StrFormat("library group tag %d", tag));
}

} // namespace

// ---- The embedded XML ----

void TWorkSet::SaveMarkup() const {
  CMarkup xml;
  xml.AddElem("Root");
  xml.IntoElem();
  xml.AddElem("MainVER", m_pszCurMainVer);
  xml.AddElem("VER", version);
  xml.AddElem("EnType", m_iEnType);
  if (!m_sCalTool.empty())
    xml.AddElem("CalTool", m_sCalTool);
  xml.AddElem("ThermalMethod", m_iThermalMethod);
  xml.AddElem("ColumnPassSlab", m_iColumnPassSlab);
  xml.AddElem("CalAntiFire", m_iCalAntiFire);
  xml.AddElem("SideRoofDist", StrFormat("%.2f", m_dSideRoofDist));
  m_linearThermalSet.SaveTo(xml);
  SaveList(xml, "OpeningType", m_openingTypes, true);
  if (m_pExtShades)
    m_pExtShades->SaveTo(xml);
  else
    AddKept(xml, m_keptXml, kExtShadesTag, true);
  if (m_pAcSystems)
    m_pAcSystems->SaveTo(xml);
  else
    AddKept(xml, m_keptXml, kAcSysTag, true);
  if (m_pRoomTypes)
    m_pRoomTypes->SaveTo(xml);
  else
    for (const char* tag : kRoomTypeLists)
      AddKept(xml, m_keptXml, tag, true);
  SaveSturctEx(xml);
  SaveList(xml, "WinStructTrans", m_winStructTrans, false);
  m_daySchMgr.SaveTo(xml);
  xml.AddElem("ExtWorkSetData");
  xml.IntoElem();
  m_pExtData->SaveTo(xml);
  xml.OutOfElem();
  if (m_pSimDocs)
    m_pSimDocs->SaveTo(xml);
  else
    for (const char* tag : kKeptDocs)
      AddKept(xml, m_keptXml, tag, false);
  xml.AddElem("DornOpt");
  xml.IntoElem();
  m_dornOptions.SaveTo(xml);
  xml.OutOfElem();
  xml.AddElem("PilkOpt");
  xml.IntoElem();
  m_pilkOptions.SaveTo(xml);
  xml.OutOfElem();
  m_sMarkup = xml.GetDoc();
}

void TWorkSet::LoadMarkup(XList<CStructDatEx>& structEx, const std::string& source) {
  CMarkup xml(m_sMarkup);
  if (!xml.FindElem("Root")) {
    m_bOldFile = true;
    m_sOldFileWarning = kOldFileWarning;
    adsout << "\n正在打开VESK2006文件...";
    // External shading types and air-conditioning systems back to their defaults.
    if (m_pExtShades)
      m_pExtShades->Init();
    if (m_pAcSystems)
      m_pAcSystems->Init();
    m_keptXml.erase(kExtShadesTag);
    m_keptXml.erase(kAcSysTag);
    return;
  }
  xml.IntoElem();
  std::string mainVer = m_pszCurMainVer;
  if (xml.FindElem("MainVER"))
    mainVer = xml.GetData();
  // Every number of the settings was written as one: another text is damage (StoredNumber.h).
  const auto integer = [&](const char* tag) { return StoredInt(StrFormat("项目设置%s", tag), xml.GetData()); };
  if (xml.FindElem("VER")) {
    const int v = integer("VER");
    if (v < version)
      adsout << StrFormat("\n正在打开较老的%s(%d)文件...", mainVer, v);
    else if (v > version)
      adsout << StrFormat("\n正在打开较新的%s(%d)文件...", mainVer, v);
  }
  m_iEnType = xml.FindElem("EnType") ? integer("EnType") : 0;
  m_sCalTool = xml.FindElem("CalTool") ? xml.GetData() : std::string();
  m_iThermalMethod = xml.FindElem("ThermalMethod") ? integer("ThermalMethod") : 0;
  m_iColumnPassSlab = xml.FindElem("ColumnPassSlab") ? integer("ColumnPassSlab") : 1;
  m_iCalAntiFire = xml.FindElem("CalAntiFire") ? integer("CalAntiFire") : 0;
  xml.FindElem("SideRoofDist"); // looked up for the order; the distance is not kept in files
  m_dSideRoofDist = 0;
  m_linearThermalSet.LoadFrom(xml);
  // An opening type names the file in what it refuses.
  LoadList(xml, "OpeningType", m_openingTypes, true, [&](COpeningType& type) { type.LoadFrom(xml, source); });
  if (m_pExtShades) {
    m_pExtShades->LoadFrom(xml);
    m_keptXml.erase(kExtShadesTag);
  } else {
    TakeKept(xml, m_keptXml, kExtShadesTag);
  }
  if (m_pAcSystems) {
    // A project without systems (or with a damaged list) gets the lone default system.
    m_pAcSystems->LoadFrom(xml);
    m_keptXml.erase(kAcSysTag);
  } else {
    TakeKept(xml, m_keptXml, kAcSysTag);
  }
  if (m_pRoomTypes) {
    m_pRoomTypes->LoadFrom(xml);
    for (const char* tag : kRoomTypeLists)
      m_keptXml.erase(tag);
  } else {
    for (const char* tag : kRoomTypeLists)
      TakeKept(xml, m_keptXml, tag);
  }
  ReadStructExList(xml, structEx);
  LoadList(xml, "WinStructTrans", m_winStructTrans, false);
  m_daySchMgr.LoadFrom(xml);
  if (xml.FindElem("ExtWorkSetData")) {
    xml.IntoElem();
    m_pExtData->LoadFrom(xml);
    xml.OutOfElem();
  }
  if (m_pSimDocs) {
    m_pSimDocs->LoadFrom(xml);
    for (const char* tag : kKeptDocs)
      m_keptXml.erase(tag);
  } else {
    for (const char* tag : kKeptDocs)
      if (xml.FindElem(tag))
        m_keptXml[tag] = xml.GetSubDoc();
  }
  if (xml.FindElem("DornOpt")) {
    xml.IntoElem();
    m_dornOptions.LoadFrom(xml);
    xml.OutOfElem();
  }
  if (xml.FindElem("PilkOpt")) {
    xml.IntoElem();
    m_pilkOptions.LoadFrom(xml);
    xml.OutOfElem();
  }
}

// ---- The ".ws" archive ----

bool TWorkSet::OpenWsFile(CFile& file, int flag) {
  m_bOldFile = false;
  m_sOldFileWarning.clear();
  m_matLib.Clear();
  m_structLib.Clear();
  CArchive ar(&file, CArchive::load, 4096);
  int fileVersion = 0;
  ar >> fileVersion;
  readVersion = fileVersion;
  if (fileVersion > version) {
    AfxMessageBox(StrFormat("不能识别的高版本项目文件--版本号%d\n当前版本为%d", fileVersion, version));
    ar.Close();
    m_structLib.Init();
    return false;
  }
  ar >> m_sReserved[0] >> m_sReserved[1] >> m_sReserved[2] >> m_sMarkup >> m_sStdName;
  for (double& d : m_dReserved)
    ar >> d;
  XList<CStructDatEx> structEx(1);
  LoadMarkup(structEx, file.GetFilePath());
  ReadGroupTag(ar);
  m_matLib << ar;
  ReadGroupTag(ar);
  m_structLib << ar;
  UpdWorkset();
  SetupMaterialPt();
  LoadStructEx(structEx);
  if (flag == 0)
    m_curEnvSetting.Serialize(ar);
  m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&m_structLib);
  if (fileVersion >= 3) {
    // Opening types: their records are empty, so the types of the XML are kept.
    int count = 0;
    ar >> count;
    if (count < 0)
      throw CArchiveException(CArchiveException::badIndex, {}, StrFormat("%d opening types", count));
    // External shading types replace those of the XML; without a shading library a file carrying
    // some cannot be read.
    if (m_pExtShades) {
      m_pExtShades->Serialize(ar);
    } else {
      ar >> count;
      if (count != 0)
        throw CArchiveException(CArchiveException::badClass, {},
                                StrFormat("%d external shading types in the archive", count));
    }
    // Room types replace those of the XML; without a room type list a file carrying some cannot be
    // read.
    if (m_pRoomTypes) {
      m_pRoomTypes->Serialize(ar);
    } else {
      ar >> count;
      if (count != 0)
        throw CArchiveException(CArchiveException::badClass, {}, StrFormat("%d room types in the archive", count));
    }
    // Day schedules: their records carry no id, so the schedules of the XML are kept; the records
    // are read only to check the archive.
    ar >> count;
    if (count < 0)
      throw CArchiveException(CArchiveException::badIndex, {}, StrFormat("%d day schedules", count));
    ar.CheckCount(static_cast<uint64_t>(count), 6); // version, empty name, empty count at least
    for (int i = 0; i < count; ++i) {
      CDaySch dropped;
      dropped.Serialize(ar);
    }
  }
  ar.Close();
  if (m_pRoomTypes)
    m_pRoomTypes->AfterRead();
  return true;
}

bool TWorkSet::OpenWsFile(const std::string& path, int flag) {
  CFile file;
  if (!file.Open(ProjectPath(path), CFile::modeRead | CFile::typeBinary)) {
    m_structLib.Clear();
    m_structLib.Init();
    return false;
  }
  bool ok = false;
  try {
    ok = OpenWsFile(file, flag);
  } catch (const CException& e) {
    AfxMessageBox(e.GetErrorMessage());
    ok = false;
  }
  file.Abort();
  if (!ok)
    AfxMessageBox(kReadFailed, MB_ICONSTOP);
  return ok;
}

bool TWorkSet::SaveWsFile(CFile& file, int flag) const {
  auto* self = const_cast<TWorkSet*>(this); // the group names change for the write and back
  CArchive ar(&file, CArchive::store, 4096);
  ar << kWrittenVersion;
  SaveMarkup();
  ar << m_sReserved[0] << m_sReserved[1] << m_sReserved[2] << m_sMarkup << m_sStdName;
  for (double d : m_dReserved)
    ar << d;
  self->ModifyWorksetFor06();
  try {
    m_matLib >> ar;
    m_structLib >> ar;
  } catch (...) {
    self->UpdWorkset();
    throw;
  }
  self->UpdWorkset();
  if (flag == 0)
    self->m_curEnvSetting.Serialize(ar);
  ar.Close();
  return true;
}

bool TWorkSet::SaveWsFile(const std::string& path, int flag) const {
  CFile file;
  if (!file.Open(ProjectPath(path), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    return false;
  bool ok = false;
  try {
    // The file is built in memory and put in place whole by Close.
    ok = SaveWsFile(file, flag);
    if (ok)
      file.Close();
  } catch (const CException& e) {
    AfxMessageBox(e.GetErrorMessage());
    ok = false;
  }
  if (!ok) {
    file.Abort(); // nothing written: the previous file stays
    AfxMessageBox(kSaveFailed, MB_ICONSTOP);
  }
  return ok;
}

// ---- Folder and default files ----

bool TWorkSet::Open(const char* folder, int flag) {
  if (!folder || !*folder)
    return false;
  std::string path = ProjectPath(folder);
  if (path.back() != '/' && path.back() != '\\')
    path += '/';
  SetPath(path.c_str());
  return OpenWsFile(path + kWsName, flag);
}

bool TWorkSet::Save(int flag) const {
  if (m_sPath.empty())
    return false;
  return SaveWsFile(ProjectPath(m_sPath) + kWsName, flag);
}

bool TWorkSet::LoadDefault() {
  const bool ok = OpenWsFile(g_sAppRoot + "sys\\qel_workset.ws_", InitOnlyWorkset());
  m_curEnvSetting.LoadDefaultQXCS();
  return ok;
}

void TWorkSet::LoadDefaultSystemIDD() {
  if (m_pSimDocs)
    m_pSimDocs->LoadDefaultSystemIDD();
}

void TWorkSet::LoadDefaultPlantIDD() {
  if (m_pSimDocs)
    m_pSimDocs->LoadDefaultPlantIDD();
}

// ---- The constructions exchange file ----

bool TWorkSet::SaveWsxFile(CFile& file) const {
  auto* self = const_cast<TWorkSet*>(this);
  CArchive ar(&file, CArchive::store, 4096);
  ar << std::string(kWsxHeader) << static_cast<unsigned short>(1) << 0 << 0;
  self->ModifyWorksetFor06();
  try {
    m_matLib >> ar;
    m_structLib >> ar;
    CMarkup xml;
    xml.AddElem("Root");
    xml.IntoElem();
    SaveSturctEx(xml);
    SaveList(xml, "WinStructTrans", m_winStructTrans, false);
    ar << xml.GetDoc();
  } catch (...) {
    self->UpdWorkset();
    throw;
  }
  self->UpdWorkset();
  ar.Close();
  return true;
}

bool TWorkSet::SaveWsxFile(const std::string& path) const {
  CFile file;
  if (!file.Open(ProjectPath(path), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
    return false;
  try {
    SaveWsxFile(file);
    file.Close();
    return true;
  } catch (const CException&) {
    file.Abort();
    return false;
  }
}

bool TWorkSet::OpenWsxFile(CFile& file) {
  m_matLib.Clear();
  m_structLib.Clear();
  CArchive ar(&file, CArchive::load, 4096);
  std::string header;
  ar >> header;
  if (header != kWsxHeader)
    return false;
  unsigned short fileVersion = 0;
  int unused1 = 0, unused2 = 0;
  ar >> fileVersion >> unused1 >> unused2;
  ReadGroupTag(ar);
  m_matLib << ar;
  ReadGroupTag(ar);
  m_structLib << ar;
  XList<CStructDatEx> structEx(1);
  if (fileVersion > 0) {
    std::string text;
    ar >> text;
    CMarkup xml(text);
    if (xml.FindElem("Root")) {
      xml.IntoElem();
      ReadStructExList(xml, structEx);
      LoadList(xml, "WinStructTrans", m_winStructTrans, false);
    }
  }
  UpdWorkset();
  ar.Close();
  SetupMaterialPt();
  // After the layers are linked, so that records asking for K and D computed get real values.
  LoadStructEx(structEx);
  m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&m_structLib);
  return true;
}

bool TWorkSet::OpenWsxFile(const std::string& path) {
  CFile file;
  if (!file.Open(ProjectPath(path), CFile::modeRead | CFile::typeBinary))
    return false;
  bool ok = false;
  try {
    ok = OpenWsxFile(file);
  } catch (const CException&) {
    ok = false; // a damaged file answers false; what was read so far stays
  }
  file.Abort();
  return ok;
}

// ---- The library table folder ----

std::string TWorkSet::GetDbfsDir() { return g_sAppRoot + "StrucLib\\"; }

bool TWorkSet::OpenDbfs(const std::string& folder) {
  if (!m_matLib.OpenMatLib(folder + "MATERIAL.DBF") || !m_structLib.OpenStructLib(folder + "STRUCTURE.DBF", m_matLib))
    return false;
  SetupMaterialPt();
  m_curEnvSetting.GetDefaultEnclosureAr().GetFromStructLib(&m_structLib);
  return true;
}

bool TWorkSet::SaveDbfs(const char* folder) {
  if (!folder)
    return m_matLib.Save(true) && m_structLib.Save(false);
  return m_matLib.Save(std::string(folder) + "MATERIAL.DBF", true) &&
         m_structLib.Save(std::string(folder) + "STRUCTURE.DBF", false);
}

// CPrMgr.h - the schema of the simulation input: units, commands with their keywords and
// code-words, and the reserved names; read from its XML file, kept in a cache file beside it.
//
// The DOE-2 input consists of commands (object classes), keywords (property classes) and code-words
// (keys). The reserved names (CKC) are every command, keyword and code-word name and abbreviation
// and the names listed under "CKCs", in their unique-name form (CPrObject::GetUniqueName), ascending
// by code-page-936 bytes; an object may not take one of them as its name.
//
// XML file: "root" ("Name") with the children "UnitTable", "CKCs" and "Objects", looked for in this
// order, each search going forward from the last found. Cache file ".PrMgr": the text "PrMgr", a
// version byte 1, then the manager record: version byte 1, Name, the units, the reserved names and
// the command records, each list behind its 32-bit count. The XML file is the master; the cache
// serves when it is missing or unreadable, and is rewritten after every XML load.
//
// The system holds two managers, one for the air-side systems and one for the plant; the start-up
// fills them and they are read-only afterwards.
#pragma once

#include "simulation/CPrObjectClass.h"
#include "simulation/CPrUnit.h"

#include "foundation/DStack.h"

#include "base/CObject.h"
#include "base/Cp936.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CMarkup;

class CPrMgr : public CObject {
  DECLARE_SERIAL(CPrMgr)

public:
  static constexpr std::uint8_t g_iVersion = 1;
  // The head of the cache file.
  static const char* const g_szFileHead;
  // The owner of commands made without a schema; it stays empty.
  static CPrMgr g_Null;

  CPrMgr();
  ~CPrMgr() override;
  CPrMgr(const CPrMgr&) = delete;
  CPrMgr& operator=(const CPrMgr&) = delete;

  const std::string& GetName() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }
  // Empties everything: name, units, reserved names, commands (the file name stays).
  void Clear();
  bool IsEmpty() const { return m_units.empty() && m_classes.empty() && m_ckcs.empty() && m_sName.empty(); }

  int GetUnitCount() const { return static_cast<int>(m_units.size()); }
  const CPrUnit* GetUnit(int i) const { return m_units.at(static_cast<std::size_t>(i)).get(); }
  void AppendUnit(std::unique_ptr<CPrUnit> unit) { m_units.push_back(std::move(unit)); }
  // First unit of that SI (IP) name, byte for byte; null when none.
  const CPrUnit* FindUnitBySi(std::string_view name) const;
  const CPrUnit* FindUnitByIp(std::string_view name) const;

  int GetObjectClassCount() const { return static_cast<int>(m_classes.size()); }
  CPrObjectClass* GetObjectClass(int i) const { return m_classes.at(static_cast<std::size_t>(i)).get(); }
  // Appends a command made for this schema.
  CPrObjectClass& AppendObjectClass();
  // First command of that Name; null when none.
  CPrObjectClass* FindObjectClass(std::string_view name) const;
  // Appends (the stack is not emptied) every command whose references hold the tag, in order.
  void FindAllObjectClassByReference(std::string_view tag, DStack<CPrObjectClass>& stack) const;

  using CkcSet = std::set<std::string, Cp936Less>;
  const CkcSet& GetDefindedCKCs() const { return m_ckcs; }
  // The stored reserved name equal to the unique-name form of `name`, or null; an empty name counts
  // as found (an empty text).
  const std::string* FindDefindedCKC(std::string_view name) const;
  // Adds the unique-name form of `name` unless FindDefindedCKC finds it; true when added (an empty
  // name is never added).
  bool AppendDefindedCKC(std::string_view name);

  // Reads the schema from an XML document positioned at its top. Units and commands are emptied
  // first (the reserved names stay); false when there is no "root".
  bool LoadFrom(CMarkup& xml);
  // Writes the schema as a new "root" element.
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

  // Reads a cache file. A file of another kind, of a newer version or damaged is refused with its
  // message (shown when `showMessages`; the exception's own report always) and leaves the schema
  // empty; a file that cannot be opened gives false without a message.
  bool ReadFrom(std::string_view path, bool showMessages);
  // Writes a cache file whole or not at all; with `keepBackup` an existing file is first kept as
  // path + ".bak".
  bool WriteTo(std::string_view path, bool showMessages, bool keepBackup);
  // WriteTo on the file name; false when it is empty.
  bool WriteFile(bool showMessages, bool keepBackup);
  void SetFileName(std::string_view path) { m_sFileName = std::string(path); }
  // The last file the schema was read from or written to.
  const std::string& GetFileName() const { return m_sFileName; }
  // Loads the schema from its XML file and, with `refresh`, refreshes the cache file: `cacheTo`, or
  // the one beside the XML file (GetPrMgrFileName) when it is empty. With `useCache` a cache serves
  // when the XML file cannot be read: `cacheTo` first, then the one beside the XML file. Once loaded,
  // the file name is that of the cache beside the XML file.
  bool LoadFromXml(std::string_view path, bool useCache, std::string_view cacheTo = {}, bool refresh = true);

  // The folder part of a path with its separator (up to the last "\", else the last "/"); empty
  // without either.
  static std::string GetPath(std::string_view path);
  // The path with its file name's extension (if any) replaced by ".PrMgr".
  static std::string GetPrMgrFileName(std::string_view path);

  // ---- Documentation pages ----
  // The file name's bare name: between its last separator and its last full stop; empty without
  // either.
  std::string GetFileNameNoPath() const;
  // The base folder of the pages, folder + "html\" + bare name + "\", made with the documentation
  // folder when missing; empty when the folder or the bare name is empty.
  std::string GetBaseDir() const;
  // The same without making anything.
  std::string GetBaseDirPath() const;
  // A folder (ending with a separator) the pages go under instead of the schema's own "html\" -
  // the user's cache, as the installation stays unchanged at run time; empty for the schema's own.
  void SetHtmlFolder(std::string_view folder) { m_sHtmlFolder = std::string(folder); }
  // The written page of that name: in the pages' folder, else (with a folder of the user's set) the
  // one the installation ships beside the schema; empty when neither exists.
  std::string FindPage(const std::string& page) const;
  // Bare name + ".htm"; empty without a bare name.
  std::string GetIndexFileNameNoPath() const;
  // The index page of the commands (written once).
  void WriteIndexHtml() const;
  // The index page, then every command's page with its keyword pages (each written once).
  void WriteSubHtml() const;
  // The older flat pages, one per command, in the documentation folder.
  void WriteHtml() const;
  // A check of the schema files: reads "SYSTEM_IDD.xml" of CPrDoc::g_sPath and writes it back as
  // its cache file and as "SYSTEM_IDD--1.xml".
  static void Test();

private:
  std::string m_sName;
  std::vector<std::unique_ptr<CPrUnit>> m_units;
  CkcSet m_ckcs;
  std::vector<std::unique_ptr<CPrObjectClass>> m_classes;
  std::string m_sFileName;
  std::string m_sHtmlFolder;
};

// The two schemas of the system: air-side systems ("sys\SYSTEM_IDD.xml") and plant
// ("sys\PLANT_IDD.xml"). Filled at start-up, emptied at unload.
extern CPrMgr g_SystemPrMgr;
extern CPrMgr g_PlantPrMgr;

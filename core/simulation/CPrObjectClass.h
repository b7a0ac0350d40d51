// CPrObjectClass.h - one command of the simulation input schema: its keywords, how many objects a
// document holds, whether they carry names, and the tags by which keywords refer to its objects.
//
// XML: element "Object" with "Name", "TrueName", "ChsName", "Abbr", "Note", "Web", "MaxCount",
// "MaxRepeatCount", "Required", "NeedName", "Group", "PreObjec" and the children "References"
// ("Reference" with "Name") and "Propertys" ("Property"). Cache record: version byte 1, flags,
// the six texts, MaxCount, MaxRepeatCount, Group, PreObjec, the references, the keyword records.
#pragma once

#include "simulation/CPrPropertyClass.h"

#include "base/CObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CMarkup;
class CPrMgr;
class CStdioFile;

class CPrObjectClass : public CObject {
  DECLARE_SERIAL(CPrObjectClass)

public:
  static constexpr std::uint8_t g_iVersion = 1;
  // The owner of keywords made without a command; it stays empty.
  static CPrObjectClass g_Null;

  enum : std::uint32_t {
    kRequired = 1, // a document keeps at least one object of the class
    kNeedName = 2, // objects of the class carry a name
  };

  // A command without a schema (its owner is CPrMgr::g_Null).
  CPrObjectClass();
  // A command of `owner`: MaxCount 0, MaxRepeatCount 1, empty texts, no flags, empty lists.
  explicit CPrObjectClass(CPrMgr& owner);
  ~CPrObjectClass() override;
  CPrObjectClass(const CPrObjectClass&) = delete;
  CPrObjectClass& operator=(const CPrObjectClass&) = delete;

  CPrMgr* GetMgr() const { return m_owner; }

  bool IsRequired() const { return (m_flags & kRequired) != 0; }
  void SetRequired(bool on) { SetFlag(kRequired, on); }
  bool IsNeedName() const { return (m_flags & kNeedName) != 0; }
  void SetNeedName(bool on) { SetFlag(kNeedName, on); }
  std::uint32_t GetFlags() const { return m_flags; }

  const std::string& GetName() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }
  // The command the input file writes: TrueName, or Name when it is empty.
  const std::string& GetTrueName() const { return m_sTrueName.empty() ? m_sName : m_sTrueName; }
  const std::string& GetTrueNameField() const { return m_sTrueName; }
  void SetTrueName(std::string name) { m_sTrueName = std::move(name); }
  const std::string& GetChsName() const { return m_sChsName; }
  void SetChsName(std::string name) { m_sChsName = std::move(name); }
  const std::string& GetAbbr() const { return m_sAbbr; }
  void SetAbbr(std::string abbr) { m_sAbbr = std::move(abbr); }
  const std::string& GetNote() const { return m_sNote; }
  void SetNote(std::string note) { m_sNote = std::move(note); }
  // The help page reference of the schema file (GetWeb gives the page to show).
  const std::string& GetWebRef() const { return m_sWeb; }
  void SetWebRef(std::string web) { m_sWeb = std::move(web); }
  // Objects a document holds; 1 marks a class with a single object.
  int GetMaxCount() const { return m_iMaxCount; }
  void SetMaxCount(int n) { m_iMaxCount = n; }
  bool IsUniqueObject() const { return m_iMaxCount == 1; }
  // How often the repeating keywords of an object may repeat.
  int GetMaxRepeatCount() const { return m_iMaxRepeatCount; }
  void SetMaxRepeatCount(int n) { m_iMaxRepeatCount = n; }
  const std::string& GetGroup() const { return m_sGroup; }
  void SetGroup(std::string group) { m_sGroup = std::move(group); }
  const std::string& GetPreObjec() const { return m_sPreObjec; }
  void SetPreObjec(std::string text) { m_sPreObjec = std::move(text); }

  const std::vector<std::string>& GetReferences() const { return m_references; }
  void AppendReference(std::string tag) { m_references.push_back(std::move(tag)); }
  // A reference equals the tag.
  bool HasReference(std::string_view tag) const;

  int GetPropertyClassCount() const { return static_cast<int>(m_properties.size()); }
  CPrPropertyClass* GetPropertyClass(int i) const { return m_properties.at(static_cast<std::size_t>(i)).get(); }
  // Appends a keyword made for this class.
  CPrPropertyClass& AppendPropertyClass();
  // First keyword of that Name; null when none.
  CPrPropertyClass* FindPropertyClass(std::string_view name) const;
  // Keywords that are both Required and Repeat.
  int GetRepeatPropCount() const;

  // Reads the current "Object" element; adds Name and Abbr (and those of its keywords) to the
  // schema's reserved names.
  bool LoadFrom(CMarkup& xml);
  // Writes the current "Object" element.
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

  // ---- Documentation pages ----
  // "<Name>.htm"; empty when Name holds "*".
  std::string GetSubHtmlFileName() const;
  // The class page when it exists, else the web address.
  std::string GetWeb() const;
  // The class page's content, then (with `withKeywordPages`) the keyword pages.
  void WriteSubHtml(CStdioFile& file, bool withKeywordPages) const;
  // The class's part of a flat class page.
  void WriteHtml(CStdioFile& file) const;

private:
  void SetFlag(std::uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
  // The schema; null for a class made without one.
  CPrMgr* GetSchema() const;

  CPrMgr* m_owner;
  std::uint32_t m_flags = 0;
  std::string m_sName;
  std::string m_sTrueName;
  std::string m_sChsName;
  std::string m_sAbbr;
  std::string m_sNote;
  std::string m_sWeb;
  int m_iMaxCount = 0;
  int m_iMaxRepeatCount = 1;
  std::string m_sGroup;
  std::string m_sPreObjec;
  std::vector<std::string> m_references;
  std::vector<std::unique_ptr<CPrPropertyClass>> m_properties;
};

// CPrPropertyClass.h - one keyword of a command of the simulation input schema, with the rules on
// its values.
//
// Values are texts throughout: numbers are kept as the text of the number in SI units, and a
// keyword that takes two or more values (MaxCount >= 2) keeps them as one list text separated by
// ",". The schema file states bounds and the plain default in the unit's IP form; reading converts
// them to SI and writing back to IP. An empty bound is no bound, an empty Default no plain default.
//
// XML: element "Property" with "Name", "ChsName", "Abbr", "Note", "Web", "Required", "MaxCount",
// "Repeat", "OutputBdl", "KeyWithImg", "Group", "SiUnits" or "IpUints", "Type", "Minimum",
// "MinimumG", "Maximum", "MaximumL", "Default", "ObjectList", and the children "Defaults" and
// "Keys". Cache record: version byte 1, flags, the five texts, MaxCount, Group, the unit's IP name,
// type (16 bits), the five bound and default texts, the conditional defaults, the keys, ObjectList.
#pragma once

#include "simulation/CPrDefault.h"
#include "simulation/CPrKey.h"

#include "base/CObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CArchive;
class CMarkup;
class CPrMgr;
class CPrObject;
class CPrObjectClass;
class CPrUnit;
class CStdioFile;

class CPrPropertyClass : public CObject {
  DECLARE_SERIAL(CPrPropertyClass)

public:
  static constexpr std::uint8_t g_iVersion = 1;
  // Shown in place of a value when the selected objects hold different values.
  static const char* const g_pszMultiValue;

  enum TValueType : int { Unknown = 0, Int = 1, Real = 2, Text = 3, Choice = 4, ObjectList = 5, Date = 6 };

  // Flag bits.
  enum : std::uint32_t {
    kRequired = 1,    // an object fills an empty value with the default
    kRepeat = 2,      // the keyword belongs to the repeating group of its command
    kNoOutputBdl = 4, // the keyword is not written to the input file
    kKeyWithImg = 8,  // the documentation shows a picture for each code-word
  };

  // A keyword without a command (its owner is CPrObjectClass::g_Null).
  CPrPropertyClass();
  // A keyword of `owner`: no flags, empty texts, MaxCount 0, no unit, type Unknown, empty lists.
  explicit CPrPropertyClass(CPrObjectClass& owner);
  ~CPrPropertyClass() override;
  CPrPropertyClass(const CPrPropertyClass&) = delete;
  CPrPropertyClass& operator=(const CPrPropertyClass&) = delete;

  // ---- Flags ----
  bool IsRequired() const { return (m_flags & kRequired) != 0; }
  void SetRequired(bool on) { SetFlag(kRequired, on); }
  bool IsRepeat() const { return (m_flags & kRepeat) != 0; }
  void SetRepeat(bool on) { SetFlag(kRepeat, on); }
  bool IsRepeatAndRequired() const { return (m_flags & (kRequired | kRepeat)) == (kRequired | kRepeat); }
  // True when the keyword is written to the input file.
  bool IsOutputBdl() const { return (m_flags & kNoOutputBdl) == 0; }
  void SetOutputBdl(bool on) { SetFlag(kNoOutputBdl, !on); }
  bool IsKeyWithImg() const { return (m_flags & kKeyWithImg) != 0; }
  void SetKeyWithImg(bool on) { SetFlag(kKeyWithImg, on); }
  std::uint32_t GetFlags() const { return m_flags; }
  // MaxCount > 0.
  bool IsMultiValue() const { return m_iMaxCount > 0; }

  // ---- Description ----
  CPrObjectClass* GetObjectClass() const { return m_owner; }
  const std::string& GetName() const { return m_sName; }
  void SetName(std::string name) { m_sName = std::move(name); }
  const std::string& GetChsName() const { return m_sChsName; }
  void SetChsName(std::string name) { m_sChsName = std::move(name); }
  const std::string& GetAbbr() const { return m_sAbbr; }
  void SetAbbr(std::string abbr) { m_sAbbr = std::move(abbr); }
  const std::string& GetNote() const { return m_sNote; }
  void SetNote(std::string note) { m_sNote = std::move(note); }
  // The help page reference of the schema file (GetWeb gives the page to show).
  const std::string& GetWebRef() const { return m_sWeb; }
  void SetWebRef(std::string web) { m_sWeb = std::move(web); }
  int GetMaxCount() const { return m_iMaxCount; }
  void SetMaxCount(int n) { m_iMaxCount = n; }
  const std::string& GetGroup() const { return m_sGroup; }
  void SetGroup(std::string group) { m_sGroup = std::move(group); }
  const CPrUnit* GetUnit() const { return m_unit; }
  void SetUnit(const CPrUnit* unit) { m_unit = unit; }
  TValueType GetType() const { return m_type; }
  void SetType(TValueType type) { m_type = type; }
  // Bounds and plain default, SI; empty: none.
  const std::string& GetMinimum() const { return m_sMinimum; }
  void SetMinimum(std::string v) { m_sMinimum = std::move(v); }
  const std::string& GetMinimumG() const { return m_sMinimumG; }
  void SetMinimumG(std::string v) { m_sMinimumG = std::move(v); }
  const std::string& GetMaximum() const { return m_sMaximum; }
  void SetMaximum(std::string v) { m_sMaximum = std::move(v); }
  const std::string& GetMaximumL() const { return m_sMaximumL; }
  void SetMaximumL(std::string v) { m_sMaximumL = std::move(v); }
  const std::string& GetDefault() const { return m_sDefault; }
  void SetDefault(std::string v) { m_sDefault = std::move(v); }
  // For type ObjectList: the reference tag of the classes whose objects the keyword may name.
  const std::string& GetObjectListTag() const { return m_sObjectList; }
  void SetObjectListTag(std::string tag) { m_sObjectList = std::move(tag); }

  int GetDefaultCount() const { return static_cast<int>(m_defaults.size()); }
  const CPrDefault& GetConditionalDefault(int i) const { return *m_defaults.at(static_cast<std::size_t>(i)); }
  void AppendDefault(std::unique_ptr<CPrDefault> def) { m_defaults.push_back(std::move(def)); }
  int GetKeyCount() const { return static_cast<int>(m_keys.size()); }
  const CPrKey& GetKey(int i) const { return *m_keys.at(static_cast<std::size_t>(i)); }
  void AppendKey(std::unique_ptr<CPrKey> key) { m_keys.push_back(std::move(key)); }

  // First key whose Name (ChsName) equals the text, byte for byte; null when none.
  const CPrKey* FindKeyByName(std::string_view name) const;
  const CPrKey* FindKeyByChsName(std::string_view chsName) const;
  // Abbr, or Name when Abbr is empty.
  const std::string& GetAbbreviation() const { return m_sAbbr.empty() ? m_sName : m_sAbbr; }
  // ChsName followed by "(", the unit's SI name and ")" when the unit has an SI name.
  std::string GetChsNameAddUnit() const;
  // For Int and Real: "lower ~ upper", each bound as stored (SI), "-∞" / "+∞" when missing; empty
  // for the other types.
  std::string GetRangeTip() const;
  // The keyword's default for one object: the plain Default, else the Value of the first
  // conditional default the object meets, else empty. The conditions read the object's values,
  // which may be defaults themselves; a default that comes round to itself is empty.
  std::string GetDefaultValue(const CPrObject& obj) const;
  // The text equals GetDefaultValue (obj) exactly.
  bool IsDefaultValue(std::string_view text, const CPrObject& obj) const;

  // "Unknown", "Int", "Real", "Text", "Choice", "ObjectList", "Date", compared without regard to
  // case; any other text is Unknown, any other value "Unknown".
  static TValueType GetValueType(std::string_view text);
  static const char* GetValueTypeDesc(int type);

  // ---- Value rules ----
  // Whether a value (a list when MaxCount >= 2) may be stored.
  bool IsValidateValue(std::string_view text) const;
  bool IsValidateValue1(std::string_view text) const;
  // Rewrites numbers in their "%g" / "%d" form; false (text unchanged) for other types and for a
  // text (a piece of a list) that is not one number of the keyword's type.
  bool CorrectValue(std::string& text) const;
  bool CorrectValue1(std::string& text) const;
  // The text shown for a stored value: dates with digits ("1-31"), code-words by their caption.
  std::string GetValueDisplay(std::string_view value) const;
  std::string GetValueDisplay1(std::string_view value) const;
  // The stored value for a shown text; `current` is the value before. "[多样]" keeps the current
  // value and answers false; in a list of values, a piece the keyword refuses leaves the whole value
  // unchanged and answers false. The object lets a keyword of type ObjectList take the name of an object
  // of its document that carries the keyword's tag.
  bool GetValueByDisplay(std::string_view display, std::string& value, std::string_view current,
                         const CPrObject* obj) const;
  bool GetValueByDisplay1(std::string_view display, std::string& value, std::string_view current,
                          const CPrObject* obj) const;
  // Appends the choices that the list does not hold yet - the captions of the keys, then for type
  // ObjectList the names of the objects of obj's document that carry the tag, in the document's
  // order; false when one was there already.
  bool GetValueDisplayList(std::vector<std::string>& list, const CPrObject* obj) const;
  // Appends the entries that create a referenced object, "[新建:<ChsName>]<name>" for every command
  // of the schema that carries the tag, with the name a new object of it would get in obj's
  // document; false when one was there already. True and nothing added unless the keyword names
  // objects and an object is given.
  bool GetNewValueDisplayList(std::vector<std::string>& list, const CPrObject* obj) const;

  // Converts a number of the schema file (IP) to SI in place: false, unchanged, without unit or for
  // an empty text.
  bool ConvertUnit2SI(std::string& text) const;
  // The IP text of a stored SI number; the text itself without unit or when empty.
  std::string ConvertUnit2IP(std::string_view text) const;

  // The list rule of list values (see foundation/ListText.h).
  static void SplitString(std::string_view text, std::vector<std::string>& list, char separator, bool skipEmpty);
  static void CombString(const std::vector<std::string>& list, std::string& result, char separator,
                         bool skipEmpty);

  // ---- Files ----
  // Reads the current "Property" element; adds Name, Abbr and the code-words to the manager's
  // reserved names.
  bool LoadFrom(CMarkup& xml);
  // Writes the current "Property" element.
  bool SaveTo(CMarkup& xml) const;
  void Serialize(CArchive& ar) override;

  // ---- Documentation pages ----
  // "<class>--<keyword>.htm" with every "/" replaced by "_"; empty when a name holds "*".
  std::string GetSubHtmlFileName() const;
  // The keyword's page when it exists, else the class's web address, "#" and the abbreviation.
  std::string GetWeb() const;
  // The keyword page's content, and the keyword's part of a flat class page.
  void WriteSubHtml(CStdioFile& file) const;
  void WriteHtml(CStdioFile& file) const;

private:
  void SetFlag(std::uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }
  // Type ObjectList with a tag, and an object whose document holds the objects it may name.
  bool NamesObjects(const CPrObject* obj) const;
  // The schema the keyword belongs to; null for a keyword made without one.
  CPrMgr* GetSchema() const;
  void AddReservedName(const std::string& name) const;
  // Lower and upper bounds of validation.
  bool MeetsBounds(double x) const;
  void WriteChoiceTable(CStdioFile& file, bool withImages) const;

  CPrObjectClass* m_owner;
  std::uint32_t m_flags = 0;
  std::string m_sName;
  std::string m_sChsName;
  std::string m_sAbbr;
  std::string m_sNote;
  std::string m_sWeb;
  int m_iMaxCount = 0;
  std::string m_sGroup;
  const CPrUnit* m_unit = nullptr;
  TValueType m_type = Unknown;
  std::string m_sMinimum;
  std::string m_sMinimumG;
  std::string m_sMaximum;
  std::string m_sMaximumL;
  std::string m_sDefault;
  std::vector<std::unique_ptr<CPrDefault>> m_defaults;
  std::vector<std::unique_ptr<CPrKey>> m_keys;
  std::string m_sObjectList;
};

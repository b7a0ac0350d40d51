// CPrPropertyClass.cpp - schema keywords: lookups, value rules, unit conversion, XML and cache record.
#include "simulation/CPrPropertyClass.h"

#include "simulation/CPrDate.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "simulation/CPrObjectClass.h"
#include "simulation/CPrUnit.h"
#include "simulation/SchemaArchive.h"

#include "foundation/ListText.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>

// Describes one keyword of the schema and applies its rules to value texts: checking, tidying,
// translating between stored and shown forms, and finding the default for an object. A value is a
// single text; from a MaxCount of 2 on it is a comma list, which the public methods split and hand
// piece by piece to their counterparts ending in 1. Limits and the fixed default are held in SI:
// LoadFrom converts them from IP, SaveTo converts them back, and the cache record keeps them as
// held. The owning command leads to the schema, which supplies units and collects reserved names,
// so the owner must be known before reading.
IMPLEMENT_SERIAL(CPrPropertyClass, CObject, 1)

const char* const CPrPropertyClass::g_pszMultiValue = "[多样]";

namespace {

// Indexed by TValueType, so the texts must stand in the order of the enumerators. The cache record
// stores the bare number, so a new order would also change the meaning of records already written.
const char* const kTypeTexts[] = {"Unknown", "Int", "Real", "Text", "Choice", "ObjectList", "Date"};

// Version byte and two empty texts; version byte, an empty text and a count.
constexpr std::uint64_t kKeyRecordMinBytes = 3;
constexpr std::uint64_t kDefaultRecordMinBytes = 6;

// Characters a value may not hold: they delimit values and lists in the input language.
constexpr std::string_view kListBreakers = "[]()=\t\n";
constexpr std::string_view kValueBreakers = "[]()= \t\n";

bool HasAnyOf(std::string_view text, std::string_view chars) {
  return text.find_first_of(chars) != std::string_view::npos;
}

bool IsTrue(const std::string& attribute) { return EqualsNoCase(attribute, "true"); }

// A value read whole: nothing for a text that is not one finite number ("abc", "1,5", "nan"), nor
// for an int keyword's text that is no whole number ("24.9"), so that no leading digits pass.
std::optional<double> ReadValue(std::string_view text, bool whole) {
  if (!whole)
    return ParseFiniteDouble(text);
  int n = 0;
  return ParseWholeInt(text, n) ? std::optional<double>(n) : std::nullopt;
}

} // namespace

CPrPropertyClass::CPrPropertyClass() : m_owner(&CPrObjectClass::g_Null) {}

CPrPropertyClass::CPrPropertyClass(CPrObjectClass& owner) : m_owner(&owner) {}

CPrPropertyClass::~CPrPropertyClass() = default;

// The way to the schema goes through the owning command. A keyword of CPrObjectClass::g_Null
// arrives at the shared empty manager, which counts as no schema.
CPrMgr* CPrPropertyClass::GetSchema() const {
  CPrMgr* schema = m_owner ? m_owner->GetMgr() : nullptr;
  return schema == &CPrMgr::g_Null ? nullptr : schema;
}

void CPrPropertyClass::AddReservedName(const std::string& name) const {
  // A keyword made without a schema has no reserved names to add to (the shared empty manager that
  // stands as its owner stays empty).
  if (CPrMgr* schema = GetSchema())
    schema->AppendDefindedCKC(name);
}

// ---- Lookups ----

const CPrKey* CPrPropertyClass::FindKeyByName(std::string_view name) const {
  for (const auto& key : m_keys)
    if (key->GetName() == name)
      return key.get();
  return nullptr;
}

const CPrKey* CPrPropertyClass::FindKeyByChsName(std::string_view chsName) const {
  // When two keys share a shown name the first one wins, so the second cannot be chosen by its
  // shown text.
  for (const auto& key : m_keys)
    if (key->GetChsName() == chsName)
      return key.get();
  return nullptr;
}

std::string CPrPropertyClass::GetChsNameAddUnit() const {
  if (m_unit && !m_unit->GetSIName().empty())
    return m_sChsName + "(" + m_unit->GetSIName() + ")";
  return m_sChsName;
}

std::string CPrPropertyClass::GetRangeTip() const {
  if (m_type != Int && m_type != Real)
    return {};
  // The literal in the last branch makes the whole expression a temporary string, which lives as
  // long as the reference bound to it. Inclusive and strict limits look alike in the tip: Minimum
  // 0 with MaximumL 10 shows "0 ~ 10".
  const std::string& lower = !m_sMinimum.empty() ? m_sMinimum : !m_sMinimumG.empty() ? m_sMinimumG : "-∞";
  const std::string& upper = !m_sMaximum.empty() ? m_sMaximum : !m_sMaximumL.empty() ? m_sMaximumL : "+∞";
  return lower + " ~ " + upper;
}

CPrPropertyClass::TValueType CPrPropertyClass::GetValueType(std::string_view text) {
  // The loop starts after Unknown, so the text "Unknown" and a text that is in no entry end in the
  // same result.
  for (int t = Int; t <= Date; ++t)
    if (EqualsNoCase(text, kTypeTexts[t]))
      return static_cast<TValueType>(t);
  return Unknown;
}

const char* CPrPropertyClass::GetValueTypeDesc(int type) {
  // A number outside the table is answered with "Unknown" instead of reading past its end.
  return type >= Unknown && type <= Date ? kTypeTexts[type] : kTypeTexts[Unknown];
}

// ---- Value rules ----

bool CPrPropertyClass::IsValidateValue(std::string_view text) const {
  if (HasAnyOf(text, kListBreakers))
    return false;
  if (m_iMaxCount <= 0 && text.find(',') != std::string_view::npos)
    return false;
  if (m_type != Date && text.find(' ') != std::string_view::npos)
    return false;
  if (m_iMaxCount < 2)
    return IsValidateValue1(text);
  std::vector<std::string> pieces;
  // Empty pieces are kept, so "1,,3" fails for a Real keyword at its middle piece instead of
  // passing as two numbers.
  SplitString(text, pieces, ',', false);
  for (const std::string& piece : pieces)
    if (!IsValidateValue1(piece))
      return false;
  return true;
}

bool CPrPropertyClass::MeetsBounds(double x) const {
  // A bound is a number of the schema; one that is no number admits no value, so that nothing
  // passes a check that was not made.
  const auto bound = [](const std::string& text) { return ParseFiniteDouble(text); };
  // The inclusive limit takes precedence: MinimumG counts only while Minimum is empty, and
  // MaximumL only while Maximum is. With Minimum 0 and MaximumL 1, 0 passes and 1 does not; an
  // empty pair leaves that side open.
  if (!m_sMinimum.empty()) {
    const std::optional<double> b = bound(m_sMinimum);
    if (!b || x < *b)
      return false;
  } else if (!m_sMinimumG.empty()) {
    const std::optional<double> b = bound(m_sMinimumG);
    if (!b || !(x > *b))
      return false;
  }
  if (!m_sMaximum.empty()) {
    const std::optional<double> b = bound(m_sMaximum);
    if (!b || x > *b)
      return false;
  } else if (!m_sMaximumL.empty()) {
    const std::optional<double> b = bound(m_sMaximumL);
    if (!b || !(x < *b))
      return false;
  }
  return true;
}

bool CPrPropertyClass::IsValidateValue1(std::string_view text) const {
  if (HasAnyOf(text, kValueBreakers))
    return false;
  if (m_type == Real || m_type == Int) {
    const std::optional<double> v = ReadValue(text, m_type == Int);
    return v && MeetsBounds(*v);
  }
  // Types without numbers are judged by their characters alone; a Choice is not compared with its
  // keys here.
  return true;
}

bool CPrPropertyClass::CorrectValue1(std::string& text) const {
  // False means that nothing was rewritten, which is also the answer for types that hold no
  // number, so it is not by itself a sign of a bad value.
  if (m_type != Real && m_type != Int)
    return false;
  const std::optional<double> v = ReadValue(text, m_type == Int);
  if (!v)
    return false;
  // Six significant digits are kept for a Real: "12.50" becomes "12.5" and "1234567" becomes
  // "1.23457e+06".
  text = m_type == Real ? StrFormat("%g", *v) : StrFormat("%d", static_cast<int>(*v));
  return true;
}

bool CPrPropertyClass::CorrectValue(std::string& text) const {
  if (m_iMaxCount < 2)
    return CorrectValue1(text);
  std::vector<std::string> pieces;
  SplitString(text, pieces, ',', false);
  for (std::string& piece : pieces)
    if (!CorrectValue1(piece))
      return false;
  // The text is replaced only after every piece was rewritten; a failing piece returns earlier and
  // leaves the whole list as it came.
  CombString(pieces, text, ',', false);
  return true;
}

std::string CPrPropertyClass::GetValueDisplay1(std::string_view value) const {
  if (m_type == Date) {
    CPrDate date;
    // A stored text that cannot be read as a date is shown unchanged.
    return date.SetStr(value) ? date.GetDigitStr('-') : std::string(value);
  }
  if (m_type == Choice) {
    if (const CPrKey* key = FindKeyByName(value))
      return key->GetChsName();
    // A stored name that belongs to no key is shown as the first key; the stored value itself does
    // not change. Without keys the raw text is shown.
    return m_keys.empty() ? std::string(value) : m_keys.front()->GetChsName();
  }
  return std::string(value);
}

std::string CPrPropertyClass::GetValueDisplay(std::string_view value) const {
  if (m_iMaxCount < 2)
    return GetValueDisplay1(value);
  std::vector<std::string> pieces;
  SplitString(value, pieces, ',', false);
  for (std::string& piece : pieces)
    piece = GetValueDisplay1(piece);
  std::string shown;
  CombString(pieces, shown, ',', false);
  return shown;
}

bool CPrPropertyClass::GetValueByDisplay1(std::string_view display, std::string& value, std::string_view current,
                                          const CPrObject* obj) const {
  // The marker stands for differing values and is no value itself: the current text is kept and
  // the answer is false. With an empty current text the result is not touched.
  if (display == g_pszMultiValue) {
    if (!current.empty())
      value = std::string(current); // a copy first: the caller may pass its value as `current` too
    return false;
  }
  if (m_type == Date) {
    CPrDate date;
    date.SetDigitStr(display, '-');
    value = date.GetStr();
    return true;
  }
  if (m_type == Choice || m_type == ObjectList) {
    // A shown key name is stored as the key's Name. A text that matches no key is not refused yet
    // but goes on to the object names and the general check.
    if (const CPrKey* key = FindKeyByChsName(display)) {
      value = key->GetName();
      return true;
    }
  }
  // A keyword of type ObjectList also takes the name of an object of the document that carries its
  // tag.
  if (NamesObjects(obj)) {
    DStack<CPrObject> named;
    // Object names are tried before IsValidateValue, so a matching name is stored just as the
    // object carries it.
    obj->GetDoc().FindAllObjectByReference(m_sObjectList.c_str(), named);
    for (int i = 0; i < named.Length(); ++i) {
      if (named[i]->GetUniqueName() == display) {
        value = std::string(display);
        return true;
      }
    }
  }
  if (!IsValidateValue(display))
    return false;
  value = std::string(display);
  // CorrectValue only brings numbers into their normal form. Its result is not used, because it is
  // false for texts and choices too, which are already complete at this point.
  CorrectValue(value);
  return true;
}

bool CPrPropertyClass::GetValueByDisplay(std::string_view display, std::string& value, std::string_view current,
                                         const CPrObject* obj) const {
  if (m_iMaxCount < 2)
    return GetValueByDisplay1(display, value, current, obj);
  std::vector<std::string> shown, before;
  SplitString(display, shown, ',', false);
  SplitString(current, before, ',', false); // copies: `current` may be `value` itself
  bool all = true;
  // Results are gathered apart from the value, so that the early return below leaves the value
  // untouched.
  std::vector<std::string> results(shown.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // The marker keeps the old piece at the same position: with "1,2,3" stored, "[多样],5,6" gives
    // "1,5,6" and the answer false. Beyond the end of the old list there is nothing to keep, and
    // the piece stays empty.
    const std::string piece = i < before.size() ? before[i] : std::string();
    if (GetValueByDisplay1(shown[i], results[i], piece, obj))
      continue;
    all = false;
    // A piece the keyword refuses leaves the whole value as it was: storing the other pieces
    // alone would replace the user's list by one nobody typed.
    if (shown[i] != g_pszMultiValue)
      return false;
  }
  // Empty results are left out of the stored list, among them a marker that had no old piece.
  CombString(results, value, ',', true);
  return all;
}

namespace {

// Appends the text unless the list holds it; false when it did.
bool AppendNew(std::vector<std::string>& list, const std::string& text) {
  if (std::find(list.begin(), list.end(), text) != list.end())
    return false;
  list.push_back(text);
  return true;
}

} // namespace

bool CPrPropertyClass::NamesObjects(const CPrObject* obj) const {
  return m_type == ObjectList && !m_sObjectList.empty() && obj;
}

bool CPrPropertyClass::GetValueDisplayList(std::vector<std::string>& list, const CPrObject* obj) const {
  // Turns false when a text was already in the list, whether from the caller or from an earlier
  // step. AppendNew stands to the left of && below so that it still runs after the first repeat;
  // with the operands swapped, all later texts would be lost.
  bool fresh = true;
  if (m_type == Choice || m_type == ObjectList)
    for (const auto& key : m_keys)
      fresh = AppendNew(list, key->GetChsName()) && fresh;
  if (NamesObjects(obj)) {
    DStack<CPrObject> named;
    obj->GetDoc().FindAllObjectByReference(m_sObjectList.c_str(), named);
    for (int i = 0; i < named.Length(); ++i)
      fresh = AppendNew(list, named[i]->GetUniqueName()) && fresh;
  }
  return fresh;
}

bool CPrPropertyClass::GetNewValueDisplayList(std::vector<std::string>& list, const CPrObject* obj) const {
  // A keyword that cannot name objects adds nothing, and true then means only that no repeat was
  // met.
  if (!NamesObjects(obj))
    return true;
  bool fresh = true;
  const CPrDoc& doc = obj->GetDoc();
  DStack<CPrObjectClass> classes;
  // The manager is asked for classes here, not the document for objects, so a class is offered
  // even when the document holds no object of it yet.
  doc.GetMgr().FindAllObjectClassByReference(m_sObjectList, classes);
  for (int i = 0; i < classes.Length(); ++i) {
    const CPrObjectClass& cls = *classes[i];
    // A class shown as X with the free name Y gives "[新建:X]Y". IsValidateValue refuses brackets,
    // so the entry as a whole is not a value that can be stored.
    fresh = AppendNew(list, StrFormat("[新建:%s]%s", cls.GetChsName(), doc.GetUniqueObjectName(cls))) && fresh;
  }
  return fresh;
}

// ---- Defaults for an object ----

std::string CPrPropertyClass::GetDefaultValue(const CPrObject& obj) const {
  if (!m_sDefault.empty())
    return m_sDefault;
  // A condition may read a keyword whose own default reads this one again; the inner question
  // finds no default instead of asking for ever.
  if (!obj.EnterDefault(this))
    return {};
  std::string value;
  // The order of the conditional defaults matters: the first whose condition the object meets
  // gives the value, and later ones are not asked. When none is met the default is empty.
  for (const auto& def : m_defaults) {
    if (def->Meet1Condition(obj)) {
      value = def->GetValue();
      break;
    }
  }
  // Pairs with the EnterDefault that succeeded above. The loop leaves by break rather than return
  // so that this line is reached in either case; otherwise the keyword would stay marked and later
  // questions would find no default.
  obj.LeaveDefault(this);
  return value;
}

bool CPrPropertyClass::IsDefaultValue(std::string_view text, const CPrObject& obj) const {
  // The texts are compared, not the numbers: with the default "1", the value "1.0" does not count
  // as the default.
  return text == GetDefaultValue(obj);
}

// ---- Units ----

bool CPrPropertyClass::ConvertUnit2SI(std::string& text) const {
  // Without a unit the text is taken to be in SI already. False tells only that nothing was
  // converted.
  if (!m_unit || text.empty())
    return false;
  const std::optional<double> v = ParseFiniteDouble(text);
  if (!v)
    return false; // no number: kept as written, and refused where it is used
  text = StrFormat("%g", m_unit->IP2SI(*v));
  return true;
}

std::string CPrPropertyClass::ConvertUnit2IP(std::string_view text) const {
  // A text that is no number, such as a choice name or an empty limit, comes back unchanged, as
  // does every text of a keyword without a unit.
  const std::optional<double> v = m_unit ? ParseFiniteDouble(text) : std::nullopt;
  if (!v)
    return std::string(text);
  return StrFormat("%g", m_unit->SI2IP(*v));
}

void CPrPropertyClass::SplitString(std::string_view text, std::vector<std::string>& list, char separator,
                                   bool skipEmpty) {
  SplitListText(text, list, separator, skipEmpty);
}

void CPrPropertyClass::CombString(const std::vector<std::string>& list, std::string& result, char separator,
                                  bool skipEmpty) {
  CombListText(list, result, separator, skipEmpty);
}

// ---- XML ----

bool CPrPropertyClass::LoadFrom(CMarkup& xml) {
  m_sName = xml.GetAttrib("Name");
  m_sChsName = xml.GetAttrib("ChsName");
  m_sAbbr = xml.GetAttrib("Abbr");
  m_sNote = xml.GetAttrib("Note");
  m_sWeb = xml.GetAttrib("Web");
  AddReservedName(m_sName);
  AddReservedName(m_sAbbr);
  SetRequired(IsTrue(xml.GetAttrib("Required")));
  // A count that is not a whole number is named on the command line with its keyword and not taken:
  // never the count of its leading digits.
  const std::string maxCount = xml.GetAttrib("MaxCount");
  // An absent or refused count leaves the field as it was before.
  if (!maxCount.empty()) {
    std::string refusal;
    if (const std::optional<int> n = ReadFieldInt(m_sName + " MaxCount", maxCount, &refusal))
      m_iMaxCount = *n;
    else
      adsout << "\n 模式文件：" << refusal << "，未取。";
  }
  SetRepeat(IsTrue(xml.GetAttrib("Repeat")));
  // The flag stores the exception, so a keyword without the attribute is written to the input;
  // only the text "false", in upper or lower case, turns that off.
  SetFlag(kNoOutputBdl, EqualsNoCase(xml.GetAttrib("OutputBdl"), "false"));
  SetKeyWithImg(IsTrue(xml.GetAttrib("KeyWithImg")));
  m_sGroup = xml.GetAttrib("Group");

  // A unit name the schema does not hold leaves the keyword without unit: its numbers are SI as
  // written.
  m_unit = nullptr;
  const CPrMgr* schema = GetSchema();
  const std::string siUnit = xml.GetAttrib("SiUnits");
  const std::string ipUnit = xml.GetAttrib("IpUints");
  // SiUnits is preferred, and IpUints is looked at only when SiUnits is empty, not when its name
  // is unknown. The units must already be in the schema at this point.
  if (schema && !siUnit.empty())
    m_unit = schema->FindUnitBySi(siUnit);
  else if (schema && !ipUnit.empty())
    m_unit = schema->FindUnitByIp(ipUnit);
  m_type = GetValueType(xml.GetAttrib("Type"));

  // Both arrays are paired by position and the loop below counts their five entries, so a new
  // limit must be added to all three. The numbers are converted from IP whichever attribute named
  // the unit, which is why the unit is looked up first.
  std::string* const bounds[] = {&m_sMinimum, &m_sMinimumG, &m_sMaximum, &m_sMaximumL, &m_sDefault};
  const char* const names[] = {"Minimum", "MinimumG", "Maximum", "MaximumL", "Default"};
  for (int i = 0; i < 5; ++i) {
    *bounds[i] = xml.GetAttrib(names[i]);
    ConvertUnit2SI(*bounds[i]);
  }

  m_defaults.clear();
  xml.ResetChildPos();
  if (xml.FindChildElem("Defaults")) {
    xml.IntoElem();
    while (xml.FindChildElem("Default")) {
      xml.IntoElem();
      auto def = std::make_unique<CPrDefault>();
      def->LoadFrom(xml);
      m_defaults.push_back(std::move(def));
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  m_keys.clear();
  // Defaults and Keys are each searched from the first child, so their order in the file does not
  // matter.
  xml.ResetChildPos();
  if (xml.FindChildElem("Keys")) {
    xml.IntoElem();
    while (xml.FindChildElem("Key")) {
      // Each IntoElem needs its OutOfElem: the search for the next Key goes on from the list
      // element, and leaving the loop without it would put the later steps on the wrong level.
      xml.IntoElem();
      auto key = std::make_unique<CPrKey>();
      key->LoadFrom(xml);
      m_keys.push_back(std::move(key));
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  for (const auto& key : m_keys)
    AddReservedName(key->GetName());
  // This reads the keyword's own element again, which works only because the loops above have
  // returned to it.
  m_sObjectList = xml.GetAttrib("ObjectList");
  return true;
}

bool CPrPropertyClass::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Name", m_sName);
  xml.SetAttrib("ChsName", m_sChsName);
  xml.SetAttrib("Abbr", m_sAbbr);
  xml.SetAttrib("Note", m_sNote);
  xml.SetAttrib("Web", m_sWeb);
  if (IsRequired())
    xml.SetAttrib("Required", "true");
  if (m_iMaxCount > 0)
    xml.SetAttrib("MaxCount", m_iMaxCount);
  if (IsRepeat())
    xml.SetAttrib("Repeat", "true");
  if (!IsOutputBdl())
    xml.SetAttrib("OutputBdl", "false");
  if (IsKeyWithImg())
    xml.SetAttrib("KeyWithImg", "true");
  xml.SetAttrib("Group", m_sGroup);
  // Only the IP name is written, to match the limits below, which go out in IP. LoadFrom then
  // finds the unit by that name and converts them back.
  if (m_unit)
    xml.SetAttrib("IpUints", m_unit->GetIPName());
  xml.SetAttrib("Type", GetValueTypeDesc(m_type));
  xml.SetAttrib("Minimum", ConvertUnit2IP(m_sMinimum));
  xml.SetAttrib("MinimumG", ConvertUnit2IP(m_sMinimumG));
  xml.SetAttrib("Maximum", ConvertUnit2IP(m_sMaximum));
  xml.SetAttrib("MaximumL", ConvertUnit2IP(m_sMaximumL));
  xml.SetAttrib("Default", ConvertUnit2IP(m_sDefault));
  if (!m_defaults.empty()) {
    xml.AddChildElem("Defaults");
    xml.IntoElem();
    for (const auto& def : m_defaults) {
      xml.AddChildElem("Default");
      xml.IntoElem();
      def->SaveTo(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  if (!m_keys.empty()) {
    xml.AddChildElem("Keys");
    xml.IntoElem();
    for (const auto& key : m_keys) {
      xml.AddChildElem("Key");
      xml.IntoElem();
      key->SaveTo(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  xml.SetAttrib("ObjectList", m_sObjectList);
  return true;
}

// ---- Cache record ----

void CPrPropertyClass::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // Limits and the default are stored in SI without conversion, unlike in the XML. The unit is
    // stored by its IP name, and an empty name stands for no unit.
    ar << g_iVersion << static_cast<unsigned>(m_flags) << m_sName << m_sChsName << m_sAbbr << m_sNote << m_sWeb
       << static_cast<unsigned>(m_iMaxCount) << m_sGroup << (m_unit ? m_unit->GetIPName() : std::string())
       << static_cast<unsigned short>(m_type) << m_sMinimum << m_sMinimumG << m_sMaximum << m_sMaximumL
       << m_sDefault;
    WriteSchemaCount(ar, m_defaults.size());
    for (const auto& def : m_defaults)
      def->Serialize(ar);
    WriteSchemaCount(ar, m_keys.size());
    for (const auto& key : m_keys)
      key->Serialize(ar);
    ar << m_sObjectList;
    return;
  }
  ReadSchemaVersion(ar, g_iVersion, "CPrPropertyClass");
  unsigned flags = 0, maxCount = 0;
  unsigned short type = 0;
  std::string unitName;
  ar >> flags >> m_sName >> m_sChsName >> m_sAbbr >> m_sNote >> m_sWeb >> maxCount >> m_sGroup >> unitName >> type >>
      m_sMinimum >> m_sMinimumG >> m_sMaximum >> m_sMaximumL >> m_sDefault;
  m_flags = flags;
  m_iMaxCount = static_cast<int>(maxCount);
  // A stored type this program does not know reads as Unknown, as an unknown type text does.
  m_type = type <= Date ? static_cast<TValueType>(type) : Unknown;
  const CPrMgr* schema = GetSchema();
  // The unit is found again by name, so the schema must hold its units before its keywords are
  // read; an unknown name leaves the keyword without one.
  m_unit = schema && !unitName.empty() ? schema->FindUnitByIp(unitName) : nullptr;
  AddReservedName(m_sName);
  AddReservedName(m_sAbbr);
  m_defaults.clear();
  // The count is followed directly by its records. The least record size has to follow changes in
  // CPrDefault's record, as the one for keys does in CPrKey's.
  const std::uint32_t defaults = ReadSchemaCount(ar, kDefaultRecordMinBytes);
  for (std::uint32_t i = 0; i < defaults; ++i) {
    auto def = std::make_unique<CPrDefault>();
    def->Serialize(ar);
    m_defaults.push_back(std::move(def));
  }
  m_keys.clear();
  const std::uint32_t keys = ReadSchemaCount(ar, kKeyRecordMinBytes);
  for (std::uint32_t i = 0; i < keys; ++i) {
    auto key = std::make_unique<CPrKey>();
    key->Serialize(ar);
    m_keys.push_back(std::move(key));
  }
  // The tag comes after both lists, as in the storing branch; reading it earlier would shift
  // everything behind it.
  ar >> m_sObjectList;
}

// CPrObjectClass.cpp - schema commands: lookups, XML and cache record.
#include "simulation/CPrObjectClass.h"

#include "simulation/CPrMgr.h"
#include "simulation/SchemaArchive.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/Text.h"

#include <algorithm>
#include <optional>

// Holds one command of the schema, with its texts, limits, reference tags and an owned list of
// keywords, and moves it between memory, the XML schema element and the binary cache record. Both
// ways of reading empty the two lists and then make each keyword through AppendPropertyClass, so
// that a keyword knows its command, and through it the schema, before it reads its own data. XML
// reading reports a count it cannot read and puts a fixed value in its place, while the cache
// branch takes the numbers as stored. In the cache record, reading and writing must keep the same
// order of fields.
IMPLEMENT_SERIAL(CPrObjectClass, CObject, 1)

CPrObjectClass CPrObjectClass::g_Null;

namespace {
// Smallest keyword record: version byte, flags, five empty texts, MaxCount, an empty Group, an
// empty unit name, type, five empty texts, two counts and an empty ObjectList.
constexpr std::uint64_t kPropertyRecordMinBytes = 1 + 4 + 5 + 4 + 1 + 1 + 2 + 5 + 4 + 4 + 1;

bool IsTrue(const std::string& attribute) { return EqualsNoCase(attribute, "true"); }
} // namespace

// Only the address of the empty manager is taken, so a static object such as g_Null may be built
// before that manager is.
CPrObjectClass::CPrObjectClass() : m_owner(&CPrMgr::g_Null) {}

CPrObjectClass::CPrObjectClass(CPrMgr& owner) : m_owner(&owner) {}

CPrObjectClass::~CPrObjectClass() = default;

// GetMgr hands out the shared empty manager for a class without a schema; here it becomes null, so
// that LoadFrom can skip the reserved names with one test.
CPrMgr* CPrObjectClass::GetSchema() const { return m_owner == &CPrMgr::g_Null ? nullptr : m_owner; }

bool CPrObjectClass::HasReference(std::string_view tag) const {
  for (const std::string& reference : m_references)
    if (reference == tag)
      return true;
  return false;
}

// The keyword is held by pointer, so the returned reference survives later growth of the list; it
// ends when LoadFrom or a reading Serialize clears the list.
CPrPropertyClass& CPrObjectClass::AppendPropertyClass() {
  m_properties.push_back(std::make_unique<CPrPropertyClass>(*this));
  return *m_properties.back();
}

CPrPropertyClass* CPrObjectClass::FindPropertyClass(std::string_view name) const {
  for (const auto& property : m_properties)
    if (property->GetName() == name)
      return property.get();
  return nullptr;
}

int CPrObjectClass::GetRepeatPropCount() const {
  int n = 0;
  for (const auto& property : m_properties)
    if (property->IsRepeatAndRequired())
      ++n;
  return n;
}

bool CPrObjectClass::LoadFrom(CMarkup& xml) {
  m_sName = xml.GetAttrib("Name");
  m_sTrueName = xml.GetAttrib("TrueName");
  m_sChsName = xml.GetAttrib("ChsName");
  m_sAbbr = xml.GetAttrib("Abbr");
  m_sNote = xml.GetAttrib("Note");
  m_sWeb = xml.GetAttrib("Web");
  // A class made without a schema has no reserved names to add to.
  if (CPrMgr* schema = GetSchema()) {
    schema->AppendDefindedCKC(m_sName);
    schema->AppendDefindedCKC(m_sAbbr);
  }
  // The counts are read whole, a missing one as no limit (a repeat count of 1): one that is not a
  // whole number is named on the command line with its class, which keeps no limit -- never the
  // count of its leading digits.
  std::string refusal;
  const std::optional<int> maxCount =
      ReadFieldIntOrBlank(m_sName + " MaxCount", xml.GetAttrib("MaxCount"), 0, &refusal);
  if (!maxCount)
    adsout << "\n 模式文件：" << refusal << "，未取。";
  m_iMaxCount = maxCount.value_or(0);
  const std::optional<int> repeat =
      ReadFieldIntOrBlank(m_sName + " MaxRepeatCount", xml.GetAttrib("MaxRepeatCount"), 1, &refusal);
  if (!repeat)
    adsout << "\n 模式文件：" << refusal << "，未取。";
  // A repeat count below 1 is raised to 1: "0" and "-3" both give 1, as a missing or refused text
  // does. MaxCount above has no such floor.
  m_iMaxRepeatCount = std::max(1, repeat.value_or(1));
  SetRequired(IsTrue(xml.GetAttrib("Required")));
  SetNeedName(IsTrue(xml.GetAttrib("NeedName")));
  m_sGroup = xml.GetAttrib("Group");
  m_sPreObjec = xml.GetAttrib("PreObjec");

  m_references.clear();
  xml.ResetChildPos();
  if (xml.FindChildElem("References")) {
    xml.IntoElem();
    while (xml.FindChildElem("Reference"))
      m_references.push_back(xml.GetChildAttrib("Name"));
    xml.OutOfElem();
  }
  m_properties.clear();
  // The search starts again at the first child, so Propertys is found even when it stands before
  // References.
  xml.ResetChildPos();
  if (xml.FindChildElem("Propertys")) {
    xml.IntoElem();
    while (xml.FindChildElem("Property")) {
      // The element has to become the current one first, because the keyword reads its attributes
      // with GetAttrib; OutOfElem then returns to the list so that the next Property can be found.
      xml.IntoElem();
      AppendPropertyClass().LoadFrom(xml);
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  return true;
}

bool CPrObjectClass::SaveTo(CMarkup& xml) const {
  xml.SetAttrib("Name", m_sName);
  if (!m_sTrueName.empty())
    xml.SetAttrib("TrueName", m_sTrueName);
  xml.SetAttrib("ChsName", m_sChsName);
  xml.SetAttrib("Abbr", m_sAbbr);
  xml.SetAttrib("Note", m_sNote);
  xml.SetAttrib("Web", m_sWeb);
  xml.SetAttrib("MaxCount", m_iMaxCount);
  xml.SetAttrib("MaxRepeatCount", m_iMaxRepeatCount);
  // Flags are written only when set; an absent attribute reads back as false.
  if (IsRequired())
    xml.SetAttrib("Required", "true");
  if (IsNeedName())
    xml.SetAttrib("NeedName", "true");
  xml.SetAttrib("Group", m_sGroup);
  xml.SetAttrib("PreObjec", m_sPreObjec);
  if (!m_references.empty()) {
    xml.AddChildElem("References");
    xml.IntoElem();
    for (const std::string& reference : m_references) {
      xml.AddChildElem("Reference");
      xml.SetChildAttrib("Name", reference);
    }
    xml.OutOfElem();
  }
  xml.AddChildElem("Propertys");
  xml.IntoElem();
  for (const auto& property : m_properties) {
    xml.AddChildElem("Property");
    xml.IntoElem();
    property->SaveTo(xml);
    xml.OutOfElem();
  }
  xml.OutOfElem();
  return true;
}

void CPrObjectClass::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The casts keep the bits of a negative count: -1 is stored as 4294967295 and comes back as
    // -1.
    ar << g_iVersion << static_cast<unsigned>(m_flags) << m_sName << m_sTrueName << m_sChsName << m_sAbbr << m_sNote
       << m_sWeb << static_cast<unsigned>(m_iMaxCount) << static_cast<unsigned>(m_iMaxRepeatCount) << m_sGroup
       << m_sPreObjec;
    WriteSchemaCount(ar, m_references.size());
    for (const std::string& reference : m_references)
      ar << reference;
    WriteSchemaCount(ar, m_properties.size());
    for (const auto& property : m_properties)
      property->Serialize(ar);
    return;
  }
  ReadSchemaVersion(ar, g_iVersion, "CPrObjectClass");
  unsigned flags = 0, maxCount = 0, maxRepeatCount = 0;
  ar >> flags >> m_sName >> m_sTrueName >> m_sChsName >> m_sAbbr >> m_sNote >> m_sWeb >> maxCount >> maxRepeatCount >>
      m_sGroup >> m_sPreObjec;
  m_flags = flags;
  m_iMaxCount = static_cast<int>(maxCount);
  m_iMaxRepeatCount = static_cast<int>(maxRepeatCount); // as stored
  m_references.clear();
  const std::uint32_t references = ReadSchemaCount(ar, 1);
  for (std::uint32_t i = 0; i < references; ++i) {
    std::string reference;
    ar >> reference;
    m_references.push_back(std::move(reference));
  }
  m_properties.clear();
  // The least record size adds up to 32 bytes; it has to be recounted when
  // CPrPropertyClass::Serialize gains or loses a field.
  const std::uint32_t properties = ReadSchemaCount(ar, kPropertyRecordMinBytes);
  for (std::uint32_t i = 0; i < properties; ++i)
    AppendPropertyClass().Serialize(ar);
}

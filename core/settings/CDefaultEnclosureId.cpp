// CDefaultEnclosureId.cpp - the construction that a project's library offers first per enclosure kind.
#include "settings/CDefaultEnclosureId.h"

#include "settings/SettingsArchiveBlock.h"
#include "settings/StoredNumber.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/StrFormat.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"


namespace {

// The block order of the stored ids; the twelfth value, when a file has one, is the floor above
// open air.
constexpr CDefaultEnclosureId::Kind kBlockOrder[12] = {
    CDefaultEnclosureId::EXT_DOOR,   CDefaultEnclosureId::EXT_WALL,   CDefaultEnclosureId::EXT_WIN,
    CDefaultEnclosureId::FLOOR_SLAB, CDefaultEnclosureId::GROUND,     CDefaultEnclosureId::INN_DOOR,
    CDefaultEnclosureId::INN_WALL,   CDefaultEnclosureId::EXT_WIN2,   CDefaultEnclosureId::ROOF,
    CDefaultEnclosureId::APART_WALL, CDefaultEnclosureId::APART_DOOR, CDefaultEnclosureId::OPEN_FLOOR};

} // namespace

void CDefaultEnclosureId::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    WriteSettingBlockHeader(ar, "DEFAULT_CLOSURE", kDefaultClosureBlockMagic, 11);
    for (int i = 0; i < 11; ++i)
      ar << StrFormatC("%d", m_ids[kBlockOrder[i]]);
    return;
  }
  int count = ReadSettingBlockHeader(ar);
  if (count < 0)
    throw CArchiveException(CArchiveException::badIndex, {}, StrFormatC("DEFAULT_CLOSURE: value count %d", count));
  if (count == 12)
    count = 11; // a stored 12 counts as 11
  for (int i = 0; i < count; ++i) {
    const std::string value = ReadSettingValue(ar);
    if (i < 12)
      m_ids[kBlockOrder[i]] = StoredInt(StrFormat("项目设置“DEFAULT_CLOSURE”第%d项", i + 1), value);
  }
}

int CDefaultEnclosureId::GetDefaultId(TStructLib* lib, const std::string& groupName) {
  TItemGroup* group = lib ? lib->GetStructGroup(groupName) : nullptr;
  if (!group)
    return 0;
  for (long i = 0; i < group->GetLength(); ++i)
    if (const auto* st = dynamic_cast<const TMatStruct*>(group->GetAt(i)))
      return static_cast<int>(st->GetId());
  return 0;
}

int CDefaultEnclosureId::GetFromStructLib(TStructLib* lib) {
  if (!lib)
    return 0;
  m_ids[UNDER_WALL] = GetDefaultId(lib, "地下墙");
  m_ids[EXT_WALL] = GetDefaultId(lib, "外墙");
  m_ids[EXT_DOOR] = GetDefaultId(lib, "外门");
  m_ids[EXT_WIN] = GetDefaultId(lib, "外窗");
  m_ids[FLOOR_SLAB] = GetDefaultId(lib, "楼板");
  m_ids[GROUND] = GetDefaultId(lib, "非周边地面");
  m_ids[INN_DOOR] = GetDefaultId(lib, "内门");
  m_ids[INN_WALL] = GetDefaultId(lib, "内墙");
  m_ids[EXT_WIN2] = m_ids[EXT_WIN];
  m_ids[OPEN_FLOOR] = GetDefaultId(lib, "挑空楼板");
  m_ids[ROOF] = GetDefaultId(lib, "屋顶");
  m_ids[APART_DOOR] = GetDefaultId(lib, "户门");
  m_ids[APART_WALL] = GetDefaultId(lib, "户墙");
  return 1;
}

// CDefaultEnclosureId.cpp - the construction that a project's library offers first per enclosure kind.
#include "settings/CDefaultEnclosureId.h"

#include "settings/SettingsArchiveBlock.h"

#include "base/CArchive.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"

#include <array>

namespace {

// The block order of the stored ids; the twelfth value, when a file has one, is the floor above
// open air.
std::array<long*, 12> BlockOrder(CDefaultEnclosureId& d) {
  return {&d.m_lOutDoor,     &d.m_lOutWall, &d.m_lOutWindow,  &d.m_lFloor,
          &d.m_lInnerGround, &d.m_lInDoor,  &d.m_lInWall,     &d.m_lOutWindow2,
          &d.m_lRoof,        &d.m_lApartWall, &d.m_lApartDoor, &d.m_lOverheadFloor};
}

} // namespace

void CDefaultEnclosureId::Serialize(CArchive& ar) {
  std::array<long*, 12> ids = BlockOrder(*this);
  if (ar.IsStoring()) {
    WriteSettingBlockHeader(ar, "DEFAULT_CLOSURE", kDefaultClosureBlockMagic, 11);
    for (int i = 0; i < 11; ++i)
      ar << StrFormatC("%ld", *ids[i]);
    return;
  }
  int count = ReadSettingBlockHeader(ar);
  if (count == 12)
    count = 11; // a stored 12 counts as 11
  for (int i = 0; i < count; ++i) {
    const std::string value = ReadSettingValue(ar);
    if (i < 12)
      *ids[i] = AtoiC(value);
  }
}

long CDefaultEnclosureId::GetDefaultId(TStructLib* lib, const std::string& groupName) {
  TItemGroup* group = lib ? lib->GetStructGroup(groupName) : nullptr;
  if (!group)
    return 0;
  for (long i = 0; i < group->GetLength(); ++i)
    if (const auto* st = dynamic_cast<const TMatStruct*>(group->GetAt(i)))
      return AtoiC(st->GetIdText());
  return 0;
}

int CDefaultEnclosureId::GetFromStructLib(TStructLib* lib) {
  if (!lib)
    return 0;
  m_lUnderWall = GetDefaultId(lib, "地下墙");
  m_lOutWall = GetDefaultId(lib, "外墙");
  m_lOutDoor = GetDefaultId(lib, "外门");
  m_lOutWindow = GetDefaultId(lib, "外窗");
  m_lFloor = GetDefaultId(lib, "楼板");
  m_lInnerGround = GetDefaultId(lib, "非周边地面");
  m_lInDoor = GetDefaultId(lib, "内门");
  m_lInWall = GetDefaultId(lib, "内墙");
  m_lOutWindow2 = m_lOutWindow;
  m_lOverheadFloor = GetDefaultId(lib, "挑空楼板");
  m_lRoof = GetDefaultId(lib, "屋顶");
  m_lApartDoor = GetDefaultId(lib, "户门");
  m_lApartWall = GetDefaultId(lib, "户墙");
  return 1;
}

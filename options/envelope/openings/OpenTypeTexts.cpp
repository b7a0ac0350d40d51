// OpenTypeTexts.cpp - glazing types, scales, frame effects and construction texts of the table.
#include "openings/OpenTypeTexts.h"

#include "app/TextHelpers.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "settings/COpeningType.h"
#include "settings/CVesStdSetting.h"

#include "base/NumberText.h"
#include "base/Text.h"

#include <cmath>

namespace {

// The display keys of the nine slots; code 0 is shown as it stands.
const char* const kDisplayKeys[kOpenTypeSlots] = {"普通外窗", "阳台隔窗", "幕墙",         "天窗", "阳台外窗",
                                                  "外门",     "开敞阳台外门", "封闭阳台门", "户门"};
// The construction group keys; slot 7 is found through the alias "封闭阳台隔门".
const char* const kGroupKeys[kOpenTypeSlots] = {"外窗", "阳台隔窗", "幕墙", "天窗", "阳台外窗",
                                                "外门", "开敞阳台外门", nullptr, "户门"};
constexpr const char* kClosedBalcDoorAlias = "封闭阳台隔门";
constexpr const char* kDefaultPrefix = "[默认]";

// Null without a library, without a key for the type, or when the library returns no such group;
// the callers then fall back to the default text, id 0 or an empty list.
TItemGroup* GroupOf(TStructLib* lib, int glazType) {
  if (!lib)
    return nullptr;
  const std::string key = GlazTypeGroupKey(glazType);
  return key.empty() ? nullptr : lib->GetStructGroup(key);
}

} // namespace

// Keeps every code inside the nine-element arrays: -1 and 9 both give 7, so callers can index with
// the result unchecked.
int OpenTypeSlot(int glazType) { return glazType >= 0 && glazType < kOpenTypeSlots ? glazType : 7; }

// Code 0 returns before the alias lookup, so the standard cannot rename it. An unknown code such
// as 12 goes through slot 7 and gets that slot's alias.
std::string GlazTypeDisplayName(int glazType) {
  const int slot = OpenTypeSlot(glazType);
  if (glazType == COpeningType::GT_WINDOW)
    return kDisplayKeys[0];
  return CVesStdSetting::g_stdSet.StructGrpKey2Alias(kDisplayKeys[slot]);
}

// The key for slot 7 depends on the applied standard, so it is looked up on each call and must not
// be cached across a change of standard. The result may be empty, which GroupOf and
// DefaultStructText test for.
std::string GlazTypeGroupKey(int glazType) {
  const int slot = OpenTypeSlot(glazType);
  if (kGroupKeys[slot])
    return kGroupKeys[slot];
  return CVesStdSetting::g_stdSet.StructGrpAlias2Key(kClosedBalcDoorAlias);
}

const std::vector<std::string>& ChoosableGlazTypeNames() {
  static const std::vector<std::string> names = {"普通外窗", "阳台隔窗",     "幕墙",        "天窗",
                                                 "阳台外窗", "外门",         "开敞阳台外门", "封闭阳台隔门"};
  return names;
}

// The position in the array is the returned code, so the order must follow codes 0 to 6. The
// choosable name "封闭阳台隔门" is not listed and reaches 7 through the fallback, as does any unknown
// text.
int GlazTypeOfListText(const std::string& text) {
  static const char* const texts[] = {"普通外窗", "阳台隔窗", "幕墙", "天窗", "阳台外窗", "外门", "开敞阳台外门"};
  for (int i = 0; i < 7; ++i)
    if (text == texts[i])
      return i;
  return text == "户门" ? COpeningType::GT_UNIT_DOOR : COpeningType::GT_CLOSED_BALC_DOOR;
}

double DefaultOpenRatio(int glazType) {
  if (glazType == COpeningType::GT_CURTAIN_WALL)
    return 0.0;
  if (glazType >= COpeningType::GT_EXT_DOOR && glazType <= COpeningType::GT_UNIT_DOOR)
    return 1.0;
  return COpeningType().GetOpenRatio();
}

// Reads the same window selector as SealGradeCount, so the default is a grade that is offered: 6
// of 8 or 4 of 5, and for curtain walls 3 of 4 or 5. Change the two together.
int DefaultSealGrade(int glazType) {
  if (glazType == COpeningType::GT_CURTAIN_WALL)
    return 3;
  return CVesStdSetting::g_stdSet.GetWinSealSelector() != 0 ? 6 : 4;
}

int SealGradeCount(bool curtainWall) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  if (curtainWall)
    return std.GetCurtSealSelector() != 0 ? 4 : 5;
  return std.GetWinSealSelector() != 0 ? 8 : 5;
}

std::vector<std::string> SealGradeTexts(bool curtainWall) {
  std::vector<std::string> texts;
  for (int i = 1; i <= SealGradeCount(curtainWall); ++i)
    texts.push_back(std::to_string(i));
  return texts;
}

std::string SealScaleTitle(bool curtainWall) {
  const CVesStdSetting& std = CVesStdSetting::g_stdSet;
  return curtainWall ? std.GetSealLevelStandardCurt() : std.GetSealLevelStandardWin();
}

const std::vector<std::string>& FrameEffectTexts() {
  static const std::vector<std::string> texts = {"实际开启100%", "铝合金框80%", "塑钢框70%"};
  return texts;
}

// The last text catches every other code, so code 5 shows as "塑钢框70%" and FrameEffectCode then
// reads it back as 2.
std::string FrameEffectText(int code) {
  const std::vector<std::string>& texts = FrameEffectTexts();
  return code == 0 || code == 1 ? texts[static_cast<size_t>(code)] : texts[2];
}

// The index in FrameEffectTexts is the stored code; reordering those texts would change the
// meaning of types already stored.
int FrameEffectCode(const std::string& text) {
  const std::vector<std::string>& texts = FrameEffectTexts();
  for (size_t i = 0; i < texts.size(); ++i)
    if (EqualsNoCase(text, texts[i]))
      return static_cast<int>(i);
  return 0;
}

double FrameEffectScale(const std::string& text) { return COpeningType::FrameEffect2Scale(FrameEffectCode(text)); }

// An empty or unreadable cell cannot be told from a typed 0 here; a caller that needs the
// difference must look at the text itself.
double CellNumber(const std::string& text) { return ParseFiniteDouble(text).value_or(0.0); }

int CellInteger(const std::string& text) {
  int n = 0;
  return ParseWholeInt(text, n) ? n : 0;
}

std::string CellText(double value) { return DoubleToStr(value, 3, true); }

std::string DefaultStructText(TStructLib* lib, int glazType) {
  std::string text = kDefaultPrefix;
  if (lib) {
    const std::string key = GlazTypeGroupKey(glazType);
    if (TMatStruct* st = key.empty() ? nullptr : lib->GetAppliedStruct(-1, key.c_str()))
      text += st->GetName();
  }
  return text;
}

// An id the group no longer holds shows the default text, which StructTextToId turns into 0; going
// through the text therefore does not preserve such an id.
std::string StructIdToText(TStructLib* lib, int glazType, int id, const std::string& defaultText) {
  if (id == 0)
    return defaultText;
  TItemGroup* group = GroupOf(lib, glazType);
  TMatStruct* st = group ? group->FindStructByID(std::to_string(id)) : nullptr;
  return st ? st->GetName() : defaultText;
}

// The default text is tested first, before any library access, so it gives 0 even with a null
// library. It must be the text built for the same glazing type, or the comparison misses and the
// name lookup follows.
int StructTextToId(TStructLib* lib, int glazType, const std::string& text, const std::string& defaultText) {
  if (EqualsNoCase(text, defaultText))
    return 0;
  TItemGroup* group = GroupOf(lib, glazType);
  // The group may hold items that are no constructions; the cast turns such a match into null,
  // hence id 0.
  auto* st = group ? dynamic_cast<TMatStruct*>(group->FindItemByName(text)) : nullptr;
  int id = 0;
  return st && ParseWholeInt(st->GetIdText(), id) ? id : 0;
}

std::vector<std::string> StructNamesOfType(TStructLib* lib, int glazType) {
  std::vector<std::string> names;
  if (TItemGroup* group = GroupOf(lib, glazType))
    group->VisitLeaves([&](TTreeItem* item, TItemGroup*) {
      // Leaves of other classes are left out, so each name offered belongs to a construction that
      // StructTextToId can accept.
      if (dynamic_cast<TMatStruct*>(item))
        names.push_back(item->GetName());
    });
  return names;
}

// RoomRatioHelpers.cpp - the shared rules of the room-based check items.
#include "rules/items/RoomRatioHelpers.h"

#include "rules/framework/CReportItem.h"

#include "model/ModelSetupSettings.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"

#include "base/StrFormat.h"
#include "base/Text.h"

#include <cstring>
#include <string_view>

namespace {

// The code up to its first "@" standing after the first position.
std::string_view CodeStem(std::string_view code) {
  const size_t at = code.find('@', 1);
  return at == std::string_view::npos ? code : code.substr(0, at);
}

// The words that name a room of a dwelling, with the kind each names in the words of the room
// filters. GB 55015-2021 clause 3.1.18 asks the window-to-floor ratio of the dwelling's main rooms,
// "主要使用房间(卧室、书房、起居室等)"; GB 50096 (住宅设计规范) names the same rooms 卧室, 起居室(厅) and
// 书房 and the others 厨房, 卫生间, 储藏, 阳台 and the passages. Drawings name them in everyday words.
struct SRoomWord {
  const char* word;
  const char* kind;
};
const SRoomWord kDwellingRoomWords[] = {
    // Main rooms (3.1.18): where the dwelling's people sleep, sit and work.
    {"卧室", "卧室"},   // named by the clause
    {"卧房", "卧室"},   // another word for a bedroom
    {"主卧", "卧室"},   // the master bedroom (主卧室)
    {"次卧", "卧室"},   // a second bedroom (次卧室)
    {"客卧", "卧室"},   // the guest bedroom
    {"老人房", "卧室"}, // a bedroom named by who sleeps in it
    {"儿童房", "卧室"}, // a bedroom named by who sleeps in it
    {"主人房", "卧室"}, // the master bedroom, as southern drawings name it
    {"父母房", "卧室"}, // a bedroom named by who sleeps in it
    {"保姆房", "卧室"}, // the bedroom of a live-in helper
    {"客房", "卧室"},   // the guest bedroom (客卧)
    {"睡房", "卧室"},   // another word for a bedroom
    {"书房", "书房"},   // named by the clause
    {"起居室", "起居室"}, // named by the clause
    {"起居厅", "起居室"}, // GB 50096's 起居室(厅)
    {"客厅", "起居室"}, // the everyday word for the living room (起居室)
    {"客餐厅", "起居室"}, // a living room that is also the dining room
    {"家庭厅", "起居室"}, // the family's living room beside a formal one
    // Other rooms of a dwelling, which the clause does not ask about.
    {"厨房", "厨房"},
    {"卫生间", "卫生间"},
    {"主卫", "卫生间"},
    {"次卫", "卫生间"},
    {"公卫", "卫生间"},
    {"洗手间", "卫生间"},
    {"浴室", "卫生间"},
    {"厕所", "卫生间"},
    {"储藏", "储藏室"},
    {"储物", "储藏室"},
    {"衣帽间", "衣帽间"},
    {"阳台", "阳台"},
    {"露台", "阳台"},
    {"楼梯", "楼梯间"},
    {"电梯", "电梯间"},
    {"走廊", "走廊"},
    {"走道", "走廊"},
    {"过道", "走廊"},
    {"门厅", "门厅"},
    {"玄关", "门厅"},
    // The suite's usage of a space that is no room (SESpace::IsNullSpace).
    {"空房间", "空房间"},
};

} // namespace

bool IsOwnRoomCode(const std::string& code) { return !code.empty() && code[0] != '@'; }

std::string DwellingRoomKind(const std::string& name) {
  // The word that ends last is the head of the compound; of two ending together, the longer.
  const SRoomWord* best = nullptr;
  size_t bestEnd = 0;
  for (const SRoomWord& w : kDwellingRoomWords) {
    const size_t at = name.rfind(w.word);
    if (at == std::string::npos)
      continue;
    const size_t end = at + std::strlen(w.word);
    if (!best || end > bestEnd || (end == bestEnd && std::strlen(w.word) > std::strlen(best->word))) {
      best = &w;
      bestEnd = end;
    }
  }
  return best ? best->kind : std::string();
}

int IfChkUseSpcUsage() { return ReadRoomFilterMode(); }

bool IfSpcCodeInWinGrdRatioCodeArr(const std::vector<std::string>& codes, const char* code) {
  const std::string_view stem = CodeStem(code ? code : "");
  for (const std::string& c : codes)
    if (EqualsNoCase(CodeStem(c), stem))
      return true;
  return false;
}

bool IsRepeatedRoomCode(std::vector<std::string>& taken, const std::string& code) {
  if (!IsOwnRoomCode(code))
    return false;
  if (IfSpcCodeInWinGrdRatioCodeArr(taken, code.c_str()))
    return true;
  taken.push_back(code);
  return false;
}

std::string RoomLabel(const SESpace& space) {
  if (IsOwnRoomCode(space.GetCode()))
    return space.GetCode();
  const SEStorey* storey = space.GetStorey();
  if (!storey)
    return space.GetCode();
  XList<SESpace>& spaces = const_cast<SEStorey*>(storey)->GetSpaces();
  for (int i = 0; i < spaces.Length(); ++i)
    if (&spaces[i] == &space)
      return StrFormat("第%d层 第%d个房间", storey->GetStoreyIndex(), i + 1);
  return space.GetCode();
}

std::string RoomTitle(const SESpace& space) {
  const std::string place = RoomLabel(space);
  if (IsOwnRoomCode(space.GetCode()) || space.GetDesc().empty())
    return place;
  // Without a storey the place is no more than the code: the name alone.
  return place == space.GetCode() ? space.GetDesc() : space.GetDesc() + "(" + place + ")";
}

const char* MainOrientName(Vesk::OrientType o) {
  switch (o) {
  case Vesk::kEast:
    return "东向";
  case Vesk::kSouth:
    return "南向";
  case Vesk::kWest:
    return "西向";
  case Vesk::kNorth:
    return "北向";
  default:
    return "";
  }
}

std::string GetOrientFacadeName(const char* orient) {
  static const struct {
    const char* orient;
    const char* facade;
  } kFacades[] = {{"东向", "立面1"}, {"西向", "立面2"}, {"南向", "立面3"}, {"北向", "立面4"}};
  for (const auto& f : kFacades)
    if (orient && std::strcmp(orient, f.orient) == 0)
      return f.facade;
  return {};
}

void CopyGivenRatioLimits(CReportItem& item, const std::string& ratioKey) {
  // The comparison "value ≤ limit" of the rule language.
  constexpr int kLessEqual = 6;
  for (const char* o : {"东向", "西向", "南向", "北向", "平均"}) {
    CRItemAttrib* ratio = item.FindAttribByKey((ratioKey + o).c_str());
    const CRItemAttrib* limit = item.FindAttribByKey(("限值-" + ratioKey + o).c_str());
    if (!ratio || !limit || limit->m_state != CRItemAttrib::kGiven)
      continue;
    ratio->m_dLimit = limit->m_dValue;
    ratio->m_compare = kLessEqual;
  }
}

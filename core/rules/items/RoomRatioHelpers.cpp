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

} // namespace

int IfChkUseSpcUsage() { return ReadRoomFilterMode(); }

bool IfSpcCodeInWinGrdRatioCodeArr(const std::vector<std::string>& codes, const char* code) {
  const std::string_view stem = CodeStem(code ? code : "");
  for (const std::string& c : codes)
    if (EqualsNoCase(CodeStem(c), stem))
      return true;
  return false;
}

bool IsRepeatedRoomCode(std::vector<std::string>& taken, const std::string& code) {
  if (code.empty())
    return false;
  if (IfSpcCodeInWinGrdRatioCodeArr(taken, code.c_str()))
    return true;
  taken.push_back(code);
  return false;
}

std::string RoomLabel(const SESpace& space) {
  if (!space.GetCode().empty())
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

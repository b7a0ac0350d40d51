// SZLimits.h - the limits the Shenzhen calculation book compares design values with.
//
// One table, keyed by section, standard variant and name, holds every number the sections of the
// book compare with (SZJG 29 and the Shenzhen residential rules as the book applies them); a new
// edition changes that table and nothing else. A section asks for its limit by name; a name the
// table does not hold gives no value, and the check it feeds is unknown.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// The standard variant of a report: residential, public building, or public building under the
// 2009 public-building standard (the 2009 flag).
enum class SZVariant : int { kResidential = 0, kPublic = 1, kPublic2009 = 2 };

SZVariant SZVariantOf(bool publicBuilding, bool standard2009);

// Section names of the table.
namespace SZSection {
inline constexpr std::string_view kWall = "外墙";
inline constexpr std::string_view kRoof = "屋顶";
inline constexpr std::string_view kOverheadFloor = "底部架空楼板";
inline constexpr std::string_view kPartyWall = "分户墙";
inline constexpr std::string_view kEntranceDoor = "户门";
inline constexpr std::string_view kSkylight = "天窗";
inline constexpr std::string_view kAntiHot = "隔热验算";
inline constexpr std::string_view kWinRatio = "窗墙比";
inline constexpr std::string_view kWindow = "外窗";
inline constexpr std::string_view kOpenArea = "开启面积";
} // namespace SZSection

// The limit `name` of `section` for the variant; nothing when the table holds none.
std::optional<double> SZLimit(SZVariant variant, std::string_view section, std::string_view name);

// One step of a limit that depends on a ratio: `value` applies up to and including `upTo`; the
// last step of a table may have no upper end (`open`). Past the last step nothing is allowed (0).
struct SZLimitStep {
  double upTo;
  double value;
  bool open = false;
};

// The steps of the limit `name` of `section` for the variant; empty when the table holds none.
std::span<const SZLimitStep> SZLimitSteps(SZVariant variant, std::string_view section, std::string_view name);

// One wall band of the residential table of allowed window SC: a wall with K above `kAbove` (none
// when negative) and at most `kAtMost`, and D at least `dAtLeast` (any D when negative), allows
// the SC of its steps by mean window-wall ratio.
struct SZWallBand {
  double kAbove;
  double kAtMost;
  double dAtLeast;
  std::span<const SZLimitStep> steps;
};

// The wall bands of the residential allowed-SC table, in the order the table gives them.
std::span<const SZWallBand> SZAllowedWinSCBands();

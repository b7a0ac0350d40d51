// SZWinLimits.h - the window limits of the Shenzhen calculation book: per orientation by the
// window-wall ratio (public buildings), and the allowed and reference window SC of a residential
// building from its wall K, wall D and mean window-wall ratio.
//
// The numbers live in the limits table (SZLimits.cpp). A limit the table does not hold, or a
// building figure that is not there, gives no value, and the check it feeds is unknown. A ratio past
// a table's last step gives 0: nothing is allowed there.
#pragma once

#include "city/SZLimits.h"

#include <optional>
#include <span>

struct SSZReportResult;
class SEBuilding;

// The value of the first step whose upper end the ratio does not pass, by full value
// (CompareFullValue: 0.2004 passes 0.2); 0 past the last step; nothing without steps.
std::optional<double> SZStepLimit(std::span<const SZLimitStep> steps, double ratio);

// The window K limit of a public building for orientation `orient` (0 to 3, east to north), by the
// design window-wall ratio of that orientation stored in `result`.
std::optional<double> GetOrientKLimitSZ(const SSZReportResult& result, int orient, SZVariant variant);
// The window SC limit of a public building for orientation `orient`, the same way; north has its
// own column, and the 2009 flag (variant) its own steps.
std::optional<double> GetOrientSCLimitSZ(const SSZReportResult& result, int orient, SZVariant variant);

// The SC a residential building's windows may have with walls of K `wallK` (W/(m²·K)) and D
// `wallD` at mean window-wall ratio `ratio`; 0 when no wall band applies or the ratio is past the
// table. Full-value comparisons: lower bounds exclusive, upper bounds inclusive.
double GetAllowedWinSCSZ(double wallK, double wallD, double ratio);
// GetAllowedWinSCSZ of the building's "外墙K", "外墙D" and "窗墙比-平均", each by its full value (a
// band is never chosen by a figure rounded to the book's decimals); nothing when one is not there.
std::optional<double> GetDesignAllowedWinSCSZ(SEBuilding& building);
// The reference window SC: the allowed SC by "窗墙比-平均" for the reference wall K (0.7 with
// "外墙D" below its bound, else 1.5); 0 past the table; nothing when a figure is not there.
std::optional<double> GetRefWinSCSZ(SEBuilding& building);

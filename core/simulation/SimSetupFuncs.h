// SimSetupFuncs.h - what every energy command, report and engine plug-in uses around a calculation:
// the switches of the running command, the prompts that choose the buildings and the
// air-conditioning schedule, the trade-off item and the room window-ratio limits of the standard's
// rule files, and a stored result looked up by its display name.
//
// Building kinds chosen for a command: 0 both (design first, then the comparison building), 1 the
// design building alone, 2 the comparison building alone.
#pragma once

#include "rules/items/CRWinRatioItem.h"

#include <vector>

class CReportRule;
class CRTradeOffItem;
class SEBuilding;

// The building-kind prompt offers both buildings at once (initially true).
extern bool g_bCanSelDesignAndRef;
// The running command computes the design and the comparison building (initially false); set by
// GetClacBldgType, cleared by the energy commands when they end.
extern bool g_bRunDesignAndRef;
// GetTradeOffItem prints its progress and failure lines (initially true).
extern bool g_bTradeOffMsg;

// Asks which buildings to compute, the comparison building being the base building when `bBase`
// is non-zero, else the reference building. Enter keeps `kind` and answers 1; "Design" sets 1,
// "Basebuilding" / "Refbuilding" 2, "All" keeps `kind`, each answering 1; "eXit" and a cancel answer
// 0 with `kind` untouched.
int GetCalcOpt(int bBase, int& kind);
// The same with the comparison building of the standard's evaluation method.
int GetCalcOpt(int& kind);
// Asks for the air-conditioning schedule: `opt` 1 continuous (Enter, "All"), 0 the public-building
// standard's ("Gongjianbiaozhun"); 0 for "eXit" or a cancel (then `opt` is 1).
int GetCalcOptForSch(int& opt);
// Which buildings the running command computes: without a prompt the design building alone for
// ideal systems, kind 35 or a standard without evaluation, both buildings for the kinds 10, 11 and
// 20; otherwise by GetCalcOpt. Sets g_bRunDesignAndRef when both are computed; 0 when the prompt
// was left.
int GetClacBldgType(int& kind);

// Loads the standard's performance rule file into `rule` (made current for the load) and finds its
// item "TradeOff"; false (with "\n标准不需要权衡判断." while g_bTradeOffMsg is on) without one.
bool GetTradeOffItem(CReportRule& rule, CRTradeOffItem*& item);
// The room window-to-wall ratio limits of the prescriptive rule file's item "SpaceWinRatio",
// evaluated on the building, and the precision of the first one found. The limits start at 1.0 and
// the precision at 2; false (those kept) without a standard name in force, a building, the rule
// file or the item.
bool GetSpcWinRatioLimit(SEBuilding* bud, double& east, double& west, double& south, double& north,
                         int& precision);
// Where the limits of the bays GetWinRatioBays gives come from.
enum class EWinRatioBayLimits {
  kNone,        // no window-ratio item (or no standard, building or rule file): no bays given
  kJudged,      // the item judges the bays itself: its own records, verdicts included
  kOrientation, // the item judges the orientations only: every bay against its orientation's limit
};
// The building's bays as the prescriptive rule file's window-ratio check ("WinRatio") holds them, the
// whole rule evaluated on the building as the check is (the limits of the shipped files depend on
// the climate sub-zone the global items decide). An item that declares the per-bay ratios
// "开间窗墙比-<orientation>" (JGJ 26-2018 4.2.3) gives its own bays, each with its orientation's limit
// and whether it keeps within it (the records its check rows are made of): kJudged. An item that
// judges the orientations only gives every bay of the building (CollectWinRatioBays, every
// orientation) held to its orientation's limit (CRWinRatioItem::HoldToOrientLimits): kOrientation.
// kNone, `bays` empty, without a standard name in force, a building, the rule file or the item.
EWinRatioBayLimits GetWinRatioBays(SEBuilding* bud, std::vector<CRBayWinRatioDat>& bays);
// A stored result by its display name: "能耗_" [ "参照建筑_" | "基础建筑_" ] [ "冬季_" | "夏季_" ]
// and the Chinese name of the result type, read from the result file of that building and pass of
// the engine the building's working set calls for. False, `value` 0, for another name, without such
// an engine ("\n 没有加载合适的能耗分析引擎."), when the result file cannot be read or does not hold
// the type.
bool GetResultByEnName(SEBuilding* bud, const char* name, double& value);

// CheckRowNotes.h - what a check's result rows say besides their verdict: the figures a note item
// shows, and why a check found no limit to judge by.
//
// A row whose check stays undetermined says why when the reason lies in the building's own figures:
// a limit table of the rule file (a VALUE_TAB that assigns the limit the check compares with) that
// took none of its cases although every figure its cases read has a value, as a building whose
// shape coefficient lies above every band of a zone's table. A limit the rule file does not give at
// all, or a figure the model lacks, is said by the check's own description and "－".
#pragma once

#include "foundation/VeskCheckStatus.h"

#include <string>
#include <vector>

class CRItemCheckList;
class CReportItem;
class SEBuilding;

// What a check row says, after its requirement, when the check reads the shape coefficient or the
// building's volume (as its value, or to choose its limit) and the building's volume is the net
// volume its spaces declare (SEBuilding::IsVolumeNet).
inline constexpr const char* kNetVolumeText = "建筑体积取自各空间的净体积(不含墙体与楼板), 体形系数偏大";

// The lines of the item's TabContent ("name=[var]|...") with its figures filled in; a figure the
// model has no value for reads "－", never a blank after its name.
std::vector<std::string> NoteFigureLines(const CReportItem& item);

// The figures a note item's row shows: its TabContent lines and, when its check reads a variable
// those do not name, that variable too ("气候分区=20", a text figure as its text: "气候子区=2B
// 寒冷(B)区"; "－" without a value) with the name the rule gives its value, as NoLimitBandReason
// writes it ("气候分区=30(夏热冬冷地区, 未分A、B区: ...)"), joined by "; ".
std::string NoteRowValue(const CReportItem& item);

// The figure `value` of the variable `name` as a row prints it where it chose a band of a limit table
// of `item` (or of its parent items): with `precision` decimals, and the further decimals that tell it
// from every bound of those tables' conditions it lies beyond or below, so that a ratio of 0.304 in
// the band "0.30 < R" reads 0.304, never 0.30.
std::string BandFigureText(const CReportItem& item, const std::string& name, double value, int precision);

// Why the check of `item` has no limit: its figures that fall into no case of a limit table, as
// "气候分区=20、体形系数=0.50不在限值表的任何一档内"; a figure whose value the rule names (a text
// variable declared as "<description>名称") is followed by that name in brackets ("气候分区=30(夏热冬冷
// 地区, 未分A、B区: ...)"). Empty when no limit table of the item (or of its parent items) is the reason.
std::string NoLimitBandReason(const CReportItem& item);

// Why the check of `item` has no limit because the rule file's value for it was refused when it was
// read: "规则文件第92行 LE 的值“abc”不是数（…），未取". Empty when no refused value is the reason.
std::string RefusedValueReason(const CReportItem& item);

// The variables the check of `item` compares: those its validation's value and the values of its
// table's rows read, in order of first appearance.
std::vector<std::string> CheckVariables(const CReportItem& item);

// Whether the check of `item` reads the shape coefficient or the building's volume: the item or one
// of its parent items declares "体形系数", "体型系数" or "建筑体积" (a rule declares the figures its
// values and limit tables read).
bool ReadsBuildingVolume(const CReportItem& item);

// The rows from `from` on: an undetermined row of an item whose limit table took no case says so
// after its requirement ("；" and the reason); a note item's own row without a value shows its
// figures; a row of an item that reads the volume (ReadsBuildingVolume) of a `building` whose volume
// is net says kNetVolumeText after its requirement.
void ExplainCheckRows(CRItemCheckList& rows, int from, const SEBuilding* building = nullptr);
// On a model that says it is not whole (SEBuilding::IncompleteNote), the rows from `from` on that
// conclude "满足" or "不满足" read "未知结论" and say why, and so does `status`: figures of a model that
// lacks elements of its envelope judge nothing. Otherwise the rows and the status stay.
Vesk::CheckStatus WithModelDoubt(CRItemCheckList& rows, int from, Vesk::CheckStatus status, const SEBuilding* building);

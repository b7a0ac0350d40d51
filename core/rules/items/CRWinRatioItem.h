// CRWinRatioItem.h - the building's window-to-wall ratio check ("WinRatio"): one row per ratio
// attribute that carries a limit ("窗墙比-东向" ... "窗墙比-平均"), then the item's value table. An item
// that also declares the per-bay ratios "开间窗墙比-<orientation>" judges every bay (a room's facade in
// that orientation) against its orientation's limit as well (JGJ 26-2018 4.2.3: the ratio is taken
// per bay): a bay above it fails the item even when the orientation's mean keeps within it.
//
// An item that declares "每套住宅单一房间窗墙比限值" (GB 55015-2021 3.1.4: each dwelling may have one
// room whose ratio in one orientation exceeds that orientation's limit, never above this value) holds
// every room's ratio in each orientation to it, dwelling by dwelling: a room above it fails, and so
// does a dwelling with two rooms (or one room in two orientations) above their orientations' limits;
// where the model has no dwellings and more than one room is above its limit, the rows say so and
// conclude nothing.
#pragma once

#include "rules/framework/CReportItem.h"
#include "rules/items/CRBayWinRatioDat.h"

#include "VeskOrient.h"

#include <span>
#include <string>
#include <vector>

class SEApartment;

class CRWinRatioItem : public CReportItem {
public:
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;

  // The item's own part of the evaluation (after the base's): a ratio attribute without comparison
  // takes "≤" and the value of its limit attribute "限值-<key>" when there is one with a value.
  void CopyLimits();
  // A ratio attribute left without comparison although its limit attribute "限值-<key>" is declared:
  // that limit has no value, and Validate makes a "未知结论" row for it.
  bool HasUnvaluedLimit(const CRItemAttrib& a) const;
  // The base's evaluation, then CopyLimits, then the bays (StatBays).
  bool EvaluateAttrib(SEBuilding& building) override;

  // The bays of the building, one record per room (each room code once, as the room ratios take them)
  // and orientation whose "开间窗墙比-<orientation>" the item declares and whose facade holds windows,
  // in storey and room order, east, south, west, north within a room. Kept until the next evaluation.
  void StatBays(SEBuilding& building);
  const std::vector<CRBayWinRatioDat>& GetBays() const { return m_bays; }
  // Holds each bay to the limit of its orientation's ratio ("窗墙比-<orientation>" with its "≤" limit,
  // after the evaluation), as the item's own bays are held: the limit, its decimals (the bay ratio's
  // where the item declares it, else the orientation ratio's) and whether the full ratio keeps within
  // it; a bay whose orientation has no limit keeps none (m_bHasLimit false, m_bOk true).
  void HoldToOrientLimits(std::vector<CRBayWinRatioDat>& bays) const;
  // The bay whose ratio stands farthest above (or least below) its orientation's limit, among the bays
  // with a limit, and among those of orientation `orient` only when it is not -1; null without one.
  const CRBayWinRatioDat* GetWorstBay(int orient = -1) const;

  // The rooms of the one-room exception (see above), one record per room and orientation with
  // windows, each with its orientation's limit; the dwelling of each (null when the room lies in
  // none); kept until the next evaluation.
  void StatDwellingRooms(SEBuilding& building);
  const std::vector<CRBayWinRatioDat>& GetDwellingRooms() const { return m_rooms; }

private:
  // The rows of the bays under the orientation rows: per orientation, its worst bay, then every
  // other bay above the limit. Their combined status.
  Vesk::CheckStatus ValidateBays(CRItemCheckList& rows);
  // The rows of the one-room exception: each room above the exception's limit, each dwelling with a
  // room above its orientation's limit (failing with two), or one row for the building when no room
  // is above its limit. Their combined status.
  Vesk::CheckStatus ValidateDwellingRooms(CRItemCheckList& rows);

  std::vector<CRBayWinRatioDat> m_bays;
  std::vector<CRBayWinRatioDat> m_rooms;
  std::vector<const SEApartment*> m_roomDwellings; // parallel to m_rooms
  bool m_bHasDwellings = false;                    // the model has dwellings at all
};

// The bays of the building, one record per room and orientation of `orients` (east, south, west,
// north) whose facade holds windows: the rooms counted for the ratios (SpcIfCalcWinRatio), a room
// code repeated on another storey once (a standard storey's copy), rooms without a code each, in
// storey and room order and, within a room, in the order of `orients`. Each with its place, window
// and wall areas and ratio ("开间窗墙比"), and no limit (m_bHasLimit false, m_bOk true): the window-
// ratio check holds them to its orientations' limits, and the window-to-wall ratio table lists them.
std::vector<CRBayWinRatioDat> CollectWinRatioBays(SEBuilding& building, std::span<const Vesk::OrientType> orients);

// CRWinRoomBaseItem.h - the base of the room window checks: it gathers the room window data of a
// building (StatDate), validates them under a header row and lets the derived checks judge them and
// thin them for the report (Compress).
#pragma once

#include "rules/framework/CReportItem.h"

#include <functional>
#include <optional>

class CRWinDat;
class CRWinOriDat;
class CRWinOriDat_Bud;
class CRWinOriDat_Space;

class CRWinRoomBaseItem : public CReportItem {
  DECLARE_DYNAMIC(CRWinRoomBaseItem)

public:
  CRWinRoomBaseItem() = default;
  ~CRWinRoomBaseItem() override = default;

  // "LIST" (an integer) besides the base's.
  bool InitAttribsFromStatement() override;
  // REQ 0: nothing, 0. Otherwise the header row (the item's title path, DESC), the room window data
  // judged by the derived check, and the header takes that status.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // Judges the data into rows; the base has nothing to judge (1).
  virtual Vesk::CheckStatus Validate(const CRWinOriDat_Bud& data, CRItemCheckList& rows) const;
  // Leaves in the data what the report lists; the base leaves everything.
  virtual void Compress(CRWinOriDat_Bud& data) const;

  // Fills `data` (emptied first) from the building: storeys numbered 0 and above, spaces with an
  // external opening, orientations east, south, west, north (and up in roof-window mode) where both
  // the window and the wall area reach 0.0001 m²; one record per window, or in merged mode one per
  // kind of window. Records left empty are dropped.
  void StatDate(CRWinOriDat_Bud& data, SEBuilding* building) const;

  int GetListMode() const { return m_iListMode; }
  bool IsWinMode() const { return m_bWinMode; }
  bool IsRoofWinMode() const { return m_bRoofWinMode; }

  // The inputs the room checks write before their limits are re-evaluated.
  static constexpr const char* kRoomWinAreaKey = "房间-外窗面积"; // window area of the room, m²
  static constexpr const char* kRoomLivingKey = "房间-起居室";    // 1 living room or bedroom, else 0
  // A limit above this means "no limit" (shown so, still compared).
  static constexpr double kNoLimitAbove = 9.0;
  // A window row's requirement: the limit in `requireFmt`, or `noLimitText` for a limit above
  // kNoLimitAbove, unless the window fails it: a failing row prints the limit it failed.
  static std::string RequireText(const std::string& requireFmt, double limit, const char* noLimitText, bool failed);
  // Decimals of a value whose attribute is not declared.
  static constexpr int kDefaultRoomWinPrec = 2;

protected:
  // ---- result rows of the room checks ----
  // The space row: the item's title path and the space's code, linked to the space, status 1.
  CRItemCheck& AddSpaceRow(CRItemCheckList& rows, const CRWinOriDat_Space& space) const;
  // The orientation row under a space row, status 1.
  CRItemCheck& AddOrientRow(CRItemCheckList& rows, const CRItemCheck& spaceRow, const CRWinOriDat& ori) const;
  // A window row under an orientation row ("未编号窗" for a window without a name), linked to the
  // window: "满足", or "不满足" with a failure the trade-off may offset when the
  // item allows it, or "未知结论" without `pass` (the window lacks the figure judged); its status is
  // combined into the orientation row's.
  void AddWindowRow(CRItemCheckList& rows, CRItemCheck& oriRow, const CRWinDat& win, std::string value,
                    std::string require, std::optional<bool> pass) const;
  // A row takes its status's text; its status is combined into `total`, which is returned.
  static Vesk::CheckStatus CloseRow(CRItemCheck& row, Vesk::CheckStatus total);

  // The walk of Compress, from the last record back: a space `dropSpace` names goes whole, an
  // orientation `dropOrient` names goes; under LIST 2 the windows `passes` accepts go too; an
  // orientation, space or storey left empty goes. A null test drops nothing.
  using SpaceTest = std::function<bool(const CRWinOriDat_Space&)>;
  using OrientTest = std::function<bool(const CRWinOriDat_Space&, const CRWinOriDat&)>;
  using WindowTest = std::function<bool(const CRWinOriDat_Space&, const CRWinOriDat&, const CRWinDat&)>;
  void Thin(CRWinOriDat_Bud& data, const SpaceTest& dropSpace, const OrientTest& dropOrient,
            const WindowTest& passes) const;

  // The walk of Validate: each space's row (then `onSpace`), under it each orientation's row (then
  // `onOrient`, which adds the window rows); each row's status closed into the one above. The total.
  using SpaceRowFn = std::function<void(const CRWinOriDat_Space&, CRItemCheck& spaceRow)>;
  using OrientRowFn = std::function<void(const CRWinOriDat_Space&, const CRWinOriDat&, CRItemCheck& oriRow)>;
  Vesk::CheckStatus ValidateRows(const CRWinOriDat_Bud& data, CRItemCheckList& rows, const SpaceRowFn& onSpace,
                                 const OrientRowFn& onOrient) const;

  // Re-evaluates the item's assigned attributes after the derived check has written its inputs.
  void ReEvaluateAssigned() const;
  // Writes a value into the attribute of that key when the item declares it (state 4).
  void WriteInput(const char* key, double value) const;

  int m_iListMode = 1;        // 2: Compress keeps only failing windows
  bool m_bWinMode = false;    // true: one record per window; false: merged by kind
  bool m_bRoofWinMode = false; // true: roof windows (orientation up) are gathered too
};

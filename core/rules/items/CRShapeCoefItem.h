// CRShapeCoefItem.h - the shape-coefficient check ("ShapeCoef"): the generic check of the item base,
// with the coefficient shown at the precision the rule file declares for it.
#pragma once

#include "rules/framework/CReportItem.h"

#include <string>

// What a shape-coefficient row says while the project's building data were never stored: the
// coefficient, like the building area, external surface and volume it comes with, is a figure the
// building-data command ("SJTQ") computes and stores.
inline constexpr const char* kNoShapeCoefText =
    "体形系数未计算: 工程的建筑数据(建筑面积、外表面积、建筑体积)尚未提取保存，请先用[数据提取]命令计算并确定保存";
// What it says when the figures were computed but the building's volume could not be worked out.
inline constexpr const char* kNoVolumeText = "建筑体积无法得出，体形系数未知";
// What it says when the figures were computed but the building's external surface could not be (a
// roof or overhang area the region boolean could not measure).
inline constexpr const char* kNoSurfaceText = "外表面积无法得出，体形系数未知";

// What a document prints for the building's volume or external surface while the project's building
// data were never stored, and when they were stored without it.
inline constexpr const char* kNoStoredVolumeText =
    "建筑体积未计算: 工程的建筑数据尚未提取保存，请先用[数据提取]命令计算并确定保存";
inline constexpr const char* kNoStoredSurfaceText =
    "外表面积未计算: 工程的建筑数据尚未提取保存，请先用[数据提取]命令计算并确定保存";
inline constexpr const char* kVolumeNotWorkedOutText = "建筑体积无法得出";
inline constexpr const char* kSurfaceNotWorkedOutText = "外表面积无法得出";

// The text a document prints in place of a stored building figure that is none: "－" and why
// ("－（体形系数未计算: …）"), never the 0 stored in its place.
inline std::string MissingStoredFigureText(const char* why) { return std::string("－（") + why + "）"; }

class CRShapeCoefItem : public CReportItem {
public:
  // "ShapeShow" (an integer; non-zero shows the coefficient in the report) besides the base's.
  bool InitAttribsFromStatement() override;
  // The base validation; a single row of a judged item shows the attribute "体型系数" (or "体形系数")
  // at its precision. The coefficient is the project's stored figure: while the project's stored
  // building area is zero it was never computed, and the row reads "－" with kNoShapeCoefText before
  // its requirement, status -2 ("未知结论"). The same with kNoVolumeText when the stored figures hold an
  // external surface but no volume (the volume could not be worked out), and with kNoSurfaceText when
  // they hold no external surface.
  Vesk::CheckStatus DoValidate(CRItemCheckList& rows, SEBuilding* building) override;
  using CReportItem::Validate;
  // The base's evaluation; while the project's figures were never stored (or hold no volume or no
  // external surface) the
  // coefficient is a missing figure (state 6), never the 0 stored in its place: no limit band is
  // chosen by it and no reason is given from it.
  bool EvaluateAttrib(SEBuilding& building) override;
  // The coefficient ("体形系数" or "体型系数") as its row prints it: against the item's limit
  // ("体形系数限值" or "体型系数限值"), a coefficient above it with the decimals that tell it from
  // the limit (0.574 beside S≤0.57).
  bool GetJudgedFigure(const std::string& key, SJudgedFigure& figure) const override;

  // Whether the project settings of the building (its working set's, else the current ones) hold a
  // computed building area, and with it a computed shape coefficient.
  static bool HasStoredFigures(const SEBuilding* building);
  // Whether the stored figures were computed without a volume: an external surface above zero over a
  // volume of zero.
  static bool HasNoStoredVolume(const SEBuilding* building);
  // Whether the stored figures were computed without an external surface (none above zero): the
  // coefficient of 0 stored with it is no figure.
  static bool HasNoStoredSurface(const SEBuilding* building);
  // Why the project's stored shape coefficient is no figure, null when it is one: kNoShapeCoefText
  // while the figures were never stored, kNoVolumeText or kNoSurfaceText when they were stored
  // without a volume or without an external surface. Every reader of the stored coefficient asks
  // this before taking it for a figure.
  static const char* StoredShapeCoefMissing(const SEBuilding* building);
  // Why the stored building figure of the attribute key `key` is no figure, null when it is one (and
  // for a key that names no stored figure): "体形系数" and "体型系数" as StoredShapeCoefMissing;
  // "建筑体积" kNoStoredVolumeText while the figures were never stored, kVolumeNotWorkedOutText when
  // they were stored without a volume; "外表面积" likewise. Every document that prints one of these
  // asks this first.
  static const char* StoredFigureMissing(const SEBuilding* building, const std::string& key);

  bool IsShow() const { return m_bShow; }

private:
  bool m_bShow = false; // read by the report writer only
};

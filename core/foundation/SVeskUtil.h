// SVeskUtil.h - static helpers of the suite: display texts of the shared enumerations, planes and
// projections of 3D point lists, outlines as regions, doors and windows, and roof outlines.
//
// Texts are UTF-8 constants; callers keep the pointer, never free it. Points are drawing units
// (mm); "vertically" means along the world z axis.
#pragma once

#include "foundation/DList.h"
#include "foundation/VeskCheckStatus.h"

#include "cad/AcGePlane.h"
#include "draftkernel/XPointList.h"
#include "draftkernel/XPoly2D.h"

#include <memory>
#include <string>
#include <vector>

class AcDbEntity;
class AcDbPolyline;
class AcDbRegion;
class TDbOpening;
struct SPoly3d;

class SVeskUtil {
public:
  // "满足" (1), "不需要" (0), "不满足" (-1 and -3), "未知结论" (-2); "" for any other value.
  static const char* GetCheckStatus(Vesk::CheckStatus status);
  // The name of an energy-consumption kind (a Vesk::EnergyType code, 0 to 35); the name of kind 0,
  // "自动", for any other value.
  static const char* GetECKindStr(int energyType);
  // The text of an orientation (a Vesk::OrientType code): -1 "待定", 0 "东", 1 "南", 2 "西", 3 "北",
  // 4 "上", 5 "下"; null (no text, not an empty one) for any other value.
  static const char* GetOriDesc(int orient);

  // The text of a thermal-bridge method (a Vesk::ThermalMethod code, 0 to 7); "未知" otherwise.
  static const char* GetThermalMethodStr(int method);
  // The unit of an energy-consumption kind ("kWh/㎡", "W/㎡", "kg/㎡", "W/K", "吨"), "" for kinds
  // without a unit and for unknown values.
  static const char* GetECKindUnitStr(int energyType);
  // The name, with the unit in brackets when it has one: "瓦度值(W/K)", "自动".
  static std::string GetECKindStrWithUnit(int energyType);

  // The plane through the first point, the first later point farther than _distSnap from it, and
  // the first point after that off the line through both; normal (p1 - p0) x (p2 - p0). False (the
  // plane unchanged) when the list holds no three such points.
  static bool GetPlane(const XPointList& pts, AcGePlane& plane);
  // Lower left and upper right corners, in the plane's own 2D coordinates, of the box of the
  // points projected onto the plane along its normal. False for an empty list.
  static bool GetPlanePlyExtent(const XPointList& pts, const AcGePlane& plane, AcGePoint2d& lowerLeft,
                                AcGePoint2d& upperRight);
  // Every point moved vertically onto the plane. False (`out` cleared) for a vertical plane, onto
  // which no vertical projection exists.
  static bool PolyPrj2Plane(const XPointList& pts, const AcGePlane& plane, XPointList& out);
  // The points (taken to lie in the plane) as a closed polyline with the plane's normal, elevation
  // from the first point. False (the polyline cleared) for fewer than one point.
  static bool PolyPrj2Plane(const XPointList& pts, const AcGePlane& plane, AcDbPolyline& pline);
  // The polygon's points moved vertically onto the plane, as a polyline in the plane (no bulges),
  // closed when the polygon is. False (the polyline cleared) for a vertical plane or no points.
  static bool PolyPrj2Plane(const XPoly2D& poly, const AcGePlane& plane, AcDbPolyline& pline);

  // A region at elevation 0: the first counter-clockwise polygon (PathArea < 0), united with the
  // further counter-clockwise ones and less the others (holes), in input order. Null without a
  // counter-clockwise polygon or when a region cannot be made or combined. The caller owns it.
  static AcDbRegion* AsRegion2d(const std::vector<XPoly2D>& polys);
  // The first region the host makes of a closed polyline (others deleted); null for none.
  static AcDbRegion* AsRegion(const AcDbPolyline& pline);
  // The first region of the closed outline of straight lines through the points (lines shorter
  // than _distSnap left out); null for none.
  static AcDbRegion* AsRegion(const XPointList& pts);

  // 0 not a door or window, 1 door (kinds 0, 7), 2 window (1, 3, 4, 5, and corner windows),
  // 3 combined (6, 8).
  static int GetOpeningKind(const AcDbEntity* ent);
  // The single openings of a composite opening (kind 8), or of a door with window (6) or double
  // door (7) once converted; empty for others. `out` is cleared first and owns the new openings.
  static void ParseCompositeOpening(const TDbOpening& opening, std::vector<std::unique_ptr<TDbOpening>>& out);
  // True for an entity on the skylight layer (key "建筑-门窗-天窗") whose outline is closed and
  // simple. The outline is that of a louver entity or a lightweight polyline; others have none.
  static bool IsLouver(const AcDbEntity* ent);
  // True when the entity's handle (hexadecimal) equals `text`, ignoring case.
  static bool MatchHandle(const AcDbEntity* ent, const char* text);

  // Roof outlines: the plan regions that the upward 3D faces and the lines among `entities` enclose
  // (curves joined within `tolerance`, mm), each projected vertically onto the plane of the roof
  // face above it, appended to `out` as closed 3D point lists (counter-clockwise from above). A
  // region without a face above it is reported on the command line and skipped. False, `out`
  // unchanged, when no region was found.
  static bool CalRoofOutline3d(const std::vector<AcDbEntity*>& entities, DList<XPointList>& out, double tolerance);
  // As CalRoofOutline3d, with outlines that have holes first cut into hole-free pieces.
  static bool CalRoofOutline3dEx(const std::vector<AcDbEntity*>& entities, DList<XPointList>& out, double tolerance);
  // Trims a self-intersecting outline to its largest simple piece (messages on the command line).
  // True when it was trimmed and is now simple; false for a simple outline or a failed trim.
  static bool TrimSelfInter(XPoly2D& poly);

  // The roof outlines of the 3D faces among `entities` (null entries and other entities skipped),
  // merged plane by plane with the current face-merging settings, as 3D polygons appended to `out`;
  // prints the counts. `tolerance` is taken for the calling form of the other roof-outline members
  // and has no effect. Always true.
  static bool CalRoofOutline3d2(const std::vector<AcDbEntity*>& entities, DList<SPoly3d>& out, double tolerance);
};

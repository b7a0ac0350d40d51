// SVeskUtil.h - static helpers of the suite: display texts of the shared enumerations and roof
// outlines.
//
// Texts are UTF-8 constants; callers keep the pointer, never free it.
#pragma once

#include "foundation/DList.h"
#include "foundation/VeskCheckStatus.h"

#include <vector>

class AcDbEntity;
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

  // The roof outlines of the 3D faces among `entities` (null entries and other entities skipped),
  // merged plane by plane with the current face-merging settings, as 3D polygons appended to `out`;
  // prints the counts. `tolerance` is taken for the calling form of the other roof-outline members
  // and has no effect. Always true.
  static bool CalRoofOutline3d2(const std::vector<AcDbEntity*>& entities, DList<SPoly3d>& out, double tolerance);
};

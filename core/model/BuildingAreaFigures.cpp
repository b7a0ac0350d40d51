// BuildingAreaFigures.cpp - the areas, volume and shape coefficient of the building.
#include "model/BuildingAreaFigures.h"

#include "model/CommandModel.h"
#include "model/SEBuilding.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

namespace {
// Millimetres to metres.
constexpr double kMmToM = 0.001;
// Rooms named in one line; the rest are counted.
constexpr size_t kRoomsNamed = 10;
} // namespace

SBuildingAreaFigures BuildingAreaFiguresOf(const SEBuilding& b) {
  SBuildingAreaFigures f;
  f.sideArea = b.CalSideArea();
  // A region boolean that fails for a storey's overhang and for its roof is said once.
  std::string reasons;
  f.extFloorArea = b.CalExtFloorArea(&reasons);
  f.roofArea = b.CalRoofSurfArea(&reasons);
  adsout << reasons;
  f.addVolume = b.CalProAddVolume();
  f.addSurfArea = b.CalProAddSurfArea();
  f.roomsNotClosed = b.GetRoomsNotClosedNames();
  // Rooms whose walls do not close them are left out of the model: the building area, the volume
  // and the coefficient over it would miss them, so none of them is a figure.
  if (b.GetRoomsNotClosed() > 0) {
    f.why = StrFormat("建筑面积、体积与体形系数无法计算: %d个房间的墙体未能围合 (%s), 不计入模型", b.GetRoomsNotClosed(),
                      RoomListText(f.roomsNotClosed).c_str());
    return f;
  }
  const double area = b.CalBuildingArea(), volume = b.CalVolumeAboveGround();
  f.buildingArea = area;
  // A volume that cannot be worked out (a model read from a file that tells it neither by closed
  // surfaces nor by plans) is no figure, and neither is the coefficient over it.
  if (!b.IsVolumeKnown())
    return f;
  f.volume = volume;
  if (!(f.addVolume + volume > 0.0))
    return f;
  if (!f.roofArea || !f.extFloorArea) {
    f.why = StrFormat("体形系数无法计算: %s无法计算 (面域运算失败)", !f.roofArea ? "屋面面积" : "挑空楼板面积");
    return f;
  }
  // A volume below the building area times SEBuilding::kMinMeanClearHeight is none a building has:
  // rooms whose walls did not close, or faces that cancel, left it. The coefficient over it is no
  // figure.
  if (!SEBuilding::IsBuildingVolume(f.addVolume + volume, area)) {
    f.why = StrFormat("体形系数无法计算: 地上体积%.3f m3小于建筑面积%.2f m2乘以%.1f m, 房间未闭合或围护面相互抵消",
                      f.addVolume + volume, area, SEBuilding::kMinMeanClearHeight);
    return f;
  }
  f.shapeCoef = (f.addSurfArea + *f.roofArea + *f.extFloorArea + f.sideArea) / (f.addVolume + volume);
  return f;
}

bool MeasureBuildingAreas(SBuildingAreaFigures& figures) {
  // The wall snap of the architecture settings joins the drawing's points while the natural storeys
  // are set up.
  const XPushPrec setupPrec(archSet.GetWallSnap(), _angSnap);
  SEBuilding b;
  if (!SetupCommandModel(b, 0, true))
    return false;
  const double metresPerUnit = dbMU2MM(1.0) * kMmToM;
  b.UnitConvert(metresPerUnit);
  const XPushPrec prec(_distSnap * metresPerUnit, _angSnap);
  figures = BuildingAreaFiguresOf(b);
  return true;
}

std::string RoomListText(const std::vector<std::string>& rooms) {
  std::string s;
  for (size_t i = 0; i < rooms.size() && i < kRoomsNamed; ++i)
    s += (i ? ", " : "") + (rooms[i].empty() ? std::string("(无编号)") : rooms[i]);
  if (rooms.size() > kRoomsNamed)
    s += StrFormat(" 等%d个", static_cast<int>(rooms.size()));
  return s;
}

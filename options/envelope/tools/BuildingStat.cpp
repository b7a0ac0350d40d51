// BuildingStat.cpp - storey rows, the building sums and the shape factor.
#include "tools/BuildingStat.h"

#include "app/CurWorkSet.h"
#include "model/CommandModel.h"
#include "model/SEBuilding.h"
#include "model/SEStorey.h"
#include "settings/CVesStdSetting.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

#include "draftkernel/DrawingUnits.h"
#include "draftkernel/XPushPrec.h"

#include <cmath>

namespace {

constexpr double kMmToM = 0.001;
constexpr double kNoVolume = 1e-6; // m³: below this the shape factor is not computed

bool LeavesOutBayArea() { return CVesStdSetting::g_stdSet.HasBldgSurfAreaFlag(kLeaveOutBayAdditions); }
bool LeavesOutBayVolume() { return CVesStdSetting::g_stdSet.HasBldgVolFlag(kLeaveOutBayAdditions); }

} // namespace

bool BayAdditionsShown() { return !(LeavesOutBayArea() && LeavesOutBayVolume()); }

void BuildStoreyStatRows(const SEBuilding& building, std::vector<StoreyStatRow>& rows) {
  rows.clear();
  const SEStorey* previous = nullptr;
  const XList<SEStorey>& storeys = building.GetStoreys();
  for (int i = 0; i < storeys.Length(); ++i) {
    const SEStorey* s = &storeys[i];
    StoreyStatRow r;
    r.number = s->GetStoreyIndex();
    r.height = s->GetHeight();
    r.area = s->CalBuildingArea();
    r.sideArea = s->CalSideArea();
    r.perimeter = s->CalExtPerimeter();
    // A region boolean that fails for both the overhang and the roof of the storey is said once.
    std::string reasons;
    const std::optional<double> extFloor = previous ? s->CalExtFloorArea(previous, &reasons) : 0.0;
    const std::optional<double> roof = s->CalRoofArea(&reasons);
    adsout << reasons;
    r.extFloorArea = extFloor.value_or(0.0);
    r.extFloorKnown = extFloor.has_value();
    r.roofArea = roof.value_or(0.0);
    r.roofKnown = roof.has_value();
    r.volume = s->CalBuildingVolume();
    r.volumeKnown = s->GetVolumeWay() != SEStorey::EVolumeWay::kUnknown;
    r.bayAddArea = s->CalProAddSurfArea();
    r.bayAddVolume = s->CalProAddVolume();
    r.repeatCount = s->GetStoreyCount();
    previous = s;
    if (building.IsRoofStorey(i) && !rows.empty()) {
      StoreyStatRow& top = rows.back();
      top.sideArea += r.sideArea;
      top.extFloorArea += r.extFloorArea;
      top.roofArea += r.roofArea;
      top.extFloorKnown = top.extFloorKnown && r.extFloorKnown;
      top.roofKnown = top.roofKnown && r.roofKnown;
      top.volume += r.volume;
      top.volumeKnown = top.volumeKnown && r.volumeKnown;
      top.bayAddArea += r.bayAddArea;
      top.bayAddVolume += r.bayAddVolume;
      continue;
    }
    rows.push_back(r);
  }
}

bool SumBuildingStat(const SEBuilding& building, CCurEnvSetting::BuildingStatData& stat,
                     const std::vector<StoreyStatRow>& rows, std::string* why) {
  stat.areaAboveGround = stat.areaUnderGround = 0;
  stat.heightAboveGround = stat.depthUnderGround = 0;
  stat.storeysUnderGround = 0;
  for (const StoreyStatRow& r : rows) {
    if (r.number <= 0) {
      stat.areaUnderGround += r.area;
      stat.depthUnderGround += r.height;
      ++stat.storeysUnderGround;
    } else {
      stat.areaAboveGround += r.area;
      stat.heightAboveGround += r.height;
    }
  }
  stat.buildingArea = building.CalBuildingArea();
  // Rows that found a boolean failing stand for the building's sums: measuring again would fail
  // again and say so twice.
  bool rowsRoofKnown = true, rowsFloorKnown = true;
  for (const StoreyStatRow& r : rows) {
    rowsRoofKnown = rowsRoofKnown && r.roofKnown;
    rowsFloorKnown = rowsFloorKnown && r.extFloorKnown;
  }
  const std::optional<double> roofs = rowsRoofKnown ? building.CalRoofSurfArea() : std::nullopt;
  const std::optional<double> floors = rowsFloorKnown ? building.CalExtFloorArea() : std::nullopt;
  // A region boolean that failed leaves the area it measures, the external surface and the
  // coefficient over it no figures (0, which the checks read as not known).
  const bool surfaceKnown = roofs && floors;
  stat.roofArea = roofs.value_or(0.0);
  stat.extFloorArea = floors.value_or(0.0);
  stat.extSurfArea = 0;
  if (surfaceKnown) {
    stat.extSurfArea = building.CalSideArea() + stat.extFloorArea + stat.roofArea;
    if (!LeavesOutBayArea())
      stat.extSurfArea += building.CalProAddSurfArea();
  }
  if (!building.IsVolumeKnown()) {
    // A part of the volume is no figure: neither is the sum, nor a coefficient over it (a previous
    // one would be taken for this building's).
    stat.volume = 0;
    stat.shapeCoe = 0;
    return false;
  }
  stat.volume = building.CalVolumeAboveGround();
  if (!LeavesOutBayVolume())
    stat.volume += building.CalProAddVolume();
  if (std::fabs(stat.volume) <= kNoVolume)
    return false;
  // Rooms the model left out because their walls do not close them, or a volume no building of this
  // area has (faces that cancel): the volume is no figure, nor the coefficient over it.
  const int notClosed = building.GetRoomsNotClosed();
  if (notClosed > 0 || !SEBuilding::IsBuildingVolume(stat.volume, stat.buildingArea)) {
    if (why)
      *why = notClosed > 0
                 ? StrFormat("体积与体形系数无法计算: %d个房间的墙体未能围合, 不计入模型 (建筑面积亦不含它们)", notClosed)
                 : StrFormat("体积与体形系数无法计算: 地上体积%.3f m3小于建筑面积%.2f m2乘以%.1f m, 房间未闭合或围护面相互抵消",
                             stat.volume, stat.buildingArea, SEBuilding::kMinMeanClearHeight);
    stat.volume = 0;
    stat.shapeCoe = 0;
    return false;
  }
  if (!surfaceKnown) {
    if (why)
      *why = StrFormat("外表面积与体形系数无法计算: %s无法计算 (面域运算失败)", !roofs ? "屋面面积" : "挑空楼板面积");
    stat.shapeCoe = 0;
    return false;
  }
  stat.shapeCoe = stat.extSurfArea / stat.volume;
  return true;
}

CStatModel::CStatModel() = default;
CStatModel::~CStatModel() = default;

bool CStatModel::Build() {
  m_prec.reset();
  m_building = std::make_unique<SEBuilding>();
  if (!SetupCommandModel(*m_building, 2, true)) {
    m_building.reset();
    return false;
  }
  const double f = dbMU2MM(1.0) * kMmToM;
  m_building->UnitConvert(f);
  m_building->SplitWallWithGrdRatio();
  m_prec = std::make_unique<XPushPrec>(_distSnap * f, _angSnap);
  return true;
}

bool CalcCurEnvBldAreaInfo() {
  CStatModel model;
  if (!model.Build())
    return false;
  std::vector<StoreyStatRow> rows;
  BuildStoreyStatRows(model.Building(), rows);
  CCurEnvSetting::BuildingStatData stat;
  std::string why;
  if (!SumBuildingStat(model.Building(), stat, rows, &why) && !why.empty())
    adsout << "\n " << why;
  double height = 0;
  for (const StoreyStatRow& r : rows)
    height += r.height;
  CCurEnvSetting& env = GetCurEnvSetting();
  env.SetBuildingStatData(stat);
  env.SetHeight(height);
  env.SetArea(stat.buildingArea);
  env.SetNumStoreyAboveGround(model.Building().CalNumStoreyAboveGround());
  return true;
}

// BuildingStat.h - the building's measures storey by storey and as a whole, the shape factor, and
// the measurement of the current drawing stored in the project settings without a dialog.
//
// Areas in m², lengths and heights in m, volumes in m³ (the model is converted to metres before it
// is measured). A storey numbered 0 or below is underground.
#pragma once

#include "settings/CCurEnvSetting.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SEBuilding;
class XPushPrec;

// One storey of the model.
struct StoreyStatRow {
  int number = 0;             // storey index; 0 or less: underground
  double height = 0;          // m
  double area = 0;            // building area, m²
  double sideArea = 0;        // external side (wall) area, m²
  double perimeter = 0;       // external perimeter, m
  double extFloorArea = 0;    // floors over outside air, m²
  double roofArea = 0;        // m²
  bool extFloorKnown = true;  // false: a region boolean failed, the floors over outside air are no figure (0)
  bool roofKnown = true;      // false: a region boolean failed, the roof is no figure (0)
  double volume = 0;          // m³
  bool volumeKnown = true;    // false: the storey's volume cannot be worked out (then `volume` is 0)
  double bayAddArea = 0;      // surface added by bay windows and other projections, m²
  double bayAddVolume = 0;    // volume added by projections, m³
  int repeatCount = 1;        // identical storeys the storey stands for; carried only
};

// Bit 16 of the standard's volume and surface-area flags leaves the projections' additions out.
constexpr int kLeaveOutBayAdditions = 16;

// True unless both bit-16 flags of the loaded standard are set: the bay-addition columns are shown.
bool BayAdditionsShown();

// Empties `rows` and appends one row per storey of the building, in list order. The roof storey
// (the frame that holds the roofs over the top storey, SEBuilding::IsRoofStorey) is no storey: its
// surfaces and volume (roofs, gables, the space under sloped roofs) go to the top storey's row, so
// the rows count the building's storeys and their heights sum to its height while the column sums
// keep every surface.
void BuildStoreyStatRows(const SEBuilding& building, std::vector<StoreyStatRow>& rows);

// Fills `stat` from the building and its rows. The shape factor (external surface ÷ above-ground
// volume) is written only when the volume is not zero; the result says whether it was. A building
// whose volume cannot be worked out (a model read from a file that tells it neither by closed
// surfaces nor by plans) gets a volume and a shape factor of 0, which the checks read as not known,
// and the result is false; so does one whose rooms did not all close (the model left them out) or
// whose volume is none a building of its area has (SEBuilding::IsBuildingVolume), or whose roofs or
// floors over outside air are unknown (a region boolean failed: those areas, the external surface
// and the shape factor are then 0), and `why`, when given, says which.
bool SumBuildingStat(const SEBuilding& building, CCurEnvSetting::BuildingStatData& stat,
                     const std::vector<StoreyStatRow>& rows, std::string* why = nullptr);

// The model of the current drawing in metres, measured under tolerances scaled to metres for as long
// as the object lives.
class CStatModel {
public:
  CStatModel();
  ~CStatModel();
  CStatModel(const CStatModel&) = delete;
  CStatModel& operator=(const CStatModel&) = delete;
  // Builds the model (natural storeys); false after "\n模型错误!" when it cannot be built.
  bool Build();
  const SEBuilding& Building() const { return *m_building; }

private:
  std::unique_ptr<SEBuilding> m_building;
  std::unique_ptr<XPushPrec> m_prec;
};

// Measures the current drawing and stores the figures, the height of all storeys (underground ones
// included), the building area and the number of storeys above ground in the project settings; the
// automatic switches are left alone. False, with nothing stored, when the model cannot be built.
bool CalcCurEnvBldAreaInfo();

// Doe2LabelEnergyTest.cpp - the plant energy of the label calculations against the formulas
// evaluated here: the standard's COP table by peak class, the central plant with its write-back,
// the unitary and municipal-heat variants; the project plant's cooling and heating steps on series
// whose bins are known by hand; the capacity basis and its message; the total-energy index; the
// dwelling heating with its heat-pump warning. The report of the engine paths is written here.
#include "Doe2HourlyFixtures.h"
#include "Doe2TestSupport.h"

#include "simlink/CSysHourlyRes.h"
#include "simlink/Doe2LabelEnergy.h"
#include "simlink/Doe2PlantEnergy.h"
#include "simlink/Doe2ResultNames.h"

#include "model/CEnergyERes_Dwelling.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "records/CPrRoomType.h"
#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/CQxcsItemEx.h"

#include "base/AdsOut.h"
#include "ui/MessageBoxService.h"

#include <cmath>

namespace {

using L = SLabelEnergyData;

// Hours by load: 10 at 600 kW (bin 3), 20 at 400 (bin 2), 30 at 200 (bin 1), 40 at 100 (bin 0).
constexpr double kLoads[4] = {100, 200, 400, 600};
// Each count stays below 100, so the hour ranges of the four classes cannot overlap: 0-39,
// 100-129, 200-219 and 300-309.
constexpr int kHoursAt[4] = {40, 30, 20, 10};
// Load times hours for each bin in kWh: 100 × 40, 200 × 30, 400 × 20, 600 × 10. The sum, 24000, is
// the annual total t used by the heating tests.
constexpr double kE[4] = {4000, 6000, 8000, 6000};
// The expected bin hours equal the input hours because each class falls into its own quarter of
// the 600 kW peak: 16.7 %, 33.3 %, 66.7 % and 100 %.
constexpr int kN[4] = {40, 30, 20, 10};

// Record i of a list, read only.
template <class T> const T& At(const DList<T>& list, int i) { return list[i]; }

// The hour index of load class c, occurrence j.
int HourOf(int c, int j) { return c * 100 + j; }

// Scaling multiplies the loads but not the hours, so the shares of the peak, and with them the bin
// hours, stay the same while the bin energies grow by `scale`.
void FillSeries(SHourlySeries& s, double scale = 1.0) {
  s.Clear();
  for (int c = 0; c < 4; ++c)
    for (int j = 0; j < kHoursAt[c]; ++j)
      s.A[HourOf(c, j)] = kLoads[c] * scale;
  // The peak has to be known first, because the bins sort each hour by its share of it.
  s.UpdatePeak();
  s.UpdateBins();
}

// A failed ASSERT leaves only this helper, not the calling test, so a wrong bin is reported and
// the caller still runs on.
void ExpectBins(const SHourlySeries& s, double scale = 1.0) {
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(s.BinHours[i], kN[i]) << i;
    ASSERT_NEAR(s.BinEnergy[i], kE[i] * scale, 1e-6) << i;
  }
}

// The standard settings and the program settings are global to the process. The fixture copies the
// ones it guards into members before a test body runs and puts them back in the destructor, so a
// test may change them freely.
class LabelEnergy : public Doe2Fixture {
protected:
  LabelEnergy() {
    data.Reset();
    // The active working set is switched to central, water-cooled operation, since the cooling
    // steps read their plant from it.
    CDornColdPara& cold = ws.m_dornOptions.ColdPara;
    cold.NoCentCool = 0;
    cold.NoCoolWaterPump = 0;
    SetColdRecords(cold.LoadParas);
  }
  ~LabelEnergy() override {
    CVesStdSetting::g_stdSet.SetPercentSel(m_percent);
    CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(m_method);
    veskSet.SetExpDebugInfo(m_debug);
    veskSet.SetNXJS_AllUseSumSystem(m_sum);
    veskSet.SetReadSysHourlyDataFromBin(m_bin);
    veskSet.SetTARN(m_tarn);
  }
  // Four cooling records: capacity c_i, chiller power, pumps and tower.
  static void SetColdRecords(DList<CDornColdLoadPara>& list) {
    // The numbers after the name are capacity, chiller power, cooling-water pump, chilled-water
    // pump and tower, in kW. The four records cover a plain COP, a missing capacity, a power at
    // the 0.0001 limit and a second plain COP.
    list.Reset();
    // COP 150 / 30 = 5. The three auxiliaries differ within each record, so a swapped field shows
    // up in the expected sums.
    list.Append(new CDornColdLoadPara("25", 150, 30, 2, 3, 1));
    list.Append(new CDornColdLoadPara("50", 0, 50, 4, 5, 2)); // substitute capacity 0.5 × peak
    list.Append(new CDornColdLoadPara("75", 450, 0.0001, 6, 7, 3)); // no COP
    list.Append(new CDornColdLoadPara("100", 600, 120, 8, 9, 4));
  }
  // The text becomes the standard file of the temporary root and is loaded into the global
  // standard settings, replacing the values that an earlier call in the same test had loaded.
  void LoadStd(const std::string& text) {
    m_root.Write("sys/STD/t.std", text);
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_root.Path() + "/sys/STD/t.std"));
  }
  // The region is the Chinese climate-zone name, which decides in CalcUnitaryEnergy whether
  // heating is computed.
  void SetRegion(const char* region) { ws.m_curEnvSetting.GetQXCS().m_sText[CQxcsItem::T_REGION] = region; }

  // A result file whose building report carries the hours of FillSeries (W, heating negative, the
  // heating at `heatScale` of the cooling).
  void WriteReport(double heatScale = 0.5) {
    // A full year of 8760 hours. Hours outside the four load classes stay at 0 and so add neither
    // hours nor energy to a bin.
    std::vector<double> cool(8760, 0.0);
    for (int c = 0; c < 4; ++c)
      for (int j = 0; j < kHoursAt[c]; ++j)
        cool[HourOf(c, j)] = kLoads[c] * 1000.0;
    // The SS-A part carries its own annual figures, unrelated to the hourly ones: its cooling of
    // 1.0 comes back as 1000 kWh in kCooling2, which tells the two sources apart.
    const std::string text = hourly::SsaReport("S1", 1.0, -2.0, 3, -4) +
                             hourly::HourlyReport("Bud-Sys", [&](int h) {
                               // Heating follows cooling hour by hour, so its shares of the peak,
                               // and its bin hours 40, 30, 20 and 10, are the same at any positive
                               // `heatScale`.
                               return std::vector<double>{cool[h], -cool[h] * heatScale};
                             });
    m_root.Write("run.out", text);
    doe2.m_strReportFile = m_root.Path() + "/run.out";
  }

  SLabelEnergyData data;
  AdsOutCapture out;
  // These initialisers run before the constructor body and before any test body, so they hold the
  // settings as they were on entry.
  int m_percent = CVesStdSetting::g_stdSet.GetPercentSel();
  int m_method = CVesStdSetting::g_stdSet.GetDesignBudPumpCalcMethod();
  bool m_debug = veskSet.GetExpDebugInfo();
  bool m_sum = veskSet.GetNXJS_AllUseSumSystem();
  bool m_bin = veskSet.GetReadSysHourlyDataFromBin();
  int m_tarn = veskSet.IsTARN();
};

// The peaks sit on both sides of the limits 528 and 1163 kW: 527.9 still takes the first row and
// 528.0 already the second, so each limit belongs to the larger class. Peak 0 has a row too and
// does not fail.
TEST(PlantEnergy, chiller_cop_rows_by_peak) {
  const struct {
    double peak;
    double cop[4];
    double full;
  } table[] = {
      {0.0, {4.26, 4.77, 4.21, 4.11}, 4.1},     {527.9, {4.26, 4.77, 4.21, 4.11}, 4.1},
      {528.0, {4.23, 5.12, 4.65, 4.28}, 4.3},   {1162.9, {4.23, 5.12, 4.65, 4.28}, 4.3},
      {1163.0, {4.35, 5.41, 5.03, 4.62}, 4.6},  {5000.0, {4.35, 5.41, 5.03, 4.62}, 4.6},
  };
  for (const auto& row : table) {
    const auto cop = GetChillerBinCop(row.peak);
    for (int i = 0; i < 4; ++i)
      EXPECT_DOUBLE_EQ(cop[i], row.cop[i]) << row.peak << " bin " << i;
    EXPECT_DOUBLE_EQ(GetChillerFullLoadCop(row.peak), row.full) << row.peak;
  }
}

// Expected values are worked out from the formulas first, then compared with the result indices
// and with the records written to the working set, once for the reference kind and once for the
// design kind.
TEST_F(LabelEnergy, central_plant_and_its_records) {
  SHourlySeries cool, heat;
  FillSeries(cool);                // peak 600: the middle row
  FillSeries(heat, 1000.0 / 600);  // peak 1000 kW = 1 MW
  ExpectBins(cool);
  const double cop[4] = {4.23, 5.12, 4.65, 4.28};
  double chillers = 0;
  // Each bin's energy is divided by that bin's COP: 4000 / 4.23 + 6000 / 5.12 + 8000 / 4.65 + 6000
  // / 4.28, about 5239.8 kWh.
  for (int i = 0; i < 4; ++i)
    chillers += kE[i] / cop[i];
  // h is the number of hours with load, 40 + 30 + 20 + 10, and p the peak in kW. The pumps are
  // charged at full peak for all these hours, not by bin.
  const double h = 100, p = 600;
  const double w1 = h * p * 0.0241;
  // The cooling water carries the cooling load plus the compressor power, hence the factor 1 + 1 /
  // COP at full load: 1.2326 × 600 × 0.0214 × 100, about 1582.6 kWh.
  const double w2 = (1 / 4.3 + 1) * p * 0.0214 * h;
  // The building kind selects which set of records the call writes; the returned energies do not
  // depend on it.
  doe2.m_iBldgKind = SEnergySimulator::kReference;
  EXPECT_TRUE(doe2.CalcCentralPlantEnergy(data, cool, heat));
  EXPECT_NEAR(data.value[L::kCoolSource], chillers, 1e-9);
  EXPECT_NEAR(data.value[L::kChilledWaterPump], w1, 1e-9);
  EXPECT_NEAR(data.value[L::kCoolWaterPump], w2, 1e-9);
  EXPECT_NEAR(data.value[L::kCooling], w1 + chillers + w2, 1e-9);

  // Boiler: 1 MW of bituminous coal II has the least efficiency 0.73 (standard table).
  const double total = (4000 + 6000 + 8000 + 6000) * 1000.0 / 600;
  const double eta = 0.73;
  // The total is 40000 kWh. Efficiency, network factor 0.92, 8.14 and 0.36 multiply to about
  // 1.968, which gives about 20325 kWh of electricity.
  const double boiler = total / (eta * 0.92 * 8.14 * 0.36);
  const double ehr = ws.GetRefBudEHR();
  // Peak in kW times hours times the ratio from the working set, the same peak-based rule as for
  // the chilled-water pump.
  const double w3 = ehr * 1000.0 * 100;
  EXPECT_NEAR(data.value[L::kHeatSource], boiler, 1e-6);
  EXPECT_NEAR(data.value[L::kHotWaterPump], w3, 1e-9);
  EXPECT_NEAR(data.value[L::kHeating], boiler + w3, 1e-6);

  // Reference kind: the reference records, the design ones untouched.
  const CDornChillUnitRef& unit = ws.m_dornOptions.ColdPara.RefChilUnit;
  EXPECT_DOUBLE_EQ(unit.CoolCapacity, 600);
  EXPECT_DOUBLE_EQ(unit.RefCop[1], 5.12);
  EXPECT_DOUBLE_EQ(unit.RefLoad[2], 8000);
  EXPECT_NEAR(unit.RefLoadE[3], 6000 / 4.28, 1e-9);
  EXPECT_EQ(unit.Pumps[0].RefColdPumpHours[0], 40);
  // Pump record 0 belongs to the cooling water and record 1 to the chilled water. Exchanging them
  // would leave the totals right and the report rows wrong.
  EXPECT_NEAR(unit.Pumps[0].RefColdPumpE, w2, 1e-9);
  EXPECT_DOUBLE_EQ(unit.Pumps[0].RefColdPumpEER, 0.0214);
  EXPECT_NEAR(unit.Pumps[1].RefColdPumpE, w1, 1e-9);
  EXPECT_DOUBLE_EQ(unit.Pumps[1].RefColdPumpEER, 0.0241);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.ColdPara.DesChilUnit.RefLoad[2], 0.0);
  const CDornBoilerRef& rec = ws.m_dornOptions.HeatPara.HeatProvider.BoilerRef;
  // The heating peak of 1000 kW is stored in MW.
  EXPECT_DOUBLE_EQ(rec.Capacity, 1.0);
  EXPECT_DOUBLE_EQ(rec.Efficiency, eta);
  EXPECT_EQ(rec.Count, 1);
  EXPECT_DOUBLE_EQ(rec.HeTransEffiRef, 0.92);
  // The record keeps the rounded 2.93, while the energy is computed with the full product 8.14 ×
  // 0.36 = 2.9304. Using 2.93 in the calculation would move the result by almost 3 kWh, far
  // outside the tolerance below.
  EXPECT_DOUBLE_EQ(rec.HeElectRef, 2.93);
  EXPECT_NEAR(rec.dERef, boiler, 1e-6);
  EXPECT_EQ(rec.PumpRef.RefHours[3], 10);
  EXPECT_NEAR(rec.PumpRef.HeElectRef, w3, 1e-9);

  // A peak under 0.0001: no hours, no chiller or pump energy.
  SHourlySeries tiny;
  // Half the limit, so the load counts as none. The call must still return true: an unloaded plant
  // is a valid result, not a failure.
  tiny.A[0] = 0.00005;
  tiny.UpdatePeak();
  tiny.UpdateBins();
  SLabelEnergyData d2;
  d2.Reset();
  EXPECT_TRUE(doe2.CalcCentralPlantEnergy(d2, tiny, tiny));
  EXPECT_DOUBLE_EQ(d2.value[L::kCooling], 0.0);
  EXPECT_DOUBLE_EQ(d2.value[L::kHeating], 0.0);

  // Design kind: the same energies into the design records; the reference records stay as they
  // were (here fresh).
  CDornChillUnitRef& refUnit = ws.m_dornOptions.ColdPara.RefChilUnit;
  CDornBoilerRef& refBoiler = ws.m_dornOptions.HeatPara.HeatProvider.BoilerRef;
  // Both reference records go back to their defaults, otherwise the values of the first run would
  // hide a write by the design run.
  refUnit = CDornChillUnitRef();
  refBoiler = CDornBoilerRef();
  doe2.m_iBldgKind = SEnergySimulator::kDesign;
  SLabelEnergyData d3;
  d3.Reset();
  EXPECT_TRUE(doe2.CalcCentralPlantEnergy(d3, cool, heat));
  EXPECT_NEAR(d3.value[L::kCooling], w1 + chillers + w2, 1e-9);
  EXPECT_NEAR(d3.value[L::kHeating], boiler + w3, 1e-6);
  const CDornChillUnitRef& des = ws.m_dornOptions.ColdPara.DesChilUnit;
  EXPECT_DOUBLE_EQ(des.CoolCapacity, 600);
  EXPECT_DOUBLE_EQ(des.RefCop[1], 5.12);
  EXPECT_DOUBLE_EQ(des.RefLoad[2], 8000);
  EXPECT_NEAR(des.RefLoadE[3], 6000 / 4.28, 1e-9);
  EXPECT_NEAR(des.Pumps[0].RefColdPumpE, w2, 1e-9);
  EXPECT_NEAR(des.Pumps[1].RefColdPumpE, w1, 1e-9);
  const CDornBoilerRef& desBoiler = ws.m_dornOptions.HeatPara.HeatProvider.BoilerDes;
  EXPECT_DOUBLE_EQ(desBoiler.Efficiency, eta);
  EXPECT_DOUBLE_EQ(desBoiler.HeElectRef, 2.93);
  EXPECT_NEAR(desBoiler.HeatLoadRef, total, 1e-6);
  EXPECT_NEAR(desBoiler.dERef, boiler, 1e-6);
  EXPECT_NEAR(desBoiler.PumpRef.HeElectRef, w3, 1e-9);
  EXPECT_DOUBLE_EQ(refUnit.RefLoad[2], 0.0);
  // Compared with a freshly built record, so the check holds whatever the default capacity is.
  EXPECT_DOUBLE_EQ(refUnit.CoolCapacity, CDornChillUnitRef().CoolCapacity);
  EXPECT_DOUBLE_EQ(refBoiler.dERef, 0.0);
  EXPECT_DOUBLE_EQ(refBoiler.HeatLoadRef, 0.0);
}

TEST_F(LabelEnergy, unitary_and_municipal_variants) {
  // An efficiency of 0 in the standard file means none is given, and the calculation falls back to
  // 2.7 for cooling and 1.9 for heating.
  LoadStd("[能耗计算]\n空调能效比=0\n采暖能效比=0\n");
  data.value[L::kCooling2] = 5400;
  data.value[L::kHeating2] = 3800;
  // A marker: in the two cold zones the unitary step must leave the heating total alone, so 77 has
  // to survive both passes.
  data.value[L::kHeating] = 77;
  for (const char* region : {"严寒", "寒冷"}) {
    SetRegion(region);
    doe2.CalcUnitaryEnergy(data);
    // 5400 / 2.7 = 2000 kWh, which is also the whole cooling figure because unit cooling is its
    // only part here.
    EXPECT_DOUBLE_EQ(data.value[L::kCoolUnit], 5400 / 2.7) << region;
    EXPECT_DOUBLE_EQ(data.value[L::kCooling], 5400 / 2.7);
    EXPECT_DOUBLE_EQ(data.value[L::kHeating], 77) << "heating untouched in region " << region;
    EXPECT_DOUBLE_EQ(data.value[L::kHeatUnit], 0);
  }
  // This zone does compute unit heating: 3800 / 1.9 = 2000 kWh replaces the marker.
  SetRegion("夏热冬冷");
  doe2.CalcUnitaryEnergy(data);
  EXPECT_DOUBLE_EQ(data.value[L::kHeatUnit], 3800 / 1.9);
  EXPECT_DOUBLE_EQ(data.value[L::kHeating], 3800 / 1.9);
  // Values above 0 in the file win over the fallbacks: 5400 / 3 = 1800 and 3800 / 2 = 1900.
  LoadStd("[能耗计算]\n空调能效比=3.0\n采暖能效比=2.0\n");
  SetRegion("夏热冬暖");
  doe2.CalcUnitaryEnergy(data);
  EXPECT_DOUBLE_EQ(data.value[L::kCooling], 1800);
  EXPECT_DOUBLE_EQ(data.value[L::kHeating], 1900);

  SHourlySeries heat;
  FillSeries(heat);
  CDornHeatPara para;
  para.HeatProvider.Municipal.EER = 0.005;
  const double r = para.HeatProvider.GetGenerateElectCoalConsumeRatio();
  const double t = 24000;
  EXPECT_TRUE(CalcMunicipalHeatEnergy(data, heat, para));
  // 7.4888 is 0.92 × 8.14, the product in the boiler formula without the boiler efficiency. The
  // pump share is the annual heat times the EER: 24000 × 0.005 = 120 kWh.
  EXPECT_NEAR(data.value[L::kHeatSource], t / (r * 7.4888), 1e-9);
  EXPECT_NEAR(data.value[L::kHotWaterPump], t * 0.005, 1e-9);
  EXPECT_NEAR(data.value[L::kHeating], t / (r * 7.4888) + t * 0.005, 1e-9);
}

// The expected sums use each record's numbers directly, so the substitute capacity and the skipped
// bin can be followed by hand. A marker of 11 in the unit-cooling index shows that the plant total
// includes it.
TEST_F(LabelEnergy, project_cooling_by_both_methods) {
  SHourlySeries cool;
  FillSeries(cool);
  const CDornColdPara& cold = ws.m_dornOptions.ColdPara;
  ASSERT_EQ(cold.IsAllAirSourceHeatPump(), 0) << "water-cooled chillers by default";
  data.value[L::kCoolUnit] = 11;

  // Method 1: COP_0 = 150/30 = 5, COP_1 = (0.5 × 600)/50 = 6, bin 2 none (power 0.0001), COP_3 = 5.
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(1);
  CalcCoolingPlantEnergy(data, cool, cold);
  // 800 + 1000 + 1200 = 3000 kWh. Bin 2 has no COP and its 8000 kWh add nothing to the chiller
  // energy.
  const double c4 = 4000 / 5.0 + 6000 / 6.0 + 6000 / 5.0;
  // With method 1 the auxiliaries are power times bin hours: 80 + 120 + 120 + 80 = 400 kWh. Bin 2
  // counts here although its chiller energy is skipped.
  const double c5 = 40 * 2 + 30 * 4 + 20 * 6 + 10 * 8;
  const double c6 = 40 * 3 + 30 * 5 + 20 * 7 + 10 * 9;
  const double c7 = 40 * 1 + 30 * 2 + 20 * 3 + 10 * 4;
  EXPECT_NEAR(data.value[L::kCoolSource], c4, 1e-9);
  EXPECT_NEAR(data.value[L::kCoolWaterPump], c5, 1e-9);
  EXPECT_NEAR(data.value[L::kChilledWaterPump], c6, 1e-9);
  EXPECT_NEAR(data.value[L::kCoolTower], c7, 1e-9);
  EXPECT_NEAR(data.value[L::kCooling], c4 + c5 + c6 + c7 + 11, 1e-9);

  // Ratio method: ratio = capacity / power, no substitute capacity (bin 1 adds nothing).
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(0);
  SLabelEnergyData r;
  r.Reset();
  r.value[L::kCoolUnit] = 11;
  CalcCoolingPlantEnergy(r, cool, cold);
  // Mirrors the ratio method: energy / (capacity / power). For the chillers, bin 0 gives 4000 / 5
  // = 800 and bin 3 gives 1200; bin 1 drops out through its capacity of 0 and bin 2 through its
  // power, which is not above 0.0001.
  auto sum = [](std::initializer_list<double> powers) {
    const double cap[4] = {150, 0, 450, 600};
    double s = 0;
    int i = 0;
    for (double x : powers) {
      if (x > 0.0001 && cap[i] / x > 0.0001)
        s += kE[i] / (cap[i] / x);
      ++i;
    }
    return s;
  };
  EXPECT_NEAR(r.value[L::kCoolSource], sum({30, 50, 0.0001, 120}), 1e-9);
  EXPECT_NEAR(r.value[L::kCoolWaterPump], sum({2, 4, 6, 8}), 1e-9);
  EXPECT_NEAR(r.value[L::kChilledWaterPump], sum({3, 5, 7, 9}), 1e-9);
  EXPECT_NEAR(r.value[L::kCoolTower], sum({1, 2, 3, 4}), 1e-9);
  // The total uses one ratio on the summed powers of a record, such as 30 + 2 + 3 + 1 = 36. It is
  // therefore not exactly the sum of the four parts: the 0.0001 kW of bin 2 is dropped from the
  // chiller figure but counts here.
  EXPECT_NEAR(r.value[L::kCooling], sum({36, 61, 16.0001, 141}) + 11, 1e-9);

  // No central cooling: index 1 = index 8, the others keep their values.
  CDornColdPara none = cold;
  none.NoCentCool = 1;
  SLabelEnergyData n;
  n.Reset();
  n.value[L::kCoolUnit] = 5;
  // A marker: without central cooling the other indices are not cleared, so callers have to reset
  // the data themselves.
  n.value[L::kCoolSource] = 99;
  CalcCoolingPlantEnergy(n, cool, none);
  EXPECT_DOUBLE_EQ(n.value[L::kCooling], 5);
  EXPECT_DOUBLE_EQ(n.value[L::kCoolSource], 99);
  CalcCoolingPlantEnergyTJ(n, cool, none);
  EXPECT_DOUBLE_EQ(n.value[L::kCooling], 5);

  // Total-energy index: chilled-water pumps by the peak, the EHR and the mean running hours.
  CDornColdPara tj = cold;
  // Running counts weight the mean hours. Record 0 counts twice and record 3 not at all.
  tj.LoadParas[0]->OpenCount = 2;
  tj.LoadParas[3]->OpenCount = 0;
  SLabelEnergyData t;
  t.Reset();
  // A stale value that this index has to overwrite with 0.
  t.value[L::kCoolWaterPump] = 9;
  CalcCoolingPlantEnergyTJ(t, cool, tj);
  // (80 + 30 + 20 + 0) / 4 = 32.5 hours.
  const double hours = (40.0 * 2 + 30 * 1 + 20 * 1 + 10 * 0) / (2 + 1 + 1 + 0);
  // The calculation method is still 0 here, yet the chiller energy is that of method 1 with the
  // substitute capacity: the total-energy index does not follow the setting.
  EXPECT_NEAR(t.value[L::kCoolSource], c4, 1e-9);
  EXPECT_DOUBLE_EQ(t.value[L::kCoolWaterPump], 0.0);
  EXPECT_NEAR(t.value[L::kChilledWaterPump], 600 * tj.CoWaterPumpEHR * hours, 1e-9);
  EXPECT_NEAR(t.value[L::kCooling], c4 + 600 * tj.CoWaterPumpEHR * hours, 1e-9);
}

// One set of plant records serves all heat types, and only HeatTypeVal changes between the runs.
// The 7 in the unit-heating index must reach the total in each of them.
TEST_F(LabelEnergy, project_heating_by_heat_type) {
  SHourlySeries heat;
  FillSeries(heat);
  CDornHeatPara para;
  para.HeatProvider.BoilerList.Reset();
  auto* boiler = new CDornBoiler;
  boiler->Efficiency = 80.0;
  para.HeatProvider.BoilerList.Append(boiler);
  para.WaterPumpLoadParas.Reset();
  // The last pump record has count 0 but a power of 4.5 kW. The plain calculation ignores the
  // count; the total-energy index uses it as the weight of the hours.
  for (int i = 0; i < 4; ++i)
    para.WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("x", 0, i == 3 ? 0 : 1, 1.5 + i));
  para.LoadParas.Reset();
  para.LoadParas.Append(new CDornHeatLoadPara("25", 120, 40, 1));  // COP 3
  para.LoadParas.Append(new CDornHeatLoadPara("50", 0, 100, 2));   // substitute 300 / 100
  para.LoadParas.Append(new CDornHeatLoadPara("75", 450, 0, 3));   // no COP
  para.LoadParas.Append(new CDornHeatLoadPara("100", 600, 150, 4)); // COP 4
  const double r = para.HeatProvider.GetGenerateElectCoalConsumeRatio();
  const double t = 24000;

  // Type 0 is the boiler with pump power times hours, 60 + 75 + 70 + 45 = 250 kWh; type 1 is
  // municipal heat; type 2 is the heat pump, whose bin 2 has no COP but still counts its pump,
  // giving 200 kWh.
  const struct {
    int type;
    double source, pump;
  } table[] = {
      {0, t / (0.8 * 0.92 * 8.14 * r), 40 * 1.5 + 30 * 2.5 + 20 * 3.5 + 10 * 4.5},
      {1, t / (r * 7.4888), t * para.HeatProvider.Municipal.EER},
      {2, 4000 / 3.0 + 6000 / 3.0 + 6000 / 4.0, 40 * 1 + 30 * 2 + 20 * 3 + 10 * 4},
  };
  for (const auto& row : table) {
    para.HeatProvider.HeatTypeVal = row.type;
    SLabelEnergyData d;
    d.Reset();
    d.value[L::kHeatUnit] = 7;
    EXPECT_TRUE(doe2.CalcHeatingPlantEnergy(d, heat, para)) << row.type;
    EXPECT_NEAR(d.value[L::kHeatSource], row.source, 1e-9) << row.type;
    EXPECT_NEAR(d.value[L::kHotWaterPump], row.pump, 1e-9) << row.type;
    EXPECT_NEAR(d.value[L::kHeating], row.source + row.pump + 7, 1e-9) << row.type;
  }
  para.HeatProvider.HeatTypeVal = 3;
  SLabelEnergyData d3;
  d3.Reset();
  d3.value[L::kHeatUnit] = 7;
  doe2.CalcHeatingPlantEnergy(d3, heat, para);
  EXPECT_DOUBLE_EQ(d3.value[L::kHeating], 7) << "heat type 3: index 2 = index 12 after a reset";

  // A boiler efficiency of 0 (which the plant dialog takes) gives no heating energy, not 0 kWh: the
  // calculation refuses it with the reason, as the heating engine does, and sets nothing.
  {
    para.HeatProvider.HeatTypeVal = 0;
    boiler->Efficiency = 0.0;
    out.Clear();
    SLabelEnergyData d0;
    d0.Reset();
    d0.value[L::kHeatSource] = -1.0; // a marker that must stay
    EXPECT_FALSE(doe2.CalcHeatingPlantEnergy(d0, heat, para));
    EXPECT_FALSE(doe2.CalcHeatingPlantEnergyTJ(d0, heat, para));
    EXPECT_EQ(d0.value[L::kHeatSource], -1.0);
    EXPECT_NE(out.Text().find("锅炉效率或发电煤耗比为零，无法计算采暖能耗。"), std::string::npos) << out.Text();
    // The same boiler object serves the total-energy cases below, which need a usable efficiency
    // again.
    boiler->Efficiency = 80.0;
  }

  // Total-energy index: boilers with the pumps by the peak and mean hours; every count 0: no pump.
  para.HeatProvider.HeatTypeVal = 0;
  SLabelEnergyData tj;
  tj.Reset();
  doe2.CalcHeatingPlantEnergyTJ(tj, heat, para);
  // The record with count 0 falls out of the mean, so the pumps run (40 + 30 + 20) / 3 = 30 hours
  // at peak.
  const double hours = (40.0 + 30 + 20) / 3;
  EXPECT_NEAR(tj.value[L::kHotWaterPump], 600 * para.HeWaterPumpEHR * hours, 1e-9);
  for (int i = 0; i < 4; ++i)
    para.WaterPumpLoadParas[i]->Count = 0;
  // The data is deliberately not reset: the pump figure of the previous run must be overwritten
  // with 0, and a sum of counts of 0 must not end in a division.
  doe2.CalcHeatingPlantEnergyTJ(tj, heat, para);
  EXPECT_DOUBLE_EQ(tj.value[L::kHotWaterPump], 0.0);
  para.HeatProvider.HeatTypeVal = 2;
  doe2.CalcHeatingPlantEnergyTJ(tj, heat, para);
  // In this index the pump power joins the heat-pump power before the COP is formed: 120 / (40 +
  // 1). Bin 2, which has no COP in the plain calculation, gets 450 / (0 + 3) = 150 and is counted.
  const double tjSource = 4000 / (120 / 41.0) + 6000 / (300 / 102.0) + 8000 / (450 / 3.0) + 6000 / (600 / 154.0);
  EXPECT_NEAR(tj.value[L::kHeatSource], tjSource, 1e-9);
  EXPECT_DOUBLE_EQ(tj.value[L::kHotWaterPump], 0.0);
}

// With the percent selection at 1 the bins are shares of the installed chiller capacity instead of
// the peak. The rows test the message limit and the shift of the bins.
TEST_F(LabelEnergy, capacity_basis_message_and_bins) {
  WriteReport();
  veskSet.SetNXJS_AllUseSumSystem(false);
  veskSet.SetReadSysHourlyDataFromBin(false);
  CVesStdSetting::g_stdSet.SetPercentSel(1);
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(1);
  // Written as the W to kW conversion, so the expected value carries the same rounding as a peak
  // read from the report.
  const double pc = 600000.0 * 0.001;
  CDornColdPara& cold = ws.m_dornOptions.ColdPara;
  cold.ChillUnits.Reset();
  auto* chiller = new CDornChillUnit;
  cold.ChillUnits.Append(chiller);

  // The message needs a capacity less than 0.01 kW above the peak: 600.009 still warns, 600.01
  // does not. At 1200 kW the 600 kW hours are exactly 50 % and fall into bin 2, so a bin includes
  // its lower limit.
  const struct {
    double capacity;
    bool message;
    int hours[4];
  } table[] = {
      {pc + 0.009, true, {40, 30, 20, 10}},
      {pc + 0.01, false, {40, 30, 20, 10}},
      {1200, false, {70, 20, 10, 0}}, // rates of the capacity: 100 and 200 kW below 25 %
  };
  for (const auto& row : table) {
    chiller->CoolCapacity = row.capacity;
    chiller->Num = 1;
    // A new recorder for each row, so the count below covers this row's call only.
    MessageBoxRecorder boxes;
    SLabelEnergyData d;
    d.Reset();
    doe2.m_iBldgKind = SEnergySimulator::kDesign;
    ASSERT_TRUE(doe2.CalcProjectPlantEnergy(d));
    ASSERT_EQ(boxes.Calls().size(), row.message ? 1u : 0u) << row.capacity;
    if (row.message) {
      EXPECT_EQ(boxes.Calls()[0].text.rfind("冷水机组额定制冷量不能满足要求，额定制冷量:", 0), 0u);
      EXPECT_NE(boxes.Calls()[0].text.find("kW, 最大冷负荷:600kW"), std::string::npos) << boxes.Calls()[0].text;
      EXPECT_EQ(boxes.Calls()[0].type, MB_OK);
    }
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(At(cold.LoadParas, i).NumOfHours, row.hours[i]) << row.capacity << " bin " << i;
    // The stored maximum stays the real peak of 600 kW even when the bins refer to 1200 kW.
    EXPECT_DOUBLE_EQ(cold.maxL, pc);
    EXPECT_DOUBLE_EQ(d.value[L::kPlantCoolMax], pc) << "the peak before the capacity basis";
    EXPECT_DOUBLE_EQ(d.value[L::kPlantHeatMax], pc / 2);
    EXPECT_DOUBLE_EQ(d.value[L::kBuildingCoolMax], 0.0) << "no ideal systems";
    EXPECT_DOUBLE_EQ(d.value[L::kCooling2], 1000.0) << "the SS-A energy";
  }
}

TEST_F(LabelEnergy, write_back_goes_to_the_active_working_set) {
  WriteReport();
  veskSet.SetNXJS_AllUseSumSystem(false);
  CVesStdSetting::g_stdSet.SetPercentSel(0);
  // The engine works on a private copy; the active working set receives the bins.
  TWorkSet copy(ws);
  SEBuilding privateBuilding;
  privateBuilding.SetWorkSet(&copy);
  // From here the engine reads its inputs through the private building and its copied working set,
  // while `ws` remains the active one.
  doe2.SetBuilding(&privateBuilding);
  CDornHeatPara& hot = ws.m_dornOptions.HeatPara;
  hot.HeatProvider.HeatTypeVal = CDornHeatProvider::Boilers;
  hot.WaterPumpLoadParas.Reset();
  for (int i = 0; i < 4; ++i)
    hot.WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("x", 0, 1, 1));
  // Copied only after the heat records are set up, so that the engine sees the same boiler type
  // and pump records as the active set.
  copy.m_dornOptions.HeatPara = hot;
  doe2.m_iBldgKind = SEnergySimulator::kReference;
  SLabelEnergyData d;
  d.Reset();
  ASSERT_TRUE(doe2.CalcProjectPlantEnergy(d));
  const CDornColdPara& cold = ws.m_dornOptions.ColdPara;
  EXPECT_DOUBLE_EQ(cold.maxLRef, 600);
  ASSERT_EQ(cold.LoadParasRef.Length(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(At(cold.LoadParasRef, i).NumOfHours, kN[i]);
    EXPECT_NEAR(At(cold.LoadParasRef, i).Energy, kE[i], 1e-6);
    EXPECT_EQ(At(hot.WaterPumpLoadParasRef, i).Hour, kN[i]);
    EXPECT_NEAR(At(hot.WaterPumpLoadParasRef, i).Energy, kE[i] / 2, 1e-6);
  }
  EXPECT_DOUBLE_EQ(hot.Reserved, 300) << "the reference building's largest heating load";
  EXPECT_DOUBLE_EQ(copy.m_dornOptions.ColdPara.maxLRef, 0.0) << "the engine's copy is not written";

  // A design list of three records is not written.
  ws.m_dornOptions.ColdPara.LoadParas.Remove(3);
  doe2.m_iBldgKind = SEnergySimulator::kDesign;
  for (int i = 0; i < 3; ++i)
    ws.m_dornOptions.ColdPara.LoadParas[i]->NumOfHours = -1;
  ASSERT_TRUE(doe2.CalcProjectPlantEnergy(d));
  EXPECT_EQ(At(ws.m_dornOptions.ColdPara.LoadParas, 0).NumOfHours, -1);
  EXPECT_DOUBLE_EQ(ws.m_dornOptions.ColdPara.maxL, 600);
  // The private building ends with this test body, before the fixture's engine does, so the engine
  // must not keep pointing to it.
  doe2.SetBuilding(&building);
}

TEST_F(LabelEnergy, label_calculations_and_debug_lines) {
  WriteReport();
  veskSet.SetNXJS_AllUseSumSystem(false);
  veskSet.SetExpDebugInfo(true);
  CVesStdSetting::g_stdSet.SetPercentSel(0);
  // Automatic area calculation is switched off so that the entered 250 m² is used.
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(250.0);
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  SLabelEnergyData d;
  d.Reset();
  // With false, the call for the reference building refuses and leaves the data as after Reset,
  // where the area is 1.0.
  EXPECT_FALSE(doe2.CalcLabelEnergyTJ(d, false));
  EXPECT_DOUBLE_EQ(d.value[L::kArea], 1.0) << "nothing computed for the reference";
  EXPECT_TRUE(doe2.CalcLabelEnergy(d, true));
  EXPECT_DOUBLE_EQ(d.value[L::kArea], 250.0);
  // These lines depend on the debug setting switched on above.
  EXPECT_NE(out.Text().find("\n 冷负荷分别在0~25%、25~50%、50~75%、75~100%下的时间(h):40 30 20 10 "), std::string::npos)
      << out.Text();
  EXPECT_NE(out.Text().find("\n 热负荷分别在0~25%、25~50%、50~75%、75~100%下的时间(h):40 30 20 10 "), std::string::npos);

  // The standard path of a public building: the central plant.
  SLabelEnergyData s;
  s.Reset();
  ASSERT_TRUE(doe2.CalcStdPlantEnergy(s));
  EXPECT_DOUBLE_EQ(s.value[L::kPlantCoolMax], 600);
  double chillers = 0;
  const double cop[4] = {4.23, 5.12, 4.65, 4.28};
  for (int i = 0; i < 4; ++i)
    chillers += kE[i] / cop[i];
  EXPECT_NEAR(s.value[L::kCoolSource], chillers, 1e-6);
  EXPECT_DOUBLE_EQ(s.value[L::kBuildingCoolMax], 0.0) << "the standard path leaves 17 and 18";

  SLabelEnergyData t;
  t.Reset();
  EXPECT_TRUE(doe2.CalcLabelEnergyTJ(t, true));
  EXPECT_DOUBLE_EQ(t.value[L::kArea], 250.0);
  EXPECT_DOUBLE_EQ(t.value[L::kPlantCoolMax], 600);
}

// The lighting figure of both label paths is the room types' lighting energy over their spaces. A
// room type whose space file leaves its lighting gain or schedule empty has no energy: the paths
// fail and name it rather than count it as unlit; a zero the file gives is a figure.
TEST_F(LabelEnergy, a_room_type_without_lighting_data_gives_no_lighting_figure) {
  WriteReport();
  veskSet.SetNXJS_AllUseSumSystem(false);
  CVesStdSetting::g_stdSet.SetPercentSel(0);
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(250.0);
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  // The office: 11 W/m² for 12 full-load hours of each of the 252 working days, 20 m².
  auto* office = new CPrRoomType;
  office->IsCustom = 1;
  office->Name = "办公室";
  office->Light = 11.0;
  office->SetLightSch("6*0, 12*1, 6*0");
  office->SetLightSchWEH("24*0");
  ASSERT_TRUE(CWorkSetRoomTypes::Of(&ws)->Append(office));
  // 20 m² × 12 h × 0.011 kW/m² × 252 days = 665.28 kWh.
  const double officeEnergy = 20.0 * 12 * 0.011 * 252; // kWh

  // Rows 2 and 3 each lack one of the two lighting keys and must fail. Row 4 gives both as zero,
  // so it succeeds and adds nothing to the office's energy.
  const struct {
    const char* name;
    const char* sp; // the second room type's space file, none for the office alone
    bool known;
  } cases[] = {
      {"办公室", nullptr, true},
      {"无照明得热", "[能耗分析]\n照明作息=6*0,12*1,6*0\n", false},
      {"无照明作息", "[能耗分析]\n照明得热=9\n", false},
      {"照明为零", "[能耗分析]\n照明得热=0\n照明作息=24*0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* storey = new SEStorey;
    storey->SetStoreyIndex(1);
    storey->SetStoreyCount(1);
    storey->SetBuilding(&building);
    building.GetStoreys().Append(storey);
    // Adds a rectangular space with sides in mm: 5000 × 4000 is the 20 m² office. The usage text
    // links the space to the room type of the same name.
    auto room = [&](const char* usage, double w, double d) {
      auto* space = new SESpace;
      space->SetUsage(usage);
      space->SetStorey(storey);
      space->SetOutline(XPoly2D(XPointList{{0, 0, 0}, {w, 0, 0}, {w, d, 0}, {0, d, 0}}));
      storey->AddSpace(space);
    };
    room("办公室", 5000, 4000);
    if (c.sp) {
      const std::string path = m_root.Path() + "/" + c.name + ".sp";
      m_root.Write(std::string(c.name) + ".sp", c.sp);
      auto* rt = new CPrRoomType;
      ASSERT_TRUE(rt->LoadFromSp(path));
      rt->Name = c.name;
      ASSERT_TRUE(CWorkSetRoomTypes::Of(&ws)->Append(rt));
      room(c.name, 2000, 5000);
    }
    // Cleared for each case, so a message from an earlier one cannot satisfy the check.
    out.Clear();
    SLabelEnergyData d, t;
    d.Reset();
    t.Reset();
    EXPECT_EQ(doe2.CalcLabelEnergy(d, true), c.known);
    EXPECT_EQ(doe2.CalcLabelEnergyTJ(t, true), c.known);
    if (c.known) {
      EXPECT_NEAR(d.value[L::kLighting], officeEnergy, 1e-9);
      EXPECT_NEAR(t.value[L::kLighting], officeEnergy, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(d.value[L::kLighting], 0.0) << "nothing set";
      EXPECT_DOUBLE_EQ(d.value[L::kArea], 1.0) << "nothing set";
      EXPECT_NE(out.Text().find(std::string("房间类型“") + c.name + "”没有照明得热或照明作息，无法计算照明能耗。"),
                std::string::npos)
          << out.Text();
    }
    // Only the storeys are removed; the room types stay in the working set. The last case still
    // succeeds, so a type without lighting data does no harm once no space uses it.
    building.GetStoreys().Reset();
  }
}

// A result file cut inside the year gives no label figures: each path fails rather than take the
// missing hours as 0.
TEST_F(LabelEnergy, a_cut_result_file_gives_no_figures) {
  WriteReport();
  std::string text;
  ASSERT_TRUE(ReadFileBytes(doe2.m_strReportFile, text));
  // Overwrites the report under the same name, so the engine's path stays valid and now leads to
  // half a file.
  m_root.Write("run.out", text.substr(0, text.size() / 2));
  veskSet.SetNXJS_AllUseSumSystem(false);
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(250.0);
  ws.m_curEnvSetting.SetProjectType(CCurEnvSetting::PT_PUBLIC);
  SLabelEnergyData d;
  d.Reset();
  EXPECT_FALSE(doe2.CalcLabelEnergy(d, true));
  EXPECT_FALSE(doe2.CalcLabelEnergyTJ(d, true));
  EXPECT_FALSE(doe2.CalcStdPlantEnergy(d));
  EXPECT_FALSE(doe2.CalcProjectPlantEnergy(d));
  // The message has to name the file and the position, and the next check the hourly report that
  // broke off.
  EXPECT_NE(out.Text().find("run.out：第"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("逐时报告HR-Bud-Sys"), std::string::npos) << out.Text();
}

TEST_F(LabelEnergy, dwelling_heating_by_heat_type) {
  // Heating as large as cooling, which makes the peak 600 kW and the annual heat 24000 kWh.
  WriteReport(1.0);
  veskSet.SetNXJS_AllUseSumSystem(false);
  CVesStdSetting::g_stdSet.SetPercentSel(0);
  ws.m_curEnvSetting.SetAutoCalBldgArea(0);
  ws.m_curEnvSetting.SetBuildingArea(200.0);
  const double a = 200, t = 24000;
  CDornHeatPara& hot = ws.m_dornOptions.HeatPara;
  hot.HeatProvider.BoilerList.Reset();
  auto* boiler = new CDornBoiler;
  boiler->Efficiency = 85.0;
  hot.HeatProvider.BoilerList.Append(boiler);
  hot.WaterPumpLoadParas.Reset();
  for (int i = 0; i < 4; ++i)
    hot.WaterPumpLoadParas.Append(new CDornWaterPumpLoadPara("x", 0, 1, 2.0));
  hot.LoadParas.Reset();
  hot.LoadParas.Append(new CDornHeatLoadPara("25", 0, 0, 1));     // COP 0: warned, adds nothing
  hot.LoadParas.Append(new CDornHeatLoadPara("50", 300, 400, 1)); // COP 0.75: warned, counted
  hot.LoadParas.Append(new CDornHeatLoadPara("75", 0, 150, 1));   // 0.75 × 600 / 150 = 3
  hot.LoadParas.Append(new CDornHeatLoadPara("100", 600, 200, 1)); // 3

  // Expected kWh per m². Type 2: 8000 + 2666.7 + 2000 for the source plus 100 h × 1 kW for the
  // pump, divided by 200 m², is about 63.83. The pump hours of the 25 % record count although its
  // COP is 0. 2.695968 is 7.4888 × 0.36.
  const struct {
    int type;
    double heDwelling;
  } table[] = {
      {0, (t / (0.85 * 0.92 * 8.14 * 0.36) + 100 * 2.0) / a},
      {1, (t / 2.695968 + hot.HeatProvider.Municipal.EER * t) / a},
      {2, (6000 / 0.75 + 8000 / 3.0 + 6000 / 3.0 + 100 * 1.0) / a},
      {3, 0.0},
  };
  for (const auto& row : table) {
    hot.HeatProvider.HeatTypeVal = row.type;
    out.Clear();
    CEnergyERes_Dwelling res;
    res.Reset();
    ASSERT_TRUE(doe2.CalcDwellingHeating(res, true)) << row.type;
    EXPECT_NEAR(res.m_dHeDwelling, row.heDwelling, 1e-9) << row.type;
    EXPECT_DOUBLE_EQ(res.m_dArea, a);
    EXPECT_DOUBLE_EQ(res.m_dUnitMaxHeatLoad, 600);
    EXPECT_NEAR(res.m_dECHeat, t / a, 1e-9);
    if (row.type == 2) {
      EXPECT_NE(out.Text().find("\n警告:25%负荷率的制热系数(0)小于1，请检查正确性。"), std::string::npos) << out.Text();
      EXPECT_NE(out.Text().find("\n警告:50%负荷率的制热系数(0.75)小于1，请检查正确性。"), std::string::npos);
      // The 75 % record gets COP 3 from its substitute capacity, so no warning may mention it.
      EXPECT_EQ(out.Text().find("75%负荷率"), std::string::npos);
      EXPECT_EQ(At(hot.LoadParas, 3).Hour, 10) << "heat-pump bins written back";
    }
    if (row.type == 0) {
      // The record holds 85 percent, the result holds the fraction.
      EXPECT_DOUBLE_EQ(res.m_dN1, 0.85);
      EXPECT_DOUBLE_EQ(res.m_dHeElec, 2.9304);
      EXPECT_EQ(At(hot.WaterPumpLoadParas, 0).Hour, 40);
    }
  }

  CEnergyERes_Dwelling ref;
  ref.Reset();
  // For the reference the call succeeds with the area alone; no heating figure is computed.
  ASSERT_TRUE(doe2.CalcDwellingHeating(ref, false));
  EXPECT_DOUBLE_EQ(ref.m_dArea, a);
  EXPECT_DOUBLE_EQ(ref.m_dHeDwelling, 0.0);

  // No active working set: refused with a message naming it.
  SetCurWorkSet(nullptr);
  CEnergyERes_Dwelling none;
  none.Reset();
  out.Clear();
  EXPECT_FALSE(doe2.CalcDwellingHeating(none, true));
  EXPECT_NE(out.Text().find("没有当前工作集"), std::string::npos);
  // Restored before the next check, which would otherwise fail for the missing working set and not
  // for the area.
  SetCurWorkSet(&ws);

  // The heating figure is divided by the area, so one this close to 0 is refused.
  ws.m_curEnvSetting.SetBuildingArea(0.0005);
  EXPECT_FALSE(doe2.CalcDwellingHeating(none, true));
}

TEST_F(LabelEnergy, result_folder_and_name) {
  const int kind = CVesStdSetting::g_stdSet.GetBldgType();
  // Contains the nine characters that Windows forbids in file names, each between two letters, so
  // every replacement by a hyphen can be seen.
  ws.m_curEnvSetting.SetPrjName("A:B/C\\D*E?F\"G<H>I|J");
  EXPECT_EQ(GetResultFolder(), m_root.Path() + "/");
  EXPECT_EQ(GetResultName(false), "A-B-C-D-E-F-G-H-I-J");
  // The suffix follows the building type of the standard settings, 1 for _REF and 2 for _BASE, and
  // appears only when the argument is true.
  CVesStdSetting::g_stdSet.SetBldgType(1);
  EXPECT_EQ(GetResultName(true), "A-B-C-D-E-F-G-H-I-J_REF");
  CVesStdSetting::g_stdSet.SetBldgType(2);
  EXPECT_EQ(GetResultName(true), "A-B-C-D-E-F-G-H-I-J_BASE");
  CVesStdSetting::g_stdSet.SetBldgType(kind);
  // Without an active working set both functions return an empty string, so callers must check for
  // it before building a path.
  SetCurWorkSet(nullptr);
  EXPECT_EQ(GetResultFolder(), "");
  EXPECT_EQ(GetResultName(true), "");
  SetCurWorkSet(&ws);
}

} // namespace

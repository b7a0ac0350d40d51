// CBEPUDataTest.cpp - the end-use record: defaults, totals under the standard's switches, the coal
// and therm conversions, and the result file (names, "%g" text, order-free and partial reading,
// damaged files refused).
#include "BepuFixture.h"

#include "settings/SettingsContext.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using CBEPUDataFile = BepuFixture;

// A record with a distinct value in every field, so that a field read into the wrong place shows.
CBEPUData Distinct(bool base) {
  CBEPUData r(base);
  r.AreaLights = 1;
  r.MiscEquipmt = 2;
  r.SpaceHeat = 4;
  r.SpaceCool = 8;
  r.HeatReject = 16;
  r.PumpMisc = 32;
  r.VentFans = 64;
  r.Tolal = 128;
  r.SpaceHeat2 = 256;
  r.Tolal2 = 512;
  return r;
}

std::string ReadText(const std::string& path) {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(path, text)) << path;
  return text;
}

TEST(CBEPUData, starts_empty_in_coal_units_and_clear_keeps_the_building) {
  const CBEPUData design;
  EXPECT_FALSE(design.bBase);
  EXPECT_TRUE(design.b80);
  EXPECT_EQ(design.GetTotalEnergy(), 0.0);
  EXPECT_FALSE(design.bHasAreaLights || design.bHasTolal2);

  CBEPUData ref = Distinct(true);
  ref.b80 = false;
  ref.bHasSpaceHeat = ref.bHasTolal2 = true;
  ref.clear();
  EXPECT_TRUE(ref.bBase);
  EXPECT_TRUE(ref.b80);
  EXPECT_FALSE(ref.bHasSpaceHeat || ref.bHasTolal2);
  for (double v : {ref.AreaLights, ref.MiscEquipmt, ref.SpaceHeat, ref.SpaceCool, ref.HeatReject, ref.PumpMisc,
                   ref.VentFans, ref.Tolal, ref.SpaceHeat2, ref.Tolal2})
    EXPECT_EQ(v, 0.0);
}

// The powers of two tell which fields a total took: lighting 1, equipment 2, heating 4, cooling 8,
// heat rejection 16, pumps 32, fans 64, the meters' totals 128 and 512, second heating 256.
TEST_F(CBEPUDataFile, totals_take_equipment_and_fans_only_when_the_standard_counts_them) {
  const struct {
    const char* doe2;
    double withoutHeatReject;
  } cases[] = {
      {"", 1 + 4 + 8 + 32},
      {"CalcMiscEquipEnergy=1\n", 1 + 2 + 4 + 8 + 32},
      {"CalcVentFansEnergy=1\n", 1 + 4 + 8 + 32 + 64},
      {"CalcMiscEquipEnergy=1\nCalcVentFansEnergy=1\n", 1 + 2 + 4 + 8 + 32 + 64},
  };
  const CBEPUData r = Distinct(false);
  for (const auto& c : cases) {
    LoadStd(std::string("[DOE2]\n") + c.doe2);
    EXPECT_EQ(r.GetTotalWithoutHeatReject(), c.withoutHeatReject) << c.doe2;
    EXPECT_EQ(r.GetTotalEnergy(), c.withoutHeatReject + 256) << c.doe2;
  }
}

TEST_F(CBEPUDataFile, coal_tonnes_by_the_meters_unit_without_the_second_meters_flag) {
  CBEPUData r;
  r.AreaLights = 1000000;
  r.SpaceHeat2 = 9;
  EXPECT_NEAR(r.GetTotalCoalTon(), 527.1, 1e-9);
  r.b80 = false; // the meters in therms
  EXPECT_NEAR(r.GetTotalCoalTon(), 415.5, 1e-9);
  // The flag of the second meter is no energy: the total does not move with it.
  r.bHasSpaceHeat2 = true;
  EXPECT_NEAR(r.GetTotalCoalTon(), 415.5, 1e-9);
}

TEST(CBEPUData, second_meter_converts_between_tonnes_and_therms_both_ways) {
  CBEPUData coal;
  coal.SpaceHeat2 = 12.5;
  EXPECT_EQ(coal.GetSpaceHeat2Ton(), 12.5); // held in tonnes
  // A tonne of standard coal holds 29.3076 GJ (GB/T 2589), a therm 105.505585 MJ: 277.8 therms.
  const double therms = coal.GetSpaceHeat2Therm();
  EXPECT_NEAR(therms, 12.5 * 29307.6 / 105.505585, 12.5 * 277.8 * 0.001);

  CBEPUData gas;
  gas.b80 = false; // held in therms
  gas.SpaceHeat2 = therms;
  EXPECT_EQ(gas.GetSpaceHeat2Therm(), therms);
  EXPECT_NEAR(gas.GetSpaceHeat2Ton(), 12.5, 1e-9);
}

TEST_F(CBEPUDataFile, plus_energy_adds_the_standards_intensities_times_the_area) {
  LoadStd("[设计建筑附加能耗]\n照明=1\n动力=2\n生活热水=3\n设备=4\n[对比建筑附加能耗]\n照明=5\n动力=6\n生活热水=7\n设备=8\n");
  CBEPUData r;
  r.SpaceHeat = 100;
  r.SpaceHeat2 = 10;
  r.SpaceCool = 50;
  r.AreaLights = 999; // lighting comes from the intensities here
  EXPECT_DOUBLE_EQ(r.GetTotalEnergyWithPlusEnergy(true, 20.0), 160 + 10 * 20.0);
  EXPECT_DOUBLE_EQ(r.GetTotalEnergyWithPlusEnergy(false, 20.0), 160 + 26 * 20.0);
}

TEST_F(CBEPUDataFile, files_are_named_after_the_project_in_its_folder) {
  EXPECT_EQ(CBEPUData(false).GetDefualtFile(), m_project.Folder() + "Demo.dornres");
  EXPECT_EQ(CBEPUData(true).GetDefualtFile(), m_project.Folder() + "Demo_BASE.dornres");
}

TEST(CBEPUData, without_a_working_set_the_file_is_the_bare_extension) {
  ASSERT_EQ(GetCurWorkSetPtr(), nullptr);
  EXPECT_EQ(CBEPUData(true).GetDefualtFile(), ".dornres");
}

TEST_F(CBEPUDataFile, the_file_holds_every_field_in_order_as_g_and_reads_back) {
  CBEPUData saved = Distinct(true);
  saved.AreaLights = 1234567.891; // six significant digits survive
  saved.b80 = false;
  saved.bHasAreaLights = saved.bHasSpaceHeat2 = saved.bHasTolal2 = true;
  ASSERT_TRUE(saved.SaveToFile());
  const std::string text = ReadText(saved.GetDefualtFile());
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\r\n<Root>", 0), 0u) << text;
  EXPECT_NE(text.find("<AreaLights>1.23457e+06</AreaLights>"), std::string::npos) << text;
  size_t last = 0;
  for (const char* name : {"AreaLights", "MiscEquipmt", "SpaceHeat", "SpaceCool", "HeatReject", "PumpMisc",
                           "VentFans", "Tolal", "SpaceHeat2", "Tolal2", "bHasAreaLights", "bHasMiscEquipmt",
                           "bHasSpaceHeat", "bHasSpaceCool", "bHasHeatReject", "bHasPumpMisc", "bHasVentFans",
                           "bHasTolal", "bHasSpaceHeat2", "bHasTolal2", "b80", "bBase"}) {
    const size_t at = text.find(std::string("<") + name + ">");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name << " out of order";
    last = at;
  }

  CBEPUData read(true);
  ASSERT_TRUE(read.LoadFromFile());
  EXPECT_EQ(read.AreaLights, 1234570.0);
  EXPECT_EQ(read.Tolal2, 512.0);
  EXPECT_FALSE(read.b80);
  EXPECT_TRUE(read.bHasAreaLights && read.bHasSpaceHeat2);
  // The second meter's total flag survives the round trip too.
  EXPECT_TRUE(read.bHasTolal2);
  EXPECT_FALSE(read.bHasHeatReject);
}

TEST_F(CBEPUDataFile, elements_are_found_in_any_order_and_missing_ones_keep_their_values) {
  const std::string path = m_project.Folder() + "any.dornres";
  // Reversed, with an element of another version and a root of another name.
  ASSERT_TRUE(WriteFileAtomic(path, "<?xml version=\"1.0\"?>\n<Results>\n  <Later>7</Later>\n"
                                    "  <bHasTolal2>1</bHasTolal2>\n  <SpaceCool>30</SpaceCool>\n"
                                    "  <SpaceHeat>50</SpaceHeat>\n</Results>\n"));
  CBEPUData r = Distinct(false);
  ASSERT_TRUE(r.LoadFromFile(path.c_str()));
  EXPECT_EQ(r.SpaceHeat, 50.0);
  EXPECT_EQ(r.SpaceCool, 30.0);
  EXPECT_TRUE(r.bHasTolal2);
  // Not in the file: kept.
  EXPECT_EQ(r.AreaLights, 1.0);
  EXPECT_EQ(r.SpaceHeat2, 256.0);
  EXPECT_TRUE(r.b80);
}

TEST_F(CBEPUDataFile, a_file_that_is_no_result_is_refused_and_changes_nothing) {
  CBEPUData good = Distinct(false);
  ASSERT_TRUE(good.SaveToFile());
  std::string whole = ReadText(good.GetDefualtFile());
  const std::string path = m_project.Folder() + "bad.dornres";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut in the middle", whole.substr(0, whole.size() / 2)},
      {"empty", ""},
      {"no XML", "AreaLights=5\n"},
      {"a value that is no number", "<Root><SpaceHeat>abc</SpaceHeat><SpaceCool>3</SpaceCool></Root>"},
      {"a flag that is no number", "<Root><b80>yes</b80></Root>"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(path, c.text)) << c.what;
    CBEPUData r = Distinct(true);
    std::string error;
    EXPECT_FALSE(r.LoadFromFile(path.c_str(), &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(r.SpaceCool, 8.0) << c.what;
    EXPECT_EQ(r.SpaceHeat, 4.0) << c.what;
    EXPECT_TRUE(r.b80) << c.what;
  }
  CBEPUData missing;
  EXPECT_FALSE(missing.LoadFromFile((m_project.Folder() + "none.dornres").c_str()));
}

TEST_F(CBEPUDataFile, a_failed_save_keeps_the_old_file) {
  CBEPUData r = Distinct(false);
  ASSERT_TRUE(r.SaveToFile());
  const std::string before = ReadText(r.GetDefualtFile());
  std::string error;
  EXPECT_FALSE(r.SaveToFile((m_project.Folder() + "no/such/folder/x.dornres").c_str(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadText(r.GetDefualtFile()), before);
}

} // namespace

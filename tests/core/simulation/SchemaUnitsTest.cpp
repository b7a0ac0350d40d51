// SchemaUnitsTest.cpp - the units of the simulation input schema: their XML reading, and the
// shipped unit table against factors derived here from the definitions NIST SP 811 gives.
#include "simulation/CPrMgr.h"
#include "simulation/CPrUnit.h"

#include "base/AdsOut.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#ifndef VESK_SOURCE_DIR
#error "the shipped data folder is needed"
#endif

namespace {

CPrUnit ReadUnit(const std::string& element) {
  CMarkup xml(element);
  EXPECT_TRUE(xml.FindElem("UnitConvertion"));
  CPrUnit unit;
  EXPECT_TRUE(unit.LoadFrom(xml));
  return unit;
}

TEST(SchemaUnits, the_element_reads_names_stripped_and_numbers_only_with_both_names) {
  const CPrUnit plain = ReadUnit(R"(<UnitConvertion IPUnit="F" SIUnit="C"/>)");
  EXPECT_EQ(plain.GetMultiplier(), 1.0);
  EXPECT_EQ(plain.GetPlus(), 0.0);

  const CPrUnit blanks = ReadUnit("<UnitConvertion IPUnit=\"\tFT \" SIUnit=\" \tm\t\" Multiplier=\"0.3048\"/>");
  EXPECT_EQ(blanks.GetIPName(), "FT");
  EXPECT_EQ(blanks.GetSIName(), "m");
  EXPECT_EQ(blanks.GetMultiplier(), 0.3048);

  const CPrUnit onlySi = ReadUnit(R"(<UnitConvertion SIUnit="K" Multiplier="2" Plus="3"/>)");
  EXPECT_EQ(onlySi.GetIPName(), "");
  EXPECT_EQ(onlySi.GetMultiplier(), 1.0) << "one name missing: the numbers are not read";
  EXPECT_EQ(onlySi.GetPlus(), 0.0);

  const CPrUnit blankName = ReadUnit(R"(<UnitConvertion IPUnit="  " SIUnit="K" Multiplier="2"/>)");
  EXPECT_EQ(blankName.GetIPName(), "") << "a name of blanks only is empty";
  EXPECT_EQ(blankName.GetMultiplier(), 1.0);

  // A manager finds the unit by the name without its blanks.
  CPrMgr schema;
  CMarkup doc(R"(<root><UnitTable><UnitConvertion IPUnit="F" SIUnit=" 	C" Multiplier="0.5" Plus="-32"/></UnitTable></root>)");
  ASSERT_TRUE(schema.LoadFrom(doc));
  ASSERT_NE(schema.FindUnitBySi("C"), nullptr);
  EXPECT_EQ(schema.FindUnitBySi(" \tC"), nullptr);
  EXPECT_EQ(schema.FindUnitByIp("F"), schema.FindUnitBySi("C"));
}

// A factor that is not one number ("abc", "1,5", "nan", "1e400", "0.3048ft") refuses the unit: no
// conversion made by 0 or by leading digits. The manager leaves it out and names it.
TEST(SchemaUnits, a_factor_that_is_not_one_number_refuses_the_unit) {
  for (const char* text : {"abc", "1,5", "nan", "1e400", "0.3048ft", " "}) {
    SCOPED_TRACE(text);
    for (const char* attr : {"Multiplier", "Plus"}) {
      CMarkup xml(std::string(R"(<UnitConvertion IPUnit="FT" SIUnit="m" )") + attr + "=\"" + text + "\"/>");
      ASSERT_TRUE(xml.FindElem("UnitConvertion"));
      CPrUnit unit("a", "b", 2.0, 3.0);
      EXPECT_FALSE(unit.LoadFrom(xml)) << attr;
      EXPECT_EQ(unit.GetMultiplier(), 2.0);
      EXPECT_EQ(unit.GetPlus(), 3.0);
    }
    CPrMgr schema;
    CMarkup doc(std::string(R"(<root><UnitTable><UnitConvertion IPUnit="FT" SIUnit="m" Multiplier=")") + text +
                R"("/><UnitConvertion IPUnit="F" SIUnit="C" Multiplier="0.5"/></UnitTable></root>)");
    AdsOutCapture out;
    ASSERT_TRUE(schema.LoadFrom(doc));
    EXPECT_EQ(schema.FindUnitBySi("m"), nullptr);
    EXPECT_NE(schema.FindUnitBySi("C"), nullptr);
    EXPECT_NE(out.Text().find(std::string("单位换算 m 的 Multiplier“") + text + "”"), std::string::npos) << out.Text();
  }
}

// The shipped unit tables. Oracle: NIST SP 811 (2008), Appendix B, from the definitions:
// t/°C = (t/°F - 32)/1.8; 1 ft = 0.3048 m exactly; 1 Btu_IT = 1055.05585262 J exactly (the
// International Table calorie of 4.1868 J with the pound and the Fahrenheit degree), so
// 1 Btu_IT/h = 1055.05585262/3600 W; 1 ft^3/min = 0.3048^3 m^3 x 60 per hour.
TEST(SchemaUnits, the_shipped_units_convert_by_the_nist_sp_811_definitions) {
  const double ft = 0.3048;
  const double btuIT = 1055.05585262;
  const struct {
    const char* ip;
    const char* si;
    double ipValue;
    double siValue;
  } cases[] = {
      {"F", "℃", 212.0, 100.0},
      {"F", "℃", 32.0, 0.0},
      {"F", "℃", -40.0, -40.0},
      {"F", "℃", 68.0, 20.0},
      {"BTU/HR", "W", 12000.0, 12000.0 * btuIT / 3600.0}, // one ton of refrigeration
      {"BTU/HR", "W", 1.0, btuIT / 3600.0},
      {"FT", "m", 10.0, 10.0 * ft},
      {"CFM", "m3/h", 1000.0, 1000.0 * ft * ft * ft * 60.0},
  };
  for (const char* file : {"SYSTEM_IDD.xml", "PLANT_IDD.xml"}) {
    CMarkup xml;
    ASSERT_TRUE(xml.Load(std::string(VESK_SOURCE_DIR) + "/data/sys/" + file)) << xml.GetError();
    CPrMgr schema;
    ASSERT_TRUE(schema.LoadFrom(xml)) << file;
    for (const auto& c : cases) {
      const CPrUnit* unit = schema.FindUnitByIp(c.ip);
      ASSERT_NE(unit, nullptr) << file << " " << c.ip;
      EXPECT_EQ(unit->GetSIName(), c.si) << file;
      EXPECT_NEAR(unit->IP2SI(c.ipValue), c.siValue, 1e-12 * std::max(1.0, std::abs(c.siValue))) << file << " " << c.ip;
      // And back: the two conversions are inverse.
      EXPECT_NEAR(unit->SI2IP(unit->IP2SI(c.ipValue)), c.ipValue, 1e-12 * std::max(1.0, std::abs(c.ipValue))) << c.ip;
    }
  }
}

TEST(SchemaUnits, ip_to_si_and_back_returns_the_input) {
  const CPrUnit units[] = {CPrUnit("F", "C", 5.0 / 9.0, -32.0), CPrUnit("X", "Y", 1e-6, 1e3), CPrUnit("A", "B", 3.0, 0.0)};
  for (const CPrUnit& unit : units)
    for (double x : {-459.67, -1.0, 0.0, 0.1, 77.0, 1e6})
      EXPECT_NEAR(unit.SI2IP(unit.IP2SI(x)), x, 1e-9 * std::max(1.0, std::abs(x))) << unit.GetIPName() << " " << x;
}

} // namespace

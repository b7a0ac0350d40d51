// ShippedSourceEvidenceTest.cpp - every value of the readable sources of the shipped tables
// (data/sys/src) stands in the quoted evidence of its row, and only values of high, medium or
// medium-low confidence are shipped: a value edited without its evidence, or evidence pasted to
// the wrong row, is caught here. The materials' comparison with the predecessor standard JGJ 24-86
// says "agrees" only where its quoted row shows the same density, conductivity and heat storage.
#include "../SourceCsvTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SSource {
  const char* file;
  std::vector<const char*> values; // the columns of the row's values, in the order the source prints them
};

const SSource kSources[] = {
    {"Materials.csv", {"density", "conductivity", "heat_storage", "specific_heat_kJ", "permeability_g_m_h_Pa"}},
    {"Glazing.csv",
     {"visible_transmittance_Tv", "total_solar_transmittance_g", "shading_coefficient_SC", "centre_of_glass_U_W_m2K"}},
    {"GB50189-2005-Limits.csv", {"shape_min_exclusive", "shape_max_inclusive", "ratio_below", "value"}},
    {"JGJ26-2010-ClimateSubzones.csv",
     {"hdd18_min", "hdd18_max_exclusive", "cdd26_min_exclusive", "cdd26_max_inclusive"}},
};

std::vector<std::string> Values(const SourceCsvRow& row, const std::vector<const char*>& columns) {
  std::vector<std::string> out;
  for (const char* c : columns)
    out.push_back(row.at(c));
  return out;
}

} // namespace

TEST(ShippedSourceEvidence, every_value_stands_in_the_evidence_of_its_row) {
  for (const SSource& s : kSources) {
    const auto rows = ReadSourceRows(s.file);
    ASSERT_FALSE(rows.empty()) << s.file;
    for (const SourceCsvRow& r : rows) {
      SCOPED_TRACE(std::string(s.file) + ": " + r.begin()->second);
      const std::string& c = r.at("confidence");
      EXPECT_TRUE(c == "high" || c == "medium" || c == "medium-low") << c;
      EXPECT_FALSE(r.at("source").empty());
      EXPECT_TRUE(EvidenceShows(r.at("evidence"), Values(r, s.values)));
    }
  }
}

// The evidence reader itself, at the forms the sources print numbers in.
TEST(ShippedSourceEvidence, evidence_is_read_as_the_sources_print_numbers) {
  EXPECT_TRUE(EvidenceShows("钢筋混凝土25001.7417.200.920.0000158", {"2500", "1.74", "17.20", "0.92", "0.0000158"}));
  EXPECT_TRUE(EvidenceShows("15000.79.161.050.0000975", {"1500", "0.70", "9.16", "1.05", "0.0000975"}));
  EXPECT_TRUE(EvidenceShows("3透明玻璃…0、83…0,87…1、00…5、8", {"0.83", "0.87", "1.00", "5.8"}));
  EXPECT_TRUE(EvidenceShows("不大于屋顶总面积的20%", {"0.20"}));
  EXPECT_TRUE(EvidenceShows("x", {"", ""}));
  EXPECT_FALSE(EvidenceShows("15000.79.161.050.0000975", {"1500", "0.77"}));
  EXPECT_FALSE(EvidenceShows("0.87…0.83", {"0.83", "0.87"})); // out of order
  EXPECT_FALSE(EvidenceShows("21001.2813.500.92", {"2100", "1.28", "13.57"}));
}

TEST(ShippedSourceEvidence, materials_agree_with_jgj24_86_where_the_source_says_so) {
  int agree = 0, differ = 0;
  for (const SourceCsvRow& r : ReadSourceRows("Materials.csv")) {
    SCOPED_TRACE(r.at("path"));
    const std::string& check = r.at("check");
    const std::vector<std::string> values = {r.at("density"), r.at("conductivity"), r.at("heat_storage")};
    if (check == "JGJ 24-86 agrees") {
      ++agree;
      EXPECT_TRUE(EvidenceShows(r.at("check_evidence"), values));
    } else if (check == "JGJ 24-86 differs") {
      // Density and conductivity as in JGJ 24-86, the heat storage coefficient changed.
      ++differ;
      EXPECT_TRUE(EvidenceShows(r.at("check_evidence"), {r.at("density"), r.at("conductivity")}));
      EXPECT_FALSE(EvidenceShows(r.at("check_evidence"), values));
      EXPECT_FALSE(r.at("conflict").empty());
    } else {
      EXPECT_EQ(check, "");
    }
  }
  EXPECT_EQ(agree, 17); // rows 1 to 16 but two, and the three pumice concretes
  EXPECT_EQ(differ, 2);
}

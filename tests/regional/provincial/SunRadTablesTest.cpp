// SunRadTablesTest.cpp - reading, interpolating, reloading and writing the provincial solar tables.
#include "ProvincialTestUtil.h"

#include "provincial/CSRSubTableSet_Prov.h"
#include "provincial/CSunRadFile_Prov.h"
#include "provincial/SunRadSectionName.h"
#include "provincial/TestRad.h"

#include "base/StrFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

const char* const kCats[] = {"Tol", "WinZ", "WinS"};
const char* const kKeys[] = {"S", "SE", "E", "NE", "N", "H"};

// The authored value of a fixture cell: category c, latitude 25 or 27, grade, key index k, hour h.
double Cell(int c, int lat, int grade, int k, int h) {
  return 100.0 * (c + 1) + 10.0 * k + h + (lat == 27 ? 40.0 : 0.0) + grade * 0.5;
}
double CellSum(int c, int lat, int grade, int k) {
  double s = 0;
  for (int h = 6; h <= 18; ++h)
    s += Cell(c, lat, grade, k, h);
  return s;
}

// One line of the fixture. Totals and means are written one above the true ones, so that a value
// taken from the file can be told from a recomputed one.
std::string Line(int c, int lat, int grade, int k) {
  std::string line = std::string(kKeys[k]) + "=";
  for (int h = 6; h <= 18; ++h)
    line += StrFormatC(h == 6 ? "%g" : ",%g", Cell(c, lat, grade, k, h));
  const double sum = CellSum(c, lat, grade, k);
  if (c == 0 && lat == 25 && grade == 4 && k == 0)
    return line + "\n"; // the 13 hours only
  if (c == 0 && lat == 25 && grade == 4 && k == 1)
    return line + StrFormatC(",0.005,%.17g\n", sum / 24 + 1); // a total below 0.01
  return line + StrFormatC(",%.17g,%.17g\n", sum + 1, sum / 24 + 1);
}

// Two latitudes (25 and 27), grade 4 at both and grade 5 at 25 only, three categories.
std::string Fixture(const char* lat25 = "25") {
  std::string text;
  for (int c = 0; c < 3; ++c) {
    const struct { int lat; int grade; } secs[] = {{25, 4}, {27, 4}, {25, 5}};
    for (auto s : secs) {
      text += StrFormatC("[%s-%s-%d]\n", kCats[c], s.lat == 25 ? lat25 : "27", s.grade);
      for (int k = 0; k < 6; ++k)
        text += Line(c, s.lat, s.grade, k);
    }
  }
  return text;
}

// The straight line through the values at 25 and 27, computed apart from the reader.
double Line2527(double v25, double v27, double lat) { return v25 + (v27 - v25) * (lat - 25.0) / 2.0; }

TEST(ProvincialSunRadNames, SectionNamesDropZeroDecimals) {
  EXPECT_EQ(MakeSectionName("Tol", 26.58, 4), "Tol-26.58-4");
  EXPECT_EQ(MakeSectionName("WinZ", 25.0, 4), "WinZ-25-4");
  EXPECT_EQ(MakeSectionName("WinS", 26.5, 5), "WinS-26.50-5");
  double lat = 0;
  int grade = 0;
  ASSERT_TRUE(SectionLatitude("Tol-26.58-4", lat));
  EXPECT_DOUBLE_EQ(lat, 26.58);
  ASSERT_TRUE(SectionGrade("Tol-26.58-4", grade));
  EXPECT_EQ(grade, 4);
  EXPECT_FALSE(SectionLatitude("General", lat));
  // Beyond the poles no latitude: interpolating towards one left the range of numbers.
  EXPECT_FALSE(SectionLatitude("Tol-90.5-4", lat));
  EXPECT_FALSE(SectionLatitude("Tol-1e300-4", lat));
}

TEST(ProvincialSunRadFile, ColumnsTotalsMirroringAndInterpolation) {
  provtest::ScratchInstall inst;
  inst.Write("t.ini", Fixture());
  CSunRadFile_Prov file;
  ASSERT_TRUE(file.Load(inst.Sys("t.ini"))) << file.GetError();
  const CSRCategory_Prov& tol = file.m_Categories[0];
  ASSERT_EQ(tol.m_Latitudes.size(), 2u);
  EXPECT_EQ(tol.m_Latitudes[0].m_dLatitude, 25.0);
  ASSERT_EQ(tol.m_Latitudes[0].m_Grades.size(), 2u);
  EXPECT_EQ(tol.m_Latitudes[0].m_Grades[0].GetGrade(), 4);
  EXPECT_EQ(tol.m_Latitudes[0].m_Grades[1].GetGrade(), 5);
  const CSRSubTable_Prov& t254 = *tol.m_Latitudes[0].FindGrade(4);

  // 13 values only: total = sum, mean = sum / 24.
  EXPECT_DOUBLE_EQ(t254.GetTolData(CSRSubTable_Prov::S), CellSum(0, 25, 4, 0));
  EXPECT_DOUBLE_EQ(t254.GetAvgData(CSRSubTable_Prov::S), CellSum(0, 25, 4, 0) / 24);
  // A total of 0.005 is recomputed; its mean is taken as written.
  EXPECT_DOUBLE_EQ(t254.GetTolData(CSRSubTable_Prov::SE), CellSum(0, 25, 4, 1));
  EXPECT_DOUBLE_EQ(t254.GetAvgData(CSRSubTable_Prov::SE), CellSum(0, 25, 4, 1) / 24 + 1);
  // Written totals are kept.
  EXPECT_DOUBLE_EQ(t254.GetTolData(CSRSubTable_Prov::E), CellSum(0, 25, 4, 2) + 1);
  // NW at 9 is NE at 15; SW's total is SE's; hours outside 6..18 and unknown codes are 0.
  EXPECT_DOUBLE_EQ(t254.GetData(CSRSubTable_Prov::NW, 9), Cell(0, 25, 4, 3, 15));
  EXPECT_DOUBLE_EQ(t254.GetData(CSRSubTable_Prov::W, 7), Cell(0, 25, 4, 2, 17));
  EXPECT_DOUBLE_EQ(t254.GetTolData(CSRSubTable_Prov::SW), t254.GetTolData(CSRSubTable_Prov::SE));
  EXPECT_EQ(t254.GetData(CSRSubTable_Prov::W, 5), 0.0);
  EXPECT_EQ(t254.GetData(CSRSubTable_Prov::S, 19), 0.0);
  EXPECT_EQ(t254.GetData(9, 12), 0.0);
  EXPECT_EQ(t254.GetData(-1, 12), 0.0);

  // Interpolation between 25 and 27, and the same line beyond them.
  for (int c = 0; c < 3; ++c) {
    for (double lat : {26.58, 24.0, 28.5}) {
      SCOPED_TRACE(StrFormatC("category %d latitude %g", c, lat));
      const CSRCategory_Prov& cat = file.m_Categories[c];
      EXPECT_NEAR(cat.GetData(lat, 4, CSRSubTable_Prov::H, 12),
                  Line2527(Cell(c, 25, 4, 5, 12), Cell(c, 27, 4, 5, 12), lat), 1e-9);
      EXPECT_NEAR(cat.GetData(lat, 4, CSRSubTable_Prov::W, 8),
                  Line2527(Cell(c, 25, 4, 2, 16), Cell(c, 27, 4, 2, 16), lat), 1e-9);
      // Grade 5 is missing at 27: it counts 0 there.
      EXPECT_NEAR(cat.GetData(lat, 5, CSRSubTable_Prov::N, 10), Line2527(Cell(c, 25, 5, 4, 10), 0.0, lat), 1e-9);
    }
  }
  EXPECT_NEAR(tol.GetTolData(26.58, 4, CSRSubTable_Prov::H),
              Line2527(CellSum(0, 25, 4, 5) + 1, CellSum(0, 27, 4, 5) + 1, 26.58), 1e-9);
}

TEST(ProvincialSunRadFile, OneLatitudeGivesZero) {
  provtest::ScratchInstall inst;
  std::string text;
  for (const char* c : kCats) {
    text += StrFormatC("[%s-25-4]\n", c);
    for (int k = 0; k < 6; ++k)
      text += Line(1, 25, 4, k);
  }
  inst.Write("one.ini", text);
  CSunRadFile_Prov file;
  ASSERT_TRUE(file.Load(inst.Sys("one.ini")));
  EXPECT_EQ(file.m_Categories[0].GetData(25.0, 4, CSRSubTable_Prov::S, 12), 0.0);
  EXPECT_EQ(file.m_Categories[2].GetTolData(26.0, 4, CSRSubTable_Prov::H), 0.0);
}

TEST(ProvincialSunRadFile, DamagedFilesFailNamingTheSection) {
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  std::string badItem = Fixture();
  badItem.replace(badItem.find("\nE=", badItem.find("[WinZ-27-4]")), 3, "\nE=12x,");
  std::string noKey = Fixture();
  const size_t at = noKey.find("\nN=", noKey.find("[WinS-25-5]"));
  noKey.erase(at + 1, noKey.find('\n', at + 1) - at);
  // Figures beyond any radiation: their sums and the interpolation between latitudes left the range
  // of numbers (an infinite total was read).
  std::string hugeHour = Fixture();
  hugeHour.replace(hugeHour.find("\nS=", hugeHour.find("[WinS-27-4]")), 3, "\nS=1e308,1e308,");
  std::string hugeTotal = Fixture();
  const size_t se = hugeTotal.find("\nSE=", hugeTotal.find("[Tol-25-5]"));
  const size_t seEnd = hugeTotal.find('\n', se + 1);
  hugeTotal.replace(se + 1, seEnd - se - 1, "SE=1,2,3,4,5,6,7,8,9,10,11,12,13,-2e6");
  const Case cases[] = {
      {"latitude with one decimal", Fixture("26.5"), "[Tol-26.50-4] is missing"},
      {"item not a number", badItem, "[WinZ-27-4]: key E: item 1 is not a number"},
      {"missing key", noKey, "[WinS-25-5]: key N is missing"},
      {"hour beyond any radiation", hugeHour, "[WinS-27-4]: key S: item 1 (1e308) is beyond any radiation"},
      {"total beyond any radiation", hugeTotal, "[Tol-25-5]: key SE: item 14 (-2e6) is beyond any radiation"},
  };
  provtest::ScratchInstall inst;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    inst.Write("bad.ini", c.text);
    CSunRadFile_Prov file;
    EXPECT_FALSE(file.Load(inst.Sys("bad.ini")));
    EXPECT_NE(file.GetError().find(c.reason), std::string::npos) << file.GetError();
  }
  CSunRadFile_Prov missing;
  EXPECT_FALSE(missing.Load(inst.Sys("none.ini")));
}

TEST(ProvincialSunRadSet, ReloadsOnlyWhenGradeOrLatitudeChangesAndKeepsValuesOnFailure) {
  provtest::ScratchInstall inst;
  inst.Write("SunRadT.ini", Fixture());
  CSRSubTableSet_Prov set("SunRadT.ini");
  // Zero before the first load.
  EXPECT_EQ(set.Tol.GetData(CSRSubTable_Prov::S, 12), 0.0);

  ASSERT_TRUE(set.Load(26.58, 4)) << set.GetError();
  EXPECT_EQ(set.GetFileReads(), 1);
  const double tolS12 = Line2527(Cell(0, 25, 4, 0, 12), Cell(0, 27, 4, 0, 12), 26.58);
  EXPECT_NEAR(set.Tol.GetData(CSRSubTable_Prov::S, 12), tolS12, 1e-9);
  EXPECT_NEAR(set.WinSum.GetData(CSRSubTable_Prov::E, 9),
              set.WinZ.GetData(CSRSubTable_Prov::E, 9) + set.WinS.GetData(CSRSubTable_Prov::E, 9), 1e-12);
  EXPECT_EQ(set.WinSum.GetTolData(CSRSubTable_Prov::E), 0.0);

  // Within 0.001 of the stored latitude and the same grade: no read.
  EXPECT_TRUE(set.Load(26.5805, 4));
  EXPECT_EQ(set.GetFileReads(), 1);
  // Another grade: read again.
  EXPECT_TRUE(set.Load(26.58, 5));
  EXPECT_EQ(set.GetFileReads(), 2);
  EXPECT_NEAR(set.WinZ.GetData(CSRSubTable_Prov::N, 10), Line2527(Cell(1, 25, 5, 4, 10), 0.0, 26.58), 1e-9);

  // A damaged file: the load fails, the values, latitude and grade stay, and the next call retries.
  inst.Write("SunRadT.ini", Fixture("26.5"));
  const double kept = set.WinZ.GetData(CSRSubTable_Prov::N, 10);
  EXPECT_FALSE(set.Load(26.58, 4));
  EXPECT_FALSE(set.LastLoadOk());
  EXPECT_NE(set.GetError().find("SunRadT.ini"), std::string::npos);
  EXPECT_EQ(set.WinZ.GetData(CSRSubTable_Prov::N, 10), kept);
  EXPECT_EQ(set.GetGrade(), 5);
  EXPECT_FALSE(set.Load(26.58, 4));
  EXPECT_EQ(set.GetFileReads(), 4);
}

TEST(ProvincialSunRadSet, ModuleSetsAreMadeOnFirstUseUnderTheInstallation) {
  provtest::ScratchInstall inst;
  FreeSunRadSets();
  EXPECT_FALSE(g_ProvSunRadSet);
  EXPECT_NE(ProvSunRadSet().GetPath().find(Province::kProvSunRadFile), std::string::npos);
  EXPECT_NE(NatSunRadSet().GetPath().find("SunRad.ini"), std::string::npos);
  EXPECT_EQ(ProvSunRadSet().GetPath().rfind(g_sAppRoot, 0), 0u);
  FreeSunRadSets();
}

#ifdef VESK_PROVINCE_GUIZHOU
TEST(ProvincialSunRadFile, SaveThenLoadGivesTheSameValues) {
  provtest::ScratchInstall inst;
  // Sections out of category order in the source: the written file has Tol, WinZ, WinS.
  std::string text = Fixture();
  const size_t winS = text.find("[WinS");
  text = text.substr(winS) + text.substr(0, winS);
  inst.Write("SunRadGZ.ini", text);
  ASSERT_TRUE(TestRad());
  const std::string written = inst.Read("SunRadGZ2.ini");
  const size_t tol = written.find("[Tol-25-4]");
  const size_t winz = written.find("[WinZ-25-4]");
  const size_t wins = written.find("[WinS-25-4]");
  ASSERT_NE(tol, std::string::npos);
  EXPECT_LT(tol, winz);
  EXPECT_LT(winz, wins);
  EXPECT_EQ(written.find(".00"), std::string::npos);

  CSunRadFile_Prov a, b;
  ASSERT_TRUE(a.Load(inst.Sys("SunRadGZ.ini")));
  ASSERT_TRUE(b.Load(inst.Sys("SunRadGZ2.ini"))) << b.GetError();
  for (int c = 0; c < 3; ++c)
    for (double lat : {25.0, 26.58})
      for (int grade : {4, 5})
        for (int o = 0; o <= 8; ++o) {
          for (int h = 6; h <= 18; ++h)
            EXPECT_EQ(a.m_Categories[c].GetData(lat, grade, o, h), b.m_Categories[c].GetData(lat, grade, o, h));
          // The file writes "%g": totals and means keep six significant digits.
          const double tol = a.m_Categories[c].GetTolData(lat, grade, o);
          const double avg = a.m_Categories[c].GetAvgData(lat, grade, o);
          EXPECT_NEAR(b.m_Categories[c].GetTolData(lat, grade, o), tol, 5e-6 * std::fabs(tol));
          EXPECT_NEAR(b.m_Categories[c].GetAvgData(lat, grade, o), avg, 5e-6 * std::fabs(avg));
        }
}

TEST(ProvincialSunRadFile, TestRadWritesNothingForADamagedFile) {
  provtest::ScratchInstall inst;
  inst.Write("SunRadGZ.ini", Fixture("26.5"));
  EXPECT_FALSE(TestRad());
  EXPECT_FALSE(std::filesystem::exists(inst.Sys("SunRadGZ2.ini")));
}
#endif

} // namespace

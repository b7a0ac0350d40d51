// TMaterialTest.cpp - materials: the heat storage coefficient, the table text form, the calculation
// range, value equality, the XML form, the archive record and the material record.
#include "LibraryTestUtil.h"

#include "base/CArchive.h"
#include "base/CMemFile.h"
#include "base/NumberText.h"
#include "draftkernel/CMarkup.h"
#include "library/CompareFloat.h"
#include "settings/TWorkSet.h"
#include "library/TDataSource.h"
#include "library/TMaterial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

TMaterial::Texts RowTexts(const std::string& density, const std::string& lambda, const std::string& c,
                          const std::string& s = "", const std::string& mu = "") {
  return {"7", "水泥砂浆", density, lambda, c, "", "", "砂灰土", "3", "备注", s, mu};
}

} // namespace

// GB 50176's S = sqrt(2πcλρ/T) for ρ 1800, λ 0.81, c 1050 and T = 24 h: 10.55 W/(m²·K), the value
// the thermal design code's material table rounds to for these three.
TEST(TMaterial, EmptyHeatStorageTextComputesItFromDensityConductivityAndSpecificHeat) {
  TMaterial m;
  m.Init(RowTexts("1800", "0.81", "1050"));
  EXPECT_NEAR(m.GetHeatStoreCoef(), 10.55, 0.005);
  EXPECT_NEAR(m.GetHeatStoreCoef(), std::sqrt(2 * M_PI * 1050 * 0.81 * 1800 / 86400), 1e-5);
}

TEST(TMaterial, SpecificHeatBackFromHeatStorageInvertsTheFormula) {
  TMaterial m;
  m.Init(RowTexts("2500", "1.74", "920"));
  EXPECT_NEAR(m.CalcSpecificHeat(), 920.0, 0.01);
}

TEST(TMaterial, InitReadsEveryTextOfTheRow) {
  TMaterial m;
  ASSERT_TRUE(m.Init({"12", "粘土砖", " 1800.5 ", "0.81", "1050", "1.5", "", "砖", "300", "来源", "10.63", "0.105"}));
  EXPECT_EQ(m.GetId(), "12");
  EXPECT_EQ(m.GetName(), "粘土砖");
  EXPECT_DOUBLE_EQ(m.GetDensity(), 1800.5);
  EXPECT_DOUBLE_EQ(m.GetValue6(), 1.5);
  EXPECT_DOUBLE_EQ(m.GetValue7(), 0.0); // blank
  EXPECT_EQ(m.GetHatch(), "砖");
  EXPECT_EQ(m.GetColor(), 300 & 0xFF); // kept in 8 bits
  EXPECT_EQ(m.GetRemark(), "来源");
  EXPECT_FLOAT_EQ(m.GetHeatStoreCoef(), 10.63f);
  EXPECT_FLOAT_EQ(m.GetInfiltrate(), 0.105f);
  // A row with a number that is not one changes nothing and names the column and the text.
  std::string why;
  EXPECT_FALSE(m.Init({"13", "砂浆", "1800.5x", "0.93", "1050", "", "", "", "1", "", "", ""}, &why));
  EXPECT_EQ(why, "密度“1800.5x”数值后有多余字符");
  EXPECT_EQ(m.GetName(), "粘土砖");
  EXPECT_DOUBLE_EQ(m.GetDensity(), 1800.5);
  EXPECT_DOUBLE_EQ(m.GetConductivity(), 0.81);
  EXPECT_FALSE(m.Init({"13", "砂浆", "1800", "0.93", "1050", "", "", "", "1.5", "", "", ""}, &why));
  EXPECT_EQ(why, "颜色“1.5”不是整数");
}

TEST(TMaterial, HeatStorageAndPermeabilityTextsAtTheirLimits) {
  struct Case {
    const char* s;
    const char* mu;
    bool sComputed;
    float mu_expected;
  } cases[] = {
      {"0.0009", "100", true, 100.0f}, // below 0.001 counts as empty; 100 is still in range
      {"0.001", "150", false, 0.0f},   // 0.001 is kept; above 100 becomes 0
      {"0", "-1", true, 0.0f},         // negative becomes 0
      {"", "0.0158", true, 0.0158f},
  };
  for (const Case& c : cases) {
    TMaterial m;
    m.Init(RowTexts("1800", "0.81", "1050", c.s, c.mu));
    SCOPED_TRACE(std::string(c.s) + " / " + c.mu);
    if (c.sComputed)
      EXPECT_NEAR(m.GetHeatStoreCoef(), m.CalcHeatStoreCoef(), 1e-5);
    else
      EXPECT_FLOAT_EQ(m.GetHeatStoreCoef(), 0.001f);
    EXPECT_FLOAT_EQ(m.GetInfiltrate(), c.mu_expected);
  }
}

TEST(TMaterial, FormatWritesTheTableTextsWithTheirDecimals) {
  TMaterial m;
  m.Init({"7", "水泥砂浆", "1800", "0.93", "1050", "", "", "砂灰土", "3", "来源", "11.37", "0.021"});
  TMaterial::Texts t;
  m.Format(t, false);
  const TMaterial::Texts expected = {"7",     "水泥砂浆", "1800.0", "0.930", "1050.0", "0.000",
                                     "0.000", "砂灰土",   "3",      "来源",  "11.370", "0.0210"};
  EXPECT_EQ(t, expected);
}

TEST(TMaterial, IgnoredOutsideTheRangeCalculationsCanUse) {
  struct Case {
    double lambda, s;
    bool ignored;
  } cases[] = {{0, 10, true},   {-0.5, 10, true}, {100, 10, true},    {120, 10, true},  {0.81, 0, true},
               {0.81, -1, true}, {0.81, 1e6, true}, {99.9, 10, false}, {0.81, 10.63, false}};
  for (const Case& c : cases) {
    TMaterial m;
    m.SetConductivity(c.lambda);
    m.SetHeatStoreCoef(c.s);
    EXPECT_EQ(m.IsIgnored(), c.ignored) << "λ " << c.lambda << " S " << c.s;
  }
}

TEST(TMaterial, EqualComparesNameAndValuesAtTheirDecimals) {
  std::unique_ptr<TMaterial> a(MakeMat("1", "砖", 1800, 0.81));
  std::unique_ptr<TMaterial> b(a->clone());
  b->SetId("99"); // ids, hatch, colour and remark do not take part
  b->SetRemark("other");
  b->SetDensity(1800.01);
  EXPECT_TRUE(a->Equal(*b));
  b->SetDensity(1800.0);
  b->SetConductivity(0.812);
  EXPECT_FALSE(a->Equal(*b));
  b->SetConductivity(0.81);
  b->SetName("砖2");
  EXPECT_FALSE(a->Equal(*b));
  TMaterial c;
  c.SetId("1");
  EXPECT_TRUE(*a == c); // == compares ids
}

TEST(TMaterial, XmlFormLeavesOutAnEmptyRemarkAndReadsBackWhatItWrote) {
  std::unique_ptr<TMaterial> m(MakeMat("5", "加气混凝土", 700, 0.22, 1050, 0.0998));
  m->SetHatch("砂灰土");
  m->SetColor(7);
  CMarkup xml;
  m->FormatTo(xml);
  EXPECT_EQ(xml.GetDoc().find("Comm"), std::string::npos);
  EXPECT_NE(xml.GetDoc().find("<Dens>700</Dens>"), std::string::npos); // "%g"

  TMaterial back("x");
  back.SetRemark("kept");
  CMarkup in(xml.GetDoc());
  back.InitFrom(in);
  EXPECT_EQ(back.GetRemark(), "kept"); // no "Comm": unchanged
  EXPECT_TRUE(back.Equal(*m));
  EXPECT_EQ(back.GetId(), "5");
  EXPECT_EQ(back.GetColor(), 7);
  EXPECT_EQ(back.GetHatch(), "砂灰土");
}

namespace {

std::string Store(const TTreeItem& item) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    item >> ar;
  }
  return file.Data();
}

// Loads a material record that starts with its kind tag.
std::unique_ptr<TMaterial> LoadMaterial(const std::string& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  int tag = -1;
  ar >> tag;
  EXPECT_EQ(tag, 0);
  auto m = std::make_unique<TMaterial>();
  *m << ar;
  EXPECT_EQ(ar.GetRemaining(), 0u);
  return m;
}

} // namespace

TEST(TMaterial, ArchiveRecordRoundTripsWithItsRecord) {
  std::unique_ptr<TMaterial> m(MakeMat("3", "钢筋混凝土", 2500, 1.74, 920, 0.0158));
  m->SetHatch("钢筋混凝土");
  m->SetColor(4);
  m->SetValue6(1.25);
  m->SetDataSourceFrom(*m);
  ASSERT_NE(m->GetDataSource(), nullptr);

  std::unique_ptr<TMaterial> back = LoadMaterial(Store(*m));
  EXPECT_TRUE(back->Equal(*m));
  EXPECT_EQ(back->GetId(), "3");
  EXPECT_EQ(back->GetColor(), 4);
  ASSERT_NE(back->GetDataSource(), nullptr);
  EXPECT_TRUE(*back == *m->GetDataSource());
}

// Tag (4) + name "砖" (1 + 2 bytes of code page 936) + empty hatch and remark (1 + 1) + id "1"
// (1 + 1) + colour (1) + five doubles (40) + two floats (8) + record flag (4).
TEST(TMaterial, ArchiveRecordHasTheClassicLayout) {
  TMaterial m("砖");
  m.SetId("1");
  const std::string bytes = Store(m);
  EXPECT_EQ(bytes.size(), 4u + 3 + 1 + 1 + 2 + 1 + 40 + 8 + 4);
  EXPECT_EQ(bytes.substr(4, 3), std::string("\x02\xD7\xA9", 3)); // 砖 is D7 A9 in code page 936
}

TEST(TMaterial, VersionZeroWorkSetRecordsComputeHeatStorageAndHaveNoPermeability) {
  std::unique_ptr<TMaterial> m(MakeMat("3", "砖", 1800, 0.81, 1050, 0.105));
  std::string bytes = Store(*m);
  // A version-0 record lacks the two floats: cut them out (they precede the 4-byte flag).
  bytes.erase(bytes.size() - 12, 8);
  const int saved = TWorkSet::readVersion;
  TWorkSet::readVersion = 0;
  std::unique_ptr<TMaterial> back = LoadMaterial(bytes);
  TWorkSet::readVersion = saved;
  EXPECT_NEAR(back->GetHeatStoreCoef(), 10.55, 0.005);
  EXPECT_EQ(back->GetInfiltrate(), 0.0);
}

TEST(TMaterial, CopiesOwnTheirRecordsSoEachIsDestroyedOnce) {
  auto* a = MakeMat("1", "砖", 1800, 0.81);
  a->SetDataSourceFrom(*a);
  auto* b = new TMaterial(*a);
  TMaterial c;
  c = *a;
  EXPECT_NE(b->GetDataSource(), a->GetDataSource());
  EXPECT_NE(c.GetDataSource(), a->GetDataSource());
  EXPECT_TRUE(*b == *a->GetDataSource());
  delete a;
  delete b; // the sanitizer build catches a record destroyed twice
  TDataSource* same = c.GetDataSource();
  c.SetDataSource(same); // installing the same record again keeps it
  EXPECT_EQ(c.GetDataSource(), same);
}

TEST(TDataSource, IdOfPlainTextAndOfRootWithoutId) {
  TDataSource ds;
  ds.SetDoc("not xml at all");
  EXPECT_EQ(ds.GetId(), "not xml at all");
  ds.SetDoc("<other/>");
  EXPECT_EQ(ds.GetId(), "<other/>");
  ds.SetDoc("<root><mat/></root>");
  EXPECT_EQ(ds.GetId(), "");
  ASSERT_TRUE(ds.SetId("42"));
  EXPECT_EQ(ds.GetId(), "42");
  ASSERT_TRUE(ds.SetId("43")); // an existing id stays
  EXPECT_EQ(ds.GetId(), "42");
}

TEST(TDataSource, HoldsAMaterialAndComparesByDocumentAndLabel) {
  std::unique_ptr<TMaterial> m(MakeMat("8", "岩棉板", 150, 0.045, 1220, 0.488));
  TDataSource ds;
  ASSERT_TRUE(ds.SetMat(*m));
  ASSERT_TRUE(ds.SetId("8"));
  TMaterial back;
  ASSERT_TRUE(ds.GetMat(back));
  EXPECT_TRUE(back.Equal(*m));
  TDataSource other = ds;
  EXPECT_TRUE(other == ds);
  other.SetLabel("x");
  EXPECT_FALSE(other == ds);
  TDataSource bad;
  bad.SetDoc("plain");
  EXPECT_FALSE(bad.GetMat(back));
}

TEST(CompareFloat, AgreesAtTheGivenDecimals) {
  struct Case {
    double a, b;
    int decimals, expected;
  } cases[] = {
      {0.5004, 0.5001, 3, 0}, {0.5004, 0.5006, 3, -1}, {0.5006, 0.5004, 3, 1}, {1800.0, 1800.01, 1, 0},
      {1800.0, 1800.06, 1, -1}, {0.812, 0.81, 3, 1},  {-0.5, -0.5004, 3, 0},  {2500, 2500, 0, 0},
      {999.9999999, 1000.0, 3, 0}, // the whole part snaps across the 1000 boundary
      {1234.5678, 1234.5671, 3, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareFloat(c.a, c.b, c.decimals), c.expected) << c.a << " vs " << c.b << " @" << c.decimals;
}

// A material's record whose numbers were damaged or hand-edited: refused, the material unchanged and
// the field and the text named; a number read whole ("2.5e2x" is not 250), nothing read as 0.
TEST(TDataSource, MaterialWhoseNumberIsNotOneIsRefusedAndNamed) {
  const char* hostile[] = {"abc", "1,5", "", "nan", "1e400", "0.045x"};
  for (const char* text : hostile) {
    SCOPED_TRACE(text);
    TDataSource ds;
    ds.SetDoc(std::string("<root><mat><Name>岩棉板</Name><Id>8</Id><Dens>150</Dens><Cond>") + text +
              "</Cond><S>1220</S><HtSt>0.488</HtSt><Infi>4.88</Infi></mat></root>");
    std::unique_ptr<TMaterial> back(MakeMat("9", "原样", 1800, 0.81, 1050, 10.63));
    std::string why;
    EXPECT_FALSE(ds.GetMat(*back, &why));
    EXPECT_EQ(why, std::string("导热系数“") + text + "”" + FiniteNumberRefusal(text));
    EXPECT_EQ(back->GetName(), "原样");
    EXPECT_DOUBLE_EQ(back->GetConductivity(), 0.81);
    EXPECT_DOUBLE_EQ(back->GetDensity(), 1800);
  }
  // Whole numbers in the same places read as written.
  TDataSource ds;
  ds.SetDoc("<root><mat><Name>岩棉板</Name><Id>8</Id><Dens>150</Dens><Cond> 0.045 </Cond><S>1220</S>"
            "<Colo>3</Colo><HtSt>0.488</HtSt><Infi>4.88</Infi></mat></root>");
  TMaterial back;
  ASSERT_TRUE(ds.GetMat(back));
  EXPECT_DOUBLE_EQ(back.GetConductivity(), 0.045);
  EXPECT_EQ(back.GetColor(), 3);
  // A colour that is no whole number is refused the same way.
  ds.SetDoc("<root><mat><Name>a</Name><Colo>3.5</Colo></mat></root>");
  std::string why;
  EXPECT_FALSE(ds.GetMat(back, &why));
  EXPECT_EQ(why, "颜色“3.5”不是整数");
}

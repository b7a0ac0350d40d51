// CLinearThermalSetTest.cpp - the project's linear thermal bridges: built from a standard's library,
// the user's details kept, copies through the XML form, and the halving of shared bridges applied
// once however often the drawing is activated.
#include "core/CoreTestContext.h"
#include "library/CLinearThermalSet.h"
#include "library/CLinearThermalType.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"

#include "../settings/SettingsTestUtil.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// ψ of the library's detail "D<type>" at 30 mm: (type + 1) / 10, exact in "%g".
double LibraryPsi(int type) { return (type + 1) / 10.0; }

// A library of code 7 with one detail per bridge type 0 to 13, except WallTee (12); type 0 has a
// second detail "R-other" that is not the default.
std::string LibraryXml() {
  std::string xml = "<LinearThermalLib Code=\"7\">\n";
  for (int type = 0; type <= 13; ++type) {
    if (type == CLinearThermalType::WallTee)
      continue;
    xml += StrFormat("<Group Type=\"%s\" Default=\"D%d\">", CLinearThermalType(type).GetTypeStr(), type);
    xml += StrFormat("<Item Index=\"D%d\"><Data Thick=\"30\" Tran=\"%g\"/><Data Thick=\"90\" Tran=\"0.05\"/></Item>",
                     type, LibraryPsi(type));
    if (type == 0)
      xml += "<Item Index=\"R-other\"><Data Thick=\"30\" Tran=\"0.9\"/></Item>";
    xml += "</Group>\n";
  }
  return xml + "</LinearThermalLib>\n";
}

// Record i of a set.
const CLinearThermal& Rec(const CLinearThermalSet& set, int i) { return set.GetItems()[i]; }

// The standard lists are read again from whatever root is in force once the test's root is gone.
struct ReReadStandardLists {
  ~ReReadStandardLists() { g_stdSubPath.Init(); }
};

class LinearThermalSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_root.Write("sys/STD/测试.std", "[热桥设置]\n线性热桥库=桥库.xml\n"));
    ASSERT_TRUE(m_std.LoadFromFile(m_root.Dir() + "/sys/STD/测试.std"));
    m_std.SetStdName("测试.std");
    g_stdSubPath.Init();
  }
  void WriteLibrary(const std::string& relative = "sys/STD/桥库.xml") { ASSERT_TRUE(m_root.Write(relative, LibraryXml())); }

  static std::vector<double> Psis(const CLinearThermalSet& set) {
    std::vector<double> out;
    for (int i = 0; i < set.GetItems().Length(); ++i)
      out.push_back(set.GetItems()[i].GetTran());
    return out;
  }

  ReReadStandardLists m_lists; // declared first: runs after the root is restored
  TempInstall m_root;
  CVesStdSetting m_std;
};

TEST_F(LinearThermalSetTest, InitFromMakesOneRecordPerBridgeTypeZeroToTwelve) {
  WriteLibrary();
  CLinearThermalSet set;
  std::string problem = "stale";
  ASSERT_TRUE(set.InitFrom(&m_std, &problem));
  EXPECT_EQ(problem, "");
  ASSERT_EQ(set.GetItems().Length(), 13);
  for (int type = 0; type <= 12; ++type) {
    const CLinearThermal& r = Rec(set, type);
    EXPECT_EQ(r.GetType(), type);
    EXPECT_EQ(r.GetCode(), 7);
    if (type == CLinearThermalType::WallTee) {
      EXPECT_EQ(r.GetIndexName(), "") << "the library has no group for it";
      EXPECT_EQ(r.GetTran(), 0.0);
    } else {
      EXPECT_EQ(r.GetIndexName(), StrFormat("D%d", type));
      EXPECT_DOUBLE_EQ(r.GetTran(), LibraryPsi(type)) << type;
    }
  }
  EXPECT_EQ(set.GetLinearThermal(CLinearThermalType::Wall2Cantilever), nullptr);
}

TEST_F(LinearThermalSetTest, TheUsersDetailIsKeptForTheSameLibrary) {
  WriteLibrary();
  CLinearThermalSet set;
  set.SetThick(80.0); // nearest row 90 mm
  for (auto [type, code, index] : {std::tuple{0, 7, "R-other"}, std::tuple{1, 3, "R-other"}}) {
    auto* r = new CLinearThermal;
    r->SetType(type);
    r->SetCode(code);
    r->SetIndexName(index);
    set.GetItems().Append(r);
  }
  ASSERT_TRUE(set.InitFrom(&m_std));
  EXPECT_EQ(Rec(set, 0).GetIndexName(), "R-other");
  EXPECT_DOUBLE_EQ(Rec(set, 0).GetTran(), 0.9);
  EXPECT_EQ(Rec(set, 1).GetIndexName(), "D1") << "a record of another library starts afresh";
  EXPECT_DOUBLE_EQ(Rec(set, 1).GetTran(), 0.05) << "the row nearest the set's thickness";
}

// A custom bridge (negative code, no detail) keeps the ψ the user typed through a rebuild.
TEST_F(LinearThermalSetTest, ACustomBridgeKeepsItsTypedPsi) {
  WriteLibrary();
  CLinearThermalSet set;
  auto* r = new CLinearThermal;
  r->SetType(2);
  r->SetCode(-1);
  r->SetTran(0.37);
  set.GetItems().Append(r);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(set.InitFrom(&m_std));
    EXPECT_EQ(Rec(set, 2).GetCode(), -1);
    EXPECT_EQ(Rec(set, 2).GetIndexName(), "");
    EXPECT_DOUBLE_EQ(Rec(set, 2).GetTran(), 0.37);
    EXPECT_EQ(Rec(set, 1).GetIndexName(), "D1");
  }
}

TEST_F(LinearThermalSetTest, WithoutALibraryTheSetIsEmptyAndSaysWhy) {
  CLinearThermalSet set;
  set.SetThick(50.0);
  set.SetHeatType(2);
  set.GetItems().Append(new CLinearThermal);
  std::string problem;
  EXPECT_FALSE(set.InitFrom(&m_std, &problem)) << "the named file is missing";
  EXPECT_EQ(set.GetItems().Length(), 0);
  EXPECT_EQ(set.GetThick(), 50.0);
  EXPECT_EQ(set.GetHeatType(), 2);
  EXPECT_NE(problem.find("桥库.xml"), std::string::npos) << problem;

  CVesStdSetting none; // names no library
  none.SetStdName("无.std");
  EXPECT_FALSE(set.InitFrom(&none, &problem));
  EXPECT_NE(problem.find("线性热桥库"), std::string::npos) << problem;

  ASSERT_TRUE(m_root.Write("sys/STD/climb.std", "[热桥设置]\n线性热桥库=..\\..\\桥库.xml\n"));
  CVesStdSetting climbing;
  ASSERT_TRUE(climbing.LoadFromFile(m_root.Dir() + "/sys/STD/climb.std"));
  WriteLibrary("桥库.xml");
  EXPECT_FALSE(set.InitFrom(&climbing, &problem)) << "a name may not leave the standards' folder";

  ASSERT_TRUE(m_root.Write("sys/STD/桥库.xml", "<LinearThermalLib><Group>"));
  EXPECT_FALSE(set.InitFrom(&m_std, &problem)) << "not XML";
  EXPECT_EQ(set.GetItems().Length(), 0);
}

TEST_F(LinearThermalSetTest, TheLibraryIsFoundInTheStandardsSubFolder) {
  WriteLibrary("sys/STD/全国/桥库.xml");
  ASSERT_TRUE(m_root.Write("sys/STD/居建标准.lst", "测试.std\n"));
  g_stdSubPath.Init();
  CLinearThermalSet set;
  ASSERT_TRUE(set.InitFrom(&m_std));
  EXPECT_EQ(set.GetItems().Length(), 13);
}

TEST_F(LinearThermalSetTest, TwoActivationsInARowGiveTheSamePsi) {
  WriteLibrary();
  CLinearThermalSet set;
  // The user's own record of the partition bridge, which the library cannot refill.
  auto* tee = new CLinearThermal;
  tee->SetType(CLinearThermalType::WallTee);
  tee->SetCode(7);
  tee->SetIndexName("mine");
  tee->SetTran(0.4);
  set.GetItems().Append(tee);

  // Activation: rebuild from the standard, then halve the shared bridges.
  ASSERT_TRUE(set.InitFrom(&m_std));
  set.AdjustDivideType();
  const std::vector<double> first = Psis(set);
  for (int type = 0; type <= 12; ++type) {
    const bool halved = type != CLinearThermalType::WallTee && CLinearThermalType(type).IsDivideType();
    const double expected = type == CLinearThermalType::WallTee ? 0.4 : LibraryPsi(type) * (halved ? 0.5 : 1.0);
    EXPECT_DOUBLE_EQ(first[static_cast<size_t>(type)], expected) << type;
  }
  // The set is saved with the drawing and read back, then the drawing is activated again, twice.
  CMarkup xml;
  set.SaveTo(xml);
  xml.ResetPos();
  CLinearThermalSet reread;
  ASSERT_TRUE(reread.LoadFrom(xml));
  for (int activation = 0; activation < 2; ++activation) {
    ASSERT_TRUE(reread.InitFrom(&m_std));
    reread.AdjustDivideType();
    EXPECT_EQ(Psis(reread), first) << "activation " << activation + 2;
  }
  // Halving again without a rebuild changes nothing either.
  reread.AdjustDivideType();
  EXPECT_EQ(Psis(reread), first);
}

TEST_F(LinearThermalSetTest, CopiesPassThroughTheXmlForm) {
  CLinearThermalSet set;
  set.SetThick(37.123456789);
  set.SetHeatType(1);
  auto* r = new CLinearThermal;
  r->SetType(CLinearThermalType::Wall2Floor);
  r->SetCode(7);
  r->SetIndexName("楼板 1");
  r->SetTran(0.123456789);
  r->SetFromLibrary(true);
  set.GetItems().Append(r);

  const CLinearThermalSet copy = set;
  EXPECT_EQ(copy.GetThick(), 37.1235) << "six significant digits";
  EXPECT_EQ(copy.GetHeatType(), 1);
  ASSERT_EQ(copy.GetItems().Length(), 1);
  EXPECT_EQ(copy.GetItems()[0].GetTran(), 0.123457);
  EXPECT_EQ(copy.GetItems()[0].GetIndexName(), "楼板 1");
  EXPECT_TRUE(copy.GetItems()[0].IsFromLibrary()) << "the mark follows the copy";
  CLinearThermal single;
  single = *r;
  EXPECT_EQ(single.GetTran(), 0.123457);

  CLinearThermal target;
  target.SetType(CLinearThermalType::Wall2Floor);
  ASSERT_TRUE(set.CopyLinearThermalTo(target));
  EXPECT_EQ(target.GetIndexName(), "楼板 1");
  target.SetType(CLinearThermalType::Wall2Roof);
  target.SetIndexName("untouched");
  EXPECT_FALSE(set.CopyLinearThermalTo(target));
  EXPECT_EQ(target.GetIndexName(), "untouched");
  EXPECT_NE(set.GetLinearThermal(CLinearThermalType::Wall2Floor, 1), nullptr);
  EXPECT_EQ(set.GetLinearThermal(CLinearThermalType::Wall2Floor, 0), nullptr) << "another insulation type";

  CMarkup xml;
  set.SaveTo(xml);
  EXPECT_NE(xml.GetDoc().find("<LinearThermalSet Thick=\"37.1235\" HeatType=\"1\">"), std::string::npos) << xml.GetDoc();
  EXPECT_NE(xml.GetDoc().find("<Item Type=\"10\" Code=\"7\" Index=\"楼板 1\" Tran=\"0.123457\""), std::string::npos)
      << xml.GetDoc();
  CMarkup other("<Workset><Other/></Workset>");
  CLinearThermalSet untouched = set;
  EXPECT_FALSE(untouched.LoadFrom(other));
  EXPECT_EQ(untouched.GetItems().Length(), 1);
  untouched.Reset();
  EXPECT_EQ(untouched.GetItems().Length(), 0);
  EXPECT_EQ(untouched.GetThick(), 30.0);
}

} // namespace

// A project's set whose numbers were damaged or edited: each named with its element and text; the
// thickness keeps the default, a ψ, type or code that is no number gives no bridge (0), never the
// leading digits ("0.35x" is not 0.35, "10x" not type 10).
TEST(LinearThermalSetXml, NumbersThatAreNotOneAreNamedAndNeverTheirLeadingDigits) {
  for (const char* text : {"abc", "1,5", "nan", "1e400", "10x"}) {
    SCOPED_TRACE(text);
    const std::string t = text;
    CMarkup xml("<LinearThermalSet Thick=\"" + t + "\" HeatType=\"" + t + "\"><Item Type=\"" + t + "\" Code=\"" + t +
                "\" Index=\"a\" Tran=\"" + t + "\"/><Item Type=\"10\" Code=\"7\" Index=\"b\" Tran=\"0.35\"/></LinearThermalSet>");
    CLinearThermalSet set;
    AdsOutCapture out;
    ASSERT_TRUE(set.LoadFrom(xml));
    EXPECT_EQ(set.GetThick(), 30.0);
    EXPECT_EQ(set.GetHeatType(), 0);
    ASSERT_EQ(set.GetItems().Length(), 2);
    EXPECT_EQ(set.GetItems()[0]->GetType(), 0);
    EXPECT_EQ(set.GetItems()[0]->GetCode(), 0);
    EXPECT_EQ(set.GetItems()[0]->GetTran(), 0.0);
    EXPECT_EQ(set.GetItems()[1]->GetType(), 10);
    EXPECT_EQ(set.GetItems()[1]->GetTran(), 0.35);
    for (const char* attr : {"Thick", "HeatType", "Type", "Code", "Tran"})
      EXPECT_NE(out.Text().find(std::string(attr) + "“" + t + "”"), std::string::npos) << attr << out.Text();
  }
}

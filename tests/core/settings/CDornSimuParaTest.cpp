// CDornSimuParaTest.cpp - the simulation parameters: averaged cold and heat sources, names, the
// conditional XML groups and the archive of versions 1 to 4.
#include "settings/CDornSimuPara.h"
#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "base/CRuntimeClass.h"
#include "draftkernel/CMarkup.h"

#include "core/settings/StoredNumberTestUtil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Every field away from its default (the groups switched on so that XML writes them all).
CDornSimuPara NonDefault() {
  CDornSimuPara p;
  p.EnPerUSF = 0.31;
  p.EnPerEHW = 0.00577;
  p.EnPerECW = 0.0198;
  p.BE = 0.89;
  p.CSCOP = 5.6;
  p.HST = 1;
  p.CST = 1;
  p.HSSTR = 0;
  p.CSSTR = 0;
  p.bChiller = 1;
  p.ChillerT = 3;
  p.ChillerC = 2;
  p.ChillerCAP = 1758.5;
  p.bUnitChiller = 1;
  p.UnitChillerT = 2;
  p.UnitChillerC = 5;
  p.UnitChillerCAP = 28.5;
  p.UnitChillerCOP = 3.1;
  p.bBoiler = 1;
  p.BoilerT = 1;
  p.BoilerC = 3;
  p.bHeatPump = 1;
  p.HeatPumpCOP = 2.7;
  return p;
}

#define SIMU_FIELDS(X)                                                                                                 \
  X(EnPerUSF)                                                                                                          \
  X(EnPerEHW) X(EnPerECW) X(BE) X(CSCOP) X(HST) X(CST) X(HSSTR) X(CSSTR) X(bChiller) X(ChillerT) X(ChillerC)           \
      X(ChillerCAP) X(bUnitChiller) X(UnitChillerT) X(UnitChillerC) X(UnitChillerCAP) X(UnitChillerCOP) X(bBoiler)     \
          X(BoilerT) X(BoilerC) X(bHeatPump) X(HeatPumpCOP)

void ExpectSame(const CDornSimuPara& a, const CDornSimuPara& b, const std::string& what) {
#define EXPECT_FIELD(f) EXPECT_EQ(a.f, b.f) << what << ": " #f;
  SIMU_FIELDS(EXPECT_FIELD)
#undef EXPECT_FIELD
#undef SIMU_FIELDS
}

CDornSimuPara XmlRoundTrip(const CDornSimuPara& p) {
  CMarkup xml;
  xml.AddElem("DesignSimu");
  xml.IntoElem();
  p.SaveTo(xml);
  CMarkup back(xml.GetDoc());
  back.FindElem("DesignSimu");
  back.IntoElem();
  CDornSimuPara read = NonDefault(); // reading starts from the defaults, whatever was there
  read.LoadFrom(back);
  return read;
}

std::string CDornSimuParaStore(CDornSimuPara& p) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  p.Serialize(ar);
  return file.Data();
}

void CDornSimuParaLoad(CDornSimuPara& p, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  p.Serialize(ar);
}

std::string Int(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string Dbl(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

CDornSimuPara Read(const std::string& body) {
  CMarkup xml("<S>" + body + "</S>");
  xml.FindElem("S");
  xml.IntoElem();
  CDornSimuPara p;
  p.LoadFrom(xml);
  return p;
}

} // namespace

TEST(CDornSimuPara, ANewRecordTakesItsSourcesFromTheStandard) {
  const CDornSimuPara p;
  EXPECT_DOUBLE_EQ(p.GetAvgColdSourceCoefficientOfPerformance(), 4.4); // one chiller at CSCOP
  EXPECT_DOUBLE_EQ(p.GetAvgHeatSourceEfficiency(), 0.78);
  EXPECT_EQ(p.GetAvgColdSourceSize(), -111.0);
  EXPECT_EQ(p.GetAvgColdSourceCount(), 1);
  EXPECT_EQ(p.GetAvgHeatSourceCount(), 1);
  const CRuntimeClass* cls = CRuntimeClass::FromName("CDornSimuPara");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->m_wSchema, 4u);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_TRUE(made && made->IsKindOf(&CDornSimuPara::classCDornSimuPara));
}

TEST(CDornSimuPara, AveragedSources) {
  struct Case {
    const char* name;
    int csstr, chiller, chillerC;
    double chillerCap;
    int unit, unitC;
    double unitCap, unitCop;
    double cop, size;
    int count;
  } cases[] = {
      {"two chillers of 100, three units of 10", 0, 1, 2, 100, 1, 3, 10, 3.0, (2 * 4.4 + 3 * 3.0) / 5, 46, 2},
      {"neither kind", 0, 0, 2, 100, 0, 3, 10, 3.0, 1, -111, 1},
      {"chillers only", 0, 1, 4, 500, 0, 3, 10, 3.0, 4.4, 500, 4},
      {"units only", 0, 0, 4, 500, 1, 6, 12, 2.8, 2.8, 12, 6},
      {"zero units counted", 0, 1, 0, 100, 1, 0, 10, 3.0, 1, 1, 0},
      {"capacities summing to nothing", 0, 1, 3, 0.0004, 1, 2, 0.0005, 3.0, (3 * 4.4 + 2 * 3.0) / 5, 0.00044, 1},
      // (1×10 + 2×30)/(10+30) = 1.75 rounds to 2.
      {"rounded count", 0, 1, 1, 10, 1, 2, 30, 3.0, (4.4 + 6.0) / 3, 70.0 / 3, 2},
      {"from the standard", 1, 1, 2, 100, 1, 3, 10, 3.0, (2 * 4.4 + 3 * 3.0) / 5, -111, 1},
  };
  for (const Case& c : cases) {
    CDornSimuPara p;
    p.CSSTR = c.csstr;
    p.bChiller = c.chiller;
    p.ChillerC = c.chillerC;
    p.ChillerCAP = c.chillerCap;
    p.bUnitChiller = c.unit;
    p.UnitChillerC = c.unitC;
    p.UnitChillerCAP = c.unitCap;
    p.UnitChillerCOP = c.unitCop;
    EXPECT_DOUBLE_EQ(p.GetAvgColdSourceCoefficientOfPerformance(), c.cop) << c.name;
    EXPECT_DOUBLE_EQ(p.GetAvgColdSourceSize(), c.size) << c.name;
    EXPECT_EQ(p.GetAvgColdSourceCount(), c.count) << c.name;
  }
  // Exactly half-way: (1×10 + 0×10)/20 = 0.5 -> 1 and (3×10 + 0×10)/20 = 1.5 -> 2.
  CDornSimuPara half;
  half.CSSTR = 0;
  half.bUnitChiller = 1;
  half.ChillerCAP = half.UnitChillerCAP = 10;
  half.ChillerC = 1;
  half.UnitChillerC = 0;
  EXPECT_EQ(half.GetAvgColdSourceCount(), 1);
  half.ChillerC = 3;
  EXPECT_EQ(half.GetAvgColdSourceCount(), 2);
}

TEST(CDornSimuPara, AveragedHeatSources) {
  struct Case {
    int hsstr, boiler, boilerC, pump;
    double efficiency;
    int count;
  } cases[] = {
      {0, 1, 2, 0, 0.78, 2}, {0, 1, 2, 1, (2 * 0.78 + 2.5) / 3, 2},
      {0, 0, 2, 1, 2.5, 1},  {0, 0, 2, 0, 1.0, 1},
      {1, 1, 4, 0, 0.78, 1}, {0, 1, 0, 0, 1.0, 0},
  };
  for (const Case& c : cases) {
    CDornSimuPara p;
    p.HSSTR = c.hsstr;
    p.bBoiler = c.boiler;
    p.BoilerC = c.boilerC;
    p.bHeatPump = c.pump;
    p.HeatPumpCOP = 2.5;
    EXPECT_DOUBLE_EQ(p.GetAvgHeatSourceEfficiency(), c.efficiency) << c.boiler << c.boilerC << c.pump;
    EXPECT_EQ(p.GetAvgHeatSourceCount(), c.count) << c.hsstr << c.boiler << c.boilerC;
  }
}

TEST(CDornSimuPara, AbsurdUnitNumbersDoNotOverflow) {
  CDornSimuPara p;
  p.bUnitChiller = 1;
  p.ChillerC = 2147483647;
  p.UnitChillerC = 2147483647;
  EXPECT_NEAR(p.GetAvgColdSourceCoefficientOfPerformance(), (4.4 + 1.0) / 2, 1e-9);
  p.CSSTR = 0;
  p.ChillerCAP = p.UnitChillerCAP = 1e300;
  EXPECT_EQ(p.GetAvgColdSourceCount(), 2147483647);
}

TEST(CDornSimuPara, SourceNames) {
  struct Case {
    int type;
    const char *heatRate, *coldRate, *heatSource, *coldSource;
  } cases[] = {
      {0, "锅炉热效率", "性能系数COP", "锅炉", "冷水机组"},
      {1, "能效性能(COP/EER/IPLV)", "能效比", "热泵", "单元机组"},
      {2, "性能系数", "性能系数", "", ""},
      {-1, "性能系数", "性能系数", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CDornSimuPara::GetHeatRateName(c.type), c.heatRate) << c.type;
    EXPECT_EQ(CDornSimuPara::GetColdRateName(c.type), c.coldRate) << c.type;
    EXPECT_EQ(CDornSimuPara::GetHeatSourceName(c.type), c.heatSource) << c.type;
    EXPECT_EQ(CDornSimuPara::GetColdSourceName(c.type), c.coldSource) << c.type;
  }
  CDornSimuPara p;
  p.HST = 1;
  p.CST = 0;
  EXPECT_EQ(p.GetHeatSourceName(), "热泵");
  EXPECT_EQ(p.GetColdRateName(), "性能系数COP");
}

TEST(CDornSimuPara, XmlGroupsAreWrittenOnlyUnderTheirSwitches) {
  auto written = [](const CDornSimuPara& p) {
    CMarkup xml;
    xml.AddElem("S");
    xml.IntoElem();
    p.SaveTo(xml);
    return xml.GetDoc();
  };
  const std::string fromStandard = written(CDornSimuPara());
  for (const char* tag : {"bChiller", "ChillerCAP", "bUnitChiller", "bBoiler", "HeatPumpCOP"})
    EXPECT_EQ(fromStandard.find(tag), std::string::npos) << tag;
  for (const char* tag : {"<EnPerUSF>0.42<", "<EnPerEHW>0.00433<", "<CSSTR>1<", "<HSSTR>1<"})
    EXPECT_NE(fromStandard.find(tag), std::string::npos) << tag;

  CDornSimuPara own;
  own.CSSTR = 0;
  own.HSSTR = 0;
  own.bChiller = 0;
  own.bBoiler = 0;
  own.bHeatPump = 1;
  const std::string doc = written(own);
  EXPECT_NE(doc.find("<bChiller>0<"), std::string::npos);
  EXPECT_EQ(doc.find("ChillerCAP"), std::string::npos);
  EXPECT_NE(doc.find("<bUnitChiller>0<"), std::string::npos);
  EXPECT_EQ(doc.find("UnitChillerCOP"), std::string::npos);
  EXPECT_EQ(doc.find("BoilerC"), std::string::npos);
  EXPECT_NE(doc.find("<HeatPumpCOP>1<"), std::string::npos);
  own.bHeatPump = 0;
  EXPECT_EQ(written(own).find("HeatPumpCOP"), std::string::npos);
}

TEST(CDornSimuPara, XmlReadingStartsFromTheDefaultsAndReadsGroupsUnderFoundSwitches) {
  // No "CSSTR": the chiller group keeps its defaults even though it is present.
  const CDornSimuPara noSwitch = Read("<BE>0.9</BE><bChiller>0</bChiller><ChillerC>7</ChillerC><HSSTR>0</HSSTR>"
                                      "<bBoiler>1</bBoiler><BoilerC>4</BoilerC>");
  EXPECT_EQ(noSwitch.BE, 0.9);
  EXPECT_EQ(noSwitch.CSSTR, 1);
  EXPECT_EQ(noSwitch.bChiller, 1);
  EXPECT_EQ(noSwitch.ChillerC, 1);
  EXPECT_EQ(noSwitch.HSSTR, 0);
  EXPECT_EQ(noSwitch.BoilerC, 4);

  // "CSSTR" 1: the group is not read.
  const CDornSimuPara standard = Read("<CSSTR>1</CSSTR><bChiller>0</bChiller>");
  EXPECT_EQ(standard.bChiller, 1);

  // A present heat pump with no chillers: the heat pump's COP is read; a switch of 0 skips its values.
  const CDornSimuPara pump = Read("<CSSTR>0</CSSTR><bChiller>0</bChiller><ChillerC>9</ChillerC>"
                                  "<bUnitChiller>0</bUnitChiller><HSSTR>0</HSSTR><bBoiler>0</bBoiler>"
                                  "<bHeatPump>1</bHeatPump><HeatPumpCOP>3.2</HeatPumpCOP>");
  EXPECT_EQ(pump.bChiller, 0);
  EXPECT_EQ(pump.ChillerC, 1);
  EXPECT_EQ(pump.bHeatPump, 1);
  EXPECT_EQ(pump.HeatPumpCOP, 3.2);
  EXPECT_DOUBLE_EQ(pump.GetAvgHeatSourceEfficiency(), 3.2);

  // A text the record wrote as a number that is not one is damage, named with the element and the
  // text: never 0, nor the digits it starts with.
  for (const HostileText& h : kHostileNumbers) {
    ExpectArchiveRefusal([&] { Read(std::string("<EnPerUSF>") + h.text + "</EnPerUSF>"); },
                         std::string("模拟参数EnPerUSF“") + h.text + "”" + h.why);
    ExpectArchiveRefusal([&] { Read(std::string("<EnPerUSF>1</EnPerUSF><HST>") + h.text + "</HST>"); },
                         std::string("模拟参数HST“") + h.text + "”" + h.why);
  }
  ExpectArchiveRefusal([&] { Read("<HST>2.5</HST>"); }, "模拟参数HST“2.5”不是整数");
}

TEST(CDornSimuPara, RoundTripsThroughXmlAndArchive) {
  CDornSimuPara own = NonDefault();
  ExpectSame(XmlRoundTrip(own), own, "xml, own sources");
  const CDornSimuPara standard;
  ExpectSame(XmlRoundTrip(standard), standard, "xml, defaults");

  CDornSimuPara read;
  CDornSimuParaLoad(read, CDornSimuParaStore(own));
  ExpectSame(read, own, "archive");
}

TEST(CDornSimuPara, ArchiveLayoutAndOlderVersions) {
  CDornSimuPara own = NonDefault();
  const std::string v4 = CDornSimuParaStore(own);
  // version, 5 doubles, HST; 3 bytes, 2 ints, a double, a byte, 2 ints, 2 doubles, a byte, 2 ints, a
  // byte, a double; CST.
  ASSERT_EQ(v4.size(), 4u + 40u + 4u + 3u + 8u + 8u + 1u + 8u + 16u + 1u + 8u + 1u + 8u + 4u);
  EXPECT_EQ(v4.substr(0, 4), Int(4));
  EXPECT_EQ(v4.substr(48, 3), std::string("\0\0\1", 3)); // HSSTR 0, CSSTR 0, bChiller 1
  EXPECT_EQ(v4.substr(v4.size() - 4), Int(1));           // CST last

  // Version 2: fields 1 to 6 only; the rest keeps what the record held.
  std::string v2 = Int(2) + Dbl(0.5) + Dbl(0.001) + Dbl(0.02) + Dbl(0.9) + Dbl(3.3) + Int(1);
  CDornSimuPara read = NonDefault();
  CDornSimuParaLoad(read, v2);
  EXPECT_EQ(read.EnPerUSF, 0.5);
  EXPECT_EQ(read.CSCOP, 3.3);
  EXPECT_EQ(read.HST, 1);
  EXPECT_EQ(read.ChillerC, 2);
  EXPECT_EQ(read.CST, 1);
  EXPECT_EQ(read.HSSTR, 0);

  // Version 1: fields 1 to 5.
  CDornSimuPara v1 = NonDefault();
  CDornSimuParaLoad(v1, Int(1) + v2.substr(4, 40));
  EXPECT_EQ(v1.BE, 0.9);
  EXPECT_EQ(v1.HST, 1);

  // Version 3: all but CST.
  CDornSimuPara v3;
  CDornSimuParaLoad(v3, Int(3) + v4.substr(4, v4.size() - 8));
  EXPECT_EQ(v3.HeatPumpCOP, 2.7);
  EXPECT_EQ(v3.CST, 0);
}

TEST(CDornSimuPara, BadArchivesFailAndLeaveTheRecordUnchanged) {
  CDornSimuPara own = NonDefault();
  const std::string good = CDornSimuParaStore(own);
  const std::string v5 = Int(5) + good.substr(4);
  {
    CDornSimuPara p;
    try {
      CDornSimuParaLoad(p, v5);
      ADD_FAILURE() << "version 5 was read";
    } catch (const CFileException& e) {
      EXPECT_EQ(e.m_cause, CFileException::none);
      EXPECT_EQ(e.m_lOsError, -1);
    }
    ExpectSame(p, CDornSimuPara(), "version 5");
  }
  for (size_t cut : {good.size() - 1, size_t(50), size_t(3)}) {
    CDornSimuPara p;
    EXPECT_THROW(CDornSimuParaLoad(p, good.substr(0, cut)), CArchiveException) << cut;
    ExpectSame(p, CDornSimuPara(), "truncated");
  }
}

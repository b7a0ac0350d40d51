// DornPlantTest.cpp - the heating and cooling plant records of the energy-consumption parameters:
// boiler limits, EHR, COPs, the repairs of reading, the XML and archive forms and damaged archives.
#include "settings/CDornColdPara.h"
#include "settings/CDornHeatPara.h"
#include "settings/CVesStdSetting.h"

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CFileException.h"
#include "base/CMemFile.h"
#include "core/CoreTestContext.h"
#include "draftkernel/CMarkup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <class T> std::string DornPlantStore(T& record) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  record.Serialize(ar);
  return file.Data();
}

template <class T> void DornPlantLoad(T& record, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  record.Serialize(ar);
}

std::string DornPlantInt(int v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string DornPlantDbl(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

// A document "<R>body</R>" positioned inside R.
CMarkup DornPlantInside(const std::string& body) {
  CMarkup xml("<R>" + body + "</R>");
  xml.FindElem("R");
  xml.IntoElem();
  return xml;
}

template <class T> CMarkup Written(const T& record) {
  CMarkup xml;
  xml.AddElem("R");
  xml.IntoElem();
  record.SaveTo(xml);
  CMarkup back(xml.GetDoc());
  back.FindElem("R");
  back.IntoElem();
  return back;
}

// Restores the current standard's pump method.
class PumpMethodScope {
public:
  PumpMethodScope() : m_saved(CVesStdSetting::g_stdSet) {}
  ~PumpMethodScope() { CVesStdSetting::g_stdSet = m_saved; }

private:
  CVesStdSetting m_saved;
};

} // namespace

TEST(CDornHeatProvider, LowestBoilerEfficiencyByFuelAndCapacity) {
  // The capacity bands of the minimum-efficiency table with 0.01 MW added before the band is chosen.
  struct Case {
    int fuel;
    double mw;
    double limit;
  } cases[] = {
      {0, 0.5, 0.73},    {0, 4.18, 0.73},   {0, 4.195, 0.74},  {0, 6.98, 0.74},   {0, 7.0, 0.78},
      {0, 13.98, 0.78},  {0, 13.99, 0.79},  {0, 14.0, 0.79},   {0, 27.995, 0.80}, {0, 60, 0.80},     {1, 1.0, 0.74},
      {1, 4.2, 0.76},    {1, 13.0, 0.78},   {1, 20, 0.80},     {1, 28, 0.82},     {2, 1.0, 0.86},
      {2, 1.4, 0.87},    {2, 5.0, 0.88},    {2, 10, 0.89},     {3, 13.99, 0.90},  {3, 14, 0.90},
      {3, 28, 0.90},     {3, 100, 0.90},    {7, 0.1, 0.86}, // any other fuel reads as oil and gas
      // The cells the rows above leave out: 1.4 to 2.8 MW and 2.8 to 4.2 MW of each row, and oil
      // from 14 MW.
      {0, 2.0, 0.73},    {0, 3.5, 0.73},    {1, 2.0, 0.74},    {1, 3.5, 0.74},    {2, 2.0, 0.87},
      {2, 3.5, 0.87},    {2, 20, 0.90},     {2, 40, 0.90},
      // With the 0.01 MW added, 0.005 MW either side of each limit where the rows above leave a
      // side out (2.8 MW parts bands of one value in every row, so no capacity shows it).
      {2, 1.385, 0.86},  {2, 1.395, 0.87},  {0, 4.185, 0.73},  {0, 6.995, 0.78},  {1, 27.985, 0.80},
  };
  CDornHeatProvider p;
  for (const Case& c : cases) {
    p.FuelVal = c.fuel;
    EXPECT_DOUBLE_EQ(p.GetLimitOfBoilerEff(c.mw), c.limit) << "fuel " << c.fuel << " at " << c.mw << " MW";
  }
}

TEST(CDornHeatProvider, CoalRatioFollowsTheWorkingSetsEnergyKind) {
  CDornHeatProvider p;
  EXPECT_DOUBLE_EQ(p.GetGenerateElectCoalConsumeRatio(), 0.36); // no working set
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    info.iEnergyKind = 35;
    return true;
  };
  EXPECT_DOUBLE_EQ(p.GetGenerateElectCoalConsumeRatio(), 0.326);
  TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
    info.iEnergyKind = 22;
    return true;
  };
  EXPECT_DOUBLE_EQ(p.GetGenerateElectCoalConsumeRatio(), 0.36);
}

TEST(CDornHeatProvider, AutoHeatTypeByRegionForResidentialProjects) {
  struct Case {
    int projectType, region, expected;
  } cases[] = {{1, 1, 1}, {1, 2, 1}, {1, 3, 3}, {1, 4, 3}, {1, 5, 2}, {2, 1, 2}};
  static Case current;
  for (const Case& c : cases) {
    current = c;
    TestSettings().workSetInfo = [](SCurWorkSetInfo& info) {
      info.iProjectType = current.projectType;
      info.iClimateRegion = current.region;
      return true;
    };
    CDornHeatProvider p;
    p.HeatTypeVal = 2;
    p.AutoHeatType();
    EXPECT_EQ(p.HeatTypeVal, c.expected) << "type " << c.projectType << " region " << c.region;
  }
}

TEST(CDornHeatPara, ANewRecordIsComplete) {
  CDornHeatPara h;
  EXPECT_EQ(h.WaterPumps.Length(), 1);
  EXPECT_EQ(h.HeatProvider.BoilerList.Length(), 1);
  EXPECT_EQ(h.HeatProvider.PumpUnits.Length(), 1);
  ASSERT_EQ(h.LoadParas.Length(), 4);
  ASSERT_EQ(h.WaterPumpLoadParas.Length(), 4);
  EXPECT_EQ(h.LoadParasRef.Length(), 0);
  // The default 100 % row: 500 kW over 125 + 8 kW.
  EXPECT_NEAR(h.LoadParas[3]->GetCOP(), 500.0 / 133.0, 1e-12);
  EXPECT_DOUBLE_EQ(h.GetBoilerTotalHeatCapacity(), 1000.0); // one boiler of 1 MW
  EXPECT_DOUBLE_EQ(h.GetChillUnitTotalHeatCapacity(), 0);   // heat source is boilers
  EXPECT_DOUBLE_EQ(h.HeWaterPumpEHR, 0.00433);
}

TEST(CDornHeatPara, DesignEhrFromThePumps) {
  CDornHeatPara h;
  h.WaterPumps[0]->ShaftPower = 8;
  h.WaterPumps[0]->Coef = 80;
  h.WaterPumps[0]->Num = 2;
  h.WaterPumpLoadParas[3]->HeatCapacity = 1000;
  EXPECT_DOUBLE_EQ(h.GetDesignBudEHR(), 0.02); // 2 × 8 / 0.8 / 1000
  // A pump without efficiency is left out rather than divided by.
  h.WaterPumps.Append(new CDornHeatWaterPump);
  h.WaterPumps[1]->Coef = 0;
  EXPECT_DOUBLE_EQ(h.GetDesignBudEHR(), 0.02);
  h.WaterPumpLoadParas[3]->HeatCapacity = 0;
  EXPECT_DOUBLE_EQ(h.GetDesignBudEHR(), 0);
  h.WaterPumpLoadParas.Reset();
  EXPECT_DOUBLE_EQ(h.GetDesignBudEHR(), 0);
}

TEST(CDornHeatLoadPara, CopWithAndWithoutCapacity) {
  struct Case {
    double capacity, unitE, pumpE, arg, cop, copArg;
  } cases[] = {
      {500, 125, 8, 900, 500.0 / 133, 500.0 / 125},
      {0, 100, 10, 900, 0, 9.0},               // own capacity 0: the argument's
      {500, 0, 8, 900, 0, 0},                  // no unit energy
      {500, 0.01, 0.01, 900, 0, 500 / 0.01},   // energies' product below 0.001
  };
  for (const Case& c : cases) {
    const CDornHeatLoadPara row("100", c.capacity, c.unitE, c.pumpE);
    EXPECT_NEAR(row.GetCOP(), c.cop, 1e-9) << c.capacity << "/" << c.unitE << "/" << c.pumpE;
    EXPECT_NEAR(row.GetCOP(c.arg), c.copArg, 1e-9) << c.capacity << "/" << c.unitE;
  }
}

TEST(CDornHeatPara, ReadingRepairsTheRecord) {
  // Three part-load rows, a pump row with energy -1, no boilers, heat source 7, EHR 0.
  CMarkup xml = DornPlantInside(R"(<HeatPara RefBudEHR="0.1" DesignBudEHR="0.2" MaxLoad="3" HeWaterPumpEHR="0">
      <HeatType HeatTypeVal="7" FuelVal="9"><HeatPumpUnit/></HeatType>
      <WaterPump><HeatItem EType="0" ShaftPower="8" PressHead="30" DeltaT="15" Coef="80" Num="1"/></WaterPump>
      <LoadPara><HeatItem LoadCoef="25"/><HeatItem LoadCoef="50"/><HeatItem LoadCoef="75"/></LoadPara>
      <WaterPumpLoadPara>
        <HeatItem LoadCoef="25" HeatCapacity="1" Count="1" WaterPumpE="3"/>
        <HeatItem LoadCoef="50" HeatCapacity="1" Count="2" WaterPumpE="-1"/>
        <HeatItem LoadCoef="75" HeatCapacity="1" Count="1"/>
        <HeatItem LoadCoef="100" HeatCapacity="1" Count="1" WaterPumpE="5"/>
      </WaterPumpLoadPara></HeatPara>)");
  CDornHeatPara h;
  h.LoadFrom(xml);
  EXPECT_EQ(h.HeatProvider.HeatTypeVal, 0);
  EXPECT_EQ(h.HeatProvider.FuelVal, 0);
  EXPECT_EQ(h.HeatProvider.BoilerList.Length(), 1); // emptied, then one default boiler
  EXPECT_DOUBLE_EQ(h.GetBoilerTotalHeatCapacity(), 1000);
  ASSERT_EQ(h.LoadParas.Length(), 4); // three rows replaced by the defaults
  EXPECT_EQ(h.LoadParas[0]->LoadCoef, "25");
  EXPECT_DOUBLE_EQ(h.LoadParas[0]->HeatCapacity, 125);
  EXPECT_DOUBLE_EQ(h.LoadParas[3]->PumpE, 8);
  EXPECT_DOUBLE_EQ(h.WaterPumpLoadParas[0]->WaterPumpE, 3);
  EXPECT_DOUBLE_EQ(h.WaterPumpLoadParas[1]->WaterPumpE, 16); // 2 pumps × 8 kW
  EXPECT_DOUBLE_EQ(h.WaterPumpLoadParas[2]->WaterPumpE, 8);  // missing: -1, then 1 × 8
  EXPECT_DOUBLE_EQ(h.HeWaterPumpEHR, 0.00433);
  EXPECT_DOUBLE_EQ(h.RefBudEHR, 0.1);
}

TEST(CDornHeatPara, MissingElementsKeepWhatWasThere) {
  CDornHeatPara h;
  h.HeatProvider.BoilerList[0]->Capacity = 2.5;
  h.LoadParas[2]->HeatCapacity = 999;
  h.SetRefLoadParaFrmDes();
  CMarkup xml = DornPlantInside(R"(<HeatPara HeWaterPumpEHR="0.005"/>)");
  h.LoadFrom(xml);
  EXPECT_DOUBLE_EQ(h.HeatProvider.BoilerList[0]->Capacity, 2.5); // no "HeatType"
  EXPECT_DOUBLE_EQ(h.LoadParas[2]->HeatCapacity, 999);           // no "LoadPara"
  EXPECT_EQ(h.LoadParasRef.Length(), 4);                        // not part of the XML form
  EXPECT_DOUBLE_EQ(h.HeWaterPumpEHR, 0.005);
  CDornHeatPara untouched;
  CMarkup none = DornPlantInside("<Other/>");
  untouched.HeWaterPumpEHR = 0.007;
  untouched.LoadFrom(none);
  EXPECT_DOUBLE_EQ(untouched.HeWaterPumpEHR, 0.007);
}

TEST(CDornHeatPara, XmlAndArchiveRoundTrips) {
  CDornHeatPara h;
  h.DesignBudEHR = 0.006;
  h.RefBudEHR = 0.0071;
  h.MaxLoad = 812.5;
  h.HeWaterPumpEHR = 0.0051;
  h.HeatProvider.HeatTypeVal = 2;
  h.HeatProvider.FuelVal = 3;
  h.HeatProvider.BoilerList[0]->Capacity = 2.8;
  h.HeatProvider.BoilerList.Append(new CDornBoiler);
  h.HeatProvider.BoilerList[1]->Count = 3;
  h.HeatProvider.PumpUnits[0]->Type = "水源";
  h.HeatProvider.PumpUnits[0]->RatedCapacity = 350;
  h.HeatProvider.Municipal.EER = 0.005;
  h.HeatProvider.BoilerRef.HeTransEffiRef = 0.92;
  h.HeatProvider.BoilerRef.PumpRef.RefHours[2] = 700;
  h.HeatProvider.BoilerDes.dERef = 12.5;
  h.HeatProvider.BoilerDes.PumpRef.RefCount[3] = 4;
  h.WaterPumps[0]->SetType("屏蔽泵");
  h.WaterPumps[0]->Num = 3;
  h.LoadParas[1]->Hour = 321;
  h.LoadParas[1]->Energy = 45.5;
  h.WaterPumpLoadParas[2]->Count = 2;
  h.WaterPumpLoadParas[2]->Hour = 17;
  h.SetRefLoadParaFrmDes();
  h.Reserved = 9.5;

  CDornHeatPara x;
  CMarkup xml = Written(h);
  x.LoadFrom(xml);
  CDornHeatPara a;
  DornPlantLoad(a, DornPlantStore(h));
  for (CDornHeatPara* r : {&x, &a}) {
    const std::string form = r == &x ? "xml" : "archive";
    EXPECT_DOUBLE_EQ(r->DesignBudEHR, 0.006) << form;
    EXPECT_DOUBLE_EQ(r->RefBudEHR, 0.0071) << form;
    EXPECT_DOUBLE_EQ(r->MaxLoad, 812.5) << form;
    EXPECT_DOUBLE_EQ(r->HeWaterPumpEHR, 0.0051) << form;
    EXPECT_EQ(r->HeatProvider.HeatTypeVal, 2) << form;
    EXPECT_EQ(r->HeatProvider.FuelVal, 3) << form;
    ASSERT_EQ(r->HeatProvider.BoilerList.Length(), 2) << form;
    EXPECT_DOUBLE_EQ(r->HeatProvider.BoilerList[0]->Capacity, 2.8) << form;
    EXPECT_EQ(r->HeatProvider.BoilerList[1]->Count, 3) << form;
    EXPECT_EQ(r->HeatProvider.PumpUnits[0]->Type, "水源") << form;
    EXPECT_DOUBLE_EQ(r->GetChillUnitTotalHeatCapacity(), 350) << form;
    EXPECT_DOUBLE_EQ(r->HeatProvider.Municipal.EER, 0.005) << form;
    EXPECT_DOUBLE_EQ(r->HeatProvider.BoilerRef.HeTransEffiRef, 0.92) << form;
    EXPECT_EQ(r->HeatProvider.BoilerRef.PumpRef.RefHours[2], 700) << form;
    EXPECT_DOUBLE_EQ(r->HeatProvider.BoilerDes.dERef, 12.5) << form;
    EXPECT_EQ(r->HeatProvider.BoilerDes.PumpRef.RefCount[3], 4) << form;
    EXPECT_EQ(r->WaterPumps[0]->GetType(), "屏蔽泵") << form;
    EXPECT_EQ(r->WaterPumps[0]->Num, 3) << form;
    EXPECT_EQ(r->LoadParas[1]->Hour, 321) << form;
    EXPECT_DOUBLE_EQ(r->LoadParas[1]->Energy, 45.5) << form;
    EXPECT_EQ(r->WaterPumpLoadParas[2]->Count, 2) << form;
    EXPECT_EQ(r->WaterPumpLoadParas[2]->Hour, 17) << form;
  }
  // The reference rows and the reserved real travel in the archive only.
  EXPECT_EQ(x.LoadParasRef.Length(), 0);
  ASSERT_EQ(a.LoadParasRef.Length(), 4);
  EXPECT_EQ(a.LoadParasRef[1]->Hour, 321);
  EXPECT_EQ(a.WaterPumpLoadParasRef[2]->Hour, 17);
  EXPECT_DOUBLE_EQ(a.Reserved, 9.5);
  // Copies are deep.
  CDornHeatPara copy(h);
  h.LoadParas[1]->Hour = 1;
  EXPECT_EQ(copy.LoadParas[1]->Hour, 321);
}

TEST(CDornPlant, DamagedArchivesAreRefusedAndChangeNothing) {
  CDornHeatPara heat;
  heat.MaxLoad = 77;
  const std::string good = DornPlantStore(heat);
  CDornColdPara cold;
  cold.maxL = 55;
  const std::string goodCold = DornPlantStore(cold);
  // Newer versions throw the file exception.
  {
    CDornHeatPara h;
    EXPECT_THROW(DornPlantLoad(h, DornPlantInt(5) + good.substr(4)), CFileException);
    EXPECT_DOUBLE_EQ(h.MaxLoad, 0);
    CDornColdPara c;
    EXPECT_THROW(DornPlantLoad(c, DornPlantInt(4) + goodCold.substr(4)), CFileException);
  }
  // A list count negative or beyond the bytes left: refused before anything is made.
  for (int count : {-1, 0x7fffffff, 1000}) {
    CDornColdPara c;
    c.maxL = 1;
    const std::string bytes = DornPlantInt(3) + DornPlantInt(count) + std::string(16, '\0');
    EXPECT_THROW(DornPlantLoad(c, bytes), CFileException) << count;
    EXPECT_DOUBLE_EQ(c.maxL, 1) << count;
    EXPECT_EQ(c.ChillUnits.Length(), 1) << count;
  }
  // Cut at every length: an exception, never a crash, and the record unchanged.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    CDornHeatPara h;
    h.MaxLoad = 5;
    try {
      DornPlantLoad(h, good.substr(0, cut));
      ADD_FAILURE() << "cut at " << cut << " was accepted";
    } catch (const CException&) {
    }
    EXPECT_DOUBLE_EQ(h.MaxLoad, 5) << cut;
    EXPECT_EQ(h.LoadParas.Length(), 4) << cut;
  }
}

TEST(CDornColdPara, ANewRecordAndItsCapacity) {
  CDornColdPara c;
  EXPECT_EQ(c.ChillUnits.Length(), 1);
  EXPECT_EQ(c.CoolPumps.Length(), 1);
  EXPECT_EQ(c.FreezePumps.Length(), 1);
  EXPECT_DOUBLE_EQ(c.CoolPumps[0]->ShaftPower, 10);
  EXPECT_DOUBLE_EQ(c.FreezePumps[0]->PressHead, 30);
  ASSERT_EQ(c.LoadParas.Length(), 4);
  EXPECT_DOUBLE_EQ(c.LoadParas[1]->ChillUnitE, 55);
  EXPECT_DOUBLE_EQ(c.GetChillUnitTotalCoolCapacity(), 500);
  EXPECT_DOUBLE_EQ(c.CoWaterPumpEHR, 0.0241);
}

TEST(CDornColdPara, ReadingEdgeCases) {
  CMarkup xml = DornPlantInside(R"(<DornColdPara maxL="10" maxLRef="11" NoCentCool="1" CoWaterPumpEHR="-0.5" NoCoolWaterPump="0">
      <ChillUnit><UnitItem EType="0" CSType="磁悬浮" CoolCapacity="300" COP="" Num="2"/></ChillUnit>
      <CoolPump><PumpItem EType="1" PressHead="20"/></CoolPump>
      <FreezePump><PumpItem EType="0" PressHead="28"/></FreezePump>
      <LoadPara><LoadCoef LoadCoef="25"/><LoadCoef LoadCoef="50"/><LoadCoef LoadCoef="75"/></LoadPara>
      <LoadParaRef><LoadCoefRef LoadCoef="25" ColdCapacity="9"/></LoadParaRef></DornColdPara>)");
  CDornColdPara c;
  c.LoadFrom(xml);
  EXPECT_DOUBLE_EQ(c.CoolPumps[0]->ShaftPower, 10);  // missing "ShaftPower"
  EXPECT_DOUBLE_EQ(c.FreezePumps[0]->ShaftPower, 8);
  EXPECT_DOUBLE_EQ(c.CoWaterPumpEHR, 0.0241);       // negative
  ASSERT_EQ(c.LoadParas.Length(), 4);               // three rows replaced
  EXPECT_DOUBLE_EQ(c.LoadParas[0]->ColdCapacity, 125);
  ASSERT_EQ(c.LoadParasRef.Length(), 1);
  EXPECT_EQ(c.LoadParasRef[0]->OpenCount, 1);        // missing "OpenCount"
  EXPECT_DOUBLE_EQ(c.ChillUnits[0]->COP, 5);         // empty COP keeps its value
  EXPECT_DOUBLE_EQ(c.GetChillUnitTotalCoolCapacity(), 600);

  CDornChillUnit unit;
  unit.SetTypeStr("磁悬浮冷水机组");
  EXPECT_EQ(unit.EType, 2);
  EXPECT_EQ(unit.GetTypeStr(), "磁悬浮冷水机组");
  unit.SetTypeStr("空气源热泵机组");
  EXPECT_EQ(unit.EType, 4);

  CMarkup pumpRow = DornPlantInside(R"(<HeatItem LoadCoef="25" HeatCapacity="1" Count="1"/>)");
  pumpRow.FindElem("HeatItem");
  CDornWaterPumpLoadPara row;
  row.LoadFrom(pumpRow);
  EXPECT_DOUBLE_EQ(row.WaterPumpE, -1);
}

TEST(CDornColdPara, AirSourcePlants) {
  struct Case {
    std::vector<int> types;
    int noCoolWaterPump;
    int expected;
  } cases[] = {{{3, 4}, 0, 1}, {{3, 0}, 0, 0}, {{0}, 1, 1}, {{}, 0, 1}};
  for (const Case& c : cases) {
    CDornColdPara p;
    p.ChillUnits.Reset();
    for (int t : c.types) {
      auto* u = new CDornChillUnit;
      u->EType = t;
      p.ChillUnits.Append(u);
    }
    p.NoCoolWaterPump = c.noCoolWaterPump;
    EXPECT_EQ(p.IsAllAirSourceHeatPump(), c.expected) << c.types.size() << " " << c.noCoolWaterPump;
  }
}

TEST(CDornColdLoadPara, CopByTheStandardsPumpMethod) {
  PumpMethodScope scope;
  const CDornColdLoadPara row("100", 500, 100, 10, 8, 7);
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(0);
  EXPECT_DOUBLE_EQ(row.COP(), 500.0 / 125); // all four energies
  EXPECT_DOUBLE_EQ(CDornColdLoadPara("x", 0, 100, 10, 8, 7).COP(250), 250.0 / 125);
  EXPECT_DOUBLE_EQ(CDornColdLoadPara("x", 500, 0, 0, 0, 0).COP(), 0);
  CVesStdSetting::g_stdSet.SetDesignBudPumpCalcMethod(1);
  EXPECT_DOUBLE_EQ(row.COP(), 5.0); // the chillers' energy alone
  EXPECT_DOUBLE_EQ(CDornColdLoadPara("x", 500, 0, 10, 8, 7).COP(), 0);
}

TEST(CDornColdPara, ArchiveRoundTripAndOlderRows) {
  CDornColdPara c;
  c.ChillUnits[0]->SetTypeStr("磁悬浮");
  c.ChillUnits.Append(new CDornChillUnit);
  c.CoolPumps[0]->Num = 4;
  c.LoadParas[3]->NumOfHours = 640;
  c.LoadParas[3]->OpenCount = 2;
  c.SetRefLoadParaFrmDes();
  c.maxL = 1234;
  c.maxLRef = 1100;
  c.NoCentCool = 1;
  c.NoCoolWaterPump = 1;
  c.CoWaterPumpEHR = 0.03;
  c.RefChilUnit.RefCop[2] = 5.5;
  c.RefChilUnit.Pumps[1].RefColdPumpHours[3] = 99;
  c.DesChilUnit.RefLoadE[0] = 42;
  for (int form = 0; form < 2; ++form) {
    CDornColdPara r;
    if (form == 0) {
      DornPlantLoad(r, DornPlantStore(c));
    } else {
      CMarkup xml = Written(c);
      r.LoadFrom(xml);
    }
    ASSERT_EQ(r.ChillUnits.Length(), 2) << form;
    EXPECT_EQ(r.ChillUnits[0]->GetTypeStr(), "磁悬浮") << form;
    EXPECT_EQ(r.CoolPumps[0]->Num, 4) << form;
    ASSERT_EQ(r.LoadParas.Length(), 4) << form;
    EXPECT_EQ(r.LoadParas[3]->NumOfHours, 640) << form;
    EXPECT_EQ(r.LoadParas[3]->OpenCount, 2) << form;
    ASSERT_EQ(r.LoadParasRef.Length(), 4) << form;
    EXPECT_DOUBLE_EQ(r.maxL, 1234) << form;
    EXPECT_DOUBLE_EQ(r.maxLRef, 1100) << form;
    EXPECT_EQ(r.NoCentCool, 1) << form;
    EXPECT_EQ(r.NoCoolWaterPump, 1) << form;
    EXPECT_DOUBLE_EQ(r.CoWaterPumpEHR, 0.03) << form;
    EXPECT_DOUBLE_EQ(r.RefChilUnit.RefCop[2], 5.5) << form;
    EXPECT_EQ(r.RefChilUnit.Pumps[1].RefColdPumpHours[3], 99) << form;
    EXPECT_DOUBLE_EQ(r.DesChilUnit.RefLoadE[0], 42) << form;
  }
  // A part-load row of version 1: no tower energy, one chiller running.
  CDornColdLoadPara old;
  old.CoolTowerE = 0;
  DornPlantLoad(old, DornPlantInt(1) + std::string(1, '\x02') + "25" + DornPlantDbl(125) + DornPlantDbl(30) + DornPlantDbl(10) + DornPlantDbl(8) + DornPlantDbl(0) + DornPlantInt(5));
  EXPECT_EQ(old.LoadCoef, "25");
  EXPECT_DOUBLE_EQ(old.ColdCapacity, 125);
  EXPECT_DOUBLE_EQ(old.CoolTowerE, 0);
  EXPECT_EQ(old.OpenCount, 1);
  EXPECT_EQ(old.NumOfHours, 5);
}

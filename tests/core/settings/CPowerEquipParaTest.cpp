// CPowerEquipParaTest.cpp - power-equipment records and their sets: saving rates and energies, names,
// the XML and archive forms.
#include "settings/CPowerEquipPara.h"
#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"
#include "base/CRuntimeClass.h"
#include "draftkernel/CMarkup.h"
#include "settings/CPowerEquipParaMgr.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using T = CPowerEquipPara;

T CPowerEquipParaRecord(T::TEquipType type, int count, float power, const char* measures, const char* name = "未命名") {
  T r(type);
  r.Name = name;
  r.nCount = count;
  r.nPower = power;
  for (const char* m = measures; *m; ++m) {
    int* flags[] = {&r.bHas_a, &r.bHas_b, &r.bHas_c, &r.bHas_d, &r.bHas_e};
    *flags[*m - 'a'] = 1;
  }
  return r;
}

void CPowerEquipParaExpectSame(const T& a, const T& b, const std::string& what) {
  EXPECT_EQ(a.Name, b.Name) << what;
  EXPECT_EQ(a.bUsed, b.bUsed) << what;
  EXPECT_EQ(a.eEquipType, b.eEquipType) << what;
  EXPECT_EQ(a.nPower, b.nPower) << what;
  EXPECT_EQ(a.bHas_a, b.bHas_a) << what;
  EXPECT_EQ(a.bHas_b, b.bHas_b) << what;
  EXPECT_EQ(a.bHas_c, b.bHas_c) << what;
  EXPECT_EQ(a.bHas_d, b.bHas_d) << what;
  EXPECT_EQ(a.bHas_e, b.bHas_e) << what;
  EXPECT_EQ(a.nCount, b.nCount) << what;
}

std::string CPowerEquipParaStore(T& r) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  r.Serialize(ar);
  return file.Data();
}

void CPowerEquipParaLoad(T& r, std::string bytes) {
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  r.Serialize(ar);
}

} // namespace

TEST(CPowerEquipPara, SavingRatesInSinglePrecision) {
  struct Case {
    T::TEquipType type;
    const char* measures;
    float rate;
  } cases[] = {
      {T::Pump, "ac", 0.7f * 0.65f},                                  // 0.455
      {T::TraTypeEle, "abcde", 0.65f * 0.94f * 0.85f * 0.85f * 0.7f}, // 0.30901
      {T::HydrLift, "abcde", 0.65f * 0.8f * 0.85f * 0.85f * 0.7f},
      {T::HydrLift, "b", 0.8f}, // without A the others multiply 1
      {T::Escalator, "cde", 1.0f},
      {T::Escalator, "ab", 0.65f * 0.8f},
      {T::Fan, "abcde", 0.7f * 0.7f * 0.65f},
      {T::FanCoil, "abcde", 1.0f},
      {T::OtherAirSystem, "a", 1.0f},
      {static_cast<T::TEquipType>(42), "abc", 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPowerEquipParaRecord(c.type, 1, 1, c.measures).GetSaveRate(), c.rate) << c.type << " " << c.measures;
  EXPECT_NEAR(CPowerEquipParaRecord(T::Pump, 1, 1, "ac").GetSaveRate(), 0.455, 1e-7);
  EXPECT_NEAR(CPowerEquipParaRecord(T::TraTypeEle, 1, 1, "abcde").GetSaveRate(), 0.30901325, 1e-7);
}

TEST(CPowerEquipPara, AnnualEnergyAndEnergyOverGivenHours) {
  const T pump = CPowerEquipParaRecord(T::Pump, 2, 7.5f, "ac");
  EXPECT_DOUBLE_EQ(pump.GetEnergy(false), 131400.0); // 8760 h × 2 × 7.5 kW
  EXPECT_NEAR(pump.GetEnergy(true), 59787.0, 0.01);  // × 0.455 in single precision
  const T fanCoil = CPowerEquipParaRecord(T::FanCoil, 10, 0.05f, "");
  EXPECT_NEAR(fanCoil.GetEnergy(1000), 500.0, 1e-4);
  struct Case {
    T::TEquipType type;
    int hours;
  } cases[] = {
      {T::TraTypeEle, 2920}, {T::HydrLift, 2920}, {T::Escalator, 2920},      {T::Pump, 8760},
      {T::Fan, 4380},        {T::FanCoil, 2920},  {T::OtherAirSystem, 2920}, {static_cast<T::TEquipType>(-5), 2920}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CPowerEquipParaRecord(c.type, 3, 2, "").GetEnergy(false), c.hours * 6.0) << c.type;
  // With hours given the saving always applies.
  EXPECT_NEAR(pump.GetEnergy(100), 0.455 * 2 * 7.5 * 100, 1e-3);
  EXPECT_FLOAT_EQ(pump.GetTolPower(), 15.0f);
}

TEST(CPowerEquipPara, MeasureNames) {
  EXPECT_EQ(T::GetEnergySavingMethodNameA(T::TraTypeEle), "电梯能量回馈装置a");
  EXPECT_EQ(T::GetEnergySavingMethodNameB(T::HydrLift), "增设对重和蓄能器装置b");
  EXPECT_EQ(T::GetEnergySavingMethodNameB(T::Escalator), "“△---Y”切换运行模式b");
  EXPECT_EQ(T::GetEnergySavingMethodNameC(T::Escalator), "");
  EXPECT_EQ(T::GetEnergySavingMethodNameA(T::Pump), "高效电动机");
  EXPECT_EQ(T::GetEnergySavingMethodNameC(T::Fan), "电动机Δ/Y改接降压运行c");
  EXPECT_EQ(T::GetEnergySavingMethodNameE(T::TraTypeEle), "无齿轮电梯e");
  EXPECT_EQ(T::GetEnergySavingMethodNameA(T::FanCoil), "");
  EXPECT_EQ(T::GetEnergySavingMethodNameA(static_cast<T::TEquipType>(7)), "");
  const T lift(T::HydrLift);
  EXPECT_EQ(lift.GetEnergySavingMethodNameD(), "人工智能控制电梯d");
}

TEST(CPowerEquipPara, DefaultsAndRuntimeClass) {
  const T r;
  EXPECT_EQ(r.Name, "未命名");
  EXPECT_EQ(r.eEquipType, T::TraTypeEle);
  EXPECT_EQ(r.nCount, 0);
  EXPECT_EQ(r.GetSaveRate(), 1.0f);
  EXPECT_EQ(r.GetEnergy(true), 0.0);
  const CRuntimeClass* cls = CRuntimeClass::FromName("CPowerEquipPara");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  ASSERT_TRUE(made && made->IsKindOf(&T::classCPowerEquipPara));
  EXPECT_EQ(static_cast<T*>(made.get())->eEquipType, T::TraTypeEle);
}

TEST(CPowerEquipPara, XmlAttributes) {
  CMarkup xml("<PowerEquipPara Name=\"风机1\" bUsed=\"true\" eEquipType=\"4\" nPower=\" 7.5 \" bHas_a=\"1\" "
              "bHas_b=\"\" nCount=\"3\"/>");
  T r = CPowerEquipParaRecord(T::Pump, 9, 2.5f, "b", "old");
  r.bUsed = 1;
  r.LoadFrom(xml);
  EXPECT_EQ(r.Name, "风机1");
  EXPECT_EQ(r.bUsed, 0); // any text but "1" is false
  EXPECT_EQ(r.eEquipType, 4);
  EXPECT_EQ(r.nPower, 7.5f);
  EXPECT_EQ(r.bHas_a, 1);
  EXPECT_EQ(r.bHas_b, 1); // empty: unchanged
  EXPECT_EQ(r.nCount, 3);

  CMarkup noName("<PowerEquipPara nCount=\"2\"/>");
  T unnamed;
  unnamed.LoadFrom(noName);
  EXPECT_EQ(unnamed.Name, ""); // an absent name reads as empty
  CMarkup missing("<Other/>");
  T kept = CPowerEquipParaRecord(T::Fan, 1, 1, "", "keep");
  kept.LoadFrom(missing);
  EXPECT_EQ(kept.Name, "keep");
}

TEST(CPowerEquipPara, RoundTripsThroughXmlAndArchive) {
  T a = CPowerEquipParaRecord(T::TraTypeEle, 4, 15.5f, "ace", "客梯 A座");
  a.bUsed = 1;
  T b = CPowerEquipParaRecord(T::Pump, 2, 7.5f, "bc", "冷却水泵");
  T c = CPowerEquipParaRecord(T::Escalator, 0, 0.125f, "abcde", "扶梯-1");
  c.eEquipType = 99;
  for (T* r : {&a, &b, &c}) {
    CMarkup xml;
    r->SaveTo(xml);
    CMarkup back(xml.GetDoc());
    T fromXml;
    fromXml.LoadFrom(back);
    CPowerEquipParaExpectSame(fromXml, *r, r->Name + " xml");

    T fromArchive;
    CPowerEquipParaLoad(fromArchive, CPowerEquipParaStore(*r));
    CPowerEquipParaExpectSame(fromArchive, *r, r->Name + " archive");
  }
}

TEST(CPowerEquipPara, BadArchivesFailAndLeaveTheRecordUnchanged) {
  T source = CPowerEquipParaRecord(T::Fan, 2, 3, "a", "F");
  const std::string good = CPowerEquipParaStore(source);
  ASSERT_EQ(good.size(), 4u + 2u + 9u * 4u);
  std::string version2 = good;
  version2[0] = 2;
  for (const std::string& bytes : {version2, good.substr(0, good.size() - 1), std::string()}) {
    T r = CPowerEquipParaRecord(T::Pump, 5, 1, "c", "before");
    EXPECT_THROW(CPowerEquipParaLoad(r, bytes), CArchiveException);
    CPowerEquipParaExpectSame(r, CPowerEquipParaRecord(T::Pump, 5, 1, "c", "before"), "after a failed read");
  }
}

TEST(CPowerEquipParaMgr, NamesTypesAndNewNames) {
  const CPowerEquipParaMgr fanCoils(T::FanCoil);
  EXPECT_EQ(fanCoils.NameChs, "风机盘管");
  EXPECT_EQ(fanCoils.NameEn, "FanCoil");
  EXPECT_EQ(fanCoils.GetEquipType(), T::FanCoil);
  EXPECT_EQ(CPowerEquipParaMgr("某设备", "Unknown").GetEquipType(), T::OtherAirSystem);
  EXPECT_EQ(CPowerEquipParaMgr::GetNameEn(static_cast<T::TEquipType>(7)), "");
  for (int t = 0; t <= 6; ++t)
    EXPECT_EQ(CPowerEquipParaMgr(static_cast<T::TEquipType>(t)).GetEquipType(), t);

  CPowerEquipParaMgr fans(T::Fan);
  EXPECT_EQ(fans.GetNewName(), "风机1");
  ASSERT_TRUE(fans.Append(new T(CPowerEquipParaRecord(T::Fan, 1, 1, "", "风机1"))));
  ASSERT_TRUE(fans.Append(new T(CPowerEquipParaRecord(T::Fan, 1, 1, "", "风机3"))));
  EXPECT_EQ(fans.GetNewName(), "风机2");
  T duplicate = CPowerEquipParaRecord(T::Fan, 1, 1, "", "风机3");
  EXPECT_FALSE(fans.Append(&duplicate));
  EXPECT_EQ(fans.FindByName("风机3"), fans[1]);
  EXPECT_EQ(fans.FindByName("风机"), nullptr);
}

TEST(CPowerEquipParaMgr, EnergySums) {
  CPowerEquipParaMgr pumps(T::Pump);
  EXPECT_EQ(pumps.GetEnergy(true), 0.0);
  EXPECT_EQ(pumps.GetEnergy(100), 0.0);
  ASSERT_TRUE(pumps.Append(new T(CPowerEquipParaRecord(T::Pump, 2, 7.5f, "ac", "泵1"))));
  ASSERT_TRUE(pumps.Append(new T(CPowerEquipParaRecord(T::Pump, 1, 10, "", "泵2"))));
  EXPECT_DOUBLE_EQ(pumps.GetEnergy(false), 131400.0 + 87600.0);
  EXPECT_NEAR(pumps.GetEnergy(true), 59787.0 + 87600.0, 0.01);
  EXPECT_NEAR(pumps.GetEnergy(10), 0.455 * 15 * 10 + 100, 1e-3);
}

TEST(CPowerEquipParaMgr, CopiesAndXml) {
  CPowerEquipParaMgr lifts(T::TraTypeEle);
  ASSERT_TRUE(lifts.Append(new T(CPowerEquipParaRecord(T::TraTypeEle, 2, 11, "ab", "客梯"))));
  ASSERT_TRUE(lifts.Append(new T(CPowerEquipParaRecord(T::TraTypeEle, 1, 22, "e", "货梯"))));

  CPowerEquipParaMgr copy(lifts);
  ASSERT_EQ(copy.Length(), 2);
  EXPECT_NE(copy[0], lifts[0]);
  CPowerEquipParaExpectSame(*copy[1], *lifts[1], "copy");
  CPowerEquipParaMgr assigned(T::Fan);
  ASSERT_TRUE(assigned.Append(new T()));
  assigned = lifts;
  EXPECT_EQ(assigned.NameEn, "TraTypeEle");
  EXPECT_EQ(assigned.Length(), 2);

  CMarkup xml;
  lifts.SaveTo(xml);
  xml.ResetPos();
  ASSERT_TRUE(xml.FindElem("TraTypeEleMgr"));
  EXPECT_EQ(xml.GetAttrib("NameChs"), "曳引式电梯");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("TraTypeEles"));
  EXPECT_EQ(xml.GetAttrib("Length"), "2");
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("TraTypeEle"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("PowerEquipPara"));
  EXPECT_EQ(xml.GetAttrib("Name"), "客梯");

  CMarkup back(xml.GetDoc());
  CPowerEquipParaMgr read(T::TraTypeEle);
  ASSERT_TRUE(read.LoadFrom(back));
  ASSERT_EQ(read.Length(), 2);
  CPowerEquipParaExpectSame(*read[0], *lifts[0], "xml 0");
  CPowerEquipParaExpectSame(*read[1], *lifts[1], "xml 1");

  // A set looks for the element of its own English name.
  CMarkup other(xml.GetDoc());
  CPowerEquipParaMgr fans(T::Fan);
  ASSERT_TRUE(fans.Append(new T()));
  EXPECT_FALSE(fans.LoadFrom(other));
  EXPECT_EQ(fans.Length(), 1);
  EXPECT_EQ(fans.NameEn, "Fan");
}

TEST(CPowerEquipParaMgr, AnElementWithoutTheEnglishNameKeepsTheSetsName) {
  CMarkup xml(
      "<PumpMgr NameChs=\"泵\"><Pumps Length=\"1\"><Pump><PowerEquipPara Name=\"P\"/></Pump></Pumps></PumpMgr>");
  CPowerEquipParaMgr pumps(T::Pump);
  ASSERT_TRUE(pumps.LoadFrom(xml));
  EXPECT_EQ(pumps.NameChs, "泵");
  EXPECT_EQ(pumps.NameEn, "Pump");
  ASSERT_EQ(pumps.Length(), 1);
  EXPECT_EQ(pumps[0]->Name, "P");
}

// A file whose "NameEn" differs from the element's name: the records under that tag are read, and
// the set keeps the name it was found by, so what it writes reads again with every record.
TEST(CPowerEquipParaMgr, AnOtherEnglishNameDoesNotRenameTheSet) {
  CMarkup xml("<PumpMgr NameChs=\"泵\" NameEn=\"WaterPump\"><WaterPumps Length=\"1\"><WaterPump>"
              "<PowerEquipPara Name=\"P\"/></WaterPump></WaterPumps></PumpMgr>");
  CPowerEquipParaMgr pumps(T::Pump);
  ASSERT_TRUE(pumps.LoadFrom(xml));
  EXPECT_EQ(pumps.NameEn, "Pump");
  EXPECT_EQ(pumps.GetEquipType(), T::Pump);
  ASSERT_EQ(pumps.Length(), 1);

  CMarkup out;
  pumps.SaveTo(out);
  CMarkup back(out.GetDoc());
  CPowerEquipParaMgr again(T::Pump);
  ASSERT_TRUE(again.LoadFrom(back));
  ASSERT_EQ(again.Length(), 1);
  EXPECT_EQ(again[0]->Name, "P");
}

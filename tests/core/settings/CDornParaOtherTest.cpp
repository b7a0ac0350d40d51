// CDornParaOtherTest.cpp - the other energy parameters: getters, power energy, assignment, the XML
// attributes with the older persons-per-area key, and the unversioned archive of the twelve scalars.
#include "settings/CDornParaOther.h"
#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"
#include "draftkernel/CMarkup.h"

#include "core/settings/StoredNumberTestUtil.h"

#include <gtest/gtest.h>

namespace {

using P = CPowerEquipPara;

P Equip(P::TEquipType type, const char* name, int count, float power, int a) {
  P r(type);
  r.Name = name;
  r.nCount = count;
  r.nPower = power;
  r.bHas_a = a;
  return r;
}

// A record with every scalar away from its default and a record in each set.
void Fill(CDornParaOther& o) {
  o.nHeatWaterRation = 60;
  o.nAreaPerPerson = 12.5f;
  o.nInitialWaterTemp = 5;
  o.nHeatWaterElecEnergyCoLevel = 2;
  o.bUseSolarEnergy = 1;
  o.nSolarEnergyAssuranceRatio = 0.45f;
  o.nConversionRateOfSoalrEnergy = 0.35f;
  o.bHasGroundHeatSource = 1;
  o.nInitialGourndWaterTemp = 17.5f;
  o.DayLightRegion = 4;
  o.NumOfLIH = 12;
  o.PhotPowerGen = 3250.75f;
  o.TraTypeEle.Append(new P(Equip(P::TraTypeEle, "客梯1", 2, 15, 1)));
  o.HydrLift.Append(new P(Equip(P::HydrLift, "液压梯", 1, 7.5f, 0)));
  o.Escalator.Append(new P(Equip(P::Escalator, "扶梯 东", 4, 11, 1)));
  o.Pump.Append(new P(Equip(P::Pump, "水泵1", 2, 7.5f, 1)));
  o.Fan.Append(new P(Equip(P::Fan, "排风机", 3, 1.1f, 0)));
}

void ExpectSameScalars(const CDornParaOther& a, const CDornParaOther& b, const char* what) {
  EXPECT_EQ(a.nHeatWaterRation, b.nHeatWaterRation) << what;
  EXPECT_EQ(a.nAreaPerPerson, b.nAreaPerPerson) << what;
  EXPECT_EQ(a.nInitialWaterTemp, b.nInitialWaterTemp) << what;
  EXPECT_EQ(a.nHeatWaterElecEnergyCoLevel, b.nHeatWaterElecEnergyCoLevel) << what;
  EXPECT_EQ(a.bUseSolarEnergy, b.bUseSolarEnergy) << what;
  EXPECT_EQ(a.nSolarEnergyAssuranceRatio, b.nSolarEnergyAssuranceRatio) << what;
  EXPECT_EQ(a.nConversionRateOfSoalrEnergy, b.nConversionRateOfSoalrEnergy) << what;
  EXPECT_EQ(a.bHasGroundHeatSource, b.bHasGroundHeatSource) << what;
  EXPECT_EQ(a.nInitialGourndWaterTemp, b.nInitialGourndWaterTemp) << what;
  EXPECT_EQ(a.DayLightRegion, b.DayLightRegion) << what;
  EXPECT_EQ(a.NumOfLIH, b.NumOfLIH) << what;
  EXPECT_EQ(a.PhotPowerGen, b.PhotPowerGen) << what;
}

void ExpectSameSets(const CDornParaOther& a, const CDornParaOther& b, const char* what) {
  const CPowerEquipParaMgr* sa[] = {&a.TraTypeEle, &a.HydrLift, &a.Escalator, &a.Pump, &a.Fan};
  const CPowerEquipParaMgr* sb[] = {&b.TraTypeEle, &b.HydrLift, &b.Escalator, &b.Pump, &b.Fan};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sa[i]->NameEn, sb[i]->NameEn) << what;
    EXPECT_EQ(sa[i]->NameChs, sb[i]->NameChs) << what;
    ASSERT_EQ(sa[i]->Length(), sb[i]->Length()) << what << " set " << i;
    for (int k = 0; k < sa[i]->Length(); ++k) {
      const P& x = (*sa[i])[k];
      const P& y = (*sb[i])[k];
      EXPECT_EQ(x.Name, y.Name) << what;
      EXPECT_EQ(x.eEquipType, y.eEquipType) << what;
      EXPECT_EQ(x.nCount, y.nCount) << what;
      EXPECT_EQ(x.nPower, y.nPower) << what;
      EXPECT_EQ(x.bHas_a, y.bHas_a) << what;
    }
  }
}

// Reads a fresh record (records are not copied by construction) from `doc`.
void FromXml(CDornParaOther& o, const std::string& doc, const char* name = "DornParaOther") {
  CMarkup xml(doc);
  o.LoadFrom(xml, name);
}

} // namespace

TEST(CDornParaOther, DefaultsAndGetters) {
  CDornParaOther o;
  EXPECT_EQ(o.nHeatWaterRation, 10.0f);
  EXPECT_EQ(o.nAreaPerPerson, 40.0f);
  EXPECT_EQ(o.nHeatWaterElecEnergyCoLevel, 3);
  EXPECT_EQ(o.DayLightRegion, 2);
  EXPECT_EQ(o.Pump.NameEn, "Pump");
  EXPECT_EQ(o.Fan.GetEquipType(), P::Fan);
  EXPECT_EQ(o.GetInitialWaterTemp(), 7.0f);
  o.bHasGroundHeatSource = 1;
  EXPECT_EQ(o.GetInitialWaterTemp(), 15.0f);
  // Solar heating off: 0 and 1 whatever is stored.
  o.nSolarEnergyAssuranceRatio = 0.8f;
  o.nConversionRateOfSoalrEnergy = 0.4f;
  EXPECT_EQ(o.GetSolarEnergyAssuranceRatio(), 0.0f);
  EXPECT_EQ(o.GetConversionRateOfSoalrEnergy(), 1.0f);
  o.bUseSolarEnergy = 1;
  EXPECT_EQ(o.GetSolarEnergyAssuranceRatio(), 0.8f);
  EXPECT_EQ(o.GetConversionRateOfSoalrEnergy(), 0.4f);
}

TEST(CDornParaOther, PowerEnergySumsTheFiveSets) {
  CDornParaOther o;
  EXPECT_EQ(o.GetPowerEnergy(true), 0.0);
  Fill(o);
  double withSaving = 0, without = 0;
  for (const CPowerEquipParaMgr* set : {&o.TraTypeEle, &o.HydrLift, &o.Escalator, &o.Pump, &o.Fan}) {
    withSaving += set->GetEnergy(true);
    without += set->GetEnergy(false);
  }
  EXPECT_DOUBLE_EQ(o.GetPowerEnergy(true), withSaving);
  EXPECT_DOUBLE_EQ(o.GetPowerEnergy(false), without);
  // By hand: lifts 2920 × 30 × 0.65, hydraulic 2920 × 7.5, escalators 2920 × 44 × 0.65, pumps 8760 ×
  // 15 × 0.7, fans 4380 × 3.3.
  EXPECT_NEAR(o.GetPowerEnergy(true), 56940 + 21900 + 83512 + 91980 + 14454, 0.05);
}

TEST(CDornParaOther, AssignmentCopiesEverythingAndSelfAssignmentChangesNothing) {
  CDornParaOther source;
  Fill(source);
  CDornParaOther target;
  target.Pump.Append(new P(Equip(P::Pump, "旧泵", 1, 1, 0)));
  target = source;
  ExpectSameScalars(target, source, "assigned");
  ExpectSameSets(target, source, "assigned");
  EXPECT_NE(target.Pump[0], source.Pump[0]);

  CDornParaOther& alias = source;
  source = alias;
  EXPECT_EQ(source.Pump.Length(), 1);
  EXPECT_EQ(source.PhotPowerGen, 3250.75f);
}

TEST(CDornParaOther, XmlAttributes) {
  struct Case {
    const char* attrs;
    float areaPerPerson;
    int solar;
  } cases[] = {
      {"nPersonPerArea=\"0.05\"", 20.0f, 0},                       // reciprocal of the older key
      {"nPersonPerArea=\"0.05\" nAreaPerPerson=\"35\"", 35.0f, 0}, // the newer key wins
      {"nAreaPerPerson=\"35\" nPersonPerArea=\"0.05\"", 35.0f, 0}, // whatever the attribute order
      {"nPersonPerArea=\"0.0001\"", 40.0f, 0},                     // too small: ignored
      {"nPersonPerArea=\"\" nAreaPerPerson=\"\"", 40.0f, 0},       // empty: kept
      {"bUseSolarEnergy=\"1\"", 40.0f, 1},
      {"bUseSolarEnergy=\"true\"", 40.0f, 0}, // only "1" is true
  };
  for (const Case& c : cases) {
    CDornParaOther o;
    FromXml(o, std::string("<DornParaOther ") + c.attrs + "/>");
    EXPECT_FLOAT_EQ(o.nAreaPerPerson, c.areaPerPerson) << c.attrs;
    EXPECT_EQ(o.bUseSolarEnergy, c.solar) << c.attrs;
  }
  // An empty attribute keeps what the record held.
  CMarkup xml("<DornParaOther bUseSolarEnergy=\"\" nHeatWaterRation=\"\"/>");
  CDornParaOther o;
  o.bUseSolarEnergy = 1;
  o.LoadFrom(xml, "DornParaOther");
  EXPECT_EQ(o.bUseSolarEnergy, 1);
  EXPECT_EQ(o.nHeatWaterRation, 10.0f);

  // Another element name: nothing changes.
  CDornParaOther other, second;
  FromXml(other, "<HotWaterElevator nAreaPerPerson=\"5\"/>");
  EXPECT_EQ(other.nAreaPerPerson, 40.0f);
  FromXml(second, "<HotWaterElevator nAreaPerPerson=\"5\"/>", "HotWaterElevator");
  EXPECT_EQ(second.nAreaPerPerson, 5.0f);
}

TEST(CDornParaOther, XmlRoundTripWithTheFiveSets) {
  CDornParaOther source;
  Fill(source);
  CMarkup xml;
  xml.AddElem("Options");
  xml.IntoElem();
  source.SaveTo(xml, "DornParaOther");
  source.SaveTo(xml, "HotWaterElevator");
  CMarkup back(xml.GetDoc());
  ASSERT_TRUE(back.FindElem("Options"));
  back.IntoElem();
  CDornParaOther general, second;
  general.LoadFrom(back, "DornParaOther");
  second.LoadFrom(back, "HotWaterElevator");
  ExpectSameScalars(general, source, "general");
  ExpectSameSets(general, source, "general");
  ExpectSameScalars(second, source, "second");
  ExpectSameSets(second, source, "second");
}

TEST(CDornParaOther, ArchiveKeepsTheTwelveScalarsAndNotTheSets) {
  CDornParaOther source;
  Fill(source);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    source.Serialize(ar);
  }
  EXPECT_EQ(file.Data().size(), 48u); // twelve 4-byte values, no version
  CDornParaOther read;
  read.Fan.Append(new P(Equip(P::Fan, "留下", 1, 2, 0)));
  {
    CMemFile in(file.Data());
    CArchive ar(&in, CArchive::load);
    read.Serialize(ar);
  }
  ExpectSameScalars(read, source, "archive");
  ASSERT_EQ(read.Fan.Length(), 1);
  EXPECT_EQ(read.Fan[0]->Name, "留下");
  EXPECT_EQ(read.Pump.Length(), 0);

  CDornParaOther truncated;
  CMemFile in(file.Data().substr(0, 47));
  CArchive ar(&in, CArchive::load);
  EXPECT_THROW(truncated.Serialize(ar), CArchiveException);
  ExpectSameScalars(truncated, CDornParaOther(), "after a failed read");
}

// A number the record wrote that is not one (a damaged or hand-edited file) refuses the record,
// named with the element, the attribute and the text: never a 0 or the digits it starts with.
TEST(CDornParaOther, AStoredNumberThatIsNotOneRefusesTheRecordNamingIt) {
  const char* const attributes[] = {"nHeatWaterRation", "nPersonPerArea", "nAreaPerPerson", "nHeatWaterElecEnergyCoLevel",
                                    "DayLightRegion",   "PhotPowerGen"};
  for (const char* attribute : attributes) {
    for (const HostileText& h : kHostileNumbers) {
      if (*h.text == '\0')
        continue; // an empty attribute keeps the field (above)
      SCOPED_TRACE(std::string(attribute) + " \"" + h.text + "\"");
      CDornParaOther o;
      ExpectArchiveRefusal(
          [&] { FromXml(o, std::string("<HotWaterElevator ") + attribute + "=\"" + h.text + "\"/>", "HotWaterElevator"); },
          std::string("HotWaterElevator的") + attribute + "“" + h.text + "”" + h.why);
    }
  }
  // A figure beyond a float is not one either.
  CDornParaOther o;
  ExpectArchiveRefusal([&] { FromXml(o, "<DornParaOther PhotPowerGen=\"1e39\"/>"); },
                       "DornParaOther的PhotPowerGen“1e39”不是有限数值");
  // A power record's figure likewise, named with its equipment.
  for (const char* attribute : {"nPower", "eEquipType", "nCount"}) {
    CMarkup xml(std::string("<PowerEquipPara Name=\"1号梯\" ") + attribute + "=\"7,5\"/>");
    P equip;
    ExpectArchiveRefusal([&] { equip.LoadFrom(xml); },
                         std::string("动力设备\"1号梯\"的") + attribute + "“7,5”数值后有多余字符");
  }
}

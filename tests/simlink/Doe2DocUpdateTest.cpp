// Doe2DocUpdateTest.cpp - the system and plant documents brought up to date before a DOE-2 run,
// over the shipped schemas: derived names, zone controls and zone airs, day schedules, system
// controls, the order of a fresh document, the plant's pumps, boiler, chiller and resources.
#include "Doe2SystemsFixture.h"

#include "simlink/CPlantUpdate.h"
#include "simlink/CSystemUpdate.h"

#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/StrFormat.h"

namespace {

using Strings = std::vector<std::string>;

const std::string kShippedSys = std::string(VESK_SOURCE_DIR) + "/data/sys/";

void LoadSchema(CPrMgr& mgr, const char* file) {
  CMarkup xml;
  ASSERT_TRUE(xml.Load(kShippedSys + file));
  ASSERT_TRUE(mgr.LoadFrom(xml));
}

std::string Value(const CPrDoc& doc, const char* cls, const char* name, const char* key, int n = 1) {
  const CPrObject* obj = doc.FindObject(cls, name);
  return obj ? obj->GetPropertyValue(key, n) : std::string("<no object>");
}

class SystemDocUpdate : public Doe2Systems {
protected:
  SystemDocUpdate() { LoadSchema(mgr, "SYSTEM_IDD.xml"); }
  CPrMgr mgr;
};

TEST_F(SystemDocUpdate, names_zone_controls_zone_airs_and_zones) {
  Public();
  CPrRoomType* big = RoomType("OfficeBig");
  CPrRoomType* small = RoomType("OfficeSmall");
  RoomType("Store", 1);
  big->FreshAirFlow = 30;
  big->FAFUnit = tagPrRoomType::UT_PER_PERSON;
  small->FreshAirFlow = 2;
  small->FAFUnit = tagPrRoomType::UT_PER_AREA; // per floor area, with persons counted (unit 0): no fresh-air keyword
  small->PersonUnit = tagPrRoomType::UT_TOTAL;
  Room("1001", "OfficeBig", "A");
  Room("1002", "OfficeSmall", "A");
  Room("1003", "Store", "A");
  CPrDoc doc(mgr);
  CSystemUpdate update;
  ASSERT_TRUE(update.Update(doe2, doc));
  std::string dump;
  doc.AppendBDL(dump);
  SCOPED_TRACE(dump);

  EXPECT_EQ(Value(doc, "ZONE", "Rm-1001", "ZONE-CONTROL"), "Office");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1002", "ZONE-CONTROL"), "Office0");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1001", "ZONE-AIR"), "Office1");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1002", "ZONE-AIR"), "Office2");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1001", "SIZING-OPTION"), "ADJUST-LOADS");
  EXPECT_EQ(Value(doc, "ZONE-AIR", "Office1", "OA-CFM/PER"), "30.0");
  const CPrObject* air = doc.FindObject("ZONE-AIR", "Office2");
  ASSERT_NE(air, nullptr);
  for (const char* key : {"OUTSIDE-AIR-CFM", "OA-CFM/PER", "OA-CHANGES"})
    EXPECT_EQ(air->FindProperty(key, 1), nullptr) << key;
  // The unconditioned type: the two fixed design temperatures only, no zone air.
  const CPrObject* store = doc.FindObject("ZONE-CONTROL", "Store");
  ASSERT_NE(store, nullptr);
  std::string storeText;
  store->AppendBDL(storeText);
  EXPECT_EQ(storeText, "Store=ZONE-CONTROL\n  DESIGN-HEAT-T = 15.0\n  DESIGN-COOL-T = 31.0\n..\n\n");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1003", "ZONE-TYPE"), "UNCONDITIONED");
  EXPECT_EQ(Value(doc, "ZONE", "Rm-1003", "ZONE-AIR"), "");
  EXPECT_EQ(doc.FindObject("ZONE-AIR", "Store"), nullptr);
  EXPECT_EQ(Value(doc, "ZONE-CONTROL", "Office", "DESIGN-HEAT-T"), "20.0");
  // The zone part of the document's text, as the input file takes it (checked by hand: the high
  // temperature schedule is the cooling one, the zone air of unit 2 with persons counted has no
  // fresh-air keyword yet its zone names it, the unconditioned zone has no zone air).
  const size_t from = dump.find("Office=ZONE-CONTROL");
  ASSERT_NE(from, std::string::npos);
  const size_t to = dump.find("A0=SYSTEM-CONTROL");
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(dump.substr(from, to - from),
            "Office=ZONE-CONTROL\n  DESIGN-HEAT-T = 20.0\n  DESIGN-COOL-T = 26.0\n  HEAT-TEMP-SCH = YearSch4\n"
            "  COOL-TEMP-SCH = YearSch3\n..\n\n"
            "Office0=ZONE-CONTROL\n  DESIGN-HEAT-T = 20.0\n  DESIGN-COOL-T = 26.0\n  HEAT-TEMP-SCH = YearSch4\n"
            "  COOL-TEMP-SCH = YearSch3\n..\n\n"
            "Store=ZONE-CONTROL\n  DESIGN-HEAT-T = 15.0\n  DESIGN-COOL-T = 31.0\n..\n\n"
            "Office1=ZONE-AIR\n  OA-CFM/PER = 30.0\n..\n\n"
            "Office2=ZONE-AIR\n..\n\n"
            "Rm-1001=ZONE\n  ZONE-TYPE = CONDITIONED\n  SIZING-OPTION = ADJUST-LOADS\n  ZONE-CONTROL = Office\n"
            "  ZONE-AIR = Office1\n..\n\n"
            "Rm-1002=ZONE\n  ZONE-TYPE = CONDITIONED\n  SIZING-OPTION = ADJUST-LOADS\n  ZONE-CONTROL = Office0\n"
            "  ZONE-AIR = Office2\n..\n\n"
            "Rm-1003=ZONE\n  ZONE-TYPE = UNCONDITIONED\n  SIZING-OPTION = ADJUST-LOADS\n  ZONE-CONTROL = Store\n..\n\n");
  // MakeBdlName: the same key the same name; a long name cut to six characters.
  EXPECT_EQ(update.MakeBdlName("ZC|", "OfficeBig"), "Office");
  EXPECT_EQ(update.MakeBdlName("ZC|", "OfficeBig"), "Office");
  EXPECT_EQ(update.MakeBdlName("ZA|", "OfficeBig"), "Office0");
}

TEST_F(SystemDocUpdate, schedules_systems_and_the_order_of_a_fresh_document) {
  ws.SetEnType(35); // the total energy index keeps the systems' parameters as given
  RoomType("办公室");
  SESpace* a = Room("1001", "办公室", "TP");
  Room("1002", "办公室", "VRF");
  SEAcSystem* tp = System("TP", {});
  tp->SysType = SEAcSystem::kTwoPipeFanCoil;
  tp->SupplyTLimit = false;
  tp->SetACSch("24*1");
  tp->SetACSchWEH("8*0,16*1");
  SEAcSystem* vrf = System("VRF", {});
  vrf->SysType = SEAcSystem::kMultiSplit;
  vrf->UseEER = true;
  vrf->CoolingEER = 0.0; // no efficiency: 1.0 and a message
  vrf->HeatingEER = 2.5;
  vrf->SetACSch("24*1");
  vrf->SetACSchWEH("24*1");
  System("Idle", {});
  CPrDoc doc(mgr);
  // Old objects of the rebuilt classes go; a schedule the collection does not make stays.
  ASSERT_NE(doc.AppendNewObject("SYSTEM-CONTROL"), nullptr);
  CPrObject* keep = doc.AppendNewObject("DAY-SCHEDULE");
  ASSERT_NE(keep, nullptr);
  keep->SetUniqueName("Keep");
  CSystemUpdate update;
  AdsOutCapture out;
  ASSERT_TRUE(update.Update(doe2, doc));
  (void)a;

  std::string text;
  doc.AppendBDL(text);
  SCOPED_TRACE(text);
  // The year schedule of TP and its two day schedules.
  DStack<CPrObject> days;
  doc.FindAllObjectByClass("DAY-SCHEDULE", days);
  std::map<std::string, std::string> pairs; // HOURS..VALUES texts of each day schedule
  for (int i = 0; i < days.Length(); ++i) {
    std::string p;
    for (int k = 1; days[i]->FindProperty("HOURS", k); ++k)
      p += days[i]->GetPropertyValue("HOURS", k) + ":" + days[i]->GetPropertyValue("VALUES", k) + ";";
    pairs[days[i]->GetUniqueName()] = p;
  }
  EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](auto& e) { return e.second == "1,24:1.00;"; })) << text;
  EXPECT_TRUE(std::any_of(pairs.begin(), pairs.end(), [](auto& e) { return e.second == "1,8:0.00;9,24:1.00;"; }))
      << text;
  EXPECT_NE(doc.FindObject("DAY-SCHEDULE", "Keep"), nullptr);
  // TPFC without the switch: 25.00 and 21.00; a system without spaces: nothing.
  EXPECT_EQ(Value(doc, "SYSTEM-CONTROL", "TP0", "MAX-SUPPLY-T"), "25.00");
  EXPECT_EQ(Value(doc, "SYSTEM-CONTROL", "TP0", "MIN-SUPPLY-T"), "21.00");
  EXPECT_FALSE(Value(doc, "SYSTEM-CONTROL", "TP0", "HEATING-SCHEDULE").empty());
  EXPECT_EQ(text.find("Idle"), std::string::npos);
  DStack<CPrObject> controls;
  doc.FindAllObjectByClass("SYSTEM-CONTROL", controls);
  EXPECT_EQ(controls.Length(), 2) << "the old system control is gone";
  // The system objects keep their labels; the derived names avoid them.
  EXPECT_EQ(Value(doc, "SYSTEM", "TP", "SYSTEM-CONTROL"), "TP0");
  EXPECT_EQ(Value(doc, "SYSTEM", "VRF", "SYSTEM-CONTROL"), "VRF0");
  EXPECT_EQ(Value(doc, "SYSTEM", "VRF", "SYSTEM-EQUIPMENT"), "VRF1");
  EXPECT_EQ(Value(doc, "SYSTEM", "VRF", "SYSTEM-FANS"), "VRF2");
  EXPECT_EQ(Value(doc, "SYSTEM-EQUIPMENT", "VRF1", "COOLING-EIR"), "1.000000");
  EXPECT_EQ(Value(doc, "SYSTEM-EQUIPMENT", "VRF1", "HEATING-EIR"), StrFormat("%f", 1.0 / 2.5f));
  EXPECT_NE(out.Text().find("系统VRF的制冷能效比无效"), std::string::npos) << out.Text();
  EXPECT_EQ(text.find("inf"), std::string::npos);
  EXPECT_EQ(Value(doc, "SYSTEM", "VRF", "ZONE-NAMES"), "Rm-1002");
  // A fresh document lists its classes in this order, so every name is defined before it is used.
  const Strings order{"=DAY-SCHEDULE", "=WEEK-SCHEDULE", "=SCHEDULE", "=ZONE-CONTROL", "=ZONE\n",
                      "=SYSTEM-CONTROL", "=SYSTEM-EQUIPMENT", "=SYSTEM-FANS", "=SYSTEM\n"};
  size_t at = 0;
  for (const std::string& cls : order) {
    const size_t found = text.find(cls);
    ASSERT_NE(found, std::string::npos) << cls;
    EXPECT_GE(found, at) << cls;
    at = found;
  }
}

class PlantDocUpdate : public Doe2Systems {
protected:
  PlantDocUpdate() {
    LoadSchema(mgr, "PLANT_IDD.xml");
    doc = std::make_unique<CPrDoc>(mgr);
  }
  CPrObject* Add(const char* cls, const char* key = nullptr, const char* value = nullptr) {
    CPrObject* obj = doc->AppendNewObject(cls);
    EXPECT_NE(obj, nullptr) << cls;
    if (obj && key)
      obj->AssurePropertyValue(key, 1, value);
    return obj;
  }
  CPrMgr mgr;
  std::unique_ptr<CPrDoc> doc;
};

TEST_F(PlantDocUpdate, pumps_boiler_chiller_and_resources) {
  CPrObject* boiler = Add("PLANT-EQUIPMENT", "TYPE", "HW-BOILER");
  CPrObject* chiller = Add("PLANT-EQUIPMENT", "TYPE", "HERM-CENT-CHLR");
  Add("PART-LOAD-RATIO");
  CPrObject* none = Add("ENERGY-RESOURCE");
  CPrObject* elec = Add("ENERGY-RESOURCE", "RESOURCE", "ELECTRICITY");
  CPlantUpdate update;
  ASSERT_TRUE(update.Update(doe2, *doc));
  const CPrObject* params = doc->Find1StObjectByClass("PLANT-PARAMETERS");
  ASSERT_NE(params, nullptr);
  // The default transport energy ratios 0.00433 (hot water) and 0.0241 (chilled water).
  EXPECT_EQ(params->GetPropertyValue("HCIRC-IMPELLER-EFF", 1), StrFormat("%.4g", 0.03513 / (0.00433 * 10 * 0.9)));
  EXPECT_EQ(params->GetPropertyValue("HCIRC-IMPELLER-EFF", 1), "0.9015");
  EXPECT_EQ(params->GetPropertyValue("CCIRC-IMPELLER-EFF", 1), StrFormat("%.4g", 0.08197 / (0.0241 * 5 * 0.9)));
  EXPECT_EQ(params->GetPropertyValue("CCIRC-IMPELLER-EFF", 1), "0.7558");
  EXPECT_EQ(params->GetPropertyValue("HCIRC-DESIGN-T-DROP", 1), "10");
  EXPECT_EQ(params->GetPropertyValue("CCIRC-HEAD", 1), "35");
  // No chillers of the project's own: the averaged size -111 gives -1.11.
  EXPECT_EQ(chiller->GetPropertyValue("SIZE", 1), "-1.11");
  EXPECT_FALSE(boiler->GetPropertyValue("INSTALLED-NUMBER", 1).empty());
  EXPECT_EQ(none->GetPropertyValue("ENERGY/UNIT", 1), "3412.97");
  EXPECT_EQ(elec->GetPropertyValue("ENERGY/UNIT", 1), "3412.97");

  // A reference run leaves the equipment alone.
  chiller->AssurePropertyValue("SIZE", 1, "7");
  doe2.m_iBldgKind = SEnergySimulator::kReference;
  ASSERT_TRUE(update.Update(doe2, *doc));
  EXPECT_EQ(chiller->GetPropertyValue("SIZE", 1), "7");
}

TEST_F(PlantDocUpdate, conversion_factors_of_dorn_ini) {
  m_root.Write("sys/dorn.ini", "[设计建筑能源转换因子]\n天然气=0.5\n煤=0\n[对比建筑能源转换因子]\n电=2\n");
  ws.m_dornOptions.SimuParaDesin.BoilerT = 2; // gas
  Add("PART-LOAD-RATIO");
  CPrObject* coal = Add("ENERGY-RESOURCE", "RESOURCE", "COAL");
  CPrObject* elec = Add("ENERGY-RESOURCE", "RESOURCE", "ELECTRICITY");
  CPlantUpdate update;
  ASSERT_TRUE(update.Update(doe2, *doc));
  EXPECT_EQ(coal->GetPropertyValue("ENERGY/UNIT", 1), StrFormat("%g", 3412.969 / 0.5)); // the boiler's gas
  EXPECT_EQ(coal->GetPropertyValue("ENERGY/UNIT", 1), "6825.94");
  EXPECT_EQ(elec->GetPropertyValue("ENERGY/UNIT", 1), "3412.97");
  // A factor of 0 (coal boiler) keeps the unit and says so.
  ws.m_dornOptions.SimuParaDesin.BoilerT = 0;
  AdsOutCapture out;
  ASSERT_TRUE(update.Update(doe2, *doc));
  EXPECT_EQ(coal->GetPropertyValue("ENERGY/UNIT", 1), "6825.94");
  EXPECT_NE(out.Text().find("能源转换因子无效"), std::string::npos) << out.Text();
  // The reference run reads its own section.
  doe2.m_iBldgKind = SEnergySimulator::kReference;
  ASSERT_TRUE(update.Update(doe2, *doc));
  EXPECT_EQ(elec->GetPropertyValue("ENERGY/UNIT", 1), StrFormat("%g", 3412.969 / 2));
  EXPECT_EQ(coal->GetPropertyValue("ENERGY/UNIT", 1), "3412.97");
}

TEST_F(PlantDocUpdate, missing_part_load_ratio_or_pump_ratio) {
  CPrObject* res = Add("ENERGY-RESOURCE", "RESOURCE", "COAL");
  res->AssurePropertyValue("ENERGY/UNIT", 1, "old");
  CPlantUpdate update;
  AdsOutCapture out;
  EXPECT_FALSE(update.Update(doe2, *doc));
  EXPECT_EQ(res->GetPropertyValue("ENERGY/UNIT", 1), "old");
  EXPECT_NE(out.Text().find("PART-LOAD-RATIO"), std::string::npos);
  // A transport energy ratio of 0 keeps the impeller efficiency's text and names the parameter.
  Add("PART-LOAD-RATIO");
  ASSERT_TRUE(update.Update(doe2, *doc));
  ws.m_dornOptions.SimuParaDesin.EnPerEHW = 0.0;
  ASSERT_TRUE(update.Update(doe2, *doc));
  EXPECT_EQ(doc->Find1StObjectByClass("PLANT-PARAMETERS")->GetPropertyValue("HCIRC-IMPELLER-EFF", 1), "0.9015");
  EXPECT_NE(out.Text().find("EnPerEHW"), std::string::npos);
}

TEST_F(SystemDocUpdate, a_schema_without_the_classes_stops_with_a_line) {
  CPrMgr plant;
  LoadSchema(plant, "PLANT_IDD.xml");
  RoomType("办公室");
  Room("1001", "办公室", "A");
  CPrDoc doc(plant);
  CSystemUpdate update;
  AdsOutCapture out;
  EXPECT_FALSE(update.Update(doe2, doc));
  EXPECT_NE(out.Text().find("系统文档的模式中没有ZONE-CONTROL类"), std::string::npos) << out.Text();
  // The plant update over a schema without PLANT-PARAMETERS: false.
  CPlantUpdate plantUpdate;
  CPrDoc sysDoc(mgr);
  EXPECT_FALSE(plantUpdate.Update(doe2, sysDoc));
}

} // namespace

// WorkSetAcSystemsTest.cpp - the working set's air-conditioning systems: carried by the ".ws" file and
// by copies, set to the lone default system for a 2006 file and a project without systems, and kept
// as read by a program without the list.
#include "core/model/AcSystemFixture.h"
#include "core/settings/SettingsTestUtil.h"

#include "model/CWorkSetAcSystems.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/CMemFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string WsBytes(const TWorkSet& ws) {
  CMemFile mem;
  EXPECT_TRUE(ws.SaveWsFile(mem, 0));
  return mem.Data();
}

bool ReadWs(TWorkSet& ws, std::string bytes) {
  CMemFile mem(std::move(bytes));
  return ws.OpenWsFile(mem, 0);
}

std::vector<std::string> WorkSetAcSystemsLabels(const SEAcSystemList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Length(); ++i)
    out.push_back(list[i].Label);
  return out;
}

void ReadMarkup(TWorkSet& ws, const std::string& markup) {
  ws.m_sMarkup = markup;
  XList<CStructDatEx> ex(1);
  AdsOutCapture quiet;
  ws.LoadMarkup(ex);
}

} // namespace

TEST(WorkSetAcSystems, ws_file_and_copies_carry_the_systems) {
  TempInstall install;
  ScopedValue<int> readVersion(TWorkSet::readVersion);
  TWorkSet ws;
  SEAcSystemList& list = *CWorkSetAcSystems::Of(&ws);
  auto* a = new SEAcSystem;
  a->Label = "户101";
  a->SysType = SEAcSystem::kMultiSplit;
  a->CoolingEER = 3.4;
  a->Note = "东单元";
  ASSERT_TRUE(a->AirEquip.Fans.Append(new CPowerEquipPara(CPowerEquipPara::Fan)));
  ASSERT_TRUE(list.Append(a));
  list.GetDefaultAcSystem()->HeatingEER = 2.25;

  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, WsBytes(ws)));
  const SEAcSystemList& got = *CWorkSetAcSystems::Of(&read);
  EXPECT_EQ(WorkSetAcSystemsLabels(got), (std::vector<std::string>{"", "户101"}));
  EXPECT_TRUE(got.GetAcSystem("户101")->IsEqualOfAcParamer(*a));
  EXPECT_DOUBLE_EQ(got.GetDefaultAcSystem()->HeatingEER, 2.25);
  EXPECT_TRUE(ws.m_keptXml.find("AcSyss") == ws.m_keptXml.end());

  // A copy owns its systems and keeps the served spaces (exact, not through the file's "%g").
  AcModel m;
  a->CoolingEER = 3.14159265;
  a->AddSpace(m.Room(m.storey1, "101", 3, 4, 3));
  TWorkSet copy(ws);
  SEAcSystem* copied = CWorkSetAcSystems::Of(&copy)->GetAcSystem("户101");
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, a);
  EXPECT_DOUBLE_EQ(copied->CoolingEER, 3.14159265);
  EXPECT_EQ(copied->GetSpaceCount(), 1);
}

TEST(WorkSetAcSystems, a_2006_file_or_a_project_without_systems_gets_the_default_system) {
  TWorkSet ws;
  SEAcSystemList& list = *CWorkSetAcSystems::Of(&ws);
  for (const char* markup : {"<Old/>", "<Root><VER>3</VER></Root>", "<Root><AcSyss Length=\"0\"/></Root>"}) {
    auto* s = new SEAcSystem;
    s->Label = "stale";
    list.Append(s);
    ReadMarkup(ws, markup);
    EXPECT_EQ(WorkSetAcSystemsLabels(list), std::vector<std::string>{""}) << markup;
  }
  ReadMarkup(ws, "<Root><AcSyss Length=\"1\"><AcSys><Label>A</Label></AcSys></AcSyss></Root>");
  EXPECT_EQ(WorkSetAcSystemsLabels(list), std::vector<std::string>{"A"});
}

TEST(WorkSetAcSystems, kept_as_read_without_the_list) {
  ScopedValue<int> readVersion(TWorkSet::readVersion);
  TestSettings().noAcSystemList = true;
  TWorkSet ws;
  EXPECT_EQ(ws.GetAcSystems(), nullptr);
  const std::string systems = "<AcSyss Length=\"1\"><AcSys><Label>K</Label><Mystery>1</Mystery></AcSys></AcSyss>";
  ReadMarkup(ws, "<Root>" + systems + "</Root>");
  ASSERT_EQ(ws.m_keptXml.count("AcSyss"), 1u);
  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, WsBytes(ws)));
  EXPECT_NE(read.m_keptXml["AcSyss"].find("<Mystery>1</Mystery>"), std::string::npos);
  // Nothing to collect or to decide from.
  SEBuilding building;
  read.CollectAcSystem(building);
  read.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal = 1;
  read.SetCentralHeatCold();
  EXPECT_EQ(read.m_dornOptions.HeatPara.HeatProvider.HeatTypeVal, 1);
  TestSettings().noAcSystemList = false;
}

// A model read from a gbXML file collects its systems in its closing steps, as the set-up road does.
TEST(WorkSetAcSystems, a_gbxml_model_collects_its_systems_when_read) {
  AcModel m;
  m.Room(m.storey1, "101", 3, 4, 3, kAcRoom, "户1");
  m.Room(m.storey1, "102", 3, 4, 3, kAcRoom, "户1");
  {
    AdsOutCapture quiet;
    m.Building().EndReadXml();
  }
  const SEAcSystem* system = m.Systems().GetAcSystem("户1");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->GetSpaceCount(), 2);
}

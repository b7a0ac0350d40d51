// WorkSetSimDocsTest.cpp - the working set's four simulation input documents: through the ".ws"
// file and copies of the working set, kept as markup by a program without documents, and filled
// from the installation's default documents.
#include "core/simulation/PrDocTestSchema.h"

#include "core/CoreTestContext.h"
#include "core/app/AppTestUtil.h"
#include "support/ScopedGlobals.h"

#include "app/SettingsLink.h"
#include "settings/SettingsContext.h"
#include "settings/CStructDatEx.h"
#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"
#include "simulation/CWorkSetSimDocs.h"

#include "base/AdsOut.h"
#include "base/CMemFile.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class WorkSetSimDocs : public ::testing::Test {
protected:
  void SetUp() override {
    LoadPrDocTestSchema(m_system);
    LoadPrDocTestSchema(m_plant);
    TestSettings().systemSchema = &m_system;
    TestSettings().plantSchema = &m_plant;
  }

  static std::string WsBytes(const TWorkSet& ws) {
    CMemFile mem;
    EXPECT_TRUE(ws.SaveWsFile(mem, 0));
    return mem.Data();
  }
  static bool ReadWs(TWorkSet& ws, std::string bytes) {
    CMemFile mem(std::move(bytes));
    return ws.OpenWsFile(mem, 0);
  }
  static std::string Docs(TWorkSet& ws) {
    IWorkSetSimDocs* docs = ws.GetSimDocs();
    EXPECT_NE(docs, nullptr);
    if (!docs)
      return {};
    std::string text;
    for (int kind : {IWorkSetSimDocs::kDesign, IWorkSetSimDocs::kReference})
      text += DocXml(docs->SystemDoc(kind)) + DocXml(docs->PlantDoc(kind));
    return text;
  }
  // Edits every document differently.
  static void Edit(TWorkSet& ws) {
    IWorkSetSimDocs& docs = *ws.GetSimDocs();
    CPrObject* day = docs.SystemDoc(IWorkSetSimDocs::kDesign).AppendNewObject("DAY-SCHEDULE");
    day->SetUniqueName("D1");
    day->AssurePropertyValue("HOURS", 1, "1,24");
    day->AssurePropertyValue("VALUES", 1, "0.5");
    docs.SystemDoc(IWorkSetSimDocs::kReference).Find1StObjectByClass("SYSTEM")->SetUniqueName("参照系统");
    docs.PlantDoc(IWorkSetSimDocs::kDesign).Find1StObjectByClass("PLANT-PARAMETERS")->AssurePropertyValue("ELEC-COST", 1, "0.8");
    docs.PlantDoc(IWorkSetSimDocs::kReference).AppendNewObject("LONG-NAMED");
  }

  AdsOutCapture m_quiet;
  CPrMgr m_system;
  CPrMgr m_plant;
};

TEST_F(WorkSetSimDocs, edited_documents_go_through_the_ws_file_and_copies) {
  TWorkSet ws;
  const std::string fresh = Docs(ws);
  Edit(ws);
  const std::string edited = Docs(ws);
  ASSERT_NE(edited, fresh);
  EXPECT_NE(edited.find("参照系统"), std::string::npos);
  EXPECT_EQ(&ws.GetSimDocs()->SystemDoc(0).GetMgr(), &m_system);
  EXPECT_EQ(&ws.GetSimDocs()->PlantDoc(1).GetMgr(), &m_plant);

  TWorkSet read;
  ASSERT_TRUE(ReadWs(read, WsBytes(ws)));
  EXPECT_EQ(Docs(read), edited);
  for (const char* tag : {"Plant", "PlantRef", "System", "SystemRef"})
    EXPECT_EQ(read.m_keptXml.count(tag), 0u) << tag; // the documents hold them, not the kept markup

  TWorkSet assigned;
  assigned = ws;
  TWorkSet constructed(ws);
  for (TWorkSet* copy : {&assigned, &constructed}) {
    EXPECT_EQ(Docs(*copy), edited);
    EXPECT_NE(copy->GetSimDocs()->SystemDoc(0).Find1StObjectByClass("DAY-SCHEDULE"),
              ws.GetSimDocs()->SystemDoc(0).Find1StObjectByClass("DAY-SCHEDULE"));
  }
  // The copy is one of its own.
  constructed.GetSimDocs()->SystemDoc(0).RemoveObjectNodes("DAY-SCHEDULE");
  EXPECT_EQ(Docs(ws), edited);

  std::unique_ptr<IWorkSetSimDocs> clone = ws.GetSimDocs()->Clone();
  for (int kind : {0, 1}) {
    EXPECT_EQ(DocXml(clone->SystemDoc(kind)), DocXml(ws.GetSimDocs()->SystemDoc(kind)));
    EXPECT_EQ(DocXml(clone->PlantDoc(kind)), DocXml(ws.GetSimDocs()->PlantDoc(kind)));
  }
}

TEST_F(WorkSetSimDocs, a_program_without_documents_keeps_their_markup_and_writes_it_back) {
  TWorkSet ws;
  Edit(ws);
  const std::string edited = Docs(ws);

  TestSettings().noSimDocs = true;
  TWorkSet bare;
  EXPECT_EQ(bare.GetSimDocs(), nullptr);
  ASSERT_TRUE(ReadWs(bare, WsBytes(ws)));
  EXPECT_NE(bare.m_keptXml["System"].find("D1"), std::string::npos);
  EXPECT_NE(bare.m_keptXml["SystemRef"].find("参照系统"), std::string::npos);
  const std::string passed = WsBytes(bare);

  TestSettings().noSimDocs = false;
  TWorkSet again;
  ASSERT_TRUE(ReadWs(again, passed));
  EXPECT_EQ(Docs(again), edited);
}

TEST_F(WorkSetSimDocs, a_working_set_missing_a_document_element_keeps_that_document) {
  TWorkSet ws;
  Edit(ws);
  TWorkSet other;
  const std::string before = DocXml(other.GetSimDocs()->SystemDoc(IWorkSetSimDocs::kReference));
  // The file's XML without its "SystemRef" element.
  TWorkSet source;
  ASSERT_TRUE(ReadWs(source, WsBytes(ws)));
  CMarkup xml(source.m_sMarkup);
  ASSERT_TRUE(xml.FindElem("Root"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("SystemRef"));
  ASSERT_TRUE(xml.RemoveElem());
  source.m_sMarkup = xml.GetDoc();
  XList<CStructDatEx> structEx(1);
  other.m_sMarkup = source.m_sMarkup;
  other.LoadMarkup(structEx);
  EXPECT_EQ(DocXml(other.GetSimDocs()->SystemDoc(IWorkSetSimDocs::kReference)), before);
  EXPECT_EQ(DocXml(other.GetSimDocs()->SystemDoc(IWorkSetSimDocs::kDesign)),
            DocXml(ws.GetSimDocs()->SystemDoc(IWorkSetSimDocs::kDesign)));
}

TEST_F(WorkSetSimDocs, new_working_sets_start_from_the_installations_default_documents) {
  CScratchFolder folder;
  ScopedValue<std::string> path(CPrDoc::g_sPath, folder.Path());
  // A default design system document; none of the other three is there.
  CPrDoc model(m_system);
  model.AppendNewObject("DAY-SCHEDULE")->SetUniqueName("DEFAULT-DAY");
  CMarkup xml;
  xml.SetDoc("<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n");
  model.SaveTo(xml);
  ASSERT_TRUE(xml.Save(folder.Path() + "SYSTEM_IDD_Design.xml"));
  ASSERT_TRUE(WriteFileAtomic(folder.Path() + "PLANT_IDD_Ref.xml", "<root Type=\"None\"><Nodes>")); // not XML

  TWorkSet ws;
  IWorkSetSimDocs& docs = *ws.GetSimDocs();
  EXPECT_EQ(DocXml(docs.SystemDoc(IWorkSetSimDocs::kDesign)), DocXml(model));
  const std::string empty = DocXml(CPrDoc(m_system));
  EXPECT_EQ(DocXml(docs.SystemDoc(IWorkSetSimDocs::kReference)), empty);
  EXPECT_EQ(DocXml(docs.PlantDoc(IWorkSetSimDocs::kDesign)), empty);
  EXPECT_EQ(DocXml(docs.PlantDoc(IWorkSetSimDocs::kReference)), empty);

  // Asked again, the defaults replace what the working set holds.
  docs.SystemDoc(IWorkSetSimDocs::kDesign).RemoveObjectNodes("DAY-SCHEDULE");
  ws.LoadDefaultSystemIDD();
  EXPECT_NE(docs.SystemDoc(IWorkSetSimDocs::kDesign).FindObject("DAY-SCHEDULE", "DEFAULT-DAY"), nullptr);
  ws.LoadDefaultPlantIDD(); // no file: nothing changes
  EXPECT_EQ(DocXml(docs.PlantDoc(IWorkSetSimDocs::kDesign)), empty);

  // A copy keeps its source's edited documents; the default document does not take their place.
  docs.SystemDoc(IWorkSetSimDocs::kDesign).FindObject("DAY-SCHEDULE", "DEFAULT-DAY")->SetUniqueName("EDITED-DAY");
  TWorkSet copy(ws);
  const CPrDoc& copied = copy.GetSimDocs()->SystemDoc(IWorkSetSimDocs::kDesign);
  EXPECT_NE(copied.FindObject("DAY-SCHEDULE", "EDITED-DAY"), nullptr);
  EXPECT_EQ(copied.FindObject("DAY-SCHEDULE", "DEFAULT-DAY"), nullptr);
  EXPECT_EQ(DocXml(copied), DocXml(docs.SystemDoc(IWorkSetSimDocs::kDesign)));
}

TEST(WorkSetSimDocsProgram, the_programs_documents_stand_over_its_two_schemas) {
  std::unique_ptr<IWorkSetSimDocs> docs = CoreSettingsLink().NewSimDocs();
  ASSERT_NE(docs, nullptr);
  EXPECT_EQ(&docs->SystemDoc(IWorkSetSimDocs::kDesign).GetMgr(), &g_SystemPrMgr);
  EXPECT_EQ(&docs->SystemDoc(IWorkSetSimDocs::kReference).GetMgr(), &g_SystemPrMgr);
  EXPECT_EQ(&docs->PlantDoc(IWorkSetSimDocs::kDesign).GetMgr(), &g_PlantPrMgr);
  EXPECT_EQ(&docs->PlantDoc(IWorkSetSimDocs::kReference).GetMgr(), &g_PlantPrMgr);
}

} // namespace

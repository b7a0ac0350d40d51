// Doe2GoldenTest.cpp - the whole input files of the shipped samples against their golden files
// (tests/simlink/golden/, reviewed by hand block by block: REVIEW.md there), and the BDL checker
// over them and over fixtures that bring back the faults it must catch.
//
// VESK_UPDATE_GOLDEN=1 rewrites the golden files from the program's output instead of comparing;
// a rewritten file is reviewed again before it is committed.
#include "BdlChecker.h"
#include "Doe2InstallationData.h"
#include "Doe2TestSupport.h"

#include "simlink/CPlantUpdate.h"
#include "simlink/CSystemUpdate.h"

#include "../core/model/SampleFigures.h"

#include "records/CRoomTypeList.h"
#include "records/CWorkSetRoomTypes.h"
#include "settings/IWorkSetSimDocs.h"
#include "simulation/CPrMgr.h"
#include "simulation/CPrObject.h"
#include "records/CPrRoomType.h"
#include "simulation/CPrDoc.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/CMarkup.h"
#include "draftkernel/XPushPrec.h"

#include "base/AdsOut.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kSamples = std::string(VESK_SOURCE_DIR) + "/samples/";
const std::string kGolden = std::string(VESK_SOURCE_DIR) + "/tests/simlink/golden/";

struct SGoldenCase {
  const char* folder;
  const char* drawing;
  const char* golden;
  bool documents; // the SYSTEMS and PLANT text from the working set's documents (energy kind 35)
  // The project's standard for the export, in place of the sample's own: the residential sample (under
  // JGJ 26-2018) is exported under JGJ 26-2010, whose room-function folder gives its room types.
  const char* standard = nullptr;
};
constexpr const char* kGoldenResidentialStd = "严寒和寒冷区居建2010.std";

// The input file of a sample as the engine writes it, in code page 936; empty after a failure.
std::string WriteSample(const SGoldenCase& c, std::string& messages) {
  RegisterArchEntities();
  ScopedAppRoot root(std::string(VESK_SOURCE_DIR) + "/data");
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  ScopedInstallationData data;
  if (!data.Ok())
    return {};
  TWorkSet ws;
  if (!ws.Open((kSamples + c.folder).c_str(), 0))
    return {};
  if (c.standard)
    ws.SetStdName(c.standard);
  if (!CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + ws.GetStdName()))
    return {};
  GiveSampleConstructions(ws);
  TWorkSet* previousWs = GetCurWorkSet();
  SetCurWorkSet(&ws);
  CRoomTypeList* roomTypes = CWorkSetRoomTypes::Of(&ws);
  roomTypes->LoadFixedTypes(&ws);
  AddSampleRoomTypes(*roomTypes);
  FillEmptyRoomTypeFields(*roomTypes);
  AcApDocument* previous = acDocManager->curDocument();
  std::string error, bytes;
  AcApDocument* doc = acDocManager->openDocument(kSamples + c.folder + c.drawing, error);
  if (doc) {
    acDocManager->setCurDocument(doc);
    SEBuilding building;
    building.SetWorkSet(&ws);
    if (building.SetupModel(1, true)) {
      building.UnitConvert(0.001);
      const XPushPrec metres(_distSnap * 0.001, _angSnap);
      building.NorthTransform();
      // What the engine's preparation does first: unique space codes, spaces in code order.
      building.ReCodeSpaceCode();
      building.SortSpaceByCode();
      TestDoe2 doe2;
      doe2.SetBuilding(&building);
      doe2.m_clock = [] { return SDoe2Date{2026, 3, 7}; };
      doe2.m_strWeaFile = "Beijing.bin";
      doe2.m_dAirChange = doe2.m_dAirChange2 = 1.0;
      AdsOutCapture out;
      bool ok = true;
      if (c.documents) {
        ws.SetEnType(35);
        IWorkSetSimDocs* docs = ws.GetSimDocs();
        ok = docs != nullptr;
        if (ok) {
          // The plant a user sets up in the plant dialog: a gas boiler, a chiller with its cooling
          // tower, the chiller's part-load ratio, gas and electricity.
          CPrDoc& plant = docs->PlantDoc(0);
          auto add = [&](const char* cls, const char* name, const char* key, const char* value) {
            CPrObject* obj = plant.AppendNewObject(cls);
            if (!obj)
              return;
            if (name)
              obj->SetUniqueName(name);
            obj->AssurePropertyValue(key, 1, value);
          };
          add("PLANT-EQUIPMENT", "HTE", "TYPE", "HW-BOILER");
          add("PLANT-EQUIPMENT", "CLG", "TYPE", "HERM-CENT-CHLR");
          add("PLANT-EQUIPMENT", "CTW", "TYPE", "COOLING-TWR");
          add("PART-LOAD-RATIO", nullptr, "TYPE", "HERM-CENT-CHLR");
          add("ENERGY-RESOURCE", nullptr, "RESOURCE", "NATURAL-GAS");
          add("ENERGY-RESOURCE", nullptr, "RESOURCE", "ELECTRICITY");
          ok = CSystemUpdate().Update(doe2, docs->SystemDoc(0)) && CPlantUpdate().Update(doe2, plant);
        }
      }
      TempFolder tmp;
      const std::string path = tmp.Path() + "/sample.inp";
      if (ok && doe2.CreateInputFile(path))
        ReadFileBytes(path, bytes);
      messages = out.Text();
    }
    acDocManager->closeDocument(doc);
  }
  if (previous)
    acDocManager->setCurDocument(previous);
  SetCurWorkSet(previousWs);
  return bytes;
}

class Doe2Golden : public ::testing::TestWithParam<SGoldenCase> {};

TEST_P(Doe2Golden, the_sample_input_file_is_its_golden_file_and_passes_the_checker) {
  const SGoldenCase& c = GetParam();
  std::string messages;
  const std::string bytes = WriteSample(c, messages);
  ASSERT_FALSE(bytes.empty()) << messages;
  const std::string path = kGolden + c.golden;
  if (const char* update = std::getenv("VESK_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    GTEST_SKIP() << "golden file rewritten: " << path;
  }
  std::string golden;
  ASSERT_TRUE(ReadFileBytes(path, golden)) << path;
  EXPECT_EQ(bytes, golden) << "the input file differs from " << path << "\n" << messages;
  // Read back by iconv: the checker's findings on the decoded text.
  std::string decoded;
  ASSERT_TRUE(DecodeWithIconv(path, decoded));
  // The SYSTEMS and PLANT sections pass whole. The LOADS section of the samples still has one kind
  // of finding, of its space and surface writers (not of this file's sections): interior surfaces
  // naming by NEXT-TO a space written after them. Any other kind fails (an undefined construction
  // among them: the writer refuses a surface without one).
  const size_t systems = std::count(decoded.begin(), decoded.begin() + decoded.find("INPUT SYSTEMS"), '\n') + 1;
  std::vector<BdlProblem> rest;
  for (const BdlProblem& p : CheckBdl(decoded)) {
    const bool knownLoads = static_cast<size_t>(p.line) < systems && p.what.rfind("NEXT-TO names ", 0) == 0;
    if (!knownLoads)
      rest.push_back(p);
  }
  EXPECT_EQ(ProblemsText(rest), "");
}

INSTANTIATE_TEST_SUITE_P(
    Samples, Doe2Golden,
    ::testing::Values(SGoldenCase{"residential/", "residential-2storey.dwx", "residential-2storey.inp", false,
                                  kGoldenResidentialStd},
                      SGoldenCase{"public/", "public-small.dwx", "public-small.inp", false},
                      SGoldenCase{"residential/", "residential-2storey.dwx", "residential-2storey-doc.inp", true,
                                  kGoldenResidentialStd}));

// The checker finds each fault the writers once had, brought back into a small file.
TEST(BdlChecker, finds_the_faults_brought_back) {
  const std::string good = "INPUT SYSTEMS ..\n"
                           "YearSchALL1 SCH THRU DEC 31 (ALL) (1,24) VALUES=(1) ..\n"
                           "Rm-1 ZONE\n  COOL-TEMP-SCH = YearSchALL1 $ 卧室\n  ..\n"
                           "Sys SYSTEM\n    COOLING-EIR = 0.434783 $EER=2.300000\n    ZONE-NAMES (Rm-1)\n..\n"
                           "RB-Sys = REPORT-BLOCK\n   VARIABLE-TYPE = Sys\nVARIABLE-LIST = (7,6,48) ..\n"
                           "HR-Sys HOURLY-REPORT\n    REPORT-SCHEDULE = YearSchALL1\n   REPORT-BLOCK = (RB-Sys)\n  ..\n"
                           "PLT-1 PLANT-ASSIGNMENT SYSTEM-NAMES\n      (Sys)  ..\nEND ..\n";
  EXPECT_EQ(ProblemsText(CheckBdl(good)), "");
  const struct {
    const char* fault;
    std::string from, to;
  } cases[] = {
      {"ZONE names QJS- schedules that were never written", "COOL-TEMP-SCH = YearSchALL1", "COOL-TEMP-SCH = QJS-CoolingSCH"},
      {"a report block of a system without label", "RB-Sys = REPORT-BLOCK\n   VARIABLE-TYPE = Sys",
       "RB- = REPORT-BLOCK\n   VARIABLE-TYPE = "},
      {"an infinite ratio (an EER or a conversion factor of 0)", "COOLING-EIR = 0.434783", "COOLING-EIR = inf"},
      {"a day value printed with \"%.2g\"", "VALUES=(1)", "VALUES=(1e+02)"},
      {"a command without its end", "    ZONE-NAMES (Rm-1)\n..\n", "    ZONE-NAMES (Rm-1)\n"},
      {"a name defined twice", "HR-Sys HOURLY-REPORT", "RB-Sys HOURLY-REPORT"},
      {"a line over 80 characters", "    ZONE-NAMES (Rm-1)", "    ZONE-NAMES (Rm-1" + std::string(70, ' ') + ")"},
      {"a system name never defined", "      (Sys)  ..", "      (Sys,Sys0)  .."},
      {"the last command open", "END ..\n", "END\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string text = good;
    const size_t at = text.find(c.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.from.size(), c.to);
    EXPECT_NE(ProblemsText(CheckBdl(text)), "") << text;
  }
}

} // namespace

// IddSchemasTest.cpp - the simulation input schemas of the installation: the shipped files, their
// loading at start-up with its messages, and the command BSWY writing their documentation through
// the host.
#include "app/IddSchemas.h"
#include "app/CurWorkSet.h"
#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "host/cases/HostProcess.h"
#include "support/PrivateWorld.h"
#include "support/ScopedGlobals.h"

#include "settings/TWorkSet.h"
#include "simulation/CPrDoc.h"
#include "simulation/CPrMgr.h"

#include "draftkernel/CMarkup.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"

#include "support/DataFolderCopy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// Tests two input schemas at three levels. First the XML files of the source tree are read
// directly with CMarkup and a local CPrMgr, so no global is involved. Then LoadIddSchemas and
// UnloadIddSchemas run on a temporary installation, filling and emptying g_SystemPrMgr,
// g_PlantPrMgr and CPrDoc::g_sPath, with the user's cache folder as a second source. Last, a
// separate host process runs BSWY on a copy of the data folder. The in-process tests share those
// globals and the current working set, so each load is paired with an unload.
const std::string kShippedSys = std::string(VESK_SOURCE_DIR) + "/data/sys/";

// Every keyword's type and unit of a shipped schema file is one the schema knows, and every tag a
// keyword names objects by is carried by a command of the same file.
void CheckShippedFile(const std::string& file) {
  CMarkup xml;
  // The ASSERT macros return from this helper only, not from the test that calls it, so a failure
  // in one file still lets the next file be checked.
  ASSERT_TRUE(xml.Load(kShippedSys + file)) << xml.GetError();
  CPrMgr schema;
  ASSERT_TRUE(schema.LoadFrom(xml)) << file;
  ASSERT_GT(schema.GetUnitCount(), 0) << file;
  ASSERT_GT(schema.GetObjectClassCount(), 0) << file << ": \"Objects\" read";

  // The raw attributes, read apart from the schema's reader.
  xml.ResetPos();
  // LoadFrom was given this same CMarkup object, so the walk has to start again from a reset
  // position. From here each IntoElem needs its OutOfElem, or the next FindElem searches at the
  // wrong level.
  ASSERT_TRUE(xml.FindElem("root"));
  xml.IntoElem();
  ASSERT_TRUE(xml.FindElem("Objects"));
  xml.IntoElem();
  int properties = 0;
  while (xml.FindElem("Object")) {
    const std::string command = xml.GetAttrib("Name");
    EXPECT_NE(schema.FindObjectClass(command), nullptr) << command;
    xml.IntoElem();
    // An object without this element has no keywords and is passed over; the inner IntoElem and
    // OutOfElem pair is then skipped as a whole, which keeps the levels balanced.
    if (xml.FindElem("Propertys")) {
      xml.IntoElem();
      while (xml.FindElem("Property")) {
        ++properties;
        const std::string keyword = command + " " + xml.GetAttrib("Name");
        const std::string type = xml.GetAttrib("Type");
        EXPECT_NE(CPrPropertyClass::GetValueType(type), CPrPropertyClass::Unknown) << keyword << ": " << type;
        const std::string si = xml.GetAttrib("SiUnits"), ip = xml.GetAttrib("IpUints");
        // A keyword may have no unit: an empty attribute is not looked up. The two unit systems
        // are checked apart, so one may be given without the other.
        if (!si.empty()) {
          EXPECT_NE(schema.FindUnitBySi(si), nullptr) << keyword << ": " << si;
        }
        if (!ip.empty()) {
          EXPECT_NE(schema.FindUnitByIp(ip), nullptr) << keyword << ": " << ip;
        }
        const std::string tag = xml.GetAttrib("ObjectList");
        // The tag is looked up only for keywords of the object list type. There even an empty tag
        // goes through the lookup, and one carrier is enough to pass.
        if (CPrPropertyClass::GetValueType(type) == CPrPropertyClass::ObjectList) {
          DStack<CPrObjectClass> carriers;
          schema.FindAllObjectClassByReference(tag, carriers);
          EXPECT_GT(carriers.Length(), 0) << keyword << ": no command carries " << tag;
        }
      }
      xml.OutOfElem();
    }
    xml.OutOfElem();
  }
  // Compares the raw walk with the sum over the schema's classes: two commands with 3 and 5
  // keywords must give 8 on both sides. A keyword the reader drops or adds shows up here, though
  // the lookups above would not notice it.
  EXPECT_EQ(properties, [&] {
    int n = 0;
    for (int i = 0; i < schema.GetObjectClassCount(); ++i)
      n += schema.GetObjectClass(i)->GetPropertyClassCount();
    return n;
  }()) << file << ": every keyword read";
}

TEST(IddSchemas, the_shipped_schemas_load_with_no_unknown_unit_or_type) {
  CheckShippedFile("SYSTEM_IDD.xml");
  CheckShippedFile("PLANT_IDD.xml");
  // The file is in code page 936, as its declaration says.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(kShippedSys + "SYSTEM_IDD.xml", bytes));
  EXPECT_NE(bytes.find("encoding=\"GB2312\""), std::string::npos);
  // The declaration alone does not prove how the bytes are encoded. The same word stored as UTF-8
  // would have other bytes, and this search would fail.
  EXPECT_NE(bytes.find(Cp936FromUtf8Lossy("日时间表")), std::string::npos);
}

TEST(IddSchemas, the_shipped_schemas_hold_the_commands_keywords_and_code_words_the_link_writes) {
  CMarkup sysXml, plantXml;
  ASSERT_TRUE(sysXml.Load(kShippedSys + "SYSTEM_IDD.xml"));
  ASSERT_TRUE(plantXml.Load(kShippedSys + "PLANT_IDD.xml"));
  CPrMgr sys, plant;
  ASSERT_TRUE(sys.LoadFrom(sysXml));
  ASSERT_TRUE(plant.LoadFrom(plantXml));
  const struct {
    const char* command;
    const char* keyword;
    CPrPropertyClass::TValueType type;
    // The complete set, not a selection: a code word added to the schema file needs its row
    // changed too. An empty set demands that the keyword has no code words.
    std::set<std::string> codeWords;
  } cases[] = {
      {"DAY-SCHEDULE", "TYPE", CPrPropertyClass::Choice, {"TEMP", "RADT", "FRACTION"}},
      {"DAY-SCHEDULE", "HOURS", CPrPropertyClass::Int, {}},
      {"DAY-SCHEDULE", "VALUES", CPrPropertyClass::Real, {}},
      {"WEEK-SCHEDULE", "DAYS", CPrPropertyClass::Text, {}},
      {"WEEK-SCHEDULE", "DAY-SCHEDULE", CPrPropertyClass::ObjectList, {}},
      {"SCHEDULE", "THRU", CPrPropertyClass::Date, {}},
      {"SCHEDULE", "WEEK-SCHEDULE", CPrPropertyClass::ObjectList, {}},
      {"DAY-RESET-SCH", "TYPE", CPrPropertyClass::Choice, {"TEMP"}},
      {"DAY-RESET-SCH", "SUPPLY-HI", CPrPropertyClass::Real, {}},
      {"DAY-RESET-SCH", "SUPPLY-LO", CPrPropertyClass::Real, {}},
      {"ZONE", "ZONE-CONTROL", CPrPropertyClass::ObjectList, {}},
      {"SYSTEM", "SYSTEM-TYPE", CPrPropertyClass::Choice, {"TPFC", "RESYS", "FPFC", "SUM", "PSZ"}},
      {"SYSTEM", "HEAT-SOURCE", CPrPropertyClass::Choice, {"HOT-WATER", "HEAT-PUMP"}},
  };
  for (const auto& c : cases) {
    const CPrObjectClass* cls = sys.FindObjectClass(c.command);
    ASSERT_NE(cls, nullptr) << c.command;
    EXPECT_TRUE(cls->IsNeedName()) << c.command << ": the input names its objects";
    const CPrPropertyClass* p = cls->FindPropertyClass(c.keyword);
    ASSERT_NE(p, nullptr) << c.command << " " << c.keyword;
    EXPECT_EQ(p->GetType(), c.type) << c.keyword;
    EXPECT_FALSE(p->GetChsName().empty()) << c.keyword;
    std::set<std::string> words;
    for (int i = 0; i < p->GetKeyCount(); ++i)
      words.insert(p->GetKey(i).GetName());
    EXPECT_EQ(words, c.codeWords) << c.command << " " << c.keyword;
  }
  // The table knows ZONE-CONTROL only as a keyword of ZONE; it must also exist as a command.
  EXPECT_NE(sys.FindObjectClass("ZONE-CONTROL"), nullptr);
  // The schedule keywords of the repeating groups and the type keywords the writer reads only.
  EXPECT_EQ(sys.FindObjectClass("DAY-SCHEDULE")->GetRepeatPropCount(), 2);
  // These chained lookups have no null check of their own. They rely on the DAY-SCHEDULE rows for
  // TYPE and HOURS, whose ASSERTs in the loop end the test first.
  EXPECT_FALSE(sys.FindObjectClass("DAY-SCHEDULE")->FindPropertyClass("TYPE")->IsOutputBdl());
  EXPECT_EQ(sys.FindObjectClass("DAY-SCHEDULE")->FindPropertyClass("HOURS")->GetMaxCount(), 2);
  // The two texts differ only in their first number, so the refusal of "0,24" comes from the 0
  // being out of range, not from the count or the separator.
  EXPECT_TRUE(sys.FindObjectClass("DAY-SCHEDULE")->FindPropertyClass("HOURS")->IsValidateValue("1,24"));
  EXPECT_FALSE(sys.FindObjectClass("DAY-SCHEDULE")->FindPropertyClass("HOURS")->IsValidateValue("0,24"));
  const CPrObjectClass* plantParameters = plant.FindObjectClass("PLANT-PARAMETERS");
  ASSERT_NE(plantParameters, nullptr);
  EXPECT_TRUE(plantParameters->IsUniqueObject());
  // The words around the objects in the input file are reserved.
  for (const char* word : {"END", "STOP", "COMPUTE", "INPUT", "SYSTEMS", "PLANT"}) {
    EXPECT_NE(sys.FindDefindedCKC(word), nullptr) << word;
    EXPECT_NE(plant.FindDefindedCKC(word), nullptr) << word;
  }
}

namespace {

// Every file below `folder` with its bytes.
std::map<std::string, std::string> FolderSnapshot(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string bytes;
    if (e.is_regular_file())
      ReadFileBytes(e.path().string(), bytes);
    // Folders are entered too, with empty bytes, so a newly created empty folder also makes two
    // snapshots differ.
    files[fs::relative(e.path(), folder).string()] = bytes;
  }
  return files;
}

} // namespace

TEST(IddSchemas, start_up_loads_both_schemas_of_the_installation_and_unload_empties_them) {
  TempInstall install;
  ASSERT_TRUE(install.CopyShipped("sys/SYSTEM_IDD.xml"));
  ASSERT_TRUE(install.CopyShipped("sys/PLANT_IDD.xml"));
  AdsOutCapture out;
  // Taken after the schemas are copied in and before the first load, so that any difference later
  // comes from loading.
  const auto installed = FolderSnapshot(install.Dir());
  LoadIddSchemas();
  EXPECT_EQ(CPrDoc::g_sPath, g_sAppRoot + "sys\\");
  EXPECT_NE(g_SystemPrMgr.FindObjectClass("DAY-SCHEDULE"), nullptr);
  EXPECT_NE(g_PlantPrMgr.FindObjectClass("PLANT-PARAMETERS"), nullptr);
  // The installation may not be writable: nothing is written there at start; the caches are the
  // user's.
  EXPECT_EQ(FolderSnapshot(install.Dir()), installed);
  // The manager's file name points into the installation, although the unchanged snapshot shows
  // that no such file was written there.
  EXPECT_EQ(g_SystemPrMgr.GetFileName(), g_sAppRoot + "sys\\SYSTEM_IDD.PrMgr");
  int caches = 0;
  for (const auto& e : fs::directory_iterator(GetUserCacheFolder()))
    caches += e.path().extension() == ".PrMgr";
  // A lower bound, since the user's cache folder may hold other files with this extension.
  EXPECT_GE(caches, 2);
  EXPECT_EQ(out.Text(), "");
  UnloadIddSchemas();
  EXPECT_TRUE(g_SystemPrMgr.IsEmpty());
  EXPECT_TRUE(g_PlantPrMgr.IsEmpty());
  EXPECT_EQ(CPrDoc::g_sPath, "");

  // Without the XML files the caches serve.
  install.Remove("sys/SYSTEM_IDD.xml");
  // Depends on the first load having left its cache. The unload in between emptied the manager, so
  // the command found below cannot be a leftover.
  LoadIddSchemas();
  EXPECT_NE(g_SystemPrMgr.FindObjectClass("DAY-SCHEDULE"), nullptr);
  UnloadIddSchemas();
}

TEST(IddSchemas, a_schema_that_does_not_load_is_reported_only_for_a_total_energy_project) {
  TempInstall install;
  // Only the plant schema is installed, so the system schema is the one that fails in the first
  // two loads.
  ASSERT_TRUE(install.CopyShipped("sys/PLANT_IDD.xml"));
  AdsOutCapture out;
  LoadIddSchemas();
  UnloadIddSchemas();
  EXPECT_EQ(out.Text(), "") << "no working set current";

  TWorkSet ws;
  ws.SetEnType(35); // total energy by DOE-2
  // Guards the premise: if this type did not count as total energy, the missing message would be
  // blamed on the loading.
  ASSERT_TRUE(ws.DoDoeCalcToltalEnergy());
  SetCurWorkSet(&ws);
  // Declared after ws and therefore run before ws is destroyed, also when an ASSERT leaves early;
  // the global pointer never outlives the object.
  OnScopeExit notCurrent([] { SetCurWorkSet(nullptr); });
  LoadIddSchemas();
  UnloadIddSchemas();
  EXPECT_EQ(out.Text(), "\n 未能加载系统配置模板!");
  // Without the XML file and without a cache (the installation's or the user's) nothing serves.
  install.Remove("sys/PLANT_IDD.xml");
  install.Remove("sys/PLANT_IDD.PrMgr");
  for (const auto& e : fs::directory_iterator(GetUserCacheFolder()))
    if (e.path().filename().string().rfind("PLANT_IDD", 0) == 0)
      fs::remove(e.path());
  LoadIddSchemas();
  UnloadIddSchemas();
  // The capture accumulates: nothing from the first load, one line from the second, then two from
  // the third, system before plant.
  EXPECT_EQ(out.Text(), "\n 未能加载系统配置模板!\n 未能加载系统配置模板!\n 未能加载机房配置模板!");
}

// Through the host, on a copy of the installation: BSWY writes the pages of both schemas into the
// user's cache, with the style sheet they link, and leaves the installation as it was.
TEST(IddSchemas, BSWY_writes_the_documentation_of_both_schemas_through_the_host) {
  CScratchFolder dir;
  const fs::path data = fs::path(dir.Path()) / "data";
  testsupport::CopyDataFolder(fs::path(VESK_SOURCE_DIR) / "data", data);
  // Pages a run in the source tree may have left are not part of the installation.
  for (const char* generated : {"sys/html/SYSTEM_IDD", "sys/html/PLANT_IDD"})
    fs::remove_all(data / generated);
  // Listed after the generated pages are removed, so their removal is not taken for a change made
  // by the run.
  const auto before = testsupport::InstallationListing(data);
  const HostProcess run = RunHost("-c \"BSWY\"", dir.Path(), data.string().c_str());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(testsupport::ListingChanges(before, testsupport::InstallationListing(data)), "");
  const std::string marker = "说明页写在：";
  const size_t at = run.out.find(marker);
  ASSERT_NE(at, std::string::npos) << run.out;
  // Takes the text from the end of the marker to the end of its line. With the marker at 10, 18
  // bytes long, and the line break at 60, it starts at 28 and takes 32 bytes. Without a line break
  // the length is huge and substr stops at the end of the output.
  const std::string written = run.out.substr(at + marker.size(), run.out.find_first_of("\r\n", at) - at - marker.size());
  const fs::path html(written);
  // rfind with position 0 is a prefix test: the path must begin with the private folder, not
  // merely contain it.
  EXPECT_EQ(html.string().rfind(testsupport::PrivateWorldFolder(), 0), 0u) << "the pages stay in the test's own world: " << html;
  EXPECT_EQ(written.find(data.string()), std::string::npos) << written;
  const fs::path sysPages = html / "SYSTEM_IDD";
  const fs::path plantPages = html / "PLANT_IDD";
  // A schema's main page bears the schema's name, a command's page the command's, and a keyword's
  // page joins command and keyword with two hyphens.
  for (const fs::path& page : {sysPages / "SYSTEM_IDD.htm", sysPages / "SYSTEM.htm", sysPages / "DAY-SCHEDULE.htm",
                               sysPages / "SYSTEM--HEAT-SOURCE.htm", plantPages / "PLANT_IDD.htm",
                               plantPages / "PLANT-PARAMETERS.htm"})
    EXPECT_TRUE(fs::is_regular_file(page)) << page;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes((sysPages / "SYSTEM--HEAT-SOURCE.htm").string(), bytes));
  // The page is stored in code page 936, while the literals searched for are UTF-8, so it is
  // converted first.
  const std::string page = Utf8FromCp936(bytes);
  // The title shows the keyword HEAT-SOURCE with a space for its hyphen. Tabs, spaces and CRLF
  // belong to the match, so a change of layout fails here as well.
  EXPECT_NE(page.find("\t<title>HEAT SOURCE</title>\r\n"), std::string::npos) << page;
  EXPECT_NE(page.find("                    热泵</td>\r\n"), std::string::npos) << page;
  std::string shipped, copied;
  ASSERT_TRUE(ReadFileBytes((data / "sys" / "html" / "support" / "qel.css").string(), shipped));
  ASSERT_TRUE(ReadFileBytes((html / "support" / "qel.css").string(), copied));
  EXPECT_EQ(copied, shipped);
}

} // namespace

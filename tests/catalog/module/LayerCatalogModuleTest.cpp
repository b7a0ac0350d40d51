// LayerCatalogModuleTest.cpp - the plug-in loaded by the host: its command group with the one
// command that is there, the editing switch, "GetMatFromCurMatLib" called by name, the drawing
// configuration's mode word, the judge list made once, and what unload writes.
#include "catalog/CatalogFixture.h"

#include "module/LayerCatalogModule.h"
#include "module/LibDialogs.h"
#include "module/LibFolders.h"
#include "grids/TMatGrid.h"

#include "app/CurWorkSet.h"
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "draftkernel/TDbConfig.h"

#include "cad/AcApDocManager.h"
#include "cad/AcEdCommandStack.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/AcutResbuf.h"
#include "cad/AdsCodes.h"
#include "cad/EdCommandLine.h"
#include "cad/EdLisp.h"
#include "cad/EdResponder.h"

#include "base/AdsOut.h"
#include "base/Text.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh drawing with LayerCatalog loaded; both go at the end, and the module state is as before.
class CatalogModule : public CatalogRoot {
protected:
  // The current drawing is noted before newDocument, because TearDown needs it to know which one
  // to keep. The asserts stop a test early when the drawing or the module is not there, as the
  // tests rely on both.
  void SetUp() override {
    CatalogRoot::SetUp();
    previous = acDocManager->curDocument();
    doc = acDocManager->newDocument();
    ASSERT_NE(doc, nullptr);
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(LAYER_CATALOG_PLUGIN, false));
  }
  // The module goes first, while its drawing is still open and before the base class tears down,
  // since unloading may write the last material folder into the library's ini file. The loop then
  // closes whatever drawings a test opened besides the noted one, so a test need not close its own
  // second drawing.
  void TearDown() override {
    acrxDynamicLinker->unloadModule(LAYER_CATALOG_PLUGIN);
    for (AcApDocument* d : acDocManager->documents())
      if (d != previous)
        acDocManager->closeDocument(d);
    if (previous)
      acDocManager->setCurDocument(previous);
    CatalogRoot::TearDown();
  }
  AcApDocument* previous = nullptr;
  AcApDocument* doc = nullptr;
  // As members these three are set before SetUp and destroyed after TearDown. The module is thus
  // loaded with the switch off and no folders set, and the unload in TearDown still sees the
  // values a test left in them.
  ScopedValue<bool> editing{g_bEditLib, false};
  ScopedValue<std::string> matDir{g_sMatLibDir, std::string()};
  ScopedValue<std::string> structDir{g_sStructLibDir, std::string()};
};

// One atom of a result chain as text: "5005:id", "5001:0.81".
std::vector<std::string> Atoms(const resbuf* rb) {
  // A null chain gives an empty vector, which is how the tests recognise nil. Reals go through
  // std::to_string and so carry six decimals: 0.81 becomes "5001:0.810000". An atom of another
  // type leaves just its type code, enough to make a comparison fail.
  std::vector<std::string> out;
  for (; rb; rb = rb->rbnext) {
    if (rb->restype == RTSTR)
      out.push_back("5005:" + std::string(rb->resval.rstring));
    else if (rb->restype == RTREAL)
      out.push_back("5001:" + std::to_string(rb->resval.rreal));
    else
      out.push_back(std::to_string(rb->restype));
  }
  return out;
}

// Calls "GetMatFromCurMatLib" by name; `arg` null calls it without arguments.
std::vector<std::string> GetMat(const char* arg, int* status = nullptr) {
  // The function's name is the first string of the list and its arguments follow; the 0 ends the
  // list. Without an argument the list holds the name alone.
  resbuf* args = arg ? acutBuildList(RTSTR, "GetMatFromCurMatLib", RTSTR, arg, 0)
                     : acutBuildList(RTSTR, "GetMatFromCurMatLib", 0);
  resbuf* result = nullptr;
  const int rc = acedInvoke(args, &result);
  if (status)
    *status = rc;
  acutRelRb(args);
  // Atoms copies the strings, so the chain can be released before the vector is returned.
  std::vector<std::string> atoms = Atoms(result);
  acutRelRb(result);
  return atoms;
}

// The parameters are not in the order of the answer: density comes third here but is atom 6 of the
// result, while conductivity is atom 2 and the hatch atom 3. The tests pass the new object
// straight to Append and never delete it themselves.
TMaterial* Material(const char* id, const char* name, double density, double cond, double c, double s, double mu,
                    const char* hatch, const char* remark) {
  auto* m = new TMaterial(name);
  m->SetId(id);
  m->SetDensity(density);
  m->SetConductivity(cond);
  m->SetSpecificHeat(c);
  m->SetHeatStoreCoef(s);
  m->SetInfiltrate(mu);
  m->SetHatch(hatch);
  m->SetRemark(remark);
  return m;
}

} // namespace

TEST_F(CatalogModule, the_group_holds_the_commands_built_and_their_lisp_functions_per_drawing) {
  const std::vector<AcEdCommand> cmds = acedRegCmds()->commandsOf("LayerCatalog");
  std::vector<std::string> names;
  for (const AcEdCommand& c : cmds) {
    names.push_back(c.globalName);
    EXPECT_EQ(c.commandFlags, 0);
  }
  // Comparing whole vectors checks the order of registration too, and an additional or missing
  // command fails the test.
  EXPECT_EQ(names, (std::vector<std::string>{"CZGZ", "GCGZ", "GZK", "CLK", "XGZK", "XCLK", "ModiCLKCode", "GXGZ",
                                              "GXGZ2", "EditLib"}));
  for (const char* defined : {"GetMatFromCurMatLib", "GetMatFromLib", "GetMatFromWorkMat", "DoWorkStructLibActivePage"})
    EXPECT_TRUE(EdLispFunctionDefined(defined)) << defined;
  // Lisp functions belong to a drawing, so one opened after the module was loaded has to be given
  // them as well.
  AcApDocument* second = acDocManager->newDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(EdLispFunctionDefined("GetMatFromCurMatLib")) << "second drawing";
  // Unload takes group and functions away.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(LAYER_CATALOG_PLUGIN));
  EXPECT_FALSE(acedRegCmds()->hasGroup("LayerCatalog"));
  EXPECT_FALSE(EdLispFunctionDefined("GetMatFromCurMatLib"));
  AdsOutCapture quiet;
  // Loaded again so that TearDown finds the module as SetUp left it.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(LAYER_CATALOG_PLUGIN, false));
}

TEST_F(CatalogModule, editlib_toggles_the_switch_and_says_so) {
  AdsOutCapture out;
  EXPECT_EQ(EdRunCommand("EditLib"), RTNORM);
  EXPECT_TRUE(g_bEditLib);
  // Written in capitals this time, so the lookup has to ignore case, and the second run must
  // switch back.
  EXPECT_EQ(EdRunCommand("EDITLIB"), RTNORM);
  EXPECT_FALSE(g_bEditLib);
  EXPECT_EQ(out.Text(), "\n 编辑构造库材料库：开启\n 编辑构造库材料库：关闭");
}

TEST_F(CatalogModule, getmatfromcurmatlib_answers_the_first_exact_id_and_name) {
  TWorkSet ws;
  // Two materials share the id 7 and two share the name 水泥砂浆, so neither part alone settles the
  // answer. "9#石灰砂浆" joins the id of one material with the name of another and must find nothing.
  ASSERT_TRUE(ws.m_matLib.Append(Material("7", "水泥砂浆", 1800, 0.93, 1050, 11.37, 0.021, "AR-SAND", "来源：表"),
                                 TPath("砂浆\\水泥砂浆"), false));
  ASSERT_TRUE(ws.m_matLib.Append(Material("7", "石灰砂浆", 1600, 0.81, 1050, 10.07, 0.044, "", ""),
                                 TPath("砂浆\\石灰砂浆"), false));
  ASSERT_TRUE(ws.m_matLib.Append(Material("9", "水泥砂浆", 1, 2, 3, 4, 0.5, "", ""), TPath("其他\\水泥砂浆"), false));
  // The working set is reached through a global pointer and ws lives on the stack, so the former
  // pointer has to be put back before the test ends.
  TWorkSet* before = GetCurWorkSet();
  SetCurWorkSet(&ws);
  int status = 0;
  EXPECT_EQ(GetMat("7#石灰砂浆", &status),
            (std::vector<std::string>{"5005:7", "5005:石灰砂浆", "5001:0.810000", "5005:", "5001:0.044000",
                                      "5001:10.070000", "5001:1600.000000", "5001:1050.000000", "5005:"}));
  EXPECT_EQ(status, RTNORM);
  // Same id as before with the other name: density 1800 at index 6 tells this material from the
  // third one, which has the same name but density 1.
  const std::vector<std::string> first = GetMat("7#水泥砂浆");
  ASSERT_EQ(first.size(), 9u);
  EXPECT_EQ(first[3], "5005:AR-SAND");
  EXPECT_EQ(first[6], "5001:1800.000000");
  EXPECT_EQ(first[8], "5005:来源：表");
  // Nil: three parts, one part, a right id with another name, a name in another case, no argument.
  for (const char* arg : {"7#水泥砂浆#x", "7", "9#石灰砂浆", "", "#"})
    EXPECT_TRUE(GetMat(arg).empty()) << arg;
  EXPECT_TRUE(GetMat(nullptr, &status).empty());
  EXPECT_EQ(status, RTNORM) << "the host answers the call; the result is nil";
  SetCurWorkSet(nullptr);
  EXPECT_TRUE(GetMat("7#石灰砂浆").empty()) << "no working set";
  SetCurWorkSet(before);
}

TEST_F(CatalogModule, the_sheet_returns_a_chosen_project_material_and_nothing_when_left) {
  TWorkSet ws;
  ASSERT_TRUE(ws.m_matLib.Append(Material("7", "水泥砂浆", 1800, 0.93, 1050, 11.37, 0.021, "AR-SAND", "来源：表"),
                                 TPath("砂浆\\水泥砂浆"), false));
  ASSERT_TRUE(ws.m_matLib.Append(Material("9", "石灰砂浆", 1600, 0.81, 1050, 10.07, 0.044, "", ""),
                                 TPath("砂浆\\石灰砂浆"), false));
  TWorkSet* before = GetCurWorkSet();
  SetCurWorkSet(&ws);
  // The dialog opens and closes inside acedInvoke, so its answers must be in place beforehand and
  // the responder scope must outlast the call. No script lines may remain: leftovers would mean
  // that the dialog ended early or never opened. The optional count reports the steps the dialog
  // did not accept.
  auto invoke = [](const char* func, const char* arg, const std::string& script, int* errors = nullptr) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    resbuf* args = acutBuildList(RTSTR, func, RTSTR, arg, 0);
    resbuf* result = nullptr;
    acedInvoke(args, &result);
    acutRelRb(args);
    std::vector<std::string> atoms = Atoms(result);
    acutRelRb(result);
    EXPECT_EQ(lines.Remaining(), 0u) << script;
    if (errors)
      *errors = responder.Errors();
    return atoms;
  };
  // Left with "返回": nil, the working set as it was.
  EXPECT_TRUE(invoke("GetMatFromWorkMat", "9", "press 1110\n").empty());
  ASSERT_NE(ws.m_matLib.FindMatByID("9"), nullptr);
  // The preselected material taken with "选择".
  const std::vector<std::string> chosen = invoke("GetMatFromWorkMat", "9", "press 1109\n");
  ASSERT_EQ(chosen.size(), 9u);
  EXPECT_EQ(chosen[0], "5005:9");
  EXPECT_EQ(chosen[1], "5005:石灰砂浆");
  // The sheet opens on the page named: "参数检查" can be ticked on the materials page only.
  int errors = -1;
  // Cancel gives nil here, so the page has to be told from the error count: the control 12040 can
  // be pressed on the page 材料, which gives 0 errors.
  EXPECT_TRUE(invoke("DoWorkStructLibActivePage", "材料", "press 12040\nCancel\n", &errors).empty());
  EXPECT_EQ(errors, 0);
  // The same script on another page gives one error for the press, and the Cancel after it still
  // closes the sheet.
  invoke("DoWorkStructLibActivePage", "外围护", "press 12040\nCancel\n", &errors);
  EXPECT_EQ(errors, 1);
  SetCurWorkSet(before);
}

TEST_F(CatalogModule, the_mode_word_is_written_only_into_an_existing_record) {
  // Checked before AddDwgGlobal, since afterwards a call that wrongly adds a record could no
  // longer be told from one that leaves the drawing alone.
  EXPECT_FALSE(SetDwgConfigMode(1, nullptr)) << "no configuration record";
  EXPECT_EQ(GetDwgGlobal(), nullptr) << "none was added";
  ASSERT_TRUE(AddDwgGlobal());
  EXPECT_TRUE(SetDwgConfigMode(1, nullptr));
  EXPECT_EQ(GetDwgGlobal()->GetMode(), 1);
  // This time the database is named instead of null. The value changes from 1 to 3, so the earlier
  // write cannot satisfy the check.
  EXPECT_TRUE(SetDwgConfigMode(3, doc->database()));
  EXPECT_EQ(GetDwgGlobal(doc->database())->GetMode(), 3);
}

TEST_F(CatalogModule, the_judge_list_is_made_once_and_unload_deletes_it) {
  MakeLib("A");
  // Loading the module does not make the list; the first EnsureJudgeUsedMatLib does.
  ASSERT_EQ(g_pJudgeUsedMatLib, nullptr);
  EnsureJudgeUsedMatLib();
  ASSERT_NE(g_pJudgeUsedMatLib, nullptr);
  CJudgeUsedMatLibCls* made = g_pJudgeUsedMatLib;
  EXPECT_EQ(made->m_list.Length(), 1);
  // With this second library a rebuilt list would have length 2, so the length 1 below shows that
  // the call did not scan again. The pointer comparison shows that the object was not replaced
  // either.
  MakeLib("B");
  EnsureJudgeUsedMatLib();
  EXPECT_EQ(g_pJudgeUsedMatLib, made);
  EXPECT_EQ(made->m_list.Length(), 1) << "later calls do nothing";
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(LAYER_CATALOG_PLUGIN));
  EXPECT_EQ(g_pJudgeUsedMatLib, nullptr);
  AdsOutCapture quiet;
  ASSERT_TRUE(acrxDynamicLinker->loadModule(LAYER_CATALOG_PLUGIN, false));
}

TEST_F(CatalogModule, unload_remembers_the_material_folder_below_the_root) {
  WriteText(Lib("LibConfigW.ini"), "[材料库类别]\nLastCurLib=常用\n");
  // A null in written means that unloading must leave the entry alone, so 常用 is expected to
  // survive. Otherwise it is the folder relative to the library root, with backslashes and no
  // trailing separator: ".../用户/甲//" becomes "用户\甲".
  const struct {
    std::string folder;
    const char* written;
  } cases[] = {
      {GetLibRoot() + "公共库\\X\\", "公共库\\X"},
      {m_dir + "/NEWSTRUCTLIB/用户/甲//", "用户\\甲"}, // other case, POSIX separators
      {m_dir + "/other/X\\", nullptr},                 // outside the root: nothing
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // Written afresh in each round; otherwise the entry from the round before would still stand
    // when a case expects 常用.
    WriteText(Lib("LibConfigW.ini"), "[材料库类别]\nLastCurLib=常用\n");
    // Has to be set before the unload, which is the step that reads it.
    g_sMatLibDir = c.folder;
    ASSERT_TRUE(acrxDynamicLinker->unloadModule(LAYER_CATALOG_PLUGIN));
    EXPECT_EQ(GetLastCurLib(), c.written ? c.written : "常用") << c.folder;
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(LAYER_CATALOG_PLUGIN, false));
  }
  g_sMatLibDir.clear();
}

namespace {

// Record 0 of a table as dbfdump (shapelib) reads it: field name to value, blanks trimmed.
std::map<std::string, std::string> FirstRecord(const std::string& path) {
  std::map<std::string, std::string> out;
  // pclose as the deleter closes the pipe on each way out. Error output is dropped, so when
  // dbfdump is missing the text is empty, the map stays empty and the caller's ASSERT_FALSE
  // reports it.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("dbfdump -m '" + path + "' 2>/dev/null").c_str(), "r"), pclose);
  if (!pipe)
    return out;
  // The output is gathered completely before decoding, because a two-byte CP936 character may be
  // split between two reads of the buffer.
  std::string bytes;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
    bytes.append(buf.data(), n);
  int records = 0;
  for (const std::string& line : Split(Utf8FromCp936(bytes), "\n", false)) {
    // The counter reaches 2 at the second "Record:" line and ends the loop there, so fields of
    // later records cannot overwrite those of the first.
    if (line.rfind("Record:", 0) == 0 && ++records > 1)
      break;
    // Split at the first ": ", so a value may contain one itself: "密度: 1800" is stored as 密度 with
    // "1800". Lines without that separator are skipped.
    const size_t colon = line.find(": ");
    if (colon != std::string::npos)
      out[line.substr(0, colon)] = Trim(line.substr(colon + 2));
  }
  return out;
}

} // namespace

TEST_F(CatalogModule, getmatfromcurmatlib_on_the_starter_table_matches_its_first_record) {
  // The same table is read twice, by dbfdump for the expected values and by OpenMatLib for the
  // answer, so an error in our reader cannot hide in both.
  const std::string table = std::string(VESK_DATA_DIR) + "/StrucLib/MATERIAL.DBF";
  std::map<std::string, std::string> row = FirstRecord(table);
  ASSERT_FALSE(row.empty()) << "dbfdump (shapelib) reads the table";
  TWorkSet ws;
  ASSERT_TRUE(ws.m_matLib.OpenMatLib(table));
  TWorkSet* before = GetCurWorkSet();
  SetCurWorkSet(&ws);
  // The name column holds the category path as well; its last part is the material's own name, as
  // in "砂浆\水泥砂浆", which gives 水泥砂浆.
  const std::string name = Split(row["名称"], "\\").back();
  resbuf* args = acutBuildList(RTSTR, "GetMatFromCurMatLib", RTSTR, row["编号"] + "#" + name, 0);
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(args);
  std::vector<const resbuf*> atoms;
  for (const resbuf* rb = result; rb; rb = rb->rbnext)
    atoms.push_back(rb);
  // An assert rather than an expectation, because the checks below index up to atom 8.
  ASSERT_EQ(atoms.size(), 9u);
  const int types[9] = {RTSTR, RTSTR, RTREAL, RTSTR, RTREAL, RTREAL, RTREAL, RTREAL, RTSTR};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(atoms[static_cast<size_t>(i)]->restype, types[i]) << i;
  EXPECT_EQ(std::string(atoms[0]->resval.rstring), row["编号"]);
  EXPECT_EQ(std::string(atoms[1]->resval.rstring), name);
  // A field missing from the map would come back as an empty string, on which std::stod throws, so
  // the numeric columns must be filled in the first record.
  EXPECT_NEAR(atoms[2]->resval.rreal, std::stod(row["导热系数"]), 1e-9);
  EXPECT_EQ(std::string(atoms[3]->resval.rstring), row["填充图案"]);
  EXPECT_NEAR(atoms[4]->resval.rreal, std::stod(row["渗透系数"]), 1e-6);
  EXPECT_NEAR(atoms[5]->resval.rreal, std::stod(row["蓄热系数"]), 1e-5);
  EXPECT_NEAR(atoms[6]->resval.rreal, std::stod(row["密度"]), 1e-9);
  EXPECT_NEAR(atoms[7]->resval.rreal, std::stod(row["定压比热"]), 1e-9);
  EXPECT_EQ(std::string(atoms[8]->resval.rstring), row["备注"]);
  // Released only now, since the collected pointers lead into this chain.
  acutRelRb(result);
  SetCurWorkSet(before);
}

TEST_F(CatalogModule, getmatfromlib_answers_the_five_atoms_of_the_material_picked_in_the_browser) {
  const std::string folder = GetLibRoot() + "用户库\\";
  std::filesystem::create_directories(Lib("用户库"));
  ASSERT_TRUE(CreateEmptyMatLib(folder + "MATERIAL.DBF"));
  {
    // The library goes out of scope before the browser opens, so what is picked later comes from
    // the saved table.
    TMatLib lib;
    ASSERT_TRUE(lib.Append(Material("3", "水泥砂浆", 1800, 0.93, 1050, 11.37, 0.021, "AR-SAND", ""), TPath("砂浆\\水泥砂浆"), false));
    ASSERT_TRUE(lib.Append(Material("4", "石灰砂浆", 1600, 0.81, 1050, 10.07, 0.044, "", ""), TPath("砂浆\\石灰砂浆"), false));
    ASSERT_TRUE(lib.Save(folder + "MATERIAL.DBF", true));
  }
  // g_MatLib is not among the values the fixture restores, so the test keeps a copy and puts it
  // back at the end.
  const TMatLib savedLib = g_MatLib;
  g_sMatLibDir = folder;
  // Row 0 is the category 砂浆, row 2 石灰砂浆; "选定" ends the browser with OK.
  CUiTextLines lines("cell 1059 2 0\npress 37000\n");
  CUiScriptResponder responder(lines);
  CUiResponderScope scope(&responder);
  // "x" is neither an id nor a name in the table; the answer depends on the row picked.
  resbuf* args = acutBuildList(RTSTR, "GetMatFromLib", RTSTR, "x", 0);
  resbuf* result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  acutRelRb(args);
  // These are the first five atoms of the GetMatFromCurMatLib answer, in the same order: id, name,
  // conductivity, hatch, infiltration.
  EXPECT_EQ(Atoms(result), (std::vector<std::string>{"5005:4", "5005:石灰砂浆", "5001:0.810000", "5005:", "5001:0.044000"}));
  acutRelRb(result);
  EXPECT_EQ(lines.Remaining(), 0u);
  // Closed without a pick: nil.
  lines.AppendText("close\n");
  args = acutBuildList(RTSTR, "GetMatFromLib", RTSTR, "x", 0);
  // The old chain has been released, so the pointer is reset before the next call and the null
  // check below means nil.
  result = nullptr;
  EXPECT_EQ(acedInvoke(args, &result), RTNORM);
  EXPECT_EQ(result, nullptr);
  acutRelRb(args);
  g_MatLib = savedLib;
}

TEST_F(CatalogModule, the_hatch_pattern_comes_from_patterndepot_and_enter_keeps_the_current_one) {
  AdsOutCapture out;
  {
    // One answer for each call in turn: a name, a bare Enter and a cancel. Enter returns the
    // current pattern while cancel returns an empty string, so a caller can tell them apart.
    EdFeedScope answers({"ANSI31", "", "^C"});
    EXPECT_EQ(TMatGrid::PickHatchPattern("AR-SAND"), "ANSI31");
    EXPECT_EQ(TMatGrid::PickHatchPattern("AR-SAND"), "AR-SAND");
    EXPECT_EQ(TMatGrid::PickHatchPattern("AR-SAND"), "") << "cancelled: no answer";
  }
  EXPECT_NE(out.Text().find("填充图案名称 <AR-SAND>"), std::string::npos) << out.Text();
  // The test never loads PatternDepot itself; that the unload succeeds shows it was loaded along
  // the way, and it is taken away again here.
  EXPECT_TRUE(acrxDynamicLinker->unloadModule("PatternDepot"));
}

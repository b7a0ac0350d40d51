// ModelOutputCmdsTest.cpp - the model output, working-set data and help commands: the openable
// shares asked for every labelled external window, the coating resistances taken out and put back,
// the weather table exported to text, the command groups of a name, the help page, and one line
// (nothing read through a null working set) when no working set is current.
//
// Commands that need the working set of an opened drawing run in cadhost as a user runs them; the
// others run in this process with a scripted command line, where the working set, the command
// groups and the shell calls can be looked at.
#include "app/ModelOutputCmds.h"

#include "app/CoreCommands.h"
#include "app/CurWorkSet.h"
#include "app/SettingsLink.h"
#include "support/DataRoot.h"

#include "core/app/AppTestUtil.h"
#include "core/settings/SettingsTestUtil.h"
#include "host/cases/HostProcess.h"
#include "platform/cad/EdTestScript.h"

#include "library/TMatStruct.h"

#include "CQxcs.h"
#include "settings/COpeningType.h"
#include "settings/CStructDatEx.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbExtents.h"
#include "cad/AcDbLayerTable.h"
#include "cad/AcDbLayerTableRecord.h"
#include "cad/AcDbRegion.h"
#include "cad/AcEdCommandStack.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbFloorFrame.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/TDbSlopeRoof.h"
#include "draftkernel/TDbWall.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"
#include "ui/ShellExecute.h"
#include "ui/UiDefs.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/NumberText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const kNoWorkSet = "\n没有当前工作集，请先打开或新建图形!";

// Every occurrence of `text` in `out`, counted.
size_t Count(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + text.size()))
    ++n;
  return n;
}

// ---- the export name of a weather table ----------------------------------------------------

TEST(WeaTextPath, replaces_the_extension_of_the_last_component_by_txt) {
  const std::pair<const char*, const char*> cases[] = {
      {"weadata.dbf", "weadata.txt"},
      {"/data/sys/WeaData.DBF", "/data/sys/WeaData.txt"},
      {"/data/weadata", "/data/weadata.txt"},         // no extension: one is added, nothing cut
      {"/data/city", "/data/city.txt"},               // letters of "dbf" or "txt" at the end stay
      {"/data.v2/weadata", "/data.v2/weadata.txt"},   // a dot in a folder is no extension
      {"C:\\data.v2\\wea", "C:\\data.v2\\wea.txt"},
      {"/data/wea.2024.dbf", "/data/wea.2024.txt"},
      {"/data/weadata.", "/data/weadata.txt"},
      {"/data/wea.x", "/data/wea.txt"},
  };
  for (const auto& [in, want] : cases)
    EXPECT_EQ(WeaTextPath(in), want) << in;
}

// ---- DCQXSJ ---------------------------------------------------------------------------------

// The cities of the weather table's source, in table order.
std::vector<std::string> SourceCities() {
  std::string text;
  EXPECT_TRUE(ReadFileBytes(kDataRoot + "/sys/src/WeaData.csv", text));
  std::vector<std::string> cities;
  bool header = true;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line[0] == '#')
      continue;
    if (header) {
      header = false;
      continue;
    }
    const size_t a = line.find(',');
    const size_t b = line.find(',', a + 1);
    const size_t c = line.find(',', b + 1);
    cities.push_back(line.substr(b + 1, c - b - 1)); // v2
  }
  return cities;
}

class WeatherExport : public ::testing::Test {
protected:
  // Runs "DCQXSJ" with the dialog answers of `script`; the message boxes it showed.
  std::vector<MessageBoxCall> Run(const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    MessageBoxRecorder boxes;
    ExportWeaDataCmd();
    return boxes.Calls();
  }
  std::string Copy(const char* from, const char* name) {
    const std::string to = m_dir.Path() + name;
    std::filesystem::copy_file(kDataRoot + "/sys/" + from, to);
    return to;
  }
  CScratchFolder m_dir;
};

TEST_F(WeatherExport, writes_one_cp936_line_per_city_and_replaces_the_file_on_a_second_run) {
  const std::string table = Copy("WeaData.dbf", "weadata.dbf");
  const std::string text = m_dir.Path() + "weadata.txt";
  const std::vector<MessageBoxCall> boxes = Run("file " + table + "\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "成功导出到：" + text);

  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(text, bytes));
  std::string utf8;
  ASSERT_TRUE(Utf8FromCp936Strict(bytes, utf8)) << "the file is code page 936";
  const std::vector<std::string> cities = SourceCities();
  ASSERT_FALSE(cities.empty());
  size_t start = 0;
  size_t lines = 0;
  for (size_t end; (end = utf8.find("\r\n", start)) != std::string::npos; start = end + 2, ++lines) {
    ASSERT_LT(lines, cities.size());
    EXPECT_NE(utf8.substr(start, end - start).find(cities[lines]), std::string::npos)
        << "line " << lines << " names " << cities[lines];
  }
  EXPECT_EQ(lines, cities.size());
  EXPECT_EQ(start, utf8.size()) << "every line ends with a line break";

  // The second run replaces the file with the same text: it is not longer.
  ASSERT_TRUE(WriteFileAtomic(text, bytes + std::string(4096, 'x')));
  ASSERT_EQ(Run("file " + table + "\n").size(), 1u);
  std::string again;
  ASSERT_TRUE(ReadFileBytes(text, again));
  EXPECT_EQ(again, bytes);
}

TEST_F(WeatherExport, a_cancel_another_table_or_an_unwritable_output_export_nothing) {
  const std::string table = Copy("WeaData.dbf", "wea.dbf");
  const std::string other = Copy("VaporPress.dbf", "vapor.dbf");
  // The text file of "wea.dbf" cannot be written: a folder stands in its place.
  std::filesystem::create_directory(m_dir.Path() + "wea.txt");
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"cancelled", "file\n"},
      {"not a weather table", "file " + other + "\n"},
      {"not a table at all", "file " + m_dir.Path() + "missing.dbf\n"},
      {"unwritable output", "file " + table + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<MessageBoxCall> boxes = Run(c.script);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "没有成功导出！");
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir.Path() + "vapor.txt"));
  EXPECT_TRUE(std::filesystem::is_directory(m_dir.Path() + "wea.txt"));
  for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path() << " left behind";
}

// ---- the working-set commands in this process ------------------------------------------------

// The shell's settings provider and a working set of its own current for one test.
class WorkSetCommands : public ::testing::Test {
protected:
  void SetUp() override {
    m_previousContext = g_SettingsContext.Install(&CoreSettingsLink());
    m_previousWorkSet = GetCurWorkSet();
  }
  void TearDown() override {
    SetCurWorkSet(m_previousWorkSet);
    g_SettingsContext.Install(m_previousContext);
  }
  TempInstall m_install;
  ISettingsContext* m_previousContext = nullptr;
  TWorkSet* m_previousWorkSet = nullptr;
};

TEST_F(WorkSetCommands, without_a_working_set_each_prints_one_line_and_changes_nothing) {
  SetCurWorkSet(nullptr);
  const std::string before = SavedRouExtRXml();
  const struct {
    const char* name;
    void (*handler)();
  } commands[] = {
      {"TWinType", TWinTypeCmd},
      {"TDumpWsWea", TDumpWsWeaCmd},
      {"ClearRouExtR", ClearRouExtRCmd},
      {"RestoreRouExtR", RestoreRouExtRCmd},
  };
  for (const auto& c : commands) {
    EdTestScript script;
    c.handler();
    EXPECT_EQ(script.Output(), kNoWorkSet) << c.name;
  }
  EXPECT_EQ(SavedRouExtRXml(), before) << "the slot keeps what it held";
}

// The coating resistance of the first external wall construction (m²·K/W), 0 when it has none.
double CoatingR(TWorkSet& ws) {
  const CStructDatEx* ex = ws.m_structLib.IndexStruct(0, "外墙")->GetExData();
  return ex && ex->ByRou() ? ex->GetExRValue() : 0.0;
}

TEST_F(WorkSetCommands, clear_and_restore_twice_each_keep_and_give_back_the_coating_resistances) {
  TWorkSet ws;
  TMatStruct* wall = ws.m_structLib.IndexStruct(0, "外墙");
  ASSERT_NE(wall, nullptr);
  auto* ex = new CStructDatEx(wall->GetId(), 0);
  ex->SetExR("0.25(反射隔热涂料ρ=0.4)");
  wall->SetExData(ex);
  ASSERT_DOUBLE_EQ(CoatingR(ws), 0.25);
  SetCurWorkSet(&ws);
  EdTestScript script;

  ClearRouExtRCmd();
  EXPECT_EQ(CoatingR(ws), 0.0);
  const std::string kept = SavedRouExtRXml();
  EXPECT_NE(kept.find("<Root>"), std::string::npos) << kept;

  // Restoring twice gives the same data back twice: the slot is never cleared.
  RestoreRouExtRCmd();
  EXPECT_DOUBLE_EQ(CoatingR(ws), 0.25);
  ws.m_structLib.EnsureNoStructure_AddR_ByRou();
  RestoreRouExtRCmd();
  EXPECT_DOUBLE_EQ(CoatingR(ws), 0.25);
  EXPECT_EQ(SavedRouExtRXml(), kept);

  // Clearing twice keeps only the state before the second call, which has no coating any more.
  ClearRouExtRCmd();
  ClearRouExtRCmd();
  EXPECT_EQ(CoatingR(ws), 0.0);
  RestoreRouExtRCmd();
  EXPECT_EQ(CoatingR(ws), 0.0);
  EXPECT_EQ(script.Output(), "") << "nothing is printed";
}

// ---- zzm ------------------------------------------------------------------------------------

void Probe() {}

// Two groups of this test hold the probe command; they are removed again afterwards.
class WhichGroup : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(acedRegCmds()->addCommand("ZZMTEST_A", "ZzmProbe", "zzmtanzhen", 0, Probe), Acad::eOk);
    ASSERT_EQ(acedRegCmds()->addCommand("ZZMTEST_B", "ZzmProbe", "ZzmProbe", 0, Probe), Acad::eOk);
  }
  void TearDown() override {
    acedRegCmds()->removeGroup("ZZMTEST_A");
    acedRegCmds()->removeGroup("ZZMTEST_B");
  }
};

TEST_F(WhichGroup, finds_every_group_by_global_or_local_name_in_any_case) {
  const std::pair<const char*, const char*> cases[] = {
      {"zzmprobe", "\n找到了! 命令 zzmprobe 所在的组名是(2个): ZZMTEST_B|ZZMTEST_A.\n"},
      {"ZZMPROBE", "\n找到了! 命令 ZZMPROBE 所在的组名是(2个): ZZMTEST_B|ZZMTEST_A.\n"},
      {"ZzmTanZhen", "\n找到了! 命令 ZzmTanZhen 所在的组名是: ZZMTEST_A.\n"},
      {"nosuchcommand", "\n对不起, 没找到所在的组!"},
  };
  for (const auto& [name, want] : cases) {
    EdTestScript script(std::string(name) + "\n");
    WhichCmdGroupCmd();
    const std::string out = script.Output();
    EXPECT_NE(out.find(want), std::string::npos) << name << ": " << out;
    EXPECT_EQ(Count(out, "\n找到了!") + Count(out, "\n对不起"), 1u) << out;
  }
  EdTestScript cancelled("^C\n");
  WhichCmdGroupCmd();
  EXPECT_EQ(cancelled.Output().find("找到"), std::string::npos) << "a cancel ends it: " << cancelled.Output();

  std::vector<std::string> groups{"earlier"};
  EXPECT_TRUE(FindCommandGroups("ZZMPROBE", groups));
  EXPECT_EQ(groups, (std::vector<std::string>{"earlier", "ZZMTEST_B", "ZZMTEST_A"})) << "appended, newest first";
  EXPECT_FALSE(FindCommandGroups("", groups));
}

// ---- FAQ ------------------------------------------------------------------------------------

TEST(Faq, opens_the_help_page_of_the_installation_and_says_when_there_is_none) {
  {
    ScopedAppRoot root(kDataRoot);
    ShellExecuteRecorder shell;
    EdTestScript script;
    FaqCmd();
    ASSERT_EQ(shell.Calls().size(), 1u);
    const ShellExecuteCall& call = shell.Calls()[0];
    EXPECT_EQ(call.verb, "open");
    EXPECT_EQ(std::filesystem::canonical(call.file), std::filesystem::canonical(kDataRoot + "/sys/faq"));
    EXPECT_EQ(call.show, SW_SHOWNORMAL);
    EXPECT_EQ(script.Output(), "");
  }
  CScratchFolder empty;
  ScopedAppRoot root(empty.Path());
  ShellExecuteRecorder shell;
  EdTestScript script;
  FaqCmd();
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].result, SE_ERR_FNF);
  EXPECT_EQ(Count(script.Output(), "\n"), 1u) << script.Output();
  EXPECT_NE(script.Output().find("无法打开"), std::string::npos) << script.Output();
}

TEST(Faq, the_help_page_names_every_command_of_the_group) {
  std::string page;
  ASSERT_TRUE(ReadFileBytes(kDataRoot + "/sys/faq", page));
  EXPECT_TRUE(IsValidUtf8(page));
  EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
  for (const ArxCommandTable& row : g_CoreCommands)
    EXPECT_EQ(Count(page, std::string("<td>") + row.name + "</td>"), 1u) << row.name;
}

// ---- the commands in cadhost, on a copy of a sample building --------------------------------

class ModelOutputHost : public ::testing::Test {
protected:
  void SetUp() override { RegisterArchEntities(); }
  // Copies the sample drawing (not its folder's project settings) into the scratch folder; its path.
  std::string Sample(const char* name) {
    const std::string to = m_dir.Path() + name;
    std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/samples/residential/" + name, to,
                               std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  // Runs the script on the drawing (none: a new one) in cadhost with EnergyModel loaded.
  HostProcess Run(const std::string& drawing, const std::string& script, bool save = false) {
    const std::string scriptPath = m_dir.Path() + "run.scr";
    EXPECT_TRUE(WriteFileAtomic(scriptPath, script));
    std::string args = "--data '" + kDataRoot + "' --load " + ENERGYMODEL_MODULE;
    if (!drawing.empty())
      args += " '" + drawing + "'";
    args += " --script '" + scriptPath + "'";
    if (save)
      args += " --save";
    return RunHost(args, m_dir.Path());
  }
  CScratchFolder m_dir;
};

// The labels in the order TWinType asked for them, with the ratio each question showed.
std::vector<std::pair<std::string, std::string>> Questions(const std::string& out) {
  std::vector<std::pair<std::string, std::string>> q;
  const std::string head = "\n门窗(幕墙)", mid = "的可开启面积比例<";
  for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1)) {
    const size_t label = at + head.size();
    const size_t m = out.find(mid, label);
    const size_t close = out.find(">:", m);
    if (m == std::string::npos || close == std::string::npos)
      break;
    q.emplace_back(out.substr(label, m - label), out.substr(m + mid.size(), close - m - mid.size()));
  }
  return q;
}

TEST_F(ModelOutputHost, TWinType_stores_each_answer_shows_it_next_time_and_keeps_answers_before_a_cancel) {
  const std::string drawing = Sample("residential-2storey.dwx");
  // First run: 0.5; 1.2 is above 1 and asked again (no new question), 0.4; then a cancel. Second
  // run: Enter keeps the shown ratios, then a cancel at the third label.
  const HostProcess run = Run(drawing, "TWinType\n0.5\n1.2\n0.4\n^C\nTWinType\n\n\n^C\n", true);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const auto q = Questions(run.out);
  ASSERT_EQ(q.size(), 6u) << run.out;
  const std::string first = q[0].first, second = q[1].first, third = q[2].first;
  EXPECT_NE(first, second);
  EXPECT_NE(second, third);
  EXPECT_EQ(q[0].second, "0.3");
  EXPECT_EQ(q[1].second, "0.3");
  EXPECT_EQ(q[2].second, "0.3");
  EXPECT_EQ(q[3], std::make_pair(first, std::string("0.5")));
  EXPECT_EQ(q[4], std::make_pair(second, std::string("0.4")));
  EXPECT_EQ(q[5], std::make_pair(third, std::string("0.3"))) << "the cancelled label was not stored";

  // The working set written with the drawing: one type per answered label, with its ratio.
  TWorkSet ws;
  {
    AdsOutCapture quiet; // the city lookups of this process's weather library are no concern here
    ASSERT_TRUE(ws.Open(m_dir.Path().c_str(), 0));
  }
  std::map<std::string, std::vector<double>> ratios;
  for (int i = 0; i < ws.m_openingTypes.Length(); ++i)
    ratios[ws.m_openingTypes[i].GetLabel()].push_back(ws.m_openingTypes[i].GetOpenRatio());
  EXPECT_EQ(ratios[first], std::vector<double>{0.5});
  EXPECT_EQ(ratios[second], std::vector<double>{0.4});
  EXPECT_TRUE(ratios[third].empty());
}

// Each command fails (the script run's status says so) and the run goes on to the next.
TEST_F(ModelOutputHost, without_a_building_the_model_commands_print_the_model_error_and_fail) {
  const HostProcess run = Run("", "TWDB\n0,0\nTestEC\n0,0\nTWinType\n");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_EQ(Count(run.out, "\n模型错误!"), 3u) << run.out;
  EXPECT_EQ(run.out.find("门窗(幕墙)"), std::string::npos) << run.out;
}

// ---- TestEC: the model's faces drawn at a point -------------------------------------------------

// One storey of a drawing as its frame and entities give it, read before the model is drawn:
// the figures TestEC's faces must add up to (m², mm).
struct SDrawnStorey {
  XPoint base;              // the frame's base point: the storey's origin in the drawing
  double wallFaces = 0.0;   // walls: length along the base line x height, and a bay's side pieces
  double openings = 0.0;    // openings in its walls: width x height (each leg of a corner window)
  double floorPlan = 0.0;   // roofs: plan area; a storey without roofs: the plan its walls enclose
  double roofFaces = 0.0;   // roofs: plan area / cos(slope)
  double height = 0.0;      // its walls' height
  AcDbExtents walls;        // its walls' base lines, in the drawing
};

bool InFrame(const std::vector<std::pair<const TDbFloorFrame*, int>>& frames, const XPoint& p, int& storey) {
  for (const auto& [frame, number] : frames)
    if (frame->Contains(p)) {
      storey = number;
      return true;
    }
  return false;
}

// The storeys of a drawing by storey number, from its frames (the site frame left out).
std::map<int, SDrawnStorey> DrawnStoreys(const std::string& path) {
  std::map<int, SDrawnStorey> storeys;
  AcDbDatabase db(false);
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  std::vector<AcDbEntity*> open;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk)
      open.push_back(ent);
  }
  std::vector<std::pair<const TDbFloorFrame*, int>> frames;
  for (const AcDbEntity* ent : open)
    if (const TDbFloorFrame* f = TDbFloorFrame::cast(ent); f && !f->IsSiteFrame()) {
      int number = 0;
      EXPECT_TRUE(ParseInt(f->GetFloorText(), number)) << "one storey a frame: " << f->GetFloorText();
      frames.emplace_back(f, number);
      storeys[number].base = f->GetBasePoint();
    }
  int n = 0;
  std::vector<std::pair<const TDbOpening*, int>> bays;
  for (const AcDbEntity* ent : open) {
    if (const TDbWall* w = TDbWall::cast(ent); w && InFrame(frames, w->GetStartPoint(), n)) {
      SDrawnStorey& s = storeys[n];
      s.wallFaces += w->GetLength() * w->GetHeight() / 1e6;
      s.height = std::max(s.height, w->GetHeight());
      for (const XPoint& p : {w->GetStartPoint(), w->GetEndPoint()})
        s.walls.addPoint(AcGePoint3d(p.x, p.y, 0.0));
    } else if (const TDbOpening* o = TDbOpening::cast(ent); o && InFrame(frames, o->GetInsertPoint(), n)) {
      storeys[n].openings += o->GetWidth() * o->GetHeight() / 1e6;
      if (o->IsBay() && o->GetBayData().m_dDepth > 0.0)
        bays.push_back({o, n});
    } else if (const TDbCornerWin* c = TDbCornerWin::cast(ent); c && InFrame(frames, c->GetCorner(), n)) {
      storeys[n].openings += (c->GetLegLength(0) + c->GetLegLength(1)) * c->GetHeight() / 1e6;
    } else if (const TDbRoof* r = TDbRoof::cast(ent); r && InFrame(frames, r->GetBaseOutline()[0], n)) {
      const TDbSlopeRoof* sloped = TDbSlopeRoof::cast(ent);
      const double plan = r->GetBaseOutline().Area() / 1e6;
      storeys[n].floorPlan += plan;
      storeys[n].roofFaces += sloped ? plan / std::cos(sloped->GetSlope()) : plan;
    }
  }
  for (AcDbEntity* ent : open)
    ent->close();
  // A storey of walls has one floor under the plan its walls enclose (the samples' are rectangles).
  for (auto& [number, s] : storeys)
    if (s.roofFaces == 0.0 && s.wallFaces > 0.0)
      s.floorPlan = s.roofFaces = (s.walls.maxPoint().x - s.walls.minPoint().x) *
                                  (s.walls.maxPoint().y - s.walls.minPoint().y) / 1e6;
  // A bay window (width w, height h, depth d) stands out of its wall: two side pieces d x h (glazed
  // where its side bits say so), its top and bottom slabs w x d, its front d beyond the wall line,
  // away from the storey's middle.
  for (const auto& [o, number] : bays) {
    SDrawnStorey& s = storeys[number];
    const double w = o->GetWidth(), h = o->GetHeight(), d = o->GetBayData().m_dDepth;
    s.wallFaces += 2.0 * d * h / 1e6;
    for (int bit : {TDbOpening::kBaySide1, TDbOpening::kBaySide2})
      if (o->GetFlag() & bit)
        s.openings += d * h / 1e6;
    s.floorPlan += 2.0 * w * d / 1e6;
    s.roofFaces += 2.0 * w * d / 1e6;
    const AcGePoint3d mid((s.walls.minPoint().x + s.walls.maxPoint().x) / 2.0,
                          (s.walls.minPoint().y + s.walls.maxPoint().y) / 2.0, 0.0);
    XPoint out(-std::sin(o->GetDirection()), std::cos(o->GetDirection()), 0.0);
    const XPoint at = o->GetInsertPoint();
    if ((at.x - mid.x) * out.x + (at.y - mid.y) * out.y < 0.0)
      out = XPoint(-out.x, -out.y, 0.0);
    s.walls.addPoint(AcGePoint3d(at.x + out.x * d, at.y + out.y * d, 0.0));
  }
  return storeys;
}

// A region TestEC drew, as the saved drawing gives it back.
struct ModelOutputCmdsSFace {
  std::string layer;
  double area = 0.0; // m²
  double nz = 0.0;   // the z part of its unit normal
  AcDbExtents box;
};

std::vector<ModelOutputCmdsSFace> DrawnFaces(const std::string& path, std::set<std::string>* layers = nullptr) {
  std::vector<ModelOutputCmdsSFace> faces;
  AcDbDatabase db(false);
  EXPECT_EQ(db.readDwgFile(path.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const AcDbRegion* r = AcDbRegion::cast(ent)) {
      ModelOutputCmdsSFace f;
      f.layer = r->layer();
      EXPECT_EQ(r->getArea(f.area), Acad::eOk);
      f.area /= 1e6;
      f.nz = r->normal().normal().z;
      EXPECT_EQ(r->getGeomExtents(f.box), Acad::eOk);
      faces.push_back(f);
    }
    ent->close();
  }
  if (layers) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db.getLayerTable(table, AcDb::kForRead), Acad::eOk);
    if (table) {
      for (const AcDbObjectId& id : table->recordIds()) {
        AcDbLayerTableRecord* rec = nullptr;
        if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk)
          continue;
        layers->insert(rec->name());
        rec->close();
      }
      table->close();
    }
  }
  return faces;
}

// TestEC draws each storey's walls, openings and floors (a roof storey's roofs) on layers of their
// own, in the storey's frame moved to the picked point and raised to the storey's elevation. The
// residential sample's north arrow points up, so the model is not turned. Every figure below comes
// from the drawing's own entities, not from the model.
TEST_F(ModelOutputHost, TestEC_draws_the_faces_of_every_storey_on_its_layers_at_the_point) {
  const std::string drawing = Sample("residential-2storey.dwx");
  const std::map<int, SDrawnStorey> storeys = DrawnStoreys(drawing);
  ASSERT_GE(storeys.size(), 3u) << "two storeys and the roof frame";
  double allOpenings = 0.0;
  for (const auto& [n, s] : storeys) {
    EXPECT_GT(s.roofFaces, 0.0) << "storey " << n << " has a floor or roofs";
    allOpenings += s.openings;
  }
  EXPECT_GT(allOpenings, 0.0);
  const XPoint at(100000.0, -50000.0, 0.0);
  const HostProcess run = Run(drawing, "TestEC\n100000,-50000\n", true);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("模型错误"), std::string::npos) << run.out;

  std::set<std::string> layers;
  const std::vector<ModelOutputCmdsSFace> faces = DrawnFaces(drawing, &layers);
  ASSERT_FALSE(faces.empty());
  constexpr double kAreaTol = 1e-6; // m²: the faces' corners are the drawing's to the micrometre
  double elevation = 0.0;           // mm, of the storey's floor
  for (const auto& [n, s] : storeys) {
    SCOPED_TRACE("storey " + std::to_string(n));
    const std::string tag = "_" + std::to_string(n);
    for (const char* kind : {"WALL", "WIN", "FLOOR", "SHADE"})
      EXPECT_TRUE(layers.count(kind + tag)) << kind << tag;
    double walls = 0.0, openings = 0.0, floors = 0.0, floorPlan = 0.0;
    AcDbExtents wallBox;
    for (const ModelOutputCmdsSFace& f : faces) {
      if (f.layer == "WALL" + tag) {
        walls += f.area;
        EXPECT_NEAR(f.nz, 0.0, 1e-12) << "a wall face stands upright";
        wallBox.addExt(f.box);
      } else if (f.layer == "WIN" + tag) {
        openings += f.area;
      } else if (f.layer == "FLOOR" + tag) {
        floors += f.area;
        floorPlan += f.area * std::fabs(f.nz);
        EXPECT_GE(f.box.minPoint().z, elevation - 1e-6);
      }
    }
    EXPECT_NEAR(walls, s.wallFaces, kAreaTol);
    EXPECT_NEAR(openings, s.openings, kAreaTol);
    EXPECT_NEAR(floorPlan, s.floorPlan, kAreaTol);
    EXPECT_NEAR(floors, s.roofFaces, kAreaTol);
    if (!wallBox.isEmpty()) {
      // The walls stand where they stand in their frame, from the point, on the storey's floor.
      EXPECT_NEAR(wallBox.minPoint().x, at.x + s.walls.minPoint().x - s.base.x, 1e-6);
      EXPECT_NEAR(wallBox.maxPoint().x, at.x + s.walls.maxPoint().x - s.base.x, 1e-6);
      EXPECT_NEAR(wallBox.minPoint().y, at.y + s.walls.minPoint().y - s.base.y, 1e-6);
      EXPECT_NEAR(wallBox.maxPoint().y, at.y + s.walls.maxPoint().y - s.base.y, 1e-6);
      EXPECT_NEAR(wallBox.minPoint().z, at.z + elevation, 1e-6);
      EXPECT_NEAR(wallBox.maxPoint().z, at.z + elevation + s.height, 1e-6);
    }
    elevation += s.height;
  }
}

// The layers are made once and reused: a second run at another point adds the same faces moved by
// the difference of the points, on the same layers.
TEST_F(ModelOutputHost, TestEC_run_twice_reuses_the_layers_and_moves_the_faces_by_the_points) {
  const std::string drawing = Sample("residential-2storey.dwx");
  const HostProcess once = Run(drawing, "TestEC\n0,0\n", true);
  ASSERT_EQ(once.status, 0) << once.out << once.err;
  std::set<std::string> firstLayers, layers;
  const std::vector<ModelOutputCmdsSFace> first = DrawnFaces(drawing, &firstLayers);
  const HostProcess again = Run(drawing, "TestEC\n0,-200000\n", true);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  const std::vector<ModelOutputCmdsSFace> both = DrawnFaces(drawing, &layers);
  EXPECT_EQ(layers, firstLayers);
  ASSERT_EQ(both.size(), 2 * first.size());
  // The drawing keeps its entities in order: the second run's faces follow the first's.
  for (size_t i = 0; i < first.size(); ++i) {
    const ModelOutputCmdsSFace& a = both[i];
    const ModelOutputCmdsSFace& b = both[first.size() + i];
    EXPECT_EQ(b.layer, a.layer);
    EXPECT_NEAR(b.area, a.area, 1e-9);
    EXPECT_NEAR(b.box.minPoint().x, a.box.minPoint().x, 1e-6);
    EXPECT_NEAR(b.box.minPoint().y, a.box.minPoint().y - 200000.0, 1e-6);
    EXPECT_NEAR(b.box.maxPoint().z, a.box.maxPoint().z, 1e-6);
  }
}

TEST_F(ModelOutputHost, TestEC_and_TView3d_without_a_point_draw_nothing) {
  for (const char* script : {"TestEC\n^C\n", "TView3d\n^C\n"}) {
    const std::string drawing = Sample("residential-2storey.dwx");
    std::string before;
    ASSERT_TRUE(ReadFileBytes(drawing, before));
    const HostProcess run = Run(drawing, script, true);
    EXPECT_EQ(run.status, 0) << script << run.out << run.err;
    std::string after;
    ASSERT_TRUE(ReadFileBytes(drawing, after));
    EXPECT_TRUE(after == before) << script << ": the saved drawing differs";
  }
}

// TWDB draws the top storey's roofs as regions moved by the picked point; TView3d inserts the 3D
// view block at its point. The residential sample's roofs cover its 7.2 m by 9.6 m plan, placed from
// the corner of its storey frame (5 m out on each side), with north up (no turn).
TEST_F(ModelOutputHost, TWDB_draws_the_roofs_at_the_point_and_TView3d_inserts_the_view_block) {
  const std::string drawing = Sample("residential-2storey.dwx");
  const double dx = 100000.0, dy = -50000.0;
  const HostProcess run = Run(drawing, "TWDB\n100000,-50000\nTView3d\n-30000,20000\n", true);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(drawing.c_str()), Acad::eOk) << db.lastError();
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  int regions = 0, inserts = 0;
  AcDbExtents all;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* ent = nullptr;
    if (acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const AcDbRegion* r = AcDbRegion::cast(ent)) {
      AcDbExtents e;
      EXPECT_EQ(r->getGeomExtents(e), Acad::eOk);
      if (regions++ == 0)
        all = e;
      else
        all.addExt(e);
    } else if (const AcDbBlockReference* b = AcDbBlockReference::cast(ent)) {
      ++inserts;
      EXPECT_NEAR(b->position().x, -30000.0, 1e-6);
      EXPECT_NEAR(b->position().y, 20000.0, 1e-6);
    }
    ent->close();
  }
  EXPECT_GE(regions, 2) << "the flat and the sloped roof";
  // Together they cover the plan of the roof frame exactly: from the frame's corner, 5 m out from
  // the building on each side, 7.2 m by 9.6 m.
  EXPECT_NEAR(all.minPoint().x, dx + 5000.0, 1.0);
  EXPECT_NEAR(all.maxPoint().x, dx + 5000.0 + 7200.0, 1.0);
  EXPECT_NEAR(all.minPoint().y, dy + 5000.0, 1.0);
  EXPECT_NEAR(all.maxPoint().y, dy + 5000.0 + 9600.0, 1.0);
  EXPECT_EQ(inserts, 1);
}

TEST_F(ModelOutputHost, TDumpWsWea_prints_the_record_of_the_project_city) {
  const HostProcess run = Run("", "TDumpWsWea\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  CQxcs table;
  ASSERT_TRUE(table.Load(kDataRoot + "/sys/WeaData.dbf"));
  const int index = table.GetIndex("北京", "北京");
  ASSERT_GE(index, 0);
  const CQxcsItem* city = table.GetItem(index);
  ASSERT_NE(city, nullptr);
  EXPECT_NE(run.out.find("\n " + city->MakeColValStr()), std::string::npos) << run.out;
}

TEST_F(ModelOutputHost, coating_commands_print_nothing_and_restore_without_a_clear_does_nothing) {
  const HostProcess run = Run("", "RestoreRouExtR\nClearRouExtR\nClearRouExtR\nRestoreRouExtR\nRestoreRouExtR\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\n命令: RestoreRouExtR\n命令: ClearRouExtR\n命令: ClearRouExtR\n命令: RestoreRouExtR"
                         "\n命令: RestoreRouExtR\n命令: "),
            std::string::npos)
      << run.out;
}

TEST_F(ModelOutputHost, zzm_names_the_group_of_an_energy_model_command) {
  const HostProcess run = Run("", "zzm\nTESTec\nzzm\nNOSUCH\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\n找到了! 命令 TESTec 所在的组名是: ENERGYMODEL.\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n对不起, 没找到所在的组!"), std::string::npos) << run.out;
}

} // namespace

// GroundAndBridgeToolsHostTest.cpp - "DMKZ" and "XXCRXS" run in cadhost on a copy of the residential
// sample, as a user runs them: the windows stay open while the commands prompt, and "in 1046 show" /
// "in 1047 show" write their tables to the command line, where the test reads them.
//
// The ground K tables are fixture tables written here (test data; JGJ 26-2010 Appendix C is not
// shipped yet); the expected K is CGetGrdK's own look-up on the same file, called in this process
// with the room's constructions read from the saved drawing and working set.
#include "app/CGrdKDlg.h"

#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"
#include "support/DataRoot.h"
#include "support/ScopedGlobals.h"

#include "app/CurWorkSet.h"
#include "library/CGetGrdK.h"
#include "library/CLinearThermalType.h"
#include "library/TMatStruct.h"
#include "records/CPrRoom.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSpace.h"

#include "app/TextHelpers.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const std::string kSample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
constexpr const char* kStdName = "严寒和寒冷区居建2010.std";

// Fixture ground tables (test data, not published values): mode 1, columns by climate sub-zone,
// rows from the largest R down. kGrdTablesByT: the same rows by heating-period temperature.
constexpr const char* kZoneNames[] = {"严寒A", "严寒B", "严寒C", "寒冷A", "寒冷B"};
constexpr const char* kGrdTables =
    "[全局设置]\n模式=1\n列名=R,严寒A,严寒B,严寒C,寒冷A,寒冷B\n"
    "[地面构造1-周边地面]\n3.00,0.10,0.11,0.12,0.13,0.14\n1.00,0.20,0.22,0.24,0.26,0.28\n0.00,0.40,0.44,0.48,0.52,0.56\n"
    "[地面构造2-周边地面]\n3.00,0.15,0.16,0.17,0.18,0.19\n1.00,0.25,0.27,0.29,0.31,0.33\n0.00,0.45,0.49,0.53,0.57,0.61\n"
    "[地面构造1-非周边地面]\n3.00,0.05,0.06,0.07,0.08,0.09\n1.00,0.09,0.10,0.11,0.12,0.13\n0.00,0.30,0.31,0.32,0.33,0.34\n"
    "[地面构造2-非周边地面]\n3.00,0.06,0.07,0.08,0.09,0.10\n1.00,0.10,0.11,0.12,0.13,0.14\n0.00,0.31,0.32,0.33,0.34,0.35\n";
constexpr const char* kGrdTablesByT =
    "[全局设置]\n模式=0\n列名=R,0,-5,-10,-15\n"
    "[地面构造1-周边地面]\n3.00,0.10,0.11,0.12,0.13\n1.00,0.20,0.22,0.24,0.26\n0.00,0.40,0.44,0.48,0.52\n"
    "[地面构造2-周边地面]\n3.00,0.15,0.16,0.17,0.18\n1.00,0.25,0.27,0.29,0.31\n0.00,0.45,0.49,0.53,0.57\n"
    "[地面构造1-非周边地面]\n3.00,0.05,0.06,0.07,0.08\n1.00,0.09,0.10,0.11,0.12\n0.00,0.30,0.31,0.32,0.33\n"
    "[地面构造2-非周边地面]\n3.00,0.06,0.07,0.08,0.09\n1.00,0.10,0.11,0.12,0.13\n0.00,0.31,0.32,0.33,0.34\n";

// A fixture bridge library (test data, not published values): one detail per bridge type with
// ψ = (type + 1) / 20 W/(m·K) at every insulation thickness.
std::string BridgeLibrary() {
  std::string xml = "<LinearThermalLib Code=\"7\">\n";
  for (int type = 0; type < CLinearThermalType::TypeCount; ++type)
    xml += "<Group Type=\"" + CLinearThermalType(type).GetTypeStr() + "\" Default=\"D" + std::to_string(type) +
           "\"><Item Index=\"D" + std::to_string(type) + "\"><Data Thick=\"0\" Tran=\"" +
           std::to_string((type + 1) / 20.0) + "\"/><Data Thick=\"500\" Tran=\"" + std::to_string((type + 1) / 20.0) +
           "\"/></Item></Group>\n";
  return xml + "</LinearThermalLib>\n";
}

void Write936(const std::string& path, const std::string& utf8) {
  std::string cp936;
  ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
  ASSERT_TRUE(WriteFileAtomic(path, cp936));
}

// The rows of the last table a "show" wrote for grid 315, cells split at " | ".
std::vector<std::vector<std::string>> LastGrid(const std::string& out) {
  std::vector<std::vector<std::string>> rows;
  const size_t at = out.rfind("grid 315 (");
  if (at == std::string::npos)
    return rows;
  size_t line = out.find('\n', at);
  while (line != std::string::npos && out.compare(line + 1, 4, "    ") == 0) {
    const size_t end = out.find('\n', line + 1);
    std::string text = out.substr(line + 5, end == std::string::npos ? std::string::npos : end - line - 5);
    size_t p = 0;
    while (p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])))
      ++p;
    text = text.substr(p + 1); // the selection mark
    while (!text.empty() && text[0] == ' ')
      text.erase(0, 1);
    if (text.rfind("+ ", 0) == 0 || text.rfind("- ", 0) == 0)
      text.erase(0, 2);
    std::vector<std::string> cells;
    for (size_t from = 0;;) {
      const size_t bar = text.find(" | ", from);
      cells.push_back(text.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
      if (bar == std::string::npos)
        break;
      from = bar + 3;
    }
    rows.push_back(cells);
    line = end;
  }
  return rows;
}

// The text of "edit ID" / "static ID" in the last dialog shown.
std::string Control(const std::string& out, const std::string& kind, int id) {
  const std::string key = "\n  " + kind + " " + std::to_string(id) + " \"";
  const size_t at = out.rfind(key);
  if (at == std::string::npos)
    return "<none>";
  const size_t from = at + key.size();
  return out.substr(from, out.find('"', from) - from);
}

// An installation of the shipped data whose standard folder also holds "t.std": the residential
// standard plus `extra` lines of its other settings, and the ground tables "grd.txt"; a copy of the
// residential sample whose project names that standard.
class GroundAndBridgeTools : public ::testing::Test {
protected:
  void SetUp() override { RegisterArchEntities(); }

  // Each installation in a folder of its own (`sub`).
  void Install(const std::string& extra, const std::string& tables, int inOutDistance, int thermalMethod,
               const std::string& sub = "a") {
    m_base = m_dir.Path() + sub + "/";
    m_root = m_base + "install/";
    fs::create_directories(m_root + "sys/STD");
    fs::create_directory_symlink(kDataRoot + "/StrucLib", m_root + "StrucLib");
    for (const auto& e : fs::directory_iterator(kDataRoot + "/sys"))
      if (e.path().filename() != "STD")
        fs::create_symlink(e.path(), m_root + "sys/" + e.path().filename().string());
    for (const auto& e : fs::directory_iterator(kDataRoot + "/sys/STD"))
      fs::create_symlink(e.path(), m_root + "sys/STD/" + e.path().filename().string());
    std::string base;
    ASSERT_TRUE(ReadFileBytes(kDataRoot + "/sys/STD/" + kStdName, base));
    const std::string utf8 = Utf8FromCp936(base);
    Write936(m_root + "sys/STD/t.std", utf8 + "\n[其他设置]\n" + extra);
    Write936(m_root + "sys/STD/grd.txt", tables);
    Write936(m_root + "sys/STD/lt.xml", BridgeLibrary());
    m_project = m_base + "project/";
    fs::create_directories(m_project);
    fs::copy_file(kSample + "residential-2storey.dwx", m_project + "residential-2storey.dwx");
    {
      ScopedAppRoot installed(kDataRoot + "/");
      TWorkSet ws;
      ASSERT_TRUE(ws.OpenWsFile(kSample + "qel_workset.ws", 0));
      ws.SetStdName("t.std");
      ws.m_curEnvSetting.SetInOutDistance(inOutDistance);
      ws.SetThermalMethod(thermalMethod);
      // The sample's library has no ground groups: each gets a copy of its insulated external wall
      // (rock wool outside), the group's first construction, which the rooms' ids (none) fall to.
      const TMatStruct* wall = ws.m_structLib.GetAppliedStruct(1, "外墙");
      ASSERT_NE(wall, nullptr);
      const char* groups[2] = {"周边地面", "非周边地面"};
      for (int i = 0; i < 2; ++i) {
        auto* st = static_cast<TMatStruct*>(wall->Clone());
        st->SetIdText(std::to_string(9001 + i));
        st->SetName(std::string("地面") + std::to_string(i + 1));
        st->SetUsageName(groups[i]);
        ASSERT_TRUE(ws.m_structLib.Append(st, std::string(groups[i]) + "\\" + st->GetName(), false));
      }
      ASSERT_TRUE(ws.SaveWsFile(m_project + "qel_workset.ws", 0));
    }
  }

  HostProcess Run(const std::string& script) {
    const std::string path = m_base + "run.scr";
    EXPECT_TRUE(WriteFileAtomic(path, script));
    return RunHost("--data '" + m_root + "' --load " + ENERGYMODEL_MODULE + " '" + m_project +
                       "residential-2storey.dwx' --script '" + path + "'",
                   m_base);
  }

  // Handles of the sample's entities of a DXF name, with a filter on the open entity.
  template <class F>
  std::vector<std::string> Handles(const char* dxf, F keep) {
    std::vector<std::string> out;
    AcDbDatabase db(false);
    EXPECT_EQ(db.readDwgFile((m_project + "residential-2storey.dwx").c_str()), Acad::eOk);
    std::vector<AcDbObjectId> ids;
    GetEntByDxf(dxf, ids, 0, &db);
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (keep(e))
        out.push_back(id.handle().ascii());
      e->close();
    }
    return out;
  }

  CScratchFolder m_dir;
  std::string m_base, m_root, m_project;
};

// The K the tables give for the room's two ground constructions, computed in this process: the
// room record and the constructions from the saved drawing and working set, CGetGrdK on grd.txt.
struct SExpectedGround {
  std::string id[2], name[2], r[2];
  double k[2] = {0.0, 0.0};
};

SExpectedGround Expected(const std::string& root, const std::string& project, const std::string& handle, int zone,
                         int flag) {
  SExpectedGround want;
  ScopedAppRoot installed(root);
  ScopedValue<CVesStdSetting> std(CVesStdSetting::g_stdSet);
  EXPECT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(root + "sys/STD/t.std"));
  TWorkSet ws;
  EXPECT_TRUE(ws.OpenWsFile(project + "qel_workset.ws", 0));
  TWorkSet* previous = GetCurWorkSet();
  SetCurWorkSet(&ws);
  OnScopeExit restore([previous] { SetCurWorkSet(previous); });
  AcDbDatabase db(false);
  EXPECT_EQ(db.readDwgFile((project + "residential-2storey.dwx").c_str()), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(db.getAcDbObjectId(id, false, AcDbHandle(handle.c_str())), Acad::eOk);
  AcDbEntity* ent = nullptr;
  EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
  if (!ent)
    return want;
  tagPrRoom room;
  room._GetDataFrom(ent);
  ent->close();
  CGetGrdK tables;
  EXPECT_TRUE(tables.LoadFile(root + "sys/STD/grd.txt"));
  const long ids[2] = {room.m_lExGroundStructID, room.m_lInsideGroundStructID};
  const char* groups[2] = {"周边地面", "非周边地面"};
  for (int kind = 0; kind < 2; ++kind) {
    const TMatStruct* st = ws.m_structLib.GetAppliedStruct(ids[kind], groups[kind]);
    EXPECT_NE(st, nullptr) << groups[kind];
    if (!st)
      continue;
    want.id[kind] = st->GetIdText();
    want.name[kind] = st->GetName();
    const double r = st->CalcInsMatR(1.16);
    want.r[kind] = DoubleToStr(r, 2, false);
    want.k[kind] = tables.GrdKZone(r, zone, kind, flag);
  }
  return want;
}

// ---- DMKZ -----------------------------------------------------------------------------------

TEST_F(GroundAndBridgeTools, dmkz_shows_the_tables_k_for_a_picked_room_by_the_inside_outside_distance) {
  // The standard's limit is 450 mm: exactly at it is construction 1, above it construction 2.
  for (int distance : {450, 451}) {
    SCOPED_TRACE(distance);
    Install("地面K计算方法=1\n地面K数据文件=grd.txt\n地面K取值方法=0\n室内外高差=450\n", kGrdTables, distance, 0,
            std::to_string(distance));
    const std::vector<std::string> rooms =
        Handles("QEL_SPACE", [](AcDbEntity* e) { return TDbSpace::cast(e)->GetKind() == TDbSpace::kRoom; });
    ASSERT_FALSE(rooms.empty());
    const HostProcess run = Run("DMKZ\nin 1046 show\nhandle=" + rooms[0] + "\nin 1046 show\n\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(Control(run.out, "static", 319), "气候分区") << run.out;
    const std::string shown = Control(run.out, "edit", 313);
    int zone = 0;
    for (int z = 0; z < 5; ++z)
      if (shown == kZoneNames[z])
        zone = z + 1;
    ASSERT_NE(zone, 0) << shown << "\n" << run.out;
    const int flag = distance > 450 ? 1 : 0;
    const SExpectedGround want = Expected(m_root, m_project, rooms[0], zone, flag);
    const std::vector<std::vector<std::string>> rows = LastGrid(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    const std::vector<std::vector<std::string>> expected = {
        {"构造ID", want.id[0], want.id[1]},
        {"构造名称", want.name[0], want.name[1]},
        {"保温层热阻", want.r[0], want.r[1]},
        {flag ? "构造2K值" : "构造1K值", DoubleToStr(want.k[0], 2, false), DoubleToStr(want.k[1], 2, false)},
    };
    EXPECT_EQ(rows, expected) << run.out;
    EXPECT_GT(want.k[0], 0.0) << "a K the fixture tables give";
    EXPECT_EQ(run.out.find("无法查得"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n请选择房间对象<退出>："), std::string::npos);
  }
}

TEST_F(GroundAndBridgeTools, dmkz_with_the_shipped_empty_tables_shows_a_dash_and_says_what_is_missing) {
  // The shipped table file (no rows yet), and fixture tables by temperature for a project whose
  // city has no heating-period temperature.
  const struct {
    const char* what;
    const char* extra;
    const char* line;
  } cases[] = {
      {"shipped", "地面K计算方法=1\n地面K数据文件=地面K_严寒寒冷2010.txt\n室内外高差=450\n",
       "\n地面K值表没有“地面构造1-周边地面”的数据，地面K值表没有“地面构造1-非周边地面”的数据，地面K值无法查得。"},
      {"no temperature", "地面K计算方法=1\n地面K数据文件=grd.txt\n室内外高差=450\n",
       "\n项目没有采暖期室外平均温度，地面K值无法查得。"},
  };
  for (const auto& c : cases) {
    Install(c.extra, kGrdTablesByT, 0, 0, c.what);
    const std::vector<std::string> rooms =
        Handles("QEL_SPACE", [](AcDbEntity* e) { return TDbSpace::cast(e)->GetKind() == TDbSpace::kRoom; });
    ASSERT_FALSE(rooms.empty());
    const HostProcess run = Run("DMKZ\nhandle=" + rooms[0] + "\nin 1046 show\n\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const std::vector<std::vector<std::string>> rows = LastGrid(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    EXPECT_EQ(rows[3], (std::vector<std::string>{"构造1K值", "－", "－"})) << c.what << run.out;
    EXPECT_NE(rows[2][1], "") << "the resistance is still shown";
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.what << run.out;
  }
}

TEST_F(GroundAndBridgeTools, dmkz_other_objects_cancel_and_a_standard_without_the_table_method) {
  Install("地面K计算方法=1\n地面K数据文件=grd.txt\n", kGrdTables, 0, 0);
  const std::vector<std::string> walls = Handles("QEL_WALL", [](AcDbEntity*) { return true; });
  ASSERT_FALSE(walls.empty());
  {
    // A wall is no room: the table is emptied, the picking goes on until a pick hits nothing.
    const HostProcess run = Run("DMKZ\nhandle=" + walls[0] + "\nin 1046 show\n\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("选择的不是房间对象.\n"), std::string::npos) << run.out;
    const std::vector<std::vector<std::string>> rows = LastGrid(run.out);
    ASSERT_EQ(rows.size(), 4u) << run.out;
    for (const auto& row : rows)
      EXPECT_EQ(row[1] + row[2], "") << row[0];
  }
  {
    // Escape at the first prompt ends the command at once, the window gone.
    const HostProcess run = Run("DMKZ\n^C\nin 1046 show\n");
    EXPECT_EQ(run.out.find("grid 315"), std::string::npos) << run.out;
  }
  {
    // The window closed by the user while the command prompts: the next pick ends the command.
    const HostProcess run = Run("DMKZ\nin 1046 close\nhandle=" + walls[0] + "\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("选择的不是房间对象"), std::string::npos) << run.out;
  }
  {
    Install("地面K计算方法=0\n", kGrdTables, 0, 0, "b");
    const HostProcess run = Run("DMKZ\n");
    EXPECT_NE(run.out.find(" 当前标准地面K的计算方法不是按严寒寒冷居建2010标准要求的查表法做"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("请选择房间对象"), std::string::npos) << run.out;
  }
}

// ---- XXCRXS ---------------------------------------------------------------------------------

// A sample wall under the linear-bridge method: K and A as both sides take them and Km = K + H/A
// from the shown figures; a wall entity is asked again after a non-wall pick; the window closed by a
// script line between two picks ends the command without touching it.
TEST_F(GroundAndBridgeTools, xxcrxs_shows_a_picked_walls_mean_k_and_ends_when_its_window_is_closed) {
  Install("[热桥设置]\n线性热桥库=lt.xml\n", kGrdTables, 0, 2);
  const std::vector<std::string> walls = Handles("QEL_WALL", [](AcDbEntity*) { return true; });
  const std::vector<std::string> rooms = Handles("QEL_SPACE", [](AcDbEntity*) { return true; });
  ASSERT_FALSE(walls.empty());
  ASSERT_FALSE(rooms.empty());
  // "自动展开" ticked: the bridge rows are shown under their row after every fill.
  std::string script = "XXCRXS\nin 1047 show\nin 1047 check 317 1\n";
  for (const std::string& w : walls)
    script += "handle=" + w + "\nin 1047 show\n";
  // The close box between two picks: the next pick ends the command (an empty line more would repeat
  // it at the command prompt).
  script += "handle=" + rooms[0] + "\nin 1047 show\nin 1047 close\nhandle=" + walls[0] + "\n";
  const HostProcess run = Run(script);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("当前标准没有要求"), std::string::npos) << run.out;
  // Every table shown after a wall pick: the seven rows, and where filled, Km of its own figures.
  int filled = 0, bridges = 0;
  for (size_t at = run.out.find("grid 315 ("); at != std::string::npos; at = run.out.find("grid 315 (", at + 1)) {
    const size_t next = run.out.find("grid 315 (", at + 1);
    const std::vector<std::vector<std::string>> rows = LastGrid(run.out.substr(0, next == std::string::npos ? std::string::npos : next));
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0][0], "构造ID");
    EXPECT_EQ(rows[rows.size() - 2][0] + rows[rows.size() - 2][1], "平均传热系数公式Km = K + (∑ФL)/A");
    for (int side = 1; side <= 2; ++side) {
      const std::string& km = rows[rows.size() - 1][side];
      if (km.empty())
        continue;
      ++filled;
      // The bridge rows: ψ of the fixture detail "D<type>", heat = ψ·l·n, and their sum is row 5.
      double sum = 0.0;
      for (size_t j = 5; j + 2 < rows.size(); ++j) {
        const std::string& value = rows[j][side];
        if (value.empty())
          continue;
        ++bridges;
        const std::string& label = rows[j][0];
        const size_t d = label.rfind("(D");
        ASSERT_NE(d, std::string::npos) << label;
        const int type = std::stoi(label.substr(d + 2));
        double psi = 0, len = 0, heat = 0;
        int count = 1;
        if (std::sscanf(value.c_str(), "%lf * %lfm * %d = %lf", &psi, &len, &count, &heat) != 4) {
          count = 1;
          ASSERT_EQ(std::sscanf(value.c_str(), "%lf * %lfm = %lf", &psi, &len, &heat), 3) << value;
        }
        // A junction shared by two elements (the corners, wall-floor) carries half its ψ.
        const double half = CLinearThermalType(type).IsDivideType() ? 0.5 : 1.0;
        EXPECT_NEAR(psi, (type + 1) / 20.0 * half, 5e-4) << value;
        EXPECT_NEAR(heat, psi * len * count, psi * 0.005 * count + 5e-4) << value;
        sum += heat;
      }
      EXPECT_NEAR(sum, std::stod(rows[4][side]), 1e-3 * (rows.size() - 6) + 5e-4) << rows[4][side];
      const double k = std::stod(rows[2][side]), a = std::stod(rows[3][side]), h = std::stod(rows[4][side]);
      EXPECT_NEAR(std::stod(km), a > 0.001 ? k + h / a : k, 2e-3) << km;
      EXPECT_EQ(km.substr(km.find('=')), "= " + rows[2][side] + " + " + rows[4][side] + "/" + rows[3][side]);
    }
  }
  EXPECT_GT(filled, 0) << "some sample wall is an external wall\n" << run.out;
  EXPECT_GT(bridges, 0) << "the fixture library gives the sample's walls bridges\n" << run.out;
  EXPECT_NE(run.out.find("选择的不是外墙对象.\n"), std::string::npos) << "the room pick\n" << run.out;
  // The command ended at the pick after the close: nothing waits for input.
  EXPECT_EQ(run.out.find("脚本在命令等待输入时结束"), std::string::npos) << run.out;
  const std::vector<std::vector<std::string>> last = LastGrid(run.out);
  ASSERT_FALSE(last.empty());
  EXPECT_EQ(last[0][1], "") << "the room pick reset the table";
}

TEST_F(GroundAndBridgeTools, xxcrxs_needs_the_linear_bridge_method) {
  Install("", kGrdTables, 0, 0);
  const HostProcess run = Run("XXCRXS\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find(" 当前标准没有要求按线传热的方法考虑热桥！\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("请选择外墙对象"), std::string::npos) << run.out;
}

} // namespace

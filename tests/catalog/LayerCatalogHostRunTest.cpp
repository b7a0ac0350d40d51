// LayerCatalogHostRunTest.cpp - LayerCatalog through cadhost on a copy of the data folder: the
// editing switch twice, a clean unload that writes nothing into
// the library root's settings files, the material library browser adding and renumbering, the
// construction library browser editing a wall, computing its K, saving it and inserting its section
// into the drawing, the project construction sheet writing its edits into the saved working set only
// on OK, and the forced library update with a scripted version-control client.
#include "host/cases/HostProcess.h"

#include "library/TMatLib.h"
#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"
#include "settings/CStructDatEx.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"

#include "cad/AcDbBlockReference.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"

#include "base/FileIO.h"
#include "base/NumberText.h"
#include "base/PrivateProfile.h"
#include "base/StrFormat.h"

#include "support/DataFolderCopy.h"
#include "support/ScopedGlobals.h"

#include "catalog/CatalogFixture.h"
#include "catalog/update/FakeSvnClient.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class DataCopy {
public:
  DataCopy() {
    std::string pattern = (fs::temp_directory_path() / "catalog-run-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
    testsupport::CopyDataFolder(VESK_DATA_DIR, m_dir + "/data");
  }
  ~DataCopy() {
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }
  std::string Bytes(const std::string& relative) const {
    std::string bytes;
    ReadFileBytes(m_dir + "/data/" + relative, bytes);
    return bytes;
  }

private:
  std::string m_dir;
};

} // namespace

TEST(LayerCatalogHostRun, editlib_twice_then_a_clean_unload) {
  DataCopy data;
  const std::string config = data.Bytes("newStructLib/LibConfig.ini");
  const std::string configW = data.Bytes("newStructLib/LibConfigW.ini");
  ASSERT_FALSE(configW.empty());
  const HostProcess run = RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c 'EditLib;EditLib'",
                                  data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const size_t on = run.out.find("\n 编辑构造库材料库：开启");
  const size_t off = run.out.find("\n 编辑构造库材料库：关闭");
  EXPECT_NE(on, std::string::npos) << run.out;
  EXPECT_NE(off, std::string::npos) << run.out;
  EXPECT_LT(on, off);
  EXPECT_EQ(run.err.find("LayerCatalog"), std::string::npos) << run.err;
  // Unloading at exit with no library browsed writes nothing.
  EXPECT_EQ(data.Bytes("newStructLib/LibConfigW.ini"), configW);
  EXPECT_EQ(data.Bytes("newStructLib/LibConfig.ini"), config);

}

namespace {

// Every file below `folder` with its bytes, and every folder ("<dir>").
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string bytes = "<dir>";
    if (!e.is_directory())
      ReadFileBytes(e.path().string(), bytes);
    files[fs::relative(e.path(), folder).string()] = bytes;
  }
  return files;
}

} // namespace

// An installation the user cannot write (read-only here; a run as the superuser writes through such
// modes, so the folder is compared byte for byte too): the start of the energy model, the library
// browsers opened and closed and "DCQXSJ" on the installation's weather table write nothing there;
// the weather text goes to the project folder.
TEST(LayerCatalogHostRun, an_installation_the_user_cannot_write_is_left_as_it_was) {
  DataCopy data;
  const fs::path install = fs::path(data.Dir()) / "data";
  const fs::path project = fs::path(data.Dir()) / "project";
  fs::create_directories(project);
  const std::string sample = std::string(VESK_SOURCE_DIR) + "/samples/residential/";
  for (const char* name : {"residential-2storey.dwx", "qel_workset.ws"})
    fs::copy_file(sample + name, project / name);
  const std::string script = data.Dir() + "/run.scr";
  ASSERT_TRUE(WriteFileAtomic(script, "CLK\nclose\nGZK\nclose\nXCLK\nclose\nDCQXSJ\nfile " +
                                          (install / "sys" / "WeaData.dbf").string() + "\n"));
  const auto before = Snapshot(install);
  for (const auto& e : fs::recursive_directory_iterator(install))
    fs::permissions(e.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  fs::permissions(install, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const HostProcess run = RunHost("--data '" + install.string() + "' --load EnergyModel,LayerCatalog '" +
                                      (project / "residential-2storey.dwx").string() + "' --script '" + script + "'",
                                  project.string());
  for (const auto& e : fs::recursive_directory_iterator(install))
    fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
  fs::permissions(install, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto after = Snapshot(install);
  for (const auto& [name, bytes] : after)
    EXPECT_TRUE(before.count(name) && before.at(name) == bytes) << "written: " << name;
  EXPECT_EQ(after.size(), before.size());
  EXPECT_NE(run.out.find("成功导出到：" + (project / "WeaData.txt").string()), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_regular_file(project / "WeaData.txt"));
}

namespace {

// The materials of a table as "id name" lines, in table order.
std::vector<std::string> Materials(const std::string& path) {
  TMatLib lib;
  std::vector<std::string> out;
  if (!lib.OpenMatLib(path))
    return out;
  lib.ForEachMat([&](TMaterial* m) {
    out.push_back(m->GetId() + " " + m->GetName());
    return false;
  });
  return out;
}

} // namespace

TEST(LayerCatalogHostRun, clk_adds_a_material_to_the_shipped_library_and_saves_it) {
  DataCopy data;
  const std::string table = data.Dir() + "/data/newStructLib/常用/MATERIAL.DBF";
  const std::vector<std::string> before = Materials(table);
  ASSERT_FALSE(before.empty());
  const std::string script = data.Dir() + "/clk.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nCLK\npress 37004\npress 37003\nclose\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> after = Materials(table);
  ASSERT_EQ(after.size(), before.size() + 1) << run.out;
  bool found = false;
  for (const std::string& m : after)
    found = found || m.find(" 新材料") != std::string::npos;
  EXPECT_TRUE(found) << run.out;
}

namespace {

// Every library file below `folder` (all but the settings files, where the browsers remember the
// library shown last), by its path relative to it, with its bytes.
std::map<std::string, std::string> LibraryBytes(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() != ".ini") {
      std::string bytes;
      ReadFileBytes(e.path().string(), bytes);
      files[fs::relative(e.path(), folder).string()] = bytes;
    }
  return files;
}

} // namespace

// A library update stopped between its two moves (the library moved aside, the new one not yet in)
// with a folder of the library's name in another case beside it ("NEWSTRUCTLIB", a copy the user
// keeps): "CLK" puts the stopped swap right by its journal before it opens the library, says so,
// and adds its material to the library itself. It once opened the user's folder, the only folder of
// the name on disk, in the library's place and saved the material there. The user's folder stays
// byte for byte.
TEST(LayerCatalogHostRun, clk_puts_a_stopped_swap_right_beside_a_folder_of_the_librarys_name_in_another_case) {
  DataCopy data;
  const std::string root = data.Dir() + "/data/";
  const std::vector<std::string> before = Materials(root + "newStructLib/常用/MATERIAL.DBF");
  ASSERT_FALSE(before.empty());
  fs::copy(root + "newStructLib", root + "NEWSTRUCTLIB", fs::copy_options::recursive);
  const std::map<std::string, std::string> users = LibraryBytes(root + "NEWSTRUCTLIB");
  fs::rename(root + "newStructLib", root + ".newStructLib.old.abc123");
  struct stat st {};
  ASSERT_EQ(::lstat((root + ".newStructLib.old.abc123").c_str(), &st), 0);
  const std::string aside = std::to_string(static_cast<unsigned long long>(st.st_dev)) + ":" +
                            std::to_string(static_cast<unsigned long long>(st.st_ino));
  // The checkout that was to come in is gone (its identity matches no folder there).
  ASSERT_TRUE(WriteFileAtomic(root + ".newStructLib.swap",
                              ".newStructLib.checkout.abc123\n.newStructLib.old.abc123\n1:2\n" + aside + "\n"));
  const std::string script = data.Dir() + "/clk.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nCLK\npress 37004\npress 37003\nclose\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find("原构造库已放回"), std::string::npos) << run.out << run.err;
  ASSERT_TRUE(fs::is_directory(root + "newStructLib")) << run.out << run.err;
  EXPECT_FALSE(fs::exists(root + ".newStructLib.old.abc123"));
  EXPECT_FALSE(fs::exists(root + ".newStructLib.swap"));
  EXPECT_EQ(Materials(root + "newStructLib/常用/MATERIAL.DBF").size(), before.size() + 1) << run.out;
  EXPECT_EQ(LibraryBytes(root + "NEWSTRUCTLIB"), users) << run.out;
}

// A journal of that swap that cannot be acted on (names only, with no library of its own left to put
// back it proves nothing of the folders it names): the library commands fail, say why, and open
// nothing in the library's place - the user's folder stays byte for byte.
TEST(LayerCatalogHostRun, library_commands_open_nothing_in_the_place_of_a_library_a_refused_journal_left_aside) {
  for (const char* command : {"CLK", "GZK", "ModiCLKCode"}) {
    SCOPED_TRACE(command);
    DataCopy data;
    const std::string root = data.Dir() + "/data/";
    fs::copy(root + "newStructLib", root + "NEWSTRUCTLIB", fs::copy_options::recursive);
    const std::map<std::string, std::string> users = LibraryBytes(root + "NEWSTRUCTLIB");
    fs::rename(root + "newStructLib", root + ".newStructLib.old.abc123");
    ASSERT_TRUE(WriteFileAtomic(root + ".newStructLib.swap", ".newStructLib.checkout.abc123\n.newStructLib.old.abc123\n1:2\n3:4\n"));
    const HostProcess run = RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c 'EditLib;" +
                                        command + ";OK;OK;Cancel'",
                                    data.Dir());
    EXPECT_NE(run.status, 0) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find("所记的文件夹已不是那次更新所建或移开的"), std::string::npos) << run.out << run.err;
    EXPECT_EQ(LibraryBytes(root + "NEWSTRUCTLIB"), users) << run.out;
    EXPECT_TRUE(fs::is_directory(root + ".newStructLib.old.abc123"));
    EXPECT_TRUE(fs::exists(root + ".newStructLib.swap")) << "a refused journal stays";
  }
}

// Enter (OK) and Esc (Cancel) in a library dialog are no edits: the libraries on disk stay byte for
// byte as they were, without a question about saving.
TEST(LayerCatalogHostRun, enter_and_esc_in_a_library_dialog_leave_the_libraries_unchanged) {
  for (const char* command : {"GZK", "XGZK", "CLK", "XCLK", "ModiCLKCode"}) {
    DataCopy data;
    const std::string libs = data.Dir() + "/data/newStructLib";
    const std::map<std::string, std::string> before = LibraryBytes(libs);
    ASSERT_FALSE(before.empty());
    const HostProcess run = RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c '" +
                                        command + ";OK;OK;Cancel'",
                                    data.Dir());
    EXPECT_EQ(run.status, 0) << command << run.out << run.err;
    EXPECT_EQ(run.out.find("已被修改"), std::string::npos) << command << run.out;
    const std::map<std::string, std::string> after = LibraryBytes(libs);
    EXPECT_EQ(after.size(), before.size()) << command;
    for (const auto& [name, bytes] : before) {
      const auto it = after.find(name);
      EXPECT_TRUE(it != after.end() && it->second == bytes) << command << ": " << name << " changed\n" << run.out;
    }
  }
}

TEST(LayerCatalogHostRun, modiclkcode_renumbers_the_library_and_its_constructions_together) {
  DataCopy data;
  const std::string folder = data.Dir() + "/data/newStructLib/常用/";
  const std::string structBefore = data.Bytes("newStructLib/常用/STRUCTURE.DBF");
  const std::vector<std::string> before = Materials(folder + "MATERIAL.DBF");
  ASSERT_GT(before.size(), 1u);
  const std::string script = data.Dir() + "/renumber.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nModiCLKCode\npress 12005\ntype 12006 5001\nOK\nclose\nbox yes\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> after = Materials(folder + "MATERIAL.DBF");
  ASSERT_EQ(after.size(), before.size()) << run.out;
  // Every id is now 5001 or above; the constructions' make-ups were rewritten with them.
  for (const std::string& m : after)
    EXPECT_GE(std::stoi(m.substr(0, m.find(' '))), 5001) << m;
  EXPECT_NE(data.Bytes("newStructLib/常用/STRUCTURE.DBF"), structBefore) << run.out;
}

// A renumbering whose table pair cannot be saved (a switch journal beside the tables that names a
// file no save staged, which the save refuses to act on) leaves both tables as they were, says why,
// and fails the command: cadhost exits non-zero.
TEST(LayerCatalogHostRun, modiclkcode_whose_pair_cannot_be_saved_fails_and_changes_nothing) {
  DataCopy data;
  const std::string folder = data.Dir() + "/data/newStructLib/常用/";
  ASSERT_TRUE(WriteFileAtomic(folder + ".LibTables.switch", "STRUCTURE.DBF\n"));
  ASSERT_TRUE(WriteFileAtomic(folder + "STRUCTURE.DBF.new", "planted"));
  const std::string structBefore = data.Bytes("newStructLib/常用/STRUCTURE.DBF");
  const std::string matBefore = data.Bytes("newStructLib/常用/MATERIAL.DBF");
  const std::string script = data.Dir() + "/renumber.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nModiCLKCode\npress 12005\ntype 12006 5001\nOK\nclose\nbox yes\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  EXPECT_NE(run.status, 0) << run.out << run.err;
  EXPECT_NE((run.out + run.err).find("不能保存材料库及构造库"), std::string::npos) << run.out << run.err;
  EXPECT_EQ(data.Bytes("newStructLib/常用/STRUCTURE.DBF"), structBefore);
  EXPECT_EQ(data.Bytes("newStructLib/常用/MATERIAL.DBF"), matBefore);
  EXPECT_EQ(data.Bytes("newStructLib/常用/STRUCTURE.DBF.new"), "planted");
}

// An edit of the construction library whose table cannot be written (no write permission, which
// the library's writer refuses whoever runs it): the table stays as it was, the reason is shown, and
// the command fails - cadhost exits non-zero.
TEST(LayerCatalogHostRun, xgzk_whose_table_cannot_be_saved_fails_and_changes_nothing) {
  DataCopy data;
  const std::string table = data.Dir() + "/data/newStructLib/常用/STRUCTURE.DBF";
  const std::string before = data.Bytes("newStructLib/常用/STRUCTURE.DBF");
  fs::permissions(table, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string script = data.Dir() + "/xgzk.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nXGZK\ncell 1059 1 0\nedit 1006 1 2 100\nclose\nbox yes\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  fs::permissions(table, fs::perms::owner_write, fs::perm_options::add);
  EXPECT_NE(run.status, 0) << run.out << run.err;
  EXPECT_EQ(data.Bytes("newStructLib/常用/STRUCTURE.DBF"), before);
}

TEST(LayerCatalogHostRun, xgzk_edits_a_wall_computes_its_k_saves_it_and_inserts_its_section) {
  DataCopy data;
  const std::string folder = data.Dir() + "/data/newStructLib/常用/";
  // The first wall of the shipped library, its rock wool layer (the second) made 100 mm thick; the
  // library's "自动计算" then gives K.
  const std::string script = data.Dir() + "/xgzk.txt";
  const std::string out = data.Dir() + "/out.dwx";
  ASSERT_TRUE(WriteFileAtomic(script, "EditLib\nXGZK\ncell 1059 1 0\nedit 1006 1 2 100\ncellbutton 1059 1 2\n"
                                      "press 33023\npress 12002\n1000,1000\nclose\nSAVEAS\n" + out + "\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  TMatLib mats;
  ASSERT_TRUE(mats.OpenMatLib(folder + "MATERIAL.DBF"));
  TStructLib lib;
  ASSERT_TRUE(lib.OpenStructLib(folder + "STRUCTURE.DBF", mats));
  TMatStruct* wall = lib.GetStruct(1, nullptr);
  ASSERT_NE(wall, nullptr);
  const std::string makeup = "19*5*1.00,31*100*1.00,19*20*1.00,1*200*1.00,20*20*1.00";
  EXPECT_EQ(wall->GetLayers().Format(), makeup) << run.out;
  // K = 1 / (Ri + Σ d / (λ·α) + Re), from the table's conductivities.
  double r = 0;
  for (const auto& [id, mm] : {std::pair{"19", 5}, std::pair{"31", 100}, std::pair{"19", 20}, std::pair{"1", 200},
                               std::pair{"20", 20}}) {
    const TMaterial* m = mats.FindMatByID(id);
    ASSERT_NE(m, nullptr) << id;
    r += mm / 1000.0 / m->GetConductivity();
  }
  const CVesStdSetting& standard = CVesStdSetting::g_stdSet;
  const double k = 1 / (standard.GetSurfaceR(CVesStdSetting::R_VER_IN) + r + standard.GetSurfaceR(CVesStdSetting::R_VER_OUT));
  EXPECT_EQ(StrFormat("%.3f", wall->OnlyGetUValue()), StrFormat("%.3f", k));

  // The section in the saved drawing: one block placed where the script put it.
  RegisterArchEntities();
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(out.c_str()), Acad::eOk) << run.out;
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  int references = 0;
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
      ++references;
      EXPECT_NEAR(ref->position().x, 1000.0, 1e-6);
      EXPECT_NEAR(ref->position().y, 1000.0, 1e-6);
    }
    e->close();
  }
  EXPECT_EQ(references, 1) << run.out;
}

namespace {

// The residential sample beside a data copy; the working set the host saved with it.
struct SampleRun {
  DataCopy data;
  std::string project = data.Dir() + "/project/";
  SampleRun() {
    fs::create_directories(project);
    for (const char* f : {"residential-2storey.dwx", "qel_workset.ws"})
      fs::copy_file(std::string((std::string(VESK_SOURCE_DIR) + "/samples/residential/")) + f, project + f);
  }
  HostProcess Run(const std::string& lines) {
    const std::string script = data.Dir() + "/sheet.txt";
    EXPECT_TRUE(WriteFileAtomic(script, lines));
    return RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog '" + project +
                       "residential-2storey.dwx' --script '" + script + "' --save",
                   data.Dir());
  }
  // The first external wall (id 1) of the saved working set: its layers and absorptance text.
  std::pair<std::string, std::string> Wall() {
    ScopedAppRoot root(data.Dir() + "/data/");
    TWorkSet ws;
    if (!ws.OpenWsFile(project + "qel_workset.ws", 0))
      return {"(unreadable)", ""};
    TMatStruct* wall = ws.m_structLib.GetStruct(1, "外墙");
    if (!wall)
      return {"(missing)", ""};
    const CStructDatEx* ex = wall->GetExData();
    return {wall->GetLayers().Format(), ex && !ex->IsDefRou() ? StrFormat("%.2f", ex->GetRouValue()) : "[默认]"};
  }
};

} // namespace

TEST(LayerCatalogHostRun, gcgz_keeps_a_layer_and_an_absorptance_changed_by_ok_and_drops_them_otherwise) {
  const std::string edits = "GCGZ\ncell 1059 6 0\nedit 1106 1 2 100\ncellbutton 1059 6 5\ncheck 12020 0\n"
                            "type 12021 0.60\nOK\n";
  const std::string before = "19*5*1.00,31*80*1.00,19*20*1.00,1*200*1.00,20*20*1.00";
  const std::string after = "19*5*1.00,31*100*1.00,19*20*1.00,1*200*1.00,20*20*1.00";
  struct Case {
    const char* ending;
    bool kept;
  };
  for (const Case& c : {Case{"OK\n", true}, Case{"Cancel\n", false}, Case{"close\nbox no\n", false}}) {
    SampleRun sample;
    ASSERT_EQ(sample.Wall(), std::make_pair(before, std::string("[默认]")));
    const HostProcess run = sample.Run(edits + c.ending);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto [layers, rou] = sample.Wall();
    EXPECT_EQ(layers, c.kept ? after : before) << c.ending << run.out;
    EXPECT_EQ(rou, c.kept ? "0.60" : "[默认]") << c.ending;
  }
}

// OK on the sheet as it opened, its pages only looked at, writes nothing: the saved working set
// and drawing stay byte for byte as they were.
TEST(LayerCatalogHostRun, gcgz_ok_without_an_edit_leaves_the_project_files_as_they_were) {
  for (const char* script : {"GCGZ\nOK\n", "GCGZ\npage 4\npage 5\npage 0\nOK\n"}) {
    SampleRun sample;
    HostProcess run = sample.Run(""); // saved once first: the save writes the current form
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::string ws, dwx;
    ASSERT_TRUE(ReadFileBytes(sample.project + "qel_workset.ws", ws));
    ASSERT_TRUE(ReadFileBytes(sample.project + "residential-2storey.dwx", dwx));
    run = sample.Run(script);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::string wsAfter, dwxAfter;
    ASSERT_TRUE(ReadFileBytes(sample.project + "qel_workset.ws", wsAfter));
    ASSERT_TRUE(ReadFileBytes(sample.project + "residential-2storey.dwx", dwxAfter));
    EXPECT_TRUE(wsAfter == ws) << script << run.out;
    EXPECT_TRUE(dwxAfter == dwx) << script << run.out;
  }
}

TEST(LayerCatalogHostRun, gxgz2_checks_the_library_out_with_the_scripted_client) {
  DataCopy data;
  const std::string root = data.Dir() + "/data/";
  const std::string svn = root + "sys/svn/svn";
  fs::create_directories(root + "sys/svn");
  ASSERT_TRUE(WriteFileAtomic(svn, testsupport::kFakeClient));
  fs::permissions(svn, fs::perms::owner_all);
  const std::string canned = root + "sys/svn/canned/";
  fs::create_directories(canned);
  ASSERT_TRUE(WriteFileAtomic(canned + "info.out", "5\n"));
  ASSERT_TRUE(WriteFileAtomic(canned + "log.out", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<log>\n"
                                                  "<logentry revision=\"5\"><date>2026-12-01T10:00:00Z</date>"
                                                  "<msg>new walls</msg></logentry>\n</log>\n"));
  // The checkout: a library (the installed one's tables) and a mark of the revision.
  ASSERT_TRUE(WriteFileAtomic(canned + "co.sh", "mkdir -p \"$3/.svn\"; cp -r '" + root + "newStructLib/常用' \"$3/\"; "
                                                "echo r5 > \"$3/checked-out.txt\""));
  const std::string configW = root + "newStructLib/LibConfigW.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("在线更新", "LastSvn", "file:///srv/svn/lib", configW));
  const std::string script = data.Dir() + "/gxgz2.txt";
  ASSERT_TRUE(WriteFileAtomic(script, "GXGZ2\nOK\n"));
  const HostProcess run =
      RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog --script '" + script + "'", data.Dir());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("\n 更新完成!"), std::string::npos) << run.out;
  EXPECT_EQ(data.Bytes("newStructLib/checked-out.txt"), "r5\n") << run.out;
  EXPECT_TRUE(fs::is_directory(root + "newStructLib/.svn"));
  EXPECT_EQ(GetPrivateProfileStringA("在线更新", "SvnRevision", "", configW), "5");
  EXPECT_EQ(GetPrivateProfileStringA("在线更新", "LastSvn", "", configW), "file:///srv/svn/lib");
}

// Without a repository address nothing can be updated: both commands say so, never "更新完成!",
// and the script's run fails.
TEST(LayerCatalogHostRun, gxgz_without_an_address_says_it_did_not_update_and_fails) {
  for (const char* command : {"GXGZ", "GXGZ2"}) {
    DataCopy data;
    const std::string configW = data.Dir() + "/data/newStructLib/LibConfigW.ini";
    ASSERT_EQ(GetPrivateProfileStringA("在线更新", "LastSvn", "", configW), "") << "the shipped library names no address";
    const HostProcess run =
        RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c '" + command + "'", data.Dir());
    EXPECT_EQ(run.status, 1) << command << run.out << run.err;
    EXPECT_NE(run.out.find("没有构造库的更新地址，未更新。"), std::string::npos) << command << run.out;
    EXPECT_EQ(run.out.find("更新完成"), std::string::npos) << command << run.out;
  }
}

TEST(LayerCatalogHostRun, czgz_shows_the_reference_building_constructions_and_keeps_nothing) {
  SampleRun sample;
  {
    // The sample under a standard whose rules hold the trade-off item with a reference building.
    ScopedAppRoot root(sample.data.Dir() + "/data/");
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(sample.project + "qel_workset.ws", 0));
    ws.SetStdName("公共建筑2005.std");
    ASSERT_TRUE(ws.SaveWsFile(sample.project + "qel_workset.ws", 0));
  }
  const auto before = sample.Wall();
  ASSERT_EQ(before.first, "19*5*1.00,31*80*1.00,19*20*1.00,1*200*1.00,20*20*1.00");
  // The wall's insulation made 100 mm on the reference building's sheet, then OK.
  const HostProcess run = sample.Run("CZGZ\ncell 1059 3 0\nedit 1106 1 2 100\nshow\nOK\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("sheet \"参照建筑工程构造\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("19*5*1.00,31*100*1.00,19*20*1.00,1*200*1.00,20*20*1.00"), std::string::npos)
      << "the edit was taken on the sheet: " << run.out;
  EXPECT_EQ(run.out.find("failed"), std::string::npos) << run.out;
  EXPECT_EQ(sample.Wall(), before) << "the reference building's edits go with its copy";
}

TEST(LayerCatalogHostRun, gcgz_window_from_the_coextruded_table_and_clk_to_a_workbook) {
  SampleRun sample;
  // A table of the test's own numbers: glazing ratio, glass K, glass SC, frame ratio, frame K,
  // window K, window SC, visible transmittance.
  CatalogRoot::WriteText(sample.data.Dir() + "/data/sys/挤塑节能门窗.txt",
                         "[铝塑常用60系列]\n5+12A+5，0.72，2.8，0.8，0.28，5.0，3.42，0.58，0.76\n");
  // The first window's SC typed, then its glazing ratio button: the co-extruded page, its series chosen, OK;
  // the sheet OK; then the material library to the spreadsheet.
  const HostProcess run = sample.Run("GCGZ\npage 4\nedit 1059 1 4 0.5\ncellbutton 1059 1 5\npage 1\n"
                                     "select 1230 0\nOK\nOK\nCLK\npress 37014\nclose\n");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("failed"), std::string::npos) << run.out;
  {
    ScopedAppRoot root(sample.data.Dir() + "/data/");
    TWorkSet ws;
    ASSERT_TRUE(ws.OpenWsFile(sample.project + "qel_workset.ws", 0));
    TMatStruct* window = ws.m_structLib.GetStruct(41L, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), "铝塑+5+12A+5");
    EXPECT_NEAR(window->GetSC(), 0.58, 1e-9);
    const CWinStructTrans* t = ws.GetWinStructTrans(41);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_iDataMode, 2);
    EXPECT_EQ(t->m_sFrameMat, "铝塑常用60系列");
    EXPECT_EQ(t->m_sWinMat, "5+12A+5");
    EXPECT_NEAR(t->m_dFrameAreaRatio, 0.28, 1e-9);
    EXPECT_NEAR(t->m_dTrans, 0.76, 1e-9);
  }
  // The workbook left to the user goes to the drawing's folder.
  std::string book;
  for (const auto& entry : fs::directory_iterator(sample.project))
    if (entry.path().extension() == ".xlsx")
      book = entry.path().string();
  ASSERT_FALSE(book.empty()) << run.out;
  office::Workbook read;
  read.Load(book);
  office::Worksheet& sheet = read.Sheet(1);
  EXPECT_EQ(sheet.Cells(2, 1).Text(), "材料库");
  EXPECT_EQ(sheet.Cells(5, 1).Text(), "○混凝土");
  EXPECT_EQ(sheet.Cells(7, 1).Text(), "︱├ 钢筋混凝土") << "a material under a category with a sibling below";
  EXPECT_EQ(sheet.Cells(7, 2).Text(), "1");
}

namespace {

// The plain files of the temporary folder.
std::set<std::string> TempFiles() {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(GetTempFolder()))
    if (e.is_regular_file())
      names.insert(e.path().filename().string());
  return names;
}

} // namespace

// The library browsers write their notice pages ("tmpAd.htm", "tmpAd2.htm") in the temporary folder
// and remove them when the program ends: no library command leaves a file there. What a program of
// the suite killed half way left there (the report's "space-*.sp" and "xlib-*.MAP", a page's
// unfinished write, each bearing the suite's proof) goes at the next start; the user's files of
// such names stay.
TEST(LayerCatalogHostRun, library_commands_leave_nothing_in_the_temporary_folder_and_clear_what_killed_ones_left) {
  DataCopy data;
  const std::string temp = GetTempFolder();
  const std::vector<std::string> users = {"space-1.sp", "xlib-999999.0123456789abcdef.MAP",
                                          "tmpAd.htm.tmp.999999.abcdef"};
  for (const std::string& name : users)
    ASSERT_TRUE(WriteFileAtomic(temp + name, "the user's"));
  // The notice pages the browsers of earlier tests in this program showed go only when this program
  // ends: they are not what the runs below leave.
  for (const char* page : {"tmpAd.htm", "tmpAd2.htm"})
    fs::remove(temp + page);
  const std::set<std::string> before = TempFiles();
  std::fflush(nullptr);
  const pid_t killed = fork();
  if (killed == 0) {
    MakeTempFile("space-", ".sp");
    MakeTempFile("xlib-", ".MAP");
    auto* page = new AtomicFileWriter(temp + "tmpAd.htm");
    page->Write("<font>");
    _exit(0); // as a kill ends it: nothing removed
  }
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_EQ(TempFiles().size(), before.size() + 3);
  for (const char* command : {"GZK", "CLK", "XGZK", "XCLK", "ModiCLKCode"}) {
    SCOPED_TRACE(command);
    const HostProcess run =
        RunHost("--data '" + data.Dir() + "/data' --load EnergyModel,LayerCatalog -c '" + command + "'", data.Dir());
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(TempFiles(), before) << run.out;
  }
  for (const std::string& name : users) {
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(temp + name, bytes)) << name;
    EXPECT_EQ(bytes, "the user's");
    fs::remove(temp + name);
  }
}

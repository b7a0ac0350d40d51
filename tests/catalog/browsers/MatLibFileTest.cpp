// MatLibFileTest.cpp - material files (byte layout checked against an encoder written here),
// import into existing and new categories, damaged files, renumbering and the renumbering save of
// the construction and material tables as one pair.
#include "browsers/MatLibFile.h"

#include "browsers/GridRecordFile.h"

#include "grids/TMatGrid.h"
#include "module/LayerCatalogModule.h"
#include "module/LibDialogs.h"
#include "module/LibFolders.h"

#include "catalog/CatalogFixture.h"

#include "library/TMatStruct.h"
#include "library/TMaterial.h"
#include "library/TStructLib.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "ui/MessageBoxService.h"

#include "support/KilledWrite.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// UTF-8 to UTF-16LE code units, for the expected bytes.
std::u16string Utf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0;
    int extra = 0;
    if (c < 0x80)
      cp = c;
    else if (c < 0xE0)
      cp = c & 0x1F, extra = 1;
    else if (c < 0xF0)
      cp = c & 0x0F, extra = 2;
    else
      cp = c & 0x07, extra = 3;
    for (int k = 1; k <= extra; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(extra) + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// An archived wide text: 0xFF, 0xFFFE, the length (one byte below 255 here), UTF-16LE units.
std::string Wide(const std::string& s) {
  const std::u16string u = Utf16(s);
  std::string b = {'\xFF', '\xFE', '\xFF', static_cast<char>(u.size())};
  for (char16_t c : u) {
    b.push_back(static_cast<char>(c & 0xFF));
    b.push_back(static_cast<char>(c >> 8));
  }
  return b;
}

std::string Int32(int v) {
  std::string b;
  for (int i = 0; i < 4; ++i)
    b.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
  return b;
}

class MatFiles : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    m_saved = g_MatLib;
    m_parent.CreateChild(nullptr, 1);
    m_grid.Create(&m_parent, 1059);
  }
  void TearDown() override {
    g_MatLib = m_saved;
    CatalogRoot::TearDown();
  }

  // Categories 砖 (粘土砖 1, 灰砂砖 2, 页岩砖 3) and 保温 (聚苯板 4), in the grid.
  void Fill() {
    m_grid.CreateTreeItem("砖", "粘土砖");
    for (const char* name : {"灰砂砖", "页岩砖"})
      m_grid.CreateTreeItem("砖", name);
    m_grid.CreateTreeItem("保温", "聚苯板");
    m_grid.SetModified(0);
  }

  std::string Path(const std::string& name) const { return m_dir + "/" + name; }

  CWnd m_parent;
  TMatGrid m_grid{nullptr, true};

private:
  TMatLib m_saved;
};

int RowOf(const CSGrid& g, const std::string& name) {
  for (int r = 0; r < g.GetRowCount(); ++r)
    if (g.GetRowPtr(r)->GetText(0) == name)
      return r;
  return -1;
}

} // namespace

TEST_F(MatFiles, two_categories_of_three_and_one_materials_export_as_four_records_of_thirteen_texts) {
  Fill();
  m_grid.SelectRow(RowOf(m_grid, "砖"));
  m_grid.SelectRow(RowOf(m_grid, "保温"), true);
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  std::string error;
  ASSERT_TRUE(ExportMaterialFile(rows, Path("out.mf"), error)) << error;
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("out.mf"), bytes));
  std::string expected = Int32(4);
  for (const char* name : {"粘土砖", "灰砂砖", "页岩砖", "聚苯板"}) {
    const CSGridRow& row = *m_grid.GetRowPtr(RowOf(m_grid, name));
    expected += Wide(std::string(name) == "聚苯板" ? "保温" : "砖");
    for (int c = 0; c < 12; ++c)
      expected += Wide(row.GetText(c));
  }
  EXPECT_EQ(bytes, expected);

  // Read back: the same 4 records.
  std::vector<MaterialRecord> records;
  int held = 0;
  std::vector<std::string> refused;
  ASSERT_TRUE(ReadMaterialFile(Path("out.mf"), records, refused, error, held)) << error;
  EXPECT_TRUE(refused.empty());
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(held, 4);
  EXPECT_EQ(records[3].position, "保温");
  EXPECT_EQ(records[3].texts[0], "聚苯板");
  EXPECT_EQ(records[3].texts[1], "4");
}

TEST_F(MatFiles, narrow_texts_are_read_too_and_imports_get_fresh_ids_under_their_categories) {
  Fill();
  // One record in narrow texts (code page 936): a length byte, then the bytes.
  auto narrow = [](const std::string& utf8) {
    std::string cp;
    EXPECT_TRUE(Cp936FromUtf8(utf8, cp));
    return std::string(1, static_cast<char>(cp.size())) + cp;
  };
  std::string file = Int32(2);
  const std::vector<std::string> a = {"砖", "多孔砖", "1", "", "1400.0", "0.580", "1050.0", "7.920", "", "0.0000", "", "", "新"};
  const std::vector<std::string> b = {"金属", "铝", "2", "", "2700.0", "203.000", "880.0", "191.000", "", "0.0000", "", "", ""};
  for (const std::string& t : a)
    file += narrow(t);
  for (const std::string& t : b)
    file += Wide(t);
  ASSERT_TRUE(WriteFileAtomic(Path("in.mf"), file));
  std::vector<MaterialRecord> records;
  std::string error;
  int held = 0;
  std::vector<std::string> refused;
  ASSERT_TRUE(ReadMaterialFile(Path("in.mf"), records, refused, error, held)) << error;
  EXPECT_TRUE(refused.empty());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].texts[0], "多孔砖");
  EXPECT_EQ(records[0].texts[11], "新");

  EXPECT_EQ(ImportMaterialRecords(m_grid, records), 2);
  EXPECT_TRUE(m_grid.IsModified());
  m_grid.UnFoldAll();
  const int porous = RowOf(m_grid, "多孔砖");
  ASSERT_GE(porous, 0);
  EXPECT_EQ(m_grid.GetRowPtr(porous)->AsTreeRow()->GetParentRow()->GetText(0), "砖"); // the existing category
  EXPECT_EQ(m_grid.GetCellText(porous, 1), "5");                                     // a fresh id, not "1"
  EXPECT_EQ(m_grid.GetCellText(porous, TMatGrid::kCond), "0.580");
  const int al = RowOf(m_grid, "铝");
  EXPECT_EQ(m_grid.GetRowPtr(al)->AsTreeRow()->GetParentRow()->GetText(0), "金属"); // a new category
  EXPECT_EQ(m_grid.GetCellText(al, 1), "6");
}

TEST_F(MatFiles, a_damaged_file_imports_nothing_and_tells_how_many_records_it_held) {
  Fill();
  m_grid.SelectRow(RowOf(m_grid, "砖"));
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  std::string error;
  ASSERT_TRUE(ExportMaterialFile(rows, Path("out.mf"), error));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("out.mf"), bytes));
  struct Case {
    const char* what;
    std::string bytes;
    int held;
  } cases[] = {
      {"cut in the last record", bytes.substr(0, bytes.size() - 5), 3},
      {"a count far beyond the bytes", Int32(100000000) + bytes.substr(4), 100000000},
      {"a negative count", Int32(-1), -1},
      {"no count at all", "\x01", 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(Path("bad.mf"), c.bytes));
    std::vector<MaterialRecord> records;
    int held = 0;
    std::vector<std::string> refused;
    EXPECT_FALSE(ReadMaterialFile(Path("bad.mf"), records, refused, error, held)) << c.what;
    EXPECT_TRUE(records.empty()) << c.what;
    EXPECT_EQ(held, c.held) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

// A figure that is no number, or out of its range, refuses its material with the reason; the file's
// other materials are read and imported, and nothing of a refused one reaches the grid.
TEST_F(MatFiles, a_material_whose_figure_is_no_number_or_out_of_range_is_refused_with_its_reason) {
  Fill();
  // Columns: 0 name, 1 id, 2 library, 3 density, 4 conductivity, 5 specific heat, 6 heat storage,
  // 7 heat storage computed (shown, never read), 8 vapour permeability, 9 hatch, 10 colour, 11 remark.
  auto record = [](const std::string& name, int column, const std::string& text) {
    std::vector<std::string> t = {name, "1", "", "1400.0", "0.580", "1050.0", "7.920", "", "0.0000", "", "", ""};
    if (column >= 0)
      t[static_cast<size_t>(column)] = text;
    return t;
  };
  const struct {
    int column;
    const char* text;
    const char* reason; // empty: read
  } cases[] = {
      {4, "abc", "导热系数“abc”不是数字"},
      {4, "nan", "导热系数“nan”不是数字"},
      {4, "1e999", "导热系数“1e999”不是数字"}, // beyond a double: no number, not infinity
      {4, "-1.74", "导热系数“-1.74”应大于 0"},
      {4, "0", "导热系数“0”应大于 0"},         // a layer's resistance is its thickness over it
      {6, "-nan", "蓄热系数“-nan”不是数字"},
      {3, "2,500", "密度“2,500”不是数字"},    // not 2.0: the whole text is one number or none
      {3, "", "没有密度"},
      {5, "inf", "比热容“inf”不是数字"},
      {8, "-0.1", "蒸汽渗透系数“-0.1”不应小于 0"},
      {10, "abc", "颜色“abc”不是数字"},
      {10, "300", "颜色“300”不应大于 255"},
      {10, "1.5", "颜色“1.5”不是整数"},
      {7, "abc", ""},   // the computed column is not read
      {10, "", ""},     // no colour: the default one
      {4, " 0.580 ", ""},
      {-1, "", ""},
  };
  std::string file = Int32(static_cast<int>(std::size(cases)));
  std::vector<std::string> wantRefused, wantRead;
  int index = 0;
  for (const auto& c : cases) {
    const std::string name = "料" + std::to_string(++index);
    file += Wide("砖");
    for (const std::string& t : record(name, c.column, c.text))
      file += Wide(t);
    if (*c.reason)
      wantRefused.push_back("记录 " + std::to_string(index) + "（" + name + "）：" + c.reason);
    else
      wantRead.push_back(name);
  }
  ASSERT_TRUE(WriteFileAtomic(Path("mixed.mf"), file));
  std::vector<MaterialRecord> records;
  std::vector<std::string> refused;
  std::string error;
  int held = 0;
  ASSERT_TRUE(ReadMaterialFile(Path("mixed.mf"), records, refused, error, held)) << error;
  EXPECT_EQ(held, static_cast<int>(std::size(cases)));
  EXPECT_EQ(refused, wantRefused);
  std::vector<std::string> read;
  for (const MaterialRecord& r : records)
    read.push_back(r.texts[0]);
  EXPECT_EQ(read, wantRead);

  EXPECT_EQ(ImportMaterialRecords(m_grid, records), static_cast<int>(wantRead.size()));
  m_grid.UnFoldAll();
  for (int i = 1; i <= index; ++i) {
    const std::string name = "料" + std::to_string(i);
    const bool wanted = std::find(wantRead.begin(), wantRead.end(), name) != wantRead.end();
    EXPECT_EQ(RowOf(m_grid, name) >= 0, wanted) << name;
  }

  // The browser's import takes the file a record at a time: the same reasons, the same rows.
  TMatGrid streamed(nullptr, true);
  streamed.Create(&m_parent, 1060);
  streamed.CreateTreeItem("砖", "粘土砖");
  for (const char* name : {"灰砂砖", "页岩砖"})
    streamed.CreateTreeItem("砖", name);
  streamed.CreateTreeItem("保温", "聚苯板");
  GridRecordFileReader reader;
  std::vector<std::string> streamedRefused;
  int streamedHeld = 0;
  ASSERT_TRUE(OpenMaterialFile(Path("mixed.mf"), reader, streamedRefused, error, streamedHeld)) << error;
  EXPECT_EQ(streamedHeld, held);
  EXPECT_EQ(streamedRefused, wantRefused);
  EXPECT_EQ(ImportGridRecords(streamed, reader), static_cast<int>(wantRead.size()));
  EXPECT_TRUE(streamed.IsModified());
  streamed.UnFoldAll();
  ASSERT_EQ(streamed.GetRowCount(), m_grid.GetRowCount());
  for (int r = 0; r < m_grid.GetRowCount(); ++r)
    for (int c = 0; c < m_grid.GetColumnCount(); ++c)
      EXPECT_EQ(streamed.GetCellText(r, c), m_grid.GetCellText(r, c)) << "row " << r << " column " << c;
}

TEST_F(MatFiles, a_damaged_file_opened_for_an_import_a_record_at_a_time_hands_over_nothing) {
  Fill();
  m_grid.SelectRow(RowOf(m_grid, "砖"));
  std::vector<CSGridRow*> rows;
  m_grid.GetSelectedRows(rows);
  std::string error;
  ASSERT_TRUE(ExportMaterialFile(rows, Path("out.mf"), error));
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(Path("out.mf"), bytes));
  // Cut in the last record: the records before it are whole, and still none is taken.
  ASSERT_TRUE(WriteFileAtomic(Path("cut.mf"), bytes.substr(0, bytes.size() - 5)));
  GridRecordFileReader file;
  std::vector<std::string> refused;
  int held = 0;
  EXPECT_FALSE(OpenMaterialFile(Path("cut.mf"), file, refused, error, held));
  EXPECT_EQ(held, 3);
  int handed = 0;
  file.ForEach([&](GridRecord&) { ++handed; });
  EXPECT_EQ(handed, 0);
  EXPECT_EQ(ImportGridRecords(m_grid, file), 0);
}

TEST_F(MatFiles, renumbering_in_tree_order_records_only_real_changes) {
  Fill();
  EXPECT_TRUE(RenumberMaterialRows(m_grid, 1).empty());
  EXPECT_FALSE(m_grid.IsModified());
  const IdChanges changes = RenumberMaterialRows(m_grid, 3);
  EXPECT_EQ(changes, (IdChanges{{"1", "3"}, {"2", "4"}, {"3", "5"}, {"4", "6"}}));
  EXPECT_TRUE(m_grid.IsModified());
}

namespace {

// A library folder with a material table (ids 1 and 2) and a construction table whose make-ups use
// them; returns the folder (Windows-style, ending in a backslash).
std::string MakePair(const std::string& lib) {
  const std::string folder = GetLibRoot() + lib + "\\";
  std::filesystem::create_directories(ResolvePath(folder));
  EXPECT_TRUE(CreateEmptyMatLib(folder + "MATERIAL.DBF"));
  EXPECT_TRUE(CreateEmptyStructLib(folder + "STRUCTURE.DBF"));
  TMatLib mats;
  for (const auto& [id, name] : {std::pair<std::string, std::string>{"1", "粘土砖"}, {"2", "水泥砂浆"}}) {
    auto* m = new TMaterial(name);
    m->SetId(id);
    m->SetDensity(1800);
    m->SetConductivity(0.81);
    m->SetSpecificHeat(1050);
    m->SetParent(&mats);
    mats.AddTail(m);
  }
  EXPECT_TRUE(mats.Save(folder + "MATERIAL.DBF", true));
  TStructLib structs;
  auto* wall = new TMatStruct;
  wall->Init({"10", "砖墙", "1.500", "3.000", "1.000", "2*20*1.00,1*240*1.00,2*20", "", ""});
  wall->SetParent(&structs);
  structs.AddTail(wall);
  EXPECT_TRUE(structs.Save(folder + "STRUCTURE.DBF", false));
  return folder;
}

std::string MakeUpOf(const std::string& folder, const std::string& matPath) {
  TMatLib mats;
  EXPECT_TRUE(mats.OpenMatLib(matPath));
  TStructLib structs;
  EXPECT_TRUE(structs.OpenStructLib(folder + "STRUCTURE.DBF", mats));
  TMatStruct* st = structs.FindStructByID("10");
  if (!st)
    return "(missing)";
  TMatStruct::Texts t;
  st->Format(t, false);
  return t[5];
}

} // namespace

TEST_F(MatFiles, new_ids_are_carried_into_the_constructions_of_the_folder) {
  const std::string folder = MakePair("用户库");
  const std::string matPath = folder + "MATERIAL.DBF";
  AdsOutCapture out;
  ASSERT_TRUE(CarryIdChanges({{"1", "7"}, {"2", "8"}}, {matPath}, folder + "STRUCTURE.DBF"));
  // The part written without a coefficient keeps its layer.
  EXPECT_EQ(MakeUpOf(folder, matPath), "8*20*1.00,7*240*1.00,8*20*1.00");
  EXPECT_TRUE(CarryIdChanges({}, {}, folder + "STRUCTURE.DBF")) << "nothing to carry";
  EXPECT_FALSE(CarryIdChanges({{"7", "1"}}, {}, folder + "STRUCTURE.DBF")) << "no material library";
}

TEST_F(MatFiles, the_renumbering_save_writes_both_tables_or_neither) {
  const std::string folder = MakePair("用户库");
  const std::string matPath = folder + "MATERIAL.DBF";
  const std::string structPath = folder + "STRUCTURE.DBF";
  auto bytesOf = [](const std::string& p) {
    std::string b;
    ReadFileBytes(ResolvePath(p), b);
    return b;
  };
  TMatLib lib;
  ASSERT_TRUE(lib.OpenMatLib(matPath));
  lib.FindMatByID("1")->SetId("5");
  const IdChanges changes = {{"1", "5"}};

  // The second write fails (a remark too long for its column): the construction table comes back.
  {
    TMatLib bad = lib;
    bad.FindMatByID("5")->SetRemark(std::string(400, 'x'));
    const std::string matBefore = bytesOf(matPath), structBefore = bytesOf(structPath);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(SaveRenumberedPair(changes, {matPath}, structPath, bad, matPath));
    EXPECT_EQ(bytesOf(matPath), matBefore);
    EXPECT_EQ(bytesOf(structPath), structBefore);
    EXPECT_EQ(boxes.Calls().size(), 1u);
  }
  // A table that cannot be written: checked before anything is written.
  if (geteuid() != 0) {
    const std::string matBefore = bytesOf(matPath), structBefore = bytesOf(structPath);
    std::filesystem::permissions(ResolvePath(matPath), std::filesystem::perms::owner_read);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(SaveRenumberedPair(changes, {matPath}, structPath, lib, matPath));
    std::filesystem::permissions(ResolvePath(matPath), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(bytesOf(matPath), matBefore);
    EXPECT_EQ(bytesOf(structPath), structBefore);
  }
  // Both written.
  ASSERT_TRUE(SaveRenumberedPair(changes, {matPath}, structPath, lib, matPath));
  TMatLib back;
  ASSERT_TRUE(back.OpenMatLib(matPath));
  EXPECT_NE(back.FindMatByID("5"), nullptr);
  EXPECT_EQ(MakeUpOf(folder, matPath), "2*20*1.00,5*240*1.00,2*20*1.00");
}

// The renumbering save stopped (the process ends there, as a kill would end it) after each step:
// the new construction table written, the new material table written, the journal written, each
// table switched, the journal removed. The tables on disk may be half switched, but every reader of
// either table first completes the switch, so the materials and the constructions read always belong
// together: the old pair before the journal, the new one from it on. The next save removes what a
// save stopped before its journal left; nothing but the two tables stays in the folder.
TEST_F(MatFiles, a_renumbering_save_stopped_at_any_step_of_its_switch_leaves_a_pair_readers_see_whole) {
  for (int stopAt = -2; stopAt <= 3; ++stopAt) {
    SCOPED_TRACE("stop at " + std::to_string(stopAt));
    const std::string folder = MakePair("库" + std::to_string(stopAt + 2));
    const std::string matPath = folder + "MATERIAL.DBF";
    const std::string structPath = folder + "STRUCTURE.DBF";
    std::string matBefore;
    ASSERT_TRUE(ReadFileBytes(ResolvePath(matPath), matBefore));
    const std::string makeUpBefore = MakeUpOf(folder, matPath);
    TMatLib lib;
    ASSERT_TRUE(lib.OpenMatLib(matPath));
    lib.FindMatByID("1")->SetId("5");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SaveRenumberedPair({{"1", "5"}}, {matPath}, structPath, lib, matPath, [stopAt](int step) {
        if (step == stopAt)
          _exit(0);
      });
      _exit(1); // not stopped
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "stop at " << stopAt;
    if (stopAt == 1) {
      // The constructions switched, the materials not yet: what a reader saw before as every layer's
      // material missing.
      std::string matNow;
      ASSERT_TRUE(ReadFileBytes(ResolvePath(matPath), matNow));
      EXPECT_EQ(matNow, matBefore);
    }
    // Read as the library dialogs read: the constructions first, over the materials. The first read
    // (the next start of a library command) removes what a stop before the journal left.
    const bool switched = stopAt >= 0;
    TMatLib mats;
    TStructLib structs;
    AdsOutCapture firstRead;
    ASSERT_TRUE(structs.OpenStructLib(structPath, mats));
    if (!switched) {
      EXPECT_NE(firstRead.Text().find("已删除上次中断的保存留下的 "), std::string::npos) << firstRead.Text();
    }
    EXPECT_EQ(MakeUpOf(folder, matPath), switched ? "2*20*1.00,5*240*1.00,2*20*1.00" : makeUpBefore);
    ASSERT_TRUE(mats.OpenMatLib(matPath));
    EXPECT_EQ(mats.FindMatByID("5") != nullptr, switched);
    EXPECT_EQ(mats.FindMatByID("1") != nullptr, !switched);
    auto left = [&] {
      std::vector<std::string> names;
      for (const auto& e : std::filesystem::directory_iterator(PathFolder(ResolvePath(matPath))))
        names.push_back(e.path().filename().string());
      std::sort(names.begin(), names.end());
      return names;
    };
    EXPECT_EQ(left(), (std::vector<std::string>{"MATERIAL.DBF", "STRUCTURE.DBF"}));
    // The next save of the pair (nothing renumbered) finds nothing left.
    AdsOutCapture out;
    TMatLib again;
    ASSERT_TRUE(again.OpenMatLib(matPath));
    ASSERT_TRUE(SaveRenumberedPair({}, {matPath}, structPath, again, matPath));
    EXPECT_EQ(out.Text().find("已删除"), std::string::npos) << out.Text();
    EXPECT_EQ(left(), (std::vector<std::string>{"MATERIAL.DBF", "STRUCTURE.DBF"}));
    EXPECT_EQ(MakeUpOf(folder, matPath), switched ? "2*20*1.00,5*240*1.00,2*20*1.00" : makeUpBefore);
  }
}

// A "MATERIAL.DBF.new" and a "STRUCTURE.DBF.new" that no save wrote (the user's copies, another
// program's) beside the tables, one of them named by a planted staging record: the next save neither
// removes them as leftovers nor writes over them. The planted record is no record a save wrote: the
// save keeps it as it is and stops naming it, the tables as they were. With it moved away, the save
// names the user's files, switches in both renumbered tables under staged names of its own, and
// leaves the user's files as they were.
TEST_F(MatFiles, files_under_staged_names_no_save_wrote_are_kept_and_the_save_goes_on_beside_them) {
  const std::string folder = MakePair("库U");
  const std::string matPath = folder + "MATERIAL.DBF";
  const std::string structPath = folder + "STRUCTURE.DBF";
  const std::string dir = PathFolder(ResolvePath(matPath));
  ASSERT_TRUE(WriteFileAtomic(dir + "MATERIAL.DBF.new", "the user's copy"));
  ASSERT_TRUE(WriteFileAtomic(dir + "STRUCTURE.DBF.new", "another program's"));
  ASSERT_TRUE(WriteFileAtomic(dir + ".LibTables.switch.staged", "MATERIAL.DBF.new\n"));
  TMatLib lib;
  ASSERT_TRUE(lib.OpenMatLib(matPath));
  lib.FindMatByID("1")->SetId("5");
  const std::string makeUpBefore = MakeUpOf(folder, matPath);
  {
    AdsOutCapture out;
    MessageBoxRecorder boxes;
    EXPECT_FALSE(SaveRenumberedPair({{"1", "5"}}, {matPath}, structPath, lib, matPath));
    std::string said = out.Text();
    for (const auto& call : boxes.Calls())
      said += call.text;
    EXPECT_NE(said.find(".LibTables.switch.staged"), std::string::npos) << said;
    EXPECT_EQ(MakeUpOf(folder, matPath), makeUpBefore);
    std::string record;
    ASSERT_TRUE(ReadFileBytes(dir + ".LibTables.switch.staged", record));
    EXPECT_EQ(record, "MATERIAL.DBF.new\n");
  }
  ASSERT_TRUE(std::filesystem::remove(dir + ".LibTables.switch.staged"));
  TMatLib fresh;
  ASSERT_TRUE(fresh.OpenMatLib(matPath));
  fresh.FindMatByID("1")->SetId("5");
  AdsOutCapture out;
  MessageBoxRecorder boxes;
  ASSERT_TRUE(SaveRenumberedPair({{"1", "5"}}, {matPath}, structPath, fresh, matPath)) << out.Text();
  EXPECT_EQ(out.Text().find("已删除"), std::string::npos) << out.Text();
  EXPECT_NE(out.Text().find("MATERIAL.DBF.new、STRUCTURE.DBF.new 不是保存时写的，已保留"), std::string::npos) << out.Text();
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_EQ(MakeUpOf(folder, matPath), "2*20*1.00,5*240*1.00,2*20*1.00");
  TMatLib back;
  ASSERT_TRUE(back.OpenMatLib(matPath));
  EXPECT_NE(back.FindMatByID("5"), nullptr);
  std::string now;
  ASSERT_TRUE(ReadFileBytes(dir + "MATERIAL.DBF.new", now));
  EXPECT_EQ(now, "the user's copy");
  ASSERT_TRUE(ReadFileBytes(dir + "STRUCTURE.DBF.new", now));
  EXPECT_EQ(now, "another program's");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MATERIAL.DBF", "MATERIAL.DBF.new", "STRUCTURE.DBF", "STRUCTURE.DBF.new"}));
}

// A switch journal that names a file of the library folder other than its two tables (with a
// planted new form beside it), or a table with no proof that a save staged its new form, is refused when the library is read: the file stays as it was, the
// tables read are the folder's own, and the refusal is said on the command line.
TEST_F(MatFiles, a_switch_journal_naming_another_file_is_refused_and_changes_nothing) {
  const std::string folder = MakePair("库X");
  const std::string dir = PathFolder(ResolvePath(folder + "MATERIAL.DBF"));
  ASSERT_TRUE(WriteFileAtomic(dir + "filter.txt", "ALL\n"));
  ASSERT_TRUE(WriteFileAtomic(dir + "filter.txt.new", "planted"));
  ASSERT_TRUE(WriteFileAtomic(dir + "STRUCTURE.DBF.new", "planted"));
  std::string structBefore;
  ASSERT_TRUE(ReadFileBytes(dir + "STRUCTURE.DBF", structBefore));
  // Names only, as an earlier version wrote: the "STRUCTURE.DBF.new" beside the table is no proof that a
  // save wrote it, and it does not replace the table.
  for (const char* journal : {"filter.txt\n", "STRUCTURE.DBF\nfilter.txt\n", "../STRUCTURE.DBF\n", "STRUCTURE.DBF\n",
                              "STRUCTURE.DBF\tSTRUCTURE.DBF.new\t1:2:3:4:5\n"}) {
    SCOPED_TRACE(journal);
    ASSERT_TRUE(WriteFileAtomic(dir + ".LibTables.switch", journal));
    AdsOutCapture out;
    TMatLib mats;
    EXPECT_TRUE(mats.OpenMatLib(folder + "MATERIAL.DBF"));
    EXPECT_NE(out.Text().find("材料库与构造库的更换未能完成"), std::string::npos) << out.Text();
    EXPECT_NE(out.Text().find("拒绝执行，什么都没有改"), std::string::npos) << out.Text();
    std::string now;
    ASSERT_TRUE(ReadFileBytes(dir + "filter.txt", now));
    EXPECT_EQ(now, "ALL\n");
    ASSERT_TRUE(ReadFileBytes(dir + "STRUCTURE.DBF", now));
    EXPECT_EQ(now, structBefore);
    ASSERT_TRUE(ReadFileBytes(dir + "filter.txt.new", now));
    EXPECT_EQ(now, "planted");
  }
}

// A save of the construction table (XGZK) or of the material table (XCLK) killed while it writes
// leaves its table whole and the temporary file of its write beside it, a whole table's bytes; the
// next start of a library command (its first read of the tables) removes it. A file of the user's
// under such a name bears no proof of the suite's: it is kept and named.
TEST_F(MatFiles, a_table_save_killed_mid_write_leaves_nothing_after_the_next_read) {
  const std::string folder = MakePair("常用");
  const std::string dir = PathFolder(ResolvePath(folder + "MATERIAL.DBF"));
  for (const char* table : {"STRUCTURE.DBF", "MATERIAL.DBF"}) {
    SCOPED_TRACE(table);
    std::string whole;
    ASSERT_TRUE(ReadFileBytes(dir + table, whole));
    const std::string killed = testsupport::KilledWrite(dir + table, whole);
    ASSERT_FALSE(killed.empty());
    const std::string users = std::string(table) + ".tmp.999999.abcdef";
    ASSERT_TRUE(WriteFileAtomic(dir + users, "the user's"));
    AdsOutCapture out;
    TMatLib mats;
    TStructLib structs;
    ASSERT_TRUE(structs.OpenStructLib(folder + "STRUCTURE.DBF", mats));
    EXPECT_FALSE(std::filesystem::exists(dir + killed));
    EXPECT_NE(out.Text().find(users + " 不是保存时写的，已保留"), std::string::npos) << out.Text();
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(dir + users, bytes));
    EXPECT_EQ(bytes, "the user's");
    std::filesystem::remove(dir + users);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MATERIAL.DBF", "STRUCTURE.DBF"}));
  }
}

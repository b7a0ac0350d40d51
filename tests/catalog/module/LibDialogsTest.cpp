// LibDialogsTest.cpp - the library dialogs driven by scripts: a new user library with both empty
// tables (read back with dbfdump of shapelib, a reader apart from ours), its registration and
// starting code, the names refused, an existing table kept, a failed table creation undone; the
// library selection and the renumbering start.
#include "catalog/CatalogFixture.h"

#include "module/LibDialogs.h"

#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"

#include "base/AdsOut.h"
#include "base/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LibDialogs : public CatalogRoot {
protected:
  void SetUp() override {
    CatalogRoot::SetUp();
    WriteText(Lib("LibConfig.ini"), "[材料库类别]\n公共库文件夹名=公共库\n类别=默认,用户\n默认=常用\n用户=A\n"
                                    "[材料起始编号]\nStart=5000\nStep=100\n常用=1\nA=4000\n");
    MakeLib("常用");
  }

  template <class Dlg> int Run(Dlg& dlg, const std::string& script, int* errors = nullptr,
                               std::vector<std::string>* transcript = nullptr) {
    AdsOutCapture out;
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    if (errors)
      *errors = responder.Errors();
    else
      EXPECT_EQ(responder.Errors(), 0) << script;
    if (transcript) {
      *transcript = responder.Transcript();
      transcript->push_back(out.Text()); // what "show" wrote on the command line
    }
    return result;
  }

  // Every file and folder below the root with its size, to tell that nothing changed.
  std::vector<std::string> Snapshot() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(Lib()))
      out.push_back(e.path().string() + (e.is_regular_file() ? " " + std::to_string(e.file_size()) : "/"));
    std::sort(out.begin(), out.end());
    out.push_back(ReadText(Lib("LibConfig.ini")));
    return out;
  }
};

// dbfdump's view of a table: "name C width" per field, then the number of records.
struct Dumped {
  std::vector<std::string> fields;
  int records = -1;
};

Dumped Dump(const std::string& path) {
  Dumped d;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("dbfdump -h '" + path + "' 2>&1").c_str(), "r"), pclose);
  if (!pipe)
    return d;
  std::string bytes;
  std::array<char, 4096> buf{};
  size_t n = 0;
  while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
    bytes.append(buf.data(), n);
  int lines = 0;
  for (const std::string& raw : Split(Utf8FromCp936(bytes), "\n", false)) {
    ++lines;
    const size_t t = raw.find("Title=`");
    if (raw.rfind("Field ", 0) != 0 || t == std::string::npos)
      continue;
    const size_t end = raw.find('\'', t);
    const size_t w = raw.find("Width=");
    const size_t type = raw.find("Type=");
    d.fields.push_back(raw.substr(t + 7, end - t - 7) + " " + raw.substr(type + 5, 1) + " " +
                       std::to_string(std::atoi(raw.c_str() + w + 6)));
  }
  // The fields, the title line, then one line per record.
  d.records = lines - static_cast<int>(d.fields.size()) - 1;
  return d;
}

const std::vector<std::string> kMaterialLayout = {
    "编号 C 8",       "名称 C 254",     "密度 C 10",      "导热系数 C 12",  "定压比热 C 12",
    "蓄热系数 C 12",  "渗透系数 C 12",  "热惰性指标 C 12", "折射系数 C 12",  "消光指数 C 12",
    "填充图案 C 16",  "颜色 C 8",       "备注 C 254"};
const std::vector<std::string> kStructLayout = {"编号 C 15",      "名称 C 254",      "作法 C 254", "作法2 C 254",
                                                "透光比例 C 10",  "传热系数 C 12",   "热惰性指标 C 12",
                                                "备注 C 254",     "图片 C 50",       "属性 C 50"};

} // namespace

TEST_F(LibDialogs, creating_N_makes_both_empty_tables_and_registers_user_first) {
  CCreateLibDlg dlg(1);
  ASSERT_EQ(Run(dlg, "type 1047 N\nOK\n"), IDOK);
  const std::string folder = Lib("用户/N");
  EXPECT_EQ(dlg.GetCreatedFile(), GetLibRoot() + "用户\\N\\STRUCTURE.DBF");
  const Dumped mat = Dump(folder + "/MATERIAL.DBF");
  EXPECT_EQ(mat.fields, kMaterialLayout);
  EXPECT_EQ(mat.records, 0);
  const Dumped st = Dump(folder + "/STRUCTURE.DBF");
  EXPECT_EQ(st.fields, kStructLayout);
  EXPECT_EQ(st.records, 0);
  const std::string ini = ReadText(Lib("LibConfig.ini"));
  EXPECT_NE(ini.find("用户=A,用户,N\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("用户=5000\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("N=5100\n"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Start=5200\n"), std::string::npos) << ini;

  // A second library: "用户" exists now and is not registered again; N's name is taken.
  CCreateLibDlg second(0);
  ASSERT_EQ(Run(second, "type 1047  M2 \nOK\n"), IDOK) << "the name is trimmed";
  EXPECT_TRUE(fs::exists(Lib("用户/M2/MATERIAL.DBF")));
  EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("用户=A,用户,N,M2\n"), std::string::npos);
  CCreateLibDlg taken(1);
  int errors = 0;
  EXPECT_EQ(Run(taken, "type 1047 n\nOK\n", &errors), IDCANCEL) << "a library of that name exists (any case)";
  EXPECT_EQ(errors, 1) << "创建 is disabled";
}

TEST_F(LibDialogs, the_starting_name_and_the_names_refused) {
  CCreateLibDlg dlg(1);
  std::vector<std::string> transcript;
  ASSERT_EQ(Run(dlg, "show\nCancel\n", nullptr, &transcript), IDCANCEL);
  const std::string shown = Join(transcript, "\n");
  EXPECT_NE(shown.find("新库名"), std::string::npos) << shown;
  EXPECT_NE(shown.find("创建材料库"), std::string::npos) << shown;

  const std::vector<std::string> before = Snapshot();
  for (const char* name : {"", "   ", "a\\b", "a/b", "a:b", "..", "x..y", "..\\..\\evil", "tab\there"}) {
    EXPECT_FALSE(IsValidLibName(Trim(name))) << name;
    CCreateLibDlg bad(1);
    int errors = 0;
    EXPECT_EQ(Run(bad, std::string("type 1047 ") + name + "\nOK\n", &errors), IDCANCEL) << name;
    EXPECT_EQ(errors, 1) << name;
  }
  EXPECT_EQ(Snapshot(), before) << "nothing created, changed or registered";
  for (const char* name : {"新库", "Lib 2", "a.b", "常用(2)"})
    EXPECT_TRUE(IsValidLibName(name)) << name;
  // A library of the same name in the root itself, "厂商" or "地标" disables 创建 as well.
  MakeLib("地标/L");
  CCreateLibDlg local(1);
  int errors = 0;
  EXPECT_EQ(Run(local, "type 1047 L\nOK\n", &errors), IDCANCEL);
  EXPECT_EQ(errors, 1);
}

TEST_F(LibDialogs, an_existing_material_table_is_kept_when_a_construction_library_is_created) {
  MakeLib("用户/K", true, false);
  {
    std::ofstream mat(Lib("用户/K/MATERIAL.DBF"), std::ios::binary | std::ios::trunc);
    mat << "keep me";
  }
  CCreateLibDlg dlg(0);
  ASSERT_EQ(Run(dlg, "type 1047 K\nOK\n"), IDOK);
  EXPECT_EQ(ReadText(Lib("用户/K/MATERIAL.DBF")), "keep me");
  EXPECT_EQ(Dump(Lib("用户/K/STRUCTURE.DBF")).fields, kStructLayout);
  EXPECT_NE(ReadText(Lib("LibConfig.ini")).find("用户=A,K\n"), std::string::npos) << "the user folder was there";
}

TEST_F(LibDialogs, a_table_that_cannot_be_created_undoes_the_attempt) {
  // A folder where the construction table would go: the material table is made first, then the
  // construction table fails.
  fs::create_directories(Lib("用户/F/STRUCTURE.DBF"));
  const std::vector<std::string> before = Snapshot();
  CCreateLibDlg dlg(1);
  std::vector<std::string> transcript;
  EXPECT_EQ(Run(dlg, "type 1047 F\nOK\nbox ok\nCancel\n", nullptr, &transcript), IDCANCEL);
  const std::string shown = Join(transcript, "\n");
  EXPECT_NE(shown.find("创建构造库失败："), std::string::npos) << shown;
  EXPECT_NE(shown.find("STRUCTURE.DBF"), std::string::npos) << shown;
  EXPECT_EQ(Snapshot(), before) << "the material table made in the attempt is gone, nothing registered";
  EXPECT_EQ(dlg.GetCreatedFile(), "");
}

TEST_F(LibDialogs, the_empty_tables_refuse_an_existing_file) {
  const std::string path = Lib("x.dbf");
  ASSERT_TRUE(CreateEmptyMatLib(path));
  std::string error;
  EXPECT_FALSE(CreateEmptyStructLib(path, &error));
  EXPECT_NE(error.find("x.dbf"), std::string::npos) << error;
  EXPECT_EQ(Dump(path).fields, kMaterialLayout);
}

TEST_F(LibDialogs, selecting_a_library_file) {
  MakeFolder("empty/deeper");
  MakeLib("sub/inner");
  {
    CSelLibDlg dlg(1, "caller");
    int errors = 0;
    // The top item holds no library: 打开 disabled; a folder without library likewise, and a
    // double click on it does nothing.
    EXPECT_EQ(Run(dlg, "OK\nselect 1045 材料库/sub\nOK\ndblclick 1045 材料库/sub\nCancel\n", &errors), IDCANCEL);
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(dlg.GetSelectedFile(), "caller");
  }
  {
    CSelLibDlg dlg(1, "caller");
    std::vector<std::string> transcript;
    EXPECT_EQ(Run(dlg, "select 1045 材料库/sub/inner\nshow\nOK\n", nullptr, &transcript), IDOK);
    EXPECT_EQ(dlg.GetSelectedFile(), GetLibRoot() + "sub\\inner\\MATERIAL.DBF");
    const std::string shown = Join(transcript, "\n");
    EXPECT_NE(shown.find("请选择材料库"), std::string::npos) << shown;
    EXPECT_NE(shown.find(GetLibRoot() + "sub\\inner"), std::string::npos) << "the location shows the folder";
  }
  {
    CSelLibDlg dlg(0, "caller");
    EXPECT_EQ(Run(dlg, "dblclick 1045 构造库/常用\n"), IDOK);
    EXPECT_EQ(dlg.GetSelectedFile(), GetLibRoot() + "常用\\STRUCTURE.DBF");
  }
}

TEST_F(LibDialogs, the_renumbering_start) {
  CChangeCodeDlg dlg;
  ASSERT_EQ(Run(dlg, "type 12006 120\nOK\n"), IDOK);
  EXPECT_EQ(dlg.m_iStart, 120);
  CChangeCodeDlg bad;
  int errors = 0;
  EXPECT_EQ(Run(bad, "type 12006 abc\nOK\nbox ok\nCancel\n", &errors), IDCANCEL);
  EXPECT_EQ(bad.m_iStart, 0);
}

// A root so deep that the new library's folder can still be made but no file in it: the table
// creation fails after both folders were made by the attempt, and both are removed again.
TEST(LibDialogsDeepRoot, a_failed_table_removes_the_folders_the_attempt_made) {
  std::string pattern = (fs::temp_directory_path() / "catalog-deep-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string top = pattern;
  std::string root = top;
  const std::string user = "/newStructLib/用户/";
  while (root.size() + user.size() + 200 < 4000)
    root += "/" + std::string(200, 'd');
  const std::string name(4090 - root.size() - user.size(), 'n');
  ASSERT_LE(name.size(), 255u);
  fs::create_directories(root + "/newStructLib");
  {
    ScopedAppRoot appRoot(root);
    ClearLibCategories();
    CatalogRoot::WriteText(root + "/newStructLib/LibConfig.ini", "[材料库类别]\n公共库文件夹名=公共库\n类别=用户\n用户=A\n");
    const std::string before = CatalogRoot::ReadText(root + "/newStructLib/LibConfig.ini");
    CCreateLibDlg dlg(1);
    AdsOutCapture out;
    CUiTextLines lines("type 1047 " + name + "\nOK\nbox ok\nCancel\n");
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    const std::string shown = Join(responder.Transcript(), "\n");
    EXPECT_NE(shown.find("创建材料库失败："), std::string::npos) << shown.substr(0, 300);
    EXPECT_FALSE(fs::exists(root + "/newStructLib/用户")) << "both folders made by the attempt are gone";
    EXPECT_EQ(CatalogRoot::ReadText(root + "/newStructLib/LibConfig.ini"), before);
    ClearLibCategories();
  }
  std::error_code ec;
  fs::remove_all(top, ec);
}

// TGridToExcelTest.cpp - the library browsers' spreadsheet button: the construction library's tree
// written into a new workbook (glyphs of expanded and collapsed groups, title, header and first row
// places, borders, column letters), read back by the office layer's reader and by LibreOffice; no
// spreadsheet program gives its message and writes nothing.
#include "export/TGridToExcel.h"

#include "browsers/CMatLibDlg.h"
#include "browsers/CStructLibDlg.h"

#include "catalog/StructLibFixture.h"
#include "platform/office/OfficeOracle.h"

#include "settings/TWorkSet.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"
#include "draftkernel/CSGrid.h"
#include "office/CellAddress.h"
#include "office/ExcelApp.h"
#include "office/OfficePrograms.h"
#include "office/RunningPrograms.h"
#include "office/Workbook.h"
#include "office/Worksheet.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class GridWorkbook : public StructLibRoot {
protected:
  void SetUp() override {
    StructLibRoot::SetUp();
    ASSERT_TRUE(OpenWorkStructLib(m_ws, m_folder, nullptr, true));
    m_out = m_dir + "/out";
    std::filesystem::create_directories(m_out);
  }
  void TearDown() override {
    office::QuitAllPrograms();
    delete g_pJudgeUsedMatLib;
    g_pJudgeUsedMatLib = nullptr;
    StructLibRoot::TearDown();
  }
  int Run(CDialog& dlg, const std::string& script) {
    CUiTextLines lines(script);
    CUiScriptResponder responder(lines);
    CUiResponderScope scope(&responder);
    const int result = dlg.DoModal();
    EXPECT_EQ(lines.Remaining(), 0u) << script;
    return result;
  }
  static int RowOf(CStructLibDlg& dlg, const std::string& name) {
    for (int r = 0; r < dlg.Grid().GetRowCount(); ++r)
      if (dlg.Grid().GetCellText(r, 0) == name)
        return r;
    return -1;
  }
  // The construction browser with 屋顶 folded exports its grid; the workbook left open is saved.
  std::string ExportStructLib(int& columns) {
    CStructLibDlg dlg(&m_ws, nullptr);
    dlg.Grid().UnFoldAll();
    columns = dlg.Grid().GetColumnCount();
    const std::string roofs = std::to_string(RowOf(dlg, "屋顶"));
    m_wallsRow = RowOf(dlg, "外墙");
    AdsOutCapture out;
    EXPECT_EQ(Run(dlg, "fold 1059 " + roofs + "\npress 37015\nclose\n"), IDCANCEL);
    EXPECT_NE(out.Text().find("完成"), std::string::npos);
    std::shared_ptr<office::ExcelApp> app = office::ActiveExcelApp();
    if (!app)
      return {};
    EXPECT_TRUE(app->Visible()) << "left visible to the user";
    EXPECT_EQ(app->Calculation(), -4105) << "calculation back to automatic";
    const std::vector<office::LeftDocument> left = office::SaveLeftDocuments(*app, m_out);
    return left.size() == 1 ? left[0].path : std::string();
  }

  TWorkSet m_ws;
  std::string m_out;
  int m_wallsRow = -1; // the grid row of the wall group, all rows above it unfolded
};

} // namespace

TEST_F(GridWorkbook, the_construction_library_tree_reads_back_with_its_glyphs) {
  int columns = 0;
  const std::string book = ExportStructLib(columns);
  ASSERT_FALSE(book.empty());
  ASSERT_GT(columns, 1);
  office::Workbook read;
  read.Load(book);
  office::Worksheet& sheet = read.Sheet(1);
  auto text = [&](int row, int col) { return sheet.Cells(row, col).Text(); };
  EXPECT_EQ(text(2, 1), "构造库") << "title in row 2";
  EXPECT_EQ(text(1, 1), "");
  EXPECT_EQ(text(3, 1), "");
  EXPECT_FALSE(text(4, 1).empty()) << "header in row 4";
  // Groups: 外墙 of three expanded, 屋顶 collapsed, 外窗 and 外门 of one each (the last group is the
  // last of its level: its one child too).
  const std::vector<std::string> firstColumn = {"○外墙", "├ 砖墙", "├ 保温砖墙", "└ 薄砖墙", "⊙屋顶",
                                                "○外窗", "└ 中空玻璃窗", "○外门", "└ 保温门"};
  ASSERT_GE(m_wallsRow, 0);
  const int walls = 5 + m_wallsRow; // grid rows from sheet row 5 on
  for (std::size_t i = 0; i < firstColumn.size(); ++i)
    EXPECT_EQ(text(walls + static_cast<int>(i), 1), firstColumn[i]) << "row " << walls + i;
  EXPECT_EQ(text(walls + static_cast<int>(firstColumn.size()), 1), "") << "nothing under the folded group";
  EXPECT_EQ(text(walls + 1, 2), "1") << "other columns as their cell texts";

  VESK_NEED_SOFFICE("libreoffice-calc-nogui");
  const std::string csv = officeoracle::SofficeConvert(book, "csv:Text - txt - csv (StarCalc):44,34,76", m_out + "/csv", "csv");
  ASSERT_FALSE(csv.empty());
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(csv, bytes));
  // Records of the CSV: a quoted field may hold line breaks (the header's column names do).
  std::vector<std::string> lines;
  std::string record;
  bool quoted = false;
  for (char ch : bytes) {
    if (ch == '"')
      quoted = !quoted;
    if (ch == '\n' && !quoted) {
      lines.push_back(record);
      record.clear();
    } else {
      record += ch;
    }
  }
  const std::size_t at = static_cast<std::size_t>(walls - 1); // sheet row n is line n - 1
  ASSERT_GT(lines.size(), at + 4);
  EXPECT_EQ(lines[1].rfind("\"构造库\"", 0) == 0 || lines[1].rfind("构造库", 0) == 0, true) << lines[1];
  EXPECT_EQ(lines[0].find_first_not_of(','), std::string::npos) << "row 1 empty: " << lines[0];
  EXPECT_EQ(lines[2].find_first_not_of(','), std::string::npos) << "row 3 empty: " << lines[2];
  EXPECT_EQ(lines[at].rfind("○外墙,", 0), 0u) << lines[at];
  EXPECT_EQ(lines[at + 3].rfind("└ 薄砖墙,", 0), 0u) << lines[at + 3];
  EXPECT_EQ(lines[at + 4].rfind("⊙屋顶,", 0), 0u) << lines[at + 4];
}

TEST_F(GridWorkbook, offsets_borders_nested_glyphs_and_column_letters) {
  // Two levels below a group that has a sibling after it: the ancestor's line, then the branch.
  CSGrid grid(1, 100);
  for (int i = 0; i < 27; ++i)
    grid.AppendColumn("c" + std::to_string(i + 1), 20);
  CSGridRow* top = grid.AppendRow();
  top->SetText(0, "组");
  CSGridRow* sub = grid.AppendChildRow(top);
  sub->SetText(0, "子组");
  grid.AppendChildRow(sub)->SetText(0, "甲");
  grid.AppendChildRow(sub)->SetText(0, "乙");
  grid.AppendChildRow(top)->SetText(0, "丙");
  grid.AppendRow()->SetText(0, "末");
  {
    TGridToExcel writer;
    writer.SetTitle("表", 3, 0);
    ASSERT_TRUE(writer.Export(grid));
  }
  office::Worksheet& sheet = office::ActiveExcelApp()->ActiveWorkbook()->Sheet(1);
  const std::vector<std::string> expected = {"○组", "├○子组", "︱├ 甲", "︱└ 乙", "└ 丙", " 末"};
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(sheet.GetRange(office::CellName(5 + static_cast<int>(i), 1)).Text(), expected[i]) << i;
  EXPECT_EQ(sheet.GetRange("AA4").Text(), "c27");
  EXPECT_TRUE(sheet.GetRange("A2").MergeCells());
  EXPECT_EQ(sheet.GetRange("A2").NumberFormat(), "@");
  EXPECT_EQ(sheet.GetRange("A2").HorizontalAlignment(), -4108);
  EXPECT_EQ(sheet.GetRange("AA10").Border(9).lineStyle, 1) << "borders to the last row and column";
  EXPECT_EQ(sheet.GetRange("AB10").Border(9).lineStyle, -4142);
}

TEST_F(GridWorkbook, without_a_spreadsheet_program_the_material_browser_writes_nothing) {
  const bool was = office::IsProgramInstalled(office::OfficeProgram::Excel);
  office::SetProgramInstalled(office::OfficeProgram::Excel, false);
  MessageBoxRecorder boxes;
  AdsOutCapture out;
  {
    CMatLibDlg dlg(&m_ws, nullptr);
    Run(dlg, "press 37014\nclose\n");
  }
  office::SetProgramInstalled(office::OfficeProgram::Excel, was);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "请先安装OFFICE!");
  EXPECT_EQ(office::RunningProgramCount(), 0);
  EXPECT_EQ(out.Text().find("完成"), std::string::npos);
  ExportGridToExcel(nullptr, "材料库");
  EXPECT_EQ(boxes.Calls().size(), 1u) << "no grid, nothing";
}

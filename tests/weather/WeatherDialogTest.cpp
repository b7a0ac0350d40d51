// WeatherDialogTest.cpp - the annual weather dialog in the process: opening on the weather year with
// the header and file name handed over, one dialog at a time, the splitter bar with its clamps and
// drag, the views switched, another weather file opened (a failed reading changes neither tree nor
// caption), and the converter's files removed with the window.
#include "WeatherFixtures.h"

#include "weather/CDRSDlg.h"
#include "weather/CDlgWinDirSpeCal.h"
#include "weather/CNoTimeWeaDataDlg.h"
#include "weather/DegreeDays.h"
#include "weather/CQNFHDlg.h"
#include "weather/WeatherFmt.h"
#include "weather/WeatherTree.h"

#include "base/AdsOut.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "draftkernel/CSGridCol.h"
#include "ui/CUiResponder.h"

#include <gtest/gtest.h>

// The tests of this file and the names they take from their suite's namespace.
namespace WeatherDialogCases {

using namespace weather_test;

namespace {

class WeatherDialog : public ::testing::Test {
protected:
  void SetUp() override {
    std::filesystem::copy_file(FAKE_BIN2TXT_PATH, root.Path("doe2.1e/EXE/BIN2TXT.exe"));
    fmt = root.Write("doe2.1e/EXE/WEATHER.FMT", MakeFmt(8760, false));
    ASSERT_TRUE(FillYearWeather(fmt, true)); // writes the header file too
    root.Write("doe2.1e/EXE/cuBinFileName.txt", Cp936FromUtf8Lossy("OLD.bin\n北京.bin\n"));
  }
  void TearDown() override {
    CloseWeatherDlg();
    g_yearPubLoad.Clear();
  }
  bool Exists(const std::string& rel) { return std::filesystem::exists(root.Path(rel)); }
  static std::string Caption(CQNFHDlg& d) { return d.GetDlgItemText(CQNFHDlg::IDC_CAPTION); }

  TempRoot root;
  std::string fmt;
};

} // namespace

TEST_F(WeatherDialog, opens_on_the_year_with_caption_and_one_dialog_at_a_time) {
  AdsOutCapture out;
  ASSERT_TRUE(ShowWeatherDlg()) << out.Text();
  CQNFHDlg* first = GetWeatherDlg();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetText(), "全年气象数据输出");
  EXPECT_EQ(first->FileName(), "北京.bin") << "the last line of the name file";
  EXPECT_EQ(Caption(*first), "地区:北京  东经:110.00  北纬:30.00");
  ASSERT_EQ(first->Header().size(), 3u);
  EXPECT_FALSE(Exists("doe2.1e/EXE/cuBinFileName.txt"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/noTimeWeaDataFile.txt"));
  EXPECT_EQ(first->Tree().GetCount(), 1u + 12 + 365);
  EXPECT_EQ(first->Tree().GetItemText(first->Tree().GetSelectedItem()), "全年气象数据");
  // The tree's images: eleven of 16 pixels; a holiday's page differs from an ordinary day's.
  const CImageList* images = first->Tree().GetImageList(TVSIL_NORMAL);
  ASSERT_NE(images, nullptr);
  EXPECT_EQ(images->GetImageCount(), 11);
  EXPECT_EQ(images->GetImageSize(), CSize(16, 16));
  EXPECT_NE(images->GetPixel(9, 9, 3), images->GetPixel(5, 9, 3));
  EXPECT_NE(images->GetPixel(7, 9, 3), images->GetPixel(5, 9, 3));
  bool transparent = false;
  images->GetPixel(5, 0, 0, &transparent);
  EXPECT_TRUE(transparent) << "white shows through";
  EXPECT_EQ(first->TablePane().Grid().GetRowCount(), 1 + 12 + 365) << "the year at the third level";
  // Wider by 13/30 and higher by 1/5 than the template.
  CRect r;
  first->GetWindowRect(&r);
  const CRect t = DialogUnitsRect(0, 0, 400, 260);
  EXPECT_EQ(r.Width(), t.Width() + t.Width() * 13 / 30);
  EXPECT_EQ(r.Height(), t.Height() + t.Height() / 5);
  // The chart shows the year's monthly wet bulb as bars once the chart view is chosen.
  first->CheckRadioButton(CQNFHDlg::IDC_TABLE_VIEW, CQNFHDlg::IDC_CHART_VIEW, CQNFHDlg::IDC_CHART_VIEW);
  first->SendMessage(WM_COMMAND, CQNFHDlg::IDC_CHART_VIEW);
  EXPECT_EQ(first->View(), 1);
  EXPECT_TRUE(first->ChartPane().IsWindowVisible());
  EXPECT_FALSE(first->TablePane().IsWindowVisible());
  EXPECT_EQ(first->ChartPane().Chart().GetGraphType(), CGraphObject::kBar);
  ASSERT_EQ(first->ChartPane().Chart().BarGraph()->Series().size(), 1u);
  EXPECT_EQ(first->ChartPane().Chart().BarGraph()->Series()[0].name, "湿球温度--月平均值");

  // A second opening closes the first.
  root.Write("doe2.1e/EXE/WEATHER.FMT", MakeFmt(8760, false));
  ASSERT_TRUE(ShowWeatherDlg());
  EXPECT_NE(GetWeatherDlg(), nullptr);
  EXPECT_EQ(Caption(*GetWeatherDlg()), "") << "no name file this time: the caption stays empty";
  EXPECT_NE(out.Text().find("非逐时气象数据文件读取失败"), std::string::npos)
      << "the header file went with the first dialog";
}

TEST_F(WeatherDialog, splitter_bar_is_dragged_within_its_clamps) {
  ASSERT_TRUE(ShowWeatherDlg());
  CQNFHDlg& d = *GetWeatherDlg();
  const CRect bar = d.BarRect();
  EXPECT_EQ(bar.Width(), 4);
  CRect tree0;
  d.Tree().GetWindowRect(&tree0);
  EXPECT_EQ(tree0.right, bar.left) << "the bar just right of the tree";
  const int y = (bar.top + bar.bottom) / 2;
  d.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(bar.left + 1, y));
  ASSERT_TRUE(d.IsDragging());
  const int x = tree0.right + 100;
  d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  CRect tree, pane;
  d.Tree().GetWindowRect(&tree);
  d.TablePane().GetWindowRect(&pane);
  EXPECT_EQ(tree.right, x - 2);
  EXPECT_EQ(pane.left, x + 2) << "the right pane starts past the bar";
  EXPECT_EQ(d.BarRect(), CRect(x - 2, bar.top, x + 2, bar.bottom));
  // Far left: the tree keeps half its first width.
  d.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, y));
  d.Tree().GetWindowRect(&tree);
  EXPECT_EQ(tree.right, tree0.left + tree0.Width() / 2 - 2);
  // Far right: the right panes keep half their width.
  d.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5000, y));
  EXPECT_FALSE(d.IsDragging());
  CRect client, group;
  d.GetClientRect(&client);
  d.GetDlgItem(CQNFHDlg::IDC_GROUP)->GetWindowRect(&group);
  EXPECT_GE(group.Width(), 1);
  EXPECT_EQ(d.BarRect().left, d.ClampBar(5000) - 2);
  EXPECT_LT(d.BarRect().right, client.right);
  // Resizing: the tree grows in height only, the panes in both ways, the view buttons move by half
  // the panes' growth; the bar stays where it was.
  CRect before, treeBefore, radioBefore, paneBefore;
  d.GetWindowRect(&before);
  d.Tree().GetWindowRect(&treeBefore);
  d.GetDlgItem(CQNFHDlg::IDC_CHART_VIEW)->GetWindowRect(&radioBefore);
  d.TablePane().GetWindowRect(&paneBefore);
  const int barBefore = d.BarRect().left;
  d.MoveWindow(CRect(before.left, before.top, before.right + 100, before.bottom + 60), true);
  CRect treeAfter, radioAfter, paneAfter;
  d.Tree().GetWindowRect(&treeAfter);
  d.GetDlgItem(CQNFHDlg::IDC_CHART_VIEW)->GetWindowRect(&radioAfter);
  d.TablePane().GetWindowRect(&paneAfter);
  EXPECT_EQ(treeAfter.Height(), treeBefore.Height() + 60);
  EXPECT_EQ(treeAfter.Width(), treeBefore.Width());
  EXPECT_EQ(d.BarRect().left, barBefore);
  EXPECT_EQ(paneAfter.Width(), paneBefore.Width() + 100);
  EXPECT_EQ(paneAfter.Height(), paneBefore.Height() + 60);
  EXPECT_EQ(radioAfter.left, radioBefore.left + 50);
  EXPECT_EQ(radioAfter.top, radioBefore.top);
  // Pressing outside the bar starts no drag.
  d.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(2, y));
  EXPECT_FALSE(d.IsDragging());
}

// The fault of a failed reading: the tree keeps the old year and the caption its old file.
TEST_F(WeatherDialog, another_file_changes_caption_and_tree_only_when_it_was_read) {
  ASSERT_TRUE(ShowWeatherDlg());
  CQNFHDlg& d = *GetWeatherDlg();
  const std::string before = Caption(d);
  const std::string shortFile = root.Write("short.fmt", MakeFmt(100, false));
  std::filesystem::create_directories(root.Path("elsewhere"));
  const std::string other = root.Write("elsewhere/上海.bin", "binary");
  AdsOutCapture out;
  {
    ScopedEnv fx("FAKE_BIN2TXT_FIXTURE", shortFile);
    d.OpenWeatherFile(other);
  }
  EXPECT_NE(out.Text().find("数据不全"), std::string::npos) << out.Text();
  EXPECT_EQ(Caption(d), before);
  EXPECT_EQ(d.Tree().GetCount(), 1u + 12 + 365);
  const std::string good = root.Write("good.fmt", MakeFmt(8760, false, [](int, FmtHour& h) { h.dry = 77; }));
  {
    ScopedEnv fx("FAKE_BIN2TXT_FIXTURE", good);
    d.OpenWeatherFile(other);
  }
  EXPECT_EQ(Caption(d), "地区:上海  东经:110.00  北纬:30.00");
  EXPECT_EQ(d.FileName(), "上海.bin");
  EXPECT_EQ(d.TablePane().Grid().GetRowCount(), 1 + 12 + 365);
  EXPECT_TRUE(std::filesystem::exists(other)) << "the chosen file stays";
  // A converter that makes no WEATHER.FMT of the file: named, and the year stays.
  out.Clear();
  d.OpenWeatherFile(other);
  EXPECT_EQ(out.Text(), "\n 未能读出气象数据文件上海.bin: 转换工具BIN2TXT.EXE未由它生成WEATHER.FMT (文件不可读、不是气象数据bin文件, 或转换超时)");
  EXPECT_EQ(d.FileName(), "上海.bin");
  EXPECT_EQ(d.TablePane().Grid().GetRowCount(), 1 + 12 + 365);
  // Without the converter.
  std::filesystem::remove(root.Path("doe2.1e/EXE/BIN2TXT.exe"));
  out.Clear();
  d.OpenWeatherFile(other);
  EXPECT_EQ(out.Text(), "\n 未找到bin文件转换工具BIN2TXT.EXE");
}

TEST_F(WeatherDialog, closing_removes_the_converter_files) {
  root.Write("doe2.1e/EXE/WEATHER.BIN", "bin");
  ASSERT_TRUE(ShowWeatherDlg());
  EXPECT_TRUE(Exists("doe2.1e/EXE/WEATHER.FMT"));
  GetWeatherDlg()->SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_EQ(GetWeatherDlg(), nullptr);
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.BIN"));
  // Esc in the chart pane does nothing; in the table pane it closes the dialog.
  root.Write("doe2.1e/EXE/WEATHER.FMT", MakeFmt(8760, false));
  ASSERT_TRUE(ShowWeatherDlg());
  GetWeatherDlg()->ChartPane().SendMessage(WM_COMMAND, IDCANCEL);
  ASSERT_NE(GetWeatherDlg(), nullptr);
  GetWeatherDlg()->TablePane().SendMessage(WM_COMMAND, IDCANCEL);
  EXPECT_EQ(GetWeatherDlg(), nullptr);
  EXPECT_FALSE(Exists("doe2.1e/EXE/WEATHER.FMT"));
}

namespace {
// Reads the non-hourly dialog as it is shown, then lets it close.
class Reader : public CUiResponder {
public:
  bool NextAction(CDialog& dialog, CUiAction&) override {
    auto& d = dynamic_cast<CNoTimeWeaDataDlg&>(dialog);
    label = d.GetDlgItemText(CNoTimeWeaDataDlg::IDC_GROUND_LABEL);
    year = d.GetDlgItemText(CNoTimeWeaDataDlg::IDC_YEAR);
    place = d.GetDlgItemText(CNoTimeWeaDataDlg::IDC_PLACE);
    for (int m = 0; m < 12; ++m)
      ground.push_back(d.GroundGrid().GetCellText(0, m));
    columns = d.ClearnessGrid().GetColumnCount();
    firstColumn = d.ClearnessGrid().GetCol(0)->GetName();
    clearness = d.ClearnessGrid().GetCellText(0, 11);
    return false;
  }
  int AnswerMessageBox(const MessageBoxCall&, bool&) override { return 0; }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }
  std::string label, year, place, firstColumn, clearness;
  std::vector<std::string> ground;
  int columns = 0;
};
} // namespace

TEST_F(WeatherDialog, non_hourly_data_in_si_and_inch_pound) {
  const std::vector<std::string> header = {"TITLE               -999    30.00  110.00    8",
                                           "  0.90  0.85  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  0.90  1.10",
                                           "491.67527.67510.00510.00510.00510.00510.00510.00510.00510.00510.00510.00"};
  for (int unit : {0, 1}) {
    Reader reader;
    CUiResponderScope scope(&reader);
    CNoTimeWeaDataDlg dlg(header, unit, "北京.bin");
    dlg.DoModal();
    EXPECT_EQ(reader.label, unit == 0 ? "1至12月平均地温(℃)：" : "1至12月平均地温(℉)：");
    EXPECT_EQ(reader.year, "未知");
    EXPECT_EQ(reader.place, "北京.bin");
    EXPECT_EQ(reader.columns, 12);
    EXPECT_EQ(reader.firstColumn, "1月");
    EXPECT_EQ(reader.clearness, "1.10");
    ASSERT_EQ(reader.ground.size(), 12u);
    EXPECT_EQ(reader.ground[0], unit == 0 ? "0" : "32");
    EXPECT_EQ(reader.ground[1], unit == 0 ? "20" : "68");
  }
}

namespace {
// Records the dialogs shown and the degree days they hold, then lets each close.
class Shown : public CUiResponder {
public:
  bool NextAction(CDialog& dialog, CUiAction&) override {
    ids.push_back(dialog.GetTemplateId());
    if (dialog.GetTemplateId() == CDRSDlg::IDD) {
      hdd = dialog.GetDlgItemText(CDRSDlg::IDC_HDD18);
      cdd = dialog.GetDlgItemText(CDRSDlg::IDC_CDD26);
    }
    return false;
  }
  int AnswerMessageBox(const MessageBoxCall& call, bool&) override {
    boxes.push_back(call.text);
    return IDOK;
  }
  bool AnswerFileDialog(CFileDialogRequest&) override { return false; }
  std::vector<UINT> ids;
  std::vector<std::string> boxes;
  std::string hdd, cdd;
};
} // namespace

TEST_F(WeatherDialog, pane_buttons_tips_and_a_failed_unit_switch) {
  ASSERT_TRUE(ShowWeatherDlg());
  CQNFHDlg& d = *GetWeatherDlg();
  CQNFHShowRstDlg& table = d.TablePane();
  EXPECT_EQ(table.ToolTips().GetToolText(table.GetDlgItem(CQNFHShowRstDlg::IDC_EXCEL)), "把列表数据输出到Excel");
  EXPECT_EQ(table.ToolTips().GetToolText(table.GetDlgItem(CQNFHShowRstDlg::IDC_LEVEL)), "选择列表数据显示至第几级");
  EXPECT_EQ(d.ChartPane().ToolTips().GetToolText(d.ChartPane().GetDlgItem(CQNFHShowChartDlg::IDC_QUANTITY)),
            "图表曲线表示的内容");
  EXPECT_EQ(d.ToolTips().GetToolText(d.GetDlgItem(CQNFHDlg::IDC_CHART_VIEW)), "显示负荷曲线");

  Shown shown;
  CUiResponderScope scope(&shown);
  table.SendMessage(WM_COMMAND, CQNFHShowRstDlg::IDC_DEGREE_DAYS);
  std::vector<const SDayPubLoad*> days;
  for (const auto& [mk, month] : g_yearPubLoad.Months())
    for (const auto& [dk, day] : month.Days())
      days.push_back(&day);
  const SDegreeDays expected = CalcDegreeDays(days, false);
  ASSERT_EQ(shown.ids, std::vector<UINT>{CDRSDlg::IDD});
  EXPECT_EQ(shown.hdd, StrFormat("%.4f", expected.hdd18));
  EXPECT_EQ(shown.cdd, StrFormat("%.4f", expected.cdd26));
  table.SendMessage(WM_COMMAND, CQNFHShowRstDlg::IDC_WIND);
  ASSERT_EQ(shown.ids.size(), 2u);
  EXPECT_EQ(shown.ids[1], CDlgWinDirSpeCal::IDD);

  // The unit switch fails without WEATHER.FMT: the radio buttons return to SI.
  std::filesystem::remove(fmt);
  AdsOutCapture out;
  table.CheckRadioButton(CQNFHShowRstDlg::IDC_SI, CQNFHShowRstDlg::IDC_IP, CQNFHShowRstDlg::IDC_IP);
  table.SendMessage(WM_COMMAND, CQNFHShowRstDlg::IDC_IP);
  EXPECT_EQ(out.Text(), "\n单位转换失败,未找到气象数据文本文件WEATHER.FMT!\n");
  EXPECT_EQ(table.GetCheckedRadioButton(CQNFHShowRstDlg::IDC_SI, CQNFHShowRstDlg::IDC_IP), CQNFHShowRstDlg::IDC_SI);
  EXPECT_EQ(table.Grid().GetUnit(), 0);
  // Without a year the wind statistics have nothing to show.
  g_yearPubLoad.Clear();
  FillWeatherTree(d.Tree(), g_yearPubLoad);
  table.SendMessage(WM_COMMAND, CQNFHShowRstDlg::IDC_WIND);
  EXPECT_EQ(shown.boxes, std::vector<std::string>{"风向风速数据获取失败!"});
}

} // namespace WeatherDialogCases

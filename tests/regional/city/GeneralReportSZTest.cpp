// GeneralReportSZTest.cpp - the identification bookmarks and the QR stamp of the Shenzhen book, on a
// fixture template read back through the office layer.
#include "city/CEnergyReportSZ.h"
#include "city/CGeneralReportSZ.h"

#include "../../platform/office/OfficeTestSupport.h"

#include "app/CurWorkSet.h"
#include "foundation/ReportQrStamp.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"

#include "office/RunningPrograms.h"
#include "office/WordApp.h"
#include "office/WordDocument.h"
#include "office/WordRange.h"
#include "office/WordSelection.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>

namespace {

// A template with one line "name：[name]" per bookmark.
std::string MakeTemplate(const officetest::TempFolder& dir, std::initializer_list<const char*> marks) {
  // Builds the template through the same office layer the report uses, so the tests need no
  // shipped file. The caller's folder owns the saved file and must outlive its use.
  office::WordApp app;
  auto doc = app.AddDocument();
  office::Selection& sel = doc->GetSelection();
  for (const char* m : marks) {
    sel.TypeText(std::string(m) + "：");
    // Taken after the label is typed, so the bookmark covers only "[name]". A mark that a section
    // leaves alone therefore reads back as its own name in brackets.
    const size_t at = sel.Start();
    sel.TypeText(std::string("[") + m + "]");
    doc->AddBookmark(m, doc->MakeRange(at, sel.Start()));
    sel.TypeText("\n");
  }
  const std::string path = dir.File("general.dotx");
  doc->SaveAs(path, 1);
  return path;
}

// The settings touched here are global to the process, so each test saves them first and puts them
// back afterwards.
class GeneralReportSZ : public ::testing::Test {
protected:
  void SetUp() override {
    m_angle = GetCurEnvSetting().GetAngle();
    m_qr = veskSet.IsOutputQREncodeBmp();
    m_city = GetCurEnvSetting().GetCity();
    // Comes after the three reads because gtest still runs TearDown when this assertion fails, and
    // TearDown would otherwise restore the members' defaults.
    ASSERT_TRUE(m_report.m_writer.Open(MakeTemplate(m_dir, {"鉴定情况", "北向角度", "二维码", "地理位置"})));
  }
  void TearDown() override {
    GetCurEnvSetting().SetAngle(m_angle);
    GetCurEnvSetting().SetCityText(m_city);
    veskSet.SetOutputQREncodeBmp(m_qr);
    office::QuitAllPrograms();
  }
  std::string Mark(const char* name) { return m_report.m_writer.GetDocument()->BookmarkRange(name).Text(); }

  // Declared before the report so that it is destroyed after it, keeping the folder in place for
  // the report's whole life.
  officetest::TempFolder m_dir;
  CEnergyReportSZ m_report{nullptr, nullptr};
  double m_angle = 0.0;
  int m_qr = 0;
  std::string m_city;
};

} // namespace

TEST_F(GeneralReportSZ, north_angle_in_degrees_and_an_empty_appraisal_keeps_the_template_text) {
  // The setting is in radians and the book prints degrees: π/2 × 180/π = 90.
  GetCurEnvSetting().SetAngle(std::numbers::pi / 2);
  // A precondition: the placeholder can only be expected to survive below while the appraisal text
  // is empty.
  ASSERT_TRUE(CVesStdSetting::g_stdSet.GetAppraisal().empty()) << "no standard loaded";
  CGeneralReportSZ section(&m_report);
  section.WriteProjectInfo();
  EXPECT_EQ(Mark("北向角度"), "90");
  EXPECT_EQ(Mark("鉴定情况"), "[鉴定情况]");
}

TEST_F(GeneralReportSZ, qr_stamp_off_keeps_the_text_and_a_missing_picture_is_named) {
  CGeneralReportSZ section(&m_report);
  veskSet.SetOutputQREncodeBmp(0);
  {
    AdsOutCapture out;
    section.WriteQRStamp();
    EXPECT_EQ(out.Text(), "");
  }
  EXPECT_EQ(Mark("二维码"), "[二维码]");
  veskSet.SetOutputQREncodeBmp(1);
  // A picture left by an earlier run would hide the missing-file case. The result is ignored
  // because having no file to remove is fine too.
  std::remove(VeskQREncodeBmpName(false).c_str());
  {
    AdsOutCapture out;
    section.WriteQRStamp();
    EXPECT_EQ(out.Text(), " 找不到二维码图片！\n");
  }
  EXPECT_EQ(Mark("二维码"), "[二维码]");
}

// The book judges every project against Shenzhen's limits: one outside Shenzhen is told so, in red
// after the city and on the command line, and judged all the same.
TEST_F(GeneralReportSZ, a_project_outside_shenzhen_is_told_it_is_judged_against_its_limits) {
  const struct {
    const char* city;
    const char* shown; // "地理位置"
  } cases[] = {
      {"广东-深圳", "广东-深圳"},
      {"北京-北京", "北京-北京（工程地点北京-北京不在本标准的适用地区（广东-深圳）内，按本标准的限值判定）"},
      {"广东-广州", "广东-广州（工程地点广东-广州不在本标准的适用地区（广东-深圳）内，按本标准的限值判定）"},
      {"", "－（工程地点－不在本标准的适用地区（广东-深圳）内，按本标准的限值判定）"},
  };
  // All cases write to the same open document, so each pass must replace the whole text of the one
  // before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.city);
    GetCurEnvSetting().SetCityText(c.city);
    CGeneralReportSZ section(&m_report);
    AdsOutCapture out;
    section.WriteProjectInfo();
    EXPECT_EQ(Mark("地理位置"), c.shown);
    // An empty city counts as outside as well, and is shown as "－".
    const bool outside = std::string(c.city) != "广东-深圳";
    // Checked both ways: the notice must appear for an outside city and must be absent for
    // Shenzhen.
    EXPECT_EQ(out.Text().find("\n 注意：工程地点") != std::string::npos, outside) << out.Text();
    const office::Range mark = m_report.m_writer.GetDocument()->BookmarkRange("地理位置");
    EXPECT_EQ(mark.ColorIndex() == 6, outside) << "red when outside";
  }
}

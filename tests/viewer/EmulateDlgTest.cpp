// The model observation window in process, without a building: its one instance, the layout
// following a larger window, and the time controls switched with the shadows.
#include "viewer/CEmulate3DDlg.h"
#include "viewer/CSunCalData.h"

#include "ui/CButton.h"
#include "ui/CProgressCtrl.h"
#include "ui/UiDefs.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

CRect RectOf(CWnd* w) {
  CRect r;
  if (w)
    w->GetWindowRect(&r);
  return r;
}

// Restores the process-wide emulation state a test changes.
struct EmulateDlg : ::testing::Test {
  void SetUp() override { saved = GetSunEmulateState(); }
  void TearDown() override {
    if (CEmulate3DDlg* open = ObservationWindow())
      open->DestroyWindow();
    GetSunEmulateState() = saved;
  }
  CSunEmulateState saved;
};

TEST_F(EmulateDlg, one_window_that_grows_with_its_frame) {
  auto* dlg = new CEmulate3DDlg(nullptr);
  ASSERT_TRUE(dlg->CreateWindowed());
  EXPECT_EQ(ObservationWindow(), dlg);
  CRect client;
  dlg->GetClientRect(&client);
  const CRect view = RectOf(&dlg->View()), slider = RectOf(&dlg->TimeSlider());
  const CRect tree = RectOf(&dlg->Tree()), grid = RectOf(&dlg->Grid());
  const CRect hint = RectOf(dlg->GetDlgItem(CEmulate3DDlg::IDC_HINT));
  const CRect description = RectOf(dlg->GetDlgItem(CEmulate3DDlg::IDC_DESCRIPTION));
  dlg->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width() + 100, client.Height() + 80));
  const CRect view2 = RectOf(&dlg->View()), slider2 = RectOf(&dlg->TimeSlider());
  EXPECT_EQ(view2.Width(), view.Width() + 100);
  EXPECT_EQ(view2.Height(), view.Height() + 80);
  EXPECT_EQ(slider2.Width(), slider.Width() + 100);
  EXPECT_EQ(slider2.top, slider.top + 80);
  EXPECT_EQ(RectOf(dlg->GetDlgItem(CEmulate3DDlg::IDC_HINT)).top, hint.top + 80);
  EXPECT_EQ(RectOf(dlg->GetDlgItem(CEmulate3DDlg::IDC_DESCRIPTION)).top, description.top + 80);
  // Tree and grid share the 80 pixels by their heights.
  const CRect tree2 = RectOf(&dlg->Tree()), grid2 = RectOf(&dlg->Grid());
  EXPECT_EQ(tree2.Height() + grid2.Height(), tree.Height() + grid.Height() + 80);
  EXPECT_EQ(tree2.Height() - tree.Height(), 80 * tree.Height() / (tree.Height() + grid.Height()));
  EXPECT_EQ(grid2.top, grid.top + (tree2.Height() - tree.Height()));
  // Minimised: nothing moves.
  dlg->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
  EXPECT_EQ(RectOf(&dlg->View()).Width(), view2.Width());
  dlg->DestroyWindow();
  EXPECT_EQ(ObservationWindow(), nullptr);
}

TEST_F(EmulateDlg, the_time_controls_follow_the_shadows_switch) {
  GetSunEmulateState().m_bShowShadow = false;
  auto* dlg = new CEmulate3DDlg(nullptr);
  ASSERT_TRUE(dlg->CreateWindowed());
  const int controls[] = {CEmulate3DDlg::IDC_AZIMUTH, CEmulate3DDlg::IDC_ALTITUDE, CEmulate3DDlg::IDC_DATE,
                          CEmulate3DDlg::IDC_START,   CEmulate3DDlg::IDC_END,      CEmulate3DDlg::IDC_SLIDER};
  for (int id : controls)
    EXPECT_FALSE(dlg->GetDlgItem(id)->IsWindowEnabled()) << id;
  EXPECT_FALSE(dlg->TimeSlider().Slider().IsWindowEnabled());
  auto* check = dynamic_cast<CButton*>(dlg->GetDlgItem(CEmulate3DDlg::IDC_SHADOWS));
  ASSERT_NE(check, nullptr);
  check->SetCheck(1);
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CEmulate3DDlg::IDC_SHADOWS, BN_CLICKED), 0);
  for (int id : controls)
    EXPECT_TRUE(dlg->GetDlgItem(id)->IsWindowEnabled()) << id;
  EXPECT_TRUE(dlg->View().ShadowsOn());
  EXPECT_TRUE(GetSunEmulateState().m_bShowShadow);
  dlg->DestroyWindow();
}

TEST_F(EmulateDlg, a_long_run_shows_its_progress_in_place_of_the_hint) {
  auto* dlg = new CEmulate3DDlg(nullptr);
  ASSERT_TRUE(dlg->CreateWindowed());
  CWnd* hint = dlg->GetDlgItem(CEmulate3DDlg::IDC_HINT);
  CWnd* caption = dlg->GetDlgItem(CEmulate3DDlg::IDC_PROGRESS_CAPTION);
  // The bar paints its own face with the caption and percentage.
  auto* bar = dynamic_cast<CEstProgressCtrl*>(dlg->GetDlgItem(CEmulate3DDlg::IDC_PROGRESS));
  ASSERT_TRUE(hint && caption && bar);
  EXPECT_TRUE(hint->IsWindowVisible());
  EXPECT_FALSE(bar->IsWindowVisible());
  EXPECT_FALSE(caption->IsWindowVisible());
  dlg->ShowProgress("计算", 40);
  EXPECT_FALSE(hint->IsWindowVisible());
  EXPECT_TRUE(bar->IsWindowVisible());
  EXPECT_EQ(caption->GetText(), "计算");
  int lo = -1, hi = -1;
  bar->GetRange(lo, hi);
  EXPECT_EQ(std::make_pair(lo, hi), std::make_pair(0, 40));
  dlg->SetProgressPos(30);
  EXPECT_EQ(bar->GetPos(), 30);
  EXPECT_EQ(bar->ProgressText(), "75%");
  dlg->RestoreProgress();
  EXPECT_TRUE(hint->IsWindowVisible());
  EXPECT_FALSE(bar->IsWindowVisible());
  EXPECT_FALSE(caption->IsWindowVisible());
  dlg->DestroyWindow();
}

} // namespace

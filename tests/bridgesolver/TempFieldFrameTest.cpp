// TempFieldFrameTest.cpp - JWDC2 and the result frame on a drawing with two sections: captions of
// two runs on one node, the command states in each mode, apply-to-all, a recalculation with other
// air values and a cancelled one, the colour dialogs' refusals, pictures saved as PNG and BMP and
// probed against the field, the blocks erased when the frame closes, and a recalculation whose
// window, drawing or frame closes while its dialog is open.
#include "BridgeParams.h"
#include "CMDITempField.h"
#include "CTempFieldResShowDlg.h"
#include "ColourScale.h"
#include "MatRectTestUtil.h"
#include "TempFieldFrameState.h"
#include "TempFieldMenu.h"

#include "cad/AcDbResValue.h"
#include "cad/EdResponder.h"
#include "cad/EdScriptResponder.h"
#include "ui/CBitmap.h"
#include "ui/CMenu.h"
#include "ui/CUiResponder.h"
#include "ui/CUiScriptResponder.h"
#include "ui/CUiTextLines.h"
#include "ui/MessageBoxService.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include "support/ToolBarPictures.h"
#include "support/ShellOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

// The tests of this file and the names they take from their suite's namespace.
namespace TempFieldFrameCases {

namespace {

using namespace TempFieldCmd;

// A slab of one material from x0 to x1, 200 thick, outside air below and inside air above.
void Slab(double x0, double x1, double lambda) {
  // The rectangle stands on y = 0, so its bottom edge becomes the outside-air side and its top
  // edge at y = 200 the inside-air side.
  const AcDbObjectId id = AddMatRect(x0, 0, x1, 200, lambda);
  TDbRect* raw = nullptr;
  // A failed assertion returns from Slab alone; SetUp carries on, and the test would then run on a
  // slab without its air boundaries.
  ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
  AcDbOpened<TDbRect> r(raw);
  SBoundarySpec s;
  s.m_nKind = 3;
  r->SetBottomBound(s);
  s.m_nKind = 2;
  r->SetTopBound(s);
}

// An erased object cannot be opened in the ordinary way, so a failed open stands for "erased". A
// successful open is closed at once, because an object left open for read would block the later
// open for write that erases it.
bool Alive(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return false;
  obj->close();
  return true;
}

// Each test starts with two slabs far apart, at x 0 to 500 and x 2000 to 2500, with different
// conductivities, so two runs give results that can be told apart. The helpers reach the frame
// through TheTempFieldFrame() on each call and keep no pointer, since tests destroy and reopen it.
class TempFieldFrame : public MatRectDrawing {
protected:
  void SetUp() override {
    MatRectDrawing::SetUp();
    // The parameters outlive a single test, and the dialogs change them; resetting them here and
    // in TearDown keeps one test's air temperatures out of the next.
    ResetBridgeParams();
    Slab(0, 500, 1.0);
    Slab(2000, 2500, 0.5);
  }
  void TearDown() override {
    // The frame goes before the base fixture's TearDown, because its result windows own blocks in
    // the drawing and erase them as they close.
    if (CMDITempField* frame = TheTempFieldFrame())
      frame->DestroyWindow();
    EXPECT_EQ(TheTempFieldFrame(), nullptr);
    ResetBridgeParams();
    // The colour scale limits are globals as well, so they are put back to the range 20 to -10 for
    // whatever test follows.
    g_dMax = 20.0;
    g_dMin = -10.0;
    MatRectDrawing::TearDown();
  }
  // Runs a command with the window picks and the dialog lines; the command line's output.
  std::string Run(const std::function<void()>& command, const char* picks, const std::string& dialogs = "") {
    // The scopes install the scripted answers before the command runs and are undone in reverse
    // order on return, so no answer is left over for the next call. Picks feed the editor's
    // prompts, dialog lines feed the dialogs.
    EdScriptResponder script(picks);
    EdResponderScope scope(&script);
    CUiTextLines lines(dialogs);
    CUiScriptResponder responder(lines);
    CUiResponderScope ui(&responder);
    AdsOutCapture out;
    command();
    return out.Text();
  }
  // SendMessage returns only when the command has been handled, including its modal dialogs, so a
  // test can check the outcome on its next line. The frame must exist.
  static void Command(UINT id) { TheTempFieldFrame()->SendMessage(WM_COMMAND, id, 0); }
  // The active window comes first in the list, so index 0 is the newest run right after a
  // calculation and index 1 the older one.
  static std::vector<CMDITempFieldResShow*> Windows() { return TheTempFieldFrame()->ResultWindows(); }
  // The reference belongs to the window that is active at the time of the call; it must not be
  // used once that window has closed.
  static CTempFieldPreviewCtrl& ActiveView() { return TheTempFieldFrame()->ActiveDialog()->m_ctrl; }
  // Result captions are built from the drawing's name without its extension: "Wall.dwg" gives
  // "Wall". The search is case-sensitive, and a name without ".dwg" is returned whole.
  static std::string DrawingTitle() {
    AcDbResValue v;
    acdbWorkingDatabase()->getSysVar("DWGNAME", v);
    std::string t = v.textValue();
    if (const std::size_t at = t.find(".dwg"); at != std::string::npos)
      t.erase(at, 4);
    return t;
  }
  // Two opposite corners of a pick window, 10 units outside the slab on each side. The windows end
  // at x = 510 and start again at x = 1990, so each holds exactly one slab.
  static constexpr const char* kFirst = "-10,-10\n510,210\n";
  static constexpr const char* kSecond = "1990,-10\n2510,210\n";
};

} // namespace

TEST_F(TempFieldFrame, two_runs_on_one_node_number_the_second_and_closing_erases_the_blocks) {
  MessageBoxRecorder boxes;
  // The first run goes through the drawing command, which also creates the frame; later runs are
  // started from the frame itself.
  Run(CmdJWDC2, kFirst);
  CMDITempField* frame = TheTempFieldFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetText(), "解温度场");
  ASSERT_EQ(Windows().size(), 1u);
  const std::string title = DrawingTitle();
  EXPECT_EQ(Windows()[0]->GetText(), title);
  CRect rc;
  Windows()[0]->GetWindowRect(&rc);
  EXPECT_EQ(rc.Width(), 550);
  EXPECT_EQ(rc.Height(), 550);
  // A new window opens in mode 2, the one kModeSmooth selects.
  EXPECT_EQ(ActiveView().m_nDisplayMode, 2);

  // This uses the tool bar's id for a new run, while other tests send the menu's kNewField; both
  // lead to the same action.
  Run([] { Command(kButtonNewField); }, kSecond);
  ASSERT_EQ(Windows().size(), 2u);
  EXPECT_EQ(Windows()[0]->GetText(), title + "(1)") << "the active window is the new one";
  EXPECT_EQ(ActiveView().m_result.m_title, title + "(1)");
  EXPECT_TRUE(boxes.Calls().empty());

  // Each window owns its two blocks; closing the frame erases all four.
  std::vector<AcDbObjectId> blocks;
  // The ids are copied out now, because the windows and their records no longer exist after
  // DestroyWindow.
  for (CMDITempFieldResShow* w : Windows()) {
    const TempFieldResult& r = w->m_pDlg->m_ctrl.m_result;
    EXPECT_TRUE(r.OwnsBlocks());
    blocks.push_back(r.m_meshBlock);
    blocks.push_back(r.m_patternBlock);
  }
  // Finding all four blocks alive first is what makes the check after closing meaningful: an id
  // that was never valid would also fail to open.
  for (AcDbObjectId id : blocks)
    EXPECT_TRUE(Alive(id));
  frame->DestroyWindow();
  EXPECT_EQ(TheTempFieldFrame(), nullptr);
  for (AcDbObjectId id : blocks)
    EXPECT_FALSE(Alive(id));
}

TEST_F(TempFieldFrame, command_states_follow_the_mode_and_apply_to_all_switches_every_window) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  Run([] { Command(kNewField); }, kSecond);
  // The reference holds for the whole test since nothing here closes the frame.
  CMDITempField& frame = *TheTempFieldFrame();
  struct Case {
    UINT mode;
    std::vector<UINT> enabled, disabled, checked;
  };
  // Each row lists a mode, then commands that must be enabled, greyed and checked in it. The ruler
  // belongs to the two coloured modes and the interval count to the banded one alone. The first
  // row also shows that a frame starts with kApplyToCurrent checked.
  const std::vector<Case> cases{
      {kModePattern, {kRecalculate, kSavePicture}, {kColorIntervals, kColorRuler}, {kModePattern, kApplyToCurrent}},
      {kModeGrid, {kLinearHeatTransfer}, {kColorIntervals, kColorRuler}, {kModeGrid}},
      {kModeSmooth, {kColorRuler}, {kColorIntervals}, {kModeSmooth}},
      {kModeIso, {kColorRuler, kColorIntervals}, {}, {kModeIso}},
  };
  for (const Case& c : cases) {
    Command(c.mode);
    for (UINT id : c.enabled)
      EXPECT_TRUE(frame.CommandState(id).enabled) << c.mode << " " << id;
    for (UINT id : c.disabled)
      EXPECT_FALSE(frame.CommandState(id).enabled) << c.mode << " " << id;
    for (UINT id : c.checked)
      EXPECT_TRUE(frame.CommandState(id).checked) << c.mode << " " << id;
    // The four mode ids are consecutive and act as a radio group: exactly the one chosen is
    // checked.
    for (UINT m = kModePattern; m <= kModeIso; ++m)
      EXPECT_EQ(frame.CommandState(m).checked, m == c.mode);
    // Menu and tool bar ids list the modes in the same order, so the offset from kModePattern
    // leads to the matching button.
    EXPECT_TRUE(frame.ToolBar().IsButtonPressed(c.mode - kModePattern + kButtonModePattern));
  }
  // Only the active window changed so far.
  EXPECT_EQ(Windows()[1]->m_pDlg->m_ctrl.m_nDisplayMode, 2);
  // The loop left the active window in kModeIso, mode 3, and turning the option on hands that mode
  // over at once, without another mode command.
  Command(kApplyToAll);
  EXPECT_TRUE(frame.CommandState(kApplyToAll).checked);
  EXPECT_EQ(Windows()[1]->m_pDlg->m_ctrl.m_nDisplayMode, 3) << "the active window's mode given to the others";
  Command(kModeGrid);
  for (CMDITempFieldResShow* w : Windows())
    EXPECT_EQ(w->m_pDlg->m_ctrl.m_nDisplayMode, 1);
  // Going back to the current window alone changes no mode by itself: the older window stays at 1
  // from kModeGrid, and only the active one follows to 2.
  Command(kApplyToCurrent);
  Command(kModeSmooth);
  EXPECT_EQ(Windows()[0]->m_pDlg->m_ctrl.m_nDisplayMode, 2);
  EXPECT_EQ(Windows()[1]->m_pDlg->m_ctrl.m_nDisplayMode, 1);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TempFieldFrame, the_tool_bar_buttons_show_their_pictures_in_order_and_the_mode_pressed) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  TempFiledToolBar& bar = TheTempFieldFrame()->ToolBar();
  // The 0 is the separator between the three action buttons and the four mode buttons.
  EXPECT_EQ(bar.GetCommands(), (std::vector<UINT>{32805, 32796, 32802, 0, 32798, 32799, 32800, 32801}));
  EXPECT_EQ(bar.GetImageSize(), CSize(48, 16));
  // Across the top of the frame, one button high: 16-pixel pictures with their 6 pixels of border.
  CRect barRect, client;
  bar.GetWindowRect(&barRect);
  TheTempFieldFrame()->GetClientRect(&client);
  EXPECT_EQ(barRect, CRect(0, 0, client.Width(), 22));
  // Seven buttons of 48 pixels with 7 more each, plus 8 for the separator, need 7 * 55 + 8 = 393
  // pixels.
  EXPECT_GE(barRect.Width(), 7 * (48 + 7) + 8) << "seven buttons and the separator";
  // A fatal assertion inside a helper returns only from the helper; this wrapper also stops the
  // test.
  ASSERT_NO_FATAL_FAILURE(ExpectButtonsInsideTheBar(bar));
  const CUiBitmap* strip = CUiResources::FindBitmap("BridgeSolver", IDB_TEMPFIELD_TOOLBAR);
  ASSERT_NE(strip, nullptr) << "the module's bitmap 3025";
  // The strip holds one 48-pixel cell for each button and none for the separator, 336 pixels in
  // all, so cell numbers skip the separator.
  EXPECT_EQ(strip->width, 7 * 48);
  Command(kModeIso);
  ASSERT_NO_FATAL_FAILURE(ExpectButtonsShowTheirCells(bar, *strip));
  // The active window's mode is the one button painted pressed.
  for (UINT b = kButtonModePattern; b <= kButtonModeIso; ++b) {
    CWnd* button = bar.GetDlgItem(static_cast<int>(b));
    ASSERT_NE(button, nullptr) << b;
    // Invalidating and updating forces a paint now, so the recording read next shows the state
    // after the mode command and not an earlier one.
    button->InvalidateRect(nullptr);
    button->UpdateWindow();
    const CDCRecording* paint = button->GetLastPaint();
    ASSERT_NE(paint, nullptr) << b;
    const std::vector<CDCOp> frame = paint->Of(CDCOp::kFrameControl);
    ASSERT_EQ(frame.size(), 1u);
    // The pushed flag must equal "this is the iso button", which checks the pressed button and the
    // three released ones with a single expectation.
    EXPECT_EQ((frame[0].state & DFCS_PUSHED) != 0, b == kButtonModeIso) << b;
  }
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TempFieldFrame, cascade_and_tile_both_lay_the_windows_side_by_side_over_the_client_area) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  Run([] { Command(kNewField); }, kSecond);
  // The window list follows activation and not position, so the rectangles are sorted from left to
  // right before they are compared.
  const auto layout = [] {
    std::vector<CRect> rects;
    for (CMDITempFieldResShow* w : Windows()) {
      CRect r;
      w->GetWindowRect(&r);
      rects.push_back(r);
    }
    std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    return rects;
  };
  CRect client;
  TheTempFieldFrame()->MDIGetClient()->GetClientRect(&client);
  Command(kCascade);
  const std::vector<CRect> cascaded = layout();
  ASSERT_EQ(cascaded.size(), 2u);
  // The left window gets the integer half of the width and the right one runs to the edge, so an
  // odd pixel goes to the right: 801 splits into 400 and 401.
  EXPECT_EQ(cascaded[0], CRect(0, 0, client.Width() / 2, client.Height()));
  EXPECT_EQ(cascaded[1], CRect(client.Width() / 2, 0, client.Width(), client.Height()));
  // One window is moved out of place first; otherwise a kTile that did nothing would still pass
  // the comparison.
  Windows()[0]->MoveWindow(CRect(5, 5, 100, 100));
  Command(kTile);
  EXPECT_EQ(layout(), cascaded);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TempFieldFrame, a_recalculation_with_other_air_changes_the_text_and_keeps_the_caption) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  CMDITempFieldResShow& window = *Windows()[0];
  const std::string caption = window.GetText();
  // Text and minimum are copied, not referenced, because the recalculation writes its new values
  // into the same record.
  const std::string text = ActiveView().m_result.m_text;
  const double tmin = ActiveView().m_result.m_dTmin;
  ASSERT_FALSE(text.empty());

  // Cancelled: nothing changes and nothing is said.
  Run([] { Command(kRecalculate); }, "", "Cancel\n");
  EXPECT_EQ(ActiveView().m_result.m_text, text);
  EXPECT_EQ(window.GetText(), caption);
  EXPECT_TRUE(boxes.Calls().empty());
  EXPECT_FALSE(TheTempFieldFrame()->IsBusy());

  // Edit 3063 holds the outside air temperature. No picks are scripted, since a recalculation
  // reuses the window's own section.
  Run([] { Command(kButtonRecalculate); }, "", "type 3063 -20\nOK\n");
  EXPECT_NE(ActiveView().m_result.m_text, text);
  EXPECT_LT(ActiveView().m_result.m_dTmin, tmin) << "colder outside: a colder inner surface";
  // The lower end of the colour scale follows the outside air, so it moves to -20 together with
  // the new field.
  EXPECT_EQ(ActiveView().m_dLowerTemp, -20.0);
  EXPECT_EQ(window.GetText(), caption);
  // One box in total also proves that the cancelled attempt above stayed silent.
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, caption + "  重新计算完成!  ");
  EXPECT_FALSE(TheTempFieldFrame()->IsBusy());
}

TEST_F(TempFieldFrame, the_colour_dialogs_refuse_21_intervals_and_a_minimum_above_the_maximum) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  Command(kModeIso);
  CTempFieldPreviewCtrl& view = ActiveView();
  // A refused OK leaves the dialog open, so the script needs the Cancel line to get out of it; the
  // accepted entry below needs none.
  Run([] { Command(kColorIntervals); }, "", "type 3157 21\nOK\nCancel\n");
  // The count keeps its starting value of 8.
  EXPECT_EQ(view.m_result.m_nColorIntervals, 8);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  Run([] { Command(kColorIntervals); }, "", "type 3157 12\nOK\n");
  EXPECT_EQ(view.m_result.m_nColorIntervals, 12);

  const double upper = view.m_dUpperTemp, lower = view.m_dLowerTemp;
  // Edit 3164 is the upper limit and 3166 the lower, so this asks for a scale from 15 up to 10.
  // Both limits must stay as they were, not just the offending one.
  Run([] { Command(kColorRuler); }, "", "type 3164 10\ntype 3166 15\nOK\nCancel\n");
  EXPECT_EQ(view.m_dUpperTemp, upper);
  EXPECT_EQ(view.m_dLowerTemp, lower);
  EXPECT_EQ(boxes.Calls().size(), 2u);
  Run([] { Command(kColorRuler); }, "", "type 3160 300\ntype 3162 120\ntype 3164 15\ntype 3166 -5\nOK\n");
  EXPECT_EQ(view.m_ruler.m_height, 300);
  EXPECT_EQ(view.m_ruler.m_width, 120);
  EXPECT_EQ(view.m_dUpperTemp, 15.0);
  EXPECT_EQ(view.m_dLowerTemp, -5.0);
  EXPECT_EQ(g_dMax, upper) << "the scale limits are restored after the redraw";
}

namespace {

using testsupport::HasImageMagickConvert;
using testsupport::ReadRgb;

// The field value at (x, y) of the grid, bilinear in its cell; NaN outside or at a no-value corner.
double GridValue(const SurfaceGrid& g, double x, double y) {
  // The first cell that contains the point wins. On an edge shared by two cells with values, both
  // give the same result, since the interpolation there depends on the edge's two nodes alone.
  for (int i = 1; i < g.xsize(); ++i)
    for (int j = 1; j < g.ysize(); ++j) {
      if (x < g.x(i - 1) || x > g.x(i) || y < g.y(j - 1) || y > g.y(j))
        continue;
      const double z00 = g.z(i - 1, j - 1), z01 = g.z(i - 1, j), z10 = g.z(i, j - 1), z11 = g.z(i, j);
      // A value of -100 marks a node without a temperature. One such corner voids the whole cell,
      // because blending it in would produce a plausible but false temperature.
      for (double z : {z00, z01, z10, z11})
        if (std::fabs(z + 100.0) < 1e-6)
          return std::nan("");
      // fx and fy run from 0 to 1 across the cell. In its middle both are 0.5 and the result is
      // the mean of the four corners.
      const double fx = (x - g.x(i - 1)) / (g.x(i) - g.x(i - 1)), fy = (y - g.y(j - 1)) / (g.y(j) - g.y(j - 1));
      return (z00 * (1 - fx) + z10 * fx) * (1 - fy) + (z01 * (1 - fx) + z11 * fx) * fy;
    }
  return std::nan("");
}

unsigned long ColourAt(double t, double tmax, double tmin) {
  // GetColorV2 takes no limits as arguments; the scale object supplies them for the length of this
  // call. The colour comes back with red in the lowest byte, then green, then blue.
  ScaleLimits scale(tmax, tmin);
  unsigned long c = 0;
  GetColorV2(t, c);
  return c;
}

} // namespace

TEST_F(TempFieldFrame, pictures_saved_as_png_and_bmp_show_the_field_colours) {
  if (!HasImageMagickConvert())
    GTEST_SKIP() << "ImageMagick's convert is not installed";
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  // The process id in the directory name keeps test runs going on at the same time from
  // overwriting each other's pictures.
  const std::filesystem::path dir =
      std::filesystem::path(GetTempFolder()) / ("field-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  CTempFieldPreviewCtrl& view = ActiveView();
  const SurfaceGrid& g = view.m_result.m_grid;
  ASSERT_GT(g.xsize(), 1);
  ASSERT_GT(g.ysize(), 1);
  CRect client;
  view.GetClientRect(&client);
  const int cw = client.Width(), ch = client.Height();
  ASSERT_GT(cw, 0);
  // The fitting: the grid plus its own width as margin, at the client's aspect.
  const double dx = g.x(g.xsize() - 1) - g.x(0), dy = g.y(g.ysize() - 1) - g.y(0);
  const double cx = (g.x(0) + g.x(g.xsize() - 1)) / 2, cy = (g.y(0) + g.y(g.ysize() - 1)) / 2;
  const double aspect = static_cast<double>(cw) / ch;
  // Half the grid's width is left free on every side, then the short direction is widened to the
  // client's aspect. A grid 500 by 200 needs 1000 by 700; on a square client 1000 / 700 exceeds 1,
  // so the height grows to 1000.
  double w = 2 * dx, h = dy + dx;
  if (w / h > aspect)
    h = w / aspect;
  else
    w = aspect * h;
  // After the fitting one scale serves both directions, in drawing units per pixel.
  const double upp = w / cw;
  // The 0.5 gives the centre of a pixel, the spot whose colour is compared. Pixel rows count
  // downwards while y grows upwards, hence the minus sign in modelY.
  auto modelX = [&](int px) { return cx - w / 2 + (px + 0.5) * upp; };
  auto modelY = [&](int py) { return cy + h / 2 - (py + 0.5) * upp; };
  // These are the inverse steps: floor yields the pixel that contains a point, whose centre may
  // lie up to half a pixel away from it.
  auto pixelX = [&](double x) { return static_cast<int>(std::floor((x - (cx - w / 2)) / upp)); };
  auto pixelY = [&](double y) { return static_cast<int>(std::floor((cy + h / 2 - y) / upp)); };
  const double tmax = view.m_dUpperTemp, tmin = view.m_dLowerTemp;
  const int n = view.m_result.m_nColorIntervals;

  struct Case {
    UINT mode;
    const char* name;
  };
  for (const Case& c : {Case{kModeIso, "iso.png"}, Case{kModeSmooth, "smooth.bmp"}}) {
    Command(c.mode);
    const std::string path = (dir / c.name).string();
    Run([] { Command(kSavePicture); }, "", "file " + path + "\n");
    const std::vector<int> rgb = ReadRgb(path);
    // The picture must have the client's size, with three values per pixel. The indexing below
    // relies on this length.
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(cw) * ch * 3) << path;
    auto pixel = [&](int px, int py) {
      const std::size_t at = (static_cast<std::size_t>(py) * cw + px) * 3;
      return std::array<int, 3>{rgb[at], rgb[at + 1], rgb[at + 2]};
    };
    // Both branches may skip points or run over few nodes; the count shows at the end that the
    // colours were really compared.
    int probed = 0;
    if (c.mode == kModeIso) {
      // Down the middle of the section: every pixel clear of a band limit has its band's colour.
      const int px = pixelX(cx);
      // The scan starts one pixel inside the top edge and stops before the bottom one, keeping
      // clear of pixels only partly covered by the section.
      for (int py = pixelY(g.y(g.ysize() - 1)) + 1; py < pixelY(g.y(0)); ++py) {
        const double t = GridValue(g, modelX(px), modelY(py));
        if (std::isnan(t))
          continue;
        // The temperature is expressed in band widths above the minimum. On a scale from -10 to 20
        // with 8 bands, 6 degrees gives 16 / 30 * 8 = 4.27.
        const double band = (t - tmin) / (tmax - tmin) * n;
        // Within a twentieth of a band from a limit, rounding may put the pixel on either side, so
        // such points are left out.
        if (std::fabs(band - std::round(band)) < 0.05)
          continue;
        // Rounding up gives the band's number: 4.27 lies in band 5. The clamp keeps a value at or
        // beyond an end of the scale in the first or last band.
        const int j = std::clamp(static_cast<int>(std::ceil(band)), 1, n);
        // A band is painted in the colour of its upper limit; band 5 in the example above takes
        // the colour of -10 + 5 * 3.75 = 8.75 degrees.
        const unsigned long want = ColourAt(tmin + j * (tmax - tmin) / n, tmax, tmin);
        const std::array<int, 3> got = pixel(px, py);
        EXPECT_EQ(got[0], static_cast<int>(want & 0xFF)) << "y " << modelY(py) << " T " << t;
        EXPECT_EQ(got[1], static_cast<int>((want >> 8) & 0xFF)) << "y " << modelY(py);
        EXPECT_EQ(got[2], static_cast<int>((want >> 16) & 0xFF)) << "y " << modelY(py);
        ++probed;
      }
    } else {
      // At interior nodes: the node's colour, moved by Gouraud shading at most the pixel centre's
      // share of the way to the neighbouring nodes' colours (plus rounding).
      const int i = g.xsize() / 2;
      // The first and last rows are left out because each probed node needs a neighbour above and
      // below.
      for (int j = 1; j + 1 < g.ysize(); ++j) {
        const int px = pixelX(g.x(i)), py = pixelY(g.y(j));
        // The offset of the pixel centre from the node as a fraction of the node spacing, the
        // larger of both directions. A centre 1 unit off with nodes 20 apart gives 0.05.
        const double share = std::max(std::fabs(modelX(px) - g.x(i)) / (g.x(i + 1) - g.x(i)),
                                      std::fabs(modelY(py) - g.y(j)) / (g.y(j + 1) - g.y(j)));
        const unsigned long at = ColourAt(g.z(i, j), tmax, tmin);
        const std::array<int, 3> got = pixel(px, py);
        for (int k = 0; k < 3; ++k) {
          int spread = 0;
          // The largest difference to the four neighbours, taken per colour channel, bounds how
          // far the shading can pull the colour away from the node's own.
          for (const auto& [di, dj] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            const unsigned long nb = ColourAt(g.z(i + di, j + dj), tmax, tmin);
            spread = std::max(spread, std::abs(static_cast<int>((nb >> (8 * k)) & 0xFF) -
                                               static_cast<int>((at >> (8 * k)) & 0xFF)));
          }
          // The factor 2 covers a shift in x and in y at the same time. With a share of 0.05 and a
          // spread of 40 the channel may differ by 2 * 0.05 * 40 + 1 = 5.
          EXPECT_NEAR(got[static_cast<std::size_t>(k)], static_cast<int>((at >> (8 * k)) & 0xFF),
                      2 * share * spread + 1.0)
              << "node " << i << "," << j << " channel " << k;
        }
        ++probed;
      }
    }
    EXPECT_GT(probed, 3) << c.name;
  }
  std::error_code ec;
  // The overload with an error code does not throw, so a directory that cannot be removed does not
  // fail the test.
  std::filesystem::remove_all(dir, ec);
  EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(TempFieldFrame, the_pattern_and_mesh_modes_show_their_blocks_and_read_out_the_field) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  CMDITempField& frame = *TheTempFieldFrame();
  CTempFieldPreviewCtrl& view = ActiveView();
  const SurfaceGrid& g = view.m_result.m_grid;
  const XPoint centre((g.x(0) + g.x(g.xsize() - 1)) / 2, (g.y(0) + g.y(g.ysize() - 1)) / 2);
  struct Case {
    UINT mode;
    AcDbObjectId block;
  };
  for (const Case& c : {Case{kModePattern, view.m_result.m_patternBlock}, Case{kModeGrid, view.m_result.m_meshBlock}}) {
    Command(c.mode);
    const AcGsView* preview = view.getView();
    ASSERT_NE(preview, nullptr);
    // Exactly one drawable means that changing the mode replaces the previous block and does not
    // add to it.
    ASSERT_EQ(preview->drawables().size(), 1u);
    EXPECT_EQ(preview->drawables()[0].id, c.block);
    // The preview looks at the field's centre in drawing coordinates.
    EXPECT_NEAR(preview->target().x, centre.x + view.m_result.m_lowerLeft.x, 1e-6);
    EXPECT_NEAR(preview->target().y, centre.y + view.m_result.m_lowerLeft.y, 1e-6);
    EXPECT_EQ(view.GetClassCursor(), RulerCursor::kCross);
    // The read-out at the client's centre: the field there, as the grid interpolates it.
    CRect rc;
    view.GetClientRect(&rc);
    // The point comes back in grid coordinates, ready for GridValue.
    const std::optional<XPoint> readAt = view.ReadOutPoint(rc.Width() / 2, rc.Height() / 2);
    ASSERT_TRUE(readAt.has_value());
    const XPoint at = *readAt;
    view.SendMouse(WM_MOUSEMOVE, CPoint(rc.Width() / 2, rc.Height() / 2));
    const std::string text = frame.StatusBar().GetPaneText(0);
    // rfind with position 0 looks for the label at the very start only, which makes it a prefix
    // test.
    ASSERT_EQ(text.rfind("温度:", 0), 0u) << text;
    // strtod reads the number behind the label and stops at whatever follows it. The tolerance
    // leaves room for a value rounded to one decimal, which is off by at most 0.05.
    EXPECT_NEAR(std::strtod(text.c_str() + std::string("温度:").size(), nullptr), GridValue(g, at.x, at.y), 0.051);
    // The preview width divided by the client width is one pixel in drawing units, so the read-out
    // point may lie two pixels from the centre.
    EXPECT_NEAR(at.x, centre.x, 2 * view.m_dPreviewWidth / rc.Width());
  }
  Command(kModeSmooth);
  EXPECT_EQ(view.getView(), nullptr) << "the preview is cleared when the field is drawn";
  EXPECT_EQ(view.GetClassCursor(), RulerCursor::kArrow);

  // A zoom of the field carries over to the preview and back.
  CRect rc;
  view.GetClientRect(&rc);
  view.SendMouse(WM_MOUSEMOVE, CPoint(rc.Width() - 10, rc.Height() - 10));
  // The wheel movement sits in the high word; 120 is one notch, which enlarges the field by a
  // factor of 1.1.
  view.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  ASSERT_DOUBLE_EQ(view.m_views[0]->m_viewScale, 1.1);
  Command(kModePattern);
  const double dx = g.x(g.xsize() - 1) - g.x(0);
  ASSERT_NE(view.getView(), nullptr);
  // Unzoomed, the preview is twice the section's width. For a section 500 wide, one notch narrows
  // it from 1000 to about 909.1.
  EXPECT_NEAR(view.getView()->fieldWidth(), 2 * dx / 1.1, 1e-9);
  Command(kModeSmooth);
  // The scale is worked back out of the preview's width, so it is compared with a small tolerance.
  EXPECT_NEAR(view.m_views[0]->m_viewScale, 1.1, 1e-12);
}

TEST_F(TempFieldFrame, busy_failed_and_closing_drawings_leave_the_windows_as_they_were) {
  MessageBoxRecorder boxes;
  // A failed first run: a window over nothing.
  Run(CmdJWDC2, "5000,5000\n5100,5100\n");
  ASSERT_NE(TheTempFieldFrame(), nullptr);
  EXPECT_TRUE(Windows().empty());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "解温度场失败!  ");
  Run(CmdJWDC2, kFirst);
  ASSERT_EQ(Windows().size(), 1u);
  const std::string caption = Windows()[0]->GetText();
  // While a run is under way new runs and recalculations are refused.
  TheTempFieldFrame()->m_nBusy = 1;
  EXPECT_FALSE(TheTempFieldFrame()->CommandState(kNewField).enabled);
  // A message sent directly reaches the handler although the command is greyed, so this shows that
  // the handlers themselves refuse while busy.
  Command(kNewField);
  Command(kRecalculate);
  TheTempFieldFrame()->m_nBusy = 0;
  ASSERT_EQ(boxes.Calls().size(), 3u);
  EXPECT_EQ(boxes.Calls()[1].text, "有计算正在执行!  ");
  EXPECT_EQ(boxes.Calls()[2].text, "有计算正在执行!  ");
  EXPECT_EQ(Windows().size(), 1u);
  EXPECT_EQ(Windows()[0]->GetText(), caption);
  // A cancelled pick says so on the command line.
  EXPECT_NE(Run([] { Command(kNewField); }, "^C\n").find("\n计算取消!\n"), std::string::npos);
  EXPECT_EQ(Windows().size(), 1u);

  // A right click on the field offers the settings menu; its colour-interval entry opens the dialog.
  Command(kModeIso);
  CTempFieldPreviewCtrl& view = ActiveView();
  {
    // The recorder answers the popup with the interval entry in place of a user; the scope ends
    // before later commands so that it answers no other menu.
    CPopupMenuRecorder menus({kColorIntervals});
    Run([&view] { view.SendMouse(WM_RBUTTONDOWN, CPoint(300, 300)); }, "", "type 3157 4\nOK\n");
    ASSERT_EQ(menus.Calls().size(), 1u);
  }
  EXPECT_EQ(view.m_result.m_nColorIntervals, 4);

  // The drawing closing takes its result windows, and their blocks, with it.
  const AcDbObjectId block = view.m_result.m_meshBlock;
  TheTempFieldFrame()->CloseWindowsOf(acdbWorkingDatabase());
  EXPECT_TRUE(Windows().empty());
  EXPECT_FALSE(Alive(block));
  EXPECT_FALSE(TheTempFieldFrame()->CommandState(kRecalculate).enabled);
}

namespace {

// Answers dialogs from a script and keeps the text of the read-out dialog's edit as it is shown.
class ReadOutWatcher : public CUiScriptResponder {
public:
  using CUiScriptResponder::CUiScriptResponder;
  void DialogShown(CDialog& dialog) override {
    // The text is read before the base class takes its turn, since the scripted answer may close
    // the dialog.
    if (dialog.GetTemplateId() == 3017)
      shown.push_back(dialog.GetDlgItemText(3156));
    CUiScriptResponder::DialogShown(dialog);
  }
  std::vector<std::string> shown;
};

} // namespace

TEST_F(TempFieldFrame, the_linear_heat_transfer_read_out_and_a_failed_recalculation) {
  MessageBoxRecorder boxes;
  Run(CmdJWDC2, kFirst);
  Run([] { Command(kNewField); }, kSecond);
  // Titles and texts are gathered in window order, active window first, the order in which the
  // combined read-out must list them.
  std::vector<std::string> titles, texts;
  for (CMDITempFieldResShow* w : Windows()) {
    titles.push_back(w->m_pDlg->m_ctrl.m_result.m_title);
    texts.push_back(w->m_pDlg->m_ctrl.m_result.m_text);
  }
  ASSERT_EQ(titles.size(), 2u);
  // Run is not used here because it installs a plain script responder; the watcher has to be the
  // responder in order to see the dialog.
  auto readOut = [] {
    CUiTextLines lines("OK\nOK\n");
    ReadOutWatcher watcher(lines);
    CUiResponderScope scope(&watcher);
    Command(kLinearHeatTransfer);
    return watcher.shown;
  };
  // Comparing the whole vector also proves that one dialog was shown and that it names the active
  // window alone.
  EXPECT_EQ(readOut(), std::vector<std::string>{titles[0] + "线性传热系数:" + texts[0]});
  Command(kApplyToAll);
  // With apply-to-all on, a single dialog lists every window, each entry led by a window label and
  // ended by three line breaks, the last one included.
  EXPECT_EQ(readOut(), std::vector<std::string>{"窗口" + titles[0] + "线性传热系数:" + texts[0] + "\r\n\r\n\r\n" + "窗口" +
                                                titles[1] + "线性传热系数:" + texts[1] + "\r\n\r\n\r\n"});

  // Inside and outside air alike: the recalculation fails and the window stays as it was.
  const std::string caption = Windows()[0]->GetText();
  // Equal air on both sides drives no heat through the slab, so no coefficient can be derived from
  // the field.
  Run([] { Command(kRecalculate); }, "", "type 3061 15\ntype 3063 15\nOK\n");
  EXPECT_EQ(Windows()[0]->GetText(), caption);
  EXPECT_EQ(ActiveView().m_result.m_text, texts[0]);
  ASSERT_FALSE(boxes.Calls().empty());
  // The last box is checked, so only the recalculation's own message matters here.
  EXPECT_EQ(boxes.Calls().back().text, "重新计算失败!  ");
  EXPECT_FALSE(TheTempFieldFrame()->IsBusy());
}

namespace {

// Answers dialogs from a script; when the recalculation dialog shows, first does `action` once.
class ActOnRecalculation : public CUiScriptResponder {
public:
  ActOnRecalculation(CUiLineSource& lines, std::function<void()> action)
      : CUiScriptResponder(lines), m_action(std::move(action)) {}
  void DialogShown(CDialog& dialog) override {
    // exchange empties m_action before the call, so the action cannot run a second time, even if
    // it leads to another dialog while it is still running.
    if (dialog.GetTemplateId() == CDlgTempFieldCalcPara::IDD && m_action)
      std::exchange(m_action, nullptr)();
    // The script then fills in and accepts the dialog as usual, so the recalculation goes on with
    // its window already gone.
    CUiScriptResponder::DialogShown(dialog);
  }

private:
  std::function<void()> m_action;
};

} // namespace

// The dialog is modal and lets other events through while the command waits. Each case removes the
// target at that point, and the command must notice on its return, report failure and touch
// nothing that has been destroyed.
TEST_F(TempFieldFrame, a_window_or_frame_closed_during_the_recalculation_dialog_is_left_alone) {
  struct Case {
    const char* what;
    std::function<void()> close;
    bool frameStays;
  };
  const Case cases[] = {
      {"the drawing closes", [] { TheTempFieldFrame()->CloseWindowsOf(acdbWorkingDatabase()); }, true},
      {"the window closes", [] { Windows()[0]->DestroyWindow(); }, true},
      {"the frame closes", [] { TheTempFieldFrame()->DestroyWindow(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MessageBoxRecorder boxes;
    // Each case makes its own run. After the first two the empty frame is still there and is used
    // again.
    Run(CmdJWDC2, kFirst);
    ASSERT_EQ(Windows().size(), 1u);
    {
      // The set-up of Run is repeated by hand because the responder has to be an
      // ActOnRecalculation.
      EdScriptResponder script("");
      EdResponderScope scope(&script);
      CUiTextLines lines("type 3063 -20\nOK\n");
      ActOnRecalculation responder(lines, c.close);
      CUiResponderScope ui(&responder);
      // The frame handling this message may be destroyed before SendMessage returns, as the third
      // case does.
      Command(kRecalculate);
    }
    ASSERT_EQ(TheTempFieldFrame() != nullptr, c.frameStays);
    if (c.frameStays) {
      EXPECT_TRUE(Windows().empty());
      // The busy mark must be cleared on this early way out too, or the remaining frame would
      // refuse every further run.
      EXPECT_FALSE(TheTempFieldFrame()->IsBusy());
    }
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, "重新计算失败!  ");
  }
}

} // namespace TempFieldFrameCases

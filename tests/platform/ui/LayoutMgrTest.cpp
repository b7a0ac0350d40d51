// LayoutMgrTest.cpp - panes sharing a window's growth (positions worked out by hand from the
// captured places and the size change), and the window position kept in the user store.
#include "ui/ETSLayoutMgr.h"

#include "base/SettingsStore.h"
#include "ui/CWnd.h"
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

namespace {

using Dir = ETSLayoutMgr::Direction;

CRect RectOf(const CWnd& wnd) {
  CRect r;
  wnd.GetWindowRect(&r);
  return r;
}

// A user store in a file of its own for the test's duration.
class UserStoreFile {
public:
  explicit UserStoreFile(const char* name)
      : m_file((std::filesystem::temp_directory_path() / name).string()), m_previous(SettingsStore::User().GetPath()) {
    std::filesystem::remove(m_file);
    SettingsStore::SetUserFile(m_file);
  }
  ~UserStoreFile() {
    SettingsStore::SetUserFile(m_previous);
    std::filesystem::remove(m_file);
  }
  const std::string& File() const { return m_file; }

private:
  std::string m_file;
  std::string m_previous;
};

} // namespace

// A page: a grid on top that takes all the growth; below it a row of a stretching list beside a
// fixed picture; under the list a text that stretches and a button that keeps its size.
TEST(ETSLayoutMgr, a_resize_gives_the_growth_to_the_growing_items_and_moves_the_ones_after_them) {
  CWnd page;
  page.CreateChild(nullptr, 1, CRect(0, 0, 600, 400));
  CWnd grid, list, picture, text, button;
  grid.CreateChild(&page, 10, CRect(10, 10, 590, 200));
  list.CreateChild(&page, 11, CRect(10, 210, 400, 300));
  picture.CreateChild(&page, 12, CRect(410, 210, 590, 380));
  text.CreateChild(&page, 13, CRect(10, 310, 320, 340));
  button.CreateChild(&page, 14, CRect(330, 310, 400, 340));

  auto textRow = ETSLayoutMgr::MakePane(Dir::Horizontal);
  textRow->AddControl(&text, true, false, 100).AddControl(&button, false, false);
  auto left = ETSLayoutMgr::MakePane(Dir::Vertical);
  left->AddControl(&list, false, true, 100).AddPane(textRow, false);
  auto bottom = ETSLayoutMgr::MakePane(Dir::Horizontal);
  bottom->AddPane(left, true, 100).AddControl(&picture, false, false);
  auto root = ETSLayoutMgr::MakePane(Dir::Vertical);
  root->AddControl(&grid, true).AddPane(bottom, false);
  ETSLayoutMgr layout;
  layout.SetRoot(&page, root);

  struct Case {
    int cx, cy;
    CRect grid, list, picture, text, button;
  };
  // Growth (dx, dy) from 600 x 400: the grid grows by both; the list and the text by dx, moving
  // down dy; the picture and the button move by dx right (the button follows the text) and dy down.
  const Case cases[] = {
      {600, 400, {10, 10, 590, 200}, {10, 210, 400, 300}, {410, 210, 590, 380}, {10, 310, 320, 340}, {330, 310, 400, 340}},
      {800, 500, {10, 10, 790, 300}, {10, 310, 600, 400}, {610, 310, 790, 480}, {10, 410, 520, 440}, {530, 410, 600, 440}},
      {650, 390, {10, 10, 640, 190}, {10, 200, 450, 290}, {460, 200, 640, 370}, {10, 300, 370, 330}, {380, 300, 450, 330}},
      // 300 less in width: the left part (390 wide) stops at its minimum 100, the text at 100.
      {300, 400, {10, 10, 290, 200}, {10, 210, 110, 300}, {120, 210, 300, 380}, {10, 310, 110, 340}, {120, 310, 190, 340}},
  };
  for (const Case& c : cases) {
    layout.UpdateLayout(c.cx, c.cy);
    SCOPED_TRACE(testing::Message() << c.cx << " x " << c.cy);
    EXPECT_EQ(RectOf(grid), c.grid);
    EXPECT_EQ(RectOf(list), c.list);
    EXPECT_EQ(RectOf(picture), c.picture);
    EXPECT_EQ(RectOf(text), c.text);
    EXPECT_EQ(RectOf(button), c.button);
  }
}

// A button row with two flexible gaps: the gaps share the growth, so the middle group moves by half
// of it and the last group by all of it; nothing changes size.
TEST(ETSLayoutMgr, flexible_gaps_share_the_growth_of_a_button_row_equally) {
  CWnd dlg;
  dlg.CreateChild(nullptr, 1, CRect(0, 0, 500, 100));
  CWnd a, b, c, d;
  a.CreateChild(&dlg, 10, CRect(5, 70, 65, 90));
  b.CreateChild(&dlg, 11, CRect(200, 70, 260, 90));
  c.CreateChild(&dlg, 12, CRect(265, 70, 325, 90));
  d.CreateChild(&dlg, 13, CRect(430, 70, 490, 90));
  auto row = ETSLayoutMgr::MakePane(Dir::Horizontal);
  row->AddControl(&a, false, false).AddGap().AddControl(&b, false, false).AddControl(&c, false, false).AddGap().AddControl(&d, false, false);
  auto root = ETSLayoutMgr::MakePane(Dir::Vertical);
  root->AddGap().AddPane(row, false);
  ETSLayoutMgr layout;
  layout.SetRoot(&dlg, root);
  // 101 wider and 30 higher: the gaps take 50 and 51, the row moves 30 down with the root's gap.
  layout.UpdateLayout(601, 130);
  EXPECT_EQ(RectOf(a), CRect(5, 100, 65, 120));
  EXPECT_EQ(RectOf(b), CRect(250, 100, 310, 120));
  EXPECT_EQ(RectOf(c), CRect(315, 100, 375, 120));
  EXPECT_EQ(RectOf(d), CRect(531, 100, 591, 120));
}

TEST(ETSLayoutMgr, the_window_position_is_kept_in_the_user_store_under_its_key) {
  UserStoreFile store("vesk-layout-placement.reg");
  CWnd wnd;
  wnd.CreateChild(nullptr, 1, CRect(100, 120, 900, 720));
  ETSLayoutMgr layout;
  EXPECT_FALSE(layout.SavePlacement(wnd)) << "no key, nothing kept";
  layout.SetPlacementKey("SomeSheetPos");
  ASSERT_TRUE(layout.SavePlacement(wnd));
  // Read back from the file itself.
  SettingsStore::SetUserFile(store.File());
  std::string bytes;
  ASSERT_TRUE(GetProfileBinary("SomeSheetPos", "WindowPlacement", bytes));
  WINDOWPLACEMENT saved;
  ASSERT_TRUE(PlacementFromBytes(bytes, saved));
  EXPECT_EQ(saved.rcNormalPosition, CRect(100, 120, 900, 720));

  CWnd other;
  other.CreateChild(nullptr, 2, CRect(0, 0, 300, 200));
  ASSERT_TRUE(layout.RestorePlacement(other));
  EXPECT_EQ(RectOf(other), CRect(100, 120, 900, 720));
  ETSLayoutMgr unkeyed;
  EXPECT_FALSE(unkeyed.RestorePlacement(other));
}

TEST(ETSLayoutMgr, a_damaged_or_unusable_stored_position_is_ignored) {
  UserStoreFile store("vesk-layout-damaged.reg");
  ETSLayoutMgr layout;
  layout.SetPlacementKey("SomeSheetPos");
  auto record = [](CRect r) {
    WINDOWPLACEMENT p;
    p.rcNormalPosition = r;
    return PlacementToBytes(p);
  };
  std::string wrongLength = record(CRect(10, 10, 500, 400));
  wrongLength[0] = 40;
  const std::string cases[] = {
      record(CRect(10, 10, 500, 400)).substr(0, 40), // cut short
      record(CRect(10, 10, 500, 400)) + "x",         // too long
      wrongLength,                                    // length field not 44
      record(CRect(500, 400, 10, 10)),                // no size
      record(CRect(10, 10, 10, 400)),                 // no width
      record(CRect(-900, 10, -100, 400)),             // left of the screen
      record(CRect(1920, 10, 2500, 400)),             // right of the screen
      record(CRect(10, 1080, 500, 1400)),             // below the screen
      record(CRect(10, -700, 500, 0)),                // above the screen
      record(CRect(INT_MIN, 10, INT_MAX, 400)),       // wider than any window can be
      std::string(),                                  // empty
  };
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(WriteProfileBinary("SomeSheetPos", "WindowPlacement", bytes));
    CWnd wnd;
    wnd.CreateChild(nullptr, 1, CRect(30, 40, 330, 240));
    EXPECT_FALSE(layout.RestorePlacement(wnd));
    EXPECT_EQ(RectOf(wnd), CRect(30, 40, 330, 240));
  }
  // Partly on the screen is usable.
  ASSERT_TRUE(WriteProfileBinary("SomeSheetPos", "WindowPlacement", record(CRect(-100, -50, 300, 200))));
  CWnd wnd;
  wnd.CreateChild(nullptr, 1, CRect(30, 40, 330, 240));
  EXPECT_TRUE(layout.RestorePlacement(wnd));
  EXPECT_EQ(RectOf(wnd), CRect(-100, -50, 300, 200));
}

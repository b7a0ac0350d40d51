// GroupControlTest.cpp - which controls a group box holds, and what it carries over to them.
#include "CGroupControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A parent with a group box at (10, 10, 110, 110) and controls made in order (the z-order).
struct Board : CWnd {
  CGroupControl group;
  std::vector<std::unique_ptr<CWnd>> controls;
  Board() {
    CreateChild(nullptr, 1, CRect(0, 0, 400, 300));
    group.Create("分组", WS_VISIBLE, CRect(10, 10, 110, 110), this, 100);
  }
  CWnd* Add(const CRect& r) {
    controls.push_back(std::make_unique<CWnd>());
    controls.back()->CreateChild(this, 200 + static_cast<int>(controls.size()), r);
    return controls.back().get();
  }
};

CRect RectOf(const CWnd* w) {
  CRect r;
  w->GetWindowRect(&r);
  return r;
}

TEST(GroupControl, a_control_is_inside_with_both_corners_and_overlaps_with_one) {
  Board b;
  EXPECT_EQ(b.group.GetStyle() & BS_TYPEMASK, BS_GROUPBOX) << "the group-box style is forced";
  const struct {
    CRect rect;
    int in;
    bool overlapped;
  } cases[] = {
      {{20, 20, 50, 50}, 1, false},
      {{10, 10, 109, 109}, 1, false},  // the frame's own top-left corner is inside
      {{60, 60, 110, 110}, 1, true},   // the bottom-right corner on the frame's right and bottom edge: outside
      {{90, 90, 130, 130}, 1, true},
      {{0, 0, 20, 20}, 1, true},
      {{200, 20, 250, 50}, 0, false},
      {{0, 0, 200, 200}, 0, false},    // around the frame: neither corner inside
  };
  for (const auto& c : cases) {
    CWnd* w = b.Add(c.rect);
    bool overlapped = !c.overlapped;
    EXPECT_EQ(b.group.IsInGroup(w, overlapped), c.in) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(overlapped, c.overlapped) << c.rect.left << "," << c.rect.top;
  }
  bool overlapped = true;
  EXPECT_EQ(b.group.IsInGroup(nullptr, overlapped), 0);
}

TEST(GroupControl, moving_the_group_box_moves_a_straddling_control_only_when_overlap_is_allowed) {
  for (bool allow : {false, true}) {
    Board b;
    CWnd* inside = b.Add({20, 20, 50, 50});
    CWnd* straddling = b.Add({90, 90, 130, 130});
    CWnd* outside = b.Add({200, 20, 250, 50});
    b.group.SetAllowOverlap(allow);
    b.group.MoveWindow(CRect(40, 15, 140, 115)); // 30 right, 5 down
    EXPECT_EQ(RectOf(&b.group), CRect(40, 15, 140, 115));
    EXPECT_EQ(RectOf(inside), CRect(50, 25, 80, 55));
    EXPECT_EQ(RectOf(straddling), allow ? CRect(120, 95, 160, 135) : CRect(90, 90, 130, 130)) << allow;
    EXPECT_EQ(RectOf(outside), CRect(200, 20, 250, 50));
    EXPECT_TRUE(b.group.GetLastInvalidErase()) << "the group box repaints with erasing";

    b.group.SetWindowPos(nullptr, 0, 0, 300, 300, SWP_NOMOVE | SWP_NOZORDER); // resizing moves nothing
    EXPECT_EQ(RectOf(inside), CRect(50, 25, 80, 55));
  }
}

TEST(GroupControl, enabling_and_showing_carry_over_unless_the_controls_are_ignored) {
  Board b;
  CWnd* inside = b.Add({20, 20, 50, 50});
  CWnd* outside = b.Add({200, 20, 250, 50});
  b.group.EnableWindow(false);
  EXPECT_FALSE(inside->IsWindowEnabled());
  EXPECT_TRUE(outside->IsWindowEnabled());
  b.group.ShowWindow(SW_HIDE);
  EXPECT_FALSE(inside->IsWindowVisible());
  b.group.ShowWindow(SW_SHOW);
  b.group.EnableWindow(true);
  EXPECT_TRUE(inside->IsWindowVisible() && inside->IsWindowEnabled());

  b.group.IgnoreControls();
  EXPECT_TRUE(b.group.ControlsIgnored());
  b.group.EnableWindow(false);
  b.group.MoveWindow(CRect(50, 50, 150, 150));
  EXPECT_TRUE(inside->IsWindowEnabled());
  EXPECT_EQ(RectOf(inside), CRect(20, 20, 50, 50));
}

int CountControl(CWnd*, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  return 1;
}

int StopAtOnce(CWnd*, LPARAM) { return 0; }

TEST(GroupControl, the_tab_order_walk_stops_at_the_first_control_outside) {
  Board b;
  b.Add({20, 20, 50, 50});    // inside, next after the group box
  b.Add({200, 20, 250, 50});  // outside: the tab-order walk stops here
  b.Add({60, 60, 90, 90});    // inside, after it
  int counted = 0;
  EXPECT_EQ(b.group.DoGroupControlAction(CountControl, reinterpret_cast<LPARAM>(&counted)), 1);
  EXPECT_EQ(counted, 2) << "all children of the parent";
  b.group.SetUseTabOrder();
  counted = 0;
  EXPECT_EQ(b.group.DoGroupControlAction(CountControl, reinterpret_cast<LPARAM>(&counted)), 1);
  EXPECT_EQ(counted, 1);

  EXPECT_EQ(b.group.DoGroupControlAction(StopAtOnce, 0), 0) << "an action's 0 ends the walk";
  EXPECT_EQ(b.group.DoGroupControlAction(nullptr, 0), 0);
  b.group.ModifyStyle(BS_TYPEMASK, 0);
  EXPECT_EQ(b.group.DoGroupControlAction(CountControl, reinterpret_cast<LPARAM>(&counted)), 0)
      << "a window that is no group box carries nothing";
}

} // namespace

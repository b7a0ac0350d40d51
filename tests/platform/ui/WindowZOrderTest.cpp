// WindowZOrderTest.cpp - SetWindowPos: the two bands of the z-order, places within them, moving,
// sizing, showing and hiding; and the host's main frame.
#include "ui/CWnd.h"
#include "ui/HostFrame.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kKeep = SWP_NOMOVE | SWP_NOSIZE;

struct Windows {
  CWnd a, b, c;
  Windows() {
    a.CreateChild(nullptr, 1);
    b.CreateChild(nullptr, 2);
    c.CreateChild(nullptr, 3);
    // Placed in this order, each at the top: c, b, a from the top.
    a.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep);
    b.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep);
    c.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep);
  }
  // The three in z-order, top first, as a text ("cba").
  std::string Order() const {
    std::string s;
    const CWnd* all[] = {&a, &b, &c};
    for (int pos = -1, next; (next = NextBelow(all, pos)) >= 0; pos = next)
      s += static_cast<char>('a' + Which(all, next));
    return s;
  }
  static int NextBelow(const CWnd* const (&all)[3], int pos) {
    int best = -1;
    for (const CWnd* w : all)
      if (w->GetZOrderIndex() > pos && (best < 0 || w->GetZOrderIndex() < best))
        best = w->GetZOrderIndex();
    return best;
  }
  static int Which(const CWnd* const (&all)[3], int index) {
    for (int i = 0; i < 3; ++i)
      if (all[i]->GetZOrderIndex() == index)
        return i;
    return -1;
  }
};

TEST(SetWindowPos, places_windows_in_two_bands) {
  struct Case {
    const char* what;
    char wnd;
    const CWnd* after; // null: after window 'c'
    const char* order;
    bool topMost;
  };
  const Case cases[] = {
      {"to the top", 'a', &CWnd::wndTop, "acb", false},
      {"to the bottom", 'c', &CWnd::wndBottom, "bac", false},
      {"into the topmost band", 'a', &CWnd::wndTopMost, "acb", true},
      {"an ordinary window stays where it is", 'a', &CWnd::wndNoTopMost, "cba", false},
      {"after a placed window", 'c', nullptr, "bca", false}, // (after b: see below)
  };
  for (const Case& k : cases) {
    Windows w;
    CWnd& wnd = k.wnd == 'a' ? w.a : k.wnd == 'b' ? w.b : w.c;
    const CWnd* after = k.after ? k.after : &w.b;
    ASSERT_TRUE(wnd.SetWindowPos(after, 0, 0, 0, 0, kKeep)) << k.what;
    EXPECT_EQ(w.Order(), k.order) << k.what;
    EXPECT_EQ(wnd.IsTopMost(), k.topMost) << k.what;
  }
}

TEST(SetWindowPos, topmost_windows_stay_above_ordinary_ones) {
  Windows w;
  ASSERT_TRUE(w.a.SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, kKeep));
  EXPECT_EQ(w.Order(), "acb");
  ASSERT_TRUE(w.b.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  EXPECT_EQ(w.Order(), "abc") << "the top of the ordinary band is below the topmost window";
  ASSERT_TRUE(w.c.SetWindowPos(&w.a, 0, 0, 0, 0, kKeep));
  EXPECT_TRUE(w.c.IsTopMost()) << "placed after a topmost window, it joins that band";
  EXPECT_EQ(w.Order(), "acb");
  // Leaving the topmost band puts a window at the top of the ordinary band.
  ASSERT_TRUE(w.a.SetWindowPos(&CWnd::wndNoTopMost, 0, 0, 0, 0, kKeep));
  EXPECT_FALSE(w.a.IsTopMost());
  EXPECT_EQ(w.Order(), "cab");
  ASSERT_TRUE(w.c.SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0, kKeep));
  EXPECT_FALSE(w.c.IsTopMost()) << "the bottom is never topmost";
  EXPECT_EQ(w.Order(), "abc");
}

TEST(SetWindowPos, moves_sizes_shows_and_hides_as_the_flags_say) {
  CWnd w;
  ASSERT_TRUE(w.CreateChild(nullptr, 1, CRect(10, 10, 110, 60)));
  CRect r;
  ASSERT_TRUE(w.SetWindowPos(nullptr, 50, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW));
  w.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(50, 70, 150, 120));
  EXPECT_FALSE(w.IsWindowVisible());
  EXPECT_EQ(w.GetZOrderIndex(), -1) << "no z-order asked for";
  ASSERT_TRUE(w.SetWindowPos(nullptr, 0, 0, 30, 40, SWP_NOMOVE | SWP_SHOWWINDOW));
  w.GetWindowRect(&r);
  EXPECT_EQ(r, CRect(50, 70, 80, 110));
  EXPECT_TRUE(w.IsWindowVisible());
  EXPECT_GE(w.GetZOrderIndex(), 0) << "a null marker places at the top of the band";
  const int invalidated = w.GetInvalidateCount();
  ASSERT_TRUE(w.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  EXPECT_EQ(w.GetInvalidateCount(), invalidated) << "neither moved nor sized: nothing to redraw";
}

TEST(SetWindowPos, refuses_dead_windows_and_unknown_neighbours) {
  CWnd dead, alive, unplaced;
  EXPECT_FALSE(dead.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  EXPECT_EQ(dead.GetZOrderIndex(), -1);
  ASSERT_TRUE(alive.CreateChild(nullptr, 1));
  ASSERT_TRUE(unplaced.CreateChild(nullptr, 2));
  EXPECT_FALSE(alive.SetWindowPos(&unplaced, 0, 0, 0, 0, kKeep)) << "not in the z-order";
  EXPECT_FALSE(alive.SetWindowPos(&alive, 0, 0, 0, 0, kKeep)) << "after itself";
  EXPECT_EQ(alive.GetZOrderIndex(), -1);
  ASSERT_TRUE(alive.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
  EXPECT_GE(alive.GetZOrderIndex(), 0);
  alive.DestroyWindow();
  EXPECT_EQ(alive.GetZOrderIndex(), -1) << "a destroyed window leaves the z-order";
}

TEST(HostFrame, is_one_live_window_without_parent) {
  CWnd* frame = acedGetAcadFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(acedGetAcadFrame(), frame);
  EXPECT_TRUE(frame->IsWindow());
  EXPECT_EQ(frame->GetParent(), nullptr);
  EXPECT_TRUE(frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, kKeep));
}

TEST(HostFrame, drawing_view_is_one_live_child_of_the_frame_that_takes_the_focus) {
  CWnd* view = acedGetAcadDwgView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(acedGetAcadDwgView(), view);
  EXPECT_TRUE(view->IsWindow());
  EXPECT_EQ(view->GetParent(), acedGetAcadFrame());
  CWnd* before = view->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), view);
  if (before)
    before->SetFocus();
}

} // namespace

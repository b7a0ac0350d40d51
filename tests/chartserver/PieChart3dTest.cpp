// PieChart3dTest.cpp - the shaded pie chart object: creation once, colours turned to ARGB, style
// numbers, null pointers, element addresses checked against the chart, font descriptions, names
// into filled strings, and a click that selects a slice seen through the object.
#include "chartserver/CPieChart3d.h"

#include "ui/LOGFONTW.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Owns one reference to the chart object and the parent window it is created under. The destructor
// body releases the chart before the member parent is destroyed, so the chart goes while its
// parent still exists. A failed CreateInstance leaves pie null, which the destructor allows for.
struct Obj {
  CWnd parent;
  IPieChart3d* pie = nullptr;
  Obj() {
    parent.CreateChild(nullptr, 1, CRect(0, 0, 1000, 1000));
    CPieChart3d::CreateInstance(nullptr, IID_IPieChart3d, reinterpret_cast<void**>(&pie));
  }
  ~Obj() {
    if (pie)
      pie->Release();
  }
  // The downcast holds because CPieChart3d::CreateInstance made the object behind pie. The answer
  // is null until a Create has succeeded, so tests also use it to see that a failed Create left no
  // window.
  CPieChartWnd* Wnd() const { return static_cast<CPieChart3d*>(pie)->GetWindowObject(); }
  // Hands back the HRESULT unchecked so that tests can also pass a dead parent or create twice.
  // The caption is freed right after the call, so a title read later must come from the chart's
  // own storage.
  HRESULT Create(CWnd* parentWnd) {
    tagRECT rc{0, 0, 600, 430};
    BSTR caption = BstrFromUtf8("Loads");
    const HRESULT hr = pie->Create(caption, &rc, parentWnd, 5);
    SysFreeString(caption);
    return hr;
  }
};

// Frees its string at the end of the scope. The conversion lends the pointer to a call and
// ownership stays here, so a string the callee may reallocate needs a plain BSTR instead.
struct PieChart3dBstr {
  BSTR b;
  explicit PieChart3dBstr(const char* s) : b(BstrFromUtf8(s)) {}
  ~PieChart3dBstr() { SysFreeString(b); }
  operator BSTR() const { return b; }
};

// The interface carries element addresses typed as VARIANT*. This changes the pointer's type and
// nothing else: no VARIANT exists there, so the result must not be read as one.
VARIANT* AsItem(CPieChartElement* e) { return reinterpret_cast<VARIANT*>(e); }

} // namespace

TEST(PieChart3d, create_once_with_a_rect_and_a_live_parent_and_members_before_it_do_no_harm) {
  Obj o;
  ASSERT_TRUE(o.pie);
  // Starts as a non-null value so that the null below proves GetHandle wrote to it; id = 7 further
  // down serves the same purpose.
  HWND h = reinterpret_cast<HWND>(1);
  EXPECT_EQ(o.pie->GetHandle(&h), S_OK);
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(o.pie->GetHandle(nullptr), S_FALSE);
  EXPECT_EQ(o.pie->PostMessage(WM_PAINT, 0, 0), S_FALSE);
  EXPECT_EQ(o.pie->SendMessage(WM_PAINT, 0, 0), S_FALSE);
  PieChart3dBstr a("a");
  EXPECT_EQ(o.pie->InsertItem(a, a, 1, 0), S_OK); // nothing to insert into yet
  int id = 7;
  EXPECT_EQ(o.pie->GetElementID(a, &id), S_OK);
  EXPECT_EQ(id, -1);

  tagRECT rc{0, 0, 100, 100};
  // The failures differ: a missing rectangle answers S_FALSE, while a parent that is null or has
  // no window of its own answers E_FAIL. Each leaves the object without a window, so the later
  // Create can still succeed.
  EXPECT_EQ(o.pie->Create(nullptr, nullptr, &o.parent, 5), S_FALSE);
  EXPECT_EQ(o.Wnd(), nullptr);
  EXPECT_EQ(o.pie->Create(nullptr, &rc, nullptr, 5), E_FAIL); // no window can be made without a parent
  EXPECT_EQ(o.Wnd(), nullptr);
  CWnd dead;
  EXPECT_EQ(o.Create(&dead), E_FAIL);
  EXPECT_EQ(o.Wnd(), nullptr);
  ASSERT_EQ(o.Create(&o.parent), S_OK);
  CPieChartWnd* first = o.Wnd();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetTitle(), "Loads");
  // A second Create is turned down with S_FALSE and must not replace the window, since the handle
  // given out below has to stay the first one.
  EXPECT_EQ(o.Create(&o.parent), S_FALSE);
  EXPECT_EQ(o.Wnd(), first);
  EXPECT_EQ(o.pie->GetHandle(&h), S_OK);
  EXPECT_EQ(h, first);
  EXPECT_EQ(o.pie->PostMessage(WM_PAINT, 0, 0), S_OK);
}

TEST(PieChart3d, colours_become_opaque_argb_and_styles_map_to_the_window) {
  // The interface takes colours as 0x00BBGGRR, the window as 0xAARRGGBB: red and blue change
  // places and alpha becomes FF. In 0x00302010 red is 10, green 20 and blue 30, which gives
  // 0xFF102030.
  EXPECT_EQ(CPieChart3d::ToArgb(0x000000FF), 0xFFFF0000u);
  EXPECT_EQ(CPieChart3d::ToArgb(0x00302010), 0xFF102030u);
  Obj o;
  ASSERT_EQ(o.Create(&o.parent), S_OK);
  PieChart3dBstr name("red"), label("Red");
  ASSERT_EQ(o.pie->InsertItem(name, label, 2, 0x000000FF), S_OK);
  ASSERT_TRUE(o.Wnd()->GetPieChartItem("red"));
  EXPECT_EQ(o.Wnd()->GetPieChartItem("red")->baseColor, 0xFFFF0000u);
  EXPECT_EQ(o.pie->InsertItem(name, label, 2, 0), S_OK); // refused inside, not reported
  // The repeated name still answered S_OK, so the count is what shows that no second element was
  // added.
  EXPECT_EQ(o.Wnd()->GetElementCount(), 1);
  o.pie->SetParentWindowColor(0x00123456);
  o.pie->SetBackgrndColor(0x000000FF);
  EXPECT_EQ(o.Wnd()->GetBackgroundDarkColor(), CPieChartWnd::Darken(0xFFFF0000, 10));

  // Numbers 1 to 3 move down by one; the others tried here fall back to window style 2. The cases
  // 0 and -1 matter because plain subtraction would turn them into -1 and -2.
  struct {
    int in, out;
  } styles[] = {{1, 0}, {2, 1}, {3, 2}, {0, 2}, {7, 2}, {-1, 2}};
  for (auto s : styles) {
    o.pie->SetPieChartStyle(s.in);
    EXPECT_EQ(o.Wnd()->GetChartStyle(), s.out) << s.in;
  }
}

TEST(PieChart3d, null_pointers_unknown_elements_fonts_and_names) {
  Obj o;
  ASSERT_EQ(o.Create(&o.parent), S_OK);
  PieChart3dBstr a("a"), b("b"), missing("missing");
  o.pie->InsertItem(a, a, 1, 0x000000FF);
  o.pie->InsertItem(b, b, 3, 0x00FF0000);
  VARIANT* item = reinterpret_cast<VARIANT*>(1);
  EXPECT_EQ(o.pie->GetSelectedElement(&item), S_OK);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(o.pie->GetSelectedElement(nullptr), S_FALSE);
  EXPECT_EQ(o.pie->GetPieChartItem(nullptr, &item), S_FALSE);
  EXPECT_EQ(o.pie->GetPieChartItem(a, nullptr), S_FALSE);
  ASSERT_EQ(o.pie->GetPieChartItem(a, &item), S_OK);
  // The item is the address of the window's own element, not of a copy, which is what lets later
  // calls recognise it.
  EXPECT_EQ(item, AsItem(o.Wnd()->GetPieChartItem("a")));
  int id = 0;
  EXPECT_EQ(o.pie->GetElementID(missing, &id), S_OK);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(o.pie->GetElementID(b, nullptr), S_FALSE);
  EXPECT_EQ(o.pie->GetElementID(b, &id), S_OK);
  EXPECT_EQ(id, 1);
  float f = 0;
  EXPECT_EQ(o.pie->GetBackGroungGrLight(nullptr), S_FALSE);
  EXPECT_EQ(o.pie->GetBackGroungGrLight(&f), S_OK);
  EXPECT_FLOAT_EQ(f, 200.0f);
  // A null element is answered with S_OK and the marker -1, whereas a null output pointer gives
  // S_FALSE.
  EXPECT_EQ(o.pie->GetElementGrDark(nullptr, &f), S_OK);
  EXPECT_FLOAT_EQ(f, -1.0f);
  EXPECT_EQ(o.pie->GetElementGrDark(item, nullptr), S_FALSE);

  // An address that is none of the chart's elements changes nothing.
  CPieChartElement stranger;
  EXPECT_EQ(o.pie->UpdateItemValue(AsItem(&stranger), 50), S_OK);
  EXPECT_DOUBLE_EQ(o.Wnd()->GetTotal(), 4);
  EXPECT_EQ(o.pie->GetElementGrLight(AsItem(&stranger), &f), S_OK);
  EXPECT_FLOAT_EQ(f, -1.0f);
  // The values were 1 and 3; raising "a" to 5 makes the total 5 + 3 = 8. The stranger above left
  // it at 4.
  EXPECT_EQ(o.pie->UpdateItemValue(item, 5), S_OK);
  EXPECT_DOUBLE_EQ(o.Wnd()->GetTotal(), 8);
  EXPECT_EQ(o.pie->UpdateItemLabel(item, nullptr), S_OK);
  EXPECT_EQ(o.Wnd()->GetPieChartItem("a")->label, "a");

  // Names: into a filled string (reallocated) and into an empty one.
  BSTR text = BstrFromUtf8("a much longer text than the name");
  // The call may replace the string it is given, so the pointer held before it is dead and the one
  // in text afterwards is the one to free.
  EXPECT_EQ(o.pie->GetElementName(item, &text), S_OK);
  EXPECT_EQ(Utf8FromBstr(text), "a");
  SysFreeString(text);
  BSTR fresh = nullptr;
  EXPECT_EQ(o.pie->GetElementName(item, &fresh), S_OK);
  EXPECT_EQ(Utf8FromBstr(fresh), "a");
  SysFreeString(fresh);
  EXPECT_EQ(o.pie->GetElementName(item, nullptr), S_FALSE);

  // Fonts: null refused, else face and style bits from the 92-byte description.
  EXPECT_EQ(o.pie->SetLabelFont(nullptr), S_FALSE);
  EXPECT_EQ(o.pie->SetTitleFont(nullptr), S_FALSE);
  LOGFONTW lf;
  lf.lfWeight = 700;
  lf.lfItalic = 1;
  const char16_t face[] = u"宋体";
  // std::end of the literal array lies past its terminating zero, so the zero is copied with the
  // face name.
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  EXPECT_EQ(o.pie->SetLabelFont(reinterpret_cast<VARIANT*>(&lf)), S_OK);
  EXPECT_EQ(o.Wnd()->GetLabelFontFace(), "宋体");
  // The style adds the GDI+ bits: bold 1 from weight 700 and italic 2 make 3.
  EXPECT_EQ(o.Wnd()->GetLabelFontStyle(), 3);
  // All 32 places are filled, so reading the name has to stop at the end of the array rather than
  // at a zero.
  std::fill(std::begin(lf.lfFaceName), std::end(lf.lfFaceName), u'x'); // no terminating zero
  EXPECT_EQ(o.pie->SetTitleFont(reinterpret_cast<VARIANT*>(&lf)), S_OK);
  EXPECT_EQ(o.Wnd()->GetTitleFontFace(), std::string(32, 'x'));
  EXPECT_EQ(o.pie->SetPieChartTitle(nullptr), S_FALSE);
  EXPECT_EQ(o.Wnd()->GetTitle(), "Loads");
}

TEST(PieChart3d, a_click_on_a_slice_selects_it_and_the_object_names_it) {
  Obj o;
  ASSERT_EQ(o.Create(&o.parent), S_OK);
  PieChart3dBstr a("a"), b("b");
  o.pie->InsertItem(a, a, 1, 0x000000FF);
  o.pie->InsertItem(b, b, 3, 0x00FF0000);
  o.pie->SetInclineAngle(40);
  o.pie->Invalidate(1);
  o.Wnd()->UpdateWindow();
  const CRect sq = o.Wnd()->PieSquare();
  // A point inside slice "b" on the tilted top face: straight up from the centre.
  o.Wnd()->SendMouse(WM_LBUTTONDOWN, CPoint((sq.left + sq.right) / 2, (sq.top + sq.bottom) / 2 - 20));
  VARIANT* item = nullptr;
  ASSERT_EQ(o.pie->GetSelectedElement(&item), S_OK);
  BSTR name = nullptr;
  ASSERT_EQ(o.pie->GetElementName(item, &name), S_OK);
  EXPECT_EQ(Utf8FromBstr(name), "b");
  SysFreeString(name);
}

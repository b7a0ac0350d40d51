// The OpenGL view window: a scene of two boxes on the ground with the sun from the south at 45
// degrees, its shadows probed against the footprint computed from the geometry and its colours
// against the lighting's closed form; picking by the mouse, the view menu and the picture file;
// the pick rule on synthetic selection buffers; a view without a rendering context.
#include "SceneBoxes.h"

#include "viewer/CEmulateCtrl.h"
#include "viewer/CVesVisSet.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "draftkernel/FileRemoveList.h"
#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CMenu.h"
#include "ui/InputMessages.h"
#include "ui/KeyState.h"
#include "ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

// The tests of this file and the names they take from their suite's namespace.
namespace EmulateCtrlCases {

using namespace scene_test;

namespace {

int R(COLORREF c) { return static_cast<int>(c & 0xFF); }
int G(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
int B(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }

// The parent dialog: counts the pick messages it gets.
class PickParent : public CWnd {
public:
  PickParent() {
    GetMessageMap().OnMessage(CEmulateCtrl::kPickedMessage, [this](WPARAM, LPARAM) -> LRESULT {
      ++picks;
      return 0;
    });
  }
  int picks = 0;
};

// Box A [0,4] x [0,4], 3 high, in group 0; box B [10,14] x [0,4], 5 high, in group 1. Extents
// 14 x 4 plus 10 each way = 24 x 14, exactly the aspect of 240 x 140 pixels: 0.1 unit a pixel,
// view centre (7, 2). Pixel (px, py) shows world x = -5 + (px + 0.5) / 10, y = 9 - (py + 0.5) / 10.
constexpr int kW = 240;
constexpr int kH = 140;

struct BoxScene : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(view.CreateChild(&parent, 1001, CRect(0, 0, kW, kH)));
    ASSERT_TRUE(view.HasContext());
    for (int i = 0; i < 2; ++i) {
      auto g = std::make_unique<CGeomGroup>();
      const SElementKindLook look = LookOfKind(1, ViewColours());
      g->m_material = look.material;
      g->m_flags = look.flags;
      g->m_kind = 1;
      g->AddEntity(i == 0 ? Box(0, 0, 4, 4, 0, 3) : Box(10, 0, 14, 4, 0, 5));
      view.AddGroup(std::move(g));
    }
    view.SetPerspective(false);
    view.InitView();
  }
  void TearDown() override {
    view.DestroyWindow();
    parent.DestroyWindow();
  }
  static int Px(double x) { return static_cast<int>(std::floor((x + 5) * 10)); }
  static int Py(double y) { return static_cast<int>(std::floor((9 - y) * 10)); }

  PickParent parent;
  CEmulateCtrl view;
};

} // namespace

TEST_F(BoxScene, the_ground_in_shadow_is_the_footprint_computed_from_the_geometry) {
  const double s = std::sqrt(0.5);
  view.SetShadows(true);
  view.SetSunDirection(XPoint(0, s, -s)); // from the south, 45 degrees high
  ASSERT_TRUE(view.ShadowsValid());
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  ASSERT_EQ(pic.Width(), kW);
  ASSERT_EQ(pic.Height(), kH);

  // The ground's colour: material (0.243, 0.616, 0.243) times global ambient 0.2 plus the sun light's
  // ambient a plus its diffuse d times cos 45 degrees (the light at the eye lies in the ground's plane
  // and adds nothing; specular highlights of exponent 64 vanish at these angles).
  const SMaterialGL sun = ViewColours().Lookup("日光");
  const SMaterialGL shade = ViewColours().Lookup("阴影");
  auto ground = [&](const SMaterialGL& light, int channel) {
    const double m = channel == 1 ? 0.616 : 0.243;
    return 255 * m * (0.2 + light.m_ambient[channel] + light.m_diffuse[channel] * s);
  };
  // Shadows on the ground: light along (0, 1, -1) carries a point of height h by h northwards, so
  // box A (3 high, y to 4) shades y up to 7, box B (5 high) up to 9, over their own x ranges.
  auto inShadow = [](double x, double y) {
    return (x > 0 && x < 4 && y > 4 && y < 7) || (x > 10 && x < 14 && y > 4 && y < 9);
  };
  auto onBox = [](double x, double y) { return y > 0 && y < 4 && ((x > 0 && x < 4) || (x > 10 && x < 14)); };
  auto nearEdge = [](double x, double y) {
    for (double ex : {0.0, 4.0, 10.0, 14.0})
      if (std::fabs(x - ex) < 0.3)
        return true;
    for (double ey : {0.0, 4.0, 7.0, 9.0})
      if (std::fabs(y - ey) < 0.3)
        return true;
    return false;
  };
  int shaded = 0, lit = 0;
  for (double x = -4.45; x < 19; x += 0.5)
    for (double y = -4.45; y < 9; y += 0.5) {
      if (onBox(x, y) || nearEdge(x, y))
        continue;
      const COLORREF c = pic.GetPixel(Px(x), Py(y));
      const SMaterialGL& light = inShadow(x, y) ? shade : sun;
      (inShadow(x, y) ? shaded : lit)++;
      EXPECT_NEAR(R(c), ground(light, 0), 2) << x << "," << y;
      EXPECT_NEAR(G(c), ground(light, 1), 2) << x << "," << y;
      EXPECT_NEAR(B(c), ground(light, 2), 2) << x << "," << y;
    }
  EXPECT_GT(shaded, 20);
  EXPECT_GT(lit, 200);

  // With the sun below the horizon there is no shadow: the whole ground takes the shade colours.
  view.SetSunDirection(XPoint(0, s, s));
  ASSERT_TRUE(view.RenderPicture(pic));
  const COLORREF c = pic.GetPixel(Px(2), Py(5.5));
  EXPECT_NEAR(G(c), 255 * 0.616 * (0.2 + shade.m_ambient[1]), 2);
  EXPECT_EQ(pic.GetPixel(Px(2), Py(5.5)), pic.GetPixel(Px(-3), Py(-3)));
}

TEST_F(BoxScene, the_sun_direction_is_compared_at_a_tenth_of_a_millimetre_of_a_unit) {
  const double s = std::sqrt(0.5);
  view.SetShadows(true);
  view.SetSunDirection(XPoint(0, s, -s));
  CGeomPlane& top = *view.Groups()[0]->m_planes[1];
  ASSERT_TRUE(view.ReceiversPrepared());
  top.m_casters.push_back(top.m_faces[0]); // a marker that a recomputation would clear
  view.SetSunDirection(XPoint(0, s + 0.00005, -s));
  EXPECT_EQ(top.m_casters.size(), 1u) << "within 1e-4: nothing recomputed";
  view.SetSunDirection(XPoint(0.001, s, -s));
  EXPECT_TRUE(top.m_casters.empty()) << "a new direction recomputes the casters";
  view.InvalidateShadows();
  EXPECT_FALSE(view.ShadowsValid());
}

TEST_F(BoxScene, a_pick_selects_the_box_under_the_mouse_and_tells_the_parent) {
  view.BuildingTips().Append(new SObjectTipEx("建筑", "1", ""));
  view.Groups()[1]->GetEntity(0)->m_elementTips.Append(new SObjectTipEx("墙", "B", ""));
  view.Groups()[1]->GetEntity(0)->m_roomTips.Append(new SObjectTipEx("房间", "B", ""));
  CPopupMenuRecorder menus;
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(Px(12), Py(2)));
  EXPECT_EQ(view.PickedEntity(), view.Groups()[1]->GetEntity(0));
  EXPECT_FALSE(view.RoomPick());
  EXPECT_EQ(view.GetShownTips().Head()->label, "墙");
  EXPECT_TRUE(menus.Calls().empty());
  CWnd::PumpMessages();
  EXPECT_EQ(parent.picks, 1);

  view.SendMessage(WM_RBUTTONDOWN, MK_CONTROL, MAKELPARAM(Px(2), Py(2)));
  EXPECT_EQ(view.PickedEntity(), view.Groups()[0]->GetEntity(0));
  EXPECT_TRUE(view.RoomPick());
  EXPECT_EQ(view.GetShownTips().Length(), 0) << "box A has no room lines";
  // The highlight shows the picked box in yellow.
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  const COLORREF c = pic.GetPixel(Px(2), Py(2));
  EXPECT_GT(R(c), 100);
  EXPECT_GT(G(c), 100);
  EXPECT_LT(B(c), 40);

  // On the bare ground nothing is picked: the view menu opens with its one item.
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(Px(7), Py(-3)));
  EXPECT_EQ(view.PickedEntity(), nullptr);
  EXPECT_EQ(view.GetShownTips().Head()->label, "建筑");
  ASSERT_EQ(menus.Calls().size(), 1u);
  EXPECT_EQ(menus.Calls()[0].ids, std::vector<UINT>{12347});
  EXPECT_EQ(menus.Calls()[0].texts, std::vector<std::string>{"保存图片(&S)"});
  CWnd::PumpMessages();
  EXPECT_EQ(parent.picks, 3);
}

TEST_F(BoxScene, save_picture_writes_the_view_as_a_bmp_and_says_where) {
  const std::vector<std::string> savedRemove = g_lstFileRemove;
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  MessageBoxRecorder boxes;
  CPopupMenuRecorder menus({CEmulateCtrl::kSavePictureCommand});
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(Px(7), Py(-3)));
  const std::string path = view.LastPicturePath();
  ASSERT_FALSE(path.empty());
  EXPECT_NE(path.find("模型观察.bmp"), std::string::npos);
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "图片已经保存到“" + path + "”。");
  ASSERT_FALSE(g_lstFileRemove.empty());
  EXPECT_EQ(g_lstFileRemove.back(), path) << "a picture in the temporary folder is removed later";

  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  const int row = ((kW * 24 + 31) / 32) * 4;
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(54 + row * kH));
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
  };
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(u32(2), bytes.size());
  EXPECT_EQ(u32(10), 54u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), static_cast<std::uint32_t>(kW));
  EXPECT_EQ(u32(22), static_cast<std::uint32_t>(kH));
  EXPECT_EQ(u32(34), static_cast<std::uint32_t>(row * kH));
  // Rows bottom-up, blue-green-red: the file's pixels are those of the view.
  for (const auto& [x, y] : {std::pair{Px(2), Py(2)}, std::pair{Px(12), Py(6)}, std::pair{3, 5}}) {
    const std::size_t at = 54 + static_cast<std::size_t>(kH - 1 - y) * row + static_cast<std::size_t>(x) * 3;
    const COLORREF c = pic.GetPixel(x, y);
    EXPECT_EQ(static_cast<unsigned char>(bytes[at]), B(c));
    EXPECT_EQ(static_cast<unsigned char>(bytes[at + 1]), G(c));
    EXPECT_EQ(static_cast<unsigned char>(bytes[at + 2]), R(c));
  }
  std::remove(path.c_str());
  g_lstFileRemove = savedRemove;
}

TEST_F(BoxScene, the_perspective_view_shows_the_sky_and_picks_along_the_view_direction) {
  view.SetPerspective(true);
  view.Camera().SetHome(AcGePoint3d(12, -20, 2.5), AcGePoint3d(12, 2, 2.5));
  view.InitView();
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  // The top corner looks 22.5 degrees up: above both boxes, the clear colour of the sky.
  const COLORREF sky = pic.GetPixel(0, 0);
  EXPECT_NEAR(R(sky), 0.361 * 255, 1);
  EXPECT_NEAR(G(sky), 0.627 * 255, 1);
  EXPECT_NEAR(B(sky), 0.871 * 255, 1);
  CPopupMenuRecorder menus;
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(kW / 2, kH / 2));
  EXPECT_EQ(view.PickedEntity(), view.Groups()[1]->GetEntity(0)) << "box B straight ahead";
  EXPECT_TRUE(menus.Calls().empty());
  view.SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(view.PickedEntity(), nullptr);
  EXPECT_EQ(menus.Calls().size(), 1u) << "a pick at the sky opens the view menu";
}

TEST_F(BoxScene, keys_and_visibility_redraw_the_view) {
  view.SetKeyVisible(CEmulateCtrl::kGroundKey, false, true);
  EXPECT_FALSE(view.GroundVisible());
  view.ShowKeys({1, CEmulateCtrl::kGroundKey}, false);
  EXPECT_TRUE(view.GroundVisible());
  view.ShowOnlyKey(2, false);
  EXPECT_FALSE(view.GroundVisible());
  EXPECT_FALSE(view.Groups()[0]->GetEntity(0)->m_visible);
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  // Nothing shown: the plan's clear colour everywhere.
  EXPECT_EQ(pic.GetPixel(Px(2), Py(2)), pic.GetPixel(Px(7), Py(-3)));
  view.SetKeyVisible(1, true, false);
  ASSERT_TRUE(view.RenderPicture(pic));
  EXPECT_NE(pic.GetPixel(Px(2), Py(2)), pic.GetPixel(Px(7), Py(-3)));
}

TEST(EmulateCtrl, the_pick_rule_prefers_nearer_pickable_hits_and_translucent_ties) {
  std::vector<std::unique_ptr<CGeomGroup>> groups;
  for (int flags : {0, kGroupUnpickable, kGroupTranslucent, 0}) {
    groups.push_back(std::make_unique<CGeomGroup>());
    groups.back()->m_flags = flags;
    for (int i = 0; i < 3; ++i)
      groups.back()->AddEntity(Box(0, 0, 1, 1, 0, 1));
  }
  auto rec = [](unsigned depth, unsigned group, unsigned entity) {
    return std::vector<unsigned>{2, depth, depth + 5, group, entity};
  };
  auto buffer = [](std::initializer_list<std::vector<unsigned>> records) {
    std::vector<unsigned> b;
    for (const auto& r : records)
      b.insert(b.end(), r.begin(), r.end());
    b.resize(125, 0);
    return b;
  };
  struct Case {
    std::vector<unsigned> buf; int hits; bool picked; int group, entity; const char* what;
  } cases[] = {
      {buffer({}), 0, false, 0, 0, "no hit"},
      {buffer({rec(50, 0, 1), rec(40, 3, 2)}), 2, true, 3, 2, "the nearer"},
      {buffer({rec(50, 0, 1), rec(40, 1, 2)}), 2, true, 0, 1, "a nearer unpickable hit is passed over"},
      {buffer({rec(40, 1, 2), rec(50, 0, 1)}), 2, true, 1, 2, "unless it is the first record"},
      {buffer({rec(50, 0, 1), rec(50, 2, 0)}), 2, true, 2, 0, "a translucent group wins a tie"},
      {buffer({rec(50, 2, 0), rec(50, 0, 1)}), 2, true, 2, 0, "an opaque one does not"},
      {buffer({rec(50, 9, 1), rec(60, 0, 2)}), 2, false, 0, 0, "a first record of no group, never replaced"},
      {buffer({rec(50, 0, 7)}), 1, false, 0, 0, "an entity index out of range"},
  };
  for (const auto& c : cases) {
    int g = -1, e = -1;
    EXPECT_EQ(CEmulateCtrl::ChooseHit(c.buf, c.hits, groups, g, e), c.picked) << c.what;
    if (c.picked) {
      EXPECT_EQ(g, c.group) << c.what;
      EXPECT_EQ(e, c.entity) << c.what;
    }
  }
  // An overflowing buffer (negative count) is read as 25 records: the nearest is the 25th.
  std::vector<unsigned> full;
  for (unsigned i = 0; i < 25; ++i) {
    const auto r = rec(100 - i, 0, i % 3);
    full.insert(full.end(), r.begin(), r.end());
  }
  int g = -1, e = -1;
  ASSERT_TRUE(CEmulateCtrl::ChooseHit(full, -1, groups, g, e));
  EXPECT_EQ(e, 24 % 3);
  // A count above 25 reads no more than 25 records either.
  full.resize(130, 0);
  full[125] = 2, full[126] = 1, full[128] = 3, full[129] = 0;
  ASSERT_TRUE(CEmulateCtrl::ChooseHit(full, 26, groups, g, e));
  EXPECT_EQ(e, 24 % 3);
}

TEST(EmulateCtrl, a_view_without_a_rendering_context_draws_nothing_and_saves_no_picture) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateChild(nullptr, 1, CRect(0, 0, 100, 100)));
  CEmulateCtrl view;
  // A client area wider than any context buffer: the view gets no context.
  ASSERT_TRUE(view.CreateChild(&parent, 1001, CRect(0, 0, CGlContext::kMaxSide + 1, 50)));
  EXPECT_FALSE(view.HasContext());
  view.AddGroup(std::make_unique<CGeomGroup>()).AddEntity(Box(0, 0, 1, 1, 0, 1));
  view.InitView();
  CBitmap pic;
  EXPECT_FALSE(view.RenderPicture(pic));
  MessageBoxRecorder boxes;
  EXPECT_FALSE(view.SavePicture());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text, "保存图片失败!");
  EXPECT_TRUE(view.LastPicturePath().empty());
  const std::string never = GetTempFolder() + "no-view-picture.bmp";
  EXPECT_FALSE(view.WriteBitmap(never));
  EXPECT_FALSE(FileExists(never));
  view.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(BoxScene, a_tinted_element_loses_diffuse_red_by_its_value_and_others_keep_the_group_material) {
  static const double full = 1.0;
  CGeomEntity& a = *view.Groups()[0]->GetEntity(0);
  a.m_tint = std::make_unique<CGeomEntity::STint>();
  a.m_tint->group = view.Groups()[0].get();
  a.m_tint->data = &full;
  a.m_tint->value = [](const void* d) { return *static_cast<const double*>(d); };
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  const COLORREF tinted = pic.GetPixel(Px(2), Py(2)), plain = pic.GetPixel(Px(12), Py(2));
  EXPECT_LT(R(tinted) + 20, R(plain)) << "the tinted box has lost its diffuse red";
  EXPECT_EQ(G(tinted), G(plain));
  EXPECT_EQ(B(tinted), B(plain));
  a.m_tint.reset();
  ASSERT_TRUE(view.RenderPicture(pic));
  EXPECT_EQ(pic.GetPixel(Px(2), Py(2)), pic.GetPixel(Px(12), Py(2)));
}

TEST_F(BoxScene, a_paint_leaves_the_picture_on_the_window) {
  view.Invalidate(false);
  view.UpdateWindow();
  const CDCRecording* paint = view.GetLastPaint();
  ASSERT_NE(paint, nullptr);
  const auto copies = paint->Of(CDCOp::kCopy);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].rect, CRect(0, 0, kW, kH));
  CBitmap pic;
  ASSERT_TRUE(view.RenderPicture(pic));
  ASSERT_EQ(copies[0].pixels.size(), static_cast<std::size_t>(kW * kH));
  EXPECT_EQ(copies[0].pixels, pic.Pixels());
}

} // namespace EmulateCtrlCases

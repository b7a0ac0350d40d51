// FieldPictureTest.cpp - the temperature-field picture of a solved plain wall: its size from the
// on-screen width (413 gives 516), pixels read back from the file coloured as the field's value at
// the point each maps to (white outside every region), the colour bar, the break key and a file
// that cannot be written (nothing opened), and the opening of a written one.
#include "ColourScale.h"
#include "CDcsToWcs.h"
#include "FieldGeometry.h"
#include "FieldPicture.h"
#include "LinearHeatTransferCalc.h"
#include "MatRectTestUtil.h"
#include "MaterialRect.h"

#include "draftkernel/STemperatureField.h"

#include "ui/ShellExecute.h"

#include "cad/AcApDocManager.h"
#include "cad/EdPrompts.h"
#include "cad/EdScreenPixels.h"
#include "cad/EdViewState.h"

#include "base/AdsOut.h"
#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class FieldPicture : public MatRectDrawing {
protected:
  void SetUp() override {
    MatRectDrawing::SetUp();
    dir = std::filesystem::path(::testing::TempDir()) / ("field-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const double edge[4] = {0, 20, 220, 270}, lambda[3] = {0.87, 1.74, 0.04};
    for (int i = 0; i < 3; ++i) {
      const AcDbObjectId id = AddMatRect(0, edge[i], 1000, edge[i + 1], lambda[i]);
      TDbRect* raw = nullptr;
      ASSERT_EQ(acdbOpenObject(raw, id, AcDb::kForWrite), Acad::eOk);
      AcDbOpened<TDbRect> r(raw);
      SBoundarySpec s;
      s.m_nKind = i == 0 ? 3 : 0;
      s.m_dCoef = 23.0;
      s.m_dTemp = -10.0;
      r->SetBottomBound(s);
      s.m_nKind = i == 2 ? 2 : 0;
      s.m_dCoef = 8.7;
      s.m_dTemp = 18.0;
      r->SetTopBound(s);
      rects.Add(id);
    }
    int rotated = 0;
    FillFieldFromRects(field, rects, rotated);
    ASSERT_TRUE(field.CalFieldT(false)) << field.GetError();
    g_dMax = 20.0;
    g_dMin = -10.0;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    MatRectDrawing::TearDown();
  }
  std::filesystem::path dir;
  PickSet rects;
  STemperatureField field;
};

// A 24-bit bitmap file read back: its size and the colour of a pixel (rows stored bottom-up).
struct Bmp {
  std::string b;
  int Width() const { return Int(18); }
  int Height() const { return Int(22); }
  int Int(size_t o) const {
    return static_cast<unsigned char>(b[o]) | static_cast<unsigned char>(b[o + 1]) << 8 |
           static_cast<unsigned char>(b[o + 2]) << 16 | static_cast<unsigned char>(b[o + 3]) << 24;
  }
  COLORREF At(int x, int y) const {
    const size_t row = static_cast<size_t>((Width() * 3 + 3) / 4 * 4);
    const size_t o = 54 + static_cast<size_t>(Height() - 1 - y) * row + static_cast<size_t>(x) * 3;
    return RGB(static_cast<unsigned char>(b[o + 2]), static_cast<unsigned char>(b[o + 1]),
               static_cast<unsigned char>(b[o]));
  }
};

} // namespace

TEST_F(FieldPicture, pixels_take_the_colour_of_the_field_where_they_map_and_white_elsewhere) {
  // A window reaching beyond the wall on every side.
  const XPoint ll(-100, -50), ur(1100, 320);
  const std::string path = (dir / "wall.bmp").string();
  ShellExecuteRecorder shell;
  AdsOutCapture out;
  ASSERT_TRUE(WriteFieldPictureOfWidth(path, 413, rects, field, ll, ur, true)) << out.Text();
  Bmp bmp;
  ASSERT_TRUE(ReadFileBytes(path, bmp.b));
  const int w = 416;
  const int h = static_cast<int>(std::lround(416 * 370.0 / 1200.0));
  EXPECT_EQ(bmp.Width(), w + 100);
  EXPECT_EQ(bmp.Height(), h);
  ASSERT_EQ(shell.Calls().size(), 1u);
  EXPECT_EQ(shell.Calls()[0].verb, "open");
  EXPECT_EQ(shell.Calls()[0].file, path);

  // The same regions and samples as the picture, to probe with.
  CPolyDataList regions;
  ASSERT_TRUE(CollectFieldRegions(rects.GetIds(), ll, ur, regions));
  for (int i = 0; i < field.GetCellNum(); ++i) {
    const STempCell* c = field.FindCell(i);
    regions.front()->AddSample(new XPoint(c->CenterPoint().x, c->CenterPoint().y, c->m_dT));
  }
  XPoly2D window;
  window.AppendNode(XPoint(ll.x, ll.y));
  window.AppendNode(XPoint(ur.x, ll.y));
  window.AppendNode(XPoint(ur.x, ur.y));
  window.AppendNode(XPoint(ll.x, ur.y));
  const CDcsToWcs map(window, CRect(0, 0, w, h));
  int inside = 0, outside = 0;
  for (int x = 3; x < w; x += 37) {
    for (int y = 1; y < h; y += 7) {
      const XPoint p = map.Dcs2Wcs(CPoint(x, y));
      double v = 0.0;
      unsigned long want = RGB(255, 255, 255);
      if (CaclPointZ(regions, p, v)) {
        GetColor(v, want);
        ++inside;
      } else {
        ++outside;
      }
      // The minimum mark is drawn over the field near the inner surface; skip its pixels.
      if (std::fabs(p.y - 270.0) < 30.0)
        continue;
      EXPECT_EQ(bmp.At(x + 100, y), static_cast<COLORREF>(want)) << x << "," << y << " -> " << p.x << "," << p.y;
    }
  }
  EXPECT_GT(inside, 20);
  EXPECT_GT(outside, 20);
  // The colour bar's first row is the top of the scale.
  unsigned long top = 0;
  GetColor(g_dMax, top);
  EXPECT_EQ(bmp.At(10, h / 2 - h / 4), static_cast<COLORREF>(top));
}

TEST_F(FieldPicture, a_break_or_a_file_that_cannot_be_written_leaves_nothing_open) {
  ShellExecuteRecorder shell;
  {
    const std::string path = (dir / "broken.bmp").string();
    AdsOutCapture out;
    EdRequestBreak();
    EXPECT_FALSE(WriteFieldPictureOfWidth(path, 100, rects, field, XPoint(0, 0), XPoint(1000, 270), false));
    EXPECT_NE(out.Text().find("\n输出被取消."), std::string::npos) << out.Text();
    EXPECT_FALSE(std::filesystem::exists(path));
  }
  {
    const std::string path = (dir / "no-such-folder" / "wall.bmp").string();
    AdsOutCapture out;
    EXPECT_FALSE(WriteFieldPictureOfWidth(path, 100, rects, field, XPoint(0, 0), XPoint(1000, 270), false));
    EXPECT_NE(out.Text().find("\n保存失败"), std::string::npos) << out.Text();
  }
  // A window without rectangles, and a window without width on screen.
  EXPECT_FALSE(WriteFieldPictureOfWidth((dir / "empty.bmp").string(), 100, rects, field, XPoint(5000, 5000),
                                        XPoint(6000, 6000), false));
  EXPECT_FALSE(WriteFieldPictureOfWidth((dir / "none.bmp").string(), 0, rects, field, XPoint(0, 0),
                                        XPoint(1000, 270), false));
  EXPECT_TRUE(shell.Calls().empty());
}

TEST(FieldPictureWidth, the_window_is_measured_in_pixels_of_the_current_zoom) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  // The window's height shows 2000 mm: 0.4 pixel per mm.
  doc->viewState().zoomCentre(AcGePoint3d(500, 100, 0), 2000.0);
  const double perMm = static_cast<double>(kEdScreenHeightPx) / 2000.0;
  EXPECT_EQ(WindowPixelWidth(XPoint(0, 0), XPoint(1000, 270)), static_cast<int>(std::lround(1000 * perMm)));
  EXPECT_EQ(WindowPixelWidth(XPoint(1000, 270), XPoint(0, 0)), static_cast<int>(std::lround(1000 * perMm)));
  EXPECT_EQ(WindowPixelWidth(XPoint(0, 0), XPoint(0, 270)), 0);
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

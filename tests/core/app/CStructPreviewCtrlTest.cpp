// CStructPreviewCtrlTest.cpp - the construction figure: band corners computed here from the
// thicknesses and the rotation, hatch and outline colours, the annotation's text pieces coloured by
// layer, the accessory figures, the view's camera, the anonymous block per view, the text style;
// and the insertion into the current drawing through cadhost (scaled by 3 about the origin, the
// name above the figure, a drag point keeping it, ^C erasing it but not the block definition).
#include "app/CStructPreviewCtrl.h"

#include "core/app/AppTestUtil.h"
#include "host/cases/HostProcess.h"

#include "library/TMatLayer.h"
#include "library/TMaterial.h"
#include "library/TMultiMat.h"

#include "cad/AcApDocManager.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbDatabase.h"
#include "cad/AcDbHatch.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbPolyline.h"
#include "cad/AcDbTextStyleTable.h"
#include "cad/AcDbTextStyleTableRecord.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbSymbComposing.h"
#include "draftkernel/TDbText.h"
#include "platform/cad/EdTestScript.h"

#include "base/FileIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTol = 1e-9;

// A construction of four layers, outer first: 240 mm brick (pattern "砖", colour 1), 50 mm
// insulation ("隔热材料01", colour 2), a layer without material, 20 mm plaster in a pattern the
// drawing does not know (colour 4).
struct Construction {
  TMaterial brick{"砖墙"}, insulation{"保温层"}, odd{"抹灰"};
  TMultiMat layers;
  Construction() {
    brick.SetHatch("砖");
    brick.SetColor(1);
    insulation.SetHatch("隔热材料01");
    insulation.SetColor(2);
    odd.SetHatch("无此图案");
    odd.SetColor(4);
    Add(&brick, 240);
    Add(&insulation, 50);
    Add(nullptr, 30);
    Add(&odd, 20);
  }
  void Add(TMaterial* m, int thick) {
    TMatLayer layer;
    layer.SetMaterial(m, false);
    layer.SetThick(thick);
    layers.AddTail(layer);
  }
};

// The entities of a block, opened for reading one at a time by the caller.
std::vector<AcDbObjectId> BlockEntities(AcDbObjectId block) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) != Acad::eOk)
    return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  rec->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  delete it;
  rec->close();
  return ids;
}

// The anonymous blocks of a database, in table order.
std::vector<AcDbObjectId> AnonymousBlocks(AcDbDatabase& db) {
  std::vector<AcDbObjectId> out;
  AcDbBlockTable* bt = nullptr;
  if (db.getBlockTable(bt, AcDb::kForRead) != Acad::eOk)
    return out;
  for (int i = 0;; ++i) {
    AcDbObjectId id;
    if (bt->getAt(("*U" + std::to_string(i)).c_str(), id) != Acad::eOk) {
      if (i > 0)
        break;
      continue;
    }
    out.push_back(id);
  }
  bt->close();
  return out;
}

// What one entity of the figure is, for comparing.
struct Piece {
  std::string kind; // "hatch", "pline", "line", "text"
  int color = -1;
  std::vector<AcGePoint3d> pts; // corners, line ends, text position
  std::string text;             // pattern of a hatch, text of a text
  double scale = 0.0;           // hatch scale
};

std::vector<Piece> Pieces(AcDbObjectId block) {
  std::vector<Piece> out;
  for (AcDbObjectId id : BlockEntities(block)) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    Piece p;
    p.color = e->colorIndex();
    if (const AcDbHatch* h = AcDbHatch::cast(e)) {
      p.kind = "hatch";
      p.pts = h->loopAt(0);
      p.text = h->patternName();
      p.scale = h->patternScale();
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
      p.kind = "pline";
      for (unsigned i = 0; i < pl->numVerts(); ++i) {
        AcGePoint3d q;
        pl->getPointAt(i, q);
        p.pts.push_back(q);
      }
    } else if (const AcDbLine* l = AcDbLine::cast(e)) {
      p.kind = "line";
      p.pts = {l->startPoint(), l->endPoint()};
    } else if (e->isA() == TDbText::desc()) {
      const TDbText* t = TDbText::cast(e);
      p.kind = "text";
      p.text = t->GetText();
      p.pts = {t->GetPosition().AsPoint()};
    } else {
      p.kind = e->isA()->name();
    }
    e->close();
    out.push_back(p);
  }
  return out;
}

// O + a·u + b·v with u at the rotation and v a right angle further (computed apart from the control).
AcGePoint3d At(double rotation, double a, double b) {
  return AcGePoint3d(a * std::cos(rotation) - b * std::sin(rotation), a * std::sin(rotation) + b * std::cos(rotation), 0);
}

void ExpectCorners(const std::vector<AcGePoint3d>& got, const std::vector<AcGePoint3d>& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i].isEqualTo(want[i], AcGeTol(kTol, kTol)))
        << what << " corner " << i << ": " << got[i].x << "," << got[i].y << " want " << want[i].x << "," << want[i].y;
}

std::vector<AcGePoint3d> Rect(double r, double a0, double b0, double a1, double b1) {
  return {At(r, a0, b0), At(r, a1, b0), At(r, a1, b1), At(r, a0, b1)};
}

class StructPreview : public ::testing::Test {
protected:
  void SetUp() override { RegisterArchEntities(); }
  // Previews the construction into the private database; the pieces of the new block.
  std::vector<Piece> Preview(CStructPreviewCtrl& ctrl) {
    ctrl.UpdateView();
    const auto blocks = AnonymousBlocks(db);
    EXPECT_FALSE(blocks.empty());
    return blocks.empty() ? std::vector<Piece>() : Pieces(blocks.back());
  }
  AcDbDatabase db;
  Construction c;
};

TEST_F(StructPreview, bands_stack_last_layer_first_at_each_rotation_with_the_annotation_after) {
  // Layers with material, outer first: 240 (colour 1), 50 (colour 2), 20 (colour 4, unknown pattern).
  const double t[] = {240, 50, 20};
  const int colour[] = {1, 2, 4};
  const char* pattern[] = {"砖", "隔热材料01", nullptr};
  const double T = 310, L = 1000;
  for (double r : {kPi / 2, 0.0, kPi / 4}) {
    CStructPreviewCtrl ctrl;
    ctrl.Initialize(db);
    ctrl.SetMaterials(c.layers, "外墙构造一");
    ctrl.SetRotation(r);
    const auto pieces = Preview(ctrl);
    const std::string at = " at rotation " + std::to_string(r);
    // Bands: j = 2, 1, 0; each its hatch when the pattern is known, then its outline.
    std::size_t k = 0;
    double b = 0;
    for (int j = 2; j >= 0; --j) {
      const auto corners = Rect(r, 0, b, L, b + t[j]);
      if (pattern[j]) {
        ASSERT_LT(k, pieces.size());
        EXPECT_EQ(pieces[k].kind, "hatch") << j << at;
        EXPECT_EQ(pieces[k].text, pattern[j]);
        EXPECT_EQ(pieces[k].color, colour[j]);
        EXPECT_DOUBLE_EQ(pieces[k].scale, 30.0);
        ExpectCorners(pieces[k].pts, corners, "hatch " + std::to_string(j) + at);
        ++k;
      }
      ASSERT_LT(k, pieces.size());
      EXPECT_EQ(pieces[k].kind, "pline") << j << at;
      EXPECT_EQ(pieces[k].color, 255);
      ExpectCorners(pieces[k].pts, corners, "band " + std::to_string(j) + at);
      ++k;
      b += t[j];
    }
    EXPECT_DOUBLE_EQ(b, T);
    // The annotation: the leader from the far face at d to a fifth of L beyond the near face; its
    // texts one per layer in layer order and coloured as their layer; every other piece colour 3.
    const double d = r >= kPi / 4 ? 0.9 * L : 0.1 * L;
    ASSERT_LT(k, pieces.size());
    EXPECT_EQ(pieces[k].kind, "line");
    ExpectCorners(pieces[k].pts, {At(r, d, T), At(r, d, -0.2 * L)}, "leader" + at);
    std::vector<std::string> texts;
    for (std::size_t i = k; i < pieces.size(); ++i) {
      if (pieces[i].kind == "text") {
        EXPECT_EQ(pieces[i].color, colour[texts.size()]) << pieces[i].text;
        texts.push_back(pieces[i].text);
      } else {
        EXPECT_EQ(pieces[i].kind, "line");
        EXPECT_EQ(pieces[i].color, 3);
      }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"砖墙, 厚度(mm):240", "保温层, 厚度(mm):50", "抹灰, 厚度(mm):20"}));
  }
}

TEST_F(StructPreview, accessory_figures_and_the_view_camera) {
  const double T = 310, L = 800;
  const struct {
    int figure;
    double field; // of L
    int bandColor;
    std::size_t extra; // pieces beyond the bands and before the annotation
  } cases[] = {{0, 1.7, 255, 0}, {1, 1.1, 30, 4}, {2, 1.5, 255, 10}};
  for (const auto& f : cases) {
    CStructPreviewCtrl ctrl;
    ctrl.Initialize(db);
    ctrl.SetMaterials(c.layers, nullptr);
    ctrl.SetMaterialLen(L);
    ctrl.SetRotation(0.0);
    ctrl.m_nFigure = f.figure;
    const std::size_t before = AnonymousBlocks(db).size();
    const auto pieces = Preview(ctrl);
    const auto blocks = AnonymousBlocks(db);
    EXPECT_EQ(blocks.size(), before + 1) << "one more anonymous block per view";
    // Bands: 2 hatches and 3 outlines.
    for (std::size_t i = 0; i < 5; ++i) {
      if (pieces[i].kind == "pline") {
        EXPECT_EQ(pieces[i].color, f.bandColor) << f.figure;
      }
    }
    const std::vector<Piece> extra(pieces.begin() + 5, pieces.begin() + 5 + static_cast<long>(f.extra));
    if (f.figure == 1) {
      ExpectCorners(extra[0].pts, Rect(0, 0, T + 100, L, T + 500), "wall");
      ExpectCorners(extra[1].pts, Rect(0, L - 300, T + 160, L - 50, T + 440), "window");
      EXPECT_EQ(extra[0].color, 30);
      EXPECT_EQ(extra[1].color, 30);
      EXPECT_EQ(extra[2].kind, "hatch");
      EXPECT_EQ(extra[2].text, "粉刷");
      EXPECT_EQ(extra[2].color, 255);
      ExpectCorners(extra[3].pts, Rect(0, L - 540, T + 150, L - 460, T + 170), "sill");
      EXPECT_EQ(extra[3].color, 255);
    } else if (f.figure == 2) {
      ExpectCorners(extra[0].pts, Rect(0, 50, T + 200, 950, T + 600), "box 1");
      ExpectCorners(extra[5].pts, Rect(0, 50, T + 600, 950, T + 1000), "box 2");
      // Inner frames: three sides in 160, the side facing the other box in 255.
      const int colours[] = {255, 160, 160, 160, 255, 255, 160, 160, 160, 255};
      for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(extra[i].color, colours[i]) << i;
      ExpectCorners(extra[4].pts, {At(0, 75, T + 575), At(0, 925, T + 575)}, "box 1 top side");
      ExpectCorners(extra[9].pts, {At(0, 75, T + 625), At(0, 925, T + 625)}, "box 2 bottom side");
    }
    EXPECT_EQ(pieces[5 + f.extra].kind, "line") << "the leader follows";
    // The camera: the middle of the bands' near line, from 1 above (and 1 to the left for figure 2).
    const AcGsView* view = ctrl.getView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->target().isEqualTo(AcGePoint3d(0.5 * L, 0, 0)));
    EXPECT_TRUE(view->position().isEqualTo(AcGePoint3d(0.5 * L - (f.figure == 2 ? 1.0 : 0.0), 0, 1)));
    EXPECT_TRUE(view->upVector().isEqualTo(AcGeVector3d(0, 1, 0)));
    EXPECT_DOUBLE_EQ(view->fieldWidth(), f.field * L);
    EXPECT_DOUBLE_EQ(view->fieldHeight(), f.field * L);
    EXPECT_EQ(view->projection(), AcGsView::kParallel);
    ASSERT_EQ(view->drawables().size(), 1u);
    EXPECT_EQ(view->drawables()[0].id, blocks.back());
    EXPECT_EQ(ctrl.GetInvalidateCount(), 1);
  }
}

TEST_F(StructPreview, settings_materials_and_the_run_time_class) {
  CStructPreviewCtrl ctrl;
  EXPECT_DOUBLE_EQ(ctrl.GetRotation(), kPi / 2);
  EXPECT_TRUE(ctrl.GetTxtStyleId().isNull());
  EXPECT_STREQ(ctrl.GetRuntimeClass()->m_lpszClassName, "CStructPreviewCtrl");
  EXPECT_EQ(CStructPreviewCtrl::GetThisClass(), RUNTIME_CLASS(CStructPreviewCtrl));
  EXPECT_TRUE(ctrl.IsKindOf(RUNTIME_CLASS(CGsPreviewCtrl)));
  EXPECT_EQ(ctrl.GetFlags(), 6);
  ctrl.SetRotation(0.5);
  ctrl.SetScale(7);
  ctrl.Initialize(db);
  EXPECT_DOUBLE_EQ(ctrl.GetRotation(), 0.5) << "the rotation keeps its value";
  EXPECT_DOUBLE_EQ(ctrl.GetScale(), 30);
  EXPECT_DOUBLE_EQ(ctrl.GetMaterialLen(), 1000);
  EXPECT_EQ(ctrl.GetLineColor(), 3);
  EXPECT_FALSE(ctrl.GetTxtStyleId().isNull());
  ctrl.SetScale(7);
  ctrl.Initialize(nullptr);
  EXPECT_EQ(ctrl.GetDatabase(), nullptr);
  EXPECT_DOUBLE_EQ(ctrl.GetScale(), 7) << "a null database only unbinds";

  ctrl.SetMaterials(c.layers, "名称");
  ASSERT_EQ(ctrl.GetMaterials().Length(), 3) << "the layer without material is left out";
  EXPECT_EQ(ctrl.GetMaterials()[1].m_strName, "保温层");
  EXPECT_EQ(ctrl.GetMaterials()[1].m_strHatch, "隔热材料01");
  EXPECT_EQ(ctrl.GetMaterials()[1].m_nColor, 2);
  EXPECT_DOUBLE_EQ(ctrl.GetMaterials()[1].m_dThick, 50);
  EXPECT_EQ(ctrl.GetStructName(), "名称");
  TMultiMat none;
  ctrl.SetMaterials(none, nullptr);
  EXPECT_EQ(ctrl.GetMaterials().Length(), 0);
  EXPECT_EQ(ctrl.GetStructName(), "");

  // An empty list: no bands, the leader alone with no text.
  ctrl.Initialize(db);
  const auto pieces = Preview(ctrl);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].kind, "line");
  EXPECT_EQ(pieces[0].color, 3);
}

TEST_F(StructPreview, the_text_style_is_made_once_and_an_existing_one_gets_the_big_font) {
  const auto style = [](AcDbDatabase& d, std::string& font, std::string& big) {
    AcDbTextStyleTable* tt = nullptr;
    AcDbSymbolTableRecord* rec = nullptr;
    if (d.getTextStyleTable(tt, AcDb::kForRead) != Acad::eOk)
      return false;
    const bool found = tt->getAt("STANDARD9", rec, AcDb::kForRead) == Acad::eOk;
    tt->close();
    if (!found)
      return false;
    font = AcDbTextStyleTableRecord::cast(rec)->fileName();
    big = AcDbTextStyleTableRecord::cast(rec)->bigFontFileName();
    rec->close();
    return true;
  };
  std::string font, big;
  ASSERT_FALSE(style(db, font, big));
  const AcDbObjectId made = CStructPreviewCtrl::InitStdTxtStyle(db);
  ASSERT_TRUE(style(db, font, big));
  EXPECT_EQ(font, "simplex.shx");
  EXPECT_EQ(big, "HZTXT.SHX");
  EXPECT_EQ(CStructPreviewCtrl::InitStdTxtStyle(db), made) << "made once";

  for (const char* given : {"", "gbcbig.shx"}) {
    AcDbDatabase other;
    AcDbTextStyleTable* tt = nullptr;
    ASSERT_EQ(other.getTextStyleTable(tt, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord();
    rec->setName("STANDARD9");
    rec->setFileName("romans.shx");
    if (*given)
      rec->setBigFontFileName(given);
    AcDbObjectId id;
    ASSERT_EQ(tt->add(id, rec), Acad::eOk);
    rec->close();
    tt->close();
    EXPECT_EQ(CStructPreviewCtrl::InitStdTxtStyle(other), id);
    ASSERT_TRUE(style(other, font, big));
    EXPECT_EQ(font, "romans.shx") << "the font file is not changed";
    EXPECT_EQ(big, *given ? given : "HZTXT.SHX");
  }
}

// Degenerate extents: nothing is inserted and nothing is asked; the block definition stays.
TEST_F(StructPreview, a_degenerate_figure_inserts_nothing) {
  AcApDocument* previous = acDocManager->curDocument();
  AcApDocument* doc = acDocManager->newDocument();
  ASSERT_NE(doc, nullptr);
  {
    EdTestScript script("");
    CStructPreviewCtrl ctrl;
    ctrl.Initialize(db);
    TMultiMat none;
    ctrl.SetMaterials(none, "名称");
    ctrl.SetMaterialLen(1.0); // the leader alone, 0.2 mm long
    const std::size_t before = AnonymousBlocks(*doc->database()).size();
    ctrl.InsertToCurDb();
    EXPECT_EQ(AnonymousBlocks(*doc->database()).size(), before + 1);
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, doc->database());
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(script.Output().find("点取位置"), std::string::npos);
  }
  acDocManager->closeDocument(doc);
  if (previous)
    acDocManager->setCurDocument(previous);
}

// Through the host: the command of the test plug-in inserts the fixture construction (240 + 50 mm,
// L 1000, rotation pi/2) and the script answers the drag.
class StructPreviewHost : public ::testing::Test {
protected:
  struct Inserted {
    std::vector<AcDbObjectId> blocks; // anonymous block definitions
    int references = 0;
    AcGePoint3d refPosition;
    double refScale = 0.0;
    AcDbObjectId refBlock;
    int texts = 0;
    std::string text;
    XPoint textPosition;
    double textHeight = 0.0;
  };
  Inserted Run(const std::string& answers, HostProcess& run) {
    const std::string out = scratch.Path() + "out.dwx";
    const std::string script = scratch.Path() + "run.scr";
    EXPECT_TRUE(WriteFileAtomic(script, "YLCR\n" + answers + "SAVEAS\n" + out + "\n"));
    run = RunHost("--load " + std::string(ENERGYMODEL_MODULE) + "," + STRUCT_PREVIEW_PLUGIN + " --script '" + script + "'",
                  scratch.Path());
    Inserted r;
    RegisterArchEntities();
    AcDbDatabase db(false);
    EXPECT_EQ(db.readDwgFile(out.c_str()), Acad::eOk) << run.out << run.err;
    r.blocks = AnonymousBlocks(db);
    std::vector<AcDbObjectId> ids;
    GetEntityFromDatabase(ids, &db);
    for (AcDbObjectId id : ids) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
        continue;
      if (const AcDbBlockReference* ref = AcDbBlockReference::cast(e)) {
        ++r.references;
        r.refPosition = ref->position();
        r.refScale = ref->scaleFactors().x;
        r.refBlock = ref->blockTableRecord();
      } else if (const TDbText* t = TDbText::cast(e)) {
        ++r.texts;
        r.text = t->GetText();
        r.textPosition = t->GetPosition();
        r.textHeight = t->GetHeight();
      }
      e->close();
    }
    return r;
  }
  CScratchFolder scratch;
};

TEST_F(StructPreviewHost, insertion_is_three_times_as_large_named_above_and_kept_where_dragged) {
  HostProcess run;
  const Inserted r = Run("北墙\n~500,500\n1000,2000\n", run);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  ASSERT_EQ(r.blocks.size(), 1u);
  ASSERT_EQ(r.references, 1);
  EXPECT_EQ(r.refBlock, r.blocks[0]);
  EXPECT_DOUBLE_EQ(r.refScale, 3.0);
  EXPECT_TRUE(r.refPosition.isEqualTo(AcGePoint3d(1000, 2000, 0)));
  // The figure at rotation pi/2 runs along +y from 0 to 1000 and stacks to -x down to -290; its
  // leader ends 200 to the right (x = 200) and its texts stand right of that, so the figure's top
  // is the bands' top (y = 1000) and its left the first layer's far face (x = -290).
  ASSERT_EQ(r.texts, 1);
  EXPECT_EQ(r.text, "北墙");
  EXPECT_NEAR(r.textPosition.x, 3 * -290.0 + 1000, 1e-6);
  EXPECT_NEAR(r.textPosition.y, 3 * (1000 + 0.15 * 350) + 2000, 1e-6);
  EXPECT_NEAR(r.textHeight, 3 * 3.5 * 30, 1e-9);
}

TEST_F(StructPreviewHost, an_escaped_drag_erases_the_insertion_and_keeps_the_definition) {
  HostProcess run;
  const Inserted r = Run("北墙\n~500,500\n^C\n", run);
  EXPECT_EQ(r.references, 0) << run.out;
  EXPECT_EQ(r.texts, 0);
  EXPECT_EQ(r.blocks.size(), 1u);
  // Without a name only the block is inserted.
  const Inserted unnamed = Run("\n0,0\n", run);
  EXPECT_EQ(unnamed.references, 1) << run.out;
  EXPECT_EQ(unnamed.texts, 0);
}

} // namespace

// OpeningBlocksTest.cpp - an opening drawn with the block library's drawings: its plan block and
// 3D block placed in its box (width along, depth across, height up from the sill), its label at the
// label position read along the opening; and the library's two loading entry points.
#include "ArchTestUtil.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbBlockTable.h"
#include "cad/AcDbBlockTableRecord.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbText.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/DwbBlocks.h"
#include "draftkernel/TDbOpening.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>

namespace fs = std::filesystem;

namespace {

// A block of the given lines (pairs of points) in the drawing; its id.
AcDbObjectId MakeBlock(AcDbDatabase& db, const char* name,
                       const std::vector<std::pair<AcGePoint3d, AcGePoint3d>>& lines) {
  AcDbBlockTable* table = nullptr;
  if (db.getBlockTable(table, AcDb::kForWrite) != Acad::eOk)
    return AcDbObjectId();
  auto* rec = new AcDbBlockTableRecord;
  rec->setName(name);
  AcDbObjectId id;
  table->add(id, rec);
  for (const auto& [a, b] : lines) {
    auto* line = new AcDbLine(a, b);
    rec->appendAcDbEntity(line);
    line->close();
  }
  rec->close();
  table->close();
  return id;
}

// The lines of an exploded block insertion, in block order.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> LinesOf(const AcDbBlockReference& ref) {
  AcDbVoidPtrArray parts;
  EXPECT_EQ(ref.explode(parts), Acad::eOk);
  std::vector<std::pair<AcGePoint3d, AcGePoint3d>> out;
  for (int i = 0; i < parts.length(); ++i) {
    std::unique_ptr<AcDbEntity> e(static_cast<AcDbEntity*>(parts[i]));
    if (const auto* l = AcDbLine::cast(e.get()))
      out.emplace_back(l->startPoint(), l->endPoint());
  }
  return out;
}

void ExpectNear(const AcGePoint3d& got, const AcGePoint3d& want) {
  EXPECT_NEAR(got.x, want.x, 1e-6);
  EXPECT_NEAR(got.y, want.y, 1e-6);
  EXPECT_NEAR(got.z, want.z, 1e-6);
}

} // namespace

// A 1500 x 1800 window 100 deep with its sill at 900, its middle at (1000, 2000), in walls running
// four ways. The plan block's edge lines of the unit box (y 0 and y 100, x 0 to 1000) land on the
// opening's two faces 50 either side of the wall line, from its start (p1) to its end; the 3D
// block's diagonal from the near bottom corner (0, 0, 0) to the far top corner (1000, 100, 1000)
// runs from p1 on the right face at the sill to p2 on the left face at the head. The label, 350
// high (3.5 mm at 1:100), stands at the label position along the wall, never upside down.
TEST(OpeningBlocks, AnOpeningIsDrawnWithItsBlocksInItsBoxAndItsLabelAtItsPlace) {
  auto db = NewArchDrawing();
  const AcDbObjectId plan = MakeBlock(*db, "P", {{{0, 0, 0}, {1000, 0, 0}}, {{0, 100, 0}, {1000, 100, 0}}});
  const AcDbObjectId model = MakeBlock(*db, "M", {{{0, 0, 0}, {1000, 100, 1000}}});
  const double pi = std::numbers::pi;
  // Directions, the ends p1 and p2, the right (-) and left (+) face offsets (unit, across the wall),
  // and the label's turn: worked out by hand for each direction.
  const struct {
    double direction;
    AcGePoint3d p1, p2;
    AcGeVector3d left;
    double textTurn;
  } cases[] = {
      {0.0, {250, 2000, 0}, {1750, 2000, 0}, {0, 1, 0}, 0.0},
      {pi / 2, {1000, 1250, 0}, {1000, 2750, 0}, {-1, 0, 0}, pi / 2},
      {pi, {1750, 2000, 0}, {250, 2000, 0}, {0, -1, 0}, 0.0},
      {-pi / 2, {1000, 2750, 0}, {1000, 1250, 0}, {1, 0, 0}, pi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.direction);
    TDbOpening op;
    op.SetInsertPoint(XPoint(1000, 2000, 0));
    op.SetDirection(c.direction);
    op.SetWidth(1500);
    op.SetHeight(1800);
    op.SetElevation(900);
    op.SetLabelText("C1518");
    op.SetBlocks(model, plan);
    op.SetDepth(100);
    op.SetLabelPos(op.GetDefaultLabPos());

    AcDbVoidPtrArray parts;
    ASSERT_EQ(op.explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2);
    std::unique_ptr<AcDbEntity> first(static_cast<AcDbEntity*>(parts[0])), second(static_cast<AcDbEntity*>(parts[1]));
    const auto* ref = AcDbBlockReference::cast(first.get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->blockTableRecord(), plan);
    const auto lines = LinesOf(*ref);
    ASSERT_EQ(lines.size(), 2u);
    ExpectNear(lines[0].first, c.p1 - c.left * 50);
    ExpectNear(lines[0].second, c.p2 - c.left * 50);
    ExpectNear(lines[1].first, c.p1 + c.left * 50);
    ExpectNear(lines[1].second, c.p2 + c.left * 50);
    const auto* text = AcDbText::cast(second.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->textStringConst(), "C1518");
    ExpectNear(text->position(), {1000, 2000, 0});
    EXPECT_NEAR(text->height(), 350.0, 1e-9);
    EXPECT_NEAR(text->rotation(), c.textTurn, 1e-9);

    std::unique_ptr<AcDbBlockReference> ref3d(op.NewBlockReference(true));
    ASSERT_NE(ref3d, nullptr);
    EXPECT_EQ(ref3d->blockTableRecord(), model);
    const auto diagonal = LinesOf(*ref3d);
    ASSERT_EQ(diagonal.size(), 1u);
    ExpectNear(diagonal[0].first, c.p1 - c.left * 50 + AcGeVector3d(0, 0, 900));
    ExpectNear(diagonal[0].second, c.p2 + c.left * 50 + AcGeVector3d(0, 0, 2700));
  }
}

// Without a plan block, or with no size to scale the box to, an opening gives no insertion and
// does not explode (as before the blocks: a picture shows its extents); a label moved away from
// the insertion point is drawn where it was put, and an empty label draws no text.
TEST(OpeningBlocks, WithoutABlockOrASizeNothingIsInsertedAndAMovedLabelStaysPut) {
  auto db = NewArchDrawing();
  const AcDbObjectId plan = MakeBlock(*db, "P", {{{0, 0, 0}, {1000, 0, 0}}});
  auto make = [&](AcDbObjectId block2d, double width, double depth) {
    auto op = std::make_unique<TDbOpening>();
    op->SetWidth(width);
    op->SetHeight(1500);
    op->SetBlocks(AcDbObjectId(), block2d);
    op->SetDepth(depth);
    op->SetLabelText("M0921");
    return op;
  };
  const struct {
    const char* what;
    AcDbObjectId block;
    double width, depth;
  } none[] = {
      {"no block", AcDbObjectId(), 900, 100},
      {"no depth", plan, 900, 0},
      {"no width", plan, 0, 100},
      {"width not a number", plan, std::nan(""), 100},
      {"infinite depth", plan, 900, INFINITY},
  };
  for (const auto& c : none) {
    SCOPED_TRACE(c.what);
    const auto op = make(c.block, c.width, c.depth);
    EXPECT_EQ(op->NewBlockReference(false), nullptr);
    AcDbVoidPtrArray parts;
    EXPECT_EQ(op->explode(parts), Acad::eNotApplicable);
    EXPECT_EQ(parts.length(), 0);
  }
  // No 3D block: no 3D insertion, the plan still drawn.
  const auto op = make(plan, 900, 100);
  EXPECT_EQ(op->NewBlockReference(true), nullptr);
  op->SetLabelPos(XPoint(300, -400, 0));
  AcDbVoidPtrArray parts;
  ASSERT_EQ(op->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);
  std::unique_ptr<AcDbEntity> a(static_cast<AcDbEntity*>(parts[0])), b(static_cast<AcDbEntity*>(parts[1]));
  ASSERT_NE(AcDbText::cast(b.get()), nullptr);
  ExpectNear(AcDbText::cast(b.get())->position(), {300, -400, 0});
  op->SetLabelText("");
  AcDbVoidPtrArray unlabelled;
  ASSERT_EQ(op->explode(unlabelled), Acad::eOk);
  ASSERT_EQ(unlabelled.length(), 1);
  delete static_cast<AcDbEntity*>(unlabelled[0]);
}

namespace {

// A temporary installation folder with a block library holding one block file; the application
// root points at it for the test's lifetime.
class LibraryRoot {
public:
  LibraryRoot() : m_saved(g_sAppRoot) {
    std::string pattern = (fs::temp_directory_path() / "dwb-blocks-XXXXXX").string();
    m_dir = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(m_dir + "/sys/dwb");
    SetAppRoot(m_dir);
  }
  ~LibraryRoot() {
    g_sAppRoot = m_saved;
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }
  // Writes a drawing whose model space holds one line of the given length as the library's `name`.
  std::string WriteBlock(const std::string& name, double length) const {
    auto src = NewArchDrawing();
    AddToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)), 1, src.get());
    std::string text, error;
    EXPECT_EQ(DwxFile::write(*src, text, error), Acad::eOk) << error;
    const std::string path = m_dir + "/sys/dwb/" + name + ".dwx";
    EXPECT_TRUE(WriteFileAtomic(path, text));
    return path;
  }
  const std::string& Dir() const { return m_dir; }

private:
  std::string m_saved, m_dir;
};

// The length of the one line of a block; -1 when the block has no line.
double LineLength(AcDbObjectId block) {
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) != Acad::eOk)
    return -1;
  double length = -1;
  for (AcDbObjectId id : rec->entityIds()) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (const auto* l = AcDbLine::cast(e))
      length = l->startPoint().distanceTo(l->endPoint());
    e->close();
  }
  rec->close();
  return length;
}

} // namespace

// Both entry points load a library drawing as a block and keep a block the drawing already has;
// a missing file, an empty name or a name leading out of the library's folder loads nothing.
TEST(OpeningBlocks, TheLibraryLoadsABlockOnceAndNothingFromOutsideItsFolder) {
  const LibraryRoot root;
  const std::string file = root.WriteBlock("WIN", 1000);
  root.WriteBlock("OTHER", 700);
  {
    auto db = NewArchDrawing();
    const AcDbObjectId id = InitBlock("WIN", db.get());
    ASSERT_FALSE(id.isNull());
    EXPECT_NEAR(LineLength(id), 1000, 1e-9);
    // Asked again, by either entry point and even with another file: the drawing's own block.
    EXPECT_EQ(InitBlock("WIN", db.get()), id);
    EXPECT_EQ(LoadDwbBlock(root.Dir() + "/sys/dwb/OTHER.dwx", "WIN", db.get()), id);
  }
  {
    auto db = NewArchDrawing();
    const AcDbObjectId id = LoadDwbBlock(root.Dir() + "/sys/dwb/OTHER.dwx", "ANY", db.get());
    ASSERT_FALSE(id.isNull());
    EXPECT_NEAR(LineLength(id), 700, 1e-9);
    EXPECT_EQ(InitBlock("ANY", db.get()), id);
  }
  // A block file beside the library folder, reached by a name with "..".
  fs::copy_file(file, root.Dir() + "/sys/OUT.dwx");
  auto db = NewArchDrawing();
  for (const char* name : {"MISSING", "", "../OUT", "..\\OUT"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(InitBlock(name, db.get()).isNull());
  }
  EXPECT_TRUE(LoadDwbBlock(root.Dir() + "/sys/dwb/MISSING.dwx", "MISSING", db.get()).isNull());
  EXPECT_TRUE(LoadDwbBlock(file, "", db.get()).isNull());
}

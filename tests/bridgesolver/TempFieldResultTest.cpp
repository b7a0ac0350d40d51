// TempFieldResultTest.cpp - the run record: one owner of the two snapshot blocks (copies and
// temporaries never erase them, moves and TakeBlocksFrom pass the ownership, the last owner erases
// both once), and the copy rules (selections added, colour intervals kept, first region copied).
#include "TempFieldResult.h"

#include "MatRectTestUtil.h"

#include "draftkernel/DrawingSpace.h"

#include "cad/AcDbBlockTableRecord.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using TempFieldRecord = MatRectDrawing;

AcDbObjectId NewBlock() {
  auto* rec = new AcDbBlockTableRecord();
  // "*U" asks for an anonymous block, to which the database gives a unique number, so repeated
  // calls do not clash.
  rec->setName("*U");
  const AcDbObjectId id = AddBlock(rec, 1);
  // A block the drawing did not accept still belongs to the caller and is freed here; an accepted
  // one belongs to the drawing.
  if (id.isNull())
    delete rec;
  return id;
}
bool TempFieldResultAlive(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  // Erased objects fail this open, which is how the tests see that an owner has erased its block.
  if (acdbOpenObject(obj, id, AcDb::kForRead) != Acad::eOk)
    return false;
  obj->close();
  return true;
}

} // namespace

TEST_F(TempFieldRecord, blocks_are_erased_once_by_their_last_owner_and_never_by_a_copy) {
  const AcDbObjectId mesh = NewBlock(), pattern = NewBlock();
  ASSERT_FALSE(mesh.isNull());
  ASSERT_FALSE(pattern.isNull());
  {
    // The nested scopes end in the order of real use: copies first, then the run's record, and the
    // window's record last. After each one the blocks are checked again.
    TempFieldResult window;
    {
      TempFieldResult run;
      // Ids set directly on a record make it their owner; ids that arrive by copying do not.
      run.m_meshBlock = mesh;
      run.m_patternBlock = pattern;
      EXPECT_TRUE(run.OwnsBlocks());
      {
        const TempFieldResult copy(run); // a temporary copy
        EXPECT_FALSE(copy.OwnsBlocks());
        TempFieldResult assigned;
        assigned = run;
        EXPECT_FALSE(assigned.OwnsBlocks());
      }
      EXPECT_TRUE(TempFieldResultAlive(mesh) && TempFieldResultAlive(pattern)) << "copies gone, blocks kept";
      window = run; // the window shows them ...
      // Assignment alone copies the ids and leaves the ownership with the run, whose end would
      // then erase the blocks the window still shows.
      window.TakeBlocksFrom(run); // ... and takes them over
      EXPECT_TRUE(window.OwnsBlocks());
      EXPECT_FALSE(run.OwnsBlocks());
    }
    EXPECT_TRUE(TempFieldResultAlive(mesh) && TempFieldResultAlive(pattern)) << "the run's record gone, the window still shows them";
    // A move passes the ownership in one step, so the emptied record is asked on purpose whether
    // it has let go.
    TempFieldResult moved(std::move(window));
    EXPECT_TRUE(moved.OwnsBlocks());
    EXPECT_FALSE(window.OwnsBlocks());
    // Both records now hold the same ids. At the end of the scope moved is destroyed first and
    // erases the blocks; window follows and must not try to erase them again.
    window = moved; // the same blocks again: the window does not own them
    EXPECT_TRUE(moved.OwnsBlocks());
  }
  EXPECT_FALSE(TempFieldResultAlive(mesh)) << "erased by the last owner";
  EXPECT_FALSE(TempFieldResultAlive(pattern));
}

TEST_F(TempFieldRecord, assigning_new_blocks_erases_the_owned_old_ones) {
  const AcDbObjectId oldMesh = NewBlock(), newMesh = NewBlock();
  TempFieldResult window;
  // Only the mesh block is set, so a record with one of its two ids null is covered as well.
  window.m_meshBlock = oldMesh;
  {
    TempFieldResult rerun;
    rerun.m_meshBlock = newMesh;
    // The move assignment has two duties: erase the old block the window owned, and leave rerun
    // without ownership so that its destructor spares the new one.
    window = std::move(rerun);
  }
  EXPECT_FALSE(TempFieldResultAlive(oldMesh));
  EXPECT_TRUE(TempFieldResultAlive(newMesh)) << "moved into the window";
  EXPECT_TRUE(window.OwnsBlocks());
}

TEST_F(TempFieldRecord, a_copy_adds_selections_keeps_its_intervals_and_takes_the_first_region) {
  // Two different rectangles, one selected in each record, let the count after the copy tell
  // adding from replacing.
  const AcDbObjectId a = AddMatRect(0, 0, 10, 10), b = AddMatRect(10, 0, 20, 10);
  TempFieldResult from;
  from.m_rects.Add(b);
  from.m_nColorIntervals = 12;
  from.m_title = "外墙1";
  from.m_dTmin = 12.5;
  // A new record already holds one polygon, so front() is valid without adding any.
  from.m_polygons.front()->m_outline.AppendNode(XPoint(0, 0));
  from.m_polygons.front()->AddSample(new XPoint(1, 2, 3));
  // The second polygon is there to be left behind: the copy must end up with one.
  from.m_polygons.push_back(std::make_unique<CPolyData>(XPoly2D()));
  TempFieldResult to;
  to.m_rects.Add(a);
  to = from;
  // One selection of its own plus one copied makes 2; replacing would have given 1.
  EXPECT_EQ(to.m_rects.GetCount(), 2);
  // The target keeps its starting value of 8 although the source has 12, so a setting made in a
  // window survives a new result.
  EXPECT_EQ(to.m_nColorIntervals, 8);
  EXPECT_EQ(to.m_title, "外墙1");
  EXPECT_EQ(to.m_dTmin, 12.5);
  ASSERT_EQ(to.m_polygons.size(), 1u);
  EXPECT_EQ(to.m_polygons.front()->GetSampleCount(), 1);
  EXPECT_EQ(to.m_polygons.front()->GetSample(0), XPoint(1, 2, 3));
  EXPECT_EQ(to.m_polygons.front()->m_outline.GetCount(), 1u);
  from.m_polygons.front()->AddSample(new XPoint(4, 5, 6));
  EXPECT_EQ(to.m_polygons.front()->GetSampleCount(), 1) << "samples copied, not shared";
}

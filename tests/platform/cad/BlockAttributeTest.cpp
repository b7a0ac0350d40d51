// BlockAttributeTest.cpp - attributes of block insertions: kept by a saved drawing under their
// insertion, walked after it by acdbEntNext, moved and erased with it, copied when a drawing is
// inserted.
#include "DbTestUtil.h"

#include "cad/AcDbAttribute.h"
#include "cad/AcDbBlockReference.h"
#include "cad/AcDbLine.h"
#include "cad/EdEntityWalk.h"
#include "cad/EdPictureWalk.h"
#include "cad/DbXform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct SAttr {
  std::string tag, text, layer;
  double x = 0, y = 0;
  bool operator==(const SAttr&) const = default;
};

void PrintTo(const SAttr& a, std::ostream* os) {
  *os << a.tag << "=" << a.text << " on " << a.layer << " at " << a.x << "," << a.y;
}

// A drawing: a line, an insertion of block "门牌" on layer "门牌" with attributes 编号 (layer
// "注释") and 名称 (layer "注释2"), and a line after it.
struct Drawing {
  AcDbDatabase db;
  AcDbObjectId first, insert, after;
  std::vector<AcDbObjectId> attributes;
  Drawing() {
    for (const char* layer : {"门牌", "注释", "注释2"})
      AddLayer(db, layer);
    AcDbBlockTable* bt = nullptr;
    db.getBlockTable(bt, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord();
    block->setName("门牌");
    AcDbObjectId blockId;
    bt->add(blockId, block);
    auto* inBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(600, 0, 0));
    block->appendAcDbEntity(inBlock);
    inBlock->close();
    block->close();
    bt->close();

    first = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0)));
    auto* ref = new AcDbBlockReference(AcGePoint3d(1000, 2000, 0), blockId);
    ref->setLayer("门牌");
    insert = AddToModelSpace(db, ref);
    AcDbBlockReference* open = nullptr;
    EXPECT_EQ(acdbOpenObject(open, insert, AcDb::kForWrite), Acad::eOk);
    for (const SAttr& a : Expected()) {
      auto* attr = new AcDbAttribute(AcGePoint3d(a.x, a.y, 0), a.text.c_str(), a.tag.c_str());
      AcDbObjectId id;
      EXPECT_EQ(open->appendAttribute(id, attr), Acad::eOk);
      attr->setLayer(a.layer.c_str());
      attr->close();
      attributes.push_back(id);
    }
    open->close();
    after = AddToModelSpace(db, new AcDbLine(AcGePoint3d(5000, 0, 0), AcGePoint3d(6000, 0, 0)));
  }
  static std::vector<SAttr> Expected() {
    return {{"编号", "A-1", "注释", 1000, 2100}, {"名称", "卧室", "注释2", 1000, 2400}};
  }
};

std::vector<SAttr> AttributesOf(AcDbObjectId insert) {
  std::vector<SAttr> out;
  AcDbBlockReference* ref = nullptr;
  if (acdbOpenObject(ref, insert, AcDb::kForRead) != Acad::eOk)
    return out;
  for (const AcDbObjectId& id : ref->attributeIds()) {
    AcDbAttribute* a = nullptr;
    if (acdbOpenObject(a, id, AcDb::kForRead) != Acad::eOk)
      continue;
    EXPECT_EQ(a->ownerId(), insert);
    out.push_back({a->tagConst(), a->textStringConst(), a->layer(), a->position().x, a->position().y});
    a->close();
  }
  ref->close();
  return out;
}

// The first insertion among the entities of a block.
AcDbObjectId InsertionIn(AcDbObjectId block) {
  AcDbObjectId found;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) != Acad::eOk)
    return found;
  const std::vector<AcDbObjectId> ids = rec->entityIds();
  rec->close();
  for (const AcDbObjectId& id : ids) {
    AcDbBlockReference* ref = nullptr;
    if (found.isNull() && acdbOpenObject(ref, id, AcDb::kForRead) == Acad::eOk) {
      found = id;
      ref->close();
    }
  }
  return found;
}

// The ids acdbEntNext walks from the start of the working drawing.
std::vector<AcDbObjectId> Walk() {
  std::vector<AcDbObjectId> ids;
  ads_name at = {0, 0}, next;
  while (acdbEntNext(ids.empty() ? nullptr : at, next) == RTNORM && ids.size() < 100) {
    AcDbObjectId id;
    EXPECT_EQ(acdbGetObjectId(id, next), Acad::eOk);
    ids.push_back(id);
    at[0] = next[0];
    at[1] = next[1];
  }
  return ids;
}

TEST(BlockAttributes, a_saved_drawing_keeps_them_under_their_insertion) {
  Drawing d;
  EXPECT_EQ(AttributesOf(d.insert), Drawing::Expected());
  const std::string path = TempDrawingPath("attributes.dwx");
  ASSERT_EQ(d.db.saveAs(path.c_str()), Acad::eOk) << d.db.lastError();
  AcDbDatabase loaded(false);
  ASSERT_EQ(loaded.readDwgFile(path.c_str()), Acad::eOk) << loaded.lastError();
  AcDbObjectId insert;
  ASSERT_EQ(loaded.getAcDbObjectId(insert, false, d.insert.handle()), Acad::eOk);
  EXPECT_EQ(AttributesOf(insert), Drawing::Expected());
  // Model space lists the insertion, never its attributes.
  AcDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(acdbOpenObject(ms, loaded.modelSpaceId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ms->entityIds().size(), 3u);
  ms->close();
  // A picture of the insertion shows the attributes' texts where they stand.
  const EdPicture pic = EdCollectPicture({insert});
  std::vector<SAttr> texts;
  for (const EdPicturePrimitive& p : pic.items)
    if (p.kind == EdPicturePrimitive::kText)
      texts.push_back({"", p.text, "", p.points[0].x, p.points[0].y});
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], (SAttr{"", "A-1", "", 1000, 2100}));
  EXPECT_EQ(texts[1], (SAttr{"", "卧室", "", 1000, 2400}));
}

TEST(BlockAttributes, the_walk_passes_through_them_after_their_insertion) {
  Drawing d;
  ScopedWorkingDatabase working(&d.db);
  EXPECT_EQ(Walk(), (std::vector<AcDbObjectId>{d.first, d.insert, d.attributes[0], d.attributes[1], d.after}));
  // An insertion without attributes is followed by the next entity; erased ones are passed over.
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, d.insert, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ref->erase(), Acad::eOk);
  ref->close();
  EXPECT_TRUE(d.attributes[0].isErased()) << "erased with their insertion";
  EXPECT_TRUE(d.attributes[1].isErased());
  EXPECT_EQ(Walk(), (std::vector<AcDbObjectId>{d.first, d.after}));
  ads_name bad = {987654321, 0}, next;
  EXPECT_EQ(acdbEntNext(bad, next), RTERROR);
}

TEST(BlockAttributes, the_walk_goes_on_from_an_erased_entity) {
  Drawing d;
  ScopedWorkingDatabase working(&d.db);
  auto eraseOne = [](AcDbObjectId id) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ent->erase(), Acad::eOk);
    ent->close();
  };
  auto nextOf = [](AcDbObjectId id) {
    ads_name name, next;
    AcDbObjectId out;
    if (acdbGetAdsName(name, id) == Acad::eOk && acdbEntNext(name, next) == RTNORM)
      acdbGetObjectId(out, next);
    return out;
  };
  eraseOne(d.first);
  eraseOne(d.attributes[0]);
  EXPECT_EQ(nextOf(d.first), d.insert);
  EXPECT_EQ(nextOf(d.insert), d.attributes[1]) << "the erased attribute is passed over";
  EXPECT_EQ(nextOf(d.attributes[0]), d.attributes[1]);
  eraseOne(d.insert);
  EXPECT_EQ(nextOf(d.first), d.after);
  EXPECT_EQ(nextOf(d.insert), d.after);
  EXPECT_EQ(nextOf(d.attributes[1]), d.after);
  EXPECT_TRUE(nextOf(d.after).isNull());
  EXPECT_EQ(Walk(), (std::vector<AcDbObjectId>{d.after}));
}

TEST(BlockAttributes, inserting_a_drawing_copies_them_with_their_insertions) {
  Drawing source;
  // As a block of the target (the host's insert command).
  AcDbDatabase target;
  AcDbObjectId block;
  ASSERT_EQ(target.insert(block, "平面", &source.db), Acad::eOk);
  const AcDbObjectId copied = InsertionIn(block);
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(AttributesOf(copied), Drawing::Expected());
  // Into the model space of the target, moved.
  AcDbDatabase moved;
  ASSERT_EQ(moved.insert(DbTranslation(500, -100, 0), &source.db), Acad::eOk);
  const AcDbObjectId placed = InsertionIn(moved.modelSpaceId());
  ASSERT_FALSE(placed.isNull());
  std::vector<SAttr> expected = Drawing::Expected();
  for (SAttr& a : expected) {
    a.x += 500;
    a.y -= 100;
  }
  EXPECT_EQ(AttributesOf(placed), expected);
  EXPECT_EQ(AttributesOf(source.insert), Drawing::Expected()) << "the source is unchanged";
}

TEST(BlockAttributes, they_move_with_their_insertion_and_need_one_in_a_drawing) {
  Drawing d;
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, d.insert, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ref->transformBy(DbTranslation(500, -100, 0)), Acad::eOk);
  ref->close();
  std::vector<SAttr> moved = Drawing::Expected();
  for (SAttr& a : moved) {
    a.x += 500;
    a.y -= 100;
  }
  EXPECT_EQ(AttributesOf(d.insert), moved);

  // An attribute open elsewhere cannot move: the insertion stays with its attributes.
  AcDbAttribute* held = nullptr;
  ASSERT_EQ(acdbOpenObject(held, d.attributes[1], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ref, d.insert, AcDb::kForWrite), Acad::eOk);
  EXPECT_NE(ref->transformBy(DbTranslation(1000, 0, 0)), Acad::eOk);
  EXPECT_EQ(ref->position().x, 1500);
  ref->close();
  held->close();
  EXPECT_EQ(AttributesOf(d.insert), moved);

  AcDbBlockReference loose;
  auto* attr = new AcDbAttribute(AcGePoint3d(0, 0, 0), "x", "T");
  AcDbObjectId id;
  EXPECT_EQ(loose.appendAttribute(id, attr), Acad::eNotInDatabase);
  delete attr;
  EXPECT_TRUE(loose.attributeIds().empty());
}

} // namespace

// DbOpenRulesTest.cpp - what opening, closing, upgrading and writing objects accept and refuse.
#include "DbTestUtil.h"
#include "cad/AcDbLine.h"
#include "cad/AcDbObjectStub.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The state an object is put in before the step under test.
enum class Before { Closed, Read, TwoReads, Write, Notify, Erased };

struct OpenCase {
  const char* name;
  Before before;
  AcDb::OpenMode mode;
  bool openErased;
  Acad::ErrorStatus expected;
};

class OpenRules : public ::testing::TestWithParam<OpenCase> {};

// Puts the line in the given state; returns the pointers of the opens made (to close later).
std::vector<AcDbObject*> Prepare(AcDbObjectId id, Before before) {
  std::vector<AcDbObject*> opens;
  AcDbObject* p = nullptr;
  switch (before) {
  case Before::Closed: break;
  case Before::Read: acdbOpenAcDbObject(p, id, AcDb::kForRead); opens.push_back(p); break;
  case Before::TwoReads:
    acdbOpenAcDbObject(p, id, AcDb::kForRead);
    opens.push_back(p);
    acdbOpenAcDbObject(p, id, AcDb::kForRead);
    opens.push_back(p);
    break;
  case Before::Write: acdbOpenAcDbObject(p, id, AcDb::kForWrite); opens.push_back(p); break;
  case Before::Notify: acdbOpenAcDbObject(p, id, AcDb::kForNotify); opens.push_back(p); break;
  case Before::Erased:
    acdbOpenAcDbObject(p, id, AcDb::kForWrite);
    p->erase();
    p->close();
    break;
  }
  return opens;
}

TEST_P(OpenRules, OpenAnswersTheHostsStatus) {
  const OpenCase& c = GetParam();
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  auto opens = Prepare(id, c.before);
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, c.mode, c.openErased), c.expected) << c.name;
  EXPECT_EQ(obj != nullptr, c.expected == Acad::eOk) << "a failed open hands out no object";
  if (obj)
    obj->close();
  for (AcDbObject* o : opens)
    EXPECT_EQ(o->close(), Acad::eOk);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpenRules,
    ::testing::Values(
        OpenCase{"read a closed object", Before::Closed, AcDb::kForRead, false, Acad::eOk},
        OpenCase{"write a closed object", Before::Closed, AcDb::kForWrite, false, Acad::eOk},
        OpenCase{"second reader", Before::Read, AcDb::kForRead, false, Acad::eOk},
        OpenCase{"write while read", Before::Read, AcDb::kForWrite, false, Acad::eWasOpenForRead},
        OpenCase{"read while written", Before::Write, AcDb::kForRead, false, Acad::eWasOpenForWrite},
        OpenCase{"second writer", Before::Write, AcDb::kForWrite, false, Acad::eWasOpenForWrite},
        OpenCase{"notify while read", Before::Read, AcDb::kForNotify, false, Acad::eOk},
        OpenCase{"second notify", Before::Notify, AcDb::kForNotify, false, Acad::eWasOpenForNotify},
        OpenCase{"write while notified", Before::Notify, AcDb::kForWrite, false, Acad::eWasOpenForNotify},
        OpenCase{"read an erased object", Before::Erased, AcDb::kForRead, false, Acad::eWasErased},
        OpenCase{"write an erased object", Before::Erased, AcDb::kForWrite, false, Acad::eWasErased},
        OpenCase{"read an erased object when asked for", Before::Erased, AcDb::kForRead, true, Acad::eOk}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch)))
          ch = '_';
      return n;
    });

TEST(OpenRules, NullAndStaleIdsAreRefused) {
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
  AcDbObjectId stale;
  {
    AcDbDatabase db;
    stale = AddToModelSpace(db, new AcDbLine());
  }
  EXPECT_FALSE(stale.isValid()) << "an id of a destroyed database is no longer valid";
  EXPECT_NE(acdbOpenAcDbObject(obj, stale, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(AcDbObjectId::fromToken(12345).isNull()) << "a made-up token names nothing";
}

// Stubs live in blocks filled in order: a token must name a stub in use, not any address near one.
TEST(OpenRules, TokensBesideALiveStubNameNothing) {
  AcDbDatabase db;
  const AcDbObjectId a = AddToModelSpace(db, new AcDbLine());
  const AcDbObjectId b = AddToModelSpace(db, new AcDbLine());
  EXPECT_EQ(AcDbObjectId::fromToken(b.asToken()), b);
  EXPECT_TRUE(AcDbObjectId::fromToken(b.asToken() + 1).isNull()) << "inside a stub";
  EXPECT_TRUE(AcDbObjectId::fromToken(b.asToken() - 1).isNull()) << "inside the stub before";
  const std::int64_t step = b.asToken() - a.asToken();
  if (step == static_cast<std::int64_t>(sizeof(AcDbObjectStub))) {
    // The place after the newest stub is not in use yet, though its block holds it.
    const std::int64_t next = b.asToken() + step;
    EXPECT_TRUE(AcDbObjectId::fromToken(next).isNull());
    EXPECT_FALSE(AcDbObjectId::fromToken(next).isValid());
  }
}

TEST(OpenRules, SettersOfAnObjectOpenForReadChangeNothing) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->setEndPoint(AcGePoint3d(5, 5, 5)), Acad::eNotOpenForWrite);
  EXPECT_EQ(line->setColorIndex(1), Acad::eNotOpenForWrite);
  EXPECT_EQ(line->erase(), Acad::eNotOpenForWrite);
  EXPECT_EQ(line->endPoint(), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(line->colorIndex(), 256);
  line->close();
  EXPECT_EQ(line->close(), Acad::eNotOpenForRead) << "a second close of one open is an error";
}

TEST(OpenRules, UpgradeAndDowngrade) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine());
  AcDbObject *a = nullptr, *b = nullptr;
  acdbOpenAcDbObject(a, id, AcDb::kForRead);
  acdbOpenAcDbObject(b, id, AcDb::kForRead);
  EXPECT_EQ(a->upgradeOpen(), Acad::eHadMultipleReaders);
  b->close();
  ASSERT_EQ(a->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(a->isWriteEnabled());
  EXPECT_EQ(a->upgradeOpen(), Acad::eWasOpenForWrite);
  ASSERT_EQ(a->downgradeOpen(), Acad::eOk);
  EXPECT_FALSE(a->isWriteEnabled());
  EXPECT_EQ(a->downgradeOpen(), Acad::eNotOpenForWrite);
  a->close();
  EXPECT_EQ(acdbOpenAcDbObject(a, id, AcDb::kForWrite), Acad::eOk) << "all opens ended";
  a->close();
}

TEST(OpenRules, EraseAndUneraseKeepTheId) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine());
  AcDbObject* obj = nullptr;
  acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
  EXPECT_EQ(obj->erase(), Acad::eOk);
  EXPECT_EQ(obj->erase(), Acad::eWasErased);
  obj->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(id.isValid());
  ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(obj->erase(false), Acad::eOk);
  EXPECT_EQ(obj->erase(false), Acad::eWasNotErased);
  obj->close();
  EXPECT_FALSE(id.isErased());
}

TEST(OpenRules, ReadersAreCountedUpToTheLimit) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine());
  std::vector<AcDbObject*> opens;
  AcDbObject* obj = nullptr;
  for (int i = 0; i < AcDbObject::kMaxReaders; ++i) {
    ASSERT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eOk);
    opens.push_back(obj);
  }
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForRead), Acad::eAtMaxReaders);
  for (AcDbObject* o : opens)
    o->close();
}

TEST(OpenRules, ClassCheckedOpenClosesAnObjectOfAnotherClass) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine());
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, id, AcDb::kForWrite), Acad::eNotThatKindOfClass);
  EXPECT_EQ(dict, nullptr);
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk) << "the failed open left nothing open";
  obj->close();
}

} // namespace

namespace {

TEST(OpenRules, ADeletedResidentObjectLeavesAnIdThatNamesNothing) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine());
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForWrite), Acad::eOk);
  delete ent; // a fault of the caller, which must not turn into a use of freed memory
  EXPECT_FALSE(id.isValid());
  EXPECT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::ePermanentlyErased);
  const std::string path = TempDrawingPath("deleted.dwx");
  EXPECT_EQ(db.saveAs(path.c_str()), Acad::eOk);
}

} // namespace

namespace {

// A regeneration request is recorded only while the entity is open for write; each one counts and
// the count outlives the open.
TEST(OpenRules, GraphicsModifiedIsRecordedOnlyForAWriteOpen) {
  AcDbDatabase db;
  const AcDbObjectId id = AddToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->recordGraphicsModified(), Acad::eNotOpenForWrite);
  EXPECT_EQ(ent->graphicsModifiedCount(), 0);
  ent->close();
  for (int i = 1; i <= 2; ++i) {
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(ent->recordGraphicsModified(), Acad::eOk);
    ent->close();
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ent->graphicsModifiedCount(), i);
    ent->close();
  }
}

} // namespace

// DrawingLookupTest.cpp - open drawings found by file name; id lists into selection sets.
#include "model/DrawingLookup.h"

#include "base/Text.h"
#include "cad/AcApDocManager.h"
#include "cad/AcDbLine.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/PickSet.h"

#include <gtest/gtest.h>

#include <string>

class DrawingLookup : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_a = acDocManager->newDocument();
    m_b = acDocManager->newDocument();
    ASSERT_TRUE(m_a && m_b);
  }
  void TearDown() override {
    acDocManager->closeDocument(m_b);
    acDocManager->closeDocument(m_a);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_a = nullptr;
  AcApDocument* m_b = nullptr;
};

TEST_F(DrawingLookup, finds_the_open_drawing_by_its_file_name_in_any_case) {
  const std::string nameB = m_b->fileName();
  EXPECT_EQ(FindOpenDocDatabase(nameB.c_str()), m_b->database());
  EXPECT_EQ(FindOpenDocDatabase(AsciiLower(nameB).c_str()), m_b->database());
  EXPECT_EQ(FindOpenDocDatabase(m_a->fileName()), m_a->database());
  EXPECT_EQ(FindOpenDocDatabase("no such drawing.dwx"), nullptr);
  EXPECT_EQ(FindOpenDocDatabase(nullptr), nullptr);
}

TEST_F(DrawingLookup, an_id_list_replaces_the_selection_set_in_order) {
  XList<AcDbObjectId> ids(1);
  for (int i = 0; i < 3; ++i)
    ids.Append(new AcDbObjectId(AddToModelSpace(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0)), 1, m_b->database())));
  ids.Append(new AcDbObjectId(ids[0])); // entered once
  PickSet set;
  set.Add(AddToModelSpace(new AcDbLine(AcGePoint3d(9, 0, 0), AcGePoint3d(9, 1, 0)), 1, m_b->database()));
  IdListToPickSet(ids, set);
  ASSERT_EQ(set.GetCount(), 3) << "what the set held is gone";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(set.GetAt(i), ids[i]);
}

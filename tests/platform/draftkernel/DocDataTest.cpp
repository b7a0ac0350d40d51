// DocDataTest.cpp - the library's data of each open document: one per document, fresh for a new
// document, none without a current document.
#include "draftkernel/DocData.h"

#include "cad/AcApDocManager.h"

#include <gtest/gtest.h>

namespace {

TEST(DocData, one_per_open_document_and_fresh_for_each_new_one) {
  acDocManager->closeAll();
  EXPECT_EQ(GetCurDocData(), nullptr) << "no document";
  AcApDocument* first = acDocManager->newDocument();
  ASSERT_NE(first, nullptr);
  SDocData* data = GetCurDocData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->m_iAutoUpdate, 1);
  data->m_iAutoUpdate = 0;
  EXPECT_EQ(GetCurDocData(), data) << "the same data while the document is open";

  AcApDocument* second = acDocManager->newDocument();
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(acDocManager->curDocument(), second);
  EXPECT_EQ(GetCurDocData()->m_iAutoUpdate, 1) << "another document's own data";
  ASSERT_EQ(acDocManager->setCurDocument(first), Acad::eOk);
  EXPECT_EQ(GetCurDocData()->m_iAutoUpdate, 0);

  // A closed document's data goes with it, even when a new document takes its place.
  acDocManager->closeAll();
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  EXPECT_EQ(GetCurDocData()->m_iAutoUpdate, 1);
  acDocManager->closeAll();
}

} // namespace

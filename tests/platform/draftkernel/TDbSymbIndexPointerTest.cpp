// TDbSymbIndexPointerTest.cpp - the text styles of an index pointer: kept by a saved drawing, and
// null in a drawing written before the pointer had them.
#include "ArchTestUtil.h"

#include "cad/DbTextStyles.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/StdLayers.h"
#include "draftkernel/TDbSymbIndexPointer.h"

#include <string>

namespace {

// A drawing with one pointer whose two text styles differ; the handle of the pointer.
AcDbHandle AddPointer(AcDbDatabase& db) {
  auto* p = new TDbSymbIndexPointer;
  p->SetName("W-2");
  p->SetTexts({"2/W"});
  p->SetRangeDiameter(600.0);
  EXPECT_EQ(p->SetTextStyle(0, InitTextStyle(7, &db)), Acad::eOk);
  EXPECT_EQ(p->SetTextStyle(1, InitTextStyle(8, &db)), Acad::eOk);
  EXPECT_EQ(p->SetTextStyle(2, InitTextStyle(7, &db)), Acad::eInvalidIndex);
  return AddToModelSpace(p, 1, &db).handle();
}

TEST(IndexPointerTextStyles, both_styles_come_back_from_a_saved_drawing) {
  auto db = NewArchDrawing();
  const AcDbHandle handle = AddPointer(*db);
  auto copy = RoundTrip(*db);
  ASSERT_NE(copy, nullptr);
  AcDbObjectId id;
  ASSERT_EQ(copy->getAcDbObjectId(id, false, handle), Acad::eOk);
  ReadOpen<TDbSymbIndexPointer> back(id);
  ASSERT_TRUE(back);
  EXPECT_EQ(DbTextStyleName(back->GetTextStyle(0)), "QEL_STANDARD");
  EXPECT_EQ(DbTextStyleName(back->GetTextStyle(1)), "QEL_LABEL");
  EXPECT_TRUE(back->GetTextStyle(2).isNull());
  EXPECT_EQ(back->GetTexts(), std::vector<std::string>{"2/W"});
}

TEST(IndexPointerTextStyles, a_drawing_written_without_them_reads_null_styles) {
  auto db = NewArchDrawing();
  const AcDbHandle handle = AddPointer(*db);
  std::string text, error;
  ASSERT_EQ(DwxFile::write(*db, text, error), Acad::eOk) << error;
  // The pointer as an older version wrote it: its items end with the range diameter.
  const size_t own = text.find("v=\"TDbSymbIndexPointer\"");
  ASSERT_NE(own, std::string::npos);
  for (const char* item : {"<i c=\"340\"", "<i c=\"341\""}) {
    const size_t at = text.find(item, own);
    ASSERT_NE(at, std::string::npos) << item;
    const size_t lineStart = text.rfind('\n', at);
    const size_t lineEnd = text.find('\n', at);
    text.erase(lineStart, lineEnd - lineStart);
  }
  AcDbDatabase older(false);
  ASSERT_EQ(DwxFile::read(text, "older.dwx", older, error), Acad::eOk) << error;
  AcDbObjectId id;
  ASSERT_EQ(older.getAcDbObjectId(id, false, handle), Acad::eOk);
  ReadOpen<TDbSymbIndexPointer> back(id);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetTextStyle(0).isNull());
  EXPECT_TRUE(back->GetTextStyle(1).isNull());
  EXPECT_DOUBLE_EQ(back->GetRangeDiameter(), 600.0) << "the fields before them still read";
}

} // namespace

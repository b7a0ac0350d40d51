// DwxFileFuzzer.cpp - drawing files (.dwx): refused with a message naming the file, or read into a
// drawing whose entities can be asked for their geometry and which writes a file that reads again.
#include "FuzzSupport.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/DwxFile.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/FloorTable.h"
#include "draftkernel/TDbRoof.h"
#include "draftkernel/TDbWall.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  RegisterArchEntities();
  return 0;
}

namespace {

void UseEntities(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  if (!GetEntityFromDatabase(ids, &db))
    return;
  for (AcDbObjectId id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk)
      continue;
    AcDbExtents ext;
    e->getGeomExtents(ext);
    AcDbVoidPtrArray pieces;
    if (e->explode(pieces) == Acad::eOk)
      for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<AcDbEntity*>(pieces[i]);
    if (const TDbWall* w = TDbWall::cast(e)) {
      w->GetStdSideArea1(0);
      XPoly2D p;
      w->GetProfileOutline(2, p);
      w->GetPlanOutline(p);
    }
    if (const TDbRoof* r = TDbRoof::cast(e))
      r->GetFaceArea();
    e->close();
  }
  std::vector<SFloorData1> lines;
  std::vector<SFloorData3> storeys;
  if (GetFloorData(lines, &db) != 0)
    ExpandFloorData(lines, storeys);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);
  AcDbDatabase db(false);
  std::string error;
  if (DwxFile::read(text, "fuzz.dwx", db, error) != Acad::eOk) {
    fuzz::Require(error.rfind("fuzz.dwx: ", 0) == 0 || error.rfind("fuzz.dwx：", 0) == 0,
                  "a refused drawing names its file", error);
    return 0;
  }
  UseEntities(db);
  std::string written;
  if (DwxFile::write(db, written, error) != Acad::eOk)
    return 0; // a drawing the writer refuses (nested too deep) is never saved
  AcDbDatabase again(false);
  fuzz::Require(DwxFile::read(written, "again.dwx", again, error) == Acad::eOk, "a written drawing reads again", error);
  return 0;
}

// SampleGen.cpp - writes sample building drawings (.dwx).
//
//   vesk-samplegen residential OUT.dwx   the two-storey residential building
//   vesk-samplegen public OUT.dwx        the small public building
//   vesk-samplegen grid N M OUT.dwx      N storeys of M rooms each (benchmarks)
//
// The buildings are those of SampleBuildings.h.
#include "base/NumberText.h"
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "cad/AcDbDatabase.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vesk-samplegen residential|public OUT.dwx\n"
                       "       vesk-samplegen grid STOREYS ROOMS OUT.dwx   (1-200 storeys, 1-2000 rooms)\n");
  return 2;
}

bool ParseCount(const char* s, int lo, int hi, int& out) {
  int v = 0;
  if (!ParseInt(s, v) || v < lo || v > hi)
    return false;
  out = v;
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3)
    return Usage();
  AcDbDatabase db;
  BuildingBuilder b(db);
  const std::string kind = argv[1];
  const char* out = nullptr;
  if (kind == "residential" && argc == 3) {
    DrawResidentialSample(b);
    out = argv[2];
  } else if (kind == "public" && argc == 3) {
    DrawPublicSample(b);
    out = argv[2];
  } else if (kind == "grid" && argc == 5) {
    int n = 0, m = 0;
    if (!ParseCount(argv[2], 1, 200, n) || !ParseCount(argv[3], 1, 2000, m))
      return Usage();
    DrawGridBuilding(b, n, m);
    out = argv[4];
  } else {
    return Usage();
  }
  if (db.saveAs(out) != Acad::eOk) {
    std::fprintf(stderr, "vesk-samplegen: %s\n", db.lastError().c_str());
    return 1;
  }
  return 0;
}

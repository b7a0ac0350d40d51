// SampleGen.cpp - writes sample building drawings (.dwx) and the project settings of their folders.
//
//   vesk-samplegen residential OUT.dwx   the two-storey residential building
//   vesk-samplegen public OUT.dwx        the small public building
//   vesk-samplegen grid N M OUT.dwx      N storeys of M rooms each (benchmarks)
//   vesk-samplegen workset residential|public DATA FOLDER
//                                        the project settings of a sample's folder
//                                        ("FOLDER/qel_workset.ws") from the installation DATA
//
// The buildings are those of SampleBuildings.h. Saved drawings of one folder share the folder's
// working set, so each sample lies in a folder of its own with its project settings: the
// installation's default working set (the starter library's default constructions) with the
// sample's standard and a city of the weather library in that standard's zones.
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "cad/AcDbDatabase.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vesk-samplegen residential|public OUT.dwx\n"
                       "       vesk-samplegen grid STOREYS ROOMS OUT.dwx   (1-200 storeys, 1-2000 rooms)\n"
                       "       vesk-samplegen workset residential|public DATA FOLDER\n");
  return 2;
}

// The project settings of a sample.
struct SampleProject {
  const char* kind;
  const char* standard; // file name under "sys\STD\" of the installation
  int projectType;      // CCurEnvSetting::ProjectType
  const char* city;     // "province-city" of the weather library
};

// The residential sample under JGJ 26-2010 in Beijing (cold zone); the public sample under
// GB 50189-2005 in the same city (cold zone of its table).
constexpr SampleProject kProjects[] = {
    {"residential", "严寒和寒冷区居建2010.std", CCurEnvSetting::PT_RESIDENTIAL, "北京-北京"},
    {"public", "公共建筑2005.std", CCurEnvSetting::PT_PUBLIC, "北京-北京"},
};

// Writes FOLDER/qel_workset.ws: the installation's defaults with the sample's project settings.
int WriteSampleWorkSet(const std::string& kind, const char* data, const char* folder) {
  const SampleProject* project = nullptr;
  for (const SampleProject& p : kProjects)
    if (kind == p.kind)
      project = &p;
  if (!project)
    return Usage();
  SetAppRoot(data);
  veskSet.InitGlobal();
  TWorkSet ws;
  if (!ws.LoadDefault()) {
    std::fprintf(stderr, "vesk-samplegen: cannot read the default working set %ssys\\qel_workset.ws_\n",
                 g_sAppRoot.c_str());
    return 1;
  }
  ws.SetStdName(project->standard);
  ws.m_curEnvSetting.SetProjectType(project->projectType);
  ws.m_curEnvSetting.SetCity(project->city);
  // The working set's files are named by absolute paths.
  std::error_code ec;
  std::string path = std::filesystem::absolute(folder, ec).string();
  if (ec || path.empty()) {
    std::fprintf(stderr, "vesk-samplegen: no folder %s\n", folder);
    return 1;
  }
  if (path.back() != '/')
    path += '/';
  ws.SetPath(path.c_str());
  if (!ws.Save(0)) {
    std::fprintf(stderr, "vesk-samplegen: cannot write %sqel_workset.ws\n", path.c_str());
    return 1;
  }
  return 0;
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
  if (std::string(argv[1]) == "workset")
    return argc == 5 ? WriteSampleWorkSet(argv[2], argv[3], argv[4]) : Usage();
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

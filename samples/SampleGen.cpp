// SampleGen.cpp - writes sample building drawings (.dwx) and the project settings of their folders.
//
//   vesk-samplegen residential OUT.dwx   the two-storey residential building
//   vesk-samplegen public OUT.dwx        the small public building
//   vesk-samplegen grid N M OUT.dwx [HEIGHT [OVERHANG]]
//                                        N storeys of M rooms each under a flat roof (benchmarks,
//                                        tests), storeys HEIGHT mm high (3000), every window under
//                                        an overhang OVERHANG mm deep at its top edge (none)
//   vesk-samplegen trial OUT.dwx         the L-shaped trial block, its south windows with overhangs
//                                        and its east windows with louvres (the energy model's
//                                        window records); it takes the residential settings
//   vesk-samplegen workset residential|public|grid DATA FOLDER
//                                        the project settings of a sample's folder
//                                        ("FOLDER/qel_workset.ws") from the installation DATA; a
//                                        grid building's are the residential sample's for its
//                                        window and door labels
//
// The buildings are those of SampleBuildings.h. Saved drawings of one folder share the folder's
// working set, so each sample lies in a folder of its own with its project settings: the
// installation's default working set (the starter library's default constructions) with the
// sample's standard and a city of the weather library in that standard's zones, and the window and
// door products and opening types a user enters for the project (SampleProduct: sample inputs).
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "buildings/BuildingBuilder.h"
#include "buildings/SampleBuildings.h"
#include "cad/AcDbDatabase.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"
#include "library/TItemGroup.h"
#include "library/TMatStruct.h"
#include "library/TStructLib.h"
#include "records/CPrWindow.h"
#include "settings/CEGlobalSetting.h"
#include "settings/COpeningType.h"
#include "settings/CStdSubPath.h"
#include "settings/CVesStdSetting.h"
#include "settings/CWinStructTrans.h"
#include "settings/TWorkSet.h"
#include "records/CPrWindow.h"
#include "records/SEExtShading.h"
#include "records/SESlabShading.h"
#include "records/SEShutterShading.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/TDbOpening.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vesk-samplegen residential|public OUT.dwx\n"
                       "       vesk-samplegen grid STOREYS ROOMS OUT.dwx [HEIGHT [OVERHANG]]\n"
                       "           (1-200 storeys, 1-2000 rooms, storey height 2000-6000 mm, overhang 0-3000 mm)\n"
                       "       vesk-samplegen workset residential|public|grid DATA FOLDER\n");
  return 2;
}

// The project settings of a sample.
struct SampleProject {
  const char* kind;
  const char* standard; // file name under "sys\STD\" of the installation
  int projectType;      // CCurEnvSetting::ProjectType
  const char* city;     // "province-city" of the weather library
};

// The residential sample under JGJ 26-2018 in Beijing (sub-zone 2B, cold zone); the public sample
// under GB 55015-2021 in the same city, a project that names itself a 乙类 public building by its
// standard (a sample input, as its products are).
constexpr SampleProject kProjects[] = {
    {"residential", "严寒和寒冷区居建2018.std", CCurEnvSetting::PT_RESIDENTIAL, "北京-北京"},
    {"public", "公共建筑2021乙类.std", CCurEnvSetting::PT_PUBLIC, "北京-北京"},
    {"grid", "严寒和寒冷区居建2010.std", CCurEnvSetting::PT_RESIDENTIAL, "北京-北京"},
};

// ---- Sample inputs, not standard values ----
// The products of a sample project as a user types them into the project from a supplier's data
// sheet: a window's whole-window K and shading coefficient from the product's test report and its
// visible transmittance, a door's K, and the air-tightness class of GB/T 7106-2008 the sheet
// states. They stand for one supplier's figures, are checked against no source and are never
// taken as a standard's value; they make a sample look like a user's project.
struct SampleProduct {
  const char* group; // construction group of the project's library
  long starterId;    // the construction the project edits (0: the group's first, or a new group)
  const char* name;  // the product as the project names it
  double k;          // W/(m²·K)
  double sc;         // shading coefficient; negative for a door (none entered)
  double tv;         // visible transmittance; negative for a door (none entered)
  int sealClass;     // air-tightness class, GB/T 7106-2008
};

// An opening type: the drawing's opening label, its glazing type, the product's group and its
// openable share (negative: the share an opening type is offered with; a door opens whole).
struct SampleOpening {
  const char* label;
  int glazType; // COpeningType::GlazType
  const char* group;
  double openRatio = -1;
};

constexpr SampleProduct kResidentialProducts[] = {
    {"外窗", 41, "样例产品 断热铝合金中空玻璃窗", 2.7, 0.70, 0.62, 6},
    {"外门", 0, "样例产品 保温防盗外门", 2.0, -1, -1, 6},
};
constexpr SampleProduct kPublicProducts[] = {
    {"外窗", 41, "样例产品 断热铝合金Low-E中空玻璃窗", 2.4, 0.50, 0.55, 6},
    {"天窗", 0, "样例产品 铝合金Low-E中空玻璃天窗", 2.6, 0.45, 0.50, 6},
    {"外门", 0, "样例产品 保温外门", 2.0, -1, -1, 6},
};
// The labels of the drawings (SampleBuildings.cpp): windows C<n> (south) and C<n>N (north), the
// bay window TC1, the corner window ZJC1 and the dormer window LHC1 of the residential building,
// the skylight TC1 of the public one; the entrance doors M1.
constexpr SampleOpening kResidentialOpenings[] = {
    {"C1", COpeningType::GT_WINDOW, "外窗"},   {"C2", COpeningType::GT_WINDOW, "外窗"},
    {"C3N", COpeningType::GT_WINDOW, "外窗"},  {"C4N", COpeningType::GT_WINDOW, "外窗"},
    {"TC1", COpeningType::GT_WINDOW, "外窗"},  {"ZJC1", COpeningType::GT_WINDOW, "外窗"},
    {"LHC1", COpeningType::GT_WINDOW, "外窗"}, {"M1", COpeningType::GT_EXT_DOOR, "外门", 1.0},
};
constexpr SampleOpening kPublicOpenings[] = {
    {"C1", COpeningType::GT_WINDOW, "外窗"},  {"C2", COpeningType::GT_WINDOW, "外窗"},
    {"C3", COpeningType::GT_WINDOW, "外窗"},  {"C4N", COpeningType::GT_WINDOW, "外窗"},
    {"C5N", COpeningType::GT_WINDOW, "外窗"}, {"C6N", COpeningType::GT_WINDOW, "外窗"},
    {"TC1", COpeningType::GT_SKYLIGHT, "天窗"}, {"M1", COpeningType::GT_EXT_DOOR, "外门", 1.0},
};

// A layered construction the project adds for elements of a group the starter library has none
// for: the group, the construction's name and its make-up ("material id*thickness mm*correction"
// per layer, the starter library's materials, GB 50176-93). A sample design, not a standard value.
struct SampleConstruction {
  const char* group;
  const char* name;
  const char* makeUp;
};

// The residential ground floors: 40 mm concrete screed, 80 mm mineral wool board (λ 0.045,
// ρ 80~200), 100 mm concrete base, perimeter and inner ground alike.
constexpr SampleConstruction kResidentialConstructions[] = {
    {"周边地面", "样例设计 岩棉板保温地面", "2*40*1.00,31*80*1.00,2*100*1.00"},
    {"非周边地面", "样例设计 岩棉板保温地面", "2*40*1.00,31*80*1.00,2*100*1.00"},
};

// The public building's ground floors, which the starter library has no construction for either
// (without one its ground has no K and no make-up for the DOE-2 input): the same sample design.
constexpr SampleConstruction kPublicConstructions[] = {
    {"周边地面", "样例设计 岩棉板保温地面", "2*40*1.00,31*80*1.00,2*100*1.00"},
    {"非周边地面", "样例设计 岩棉板保温地面", "2*40*1.00,31*80*1.00,2*100*1.00"},
};

// Adds the construction as the first of its group (a new group when the library has none); false
// when a layer names a material the library does not hold or the group has one of that name.
bool EnterConstruction(TWorkSet& ws, const SampleConstruction& c) {
  TStructLib& lib = ws.m_structLib;
  TMatStruct::Texts t;
  t[0] = std::to_string(lib.FindNextId());
  t[1] = c.name;
  t[5] = c.makeUp;
  t[7] = "样例设计：构造层次为样例工程的选择（材料取自构件库，非标准值）";
  auto st = std::make_unique<TMatStruct>(c.name);
  st->Init(t);
  st->SetUsageName(c.group);
  if (!st->FindMatPtrIn(ws.m_matLib, false))
    return false;
  TItemGroup* group = lib.GetStructGroup(c.group);
  if (!group) {
    auto made = std::make_unique<TItemGroup>(c.group);
    group = made.get();
    lib.AddTail(made.release());
  }
  group->InsertHead(st.release());
  return true;
}

// The openings of a grid building (SampleBuildings.h): the windows C<n> (south row) and C<n>N (north
// row) of its rooms and the entrance door M1, for as many rooms as a storey of a test building has.
constexpr int kGridLabelledRooms = 16;
std::vector<SampleOpening> GridOpenings() {
  static std::vector<std::string> labels;
  if (labels.empty())
    for (int n = 1; n <= kGridLabelledRooms; ++n) {
      labels.push_back("C" + std::to_string(n));
      labels.push_back("C" + std::to_string(n) + "N");
    }
  std::vector<SampleOpening> openings;
  for (const std::string& l : labels)
    openings.push_back({l.c_str(), COpeningType::GT_WINDOW, "外窗"});
  openings.push_back({"M1", COpeningType::GT_EXT_DOOR, "外门", 1.0});
  return openings;
}

// Enters a product into the project's library: the named or the group's first construction edited
// (the first is the one every opening of the group without a construction of its own takes), or a
// new group holding it. Its construction id, 0 when it cannot be entered.
long EnterProduct(TWorkSet& ws, const SampleProduct& p) {
  TStructLib& lib = ws.m_structLib;
  TMatStruct* st = nullptr;
  if (p.starterId > 0) {
    st = lib.GetStruct(p.starterId, p.group);
  } else if (lib.GetStructGroup(p.group)) {
    st = lib.IndexStruct(0, p.group);
  } else {
    auto group = std::make_unique<TItemGroup>(p.group);
    auto made = std::make_unique<TMatStruct>(p.name);
    made->SetIdText(std::to_string(lib.FindNextId()));
    st = made.get();
    group->AddTail(made.release());
    lib.AddTail(group.release());
  }
  if (!st)
    return 0;
  st->SetName(p.name);
  st->SetUValue(p.k);
  st->SetRemark("样例输入：传热系数、遮阳系数、可见光透射比与气密性等级取自供应商资料（非标准值）");
  const long id = std::atol(st->GetIdText().c_str());
  if (p.sc >= 0)
    st->SetSC(p.sc);
  if (p.tv >= 0) {
    CWinStructTrans* trans = ws.GetWinStructTrans(id);
    if (!trans) {
      ws.m_winStructTrans.Append(new CWinStructTrans(id, p.tv));
      trans = ws.GetWinStructTrans(id);
    }
    if (trans)
      trans->m_dTrans = p.tv;
  }
  return id;
}

// The project's products and opening types; false when one cannot be entered.
template <size_t P, class Openings>
bool EnterProducts(TWorkSet& ws, const SampleProduct (&products)[P], const Openings& openings) {
  for (const SampleProduct& p : products) {
    const long id = EnterProduct(ws, p);
    if (id <= 0) {
      std::fprintf(stderr, "vesk-samplegen: cannot enter the product %s into the group %s\n", p.name, p.group);
      return false;
    }
    for (const SampleOpening& o : openings) {
      if (std::string(o.group) != p.group)
        continue;
      auto type = std::make_unique<COpeningType>();
      type->SetLabel(o.label);
      if (!type->SetGlazType(o.glazType) || !type->SetStructId(static_cast<int>(id)))
        return false;
      type->SetNewSealLevelWin(p.sealClass);
      if (o.openRatio >= 0)
        type->SetOpenRatio(o.openRatio);
      ws.m_openingTypes.Append(type.release());
    }
  }
  return true;
}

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
  // The air-conditioning systems as the project settings give them (a standard may prescribe the
  // system type), as the settings sheet leaves them when a user sets the project up.
  std::string standardPath;
  if (!FindStdFolderFile(project->standard, project->standard, 0, standardPath) ||
      !CVesStdSetting::g_stdSet.LoadFromFile(standardPath)) {
    std::fprintf(stderr, "vesk-samplegen: cannot read the standard %s\n", project->standard);
    return 1;
  }
  ws.InitAcSystemsFromSettings();
  const bool entered = kind == "residential" ? EnterProducts(ws, kResidentialProducts, kResidentialOpenings)
                       : kind == "grid"      ? EnterProducts(ws, kResidentialProducts, GridOpenings())
                                             : EnterProducts(ws, kPublicProducts, kPublicOpenings);
  if (!entered)
    return 1;
  const auto enter = [&ws](const auto& constructions) {
    for (const SampleConstruction& c : constructions)
      if (!EnterConstruction(ws, c)) {
        std::fprintf(stderr, "vesk-samplegen: cannot enter the construction %s into the group %s\n", c.name, c.group);
        return false;
      }
    return true;
  };
  if ((kind == "residential" && !enter(kResidentialConstructions)) || (kind == "public" && !enter(kPublicConstructions)))
    return 1;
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

// An overhang `depth` mm deep right at the top edge of every window of the drawing (no fins, no
// baffle): the window's own shading record, as the shading dialogs write it.
bool AddOverhangs(AcDbDatabase& db, int depth) {
  std::vector<AcDbObjectId> openings;
  GetEntByDxf("QEL_OPENING", openings, 0, &db);
  int shaded = 0;
  for (const AcDbObjectId& id : openings) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      return false;
    const TDbOpening* op = TDbOpening::cast(e);
    if (op && op->IsWindow()) {
      SESlabShading slab;
      slab.Ah = depth;
      slab.Eh = slab.Av = slab.Ev = slab.Dh = slab.nStar = 0.0;
      CPrWindow::SetShadingType(e, SEExtShading::kSlab);
      CPrWindow::SetSlabShading(e, slab);
      ++shaded;
    }
    e->close();
  }
  return shaded > 0;
}

// The trial block's shading devices, as a user enters them into the window records: an overhang 600
// deep 200 above the south windows (C1), a louvre of horizontal blades 300 deep at 400 on the east
// windows (C2). Sample inputs, not standard values.
void SetTrialShading(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  GetEntityFromDatabase(ids, &db);
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk)
      continue;
    if (const TDbOpening* op = TDbOpening::cast(e)) {
      if (op->GetLabelText() == "C1") {
        SESlabShading slab;
        slab.Ah = 600.0;
        slab.Eh = 200.0;
        CPrWindow::SetSlabShading(e, slab);
        CPrWindow::SetShadingType(e, SEExtShading::kSlab);
      } else if (op->GetLabelText() == "C2") {
        SEShutterShading louvre;
        louvre.Type = 0;
        louvre.Extrude = 300.0;
        louvre.Spacing = 400.0;
        louvre.Droop = 100.0;
        CPrWindow::SetShutShading(e, louvre);
        CPrWindow::SetShadingType(e, SEExtShading::kShutter);
      }
    }
    e->close();
  }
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
  } else if (kind == "trial" && argc == 3) {
    DrawTrialBlock(b);
    SetTrialShading(db);
    out = argv[2];
  } else if (kind == "grid" && argc >= 5 && argc <= 7) {
    int n = 0, m = 0, height = 3000, overhang = 0;
    if (!ParseCount(argv[2], 1, 200, n) || !ParseCount(argv[3], 1, 2000, m) ||
        (argc > 5 && !ParseCount(argv[5], 2000, 6000, height)) || (argc > 6 && !ParseCount(argv[6], 0, 3000, overhang)))
      return Usage();
    DrawGridBuilding(b, n, m, height);
    if (overhang > 0 && !AddOverhangs(db, overhang)) {
      std::fprintf(stderr, "vesk-samplegen: the overhangs cannot be written\n");
      return 1;
    }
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

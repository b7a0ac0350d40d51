// CExtShadeBySim.cpp - the options, the coefficient and the coefficient text of the shading runs.
#include "simulation/CExtShadeBySim.h"

#include "simulation/ModelBuilders.h"

#include "model/SEBuilding.h"
#include "model/SEFloor.h"
#include "model/SEMainEnclosure.h"
#include "model/SESpace.h"
#include "model/SEStorey.h"
#include "model/SEWall.h"
#include "model/SEWindow.h"
#include "model/SEnSimulators.h"
#include "model/SEnergySimulator.h"
#include "records/CPrWindow.h"
#include "settings/CCurEnvSetting.h"
#include "settings/CEGlobalSetting.h"
#include "settings/CVesStdSetting.h"
#include "settings/SettingsContext.h"
#include "settings/TWorkSet.h"

#include "foundation/CAuditStatusBar.h"

#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"
#include "draftkernel/XIniAccess.h"

#include "cad/AcDbDatabase.h"
#include "cad/AcDbEntity.h"
#include "cad/EdCommandLine.h"
#include "cad/EdPrompts.h"
#include "cad/EdSelection.h"
#include "draftkernel/TDbCornerWin.h"
#include "draftkernel/TDbOpening.h"
#include "draftkernel/TDbWall.h"

#include <cmath>
#include <memory>

// Computes shading coefficients by comparing three simulation runs of a building stripped down to
// one window. The commands at the end pick an entity or collect the exterior windows, load the run
// options into g_ExtShadeSimOption and send each window through CalcWindowExtShadeBySim. That
// function starts CalcForExShadingCo for runs 1 to 3, where AdjustBuilding reshapes a copy of the
// building by the run's option record and the engine's cooling and heating indices land in a
// ResEx. The options have to be read before the first run, because AdjustBuilding reads the global
// records directly. The run number is also published in g_nMNZY_state, which a scope object puts
// back afterwards.
SExtShadeSimOption DefaultExtShadeSimOption(int run) {
  SExtShadeSimOption o;
  o.m_iEnvShade = run == 2 ? 1 : 0;
  o.m_fWinSelfShade = run == 3 ? 0.0f : -1.0f;
  return o;
}

// Index is run number minus one. The records are complete from load on, so the runs also work
// without an option file.
SExtShadeSimOption g_ExtShadeSimOption[3] = {DefaultExtShadeSimOption(1), DefaultExtShadeSimOption(2),
                                             DefaultExtShadeSimOption(3)};

namespace {

// Same order as g_ExtShadeSimOption: ReadExtShadeIniFrom uses one index for both arrays.
const char* const kSections[3] = {"无外遮阳", "有外遮阳", "无窗日射"};
const char* const kClassNames[4] = {"东", "南", "西", "北"};

// A decimal option: a blank value is none (-1); one that is no number is named and leaves the
// option as it was.
void ReadDecimalOrNone(const XIniDesc& e, float& field) {
  // Blank has to be tested before the number is parsed, because it means "option off" and not
  // "malformed". The -1 lies below the -0.0001 limit that AdjustBuilding tests, so the option is
  // then skipped.
  if (Trim(e.GetValue()).empty()) {
    field = -1.0f;
    return;
  }
  std::string why;
  if (const std::optional<double> v = e.ReadDouble(&why))
    field = static_cast<float>(*v);
  else
    adsout << "\n 外遮阳模拟设置 " << why << "，保留原值。";
}

} // namespace

void ReadExtShadeIni() { ReadExtShadeIniFrom(g_sAppRoot + "sys\\extshade.ini"); }

void ReadExtShadeIniFrom(const std::string& path) {
  XIniAccess ini(path);
  if (!ini.IsFileValid())
    return;
  for (int run = 0; run < 3; ++run) {
    if (ini.GetSection(kSections[run]) != XIniAccess::kFound)
      continue;
    // A reference into the global array: each key takes effect at once, and a bad value further
    // down does not undo the ones before it.
    SExtShadeSimOption& o = g_ExtShadeSimOption[run];
    for (int i = 0; i < ini.GetDescCount(); ++i) {
      const XIniDesc& e = *ini.GetDesc(i);
      const std::string& k = e.GetKey();
      std::string why;
      if (k == "环境遮挡") {
        // The value is assigned only after it parsed; otherwise the reason is printed and reading
        // goes on with the next key.
        if (const std::optional<int> v = e.ReadInt(&why))
          o.m_iEnvShade = *v;
        else
          adsout << "\n 外遮阳模拟设置 " << why << "，保留原值。";
      } else if (k == "太阳辐射吸收系数")
        ReadDecimalOrNone(e, o.m_fSolarAbsorb);
      else if (k == "外窗自遮阳")
        ReadDecimalOrNone(e, o.m_fWinSelfShade);
      else if (k == "地面边界")
        o.m_bGroundBound = !e.GetValue().empty();
      else if (k == "屋顶边界")
        o.m_bRoofBound = !e.GetValue().empty();
      else if (k == "内墙边界")
        o.m_bInnerWallBound = !e.GetValue().empty();
    }
  }
}

void CExtShadeBySim::Res::Set_q(int i, double v) {
  if (i == 1)
    q1 = v;
  else if (i == 2)
    q2 = v;
  else if (i == 3)
    q3 = v;
}

double CExtShadeBySim::Res::CalcSd_c() const {
  // The divisor is the window's whole solar effect. When it is nearly zero the quotient would be
  // noise or a division by zero, so the answer is 1, meaning no reduction by shading.
  if (std::fabs(q1 - q3) < 0.001)
    return 1.0;
  // With q1 = 50, q2 = 42 and q3 = 30 the result is 12 / 20 = 0.6: 60 % of the solar effect
  // remains behind the shading.
  return (q2 - q3) / (q1 - q3);
}

// Only the cooling coefficient goes into the text. Storey 1 with south 0.6, and storey 2 with
// south 0.6 and west 0.75, give "1层:0.6|2层:(南:0.6;西:0.75)"; a single storey with a single class
// gives just "0.6". The maps are sorted, so storeys and classes come out in ascending order.
std::string EnvShadeSimText(const std::map<int, std::map<int, CExtShadeBySim::ResEx>>& byStorey) {
  std::string text;
  for (const auto& [storey, classes] : byStorey) {
    if (!text.empty())
      text += "|";
    if (byStorey.size() > 1)
      text += StrFormat("%d层:", storey);
    std::string part;
    for (const auto& [cls, res] : classes) {
      if (!part.empty())
        part += ";";
      const double sd = res.c.CalcSd_c();
      if (classes.size() > 1) {
        // The range test protects the four-element name table from classes such as -1.
        const std::string name = cls >= 0 && cls < 4 ? kClassNames[cls] : std::to_string(cls);
        part += StrFormat("%s:%.3g", name.c_str(), sd);
      } else {
        part += StrFormat("%.3g", sd);
      }
    }
    text += classes.size() > 1 ? "(" + part + ")" : part;
  }
  return text;
}

// ---- The three runs ----

namespace {

// Calls f on every element of a space's three enclosure lists (walls, floors, roofs).
template <class F>
void ForEachEnclosure(SESpace& space, F f) {
  // The two flags tell the callback which list an element comes from: walls pass false/false,
  // floors true/false and ceilings false/true.
  for (int i = 0; i < space.GetWalls().Length(); ++i)
    f(*space.GetWalls()[i], false, false);
  for (int i = 0; i < space.GetFloors().Length(); ++i)
    f(*space.GetFloors()[i], true, false);
  for (int i = 0; i < space.GetCeilings().Length(); ++i)
    f(*space.GetCeilings()[i], false, true);
}

// A null space counts as not excluded, so an element without a neighbour is not taken for one
// between two removed spaces.
bool IsExcluded(const SESpace* s) { return s && s->HasFeature(SESpace::kExcluded); }

// Restores the run counter and the standard's insulation switch however the runs end.
class CShadeSimRunScope {
public:
  // Takes the values as they are at construction, so the object has to exist before the switch or
  // the counter is changed.
  CShadeSimRunScope() : m_state(g_nMNZY_state), m_insulation(CVesStdSetting::g_stdSet.CalcInsulationEnc()) {}
  ~CShadeSimRunScope() {
    g_nMNZY_state = m_state;
    CVesStdSetting::g_stdSet.SetCalcInsulationEnc(m_insulation);
  }
  // A copy would write the saved state back a second time, at the end of its own life.
  CShadeSimRunScope(const CShadeSimRunScope&) = delete;
  CShadeSimRunScope& operator=(const CShadeSimRunScope&) = delete;

private:
  int m_state;
  bool m_insulation;
};


} // namespace

// Works in place and in a fixed order: the first pass drops openings and sets kExcluded on the
// spaces, and the later steps depend on that flag. The building cannot be used for another run
// afterwards, which is why CalcExShadingCo asks for a copy each time.
bool CExtShadeBySim::AdjustBuilding(SEBuilding& building, const std::string& handle, int storey,
                                    Vesk::OrientType orient, double& area, int run) {
  area = 0.0;
  XList<SEStorey>& storeys = building.GetStoreys();
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      bool kept = false;
      // There is no early exit once an opening is found: every element has to go through
      // LeaveOpening, or foreign openings would stay on the remaining ones.
      ForEachEnclosure(space, [&](SEMainEnclosure& e, bool, bool) {
        if (e.LeaveOpening(handle.c_str(), storey, orient) > 0)
          kept = true;
      });
      // The base area: the drawn outline is not carried into copies of the model.
      if (kept)
        area += space.GetBaseArea() * storeys[s].GetStoreyCount();
      // Written for kept spaces too, so a flag left from before cannot survive.
      space.SetFeature(SESpace::kExcluded, !kept);
    }
  }
  // Needs the excluded flags of the loop above. It also has to precede the deletion of shading
  // further down, which is meant to cover the obstacles made here in runs 1 and 3.
  building.ConvertExEncOfExcludeSpaceToEnvShading();

  // Any run other than 1 and 2 takes the third record; run 5, for example, gives index 2.
  const SExtShadeSimOption& opt = g_ExtShadeSimOption[run == 1 ? 0 : run == 2 ? 1 : 2];
  for (int s = 0; s < storeys.Length(); ++s) {
    XList<SESpace>& spaces = storeys[s].GetSpaces();
    for (int i = 0; i < spaces.Length(); ++i) {
      SESpace& space = spaces[i];
      const bool removed = space.HasFeature(SESpace::kExcluded);
      ForEachEnclosure(space, [&](SEMainEnclosure& e, bool floor, bool roof) {
        if (!removed) {
          // An element that still has openings is left alone, so a roof holding the examined
          // window does not become a boundary.
          if (e.IsExterior2() && e.GetOpenings().Length() == 0 &&
              ((floor && opt.m_bGroundBound) || (roof && opt.m_bRoofBound)))
            e.SetInsulate(true);
        } else if (!e.IsExterior2()) {
          if (opt.m_bInnerWallBound)
            e.SetInsulate(true);
          // Both sides of this element are removed spaces, so it is marked empty. An interior
          // element next to a kept space stays, because that space still needs its enclosure.
          if (IsExcluded(e.GetNeighbour(&space)))
            e.SetFeature(SEEnclosure::kEmpty, true);
        }
      });
    }
  }
  // The limit is slightly below zero because 0 is a valid absorptance, while the "none" value -1
  // must fail the test.
  if (opt.m_fSolarAbsorb > -0.0001f) {
    building.SetExtWallRadAsorb(opt.m_fSolarAbsorb);
    building.SetRoofRadAsorb(opt.m_fSolarAbsorb);
  }
  // Run 2 is the one that keeps the drawn shading and the surroundings; the other runs are
  // computed without them.
  if (run != 2) {
    building.DeleteAllShading();
    building.DeleteAllEnvShading();
  }
  // With the load defaults this applies to runs 1 and 3. Elements of excluded spaces are left out.
  if (opt.m_iEnvShade == 0)
    for (int s = 0; s < storeys.Length(); ++s) {
      XList<SESpace>& spaces = storeys[s].GetSpaces();
      for (int i = 0; i < spaces.Length(); ++i)
        if (!spaces[i].HasFeature(SESpace::kExcluded))
          ForEachEnclosure(spaces[i], [](SEMainEnclosure& e, bool, bool) {
            if (e.IsExterior2())
              e.SetFeature(SEEnclosure::kShadeSimFace, true);
          });
    }
  // The default 0 of run 3 passes this test and reaches the windows; the -1 of the other two runs
  // leaves the windows as they are.
  if (opt.m_fWinSelfShade > -0.0001f) {
    building.SetExtWin(-1, -1.0, opt.m_fWinSelfShade);
    building.SetExtWin(4, -1.0, opt.m_fWinSelfShade);
  }
  return true;
}

bool CExtShadeBySim::CalcForExShadingCo(SEBuilding& building, ResEx& res, const std::string& handle, int storey,
                                        Vesk::OrientType orient, int run, bool onCopy, bool doRun, bool verbose) {
  // Stays set after the return. CalcWindowExtShadeBySim restores it through its scope object; a
  // direct caller has to do that itself.
  g_nMNZY_state = run;
  // Declared before the copy so that it is destroyed after it: the copy holds a plain pointer to
  // this working set.
  std::unique_ptr<TWorkSet> copyWs;
  std::unique_ptr<SEBuilding> copy;
  SEBuilding* target = &building;
  if (onCopy) {
    // The copy gets a working set of its own, duplicated from the building's if there is one and
    // otherwise default-made, so the two buildings do not share one.
    copyWs = building.GetWorkSet() ? std::make_unique<TWorkSet>(*building.GetWorkSet()) : std::make_unique<TWorkSet>();
    copy = std::make_unique<SEBuilding>();
    building.CopyTo(*copy);
    copy->SetWorkSet(copyWs.get());
    target = copy.get();
  }
  double keptArea = 0.0;
  if (!AdjustBuilding(*target, handle, storey, orient, keptArea, run))
    return false;
  if (verbose) {
    if (run == 1)
      adsout << "\n1. 无外遮阳时：\n";
    else if (run == 2)
      adsout << "\n2. 有外遮阳时：\n";
    else if (run == 3)
      adsout << "\n3. 窗辐照=0（SC=0）时：\n";
  }
  // Without doRun the adjusted building is the result. It outlives this call only when onCopy is
  // false, because the copy is destroyed on return.
  if (!doRun)
    return true;

  const CCurEnvSetting* env = GetCurEnvSettingPtr();
  // Without current environment settings the project is treated as not public, which gives kind 4.
  const int kind = env && env->GetProjectType() == CCurEnvSetting::PT_PUBLIC ? 7 : 4;
  const int engine = veskSet.GetEnvShadingEngine();
  // Any engine setting other than 1 and 2 falls back to DOE2.1E.
  const char* name = engine == 1 ? "DOE2.2" : engine == 2 ? "EnergyPlus7.1" : "DOE2.1E";
  SEnergySimulator* sim = g_EnSimulators.AutoGetEnSim(kind, name, true);
  if (!sim)
    return false;
  // Declared after the copy, so its destructor runs while the copy still exists; the next line
  // hands the engine a plain pointer to that copy.
  CEngineBuildingScope engineScope(*sim);
  sim->SetBuilding(target);
  sim->m_iBldgKind = SEnergySimulator::kDesign;
  if (!sim->Go(true))
    return false;

  // Kind 4 delivers the electricity indices 10 (total), 11 (cooling) and 12 (heating); kind 7 the
  // energy indices 4, 5 and 6. Per m² of the whole building: brought to the kept spaces' area.
  const SSimRes::Type total = kind == 4 ? SSimRes::ElC : SSimRes::EnC;
  const SSimRes::Type cool = kind == 4 ? SSimRes::ElC_C : SSimRes::EnC_C;
  const SSimRes::Type heat = kind == 4 ? SSimRes::ElC_H : SSimRes::EnC_H;
  SSimResults& r = sim->m_Results;
  // An engine that reports no building area (0) leaves the indices as they are: scaling by 0
  // would wipe them.
  if (r.Has(SSimRes::Area) && keptArea >= 0.0001 && r.GetResult(SSimRes::Area) > 0.0) {
    // Read before the area is overwritten below, since all three indices are scaled with the
    // original value.
    const double bldgArea = r.GetResult(SSimRes::Area);
    // An index of 20 per m² in a building of 1000 m² with 50 m² kept becomes 20 / 50 * 1000 = 400.
    // The same total is now spread over the kept spaces.
    for (SSimRes::Type t : {cool, heat, total})
      if (r.Has(t))
        r.SetValue(t, r.GetResult(t) / keptArea * bldgArea);
    // Keeps area and indices consistent, 400 * 50 being 20 * 1000, also for the report printed
    // next.
    r.SetValue(SSimRes::Area, keptArea);
  }
  if (verbose)
    sim->ReportResult();
  // A missing index is no failure: q<run> keeps its previous value, which is 0 in a fresh ResEx.
  if (r.Has(cool))
    res.c.Set_q(run, r.GetResult(cool));
  if (r.Has(heat))
    res.h.Set_q(run, r.GetResult(heat));
  return true;
}

bool CExtShadeBySim::CalcExShadingCo(SEBuilding& building, ResEx& res, const std::string& handle, int storey,
                                     Vesk::OrientType orient, bool verbose) {
  // On a failure the values of the earlier runs stay in res, so the caller must look at the answer
  // before using it.
  for (int run = 1; run <= 3; ++run)
    if (!CalcForExShadingCo(building, res, handle, storey, orient, run, true, true, verbose))
      return false;
  return true;
}

bool CalcWindowExtShadeBySim(SEBuilding& building, CExtShadeBySim::ResEx& res, const std::string& handle,
                             int storey, Vesk::OrientType orient, bool verbose) {
  // Has to come before the next line, or the changed switch would be saved as the value to
  // restore.
  CShadeSimRunScope scope;
  CVesStdSetting::g_stdSet.SetCalcInsulationEnc(true);
  return CExtShadeBySim::CalcExShadingCo(building, res, handle, storey, orient, verbose);
}

CBldgScanner::R CExtShadeWinCollector::OnWindowBegin(SEWindow& w) {
  // Equal answers mean spaces on both sides (an interior window) or on neither; both are passed
  // over.
  if ((w.GetLeftSpace() != nullptr) == (w.GetRightSpace() != nullptr))
    return CScanner::kContinue;
  if (!m_filter.empty() && !EqualsNoCase(w.GetHandle(), m_filter))
    return CScanner::kContinue;
  const SEStorey* storey = w.GetStorey();
  // Windows with the same handle, storey and class share one entry and are therefore simulated
  // once. A window without a storey is filed under storey 0.
  m_windows[w.GetHandle()][storey ? storey->GetStoreyIndex() : 0][static_cast<int>(w.CalOrientType2())] =
      CExtShadeBySim::ResEx();
  return CScanner::kContinue;
}

long CExtShadeWinCollector::Count() const {
  long n = 0;
  for (const auto& [handle, storeys] : m_windows)
    for (const auto& [storey, classes] : storeys)
      n += static_cast<long>(classes.size());
  return n;
}

namespace {

constexpr const char* kInvalidPick = "\n选择无效, 重新选择!\n";

std::string HandleText(const AcDbObject* obj) {
  // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating zero.
  char buf[17] = {};
  if (!obj->getAcDbHandle().getIntoAsciiBuffer(buf, sizeof buf))
    buf[0] = '\0';
  return buf;
}

} // namespace

std::string AcceptedShadingPick(const ads_name picked) {
  AcDbObjectId id;
  AcDbEntity* ent = nullptr;
  if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenObject(ent, id, AcDb::kForRead) != Acad::eOk)
    return {};
  std::string handle;
  const TDbWall* wall = TDbWall::cast(ent);
  if (TDbOpening::cast(ent) || TDbCornerWin::cast(ent) || (wall && wall->GetUseType() == TDbWall::kCurtainWall))
    handle = HandleText(ent);
  // Reached for refused entities too. An entity left open for reading could not be opened for
  // writing later, when ReportEnvShadeBySim stores the text.
  ent->close();
  return handle;
}

// All windows are computed before the first record is written, so a failed run leaves the drawing
// unchanged. If the handle matches no exterior window, both loops have nothing to do and the
// command ends without output.
void ReportEnvShadeBySim(const std::string& handle) {
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  CExtShadeWinCollector collector(handle);
  building.Scan(collector);
  ReadExtShadeIni();
  CExtShadeWinCollector::Map& windows = collector.Windows();
  {
    CAuditStatusBar meter("模拟法计算环境遮阳系数", collector.Count(), CAuditStatusBar::kStatusBar);
    long pos = 0;
    // The loops bind by reference, so the results are stored directly in the collector's map.
    for (auto& [h, storeys] : windows)
      for (auto& [storey, classes] : storeys)
        for (auto& [cls, res] : classes) {
          // A failed run has said why.
          if (!CalcWindowExtShadeBySim(building, res, h, storey, static_cast<Vesk::OrientType>(cls), false)) {
            EdSetCommandFailed();
            return;
          }
          meter.SetPos(++pos);
        }
  }
  for (const auto& [h, storeys] : windows) {
    const std::string text = EnvShadeSimText(storeys);
    AcDbDatabase* db = acdbWorkingDatabase();
    AcDbObjectId id;
    AcDbEntity* ent = nullptr;
    // The handle is looked up without creating an entry. A window that is not found or cannot be
    // opened is skipped, and the others are still written.
    if (db && db->getAcDbObjectId(id, false, AcDbHandle(h.c_str())) == Acad::eOk &&
        acdbOpenObject(ent, id, AcDb::kForWrite) == Acad::eOk) {
      CPrWindow::SetEnvShadeCo(ent, text);
      ent->close();
    }
    if (windows.size() == 1)
      adsout << "\n 遮阳系数：" << text << "\n";
  }
}

void MnzyCmd() {
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  std::string handle;
  // The loop ends with an accepted pick or with any answer other than RTNORM. After a refused pick
  // the handle is empty again, so cancelling then leaves the command.
  while (acedEntSel("\n选择外窗或玻璃幕墙<退出>:", picked, at) == RTNORM) {
    handle = AcceptedShadingPick(picked);
    if (!handle.empty())
      break;
    adsout << kInvalidPick;
  }
  if (handle.empty())
    return;
  SEBuilding building;
  TWorkSet ws;
  if (!InitBuilding(building, ws))
    return;
  ReadExtShadeIni();
  CExtShadeBySim::ResEx res;
  // The storey and orientation arguments switch both filters off: all openings with this handle
  // stay in one simulation and give one pair of coefficients, unlike ReportEnvShadeBySim, which
  // runs each storey and class separately.
  if (!CalcWindowExtShadeBySim(building, res, handle, -100000, Vesk::kOrientUndetermined, true)) {
    EdSetCommandFailed();
    return;
  }
  adsout << "\n 模拟法夏季外遮阳系数: " << res.c.CalcSd_c();
  adsout << "\n 模拟法冬季外遮阳系数: " << res.h.CalcSd_h();
}

void HJZYSim() {
  ads_name picked = {0, 0};
  ads_point at = {0.0, 0.0, 0.0};
  for (;;) {
    // Keywords hold for the next prompt only, so they are set again on each turn of the loop.
    acedInitGet(0, "Building Average");
    const int rc = acedEntSel("\n选择外窗或玻璃幕墙或 [计算全部外窗(B)/计算平均遮阳系数(A)]<退出>:", picked, at);
    if (rc == RTNORM) {
      const std::string handle = AcceptedShadingPick(picked);
      if (handle.empty()) {
        adsout << kInvalidPick;
        continue;
      }
      ReportEnvShadeBySim(handle);
      return;
    }
    // Anything that is neither a pick nor a keyword, such as Enter or cancel, ends the command.
    if (rc != RTKWORD)
      return;
    std::string word;
    acedGetInput(word);
    if (EqualsNoCase(word, "Building"))
      ReportEnvShadeBySim("");
    else if (EqualsNoCase(word, "Average"))
      acedPostCommand("ZYXS A\n");
    return;
  }
}

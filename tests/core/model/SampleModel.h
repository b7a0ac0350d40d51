// SampleModel.h - a shipped sample drawing opened as the current drawing, with its folder's project
// settings as the current working set and a standard applied (the sample's own, or one the test
// names), for the tests that set up the model of a sample as the commands do.
#pragma once

#include "core/CoreTestContext.h"
#include "model/ModelSetupSettings.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "settings/TWorkSet.h"
#include "simulation/ModelBuilders.h"

#include "cad/AcApDocManager.h"
#include "cad/AcApDocument.h"
#include "draftkernel/ArchEntities.h"
#include "draftkernel/DrawingSpace.h"
#include "draftkernel/SGlobalSetting.h"
#include "draftkernel/XPushPrec.h"

#include "support/ScopedGlobals.h"

#include "CQxcs.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

inline const std::string kSampleModelFolder = std::string(VESK_SOURCE_DIR) + "/samples/";

// The shipped sample `drawing` of `folder` ("residential/") as the current drawing, its folder's
// project settings as the current working set and their standard applied, or `standard` (a standard
// file of data/sys/STD) in their stead. The drawing is never saved: the sample stays as shipped.
class SampleModel {
public:
  SampleModel(const std::string& folder, const std::string& drawing, const std::string& standard = "") {
    RegisterArchEntities();
    m_ok = m_ws.Open((kSampleModelFolder + folder).c_str(), 0);
    if (m_ok && !standard.empty())
      m_ws.SetStdName(standard.c_str());
    m_ok = m_ok && CVesStdSetting::g_stdSet.LoadFromFile(std::string(VESK_SOURCE_DIR) + "/data/sys/STD/" + m_ws.GetStdName());
    TestSettings().workSet = &m_ws;
    TestSettings().env = &m_ws.m_curEnvSetting;
    m_previous = acDocManager->curDocument();
    std::string error;
    m_doc = acDocManager->openDocument(kSampleModelFolder + folder + drawing, error);
    m_error = error;
    if (m_doc)
      acDocManager->setCurDocument(m_doc);
  }
  ~SampleModel() {
    // The weather library the sample's city loaded is the one under this installation root, which
    // ends here: a test after this one must not find it loaded from a root no longer in force.
    if (!m_weatherWasLoaded)
      g_qel_weather.Unload();
    TestSettings().workSet = nullptr;
    TestSettings().env = nullptr;
    if (m_doc)
      acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  SampleModel(const SampleModel&) = delete;
  SampleModel& operator=(const SampleModel&) = delete;

  // f gets the model set up in `mode` (0 natural storeys under the wall snap, as "TJZMJ" sets it up;
  // 1 the floor table's rows, turned north up as the other commands turn it), converted to metres.
  void With(int mode, const std::function<void(SEBuilding&)>& f) {
    ASSERT_TRUE(m_ok) << "the sample's project settings or standard";
    ASSERT_NE(m_doc, nullptr) << m_error;
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    // "TJZMJ" joins the drawing's points at the wall snap for the whole command.
    std::optional<XPushPrec> wallSnap;
    if (mode == 0)
      wallSnap.emplace(archSet.GetWallSnap(), _angSnap);
    SEBuilding building;
    building.SetWorkSet(&m_ws);
    ASSERT_TRUE(building.SetupModel(mode, true));
    building.UnitConvert(0.001); // mm to m
    const XPushPrec metres(_distSnap * 0.001, _angSnap);
    if (mode == 1)
      building.NorthTransform();
    f(building);
  }
  // f gets the model every check and report reads (SetupCalcModel: the floor table's storeys, metres,
  // north up, bay windows as the standard treats them), as the check command sets it up.
  void WithCalcModel(const std::function<void(SEBuilding&)>& f) {
    ASSERT_TRUE(m_ok) << "the sample's project settings or standard";
    ASSERT_NE(m_doc, nullptr) << m_error;
    ScopedValue<double> lowStorey(g_dLowStoreyMaxH); // the conversion to metres scales it
    SEBuilding building;
    building.SetWorkSet(&m_ws);
    ASSERT_TRUE(SetupCalcModel(building, 1, true));
    const XPushPrec metres(_distSnap * 0.001, _angSnap);
    f(building);
  }
  TWorkSet& WorkSet() { return m_ws; }

private:
  bool m_weatherWasLoaded = WeaLibHasLoaded();
  ScopedAppRoot m_root{std::string(VESK_SOURCE_DIR) + "/data"};
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  TWorkSet m_ws;
  bool m_ok = false;
  AcApDocument* m_doc = nullptr;
  AcApDocument* m_previous = nullptr;
  std::string m_error;
};

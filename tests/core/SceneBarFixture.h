// SceneBarFixture.h - a fresh drawing and a clean status bar for tests of the meters, with the 3D
// view module stood in for by the test plug-in that records every call it gets (SCENE_BAR_PLUGIN).
#pragma once

#include "cad/AcApDocManager.h"
#include "cad/AcRxDynamicLinker.h"
#include "cad/EdProgressMeter.h"

#include "base/AdsOut.h"

#include <gtest/gtest.h>

class SceneBarFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_previous = acDocManager->curDocument();
    m_doc = acDocManager->newDocument();
    ASSERT_NE(m_doc, nullptr);
    acedRestoreStatusBar();
  }
  void TearDown() override {
    acedRestoreStatusBar();
    if (m_loaded)
      acrxDynamicLinker->unloadModule(SCENE_BAR_PLUGIN);
    acDocManager->closeDocument(m_doc);
    if (m_previous)
      acDocManager->setCurDocument(m_previous);
  }
  void LoadViewModule() {
    AdsOutCapture quiet;
    ASSERT_TRUE(acrxDynamicLinker->loadModule(SCENE_BAR_PLUGIN, false));
    m_loaded = true;
  }
  AcApDocument* m_previous = nullptr;
  AcApDocument* m_doc = nullptr;
  bool m_loaded = false;
};

// RuleStandardFixture.h - a private installation whose applied standard names one rule file, for
// tests of what is read from a standard's rule file; the installation root and the standard are put
// back afterwards.
#pragma once

#include "core/app/AppTestUtil.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "model/SEBuilding.h"
#include "settings/CVesStdSetting.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class RuleStandardFixture : public ::testing::Test {
protected:
  void SetUp() override {
    m_oldRoot = g_sAppRoot;
    SetAppRoot(m_dir.Path());
    std::filesystem::create_directories(m_dir.Path() + "SYS/STD");
  }
  void TearDown() override { SetAppRoot(m_oldRoot); }
  // Writes the rule file (its header added) and a standard naming it, and applies the standard.
  void Standard(const std::string& ruleBody) {
    Write("SYS/STD/test.rul", "RK-VESK-STD VERSION 1\n" + ruleBody);
    Write("SYS/STD/t.std", "[节能评估]\n规定指标=test.rul\n");
    ASSERT_TRUE(CVesStdSetting::g_stdSet.LoadFromFile(m_dir.Path() + "SYS/STD/t.std"));
  }
  // A file of the installation, written in code page 936.
  void Write(const std::string& rel, const std::string& utf8) {
    std::string cp936;
    ASSERT_TRUE(Cp936FromUtf8(utf8, cp936));
    ASSERT_TRUE(WriteFileAtomic(m_dir.Path() + rel, cp936));
  }

  CScratchFolder m_dir;
  std::string m_oldRoot;
  ScopedValue<CVesStdSetting> m_std{CVesStdSetting::g_stdSet};
  SEBuilding m_building;
};

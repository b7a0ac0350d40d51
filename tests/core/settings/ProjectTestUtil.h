// ProjectTestUtil.h - a current project for the settings tests: the project settings that the
// construction records and the library see while the guard lives.
#pragma once

#include "settings/CCurEnvSetting.h"
#include "settings/ProjectStdLink.h"

class CurrentProject {
public:
  explicit CurrentProject(CCurEnvSetting& env) : m_saved(g_CurProject) {
    Current() = &env;
    g_CurProject.curEnvSetting = [] { return Current(); };
  }
  ~CurrentProject() {
    g_CurProject = m_saved;
    Current() = nullptr;
  }
  CurrentProject(const CurrentProject&) = delete;
  CurrentProject& operator=(const CurrentProject&) = delete;

private:
  static CCurEnvSetting*& Current() {
    static CCurEnvSetting* p = nullptr;
    return p;
  }
  SCurProjectHooks m_saved;
};

// Project settings whose city record lies in a climate region (the region text of the record).
inline void SetRegionText(CCurEnvSetting& env, const char* region) {
  env.GetMemberQXCS().m_sText[CQxcsItem::T_REGION] = region;
}

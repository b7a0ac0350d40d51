// ProjectTestUtil.h - a current project for the settings tests: the project settings that the
// construction records and the library see while the guard lives.
#pragma once

#include "core/CoreTestContext.h"
#include "settings/CCurEnvSetting.h"

class CurrentProject {
public:
  explicit CurrentProject(CCurEnvSetting& env) : m_saved(TestSettings().env) { TestSettings().env = &env; }
  ~CurrentProject() { TestSettings().env = m_saved; }
  CurrentProject(const CurrentProject&) = delete;
  CurrentProject& operator=(const CurrentProject&) = delete;

private:
  CCurEnvSetting* m_saved;
};

// Project settings whose city record lies in a climate region (the region text of the record).
inline void SetRegionText(CCurEnvSetting& env, const char* region) {
  env.GetMemberQXCS().m_sText[CQxcsItem::T_REGION] = region;
}

// CTempStdSetting.cpp - scoped replacement of the applied standard.
#include "app/CTempStdSetting.h"

#include <utility>

CTempStdSetting::CTempStdSetting(const CVesStdSetting& replacement) : m_saved(CVesStdSetting::g_stdSet) {
  CVesStdSetting::g_stdSet = replacement;
}

CTempStdSetting::~CTempStdSetting() { CVesStdSetting::g_stdSet = std::move(m_saved); }

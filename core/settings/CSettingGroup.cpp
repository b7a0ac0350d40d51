// CSettingGroup.cpp - a named group of project settings.
#include "settings/CSettingGroup.h"

const CRuntimeClass CSettingGroup::classCSettingGroup = {"CSettingGroup", 0xFFFF, nullptr, &CObject::classCObject};

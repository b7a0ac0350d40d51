// SEExtShadeSetting.cpp - loader of the environment-shading settings.
#include "shading/SEExtShadeSetting.h"

bool SEExtShadeSetting::Init() { return false; }

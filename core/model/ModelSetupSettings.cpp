// ModelSetupSettings.cpp - the base options of the model cut, at their values before any read.
#include "model/ModelSetupSettings.h"

int g_nNoDbRegion = 1;
int g_nFloorCheck = 0;
int g_nAnsInOutFloor = 1;

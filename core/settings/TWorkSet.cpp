// TWorkSet.cpp - the working set of a drawing folder.
#include "settings/TWorkSet.h"

int TWorkSet::readVersion = -1;

// TLibGroup.cpp - a library group with one flag byte.
#include "library/TLibGroup.h"

// TLibItem.cpp - a library leaf that names a file by an unsigned id.
#include "library/TLibItem.h"

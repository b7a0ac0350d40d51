// TestRad.h - writes the Guizhou solar radiation table back in the program's own form.
#pragma once

#include "ProvinceVariant.h"

#ifdef VESK_PROVINCE_GUIZHOU
// Reads "SunRadGZ.ini" of the installation's "sys" folder and, when it reads, writes it as
// "SunRadGZ2.ini" in the same folder. True when the file was written.
bool TestRad();
#endif

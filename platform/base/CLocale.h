// CLocale.h - the C locale as a handle, for the locale-taking C library calls of this layer.
//
// Only the number helpers of platform/base (StrFormat.cpp, NumberText.cpp) use it; everything else
// formats and reads numbers through StrFormat.h and NumberText.h.
#pragma once

#include <locale.h>

// The process's one "C" locale object (made on first use, never freed).
locale_t CLocaleHandle();

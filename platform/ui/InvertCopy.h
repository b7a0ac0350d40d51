// InvertCopy.h - the highlight system colour and the inverting copy: BitBlt with SRCINVERT
// combines each pixel of the target with the source's by exclusive or (of the red, green and blue
// bytes), so that a second copy of the same source restores the target. Declared apart from CDC.h,
// which the few users of these include as well.
#pragma once

#include "ui/CDC.h"

#include <cstdint>

// The colour of selected items and filled progress (the scheme of GetSysColor).
constexpr int COLOR_HIGHLIGHT = 13;
// BitBlt's inverting copy: target = target XOR source. Only a memory context's bitmap holds pixels
// to combine with; onto a window's context the copy is refused (false).
constexpr std::uint32_t SRCINVERT = 0x00660046;

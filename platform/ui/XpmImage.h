// XpmImage.h - bitmap resources kept as XPM pixmaps: the text form of an image that a module
// compiles in (an XPM file is a C array of strings), read into a bitmap resource at load time.
//
// The first string gives "width height colours characters-per-pixel" (an optional hot spot after
// them is ignored); then one string per colour, its code followed by "c #RRGGBB" (other visual
// keys are skipped); then one string per row of exactly width codes. Every code of a row must be
// one of the colours. Anything else refuses the whole picture with the reason.
#pragma once

#include "ui/CUiResources.h"

#include <cstddef>
#include <string>
#include <string_view>

// Reads the `count` strings of an XPM pixmap into `out` (given `id`); false with the reason in
// `error` (when asked), `out` then unchanged.
bool BitmapFromXpm(const char* const* lines, std::size_t count, UINT id, CUiBitmap& out, std::string* error = nullptr);

// Reads the pixmap and registers it as bitmap `id` of `module`; false (nothing registered) when it
// cannot be read.
bool RegisterXpmBitmap(std::string_view module, UINT id, const char* const* lines, std::size_t count,
                       std::string* error = nullptr);

// LOGFONTW.h - the wide font description of the font dialogs as it crosses a binary interface:
// 92 bytes, the face name in UTF-16 code units.
#pragma once

#include <cstdint>
#include <string>

struct LOGFONTW {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  std::uint8_t lfItalic = 0;
  std::uint8_t lfUnderline = 0;
  std::uint8_t lfStrikeOut = 0;
  std::uint8_t lfCharSet = 0;
  std::uint8_t lfOutPrecision = 0;
  std::uint8_t lfClipPrecision = 0;
  std::uint8_t lfQuality = 0;
  std::uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[32] = {};
};
static_assert(sizeof(LOGFONTW) == 92, "the font description is 92 bytes");

// The face name as UTF-8: up to the first zero, at most 32 code units.
std::string FaceNameOf(const LOGFONTW& font);

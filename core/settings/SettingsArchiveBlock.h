// SettingsArchiveBlock.h - the tagged blocks of the project settings archive.
//
// A block is its tag (archive text), a magic number (int32), a value count (int32) and the values,
// each an archive text. Readers skip the tag and the magic number without checking them. Reading past
// the end of the archive throws CArchiveException (the archive's own check).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CArchive;

// Magic numbers of the blocks.
constexpr int kSettingBlockMagic = 50814;         // 0xC67E, every block but the two below
constexpr int kHeatGuideBlockMagic = 50802;       // 0xC672, "HEAT_GUIDE"
constexpr int kDefaultClosureBlockMagic = 50811;  // 0xC67B, "DEFAULT_CLOSURE"

void WriteSettingBlock(CArchive& ar, std::string_view tag, int magic, const std::vector<std::string>& values);
// Writes the block header only (tag, magic, count); the caller writes the values.
void WriteSettingBlockHeader(CArchive& ar, std::string_view tag, int magic, int count);
// Skips tag and magic and answers the stored count.
int ReadSettingBlockHeader(CArchive& ar);
std::string ReadSettingValue(CArchive& ar);

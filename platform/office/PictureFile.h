// PictureFile.h - picture files that documents embed: kind and size from the file's header.
//
// PNG, JPEG, GIF, BMP and placeable WMF pictures are recognised by their bytes, not their names.
// Sizes of bitmaps count 96 pixels to the inch.
#pragma once

#include "office/WordFormats.h"

#include <string>

namespace office {

// Fills `ext` ("png", "jpeg", "gif", "bmp", "wmf") and the size in points; false when the bytes
// are no picture of these kinds or state no usable size.
bool SniffPicture(const std::string& bytes, std::string& ext, double& widthPt, double& heightPt);

// Reads a picture file whole. On failure returns false with "<path>: <reason>" in `error`.
bool ReadPictureFile(const std::string& path, PictureData& out, std::string& error);

// Content type of a picture kind ("image/png" ...).
std::string PictureContentType(const std::string& ext);

} // namespace office

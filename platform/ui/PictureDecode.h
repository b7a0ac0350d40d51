// PictureDecode.h - the picture decoders behind OleLoadPicture (internal to the UI layer).
#pragma once

#include "ui/CBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What a decoder gives: the pixels and, when some are transparent, a flag per pixel.
struct SDecodedPicture {
  CBitmap pixels;
  std::vector<bool> transparent;
};

// Each decoder takes the whole file and fills `out`; false with the reason in `error`.
bool DecodeGif(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error);
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error);
bool DecodeBmp(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error);
// An icon file: the image nearest to `wantCx` pixels wide (0: the largest).
bool DecodeIco(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error, int wantCx = 0);

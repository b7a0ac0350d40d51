// JpegDecode.cpp - JPEG pictures through libjpeg.
//
// libjpeg reports fatal errors by calling back, and the callback jumps back here (longjmp): every
// object with a destructor is made before the jump point, so none is skipped. A file the decoder
// has to patch up (cut short, corrupt data) comes with a warning; such a file is refused, not shown
// half grey.
#include "ui/PictureDecode.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct SJpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  int warnings;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void OnJpegError(j_common_ptr info) {
  auto* e = reinterpret_cast<SJpegErrors*>(info->err);
  (*info->err->format_message)(info, e->message);
  std::longjmp(e->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
  auto* e = reinterpret_cast<SJpegErrors*>(info->err);
  if (level < 0) { // a warning: the data are damaged
    if (e->warnings++ == 0)
      (*info->err->format_message)(info, e->message);
  }
}

} // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error) {
  jpeg_decompress_struct info{};
  SJpegErrors errors{};
  std::vector<JSAMPLE> row;
  CBitmap pixels;
  // Changed between setjmp and a jump back: volatile, so its value after the jump is the last one set.
  volatile bool made = false;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.emit_message = OnJpegMessage;
  if (setjmp(errors.jump)) {
    error = std::string("JPEG: ") + errors.message;
    if (made)
      jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  made = true;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (!CBitmap::IsValidSize(static_cast<int>(std::min<JDIMENSION>(info.image_width, kMaxBitmapSide + 1)),
                            static_cast<int>(std::min<JDIMENSION>(info.image_height, kMaxBitmapSide + 1)))) {
    jpeg_destroy_decompress(&info);
    error = "JPEG: the picture size is empty or too large";
    return false;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_components != 3 || !pixels.CreateBitmap(static_cast<int>(info.output_width), static_cast<int>(info.output_height))) {
    jpeg_destroy_decompress(&info);
    error = "JPEG: cannot decode to colour pixels";
    return false;
  }
  row.resize(static_cast<std::size_t>(info.output_width) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    const int y = static_cast<int>(info.output_scanline);
    if (jpeg_read_scanlines(&info, rows, 1) != 1)
      break;
    for (JDIMENSION x = 0; x < info.output_width; ++x)
      pixels.SetPixel(static_cast<int>(x), y, RGB(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  const bool complete = info.output_scanline == info.output_height;
  if (complete)
    jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (!complete || errors.warnings > 0) {
    error = std::string("JPEG: the data are cut short or damaged") + (errors.warnings ? std::string(" (") + errors.message + ")" : "");
    return false;
  }
  out.pixels = std::move(pixels);
  out.transparent.clear();
  return true;
}

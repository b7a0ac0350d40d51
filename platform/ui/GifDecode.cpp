// GifDecode.cpp - the first image of a GIF file, with its transparent colour, through giflib.
//
// The file is read record by record, so that an image's size is checked before its pixels are
// allocated; the image is taken at its own size (its place on the logical screen is not used).
#include "ui/PictureDecode.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace {

struct SGifSource {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t pos;
};

int ReadGifBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* src = static_cast<SGifSource*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(std::max(wanted, 0)), src->size - src->pos);
  std::memcpy(out, src->data + src->pos, n);
  src->pos += n;
  return static_cast<int>(n);
}

// Closes the file however the decoding ends.
struct SGifCloser {
  GifFileType* gif;
  ~SGifCloser() {
    int err = 0;
    if (gif)
      DGifCloseFile(gif, &err);
  }
};

bool SkipExtensionRest(GifFileType* gif, GifByteType* ext) {
  while (ext)
    if (DGifGetExtensionNext(gif, &ext) == GIF_ERROR)
      return false;
  return true;
}

} // namespace

bool DecodeGif(const std::uint8_t* data, std::size_t size, SDecodedPicture& out, std::string& error) {
  SGifSource src{data, size, 0};
  int err = 0;
  SGifCloser file{DGifOpen(&src, ReadGifBytes, &err)};
  GifFileType* gif = file.gif;
  if (!gif) {
    error = std::string("GIF: ") + (GifErrorString(err) ? GifErrorString(err) : "cannot be read");
    return false;
  }
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) {
      error = "GIF: the blocks end before an image";
      return false;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "GIF: no image";
      return false;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* ext = nullptr;
      if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) {
        error = "GIF: a damaged extension block";
        return false;
      }
      if (code == GRAPHICS_EXT_FUNC_CODE && ext) {
        GraphicsControlBlock gcb;
        if (DGifExtensionToGCB(ext[0], ext + 1, &gcb) == GIF_OK)
          transparent = gcb.TransparentColor;
      }
      if (!SkipExtensionRest(gif, ext)) {
        error = "GIF: a damaged extension block";
        return false;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) {
      error = "GIF: an unknown block";
      return false;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
      error = "GIF: a damaged image descriptor";
      return false;
    }
    break;
  }
  const GifImageDesc& desc = gif->Image;
  const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
  if (!colours || colours->ColorCount <= 0 || !colours->Colors) {
    error = "GIF: the image has no colour table";
    return false;
  }
  if (!CBitmap::IsValidSize(desc.Width, desc.Height)) {
    error = "GIF: the image size is empty or too large";
    return false;
  }
  const int w = desc.Width, h = desc.Height;
  std::vector<GifPixelType> indices(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  auto readRow = [&](int row) {
    return DGifGetLine(gif, indices.data() + static_cast<std::size_t>(row) * w, w) != GIF_ERROR;
  };
  bool ok = true;
  if (desc.Interlace) {
    // The four passes of an interlaced image: every 8th row from 0, every 8th from 4, every 4th
    // from 2, every 2nd from 1.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4 && ok; ++pass)
      for (int row = start[pass]; row < h && ok; row += step[pass])
        ok = readRow(row);
  } else {
    for (int row = 0; row < h && ok; ++row)
      ok = readRow(row);
  }
  if (!ok) {
    error = "GIF: the image data are cut short or damaged";
    return false;
  }
  CBitmap pixels;
  if (!pixels.CreateBitmap(w, h)) {
    error = "GIF: no memory for the image";
    return false;
  }
  std::vector<bool> clear;
  if (transparent != NO_TRANSPARENT_COLOR)
    clear.assign(indices.size(), false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * w + x;
      const int index = indices[k];
      // An index past the colour table is drawn black, as decoders do.
      const GifColorType c = index < colours->ColorCount ? colours->Colors[index] : GifColorType{0, 0, 0};
      pixels.SetPixel(x, y, RGB(c.Red, c.Green, c.Blue));
      if (!clear.empty() && index == transparent)
        clear[k] = true;
    }
  out.pixels = std::move(pixels);
  out.transparent = std::move(clear);
  return true;
}

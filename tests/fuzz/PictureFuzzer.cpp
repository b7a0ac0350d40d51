// PictureFuzzer.cpp - the pictures the dialogs show: slides (".sld", CSlide) and the JPEG, GIF and
// icon files of the picture modules, every input tried as each. A slide is refused with its line or
// read, written as text and read again to the same records, and painted into a small picture; a
// picture file is refused with a reason or decodes into a picture of pixels that can be read.
#include "FuzzSupport.h"

#include "draftkernel/CSlide.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/PictureDecode.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

namespace {

void CheckPicture(bool decoded, const SDecodedPicture& picture, const std::string& error, const char* kind) {
  if (!decoded) {
    fuzz::Require(!error.empty(), "a refused picture names its reason", kind);
    return;
  }
  const int w = picture.pixels.Width(), h = picture.pixels.Height();
  fuzz::Require(w > 0 && h > 0, "a decoded picture has pixels", kind);
  fuzz::Require(picture.transparent.empty() || picture.transparent.size() == static_cast<size_t>(w) * h,
                "a transparency flag per pixel, or none", kind);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2}})
    picture.pixels.GetPixel(x, y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text = fuzz::Text(data, size);

  CSlide slide;
  std::string error;
  if (slide.Parse(text, error)) {
    const std::string written = slide.ToText();
    CSlide again;
    fuzz::Require(again.Parse(written, error), "a slide written is read again", error + "\n" + written);
    fuzz::Require(again.ToText() == written && again.Records().size() == slide.Records().size(),
                  "a slide comes back as written", written);
    CDC dc;
    CBitmap bmp;
    dc.CreateCompatibleDC(nullptr);
    bmp.CreateBitmap(48, 32);
    dc.SelectObject(&bmp);
    slide.Paint(dc, CRect(0, 0, 48, 32), RGB(192, 192, 192), RGB(0, 0, 0));
  } else {
    fuzz::Require(slide.Empty() && slide.Records().empty() && !error.empty(), "a refused slide is empty and says why");
  }

  for (int kind = 0; kind < 3; ++kind) {
    SDecodedPicture picture;
    error.clear();
    const bool ok = kind == 0   ? DecodeJpeg(data, size, picture, error)
                    : kind == 1 ? DecodeGif(data, size, picture, error)
                                : DecodeIco(data, size, picture, error);
    CheckPicture(ok, picture, error, kind == 0 ? "JPEG" : kind == 1 ? "GIF" : "icon");
  }
  return 0;
}

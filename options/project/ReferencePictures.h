// ReferencePictures.h - the reference pictures that the hot-water dialog shows: picture files of the
// folder "sys\VeskRes\", each named after its resource and type ("TAB2_JPG.jpg", "TAB3_GIF.gif"),
// taken as data resources of the module "VeskRes" for the time of one showing.
#pragma once

#include <string_view>

class CWnd;

// The pictures the hot-water dialog shows, with their resource types.
inline constexpr std::string_view kRefPictureTab2 = "TAB2_JPG"; // "JPG"
inline constexpr std::string_view kRefPictureTab3 = "TAB3_GIF"; // "GIF"
inline constexpr std::string_view kRefPictureTab4 = "TAB4_GIF"; // "GIF"
inline constexpr std::string_view kRefPictureTab5 = "TAB5_GIF"; // "GIF"

// Loads the picture module, shows the picture `name` of `type` (ShowStaticJpgGif: a missing picture
// is reported with "未找到所需图片！") and frees the module again.
void ShowRefPicture(std::string_view name, std::string_view type, CWnd* parent = nullptr);

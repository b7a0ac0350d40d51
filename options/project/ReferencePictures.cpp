// ReferencePictures.cpp - the picture module "sys\VeskRes\" loaded for one showing.
#include "project/ReferencePictures.h"

#include "foundation/PicturePages.h"

#include "ui/CUiResources.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "base/Text.h"

#include <string>
#include <vector>

namespace {

constexpr std::string_view kModule = "VeskRes";

// Registers the picture file of the resource as data of the picture module; false when the folder
// has none.
bool LoadPictureModule(std::string_view name, std::string_view type) {
  const std::string file = std::string(name) + "." + AsciiLower(type);
  const std::string path = ResolvePath(g_sAppRoot + "sys\\VeskRes\\" + file);
  std::string bytes;
  if (!FileExists(path) || !ReadFileBytes(path, bytes))
    return false;
  CUiResources::RegisterData(kModule, name, type, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return true;
}

} // namespace

void ShowRefPicture(std::string_view name, std::string_view type, CWnd* parent) {
  LoadPictureModule(name, type);
  ShowStaticJpgGif(kModule, name, type, parent);
  CUiResources::Unregister(kModule);
}

// RoomTypeFile.cpp - writing and reading room type exchange files.
#include "rooms/RoomTypeFile.h"

#include "base/AppPaths.h"
#include "draftkernel/CMarkup.h"
#include "records/CRoomTypeList.h"

namespace {
// The item tag; the root is this tag followed by "s".
constexpr const char* kItemTag = "NewRmType";
} // namespace

std::string GetSharedRoomTypeFile() { return g_sAppRoot + "sys/NewRoomType.xml"; }

bool WriteRoomTypeFile(const std::string& path, const CRoomTypeList& types, std::string* error) {
  // The user types only, as a list that does not own them.
  CRoomTypeList user(0);
  for (int i = 0; i < types.Length(); ++i) {
    CPrRoomType* type = types.At(i);
    if (type && type->IsCustom != 0)
      user.DList<CPrRoomType>::Append(type); // the source's duplicates are written as they stand
  }
  CMarkup xml;
  xml.SetDoc(kRoomTypeFileDecl);
  user.XSet<CPrRoomType>::SaveTo(xml, kItemTag);
  const bool saved = xml.Save(path);
  if (!saved && error)
    *error = xml.GetError();
  return saved;
}

bool ReadRoomTypeFile(const std::string& path, CRoomTypeList& out, std::string* error) {
  CMarkup xml;
  if (!xml.Load(path)) {
    if (error)
      *error = xml.GetError();
    return false;
  }
  CRoomTypeList read; // owning: freed when anything fails
  if (!read.XSet<CPrRoomType>::LoadFrom(xml, kItemTag)) {
    if (error)
      *error = path + ": 没有房间类型表(NewRmTypes)";
    return false;
  }
  // `out` takes the records as they were read, equal ones included.
  out.Reset();
  static_cast<DList<CPrRoomType>&>(out) << read;
  return true;
}

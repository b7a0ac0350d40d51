// RoomTypeFile.cpp - writing and reading room type exchange files.
#include "rooms/RoomTypeFile.h"

#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/SettingsStore.h"
#include "base/StrFormat.h"
#include "draftkernel/CMarkup.h"
#include "records/CRoomTypeList.h"

#include <algorithm>
#include <memory>

namespace {
// The item tag; the root is this tag followed by "s".
constexpr const char* kItemTag = "NewRmType";
} // namespace

std::string GetSharedRoomTypeFile() { return PathFolder(SettingsStore::User().GetPath()) + "NewRoomType.xml"; }

std::string GetInstalledRoomTypeFile() { return g_sAppRoot + "sys/NewRoomType.xml"; }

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

bool ReadRoomTypeFile(const std::string& path, CRoomTypeList& out, std::string* error, std::vector<std::string>* notes) {
  auto fail = [error](const std::string& why) {
    if (error)
      *error = why;
    return false;
  };
  std::string bytes;
  std::string why;
  if (!ReadFileBytes(ResolvePath(path), bytes, &why))
    return fail(why);
  // The declared gb2312 is code page 936; a file some editor saved as UTF-8 under that declaration
  // is read as UTF-8 rather than garbled.
  std::string_view raw(bytes);
  if (raw.substr(0, 3) == "\xEF\xBB\xBF")
    raw.remove_prefix(3);
  std::string text;
  size_t bad = 0;
  auto lineAt = [&raw](size_t offset) {
    return static_cast<int>(1 + std::count(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
  };
  auto undecodable = [&](size_t offset) {
    return fail(StrFormat("%s 第 %d 行：既不是 GB2312/GBK 也不是 UTF-8 文本", path, lineAt(offset)));
  };
  std::vector<std::string> said;
  if (IsValidUtf8(raw)) {
    text.assign(raw);
  } else {
    // Code page 936, but a name some editor wrote as UTF-8 would read garbled as code page 936: such
    // a stretch is read as UTF-8, and said.
    for (size_t pos = 0; pos <= raw.size();) {
      size_t at = 0, length = 0;
      const bool run = FindUtf8Run(raw.substr(pos), at, length);
      const size_t end = run ? pos + at : raw.size();
      std::string piece;
      if (!Utf8FromCp936Strict(raw.substr(pos, end - pos), piece, &bad))
        return undecodable(pos + bad);
      text += piece;
      if (!run)
        break;
      const std::string utf8(raw.substr(end, length));
      text += utf8;
      said.push_back(StrFormat("%s 第 %d 行的“%s”是 UTF-8 文字（文件其余是 GB2312/GBK 文字），按 UTF-8 读入", path,
                               lineAt(end), utf8));
      pos = end + length;
    }
  }
  CMarkup xml;
  if (!xml.SetDoc(text)) {
    std::string parse = xml.GetError();
    if (parse.rfind("XML text", 0) == 0)
      parse = path + parse.substr(8);
    return fail(parse);
  }
  const std::string container = std::string(kItemTag) + "s";
  if (!xml.FindElem(container))
    return fail(path + ": 没有房间类型表(NewRmTypes)");
  // Every record is checked before any reaches `out`: a damaged number refuses the whole file and
  // the list keeps what it had.
  CRoomTypeList read; // owning: freed when anything fails
  xml.IntoElem();
  for (int index = 1; xml.FindElem(kItemTag); ++index) {
    auto item = std::make_unique<CPrRoomType>();
    xml.IntoElem();
    std::string reason;
    const bool ok = item->LoadFrom(xml, &reason);
    xml.OutOfElem();
    if (!ok)
      return fail(StrFormat("%s 第 %d 个房间类型（%s）：%s", path, index, item->Name, reason));
    read.DList<CPrRoomType>::Append(item.release()); // equal ones included
  }
  // `out` takes the records as they were read, equal ones included.
  out.Reset();
  static_cast<DList<CPrRoomType>&>(out) << read;
  if (notes)
    notes->insert(notes->end(), said.begin(), said.end());
  return true;
}

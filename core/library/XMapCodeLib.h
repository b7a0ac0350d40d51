// XMapCodeLib.h - a library file whose items are stored coded (MapCodeFile), coded on the way in and
// decoded on the way out.
//
// Taking an item out decodes it first into a private temporary file and writes the result only when
// the decoding succeeded; Move removes the item only after that. Answers are the manager's: nonzero
// for success.
#pragma once

#include "draftkernel/XASLibMan.h"

#include <string>
#include <string_view>

class XMapCodeLib : public XASLibMan {
public:
  // The library at `path` whose items are files of the extension `itemExt` (".SP"), of the kind
  // `title`, opened with a stream mode (XASLibMan::kOpenRead, kOpenReadWrite).
  XMapCodeLib(std::string_view path, std::string_view itemExt, std::string_view title, int mode);

  const std::string& GetItemExt() const { return m_itemExt; }

  // Writes item `index`, decoded, to the target path with its extension replaced by the item
  // extension ("out\卧室.sp" writes "out\卧室.SP"). 0 when the item cannot be read or decoded.
  int Copy(int index, std::string_view target) override;
  // Writes the named item, decoded, as name + item extension into the folder of an absolute name,
  // else into the drawing's folder. 0 for a name holding a separator or "..", a missing item or a
  // failed decoding.
  int QuickCopy(std::string_view name) override;
  // Codes the source file and adds it under `name` (empty: the source's name without folder and
  // extension). 0 when coding or adding fails.
  int Append(std::string_view source, std::string_view name = {}) override;
  // As Copy; the item leaves the library only when the decoded file was written.
  int Move(int index, std::string_view target) override;
  // Copy of the item of that name; 0, nothing written, when the library has no such item.
  int CopyItem(std::string_view name, std::string_view target);

private:
  // Decodes item `index` into `result`: 1 on success.
  int TakeOut(int index, const std::string& result);

  std::string m_itemExt;
};

// CSunRadFile_Prov.cpp - a whole provincial solar radiation table file.
#include "CSunRadFile_Prov.h"

#include "base/AppPaths.h"
#include "base/FileIO.h"
#include "draftkernel/XIniAccess.h"

// Reads or writes a table file by running through its categories, where one index picks both the
// name in kNames and the entry in m_Categories. A failure turns the result false but does not stop
// the loop.
bool CSunRadFile_Prov::Load(std::string_view path) {
  m_sError.clear();
  XIniAccess ini(path);
  if (!ini.IsFileValid()) {
    m_sError = PathFileName(path) + "：文件无法读取";
    return false;
  }
  bool ok = true;
  std::string why;
  for (int c = 0; c < CSRCategory_Prov::kCount; ++c)
    ok = m_Categories[c].Open(ini, CSRCategory_Prov::kNames[c], &why) && ok;
  if (!ok)
    m_sError = PathFileName(path) + "：" + why;
  return ok;
}

#ifdef VESK_PROVINCE_GUIZHOU
bool CSunRadFile_Prov::Save(std::string_view path) const {
  std::string text;
  bool ok = true;
  for (int c = 0; c < CSRCategory_Prov::kCount; ++c)
    ok = m_Categories[c].Save(text, CSRCategory_Prov::kNames[c]) && ok;
  // When a category fails, && skips the write, so the file on disk is left untouched.
  return ok && WriteFileAtomic(ResolvePath(path), text);
}
#endif

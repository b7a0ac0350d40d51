// CArchiveException.cpp - messages of archive exceptions.
#include "base/CArchiveException.h"

namespace {

std::string ArchiveExceptionMessage(int cause, const std::string& file, const std::string& detail) {
  static const char* const texts[] = {
      "存档错误",     "存档操作失败",   "不能写入只读存档", "存档意外结束", "不能从写入存档中读取",
      "存档数据无效", "存档中的类无效", "存档版本不符",
  };
  std::string text = cause >= 0 && cause <= CArchiveException::badSchema ? texts[cause] : texts[0];
  if (!file.empty())
    text += ": " + file;
  if (!detail.empty())
    text += ": " + detail;
  return text;
}

} // namespace

CArchiveException::CArchiveException(int cause, std::string fileName, std::string detail)
    : CException(ArchiveExceptionMessage(cause, fileName, detail)), m_cause(cause), m_strFileName(std::move(fileName)) {}

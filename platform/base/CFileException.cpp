// CFileException.cpp - messages of file exceptions.
#include "base/CFileException.h"

namespace {

std::string FileExceptionMessage(int cause, const std::string& file, const std::string& detail) {
  static const char* const texts[] = {
      "文件错误",         "文件操作失败", "找不到文件",         "路径无效",   "打开的文件过多",
      "无权访问文件",     "文件无效",     "不能删除当前文件夹", "文件夹已满", "文件定位错误",
      "文件读写硬件错误", "文件共享冲突", "文件锁定冲突",       "磁盘已满",   "文件意外结束",
  };
  std::string text = cause >= 0 && cause <= CFileException::endOfFile ? texts[cause] : texts[0];
  if (!file.empty())
    text += ": " + file;
  if (!detail.empty())
    text += ": " + detail;
  return text;
}

} // namespace

CFileException::CFileException(int cause, long osError, std::string fileName, std::string detail)
    : CException(FileExceptionMessage(cause, fileName, detail)), m_cause(cause), m_lOsError(osError),
      m_strFileName(std::move(fileName)) {}

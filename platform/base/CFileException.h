// CFileException.h - a file could not be opened, read or written, or holds a version it cannot be
// read in.
#pragma once

#include "base/CException.h"

#include <string>

class CFileException : public CException {
public:
  enum Cause {
    none = 0,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  // `osError` is the system's error number (-1 when there is none); `detail` adds to the message.
  explicit CFileException(int cause = none, long osError = -1, std::string fileName = {}, std::string detail = {});

  int m_cause;
  long m_lOsError;
  std::string m_strFileName;
};

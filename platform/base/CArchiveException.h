// CArchiveException.h - an archive could not be read: it ends early, or holds a count, class or
// schema that cannot be right.
#pragma once

#include "base/CException.h"

#include <string>

class CArchiveException : public CException {
public:
  enum Cause { none = 0, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, std::string fileName = {}, std::string detail = {});

  int m_cause;
  std::string m_strFileName;
};

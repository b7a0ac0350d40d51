// StoredNumberTestUtil.h - hostile number texts and the check that a stored file's reader refuses
// one, naming it, with an archive error.
#pragma once

#include "base/CArchive.h"
#include "base/CArchiveException.h"
#include "base/CMemFile.h"

#include <gtest/gtest.h>

#include <string>

// A text that is not one finite number, and the word the refusal names it with.
struct HostileText {
  const char* text;
  const char* why;
};
inline constexpr HostileText kHostileNumbers[] = {
    {"abc", "不是数值"},     {"1,5", "数值后有多余字符"},  {"", "不是数值"},
    {"nan", "不是有限数值"}, {"1e400", "不是有限数值"},   {"30度", "数值后有多余字符"},
};

// Runs `read`, which must throw CArchiveException whose message holds `named` (the field and the
// text as the refusal line gives them).
template <class Read> void ExpectArchiveRefusal(const Read& read, const std::string& named) {
  try {
    read();
    ADD_FAILURE() << "read, not refused: " << named;
  } catch (const CArchiveException& e) {
    EXPECT_NE(e.GetErrorMessage().find(named), std::string::npos) << e.GetErrorMessage() << "\n wanted: " << named;
  }
}

// The archive form of one stored text (its length and its bytes), to find and replace it.
inline std::string StoredText(const std::string& text) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar << text;
  ar.Close();
  return file.Data();
}

// `bytes` with `from` replaced by `to`; `from` must be there once.
inline std::string ReplaceOnce(const std::string& bytes, const std::string& from, const std::string& to) {
  const size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos)
    return bytes;
  EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << from << " is there more than once";
  std::string out = bytes;
  out.replace(at, from.size(), to);
  return out;
}

// Archive `bytes` with the one stored text `from` replaced by `to`.
inline std::string ReplaceStored(const std::string& bytes, const std::string& from, const std::string& to) {
  return ReplaceOnce(bytes, StoredText(from), StoredText(to));
}

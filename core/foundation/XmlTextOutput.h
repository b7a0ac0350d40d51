// XmlTextOutput.h - the encoding of the XML files the suite exports, and its process-wide switch.
//
// Texts are UTF-8 inside. An exported XML file is written in code page 936, as the suite's files
// are, unless g_bExpTinyXmlAsUTF8 is set: then it is written as UTF-8, and the file's declaration
// should say so. An export sets the switch for its one file and puts the previous value back
// (CExpXmlAsUtf8Scope), whichever way it ends.
#pragma once

#include <string>
#include <string_view>

// Exported XML is written as UTF-8 (false at load: code page 936).
extern bool g_bExpTinyXmlAsUTF8;

// The bytes the XML output writes for `text`: the text itself while g_bExpTinyXmlAsUTF8 is set,
// else its code-page-936 form. False, `out` empty and `error` naming the character, when code page
// 936 cannot hold a character of the text (or the text is no UTF-8).
bool XmlOutputBytes(std::string_view text, std::string& out, std::string* error = nullptr);
// Writes `text` to `path` in that encoding, whole or not at all; false (nothing written, an old file
// kept) with the reason in `error`.
bool WriteXmlOutputFile(std::string_view path, std::string_view text, std::string* error = nullptr);

// Sets g_bExpTinyXmlAsUTF8 for its lifetime and restores the value it found.
class CExpXmlAsUtf8Scope {
public:
  explicit CExpXmlAsUtf8Scope(bool utf8) : m_previous(g_bExpTinyXmlAsUTF8) { g_bExpTinyXmlAsUTF8 = utf8; }
  ~CExpXmlAsUtf8Scope() { g_bExpTinyXmlAsUTF8 = m_previous; }
  CExpXmlAsUtf8Scope(const CExpXmlAsUtf8Scope&) = delete;
  CExpXmlAsUtf8Scope& operator=(const CExpXmlAsUtf8Scope&) = delete;

private:
  bool m_previous;
};

// XmlTextOutput.cpp - writing exported XML in UTF-8 or code page 936.
#include "foundation/XmlTextOutput.h"

#include "base/Cp936.h"
#include "base/FileIO.h"

bool g_bExpTinyXmlAsUTF8 = false;

bool XmlOutputBytes(std::string_view text, std::string& out, std::string* error) {
  out.clear();
  if (g_bExpTinyXmlAsUTF8) {
    if (!IsValidUtf8(text)) {
      if (error)
        *error = "the text is no UTF-8";
      return false;
    }
    out.assign(text);
    return true;
  }
  return Cp936FromUtf8(text, out, error);
}

bool WriteXmlOutputFile(std::string_view path, std::string_view text, std::string* error) {
  std::string bytes;
  std::string why;
  if (!XmlOutputBytes(text, bytes, &why)) {
    if (error)
      *error = std::string(path) + ": " + why;
    return false;
  }
  return WriteFileAtomic(path, bytes, error);
}

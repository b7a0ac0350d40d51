// SchemaHtmlPages.cpp - page head, tail and the write-once page file of the schema documentation.
#include "simulation/SchemaHtmlPages.h"

#include "ui/MessageBoxService.h"

#include "base/AppPaths.h"

// Writes HTML documentation pages through an open text file. WriteSchemaPage opens the file and
// hands it to the caller's callback, which supplies the whole content; the head leaves the body
// element open and the tail closes it, so body content goes between the two calls.
void WriteSchemaPageHead(CStdioFile& file, std::string_view title) {
  file.WriteString("<html>\n");
  file.WriteString("<head>\n");
  file.WriteString("\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\n");
  file.WriteString("\t<title>" + ReplacedChar(title, '-', ' ') + "</title>\n");
  file.WriteString("\t<link href=\"../support/qel.css\" rel=\"stylesheet\" type=\"text/css\" />\n");
  file.WriteString("</head>\n");
  file.WriteString("<body>\n");
}

void WriteSchemaPageTail(CStdioFile& file) {
  file.WriteString("</body>\n");
  file.WriteString("</html>\n");
}

EPageWrite WriteSchemaPage(const std::string& path, const std::function<void(CStdioFile&)>& write) {
  // Must come before Open, since modeCreate would empty an existing page.
  if (FileExists(ResolvePath(path)))
    return EPageWrite::Existed;
  CStdioFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText, &error)) {
    AfxMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
    return EPageWrite::Failed;
  }
  try {
    write(file);
    // Closed inside the try so that an exception from the final flush also ends as Failed.
    file.Close();
  } catch (const CException& e) {
    file.Abort();
    AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONERROR);
    return EPageWrite::Failed;
  }
  return EPageWrite::Written;
}

std::string ReplacedChar(std::string_view text, char from, char to) {
  // The view's characters are not ours to change, so a copy is edited: "a-b-c" with '-' to ' '
  // gives "a b c".
  std::string s(text);
  for (char& c : s)
    if (c == from)
      c = to;
  return s;
}

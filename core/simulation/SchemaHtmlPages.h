// SchemaHtmlPages.h - writing the pages of the schema's HTML documentation.
//
// Pages are text files in code page 936 (GB2312, as their header declares) with CR LF lines. A page
// is written once: an existing file is never replaced (delete it to have it written again).
#pragma once

#include "base/CStdioFile.h"

#include <functional>
#include <string>
#include <string_view>

enum class EPageWrite { Written, Existed, Failed };

// The head of a page linking "../support/qel.css", with the title's "-" shown as blanks.
void WriteSchemaPageHead(CStdioFile& file, std::string_view title);
// "</body>" and "</html>".
void WriteSchemaPageTail(CStdioFile& file);

// Writes the page at `path` unless a file is there: `write` fills the whole file. When the page
// cannot be created or written, the file system's message is shown in a message box and the answer
// is Failed (the caller ends the loop writing such pages).
EPageWrite WriteSchemaPage(const std::string& path, const std::function<void(CStdioFile&)>& write);

// `text` with every occurrence of `from` replaced by `to`.
std::string ReplacedChar(std::string_view text, char from, char to);

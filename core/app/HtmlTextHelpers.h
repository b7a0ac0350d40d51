// HtmlTextHelpers.h - plain texts made into the small HTML that notice texts and browser panes show:
// finding web addresses, link elements, and lines written as an HTML fragment file.
//
// Texts are UTF-8; markers are searched byte-wise and case-sensitively ("HTTP://" marks nothing).
// Every link opens in the target window "WndName".
#pragma once

#include <string>
#include <vector>

namespace CPPHtmlStcTool {

// True when `text` holds an address marker: "http://" anywhere, or else "www.". `pos` gets the byte
// index of the first occurrence of the first marker found, -1 when there is none.
bool HasHtmlLink(const std::string& text, int& pos);
bool HasHtmlLink(const std::string& text);
// <a href="ADDRESS" target="WndName">SHOWN</a>. With `addPrefix` set, an address that holds no
// "http://" anywhere gets it in front; the shown text is never changed.
std::string MakeLinkStr(const std::string& address, const std::string& shown, bool addPrefix);
// MakeLinkStr with the address shown as it stands.
std::string AdjustLinkStr(const std::string& address, bool addPrefix);

} // namespace CPPHtmlStcTool

// The text with every web address (from its marker to the next blank or comma, or the end) replaced
// by a link element. Only the first marker kind found is looked for at each step, so a "www."
// address standing before an "http://" one stays plain text.
std::string TransformLinkStr(const std::string& text);

// One line of plain text as HTML: "&", "<", ">" and '"' escaped, every web address linked (it ends
// at the first blank or comma), and the blanks outside the links written "&nbsp;".
std::string HtmlLine(const std::string& line);

// Writes `lines` as an HTML fragment to `path`, replacing the file whole (or leaving it as it was):
// <font style="font-size:12px">, a line feed, each line as HtmlLine followed by "\n<BR>\n", then
// "</font>\n". UTF-8, the program's own text encoding. False, with the reason in `error` when asked,
// when the file cannot be written.
bool StrArr2Html(const std::vector<std::string>& lines, const std::string& path, std::string* error = nullptr);
// The one text as a single line (line feeds inside it are not split).
bool StrArr2Html(const std::string& text, const std::string& path, std::string* error = nullptr);

// TextHelpers.h - splitting, joining and searching texts, formatting numbers for tables and reports,
// and a few file and command-line chores.
//
// Exported helpers that every deliverable calls: the text a number gets here is the text of every
// report table, and the pieces a split yields are what every list reader sees. Texts are UTF-8;
// separators are single ASCII characters, so a multi-byte character is never split, and letter case
// is folded for ASCII letters only.
#pragma once

// Splitting into a list and finding in it (StrToStrArr, StrInStrArr) live in the foundation, where
// the model reads usage lists too.
#include "foundation/StrArr.h"

#include <string>
#include <vector>

class AcGePoint3d;

// The elements joined with the separator between them (none at either end); "" for no elements.
std::string StrArrToStr(const std::vector<std::string>& items, const std::string& sep);
std::string StrArrToStr(const std::vector<std::string>& items, char sep);
// The same, written into `out` (replacing what it held).
void StrArrToStr(std::string& out, const std::vector<std::string>& items, const std::string& sep);

// The words of `text` into `out` (emptied first), in order: runs between blanks or tabs (CT_strnth).
void GetWordArr(std::vector<std::string>& out, const std::string& text);

// Shows one OK message box listing every element on a line of its own, then the count line
// "\n共<n>个！".
void StrXLstMessageBox(const std::vector<std::string>& items);

// An integer as "%d".
std::string DoubleToStr(int value);
// A real with `decimals` decimals (a negative count is 0), rounded as printf does; with `trim` and at
// least one decimal, trailing '0' and then trailing '.' characters are removed (1.5, 3 -> "1.5";
// 2.0, 2 -> "2"; -0.0001, 2 -> "-0"). Always in the C locale.
std::string DoubleToStr(double value, int decimals, bool trim);
// A lone real would quietly pick the integer form above and lose its fraction: not allowed.
std::string DoubleToStr(double value) = delete;
// A real with exactly `decimals` decimals, no trimming (a negative count is 0).
std::string Dbl2Str(double value, int decimals);

// Makes a folder path end with a separator: a backslash is appended unless the path ends with one
// (or with '/', the separator of a POSIX folder such as the installation root); "" becomes "\".
void qelConfirmBackslash(std::string& path);
// Opens the file for writing (Windows-style paths resolved under the installation root), creating it
// empty when it does not exist and never changing an existing one, and closes it. Non-zero when it
// could be opened; 0 when not (missing folder, no permission, a folder of that name).
int qelCreateFile(const std::string& path);
// Deletes the scratch drawing "tmp\tmpdwg.dwg" under the installation root when it exists.
void DeleteTmpFile();

// Prints on the command line a line feed, the label as it stands, then
// " ptt.x = %.3f, ptt.y = %.3f, ptt.z = %.3f\n" with the point's coordinates.
void PrintPt(const AcGePoint3d& pt, const char* label);
void PrintPt(const double pt[3], const char* label);

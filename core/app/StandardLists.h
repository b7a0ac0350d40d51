// StandardLists.h - the check of every standard named in the two standard lists ("TestAllRep").
//
// A list ("SYS\STD\公建标准.lst", "SYS\STD\居建标准.lst", code page 936) names a standard file of
// "SYS\STD\" in the first comma-separated field of each line; empty lines and lines starting with
// ';' are skipped. Each named standard is loaded on its own and put in force for the time of its
// check only; the applied standard is the same afterwards.
#pragma once

#include <string>

// Checks the standards of one list (`listName` under the installation root), writing on the command
// line "\n 未找到文件：" for a missing list (its given name) or standard (the full path),
// "\n 加载文件失败：" for a standard that does not load and "\n 正在解析文件：" for one that does,
// followed by "\n “<short name>”未指定规定性指标的规则文件。" (or 性能指标) for a rule file the standard
// does not name (its full name, else its file name, when it gives no short name).
// A name that leads out of "SYS\STD\" counts as missing. Returns how many standards loaded.
int LoadStandardLists(const std::string& listName);

// "TestAllRep": both lists, the public-building one first.
void TestAllRepCmd();

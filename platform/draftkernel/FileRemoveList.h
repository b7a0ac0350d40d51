// FileRemoveList.h - temporary files that the library removes later (pages written for a browser
// while it may still be showing them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The files to remove, each once, in the order they were first named.
extern std::vector<std::string> g_lstFileRemove;

// Names a file for removal (a path already named is not added again).
void AddFileToRemove(std::string_view path);
// Removes every named file that exists and empties the list; answers how many were removed. Done
// when the program ends, for what is named then.
int RemoveListedFiles();

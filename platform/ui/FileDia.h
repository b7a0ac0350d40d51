// FileDia.h - the architecture library's short file and folder dialogs.
//
// GetFileDia answers the host's normal status (5100) when a file was chosen and its cancel status
// (-5002) otherwise. Mode 0 opens an existing file; mode 1 names a file that may be new (asking
// before replacing one). GetFolderDia answers the chosen folder, or an empty text when cancelled.
// Given a start folder, either dialog takes a relative answer inside it.
#pragma once

#include <string>

class CWnd;

constexpr int kFileDiaConfirmed = 5100;
constexpr int kFileDiaCancelled = -5002;

int GetFileDia(std::string& path, int mode, const char* ext, const char* title, const char* startFolder = nullptr);
std::string GetFolderDia(CWnd* parent, const char* title, const char* startFolder = nullptr);

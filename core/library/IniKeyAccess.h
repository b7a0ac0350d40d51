// IniKeyAccess.h - reading and writing one key of a settings file (ini form, code page 936).
//
// The library editor, the project options and the simulation link keep a few values of their own in
// ini files. Each function answers 1 on success and 0 on failure. The "Qel" forms first find the
// file on the installation's search path (FindFile).
#pragma once

#include <string>

// The key's value into `out`; 0 (and `out` unchanged) when the file, the section or the key is
// missing.
int ReadFromIni(const char* file, const char* section, const char* key, std::string& out);
// Sets the key, creating the section when needed, and writes the file back whole; 0 when the
// section cannot be selected or the file cannot be written.
int WriteToIni(const char* file, const char* section, const char* key, const char* value);
int QelReadFromIni(const char* file, const char* section, const char* key, std::string& out);
int QelWriteToIni(const char* file, const char* section, const char* key, const char* value);

// OfficeErrorBox.cpp - the message box of a word-processor error that is shown and skipped.
#include "writer/OfficeErrorBox.h"

#include "ui/MessageBoxService.h"

void ShowOfficeErrorBox(const std::exception& error) { AfxMessageBox(error.what(), MB_OK); }

// OfficeErrorBox.h - how the writer reports a word-processor error that it does not let end the run.
#pragma once

#include <exception>

// Shows the error's own message in a message box with an OK button.
void ShowOfficeErrorBox(const std::exception& error);

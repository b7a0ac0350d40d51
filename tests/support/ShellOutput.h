// ShellOutput.h - what a command run by the shell prints, for tests that check files with outside
// readers (ImageMagick's identify and convert, rsvg-convert, the programs built here).
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The standard output of `command` run by /bin/sh, whole; empty when it cannot be started.
std::string Shell(const std::string& command);
// The same without the line ends and blanks at its end.
std::string ShellTrimmed(const std::string& command);
// Whether ImageMagick's convert is on the path.
bool HasImageMagickConvert();
// The pixels of a picture file as ImageMagick's convert reads them: red, green and blue (0-255) of
// each pixel, rows from the top; empty when it cannot read the file.
std::vector<int> ReadRgb(const std::string& file);

} // namespace testsupport

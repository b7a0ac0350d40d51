// ReportQrStamp.h - the QR Code stamp of compliance reports.
//
// A report carries a QR Code picture naming the project, the software and its version, and the
// day of the calculation. The picture is written as a 1-bit BMP file under a numbered name,
// "QREncode<n>.bmp", in the application's temporary folder; failures to make it are appended to the
// record "DbgInfo.OIF" in that folder. The project name and the global switch come from the
// foundation's context (foundation/FoundationContext.h), the software's name and version from the
// library settings `archSet`; the clock, the temporary folder and the list of files removed later
// come through SQrStampSource, which the application shell (and tests) may replace.
#pragma once

#include <functional>
#include <string>

// A local civil time (no time zone involved).
struct SQrStampTime {
  int year = 1970;
  int month = 1; // 1..12
  int day = 1;   // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct SQrStampSource {
  // The current local time.
  std::function<SQrStampTime()> now;
  // The application's temporary folder, ending with a separator; with `create` set it is created
  // first when missing.
  std::function<std::string(bool create)> appTmpPath;
  // Registers a file to be removed later (when the suite unloads); may be left empty.
  std::function<void(const std::string& path)> removeLater;
};

// Installs the source; members left empty keep their defaults: the machine's local time, the
// program's temporary folder in the user's cache (GetAppTempFolder), and DraftKernel's list of files
// to remove. Whatever the source,
// the pictures made are removed when the module unloads.
void SetQrStampSource(SQrStampSource source);
// The source in force, defaults filled in.
const SQrStampSource& GetQrStampSource();

// The stamp text: four lines "工程名称:...", "所用软件:...", "软件版本:...", "计算时间:YYYY-MM-DD"
// separated by CR LF. The software is archSet's Chinese and English names joined without separator.
// Empty when no foundation context is installed (the missing provider is reported).
std::string MakeQREncodeInfo();

// Encodes `text` (level M, version 7 or larger when the text needs it, mask 7) and saves it as a
// 1-bit BMP file with 3-pixel modules at `path`; a version 7 symbol gives 159 x 159 pixels. A saved
// file is registered for later removal. Failures are appended to "DbgInfo.OIF". Nonzero when the
// file was written.
int MakeQREncodeBmp(const std::string& text, const std::string& path);

// The path of the stamp picture: the application's temporary folder and "QREncode<n>.bmp" with n the
// picture counter (0 before the first picture). With `bNew` set the folder is created first and the
// counter advances by one.
std::string VeskQREncodeBmpName(bool bNew);

// Makes the stamp picture for the current project under a new number; returns 1 at once when the
// stamp is switched off, else the result of MakeQREncodeBmp; 0 when no foundation context is
// installed (the missing provider is reported).
int VeskMakeQREncodeBmp();

// Deletes the latest stamp picture, when it exists; the counter does not move.
void VeskDelQREncodeBmp();

// ReportQrStamp.cpp - the QR Code stamp of compliance reports: text, numbered picture, failure record.
#include "foundation/ReportQrStamp.h"

#include "foundation/CMonoBitmap.h"
#include "foundation/QrEncoder.h"
#include "foundation/FoundationContext.h"

#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/StrFormat.h"
#include "draftkernel/FileRemoveList.h"
#include "draftkernel/SGlobalSetting.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The number in the current picture's name; never reset while the module is loaded.
int g_iQrPictureCounter = 0;

// The pictures made while the module is loaded: removed when it unloads (at the latest at the end of
// the host), so that no picture outlives the run in the program's temporary folder.
struct SPicturesMade {
  std::vector<std::string> paths;
  ~SPicturesMade() {
    for (const std::string& path : paths) {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  }
} g_picturesMade;

SQrStampTime LocalNow() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// The program's temporary folder in the user's cache: the installation stays unchanged at run time
// (it may be read-only, and shared).
std::string DefaultAppTmpPath(bool create) { return GetAppTempFolder(create); }

SQrStampSource WithDefaults(SQrStampSource s) {
  if (!s.now)
    s.now = LocalNow;
  if (!s.appTmpPath)
    s.appTmpPath = DefaultAppTmpPath;
  if (!s.removeLater)
    s.removeLater = [](const std::string& path) { AddFileToRemove(path); };
  return s;
}

SQrStampSource& Source() {
  static SQrStampSource source = WithDefaults({});
  return source;
}

void RemoveIfPresent(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec); // a missing file is not an error here
}

// Appends one failure record to "DbgInfo.OIF" in the temporary folder. The record is stored in code
// page 936, like the suite's other text files; the file is rewritten whole, so a failed write never
// leaves half a record.
void LogFailure(bool encodeFailed, bool noPicture) {
  const SQrStampTime t = Source().now();
  std::string record = "\n--------------";
  record += StrFormat("%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  record += "-------------------\n文件：";
  record += "VeskModel";
  record += "\n函数：MakeQREncodeBmp(...)\n";
  if (encodeFailed)
    record += "encoder.EncodeData(...) return FALSE\n";
  record += noPicture ? "pBitmap is NULL\n" : "SaveBitmapToFile(...) return FALSE\n";
  record += "\n";
  const std::string path = Source().appTmpPath(true) + "DbgInfo.OIF";
  std::string old;
  if (!ReadFileBytes(path, old))
    old.clear();
  WriteFileAtomic(path, old + Cp936FromUtf8Lossy(record));
}

} // namespace

void SetQrStampSource(SQrStampSource source) { Source() = WithDefaults(std::move(source)); }

const SQrStampSource& GetQrStampSource() { return Source(); }

std::string MakeQREncodeInfo() {
  const IFoundationContext* context = g_FoundationContext.Get("the project name of the QR stamp");
  if (!context)
    return std::string();
  const SQrStampTime t = Source().now();
  const std::string date = StrFormat("%04d-%02d-%02d", t.year, t.month, t.day);
  return StrFormat("工程名称:%s\r\n所用软件:%s\r\n软件版本:%s\r\n计算时间:%s", context->ProjectName(),
                   archSet.m_sNameCn + archSet.m_sNameEn, archSet.m_sVersion, date);
}

int MakeQREncodeBmp(const std::string& text, const std::string& path) {
  QrEncoder encoder;
  const bool encoded = encoder.EncodeData(QrEncoder::kLevelM, 7, true, 7, text, 0);
  const std::unique_ptr<CMonoBitmap> picture = encoder.MakeQrBitmap(3);
  bool saved = false;
  if (picture) {
    saved = picture->SaveBmp(path);
    if (saved && std::find(g_picturesMade.paths.begin(), g_picturesMade.paths.end(), path) == g_picturesMade.paths.end())
      g_picturesMade.paths.push_back(path);
    if (saved && Source().removeLater)
      Source().removeLater(path);
  }
  if (!encoded || !picture || !saved)
    LogFailure(!encoded, !picture);
  return saved ? 1 : 0;
}

std::string VeskQREncodeBmpName(bool bNew) {
  const std::string folder = Source().appTmpPath(bNew);
  if (bNew)
    ++g_iQrPictureCounter;
  return folder + StrFormat("QREncode%d.bmp", g_iQrPictureCounter);
}

int VeskMakeQREncodeBmp() {
  const IFoundationContext* context = g_FoundationContext.Get("the QR stamp switch");
  if (!context)
    return 0;
  if (!context->IsOutputQREncodeBmp())
    return 1;
  const std::string path = VeskQREncodeBmpName(true);
  RemoveIfPresent(path);
  return MakeQREncodeBmp(MakeQREncodeInfo(), path);
}

void VeskDelQREncodeBmp() { RemoveIfPresent(VeskQREncodeBmpName(false)); }

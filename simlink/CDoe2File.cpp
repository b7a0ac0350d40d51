// CDoe2File.cpp - the line writer, the LOADS head blocks and the section keywords of the DOE-2
// input file, and the sizes DOE-2 accepts.
#include "simlink/CDoe2File.h"

#include "simlink/CDoe2.h"
#include "simlink/Doe2Switches.h"

#include "library/IniKeyAccess.h"
#include "settings/CEGlobalSetting.h"
#include "settings/TWorkSet.h"

#include "draftkernel/DelQuote.h"

#include "base/NumberText.h"
#include "base/AdsOut.h"
#include "base/AppPaths.h"
#include "base/Cp936.h"
#include "base/FileIO.h"
#include "base/Text.h"
#include "base/Utf32Text.h"

#include <cstdlib>
#include <ctime>
#include <numbers>

namespace {

// Line lengths are counted in UTF-32 characters, so a Chinese character counts as one here
// whatever its byte length.
constexpr size_t kMaxLine = 80;  // columns DOE-2 reads of a line
constexpr size_t kMaxPiece = 40; // longest continuation piece
// This limits where the separator starts, not where the piece ends: a separator of two characters
// at index 38 fills a piece of exactly 40, one of a single character gives 39.
constexpr size_t kLastCut = 38;  // last index a separator may stand at to end a piece

SDoe2Date LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The first characters of a line, to name it in a message.
std::string LineStart(const std::u32string& line) {
  constexpr size_t kShown = 40;
  return line.size() <= kShown ? Utf8FromUtf32(line) : Utf8FromUtf32(line.substr(0, kShown)) + "…";
}

// A diagnostics level read from "vesk.ini" section "DOE2": the level's name when the value lies in
// 1..maxLevel (a whole number read whole: "2x" is none), else the default.
std::string DiagnosticLevel(const char* key, int maxLevel, const char* fallback) {
  // The order matters, since level n picks entry n-1. With maxLevel 3 the value "3" gives
  // CAUTIONS, while "4" falls back to the default.
  static const char* const kNames[] = {"ERRORS", "WARNINGS", "CAUTIONS", "DEFAULTS", "COMMENTS"};
  std::string value;
  if (!QelReadFromIni("vesk.ini", "DOE2", key, value))
    return fallback;
  int level = 0;
  if (!ParseWholeInt(DelQuote(Trim(value)), level))
    return fallback;
  return level >= 1 && level <= maxLevel ? kNames[level - 1] : fallback;
}

// These kinds switch both the run period and the holiday list to 2013, so the two writers must go
// on asking the same question.
bool Is2013Kind(int kind) { return kind == 24 || kind == 25 || kind == 26; }

} // namespace

CDoe2File::CDoe2File(CDoe2* doe2) : m_pDoe2(doe2), m_clock(LocalToday) {}

// Only the first reason is kept, so the message CreateInputFile prints names the earliest cause
// and not a later consequence.
void CDoe2File::Fail(const std::string& why) {
  if (m_strError.empty())
    m_strError = why;
}

// The conversion is only a trial, made here because the offending line can still be named. The
// buffer stays UTF-8 and takes the line even after a failure; Save does the real conversion and
// refuses once a failure is recorded.
void CDoe2File::Put(const std::string& line) {
  std::string bytes, error;
  if (!Cp936FromUtf8(line, bytes, &error))
    Fail("代码页936无法表示的文字：" + LineStart(Utf32FromUtf8(line)));
  m_text += line;
  m_text += "\r\n";
}

// The result tells only whether the line could be laid out. A character outside code page 936 is
// recorded by Put, and true is still returned.
bool CDoe2File::WriteLine(const std::string& text, const char* sep) {
  if (text.empty()) {
    Put("");
    return true;
  }
  std::u32string rest = Utf32FromUtf8(text);
  // A comment stays one line: a continuation piece would lose its "$" and be read as input.
  if (rest[0] == U'$') {
    if (rest.size() > kMaxLine)
      rest.resize(kMaxLine);
    Put(Utf8FromUtf32(rest));
    return true;
  }
  const std::u32string separator = sep ? Utf32FromUtf8(sep) : std::u32string();
  // Without a separator nothing may be split: 41 to 80 characters go out as one line, more is a
  // failure. Up to 40 characters need no split and fall through to the single piece below.
  if (separator.empty() && rest.size() > kMaxPiece) {
    if (rest.size() <= kMaxLine) {
      Put(text);
      return true;
    }
    Fail("行长超过80个字符：" + LineStart(rest));
    return false;
  }
  // The pieces are collected before any is written, so a line that cannot be split leaves no half
  // statement in the text.
  std::vector<std::u32string> pieces;
  while (rest.size() > kMaxPiece) {
    // Searching from index 1 keeps a leading separator from becoming a piece of its own.
    const size_t first = rest.find(separator, 1);
    if (first == std::u32string::npos) {
      Fail("行长超过40个字符且无处分行：" + LineStart(Utf32FromUtf8(text)));
      return false;
    }
    size_t cut = std::u32string::npos;
    // Takes the last separator that starts at index 38 or before. With commas at 10, 25, 37 and 45
    // in 60 characters the cut is 37: the first piece has 38 characters and the remaining 22 form
    // the last one.
    for (size_t p = first; p != std::u32string::npos && p <= kLastCut; p = rest.find(separator, p + 1))
      cut = p;
    // When even the first separator stands beyond index 38 it is used all the same, and the piece
    // is longer than 40: a comma at 50 gives 51 characters.
    if (cut == std::u32string::npos)
      cut = first;
    // The separator stays at the end of its piece, so the next piece starts with the text after
    // it.
    const size_t end = cut + separator.size();
    pieces.push_back(rest.substr(0, end));
    rest.erase(0, end);
  }
  pieces.push_back(rest);
  for (const std::u32string& piece : pieces)
    Put(Utf8FromUtf32(piece));
  return true;
}

void CDoe2File::WriteBlankLine() { Put(""); }

// Copies finished text line by line without the length limits of WriteLine. Both "\n" and "\r\n"
// endings come out as "\r\n", and empty text adds nothing.
void CDoe2File::WriteRaw(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last)
      end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (last) {
      // Text without a final line end continues on the file's next line.
      std::string bytes;
      if (!Cp936FromUtf8(line, bytes))
        Fail("代码页936无法表示的文字：" + LineStart(Utf32FromUtf8(line)));
      m_text += line;
      break;
    }
    Put(line);
    start = end + 1;
  }
}

bool CDoe2File::Save(const std::string& path) {
  // A recorded failure stops here before the disk is touched, so an incomplete text cannot replace
  // the previous file.
  if (Failed())
    return false;
  std::string bytes, error;
  if (!Cp936FromUtf8(m_text, bytes, &error)) {
    Fail(error);
    return false;
  }
  if (!WriteFileAtomic(path, bytes, &error)) {
    Fail(error);
    return false;
  }
  return true;
}

int CDoe2File::EnergyKind() const {
  TWorkSet* ws = m_pDoe2 ? m_pDoe2->GetWorkSet() : nullptr;
  // 0 is none of the 2013 kinds, so without an engine or working set the 2001 calendar is written.
  return ws ? ws->GetEnType() : 0;
}

// ---- LOADS head ----

void CDoe2File::WriteTitle() {
  const std::string name = m_pDoe2 ? m_pDoe2->GetProjectName() : std::string();
  WriteLine(StrFormat("$ %s.inp   DOE2 Input File", name));
  WriteBlankLine();
  const SDoe2Date today = m_clock ? m_clock() : LocalToday();
  // Two digits each: 5 March 2024 becomes "24.03.05".
  WriteLine(StrFormat("$Created by VESK %02d.%02d.%02d", today.year % 100, today.month, today.day));
  WriteBlankLine();
}

void CDoe2File::WriteLoadsHeader() {
  WriteLine("INPUT LOADS");
  WriteLine("INPUT-UNITS METRIC");
  WriteLine("OUTPUT-UNITS METRIC  ..");
  WriteBlankLine();
}

// WriteInputFile calls this in the LOADS and again in the SYSTEMS section. ABORT accepts levels 1
// to 3, LIST all five.
void CDoe2File::WriteDiagnostics() {
  WriteLine("ABORT " + DiagnosticLevel("中断级别", 3, "ERRORS") + "   ..");
  WriteLine("LIST " + DiagnosticLevel("诊断级别", 5, "WARNINGS") + "   ..");
  WriteBlankLine();
}

void CDoe2File::WriteRunPeriod() {
  WriteLine(Is2013Kind(EnergyKind()) ? "RUN-PERIOD    JAN 1 2013 THRU DEC 31 2013  .."
                                     : "RUN-PERIOD    JAN 1 2001 THRU DEC 31 2001  ..");
  WriteBlankLine();
}

bool CDoe2File::WriteLocation(double northAngle, double latitude, double longitude, double altitude) {
  if (veskSet.IsEchoWeather())
    adsout << "气象数据文件名：" << m_strWeaFile << "\n";
  // The comment is cut to 80 characters when the names are long; the location itself is always
  // written, or DOE-2 would run the building at its default place.
  WriteLine(StrFormat("$Locaiton: City=%s       DateFile=%s", m_strCity, m_strWeaFile));
  WriteLine("BUILDING-LOCATION");
  constexpr double kTwoPi = 2.0 * std::numbers::pi;
  // The azimuth is 90 degrees minus the north angle, brought into one turn: 0 gives 90, and a
  // north angle of pi gives -90, written as 270.
  double a = std::numbers::pi / 2.0 - northAngle;
  // An infinite angle would never leave the loops below, as adding or subtracting a turn does not
  // change it.
  if (std::isfinite(a)) {
    while (a < 0)
      a += kTwoPi;
    while (a > kTwoPi)
      a -= kTwoPi;
  }
  WriteLine(Fmt("  AZIMUTH= %.0f", std::fabs(a) * 180.0 / std::numbers::pi));
  WriteLine("  HOLIDAY = YES");
  // DOE-2 counts western longitudes and time zones as positive, hence the minus before an eastern
  // longitude and the fixed -8 for UTC+8. WriteInputFile ignores the result, but the failure is
  // recorded and found by its final Failed() check.
  if (!WriteLine(Fmt("  LAT=%.2f LON=-%.2f T-Z=-8 ALT=  %.1f   ..", latitude, longitude, altitude)))
    return false;
  WriteBlankLine();
  return true;
}

// The list is one statement over several lines, so the closing ".." must stay on the last line
// only.
void CDoe2File::WriteHolidays() {
  WriteLine("ALT-HOLIDAYS");
  if (Is2013Kind(EnergyKind())) {
    for (const char* line : {" JAN 1", " FEB 11 FEB 12 FEB 13", " APR 4", " MAY 1", " JUN 12", " SEP 19",
                             " OCT 1 OCT 2 OCT 3 .."})
      WriteLine(line);
  } else {
    for (const char* line : {" JAN 1", " FEB 1 FEB 2 FEB 3 FEB 4 FEB 5 FEB 6 FEB 7",
                             " MAY 1 MAY 2 MAY 3 MAY 4 MAY 5 MAY 6 MAY 7",
                             " OCT 1 OCT 2 OCT 3 OCT 4 OCT 5 OCT 6 OCT 7 .."})
      WriteLine(line);
  }
  WriteBlankLine();
}

void CDoe2File::WriteLoadsReport() {
  // The report names YearSchALL1, which WriteInputFile defines later, after the room schedules;
  // both names must stay the same.
  if (ReadBldgHourlyLoadOption()) {
    for (const char* line : {"RB-Bud-Load = REPORT-BLOCK", "   VARIABLE-TYPE = BUILDING", "VARIABLE-LIST = (1,2,19,20) ..",
                             "HR-Bud-Load HOURLY-REPORT", "    REPORT-SCHEDULE = YearSchALL1",
                             "   REPORT-BLOCK = (RB-Bud-Load)", "   .."})
      WriteLine(line);
  }
  std::vector<std::string> lines;
  bool any = false;
  std::string bytes;
  // The report file is in code page 936 and is converted because the text buffer holds UTF-8. A
  // missing file, or one with only blank lines, leads to the built-in report below.
  if (ReadFileBytes(ResolvePath("sys\\LOADS_REPORT.txt"), bytes)) {
    for (std::string line : Split(Utf8FromCp936(bytes), "\n")) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      any = any || !TrimRight(line).empty();
      lines.push_back(std::move(line));
    }
    // The line end of the last line opens no further line.
    if (!lines.empty() && lines.back().empty())
      lines.pop_back();
  }
  if (any) {
    for (const std::string& line : lines)
      WriteLine(line);
  } else {
    // LS-D must stay in this list, as the peak and monthly load readers of CDoe2 take their values
    // from it.
    for (const char* line : {"$Report:", "LOADS-REPORT", "    S (LS-C,LS-D,LS-E,LS-F)", "    V (LV-B,LV-I)", "    .."})
      WriteLine(line);
  }
  WriteBlankLine();
}

// ---- Section keywords ----

void CDoe2File::WriteEnd() { WriteLine("END .."); }

// WriteInputFile closes the section with WriteEnd before each COMPUTE keyword.
void CDoe2File::WriteComputeLoads() {
  WriteLine("COMPUTE LOADS  ..");
  WriteBlankLine();
}

void CDoe2File::WriteInputSystems() {
  WriteLine("INPUT SYSTEMS");
  WriteLine("INPUT-UNITS METRIC");
  WriteLine("OUTPUT-UNITS METRIC ..");
  WriteBlankLine();
}

void CDoe2File::WriteComputeSystems() {
  WriteLine("COMPUTE SYSTEMS  ..");
  WriteBlankLine();
}

void CDoe2File::WriteInputPlant() {
  WriteLine("INPUT PLANT");
  WriteLine("INPUT-UNITS METRIC");
  WriteLine("OUTPUT-UNITS METRIC ..");
  WriteBlankLine();
}

void CDoe2File::WritePlantReport() {
  WriteLine("PLANT-REPORT");
  WriteLine("  HOURLY-DATA-SAVE = FORMATTED");
  // BEPU must stay in this list, because the engine's energy results are read back from that
  // table.
  WriteLine("  S (PS-A,PS-B,PS-C,PS-D,PS-E,PS-F,PS-G,BEPS,BEPU)");
  WriteLine("  ..");
}

void CDoe2File::WriteComputePlant() {
  WriteLine("COMPUTE PLANT  ..");
  WriteBlankLine();
}

void CDoe2File::WriteStop() { WriteLine("STOP .."); }

// ---- Sizes ----

bool CDoe2File::Count(int& counter, int limit, const char* message) {
  // With a limit of 256 the 256th call still succeeds; the 257th prints the message, returns false
  // and leaves the counter at 256. No failure is recorded in the writer, so the caller has to act
  // on the result.
  if (counter < limit) {
    ++counter;
    return true;
  }
  adsout << message;
  return false;
}

bool CDoe2File::CountExtSurface() {
  // The number in the message is plain text and must be changed together with the limit; the same
  // holds for the three counters below.
  return Count(m_nExtSurfCount, kMaxExtSurf, "\n外墙屋顶及挑空楼板个数之和不能超过4096个");
}
bool CDoe2File::CountIntSurface() { return Count(m_nIntSurfCount, kMaxIntSurf, "\n内墙及楼板个数之和不能超过3048个"); }
bool CDoe2File::CountGndSurface() { return Count(m_nGndSurfCount, kMaxGndSurf, "\n地下墙和地面不能超过256个"); }
bool CDoe2File::CountHourlyReport() {
  return Count(m_nHourlyRptCount, kMaxHourlyRpt, "\n房间全年负荷报告不能超过32个");
}

// The thickness is set by the engine's model repair, so it is 0 before that and without an engine.
double CDoe2File::GetSlabThickness() const { return m_pDoe2 ? m_pDoe2->m_dSlabThickness : 0.0; }

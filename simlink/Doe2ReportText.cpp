// Doe2ReportText.cpp - the lines and fields of a DOE-2 result file.
#include "simlink/Doe2ReportText.h"

#include "base/AdsOut.h"
#include "base/ChildProcess.h"
#include "base/Cp936.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Utf32Text.h"

#include <cerrno>
#include <cmath>

namespace {

constexpr size_t kMaxErrorChars = 1023;

} // namespace

bool CReportLines::Open(const std::string& path) {
  m_path = path;
  m_lineNumber = 0;
  m_ended = false;
  errno = 0;
  m_in.open(path, std::ios::binary);
  if (m_in)
    return true;
  const int code = errno != 0 ? errno : ENOENT;
  std::u32string why = Utf32FromUtf8(SystemErrorText(code));
  if (why.size() > kMaxErrorChars)
    why.resize(kMaxErrorChars);
  adsout << "\n无法打开结果文件! error:" << Utf8FromUtf32(why);
  return false;
}

bool CReportLines::Next(std::string& line) {
  if (!std::getline(m_in, m_raw))
    return false;
  ++m_lineNumber;
  m_ended = !m_in.eof();
  if (!m_raw.empty() && m_raw.back() == '\r')
    m_raw.pop_back();
  // Report lines are nearly always plain ASCII, which is the same in both encodings.
  line = IsAscii(m_raw) ? m_raw : Utf8FromCp936(m_raw);
  return true;
}

std::string ReportText(const std::string& line, size_t offset, size_t width) {
  if (IsAscii(line))
    return offset >= line.size() ? std::string() : line.substr(offset, width);
  const std::u32string chars = Utf32FromUtf8(line);
  if (offset >= chars.size())
    return {};
  return Utf8FromUtf32(std::u32string_view(chars).substr(offset, width));
}

namespace {

// The field's number, finite; whether it is one the field could hold as the report prints figures
// is not asked here.
std::optional<double> FieldNumber(const std::string& line, size_t offset, size_t width) {
  double v = 0.0;
  if (!ParseDouble(ReportText(line, offset, width), v) || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The report prints its figures in plain digits: a field `width` characters wide holds no figure of
// that many digits or more before the point ("1e+99" in a 14-character field is none).
bool FitsField(double v, size_t width) { return std::fabs(v) < std::pow(10.0, static_cast<double>(width)); }

} // namespace

std::optional<double> ReportNumber(const std::string& line, size_t offset, size_t width) {
  const std::optional<double> v = FieldNumber(line, offset, width);
  if (!v || !FitsField(*v, width))
    return std::nullopt;
  return v;
}

std::string ReportFieldProblem(const CReportLines& in, const std::string& line, size_t offset, size_t width) {
  const std::string field = TrimBlanks(ReportText(line, offset, width));
  const std::optional<double> v = FieldNumber(line, offset, width);
  return StrFormat(v ? "%s：第%d行：“%s”超出范围" : "%s：第%d行：“%s”不是数字", in.Path(), in.LineNumber(),
                   field.empty() ? std::string("（空白）") : field);
}

std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos)
    return {};
  const size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

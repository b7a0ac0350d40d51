// OfficeTestSupport.cpp - temporary folders, PNG pictures and outside tools for the office tests.
#include "OfficeTestSupport.h"

#include "office/OoxmlPackage.h"

#include "base/FileIO.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace officetest {

TempFolder::TempFolder() {
  std::string tmpl = GetTempFolder() + "officetest-XXXXXX";
  char* made = mkdtemp(tmpl.data());
  m_path = made ? made : "";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  if (!m_path.empty())
    std::filesystem::remove_all(m_path, ec);
}

namespace {
unsigned Crc32(const std::string& data) {
  unsigned crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}
void Be32(std::string& out, unsigned v) {
  for (int s = 24; s >= 0; s -= 8)
    out += static_cast<char>((v >> s) & 0xFF);
}
void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<unsigned>(data.size()));
  const std::string body = std::string(type, 4) + data;
  png += body;
  Be32(png, Crc32(body));
}
} // namespace

std::string MakePng(int width, int height, unsigned rgb) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw += '\0'; // no filter
    for (int x = 0; x < width; ++x) {
      raw += static_cast<char>((rgb >> 16) & 0xFF);
      raw += static_cast<char>((rgb >> 8) & 0xFF);
      raw += static_cast<char>(rgb & 0xFF);
    }
  }
  std::string z = "\x78\x01";
  unsigned a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  for (size_t i = 0; i < raw.size() || i == 0; i += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - i);
    z += static_cast<char>(i + n >= raw.size() ? 1 : 0);
    z += static_cast<char>(n & 0xFF);
    z += static_cast<char>(n >> 8);
    z += static_cast<char>(~n & 0xFF);
    z += static_cast<char>((~n >> 8) & 0xFF);
    z += raw.substr(i, n);
    if (raw.empty())
      break;
  }
  Be32(z, (b << 16) | a);
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  Be32(ihdr, width);
  Be32(ihdr, height);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

int RunCommand(const std::string& command, std::string* output) {
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr)
    return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    if (output)
      output->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HaveProgram(const std::string& name) {
  return RunCommand("command -v " + name + " >/dev/null") == 0;
}

std::string ReadText(const std::string& path) {
  std::string s;
  ReadFileBytes(path, s);
  return s;
}

std::vector<std::string> LintPackage(const std::string& path) {
  std::vector<std::string> failures;
  office::OoxmlPackage pkg;
  std::string error;
  if (!pkg.Load(path, error))
    return {error};
  TempFolder dir;
  int n = 0;
  for (const std::string& part : pkg.PartNames()) {
    if (part.size() < 4 || (part.compare(part.size() - 4, 4, ".xml") != 0 &&
                            part.compare(part.size() - 5, 5, ".rels") != 0))
      continue;
    const std::string file = dir.File("part" + std::to_string(n++) + ".xml");
    WriteFileAtomic(file, *pkg.Part(part));
    std::string out;
    if (RunCommand("xmllint --noout '" + file + "'", &out) != 0)
      failures.push_back(part + ": " + out);
  }
  return failures;
}

} // namespace officetest

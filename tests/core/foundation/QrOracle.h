// QrOracle.h - outside programs that check the QR Code encoder in tests: a decoder and a peer encoder.
//
// zbarimg (zbar-tools) decodes a picture file and prints the symbol's data bytes; qrencode prints the
// module matrix of another, independent encoder. Tests that use them skip when they are missing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qroracle {

inline bool HaveProgram(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Standard output of a shell command (its arguments are our own file names), or nothing on failure.
inline std::optional<std::string> Run(const std::string& command) {
  FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (!pipe)
    return std::nullopt;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
    out.append(buffer, n);
  if (::pclose(pipe) != 0)
    return std::nullopt;
  return out;
}

// The data bytes of the one QR Code symbol in a picture file, exactly as stored in the symbol (no
// guessing of the character set).
inline std::optional<std::string> ZbarDecode(const std::string& picture) {
  return Run("zbarimg -q --raw -Sdisable -Sqrcode.enable -Sbinary '" + picture + "'");
}

// The module matrix (row by row, true = dark) that qrencode makes for the bytes of `textFile` in
// 8-bit mode at level "L", "M", "Q" or "H" with at least version `version`, without margin.
inline std::vector<std::vector<bool>> PeerMatrix(const std::string& textFile, char level, int version) {
  const auto out = Run(std::string("qrencode -8 -l ") + level + " -v " + std::to_string(version) +
                       " -m 0 -t ASCII -o - -r '" + textFile + "'");
  std::vector<std::vector<bool>> rows;
  if (!out)
    return rows;
  size_t start = 0;
  while (start < out->size()) {
    size_t end = out->find('\n', start);
    if (end == std::string::npos)
      end = out->size();
    const std::string line = out->substr(start, end - start);
    if (!line.empty()) {
      std::vector<bool> row;
      for (size_t k = 0; k < line.size(); k += 2)
        row.push_back(line.compare(k, 2, "##") == 0);
      rows.push_back(row);
    }
    start = end + 1;
  }
  for (auto& row : rows)
    row.resize(rows.size(), false); // trailing light modules may be left out
  return rows;
}

// A private scratch folder, removed with the object.
class ScratchDir {
public:
  ScratchDir() {
    char tmpl[] = "/tmp/vesk-qr-XXXXXX";
    if (::mkdtemp(tmpl))
      m_path = std::string(tmpl) + "/";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!m_path.empty())
      std::filesystem::remove_all(m_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

} // namespace qroracle

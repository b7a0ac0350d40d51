// ChartServerHost.cpp - a local process that lets outside programs use the chart server: one
// request per line on standard input, or from the file named as the argument, one answer line each
// on standard output (the requests: CChartHost.h, docs/chartserver-protocol.md).
//
// A request file must be a regular file (a device, a FIFO or a folder is refused), and no request
// line may be longer than kMaxRequestLine bytes, on standard input too: either ends the host with a
// message on standard error and status 2.
#include "CChartHost.h"

#include "base/AdsOut.h"

#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kExitRefused = 2;

// Opens the request file without waiting on a FIFO and only when it is a regular file; -1 with the
// reason otherwise.
int OpenRequestFile(const char* path, std::string& why) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "not a regular file";
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << "usage: ChartServerHost [REQUEST-FILE] (without a file the requests come from standard input)\n"
                 "One request per line (docs/chartserver-protocol.md): load LIBRARY [REGISTRY], create NAME "
                 "PROGID|CLSID,\nwindow NAME W H, call OBJECT MEMBER ARGS..., keep NAME OBJECT MEMBER ARGS..., advance MS, click WINDOW X Y, "
                 "render WINDOW FILE.png|.svg,\nrelease OBJECT, quit.\n";
    return 0;
  }
  // Standard output carries the answers: what the libraries say for the user (a registry file kept
  // aside as unreadable) goes to standard error.
  adsout.SetSink([](std::string_view text) { std::cerr << text << std::flush; });
  // A program that starts the host without a pipe to its input names a file of requests instead.
  std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> file;
  if (argc > 1) {
    std::string why;
    const int fd = OpenRequestFile(argv[1], why);
    if (fd < 0) {
      std::cerr << "ChartServerHost: cannot read " << argv[1] << ": " << why << "\n";
      return kExitRefused;
    }
    file = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in);
  }
  std::streambuf& in = file ? static_cast<std::streambuf&>(*file) : *std::cin.rdbuf();
  CChartHost host(std::cout);
  std::string line;
  int status = 0;
  for (long number = 1;; ++number) {
    const ERequestLine read = ReadRequestLine(in, line);
    if (read == ERequestLine::kEnd)
      break;
    if (read == ERequestLine::kTooLong) {
      std::cerr << "ChartServerHost: request line " << number << " is longer than " << kMaxRequestLine
                << " bytes; no further request is read\n";
      status = kExitRefused;
      break;
    }
    if (!host.Handle(line))
      break;
  }
  host.ReleaseAll();
  std::cout.flush();
  return status;
}

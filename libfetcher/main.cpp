// main.cpp - LibFetcher: keeps a construction library folder in step with its repository.
// A person at the terminal answers the questions; an unattended run takes the safe answers.
#include "core/FetcherApp.h"

#include "ui/CUiTerminalResponder.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::unique_ptr<CUiTerminalResponder> terminal;
  if (::isatty(STDIN_FILENO))
    terminal = std::make_unique<CUiTerminalResponder>(std::cin, std::cout);
  CUiResponderScope scope(terminal.get());
  CFetcherApp app(ec ? std::string() : self.parent_path().string(), MakeFetcherUi());
  return app.Run(std::vector<std::string>(argv + 1, argv + argc));
}

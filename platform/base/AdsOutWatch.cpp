// AdsOutWatch.cpp - notes text written on the command line and passes it on.
#include "base/AdsOutWatch.h"

#include <cstdio>
#include <utility>

AdsOutWatch::AdsOutWatch() {
  m_previous = adsout.SetSink([this](std::string_view text) {
    if (!text.empty())
      m_said = true;
    if (m_previous) {
      m_previous(text);
    } else {
      std::fwrite(text.data(), 1, text.size(), stdout);
      std::fflush(stdout);
    }
  });
}

AdsOutWatch::~AdsOutWatch() { adsout.SetSink(std::move(m_previous)); }

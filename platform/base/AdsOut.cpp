// AdsOut.cpp - the command-line output stream and its capture.
#include "base/AdsOut.h"

#include "base/StrFormat.h"

#include <cstdio>

// Funnels texts and numbers into the string_view operator, which hands them to the installed sink
// or, without one, to stdout. A capture swaps in its own sink and restores the previous one when
// destroyed, so nested captures must end in reverse order.
AdsOut adsout;

AdsOut& AdsOut::operator<<(std::string_view text) {
  if (m_sink) {
    m_sink(text);
  } else {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed on each write, so text does not wait in stdio's buffer.
    std::fflush(stdout);
  }
  return *this;
}

AdsOut& AdsOut::operator<<(int v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(long v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(long long v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(unsigned v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(unsigned long v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(unsigned long long v) { return *this << std::to_string(v); }
AdsOut& AdsOut::operator<<(double v) { return *this << StrFormat("%g", v); }

AdsOut::Sink AdsOut::SetSink(Sink sink) {
  Sink old = std::move(m_sink);
  m_sink = std::move(sink);
  return old;
}

AdsOutCapture::AdsOutCapture() {
  m_previous = adsout.SetSink([this](std::string_view t) { m_text.append(t); });
  ++adsout.m_gathering;
}

AdsOutCapture::~AdsOutCapture() {
  --adsout.m_gathering;
  adsout.SetSink(std::move(m_previous));
}

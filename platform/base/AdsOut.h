// AdsOut.h - the command-line output stream.
//
// Every command writes its progress and messages here, in call order; the host prints them and
// tests capture them. Texts are UTF-8. Integers print in decimal; doubles print with "%g" (six
// significant digits, no trailing zeros), the one rule for numbers streamed without a format.
// Code that needs a fixed number of decimals formats the number itself (FormatFixed, StrFormat).
#pragma once

#include <functional>
#include <string>
#include <string_view>

class AdsOut {
public:
  using Sink = std::function<void(std::string_view)>;

  AdsOut& operator<<(std::string_view text);
  AdsOut& operator<<(const char* text) { return *this << std::string_view(text ? text : ""); }
  AdsOut& operator<<(const std::string& text) { return *this << std::string_view(text); }
  AdsOut& operator<<(char c) { return *this << std::string_view(&c, 1); }
  AdsOut& operator<<(int v);
  AdsOut& operator<<(long v);
  AdsOut& operator<<(long long v);
  AdsOut& operator<<(unsigned v);
  AdsOut& operator<<(unsigned long v);
  AdsOut& operator<<(unsigned long long v);
  AdsOut& operator<<(double v);
  AdsOut& operator<<(bool v) = delete; // ambiguous on a command line: say what is meant

  // Replaces where the text goes (the default writes to stdout) and returns the previous sink.
  Sink SetSink(Sink sink);

  // Whether text written now is gathered by an AdsOutCapture rather than shown as it comes: the
  // capture's owner may show it later, in part, or never (a quiet command's prompts and answers, a
  // test). A message said "once a session" counts as said only when it was shown.
  bool IsGathered() const { return m_gathering > 0; }

private:
  friend class AdsOutCapture;
  Sink m_sink;
  int m_gathering = 0; // the AdsOutCaptures alive
};

extern AdsOut adsout;

// Collects everything written to `adsout` while it lives (tests, and commands whose output is
// gathered before it is shown).
class AdsOutCapture {
public:
  AdsOutCapture();
  ~AdsOutCapture();
  AdsOutCapture(const AdsOutCapture&) = delete;
  AdsOutCapture& operator=(const AdsOutCapture&) = delete;

  const std::string& Text() const { return m_text; }
  void Clear() { m_text.clear(); }

private:
  std::string m_text;
  AdsOut::Sink m_previous;
};

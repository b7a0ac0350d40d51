// AdsOutWatch.h - whether anything was written on the command line while a watch lives.
//
// A layer that reports a failure its callee may already have explained keeps a watch around the
// call and adds its own line only when the callee said nothing: the user reads why once.
#pragma once

#include "base/AdsOut.h"

class AdsOutWatch {
public:
  AdsOutWatch();
  ~AdsOutWatch();
  AdsOutWatch(const AdsOutWatch&) = delete;
  AdsOutWatch& operator=(const AdsOutWatch&) = delete;

  // True once any text was written to `adsout` since the watch began. The text itself goes on to
  // where it went before.
  bool Said() const { return m_said; }

private:
  AdsOut::Sink m_previous;
  bool m_said = false;
};

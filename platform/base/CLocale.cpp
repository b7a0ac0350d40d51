// CLocale.cpp - the one C locale object of the number helpers.
#include "base/CLocale.h"

locale_t CLocaleHandle() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// ContextSlot.h - the run-time link from a lower layer to the layer above it.
//
// A layer that must ask something of a higher one (the current working set, the building model,
// the project's climate) declares an interface and a slot for it; the module that owns the higher
// layer installs its provider once when it loads. A call made while the slot is empty is a fault of
// the program's assembly, not an answer: it is reported through ReportMissingProvider and the
// caller answers its error value (false, null, NaN), never a default that could pass for a result.
#pragma once

#include <string>
#include <string_view>

// Reports that `what` was asked of the context `context` while no provider was installed. The
// report goes to the handler in force; the default handler writes one line to standard error.
void ReportMissingProvider(std::string_view context, std::string_view what);

// How missing providers are reported. Test programs install a handler that fails the running test,
// so that a missing provider cannot go unnoticed; tests of the error path catch the report instead.
using MissingProviderHandler = void (*)(const std::string& message);
// Installs `handler` (null: the default) and returns the previous one.
MissingProviderHandler SetMissingProviderHandler(MissingProviderHandler handler);
// How many providers were reported missing since the program started.
long MissingProviderCount();

// One slot holding the provider of interface I. Install returns the previous provider so that a
// caller (a test) can put it back.
template <class I>
class TContextSlot {
public:
  explicit constexpr TContextSlot(const char* name) : m_name(name) {}

  I* Install(I* provider) {
    I* old = m_provider;
    m_provider = provider;
    return old;
  }
  I* Provider() const { return m_provider; }
  // The provider, or null after reporting that `what` was asked of an empty slot.
  I* Get(std::string_view what) const {
    if (!m_provider)
      ReportMissingProvider(m_name, what);
    return m_provider;
  }

private:
  const char* m_name;
  I* m_provider = nullptr;
};

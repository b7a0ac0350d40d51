// ModelModes.h - the process-wide switches that change how the model's elements count.
//
// Each is 0 at load. A check item or a space attribute sets one for one computation and restores it
// afterwards; CModelModeGuard does both, on every way out of the scope.
#pragma once

#include <type_traits>
#include <utility>

extern int g_nClosedBalcMode;        // 1: closed-balcony walls count for window area
extern int g_nCalWinMode;            // 1: walls next to unheated balconies do not count for window area
extern int g_iBayWinAreaMode;        // 1, 2, 3: which bay-window parts count for window area
extern int g_iBaySideWinMode;        // 1: bay side windows are left out of window sums
extern int g_nBayWinSelfMode;        // 1, 2: only bays with / without side windows
extern int g_iBayWinMode;          // windows in the means: 1 bay-window parts left out, 2 only they (no dormers)
extern int g_iBaySlabMode;         // walls and slabs in the means: 1 bay parts left out, 2 only they (no dormers)
extern int g_nDepartWallMode;        // partition-wall counting mode of the K sums
extern int g_nCalUnHeatSpcTopFlrMode; // top floors of unheated spaces in the K sums
extern int g_iStairMode;             // stair spaces in the window sums
extern int g_iAddExtWinKMode;        // exterior window K items
extern int g_iSpcAreaMode;           // space area mode of the space attributes
extern int g_nSideBayWinOriMode;     // 1: side bay windows take the wall's orientation
extern int g_iBalcExtWallMode;       // balcony exterior wall mode
extern int g_iSkipBalcWallArea;      // 1: walls next to unheated balconies add no construction area

// Sets a switch for the lifetime of the guard and puts the old value back when it ends. The
// switch is a variable (the modes above; the type follows it, int unless told), or a value behind
// accessors (the applied standard's settings): then `set` takes the new value now and the old
// value at the end.
template <class T = int>
class CModelModeGuard {
public:
  using Setter = void (*)(const T&);

  CModelModeGuard(T& mode, std::type_identity_t<T> value) : m_pMode(&mode), m_old(mode) { mode = std::move(value); }
  CModelModeGuard(std::type_identity_t<T> old, Setter set, std::type_identity_t<T> value)
      : m_set(set), m_old(std::move(old)) {
    m_set(value);
  }
  ~CModelModeGuard() {
    if (m_pMode)
      *m_pMode = std::move(m_old);
    else
      m_set(m_old);
  }
  CModelModeGuard(const CModelModeGuard&) = delete;
  CModelModeGuard& operator=(const CModelModeGuard&) = delete;

private:
  T* m_pMode = nullptr;
  Setter m_set = nullptr;
  T m_old;
};

// Puts every switch back to 0 (test fixtures; a model computation never needs it).
void ResetModelModes();
// True when every switch is 0 (the process-state check of the tests).
bool ModelModesAtRest();

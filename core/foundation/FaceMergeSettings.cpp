// FaceMergeSettings.cpp - the module-wide settings of face merging.
#include "foundation/FaceMergeSettings.h"

#include <numbers>

double g_dMinFacetHeight = 5000.0;
double g_dMinFacetAngle = 2.0 * std::numbers::pi / 180.0;
bool g_bMergeFacesOld = false;

bool FlipMergeFacesOld() {
  g_bMergeFacesOld = !g_bMergeFacesOld;
  return g_bMergeFacesOld;
}

// SEExtShading.h - the external shading device of a window in the model: its kind and the values of
// the three kinds of device (slab, louver, user-entered coefficients), the name of the shading
// record it was taken from, the movable flag and the distance from the glass to the wall's outer
// face.
//
// The device lives with the property records because the window's shading record is one (it
// derives from it and hands its values over with CopyTo); the model's windows own copies. The
// kinds are exclusive by the kind; the parts of the other kinds keep whatever they held.
#pragma once

#include "records/CPrShutterShading.h"
#include "records/CPrSlabShading.h"
#include "records/CPrUserInputShading.h"

#include <string>

class SEExtShading {
public:
  enum ShadingType : int { kNone = 0, kSlab = 1, kShutter = 2, kUserInput = 3 };

  SEExtShading() = default;
  explicit SEExtShading(ShadingType kind) : Type(kind) {}
  explicit SEExtShading(const SESlabShading& slab) { SetShading(slab); }
  explicit SEExtShading(const SEShutterShading& shutter) { SetShading(shutter); }
  explicit SEExtShading(const SEUserInputShading& user) { SetShading(user); }
  SEExtShading(const SEExtShading&) = default;
  SEExtShading& operator=(const SEExtShading&) = default;
  virtual ~SEExtShading() = default;

  ShadingType GetShadingType() const { return Type; }
  void SetShadingType(ShadingType k) { Type = k; }
  // No device: kind none, not movable, no glass distance.
  void Clear() {
    Type = kNone;
    Acti = 0;
    m_dGlsDistExt = 0.0;
  }
  // A slab whose glass sits back from the wall's outer face reaches that much further: the glass
  // distance (above 1e-5) is added to the overhang's and the fins' projections (where each is
  // above -1e-5) and taken off the device, unless the standard keeps the distance apart (second
  // extension flag 8). Other kinds are left unchanged.
  void AdjustByGlsDistExt();
  // Scales every length of the device by f (drawing millimetres to metres: 0.001): the slab's
  // projections, distances and baffle height, the louver's blade lengths, spacing and equivalent
  // projection, and the glass distance. Transmittances, counts and coefficients stay.
  void UnitConvert(double f);
  // The part of that kind (the balcony flag of a slab included) and the kind.
  void SetShading(const SESlabShading& slab) {
    static_cast<SESlabShading&>(Slab) = slab;
    Type = kSlab;
  }
  void SetShading(const SEShutterShading& shutter) {
    static_cast<SEShutterShading&>(Shutter) = shutter;
    Type = kShutter;
  }
  void SetShading(const SEUserInputShading& user) {
    static_cast<SUserInputShading&>(UserInput) = user;
    Type = kUserInput;
  }

  // Zeroes the six values of a slab device (projections, distances, baffle height and its
  // transmittance): what is left of a slab when only the glass set-back will shade the window.
  static void ClearExtShadingData(SESlabShading& slab);

  ShadingType Type = kNone;
  CPrSlabShading Slab;           // valid for kSlab
  CPrShutterShading Shutter;     // valid for kShutter
  CPrUserInputShading UserInput; // valid for kUserInput
  std::string Name;              // the shading record's name
  int Acti = 0;                  // not 0: movable shading
  double m_dGlsDistExt = 0.0;    // glass to the wall's outer face, millimetres
};

// SEExtShading.h - the external shading device of a window in the model: its kind, the slab's
// balcony flag, the user-entered coefficients, the name, the movable flag and the glass distance.
//
// The values the window's own rules read; the device formulas and the full slab and louver
// parameter sets join this class where the shading records and the solar calculations live.
#pragma once

#include <string>

class SEExtShading {
public:
  enum ShadingType : int { kNone = 0, kSlab = 1, kShutter = 2, kUserInput = 3 };

  // Shading coefficients entered by the user (dimensionless, 0 to 1).
  struct UserInputPart {
    double SummerSC = 1.0;
    double WinterSC = 1.0;
    int IfAllCover = 0;        // not 0: the shading covers the whole window
    double Transparency = 0.0; // solar transmittance of the (movable) shading
    std::string Desc;
    std::string ManuInfo;
    double GetSummerSC() const { return SummerSC; }
    double GetWinterSC() const { return WinterSC; }
  };
  struct SlabPart {
    int BalcShad = 0; // not 0: the overhang is formed by a balcony
  };

  SEExtShading() = default;
  explicit SEExtShading(ShadingType kind) : Type(kind) {}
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

  ShadingType Type = kNone;
  SlabPart Slab;
  UserInputPart UserInput;
  std::string Name;           // the shading record's name
  int Acti = 0;               // not 0: movable shading
  double m_dGlsDistExt = 0.0; // glass to the wall's outer face, millimetres
};

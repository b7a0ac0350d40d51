// TMultiMat.h - the layers of a construction, from the outer surface (first) to the inner surface
// (last).
//
// The make-up text joins the layer texts with ",". The thermal sums follow GB 50176: R = Σ d/λ,
// D = Σ R·S, vapour resistance H = Σ d/μ; K = 1 / (R + Ri + Re).
#pragma once

#include "foundation/List.h"
#include "library/TMatLayer.h"

#include <string>

class CMapId2Mat;
class TMatLib;

class TMultiMat : public List<TMatLayer> {
public:
  TMultiMat() = default;
  // The copied layers refer to the same materials without owning them.
  TMultiMat(const TMultiMat& other);
  TMultiMat& operator=(const TMultiMat& other);
  ~TMultiMat() override = default;

  // Moves layer `from` before the layer at index `to` (to = length: to the end) by relinking, so
  // that a layer keeps owning its material; false, nothing moved, as the list template's Move.
  bool Move(long from, long to) override;
  // Reverses the layers from..to (to = -1: the last) by relinking; a range outside the list
  // changes nothing.
  void Reverse(long from = 0, long to = -1);

  // Empties the list, then appends a layer per comma-separated piece (a text without "*" leaves
  // the list empty). A layer whose thickness or factor is not one finite number refuses the whole
  // text: false, the list unchanged and `refusal` naming the text, the layer and the part.
  bool Init(const std::string& text, std::string* refusal = nullptr);
  void Format(std::string& text) const;
  std::string Format() const;

  // Links every layer to the material of its id (copy flag: take private clones). True when every
  // layer found its material (true for no layers). A layer whose id is empty or not a whole
  // decimal number is never linked: it names no material.
  bool FindMatPtrIn(TMatLib& lib, bool copy);
  bool FindMatPtrIn(const CMapId2Mat& map, bool copy);
  // Gives every layer a private copy of its material; false when some layer has none.
  bool ObtainMats();
  void SetAutoDelMat(bool owns);
  // Folds every correction factor into a library material ("%s_%d" clones added to `lib`).
  void MakeAdjustEqualTo1(TMatLib& lib);

  // Total thickness (mm).
  int TolThick() const;
  // Weight per area (kg/m²).
  double CalcWeightPerArea() const;
  // The thickest layer (the first of equal ones); null without layers.
  TMatLayer* GetMaxThickLay();
  // Some layer's id, read as an integer, equals `matId`.
  bool GetMatIdUsed(int matId) const;

  // Sums over the layers: R (m²·K/W), H, D.
  double CalR() const;
  double CalH() const;
  double CalInertiaIndex() const;
  // R and H of the layers m and after (towards the inner surface); H of the layers before m.
  double CalR1m(long m) const;
  double CalH1m(long m) const;
  double CalHme(long m) const;
  // K (W/(m²·K)) with the given surface resistances; 0 when the total R is at most 1e-9.
  double CalUValue(double rIn, double rOut) const;
  // The vapour resistance needed on the inner side of layer m so that its moisture gain over a
  // heating period stays within the allowed increment (GB 50176 condensation check). Pi, Pe:
  // indoor and outdoor vapour pressure; Z: days of the heating period; Psc: saturation pressure at
  // the condensation interface; dw: allowed moisture increase (% by weight).
  double CalH1mNeed(long m, double Pi, double Pe, double Z, double Psc, double dw) const;
  // Scales all thicknesses until the layers' R is within 0.001 of `r` (at most four passes); false
  // when the current R is below 1e-6.
  bool SetR(double r);

private:
  template <class F> void ForEach(F f) const {
    for (TMatLayer* p = GetFirst(); p; p = GetNext(p))
      f(*p);
  }
};

// True when an id text can name a material: non-empty decimal digits.
bool IsMaterialIdText(const std::string& id);

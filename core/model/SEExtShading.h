// SEExtShading.h - the external shading device of a window in the model.
//
// Holds the device's kind here; the slab, louver and user-input values and the shading
// computations join this class where the shading coefficients are built.
#pragma once

class SEExtShading {
public:
  enum ShadingType : int { kNone = 0, kSlab = 1, kShutter = 2, kUserInput = 3 };

  SEExtShading() = default;
  explicit SEExtShading(ShadingType kind) : m_kind(kind) {}
  SEExtShading(const SEExtShading&) = default;
  SEExtShading& operator=(const SEExtShading&) = default;
  virtual ~SEExtShading() = default;

  ShadingType GetShadingType() const { return m_kind; }
  void SetShadingType(ShadingType k) { m_kind = k; }

private:
  ShadingType m_kind = kNone;
};

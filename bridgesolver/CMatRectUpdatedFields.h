// CMatRectUpdatedFields.h - which fields of a material rectangle an edit changed, so that the
// rectangles around it can follow.
#pragma once

class CMatRectUpdatedFields {
public:
  CMatRectUpdatedFields() = default;
  CMatRectUpdatedFields(const CMatRectUpdatedFields&) = default;
  CMatRectUpdatedFields& operator=(const CMatRectUpdatedFields&) = default;
  virtual ~CMatRectUpdatedFields() = default;

  // Clears the twelve flags.
  void Reset();
  // True when none of the twelve is set.
  bool IsEmpty() const;

  unsigned Conductivity : 1 = 0;
  unsigned MatName : 1 = 0;
  unsigned HatchPattern : 1 = 0;
  unsigned SizeX : 1 = 0;
  unsigned SizeY : 1 = 0;
  unsigned BottomBound : 1 = 0;
  unsigned TopBound : 1 = 0;
  unsigned LeftBound : 1 = 0;
  unsigned RightBound : 1 = 0;
  unsigned UnitX : 1 = 0;
  unsigned UnitY : 1 = 0;
  unsigned HumiConduct : 1 = 0;
};

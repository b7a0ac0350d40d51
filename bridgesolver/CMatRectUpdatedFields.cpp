// CMatRectUpdatedFields.cpp - the changed-field flags of a material rectangle edit.
#include "CMatRectUpdatedFields.h"

void CMatRectUpdatedFields::Reset() {
  Conductivity = MatName = HatchPattern = SizeX = SizeY = 0;
  BottomBound = TopBound = LeftBound = RightBound = 0;
  UnitX = UnitY = HumiConduct = 0;
}

bool CMatRectUpdatedFields::IsEmpty() const {
  return !(Conductivity || MatName || HatchPattern || SizeX || SizeY || BottomBound || TopBound || LeftBound ||
           RightBound || UnitX || UnitY || HumiConduct);
}

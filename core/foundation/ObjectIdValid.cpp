// ObjectIdValid.cpp - whether an object id still names a live object of a drawing.
#include "foundation/ObjectIdValid.h"

bool IsIdValid(AcDbObjectId id) { return !id.isNull() && id.isValid() && !id.isErased(); }

// DbItemFiling.h - filing lists of typed items through the binary filer (for proxies' copies).
#pragma once

#include "cad/AcDbResValue.h"
#include "cad/AcadErrorStatus.h"

#include <vector>

class AcDbDwgFiler;

Acad::ErrorStatus DbWriteItems(AcDbDwgFiler* filer, const std::vector<AcDbResValue>& items);
Acad::ErrorStatus DbReadItems(AcDbDwgFiler* filer, std::vector<AcDbResValue>& items);

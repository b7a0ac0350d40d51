// CSNumLogic.h - the numeric edit logic under the name the grid cell editors derive from.
//
// The same fields, hooks and behaviour as CNumLogic; a separate name so that the grid's editors and
// the edit fields of dialogs can be told apart.
#pragma once

#include "foundation/CNumLogic.h"

class CSNumLogic : public CNumLogic {
public:
  using CNumLogic::CNumLogic;
};

// CSCellEdit.cpp - the edit-box cell editor (all in its header; this unit keeps the pair).
#include "draftkernel/CSCellEdit.h"

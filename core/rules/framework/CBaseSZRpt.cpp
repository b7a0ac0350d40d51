// CBaseSZRpt.cpp - the slot of the city report object.
#include "rules/framework/CBaseSZRpt.h"

CBaseSZRpt::~CBaseSZRpt() = default;

CBaseSZRpt* g_pSZRptObj = nullptr;

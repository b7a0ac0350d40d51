// CDoPMJTCls.cpp - the report hook's base class and its global pointer.
#include "foundation/CDoPMJTCls.h"

CDoPMJTCls* g_pDoPMJT = nullptr;

CDoPMJTCls::~CDoPMJTCls() = default;

void CDoPMJTCls::Do() {}

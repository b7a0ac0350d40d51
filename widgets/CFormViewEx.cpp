// CFormViewEx.cpp - the run-time class of the form view base.
#include "CFormViewEx.h"

IMPLEMENT_DYNAMIC(CFormViewEx, CFormView)

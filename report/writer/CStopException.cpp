// CStopException.cpp - the user-break exception of report runs.
#include "writer/CStopException.h"

CStopException::~CStopException() = default;

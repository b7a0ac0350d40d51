// CAcUiTab.h - the plug-ins' tab control of a host tabbed dialog.
#pragma once

#include "ui/CAdUiTab.h"

class CAcUiTab : public CAdUiTab {};

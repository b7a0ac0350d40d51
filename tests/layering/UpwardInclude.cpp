// UpwardInclude.cpp - a foundation file that includes a settings header: it must not compile.
#include "foundation/DList.h"
#include "settings/CEGlobalSetting.h"

int ProbeUpward() { return veskSet.IsOutputQREncodeBmp(); }

// SEWinRadCalcPara.cpp - the default periods of a window irradiation run.
#include "model/SEWinRadCalcPara.h"

#include "foundation/CivilTime.h"

SEWinRadCalcPara::SEWinRadCalcPara()
    : m_tSummerStart(CivilSeconds(2014, 6, 1, 0, 0, 0)), m_tSummerEnd(CivilSeconds(2014, 8, 31, 23, 59, 59)),
      m_tWinterStart(CivilSeconds(2014, 11, 1, 0, 0, 0)), m_tWinterEnd(CivilSeconds(2014, 3, 31, 23, 59, 59)) {}

// GetRealWithDefault.cpp - the prompt with the current value as default.
#include "model/GetRealWithDefault.h"

#include "cad/EdPrompts.h"

#include "base/AdsOut.h"

int GetRealWithDefault(const char* prompt, double& value, int initFlags) {
  adsout << prompt << "<" << value << ">:";
  acedInitGet(initFlags);
  double answer = value;
  const int rc = acedGetReal("", &answer);
  if (rc == RTNORM)
    value = answer;
  return rc;
}

// EdPrompts.cpp - command-line prompts answered by the responder.
#include "cad/EdPrompts.h"

#include "cad/EdKeywords.h"
#include "cad/EdResponder.h"

#include "base/AdsOut.h"
#include "base/NumberText.h"
#include "base/StrFormat.h"
#include "base/Text.h"

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <functional>

namespace {

// Controls of the next prompt (acedInitGet) and the answer of the last keyword.
int g_initFlags = 0;
std::string g_initKeywords;
std::string g_lastInput;
double g_lastPoint[3] = {0.0, 0.0, 0.0};
bool g_breakRequested = false;

struct InitState {
  int flags;
  EdKeywords keywords;
};

// Takes the controls of acedInitGet: they serve one prompt.
InitState TakeInit() {
  InitState s{g_initFlags, EdKeywords(g_initKeywords)};
  g_initFlags = 0;
  g_initKeywords.clear();
  return s;
}

bool ParseNumber(std::string_view text, double& out) {
  double v = 0.0;
  if (!ParseDouble(text, v) || !std::isfinite(v))
    return false;
  out = v;
  return true;
}

// "x,y", "x,y,z" or "@dx,dy[,dz]" (relative to `base`).
bool ParsePoint(std::string_view text, const double* base, double out[3]) {
  std::string t = Trim(text);
  bool relative = false;
  if (!t.empty() && t[0] == '@') {
    relative = true;
    t.erase(0, 1);
  }
  const std::vector<std::string> parts = Split(t, ",", true);
  if (parts.size() < 2 || parts.size() > 3)
    return false;
  double v[3] = {0.0, 0.0, 0.0};
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (!ParseNumber(parts[i], v[i]))
      return false;
  for (int i = 0; i < 3; ++i)
    out[i] = relative ? base[i] + v[i] : v[i];
  return true;
}

enum class Parsed { kValue, kInvalid, kRefused };

// The shared loop of every prompt: prints the prompt, reads answers until one fits. `parse` turns
// a non-empty answer that is no keyword into a value, or says why not.
int Ask(EdAskKind kind, const char* prompt, const InitState& init, const char* invalidMessage,
        const std::function<Parsed(const std::string&, std::string& why)>& parse) {
  const std::string text = prompt ? prompt : "";
  adsout << text;
  for (;;) {
    std::string answer;
    if (!EdAsk(kind, text, answer)) {
      EdNoteCancel();
      return RTCAN;
    }
    if (answer == kEdCancelAnswer) {
      adsout << "*取消*\n";
      EdNoteCancel();
      return RTCAN;
    }
    const std::string trimmed = Trim(answer);
    std::string why;
    if (trimmed.empty()) {
      if (!(init.flags & RSG_NONULL))
        return RTNONE;
      why = "需要输入值。";
    } else {
      std::string global;
      if (init.keywords.Match(trimmed, &global) >= 0) {
        g_lastInput = global;
        return RTKWORD;
      }
      const Parsed p = parse(answer, why);
      if (p == Parsed::kValue)
        return RTNORM;
      if (p == Parsed::kInvalid) {
        if (init.flags & RSG_OTHER) {
          g_lastInput = answer;
          return RTKWORD;
        }
        why = invalidMessage;
      }
    }
    adsout << "\n" << why << "\n" << text;
  }
}

// Checks the sign rules of acedInitGet for a number.
Parsed CheckSign(double v, int flags, std::string& why) {
  if ((flags & RSG_NOZERO) && v == 0.0) {
    why = "值必须非零。";
    return Parsed::kRefused;
  }
  if ((flags & RSG_NONEG) && v < 0.0) {
    why = "值不能为负。";
    return Parsed::kRefused;
  }
  return Parsed::kValue;
}

// Copies a text into a caller's buffer, never splitting a UTF-8 character.
int CopyOut(const std::string& text, char* result, std::size_t bufLen) {
  if (!result || bufLen == 0)
    return RTERROR;
  std::size_t n = text.size();
  int status = RTNORM;
  if (n >= bufLen) {
    n = bufLen - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
      --n;
    status = RTINPUTTRUNCATED;
  }
  std::memcpy(result, text.data(), n);
  result[n] = '\0';
  return status;
}

} // namespace

int acedInitGet(int flags, const char* keywords) {
  g_initFlags = flags;
  g_initKeywords = keywords ? keywords : "";
  return RTNORM;
}

int acedGetPoint(const ads_point basePoint, const char* prompt, ads_point result) {
  const InitState init = TakeInit();
  if (!result)
    return RTERROR;
  const double* base = basePoint ? basePoint : g_lastPoint;
  double p[3];
  const int rc = Ask(EdAskKind::kPoint, prompt, init, "需要点或选项关键字。",
                     [&](const std::string& a, std::string&) {
                       return ParsePoint(a, base, p) ? Parsed::kValue : Parsed::kInvalid;
                     });
  if (rc == RTNORM) {
    for (int i = 0; i < 3; ++i)
      result[i] = g_lastPoint[i] = p[i];
  }
  return rc;
}

int acedGetCorner(const ads_point basePoint, const char* prompt, ads_point result) {
  if (!basePoint) {
    TakeInit();
    return RTERROR;
  }
  return acedGetPoint(basePoint, prompt, result);
}

int acedGetDist(const ads_point basePoint, const char* prompt, ads_real* result) {
  const InitState init = TakeInit();
  if (!result)
    return RTERROR;
  double d = 0.0;
  bool needSecond = false;
  double first[3];
  const double* base = basePoint ? basePoint : g_lastPoint;
  const int rc = Ask(EdAskKind::kDistance, prompt, init, "需要距离、两点或选项关键字。",
                     [&](const std::string& a, std::string& why) {
                       if (ParseNumber(a, d))
                         return CheckSign(d, init.flags, why);
                       double p[3];
                       if (!ParsePoint(a, base, p))
                         return Parsed::kInvalid;
                       if (!basePoint) {
                         std::memcpy(first, p, sizeof first);
                         needSecond = true;
                         return Parsed::kValue;
                       }
                       const double dz = (init.flags & RSG_2D) ? 0.0 : p[2] - basePoint[2];
                       d = std::sqrt((p[0] - basePoint[0]) * (p[0] - basePoint[0]) +
                                     (p[1] - basePoint[1]) * (p[1] - basePoint[1]) + dz * dz);
                       return CheckSign(d, init.flags, why);
                     });
  if (rc == RTNORM && needSecond) {
    double second[3];
    acedInitGet(RSG_NONULL | (init.flags & RSG_2D));
    const int rc2 = acedGetPoint(first, "\n指定第二点: ", second);
    if (rc2 != RTNORM)
      return rc2;
    const double dz = (init.flags & RSG_2D) ? 0.0 : second[2] - first[2];
    d = std::sqrt((second[0] - first[0]) * (second[0] - first[0]) +
                  (second[1] - first[1]) * (second[1] - first[1]) + dz * dz);
  }
  if (rc == RTNORM)
    *result = d;
  return rc;
}

int acedGetReal(const char* prompt, ads_real* result) {
  const InitState init = TakeInit();
  if (!result)
    return RTERROR;
  double v = 0.0;
  const int rc = Ask(EdAskKind::kReal, prompt, init, "需要数值或选项关键字。",
                     [&](const std::string& a, std::string& why) {
                       return ParseNumber(a, v) ? CheckSign(v, init.flags, why) : Parsed::kInvalid;
                     });
  if (rc == RTNORM)
    *result = v;
  return rc;
}

int acedGetInt(const char* prompt, int* result) {
  const InitState init = TakeInit();
  if (!result)
    return RTERROR;
  int v = 0;
  const int rc = Ask(EdAskKind::kInt, prompt, init, "需要整数值或选项关键字。",
                     [&](const std::string& a, std::string& why) {
                       return ParseInt(a, v) ? CheckSign(v, init.flags, why) : Parsed::kInvalid;
                     });
  if (rc == RTNORM)
    *result = v;
  return rc;
}

int acedGetString(int crOnly, const char* prompt, std::string& result) {
  TakeInit();
  const std::string text = prompt ? prompt : "";
  adsout << text;
  std::string answer;
  if (!EdAsk(EdAskKind::kString, text, answer)) {
    EdNoteCancel();
    return RTCAN;
  }
  if (answer == kEdCancelAnswer) {
    adsout << "*取消*\n";
    EdNoteCancel();
    return RTCAN;
  }
  if (!crOnly) {
    const std::size_t blank = answer.find(' ');
    if (blank != std::string::npos)
      answer.erase(blank);
  }
  result = answer;
  return RTNORM;
}

int acedGetString(int crOnly, const char* prompt, char* result, std::size_t bufLen) {
  std::string text;
  const int rc = acedGetString(crOnly, prompt, text);
  if (rc != RTNORM)
    return rc;
  return CopyOut(text, result, bufLen);
}

int acedGetKword(const char* prompt, std::string& result) {
  const InitState init = TakeInit();
  if (init.keywords.Empty() && !(init.flags & RSG_OTHER))
    return RTERROR;
  const int rc = Ask(EdAskKind::kKeyword, prompt, init, "无效的选项关键字。",
                     [](const std::string&, std::string&) { return Parsed::kInvalid; });
  if (rc == RTKWORD) {
    result = g_lastInput;
    return RTNORM;
  }
  return rc;
}

int acedGetKword(const char* prompt, char* result, std::size_t bufLen) {
  std::string text;
  const int rc = acedGetKword(prompt, text);
  if (rc != RTNORM)
    return rc;
  return CopyOut(text, result, bufLen);
}

int acedGetInput(std::string& result) {
  result = g_lastInput;
  return RTNORM;
}

std::string EdTakeInitKeywords() {
  std::string list = g_initKeywords;
  TakeInit();
  return list;
}

void EdSetLastInput(std::string_view text) { g_lastInput = text; }

int acedGetInput(char* result, std::size_t bufLen) { return CopyOut(g_lastInput, result, bufLen); }

int acedUsrBrk() {
  if (g_breakRequested) {
    g_breakRequested = false;
    return 1;
  }
  EdResponder* r = EdCurrentResponder();
  return (r && r->TakeBreak()) ? 1 : 0;
}

void EdRequestBreak() { g_breakRequested = true; }

int acedPrompt(const char* text) {
  adsout << (text ? text : "");
  return RTNORM;
}

int acutPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = StrFormatV(format, args);
  va_end(args);
  adsout << text;
  return RTNORM;
}

void EdLastPoint(ads_point result) {
  for (int i = 0; i < 3; ++i)
    result[i] = g_lastPoint[i];
}

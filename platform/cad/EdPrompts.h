// EdPrompts.h - the host's command-line prompts: points, corners, distances, numbers, texts and
// keywords, the input controls that apply to the next prompt, user break and command-line output.
//
// Every prompt prints its text on the command line and reads one answer from the responder
// (EdResponder.h). Results are the host's status codes: RTNORM (5100) a value, RTNONE (5000) Enter,
// RTCAN (-5002) cancel ("^C", or no answer left), RTKWORD (-5005) a keyword (its text from
// acedGetInput), RTERROR (-5001) a call the host cannot serve. An answer that does not fit (a word
// where a number is wanted, zero where acedInitGet refused it) prints why and asks again, as the
// host's command line does. Points are answered "x,y" or "x,y,z" in the current user coordinate
// system (drawing units, mm) or "@dx,dy[,dz]" relative to the base point (else the last point).
#pragma once

#include "cad/EdCodes.h"

#include <cstddef>
#include <string>
#include <string_view>

// Sets the input controls (RSG_* bits) and the keyword list for the next prompt only. The list
// holds keywords separated by blanks; a keyword's leading capitals are the shortest answer that
// selects it ("Avg": "A", "av", "avg"); "local_global" gives a keyword a second, global name, and a
// lone "_" makes the keywords after it the global names of those before. Returns RTNORM.
int acedInitGet(int flags, const char* keywords = nullptr);

int acedGetPoint(const ads_point basePoint, const char* prompt, ads_point result);
// The opposite corner of a rectangle whose first corner is `basePoint` (required).
int acedGetCorner(const ads_point basePoint, const char* prompt, ads_point result);
// A distance (mm): a number, or a point whose distance from `basePoint` is taken (without a base
// point a second point is asked). RSG_2D measures in the x-y plane.
int acedGetDist(const ads_point basePoint, const char* prompt, ads_real* result);
int acedGetReal(const char* prompt, ads_real* result);
int acedGetInt(const char* prompt, int* result);
// A text. With `crOnly` 0 the first blank ends the text, as the space bar does at the prompt.
// The buffer form writes at most bufLen - 1 bytes, never splitting a UTF-8 character, and answers
// RTINPUTTRUNCATED when the text did not fit.
int acedGetString(int crOnly, const char* prompt, char* result, std::size_t bufLen);
int acedGetString(int crOnly, const char* prompt, std::string& result);
// One of the keywords of acedInitGet (RTNORM with its global name), Enter (RTNONE) or cancel.
int acedGetKword(const char* prompt, char* result, std::size_t bufLen);
int acedGetKword(const char* prompt, std::string& result);
// The keyword (or, with RSG_OTHER, the text) of the last prompt that answered RTKWORD.
int acedGetInput(char* result, std::size_t bufLen);
int acedGetInput(std::string& result);
// Takes the keyword list of acedInitGet for a prompt that is not one of the above (selections,
// entity picks), clearing the controls as any prompt does.
std::string EdTakeInitKeywords();
// Sets what acedGetInput reports (jigs and selections that take keywords themselves).
void EdSetLastInput(std::string_view text);

// 1 once when the user asked to break the running work ("^C" waiting in the script, or
// EdRequestBreak), else 0.
int acedUsrBrk();
void EdRequestBreak();

// Command-line output: acedPrompt writes the text as it is; acutPrintf formats printf-style in the
// C locale. Both return RTNORM.
int acedPrompt(const char* text);
int acutPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The last point given at a point prompt (the base of "@" answers without a base point), in UCS.
void EdLastPoint(ads_point result);

// AcutResbuf.h - result buffers: the linked lists of (type, value) items that carry extended data,
// extended records, selection filters and LISP arguments across the host interface.
//
// A chain is a singly linked list of malloc'ed items; texts and binary chunks are malloc'ed too, so
// acutRelRb frees everything a chain holds. acutBuildList builds a chain from (code, value) pairs
// ended by 0; its argument types are checked against each code's value type, and a mismatch gives a
// null chain instead of reading garbage.
#pragma once

#include "cad/AdsCodes.h"

#include <cstdint>
#include <initializer_list>
#include <string>

struct resbuf {
  resbuf* rbnext;
  short restype;
  union {
    ads_real rreal;
    ads_point rpoint;
    short rint;
    // Integers of 32 and 64 bits (RTLONG, group codes 90-99, 160-169, 1071); holds an address.
    long rlong;
    char* rstring;
    ads_name rlname;
    struct {
      std::int32_t clen;
      char* buf;
    } rbinary;
  } resval;
};

// A new item of the given type with a zero value and no successor; free with acutRelRb.
resbuf* acutNewRb(int type);
// Frees a whole chain (null is allowed). Returns RTNORM.
int acutRelRb(resbuf* rb);
// A deep copy of a chain (null for null).
resbuf* acutDupRb(const resbuf* rb);
// Frees memory the database handed out (texts read from filers, textString() copies).
void acdbFree(void* p);
// Frees a text handed out by the database and nulls the pointer.
void acutDelString(char*& s);

// One argument of acutBuildList, as written at the call.
struct AcutBuildArg {
  enum Kind { kInt, kReal, kText, kPoint, kName } kind;
  long i = 0;
  double d = 0.0;
  const char* s = nullptr;
  const double* p = nullptr;
  const std::int64_t* n = nullptr;
  AcutBuildArg(int v) : kind(kInt), i(v) {}
  AcutBuildArg(long v) : kind(kInt), i(v) {}
  AcutBuildArg(long long v) : kind(kInt), i(static_cast<long>(v)) {}
  AcutBuildArg(unsigned v) : kind(kInt), i(static_cast<long>(v)) {}
  AcutBuildArg(short v) : kind(kInt), i(v) {}
  AcutBuildArg(bool v) : kind(kInt), i(v ? 1 : 0) {}
  AcutBuildArg(double v) : kind(kReal), d(v) {}
  AcutBuildArg(float v) : kind(kReal), d(v) {}
  AcutBuildArg(const char* v) : kind(kText), s(v) {}
  AcutBuildArg(const std::string& v) : kind(kText), s(v.c_str()) {}
  AcutBuildArg(const double* v) : kind(kPoint), p(v) {}
  AcutBuildArg(const std::int64_t* v) : kind(kName), n(v) {}
};

// Builds a chain from the arguments; null when they do not fit the codes (see above).
resbuf* acutBuildListV(const AcutBuildArg* args, int count);
template <class... Args> resbuf* acutBuildList(const Args&... args) {
  const AcutBuildArg list[] = {AcutBuildArg(args)...};
  return acutBuildListV(list, static_cast<int>(sizeof...(Args)));
}

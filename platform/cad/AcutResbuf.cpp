// AcutResbuf.cpp - allocation, release, copy and building of result-buffer chains.
#include "cad/AcutResbuf.h"

#include "cad/AcDbResValue.h"

#include <cstdlib>
#include <cstring>

static bool HoldsText(int type) {
  const auto t = AcDbResValue::typeOfCode(type);
  return t == AcDbResValue::kText || t == AcDbResValue::kHandle;
}

resbuf* acutNewRb(int type) {
  auto* rb = static_cast<resbuf*>(std::calloc(1, sizeof(resbuf)));
  rb->restype = static_cast<short>(type);
  return rb;
}

int acutRelRb(resbuf* rb) {
  while (rb != nullptr) {
    resbuf* next = rb->rbnext;
    if (HoldsText(rb->restype))
      std::free(rb->resval.rstring);
    else if (AcDbResValue::typeOfCode(rb->restype) == AcDbResValue::kBinary)
      std::free(rb->resval.rbinary.buf);
    std::free(rb);
    rb = next;
  }
  return RTNORM;
}

resbuf* acutDupRb(const resbuf* rb) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (; rb != nullptr; rb = rb->rbnext) {
    resbuf* c = acutNewRb(rb->restype);
    c->resval = rb->resval;
    if (HoldsText(rb->restype) && rb->resval.rstring != nullptr) {
      c->resval.rstring = static_cast<char*>(std::malloc(std::strlen(rb->resval.rstring) + 1));
      std::strcpy(c->resval.rstring, rb->resval.rstring);
    } else if (AcDbResValue::typeOfCode(rb->restype) == AcDbResValue::kBinary) {
      const auto n = rb->resval.rbinary.clen > 0 ? rb->resval.rbinary.clen : 0;
      c->resval.rbinary.buf = static_cast<char*>(std::malloc(n ? n : 1));
      if (n)
        std::memcpy(c->resval.rbinary.buf, rb->resval.rbinary.buf, n);
    }
    *tail = c;
    tail = &c->rbnext;
  }
  return head;
}

void acdbFree(void* p) { std::free(p); }

void acutDelString(char*& s) {
  std::free(s);
  s = nullptr;
}

resbuf* acutBuildListV(const AcutBuildArg* args, int count) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  auto fail = [&head]() {
    acutRelRb(head);
    return static_cast<resbuf*>(nullptr);
  };
  for (int i = 0; i < count; ++i) {
    if (args[i].kind != AcutBuildArg::kInt)
      return fail();
    const int code = static_cast<int>(args[i].i);
    if (code == 0)
      return head; // the terminating 0
    if (!AcDbResValue::isKnownCode(code))
      return fail();
    resbuf* rb = acutNewRb(code);
    *tail = rb;
    tail = &rb->rbnext;
    const auto type = AcDbResValue::typeOfCode(code);
    if (type == AcDbResValue::kNone)
      continue;
    if (++i >= count)
      return fail();
    const AcutBuildArg& a = args[i];
    switch (type) {
    case AcDbResValue::kText:
    case AcDbResValue::kHandle:
      if (a.kind != AcutBuildArg::kText || a.s == nullptr)
        return fail();
      rb->resval.rstring = static_cast<char*>(std::malloc(std::strlen(a.s) + 1));
      std::strcpy(rb->resval.rstring, a.s);
      break;
    case AcDbResValue::kReal:
      if (a.kind == AcutBuildArg::kReal)
        rb->resval.rreal = a.d;
      else if (a.kind == AcutBuildArg::kInt)
        rb->resval.rreal = static_cast<double>(a.i);
      else
        return fail();
      break;
    case AcDbResValue::kPoint:
      if (a.kind != AcutBuildArg::kPoint || a.p == nullptr)
        return fail();
      rb->resval.rpoint[0] = a.p[0];
      rb->resval.rpoint[1] = a.p[1];
      rb->resval.rpoint[2] = code == RTPOINT ? 0.0 : a.p[2];
      break;
    case AcDbResValue::kId:
      if (a.kind != AcutBuildArg::kName || a.n == nullptr)
        return fail();
      rb->resval.rlname[0] = a.n[0];
      rb->resval.rlname[1] = a.n[1];
      break;
    case AcDbResValue::kInt8:
    case AcDbResValue::kInt16:
    case AcDbResValue::kBool:
      if (a.kind != AcutBuildArg::kInt)
        return fail();
      rb->resval.rint = static_cast<short>(a.i);
      break;
    case AcDbResValue::kInt32:
    case AcDbResValue::kInt64:
      if (a.kind != AcutBuildArg::kInt)
        return fail();
      rb->resval.rlong = a.i;
      break;
    default:
      return fail(); // binary chunks are not built from arguments
    }
  }
  return head; // arguments ended without the 0: take what was built
}

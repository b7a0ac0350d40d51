// BenchTempFile.h - a file a benchmark writes into the temporary folder for the length of its run,
// and the size of a generated building a run may be told to make smaller.
//
// The file goes with the object: a static BenchTempFile is destroyed when the program ends, after
// every benchmark ran, and its destructor removes the file. (An exit handler registered while a
// function-local static is being initialised runs after that static is destroyed: the name it
// removes is gone by then, and the file stays behind.)
#pragma once

#include "base/ScopedFileRemoval.h"

#include <cstdlib>

using BenchTempFile = ScopedFileRemoval;

// The storeys of a benchmark's generated building: VESK_BENCH_STOREYS when it names a whole number
// from 1 to `full` (a short run, as the test of the benchmarks makes), else `full`.
inline int BenchStoreys(int full) {
  const char* env = std::getenv("VESK_BENCH_STOREYS");
  if (!env || !*env)
    return full;
  char* end = nullptr;
  const long n = std::strtol(env, &end, 10);
  return (*end == '\0' && n >= 1 && n <= full) ? static_cast<int>(n) : full;
}

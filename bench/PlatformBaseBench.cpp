// PlatformBaseBench.cpp - speed of the code-page-936 helpers, which run on every text read or written.
#include "base/Cp936.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

const std::string kMixed = "北京-海淀区 外墙1 Wall-200mm 加气混凝土砌块（B06级）";

void BM_Cp936FromUtf8(benchmark::State& state) {
  std::string out;
  for (auto _ : state) {
    Cp936FromUtf8(kMixed, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_Cp936FromUtf8);

void BM_Utf8FromCp936(benchmark::State& state) {
  std::string enc;
  Cp936FromUtf8(kMixed, enc);
  for (auto _ : state)
    benchmark::DoNotOptimize(Utf8FromCp936(enc));
}
BENCHMARK(BM_Utf8FromCp936);

void BM_Cp936Compare(benchmark::State& state) {
  const std::string other = "北京-朝阳区 外墙2";
  for (auto _ : state)
    benchmark::DoNotOptimize(Cp936Compare(kMixed, other));
}
BENCHMARK(BM_Cp936Compare);

} // namespace

// WorkSetCopyBench.cpp - copying a working set (through its archive form) with a large library:
// 2,000 materials and 5,000 constructions of three layers each. Target: one copy within 0.5 s.
#include "library/TMaterial.h"
#include "settings/TWorkSet.h"

#include "base/StrFormat.h"

#include <benchmark/benchmark.h>

namespace {

void FillLarge(TWorkSet& ws, int materials, int constructions) {
  ws.m_matLib.Clear();
  for (int i = 1; i <= materials; ++i) {
    auto* m = new TMaterial;
    m->Init({StrFormat("%d", i), StrFormat("材料%d", i), StrFormat("%d", 500 + i % 1500),
             StrFormat("%.3f", 0.03 + (i % 100) * 0.02), "1050", "0", "0", "砂灰土", "3", "", "0", "0"});
    ws.m_matLib.Append(m, TPath(StrFormat("组%d\\材料%d", i % 20, i)), false);
  }
  ws.m_structLib.Clear();
  ws.m_structLib.Init();
  int id = 100;
  for (int i = 0; i < constructions; ++i) {
    TTreeItem** g = ws.m_structLib.GetFirst();
    for (int k = i % 8; k > 0; --k)
      g = ws.m_structLib.GetNext(g);
    auto* grp = static_cast<TItemGroup*>(*g);
    auto* st = new TMatStruct;
    st->Init({StrFormat("%d", ++id), StrFormat("构造%d", id), "", "", "0",
              StrFormat("%d*20*1.0,%d*80*1.2,%d*200*1.0", 1 + i % materials, 1 + (i * 7) % materials,
                        1 + (i * 13) % materials),
              "", ""});
    grp->Append(st, TPath(), false);
  }
  ws.SetupMaterialPt();
}

void BM_WorkSetCopy(benchmark::State& state) {
  TWorkSet source;
  FillLarge(source, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  TWorkSet warm;
  warm = source; // the first write brings the source's groups up to date
  for (auto _ : state) {
    TWorkSet copy;
    copy = source;
    benchmark::DoNotOptimize(copy.m_structLib.GetLeafNum());
  }
}
BENCHMARK(BM_WorkSetCopy)->Args({2000, 5000})->Unit(benchmark::kMillisecond);

} // namespace

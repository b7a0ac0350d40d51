// ISGraphDataSerieImpl.cpp - point arrays handed to clients.
#include "ISGraphDataSerieImpl.h"

#include <cstring>

// Copies a series' points into one CoTaskMemAlloc block, which the receiver frees with
// CoTaskMemFree; null means no points or a failed allocation.
TDataPoint* TaskArrayOf(const std::optional<xgraph::Points>& points) {
  if (!points || points->empty())
    return nullptr;
  void* block = CoTaskMemAlloc(points->size() * sizeof(TDataPoint));
  if (!block)
    return nullptr;
  std::memcpy(block, points->data(), points->size() * sizeof(TDataPoint));
  return static_cast<TDataPoint*>(block);
}

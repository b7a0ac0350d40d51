// SampleLayerGrid.h - the layer grid of the sample dialog: name, thickness (mm), material.
#pragma once

#include "draftkernel/CSGrid.h"

class SampleLayerGrid : public CSGrid {
public:
  SampleLayerGrid() : CSGrid(0, 100) {}
  // A layer keeps a name.
  bool OnModified(CSGridCell& cell, const std::string& newText) override;
  int modifications = 0;
};

// RoofEntity.h - which drawing entities the storey assembly takes as roofs.
#pragma once

class AcDbEntity;

// True for a roof candidate on a roof layer (the layer of key "建筑-屋顶", "ROOF" or "建-屋顶",
// compared without regard to case) or with a face usage (its own, else its layer's) other than
// none, by layer and shading. False for a null entity.
bool IsRoofEntity(const AcDbEntity* entity);

// RuleUtilCommands.cpp - the TEXPR command and the apartment layer's LISP functions.
#include "rules/util/RuleUtilCommands.h"

#include "rules/util/CCondNode.h"

#include "base/AdsOut.h"
#include "draftkernel/StdLayers.h"

namespace {

// The layer key of apartment outlines.
constexpr const char* kApartmentLayerKey = "建筑-房间-套房";

const char* OutcomeText(int outcome) {
  switch (outcome) {
  case 1:
    return "满足";
  case -1:
    return "不满足";
  default:
    return "未知";
  }
}

} // namespace

void TExprCmd() {
  const CCondValueList values = {{"K", 2.0}, {"D", 2.0}};
  const CCondNode tree(CCondNode::kAnd, new CCondNode(CCondTerm(CCondTerm::kGreater, "Z", 1.0, 2)),
                       new CCondNode(CCondTerm(CCondTerm::kGreaterEqual, "D", 2.0, 2)));
  adsout << "\nCheck Result: " << OutcomeText(tree.Evaluate(values));
}

int GApartmentLayerMode() { return GetLayerOnOffMode(LayerKey2Name(kApartmentLayerKey, 1)); }

int SApartmentLayerMode() { return SetLayerOnOffMode(LayerKey2Name(kApartmentLayerKey, 1)); }

// MissingFigures.h - whether the elements a check reads are there, and whether each has the figure
// the check judges.
//
// The model's weighted means read an element whose construction has no K (a window make-up without
// a K, a ground without its K table row) as K = 0, and give no value for a mean that comes out 0:
// the checks would then say "无" for windows the building has, or judge a mean diluted by zeros. The
// checks ask the elements themselves: a figure of elements that are there but lack it is missing
// ("－", "未知结论"), never 0 and never "无".
#pragma once

#include "VeskOrient.h"

#include <initializer_list>

class CRItemAttrib;
class CReportItem;
class SCalMeanValue;
class SEBuilding;

// The elements behind a figure: whether there are any (of weight above the model's weight
// tolerance), and whether one of them lacks the figure.
struct SElementFigures {
  bool present = false;
  bool lacking = false;
  // One of them has no construction in the library at all: none of its figures (K, D, R) is known.
  bool noConstruction = false;
};

// The element items of a collection of the model (other item kinds, such as columns and beams,
// are not elements of their own), for their K.
SElementFigures ElementKFigures(const SCalMeanValue& items);
// The external windows facing o (-1 every facade, Vesk::kUp the skylights), as the window means
// collect them: for their K, and for their total shading coefficient (which is never 0 for a
// window with data either).
SElementFigures WindowKFigures(const SEBuilding& building, Vesk::OrientType o);
SElementFigures WindowSCFigures(const SEBuilding& building, Vesk::OrientType o);

// An attribute of a K figure of those elements (its key names a K): "no such value" (state 5) when
// the elements are there
// and one lacks its K becomes "missing" (state 6), and so does a value computed or assigned from
// elements of which one lacks its K (a mean with zeros in it). Other attributes are left as they are.
void MarkMissingK(CRItemAttrib& attrib, const SElementFigures& figures);

// Whether the item holds a figure of the building's own (an attribute whose key begins with one of
// the texts, with a value or missing): an item without any has nothing of the building to check
// ("无"); one with some whose check could not be made stays undetermined.
bool HasBuildingFigure(const CReportItem& item, std::initializer_list<const char*> keyStarts);

// ComboDroppedWidth.h - widening a combo box's drop-down list to its longest string.
#pragma once

class CComboBox;

// Measures every string of the list in a client-area device context of the box's parent (no font
// selected: the context's own) and sets the list's width to the widest extent that reaches the
// current width; nothing is added for borders or a scroll bar. A list whose strings are all
// narrower, or an empty list, keeps its width. Nothing happens for a null box.
void SetMaxDroppedWidth(CComboBox* box);

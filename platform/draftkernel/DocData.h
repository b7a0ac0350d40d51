// DocData.h - the library's own data of each open document.
//
// The library keeps a few settings per drawing document beside the drawing (not in it). Today one:
// whether the library's entities refresh their dependents (the spaces and walls linked to them)
// while they are changed; a caller that rewrites many entities in one go switches it off for the
// run and puts the former value back.
#pragma once

struct SDocData {
  int m_iAutoUpdate = 1; // 1: changed entities refresh their dependents; 0: they do not
};

// The data of the current document, made with its defaults on first use; null without a current
// document. The pointer stays valid while the document is open.
SDocData* GetCurDocData();

// ConstructionLisp.h - the LISP functions "ExportUsedStructToWord" and "ExptUsedMatToWord" that the
// calculation tools call to get the construction layer tables and the materials table into their own
// documents.
//
// The caller passes its building and its document writer as object tokens of the host
// (EdObjectTokens.h) of the kinds kBuildingKind and kWriterKind, never as addresses: a forged,
// released or wrong-kind token answers 0 and writes nothing.
#pragma once

struct resbuf;

inline constexpr const char* kBuildingKind = "SEBuilding";
inline constexpr const char* kWriterKind = "CWordWriter";

// Arguments: building token, writer token (RTLONG), flags (a short or long integer), construction key
// ("屋顶", "外墙" or "凸窗顶板"). 1 when the tables were written, else 0.
int ExportUsedStructToWord(const resbuf* args);
// Arguments: building token, writer token (RTLONG). 1 when the table was written, else 0.
int ExptUsedMatToWord(const resbuf* args);

// PrjInfoXml.h - "PrjInfo.xml": the values of every review form of the standard, in the current
// drawing's folder, for the audit package.
#pragma once

#include <string>

class CKeyValueCache;

// The fixed element of a bookmark whose name cannot stand as an XML element name.
constexpr const char* kEscapedBookmark = "BkMk";

// True when the name can stand as an element name in every XML reader: an ASCII letter, "_" or a
// CJK ideograph first, then those, digits, "-" and ".".
bool IsPlainXmlName(const std::string& name);

// The document of the cache: declaration ("gb2312" when every text fits that code page, else
// "GBK"), "Root" ver="1" and the cache's "BookMarks".
std::string MakePrjInfoXml(const CKeyValueCache& cache);

// Writes the document of the cache to `path`; false (with a message box) when it cannot be saved.
bool SavePrjInfoXml(const CKeyValueCache& cache, const std::string& path);

// Fills every review form of the standard into the cache and writes "PrjInfo.xml" beside the current
// drawing.
void WritePrjInfoXml();

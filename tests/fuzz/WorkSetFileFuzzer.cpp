// WorkSetFileFuzzer.cpp - the working-set files: the project file "qel_workset.ws" and the
// constructions exchange file ".wsx". Any file is refused or read; a working set read is written,
// and what it writes reads again and writes the same bytes.
#include "FuzzSupport.h"

#include "settings/IWorkSetExtShades.h"
#include "settings/TWorkSet.h"

#include "library/TMatStruct.h"

#include "draftkernel/CMarkup.h"

#include "base/CException.h"
#include "base/CMemFile.h"

#include <set>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  SetAppRoot(fuzz::DataFolder());
  return 0;
}

namespace {

// The ".ws" form of the working set; empty when it cannot be written.
std::string WsBytes(const TWorkSet& ws) {
  try {
    CMemFile file;
    return ws.SaveWsFile(file, 0) ? file.Data() : std::string();
  } catch (const CException&) {
    return std::string();
  }
}

std::string WsxBytes(const TWorkSet& ws) {
  try {
    CMemFile file;
    return ws.SaveWsxFile(file) ? file.Data() : std::string();
  } catch (const CException&) {
    return std::string();
  }
}

bool ReadWs(TWorkSet& ws, const std::string& bytes) {
  try {
    CMemFile file(bytes);
    return ws.OpenWsFile(file, 0);
  } catch (const CException&) {
    return false;
  }
}

bool ReadWsx(TWorkSet& ws, const std::string& bytes) {
  try {
    CMemFile file(bytes);
    return ws.OpenWsxFile(file);
  } catch (const CException&) {
    return false;
  }
}

// Written bytes read again and write themselves: nothing is lost or changed on the second pass.
template <class Read, class Write> void RoundTrip(const TWorkSet& ws, Read read, Write write, const char* what) {
  const std::string first = write(ws);
  if (first.empty())
    return;
  TWorkSet again;
  fuzz::Require(read(again, first), what);
  fuzz::Require(write(again) == first, what);
}

// A project file of the older archive form carries its shading types in the archive part, which
// the reader takes as they stand; the renaming of the old movable type ("自定义遮阳0") applies to the
// XML form only, so it happens at the next read of what we write. The list goes through its XML form
// here as that read will take it: the round trip then tells every other change.
void AsReadFromXml(TWorkSet& ws) {
  IWorkSetExtShades* shades = ws.GetExtShades();
  if (!shades)
    return;
  CMarkup xml;
  shades->SaveTo(xml);
  xml.ResetPos();
  shades->LoadFrom(xml);
}

// The extra data of the constructions (StructDatEx) is written with the construction's id and
// handed back by it. Constructions that share an id (only a damaged or hand-made file has them) key
// their extra data ambiguously: the first of them takes the record on the next read, so such a
// project is no promise of the round trip.
bool RepeatsAConstructionId(TWorkSet& ws) {
  std::set<long> seen;
  bool repeated = false;
  ws.m_structLib.ForEachStruct([&](TMatStruct& st) { repeated = !seen.insert(st.GetId()).second || repeated; });
  return repeated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes = fuzz::Text(data, size);
  {
    TWorkSet ws;
    if (ReadWs(ws, bytes) && !RepeatsAConstructionId(ws)) {
      AsReadFromXml(ws);
      RoundTrip(ws, ReadWs, WsBytes, "a written project file reads again to the same bytes");
    }
  }
  {
    TWorkSet ws;
    if (ReadWsx(ws, bytes))
      RoundTrip(ws, ReadWsx, WsxBytes, "a written exchange file reads again to the same bytes");
  }
  return 0;
}

// CMarkupFuzzer.cpp - XML through CMarkup (in either encoding): refused with a reason, or read into
// a document whose every element can be visited and whose text parses again to the same text.
#include "FuzzSupport.h"

#include "draftkernel/CMarkup.h"

namespace {

void Walk(CMarkup& xml, int depth) {
  while (xml.FindElem()) {
    xml.GetTagName();
    xml.GetData();
    xml.GetAttrib("Length");
    if (depth < 64 && xml.IntoElem()) {
      Walk(xml, depth + 1);
      fuzz::Require(xml.OutOfElem(), "leaving an element entered");
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CMarkup xml;
  if (!xml.SetDoc(fuzz::Text(data, size))) {
    fuzz::Require(!xml.GetError().empty(), "a refused document says why");
    return 0;
  }
  Walk(xml, 0);
  const std::string printed = xml.GetDoc();
  CMarkup again;
  fuzz::Require(again.SetDoc(printed), "a printed document parses again", again.GetError());
  fuzz::Require(again.GetDoc() == printed, "a printed document prints the same");
  // A sub-document of the first element goes back in beside it.
  xml.ResetPos();
  if (xml.FindElem()) {
    const std::string sub = xml.GetSubDoc();
    fuzz::Require(xml.AddSubDoc(sub), "an element's own text is a sub-document", sub);
  }
  return 0;
}

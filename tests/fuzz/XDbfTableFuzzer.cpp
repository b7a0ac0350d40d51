// XDbfTableFuzzer.cpp - dBase tables: refused with a reason naming the file, or read field by field
// within the table's bounds.
#include "FuzzSupport.h"

#include "draftkernel/CodeBase.h"
#include "draftkernel/XDbfTable.h"
#include "draftkernel/XFieldContent.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietCommandLine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::WriteInput(fuzz::Text(data, size), "table.dbf");
  CodeBase db;
  db.SetReadOnly(true);
  XDbfTable* t = db.Open(path);
  if (!t) {
    fuzz::Require(db.GetError().find(path) != std::string::npos, "a refused table names its file", db.GetError());
    return 0;
  }
  for (int skip : {0, 1}) {
    for (t->MoveFirst(skip); !t->IsEOF(); t->MoveNext(skip)) {
      for (int i = 0; i < t->GetFieldNum(); ++i) {
        XFieldContent* c = t->GetFieldContent(i);
        c->GetText();
        c->GetInt();
        c->GetDouble();
      }
      t->IsDeleted();
    }
  }
  t->MoveLast(1);
  t->Close();
  return 0;
}

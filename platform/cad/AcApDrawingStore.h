// AcApDrawingStore.h - how the document manager makes, reads, saves and frees drawings.
//
// Documents hold a drawing database; the database layer supplies the store that creates one, reads
// and writes its file, and makes one the working database. The document manager only calls it, so
// documents can be tested with a store of their own.
#pragma once

#include <string>

class AcDbDatabase;

class AcApDrawingStore {
public:
  virtual ~AcApDrawingStore() = default;
  // A new, empty drawing (owned by the caller until destroy).
  virtual AcDbDatabase* create() = 0;
  // Reads a drawing file whole. False with `error` naming the file and the fault.
  virtual bool read(const std::string& path, AcDbDatabase*& db, std::string& error) = 0;
  // Writes a drawing to a file whole or not at all. False with `error` set.
  virtual bool save(AcDbDatabase* db, const std::string& path, std::string& error) = 0;
  // The drawing written by save under a name of its own (beside its file, until the save puts it in
  // place) goes by `path` from now on.
  virtual void rename(AcDbDatabase* /*db*/, const std::string& /*path*/) {}
  // The drawing's modification counter (DBMOD), which a save clears: a save that does not put the
  // drawing in place sets it back.
  virtual int modification(const AcDbDatabase* /*db*/) const { return 0; }
  virtual void setModification(AcDbDatabase* /*db*/, int /*value*/) {}
  virtual void destroy(AcDbDatabase* db) = 0;
  // Makes a drawing the working database (null: none).
  virtual void makeWorking(AcDbDatabase* db) = 0;
};

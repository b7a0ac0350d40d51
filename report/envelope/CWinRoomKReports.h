// CWinRoomKReports.h - the room window checks: "WinKRoomOri" (window-to-wall ratio per room and
// orientation and the window K limit that follows from it), "WinKRoom" (window K per room against the
// room's limit) and "WinScRoom" (combined shading coefficient per room and orientation). Each writer
// owns the room statistics it gathers through its item, writes one table with the check trailer (or,
// with the item's LIST 0, the check as text) and adds the item's row to the conclusion table.
//
// K in W/(m²·K), areas in m². A window without a K or shading coefficient, or a limit the rule file
// does not give, reads "－" and its verdict "未知结论": it is neither passed nor failed.
#pragma once

#include "report/CEnergyReport.h"

#include "rules/items/CRWinDat.h"

#include <string>

class CReportItem;
class CRWinRoomBaseItem;
class CWordTable;

// What the three writers share: the statistics, the pass flag and the conclusion text.
class CWinRoomReportBase {
public:
  explicit CWinRoomReportBase(CEnergyReport* report) : m_pReport(report) {}
  CWinRoomReportBase(const CWinRoomReportBase&) = delete;
  CWinRoomReportBase& operator=(const CWinRoomReportBase&) = delete;
  virtual ~CWinRoomReportBase() = default;

  // The table (or the text form) and, with REQ, the conclusion row. Returns the item's status.
  int Write(CReportItem& item, CConclusionRowList& rows, int level);

  CRWinOriDat_Bud m_stat;
  bool m_bPass = true;
  std::string m_sText;
  int m_iStatus = 0; // the item's status

protected:
  // The table of the writer's form over m_stat (which holds at least one window).
  virtual void WriteTable(CRWinRoomBaseItem& item, int status) = 0;
  // The three trailer rows from `firstRow` of a table of `cols` columns.
  void WriteTrailer(CWordTable& table, int firstRow, int cols, const CReportItem& item);

  CEnergyReport* m_pReport; // not owned
};

class CWinKRoomOriReport : public CWinRoomReportBase {
public:
  using CWinRoomReportBase::CWinRoomReportBase;

protected:
  void WriteTable(CRWinRoomBaseItem& item, int status) override;
};

class CWinKRoomReport : public CWinRoomReportBase {
public:
  using CWinRoomReportBase::CWinRoomReportBase;

protected:
  void WriteTable(CRWinRoomBaseItem& item, int status) override;
};

class CWinScRoomReport : public CWinRoomReportBase {
public:
  using CWinRoomReportBase::CWinRoomReportBase;

protected:
  void WriteTable(CRWinRoomBaseItem& item, int status) override;
};

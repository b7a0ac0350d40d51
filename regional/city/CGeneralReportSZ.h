// CGeneralReportSZ.h - the first section of the Shenzhen book: identification of the project, the
// QR stamp, and the areas, heights and storey counts of the building. It judges nothing.
#pragma once

class CEnergyReportSZ;

class CGeneralReportSZ {
public:
  explicit CGeneralReportSZ(CEnergyReportSZ* report) : m_pReport(report) {}
  virtual ~CGeneralReportSZ() = default;

  // WriteProjectInfo, WriteQRStamp, WriteAreas; a missing bookmark is skipped.
  void Run();
  void WriteProjectInfo();
  // A project whose city lies outside Shenzhen (the region the book's standards are offered in,
  // "广东-深圳") is still judged against the book's limits: the book says so at "地理位置" (in red,
  // after the city) and the command line after "注意：".
  void NoteProjectOutsideRegion();
  // The stamp ComplianceBook made before the run, at "二维码", when stamps are on.
  void WriteQRStamp();
  // Floor areas (m², the standard's building-area flags cleared for the calculation), heights (m)
  // and storey counts.
  void WriteAreas();

private:
  CEnergyReportSZ* m_pReport; // not owned
};

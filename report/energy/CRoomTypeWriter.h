// CRoomTypeWriter.h - the room types of one compared building in the energy part of the compliance
// report: the room table ("房间表") and the schedules of the room types used ("作息时间表").
//
// The room types used are the distinct usage names of the building's spaces, sorted by their
// code-page-936 bytes; a usage name without a room type of the working set keeps its row(s), empty.
#pragma once

#include <string>
#include <vector>

class CBudResultWriter;
class CReportItem;

class CRoomTypeWriter {
public:
  explicit CRoomTypeWriter(CBudResultWriter& owner) : m_owner(owner) {}
  virtual ~CRoomTypeWriter() = default;

  // The room table, then the schedules (from the section); 1.
  int Write(CReportItem& item, int& counter, int level);
  void WriteRoomTable(CReportItem& item, int& counter, int level);
  // Nothing (0) when room loads are not calculated; else the schedules (fromSection 0: the
  // appendix, which always has the tables); 1.
  int WriteSchedules(CReportItem& item, int& counter, int level, bool fromSection);
  // The schedule table of kind 1 occupancy, 2 lighting, 3 equipment (percent), 4 cooling and
  // 5 heating set point (°C), made in a side document from "房间类型参数表.dot" and pasted at the
  // end; non-zero when a table was copied, 0 when the template is missing.
  int WriteScheduleTable(int kind);

  // The hourly value texts of a compact day text ("8*0,10*1,6*0.5"): an item v is one value, an
  // item n*v n values; an item with more than one "*" is skipped; one day (24 values) at most.
  static std::vector<std::string> ExpandDaySchedule(const std::string& text);
  // The usage names of the owner's building, each once, in code-page-936 byte order.
  std::vector<std::string> GetUsageNames() const;

  static constexpr const char* kScheduleTemplate = "房间类型参数表.dot";

private:
  CBudResultWriter& m_owner;
};

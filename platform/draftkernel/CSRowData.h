// CSRowData.h - the caller's data carried by one grid row; the row owns it.
#pragma once

class CSRowData {
public:
  virtual ~CSRowData() = default;
};

// SVeskGlbSet.h - ProjectOptions' global settings, read once when the module loads.
#pragma once

struct SVeskGlbSet {
  SVeskGlbSet() {}
  SVeskGlbSet(const SVeskGlbSet& other) : m_nPublicNewType(other.m_nPublicNewType) {}
  SVeskGlbSet& operator=(const SVeskGlbSet& other) {
    m_nPublicNewType = other.m_nPublicNewType;
    return *this;
  }
  virtual ~SVeskGlbSet() = default;

  // Reads the key "公用新类型" of the section "房间类型" of "Sys\vesk.ini": its integer value, 0 when
  // the file, the section or the key is missing or the text is no number.
  void InitGlobal();

  // Not 0: user room types are kept in the shared file "sys\NewRoomType.xml".
  int m_nPublicNewType = 0;
};

// The module's one instance.
extern SVeskGlbSet g_VeskGlbSet;

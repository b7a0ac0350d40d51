// ProvinceVariant.h - which province this build of the provincial rule sets serves.
//
// The provincial sources are compiled twice: with VESK_PROVINCE_GUIZHOU for the Guizhou rule set
// and with VESK_PROVINCE_JIANGSU for the Jiangsu one. The differences between the builds that are
// plain values live here; the rest is guarded where it is used.
#pragma once

#if defined(VESK_PROVINCE_GUIZHOU) == defined(VESK_PROVINCE_JIANGSU)
#error "the provincial sources are built with exactly one of VESK_PROVINCE_GUIZHOU, VESK_PROVINCE_JIANGSU"
#endif

namespace Province {

#ifdef VESK_PROVINCE_GUIZHOU
inline constexpr bool kGuizhou = true;
// The province's own solar radiation table in the installation's "sys" folder.
inline constexpr const char* kProvSunRadFile = "SunRadGZ.ini";
// The province text of a climate record served by the provincial table.
inline constexpr const char* kProvinceName = "贵州";
// The summer atmospheric transparency grade the provincial table is read at.
inline constexpr int kProvGrade = 4;
#else
inline constexpr bool kGuizhou = false;
inline constexpr const char* kProvSunRadFile = "SunRadJS.ini";
inline constexpr const char* kProvinceName = "江苏";
inline constexpr int kProvGrade = 5;
#endif

// The national solar radiation table, read with the provincial reader.
inline constexpr const char* kNatSunRadFile = "SunRad.ini";

} // namespace Province

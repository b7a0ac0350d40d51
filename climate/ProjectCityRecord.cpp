// ProjectCityRecord.cpp - the provider of the current project's city climate record.
#include "ProjectCityRecord.h"

ProjectCityRecordProvider g_pProjectCityRecord = nullptr;

CQxcsItem* ProjectCityRecord() { return g_pProjectCityRecord ? g_pProjectCityRecord() : nullptr; }

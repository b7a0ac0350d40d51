// ProjectCityRecord.h - the provider of the current project's city climate record.
//
// The weather library's commands that offer a project's figures (the degree days of "XRDLXZ") ask
// the record of the project's city through this provider. The application installs it when it loads
// and removes it when it unloads; without a provider, or without a project, there is no record and
// the command says so instead of offering another city's figures.
#pragma once

class CQxcsItem;

// Returns the current project's city record, or null when no project is open.
using ProjectCityRecordProvider = CQxcsItem* (*)();

// The installed provider; null when none is installed.
extern ProjectCityRecordProvider g_pProjectCityRecord;

// The record through the provider; null without a provider or a project.
CQxcsItem* ProjectCityRecord();

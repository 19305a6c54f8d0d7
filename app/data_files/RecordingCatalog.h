// The recordings as the data file browser lists them: every file under the recordings folder
// with its measurement row, when it has one, and the name of that row's subject, then every
// other row of the database (another workstation's, on a shared server) with the file its key
// names; the texts a row shows and the filter that picks rows. A file without a row shows as
// "未关联", a row whose file cannot be reached from here as "文件不可达".
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "DataFileList.h"
#include "RecordingRegistration.h"

struct CatalogEntry {
    DataFileEntry file;
    std::optional<MeasurementRow> measurement;
    QString subjectName;    // empty when the row's code is not in the subject table
    bool reachable = true;  // the file can be read from this workstation
};

// The files in listDataFiles' order, then the rows without a listed file; rows are read
// without changing the database, and a missing database leaves every file without one.
std::vector<CatalogEntry> recordingCatalog(const MeasurementStore& store);

// "睁眼" for eyes open, "闭眼" for eyes closed.
QString measureModeText(int mode);

struct CatalogRowText {
    QString headline;  // "P001 张三 · 闭眼", or "未关联"
    QString details;   // "2026-12-10 14:32 · 30.0 s · 丢帧 0", or the file name
    QString toolTip;   // everything, the file name first
};
CatalogRowText catalogRowText(const CatalogEntry& entry);

struct CatalogFilter {
    QString subjectCode;  // only this subject's recordings when not empty
    QString search;       // in the file name and the row's texts, any case; empty: all
};
bool catalogEntryMatches(const CatalogEntry& entry, const CatalogFilter& filter);

// The measurement rows of the recordings: written when a recording stops (the program's
// recording bar and tessaly-cli record), when a file recorded without one is assigned to a
// subject, and kept in step when a file is renamed or deleted. Each call opens a connection
// of its own, so the program, its dialogs and tessaly-cli share the database safely.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "AcquisitionSession.h"
#include "DatabaseLocation.h"
#include "MeasurementTable.h"

// Where the rows and the recordings are. Workstations sharing a server may share the data
// folder too (a network folder): a row's key is relative to the recordings folder.
struct MeasurementStore {
    DatabaseLocation database;
    QString recordingsFolder;
};
// The program's: its database (ActiveDatabase.h) and the recordings folder in the data folder.
MeasurementStore programMeasurementStore();

// SHA-256 of the file's bytes in lower-case hex; empty when it cannot be read.
QString sha256OfFile(const QString& path);

// The name of this computer that its measurement rows carry.
QString thisWorkstation();

// The rows of a finished recording, one per file, after the files are closed and synced.
std::vector<MeasurementRow> measurementRowsOf(const FinishedRecording& finished,
                                              const QString& recordingsFolder);

// Stores the rows of finished in one transaction; nothing is stored without a subject. An
// empty text, or why the rows could not be written (the files stay as they are).
QString registerRecording(const FinishedRecording& finished, const MeasurementStore& store);

// The row of a recording made without one, from its header (mode, rate, frames) and, where
// there is one, its side file FILE.raw.json (start, missed frames, plate); the start is the
// file's modification time otherwise. Nothing, with problem set, when path is no recording.
std::optional<MeasurementRow> measurementRowOfFile(const QString& path, const QString& subjectCode,
                                                   const QString& recordingsFolder,
                                                   QString* problem);
// Writes that row: the file is not rewritten. An empty text or the failure.
QString assignRecording(const QString& path, const QString& subjectCode,
                        const MeasurementStore& store);

// The row of the file at oldPath follows it to newPath; so does its side file where the
// rename left it behind.
QString renameRecordingRow(const QString& oldPath, const QString& newPath,
                           const MeasurementStore& store);
// The row of a deleted file goes, and so does its side file.
QString forgetRecordingRow(const QString& path, const MeasurementStore& store);

// The row of the file at path, read without changing the database; nothing when there is
// none or no database.
std::optional<MeasurementRow> measurementOf(const QString& path, const MeasurementStore& store);

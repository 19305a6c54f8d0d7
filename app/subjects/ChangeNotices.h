// Workstations sharing a server learn of each other's changes through PostgreSQL's NOTIFY on
// two channels; a SQLite file has no other workstation to tell.
#pragma once

class QSqlDatabase;

constexpr const char* kSubjectsChannel = "tessaly_subjects";
constexpr const char* kMeasurementsChannel = "tessaly_measurements";

// Tells every listener on channel that its rows changed; nothing on SQLite. A notice that
// cannot be sent is no failure of the change it follows (listeners catch up on their next
// reload).
void announceChange(const QSqlDatabase& db, const char* channel);

// True when db is a server connection (QPSQL).
bool isServerConnection(const QSqlDatabase& db);

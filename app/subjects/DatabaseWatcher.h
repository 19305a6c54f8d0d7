// Live refresh for workstations sharing a server: a connection of its own, on a thread of its
// own, listens for the other workstations' change notices (ChangeNotices.h) and keeps the
// read-only local copy fresh. A slow or lost server never holds up the window: the thread
// notices the loss, tries again every few seconds and, once back, reports the rows as changed
// (notices sent meanwhile were missed). On a SQLite file it does nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>

#include "DatabaseLocation.h"

class DatabaseWatcher : public QObject {
    Q_OBJECT
public:
    // Watches location; copyPath (if not empty) is refreshed after the first connection and
    // after each burst of notices.
    DatabaseWatcher(const DatabaseLocation& location, const QString& copyPath,
                    QObject* parent = nullptr);
    // Stops the thread, closing its connection.
    ~DatabaseWatcher() override;

signals:
    // Another workstation (or another program here) changed subjects / measurement rows.
    void subjectsChanged();
    void measurementsChanged();
    // The watching connection is made (problem empty) or lost (problem says why).
    void connectionChanged(bool connected, const QString& problem);
    // The local copy was replaced (problem empty) or could not be.
    void localCopyRefreshed(const QString& problem);

private:
    QThread thread_;
};

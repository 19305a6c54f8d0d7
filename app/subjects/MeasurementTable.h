// The table "measurement": one row per recording that belongs to a subject, written when the
// recording stops (or when an older file is assigned to a subject later). A recording is
// named by its key: its path relative to the recordings folder, or its absolute path when it
// lies elsewhere, so that a data folder moved as a whole keeps its rows.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// The protocol of a recording unless another is named.
constexpr const char* kDefaultProtocol = "静态站立";

struct MeasurementRow {
    QString file;  // the recording's key
    QString subjectCode;
    QString started;  // ISO 8601 with offset, local time of the first frame
    double durationSeconds = 0;
    int frameRate = 0;
    qint64 frames = 0;
    qint64 missedFrames = 0;
    int mode = 0;  // 0 eyes open, 1 eyes closed
    QString plateSerial;
    QString sha256;          // of the whole file, lower-case hex
    QString programVersion;  // of the program that recorded it; empty when assigned later
    QString protocol = kDefaultProtocol;
    QString workstation;  // the host name of the computer that wrote the row
};

// "2026-12-10T14:32:02+01:00": time as local time with its offset.
QString isoWithOffset(const QDateTime& time);

// The key of the recording at path, and the path of a key.
QString measurementKey(const QString& path, const QString& recordingsFolder);
QString measurementPath(const QString& key, const QString& recordingsFolder);

// The rows on an open connection (SubjectDatabase), every value bound. A database whose
// schema predates the table has no rows: reads are empty, writes fail. On a server every
// change is announced to the other workstations (ChangeNotices.h).
class MeasurementTable {
public:
    explicit MeasurementTable(QString connectionName)
        : connectionName_(std::move(connectionName)) {}

    // Stores rows in one transaction, each replacing a row of the same file: all or none.
    // Returns an empty text, or the failure.
    QString store(const std::vector<MeasurementRow>& rows) const;
    std::optional<MeasurementRow> find(const QString& file) const;
    // Every row, or a subject's rows, oldest first.
    std::vector<MeasurementRow> all() const;
    std::vector<MeasurementRow> ofSubject(const QString& subjectCode) const;
    // The row of file follows the file's new key; a file without a row is no failure.
    QString rename(const QString& file, const QString& newFile) const;
    QString remove(const QString& file) const;

private:
    std::vector<MeasurementRow> select(const QString& where, const QString& value) const;

    QString connectionName_;
};

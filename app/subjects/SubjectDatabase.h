// The subjects database: the subject table "user" and, through the same connection, the
// measurement table (MeasurementTable), in the SQLite file VuziRO.db or on a PostgreSQL server
// (DatabaseLocation.h). Each user of it owns one named connection for its lifetime. Every text
// reaches the database as a bound value, so quotes and SQL fragments in names are stored as
// typed. Every change of a row raises its row version, so that two workstations editing one
// subject cannot overwrite each other unseen.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "ActiveDatabase.h"
#include "SubjectRecord.h"

// One row of "user", in column order.
struct StoredSubject {
    QString uniqueCode;  // MedicalRecordNo, the primary key
    QString name;
    QString gender;     // "man" or "woman"
    QString birthDate;  // "yyyy-MM-dd"
    QString height;
    QString weight;
    QString dominantSide;   // youshice
    QString affectedSide;   // huance
    qint64 rowVersion = 0;  // raised by every change of the row
};

// The start of the text an update returns when the row changed since it was read.
constexpr const char* kChangedElsewhere = "此用户已在其他地方被修改";

class SubjectDatabase {
public:
    explicit SubjectDatabase(const QString& connectionName,
                             const DatabaseLocation& location = activeDatabase());
    // Closes the connection and removes it by name.
    ~SubjectDatabase();
    SubjectDatabase(const SubjectDatabase&) = delete;
    SubjectDatabase& operator=(const SubjectDatabase&) = delete;

    // Opens the file (creating it) or connects to the server, and brings the schema up to
    // date (SchemaMigrations.h), in place; a read-only location is opened as openReadOnly
    // does. Returns an empty text on success, else "Failed to open VuziRO.db!", "Failed to
    // create user table in VuziRO.db!" (a new file), "Failed to update VuziRO.db: " and the
    // cause (an existing file, left as it was), or "Failed to connect to the database server
    // …: " and the driver's text.
    QString open();
    // Opens without creating or changing anything (for lookups outside the dialogs). Returns
    // an empty text on success, else why it cannot be used.
    QString openReadOnly();

    const QString& connectionName() const { return connectionName_; }
    const DatabaseLocation& location() const { return location_; }
    // Every change is refused: the location is the read-only copy, or opened as one.
    bool readOnly() const { return readOnly_; }

    // Every subject in the order the database returns them; empty (and logged) when the query
    // fails.
    QList<StoredSubject> listAll() const;
    // True when a subject with this code exists; false also when the query fails (logged).
    bool codeExists(const QString& uniqueCode) const;
    // The subject with this code, if any.
    std::optional<StoredSubject> find(const QString& uniqueCode) const;

    // Each returns an empty text on success, else the driver's error, which is also logged.
    QString insert(const StoredSubject& subject);
    // Changes every column except the code of the subject with changed.uniqueCode, if its row
    // is still at asLoaded.rowVersion. A code that is not stored is a failure; a row changed
    // meanwhile is left as it is and the text (beginning with kChangedElsewhere) names each
    // field that changed since asLoaded was read, with its stored value.
    QString update(const StoredSubject& changed, const StoredSubject& asLoaded);
    QString update(const StoredSubject& changed) { return update(changed, changed); }
    QString remove(const QString& uniqueCode);

private:
    // A server connection lost since the last call (or never made) is made again, as the
    // server may be back; false when it cannot be.
    bool usable() const;
    QString refusedWhileReadOnly() const;
    // The server's connection failed: whom it failed to reach and the driver's reason.
    QString unreachable() const;

    QString connectionName_;
    DatabaseLocation location_;
    QString connectProblem_;
    mutable bool opened_ = false;
    bool readOnly_ = false;
    bool hasRowVersion_ = true;  // false in a file opened read-only before its migration
};

// The subject as the dialogs hand it on: gender value kept, age from the birth date.
SubjectRecord subjectRecordOf(const StoredSubject& subject, int currentYear);

// The fields whose values differ between two rows of one subject, as "体重：55 → 60" lines
// (their Chinese labels, the second row's values after the arrow).
QStringList changedSubjectFields(const StoredSubject& before, const StoredSubject& after);

// True when a connection failed for want of a password (none in ~/.pgpass, none typed).
bool isPasswordRefusal(const QString& openProblem);

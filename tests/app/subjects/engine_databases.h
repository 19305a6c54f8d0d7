// The store tests run once per engine: a row "sqlite" (a fresh file) and a row "postgresql" (a
// fresh database on a server the test program starts for itself, see throwaway_postgres.h).
// The PostgreSQL rows skip, saying why, only when the postgresql package is not installed; a
// server that is installed but does not start fails them.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

#include "DatabaseLocation.h"
#include "throwaway_postgres.h"

// The engines' names, as the rows are named.
inline const QStringList kEngines{"sqlite", "postgresql"};

// Adds the column "engine" and one row per engine; tables of cases loop over kEngines
// themselves, naming rows "sqlite/case".
void addEngineRows();

class EngineDatabases {
public:
    struct Fresh {
        std::optional<DatabaseLocation> location;
        bool skip = false;
        QString reason;  // why there is none
    };
    // An empty database of engine, its own each call.
    Fresh fresh(const QString& engine);
    // The server, started at the first PostgreSQL row (null before).
    ThrowawayPostgres* server() { return server_.get(); }

private:
    QTemporaryDir folder_;
    std::unique_ptr<ThrowawayPostgres> server_;
    int made_ = 0;
};

// In a test function with the column "engine": declares name, the location of a fresh database
// of the row's engine, or skips / fails the row.
#define FRESH_DATABASE(databases, name)                                           \
    QFETCH(QString, engine);                                                      \
    const EngineDatabases::Fresh fresh_##name = (databases).fresh(engine);        \
    if (fresh_##name.skip) QSKIP(qPrintable(fresh_##name.reason));                \
    QVERIFY2(fresh_##name.location.has_value(), qPrintable(fresh_##name.reason)); \
    const DatabaseLocation name = *fresh_##name.location

#include "engine_databases.h"

void addEngineRows() {
    QTest::addColumn<QString>("engine");
    for (const QString& engine : kEngines) QTest::newRow(qPrintable(engine)) << engine;
}

EngineDatabases::Fresh EngineDatabases::fresh(const QString& engine) {
    const QString name = QString("store%1").arg(++made_);
    if (engine == "sqlite") return {DatabaseLocation(folder_.filePath(name + ".db")), false, {}};
    if (!server_) server_ = std::make_unique<ThrowawayPostgres>();
    if (server_->packageMissing()) return {std::nullopt, true, server_->problem()};
    if (!server_->started() || !server_->createDatabase(name))
        return {std::nullopt, false, "the test's PostgreSQL server: " + server_->problem()};
    QString problem;
    const std::optional<DatabaseLocation> location = parseDatabaseUrl(server_->url(name), &problem);
    return {location, false, problem};
}

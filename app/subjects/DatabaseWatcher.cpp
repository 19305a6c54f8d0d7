/*
 * Watches a PostgreSQL location from a worker that lives on its own thread. The worker keeps one
 * connection, checks it every two seconds, reopens it when it is lost, and subscribes to both
 * change channels after each open. Notices and changes of connection state reach the
 * DatabaseWatcher as queued signals. Each notice or reconnect restarts a one-second single-shot
 * timer, and when that timer fires the local copy is rebuilt. Only a server location starts the
 * thread; the destructor quits it and waits, and the worker is deleted when the thread finishes.
 */
#include "DatabaseWatcher.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include "ChangeNotices.h"
#include "DatabaseTransfer.h"

namespace {

constexpr int kHealthCheckMs = 2000;
// Notices come in bursts (a recording's rows, a migration): one copy after the burst.
constexpr int kCopyDelayMs = 1000;

}  // namespace

// Lives on the watcher's thread; every database call happens there. The watcher's signals are
// emitted on the watcher's own thread (tell), as its receivers expect; the watcher ends this
// thread before it goes.
class DatabaseWatchWorker : public QObject {
public:
    // Each worker draws its own connection name, e.g. "watcher-1", so it never shares a connection
    // with the window's.
    DatabaseWatchWorker(DatabaseWatcher* watcher, DatabaseLocation location, QString copyPath)
        : watcher_(watcher),
          location_(std::move(location)),
          copyPath_(std::move(copyPath)),
          connection_(uniqueConnectionName("watcher")) {}
    // close() goes through a temporary handle that ends with its statement, so no handle is left
    // when the connection is removed.
    ~DatabaseWatchWorker() override {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }

    void start() {
        // A failed add leaves no valid connection and keeps its reason in problem_, which
        // checkConnection reports.
        addDatabaseConnection(connection_, location_, &problem_);
        health_ = new QTimer(this);
        connect(health_, &QTimer::timeout, this, &DatabaseWatchWorker::checkConnection);
        copyTimer_ = new QTimer(this);
        copyTimer_->setSingleShot(true);
        connect(copyTimer_, &QTimer::timeout, this, &DatabaseWatchWorker::refreshCopy);
        health_->start(kHealthCheckMs);
        // The first check runs at once instead of after the first two-second tick.
        checkConnection();
    }

private:
    // Emits signal with arguments on the watcher's thread.
    template <typename Signal, typename... Arguments>
    void tell(Signal signal, Arguments... arguments) {
        DatabaseWatcher* watcher = watcher_;
        // The lambda copies the arguments by value, so they stay alive until the queued call runs
        // on the watcher's thread.
        QMetaObject::invokeMethod(
            watcher, [=] { (watcher->*signal)(arguments...); }, Qt::QueuedConnection);
    }

    void checkConnection() {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        // No valid connection means addDatabaseConnection failed; this runs on every tick, but
        // announce emits only the first time.
        if (!db.isValid()) return announce(false, problem_);
        if (db.isOpen() && QSqlQuery(db).exec("SELECT 1")) return;
        // A loss is reported only if the connection was up, with the driver's error text.
        if (connected_) announce(false, db.lastError().text().trimmed());
        db.close();
        if (!db.open()) return announce(false, db.lastError().text().trimmed());
        QSqlDriver* driver = db.driver();
        // UniqueConnection means a reconnect that returns the same driver object does not connect
        // the notification signal a second time.
        connect(driver,
                QOverload<const QString&, QSqlDriver::NotificationSource, const QVariant&>::of(
                    &QSqlDriver::notification),
                this, &DatabaseWatchWorker::noticed, Qt::UniqueConnection);
        // Subscriptions are made after every open, since a new server session listens on nothing.
        driver->subscribeToNotification(kSubjectsChannel);
        driver->subscribeToNotification(kMeasurementsChannel);
        announce(true, QString());
        // Whatever changed while nobody listened.
        tell(&DatabaseWatcher::subjectsChanged);
        tell(&DatabaseWatcher::measurementsChanged);
        scheduleCopy();
    }

    // The notification's other arguments are dropped; only the channel picks the signal.
    void noticed(const QString& channel) {
        if (channel == kSubjectsChannel) tell(&DatabaseWatcher::subjectsChanged);
        if (channel == kMeasurementsChannel) tell(&DatabaseWatcher::measurementsChanged);
        scheduleCopy();
    }

    void announce(bool connected, const QString& problem) {
        // A state is emitted only when it changes, and the first one always is: a server refusing
        // every two seconds is announced as lost once.
        if (connected == connected_ && announcedOnce_) return;
        connected_ = connected;
        announcedOnce_ = true;
        tell(&DatabaseWatcher::connectionChanged, connected, problem);
    }

    void scheduleCopy() {
        // Restarting an active single-shot timer restarts its interval, so notices 300 ms apart
        // give one copy a second after the last one.
        if (!copyPath_.isEmpty()) copyTimer_->start(kCopyDelayMs);
    }

    void refreshCopy() {
        tell(&DatabaseWatcher::localCopyRefreshed, refreshLocalCopy(location_, copyPath_));
    }

    DatabaseWatcher* watcher_;
    DatabaseLocation location_;
    QString copyPath_;
    QString connection_;
    QString problem_;
    QTimer* health_ = nullptr;
    QTimer* copyTimer_ = nullptr;
    bool connected_ = false;
    bool announcedOnce_ = false;
};

DatabaseWatcher::DatabaseWatcher(const DatabaseLocation& location, const QString& copyPath,
                                 QObject* parent)
    : QObject(parent) {
    // For a SQLite location no thread is started and no signal is ever emitted.
    if (!location.isServer()) return;
    auto* worker = new DatabaseWatchWorker(this, location, copyPath);
    // The worker has no parent, which moveToThread requires; start() then runs on the new thread
    // once it starts.
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::started, worker, &DatabaseWatchWorker::start);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    thread_.setObjectName("database-watcher");
    thread_.start();
}

DatabaseWatcher::~DatabaseWatcher() {
    // Blocks until the worker's current call, including a copy in progress, returns and the
    // thread's event loop ends.
    thread_.quit();
    thread_.wait();
}

// A subject's record computed away from the GUI thread, on recordings plate-sim writes with rows
// in the test's own database: the history's entries in time order with the figures the core
// gives for each file, a load abandoned for another subject, the cache that measures a replaced
// file again, whose recording is analysed, and its Romberg day.
#include <QSignalSpy>
#include <QtTest>

#include "AnalysedRecording.h"
#include "HistoryLoader.h"
#include "RecordingSubject.h"
#include "measured_recordings.h"

namespace {

const MeasuredRecording kRecordings[] = {
    {"late.raw", "H1", "2026-03-09T09:00:00+01:00", "open", 7},
    {"early-open.raw", "H1", "2026-03-02T09:00:00+01:00", "open", 6},
    {"early-closed.raw", "H1", "2026-03-02T09:05:00+01:00", "closed", 6},
    {"gone.raw", "H1", "2026-03-05T09:00:00+01:00", "open", 3},
    {"other.raw", "H2", "2026-03-03T09:00:00+01:00", "open", 3},
    {"nobody.raw", nullptr, nullptr, "open", 3},
};

void expectSameFigures(const RecordingFigures& shown, const RecordingFigures& expected) {
    QCOMPARE(shown.problem, expected.problem);
    for (std::size_t i = 0; i < kFigureCount; ++i) QCOMPARE(shown.values[i], expected.values[i]);
    QCOMPARE(shown.footTypes, expected.footTypes);
}

}  // namespace

class HistoryLoaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(addSubject("H1", "王五"));
        for (const MeasuredRecording& r : kRecordings) QVERIFY(addMeasuredRecording(r));
        QVERIFY(QFile::remove(recordingPath("gone.raw")));
    }

    void entriesInTimeOrderWithEachFilesFigures() {
        HistoryLoader loader(programMeasurementStore());
        QSignalSpy ready(&loader, &HistoryLoader::entryReady);
        QSignalSpy finished(&loader, &HistoryLoader::finished);
        loader.load("H1", 0);
        // The rows are there at once, the figures follow.
        const SubjectHistory& history = loader.history();
        QCOMPARE(history.subjectName, QString("王五"));
        QStringList files;
        for (const HistoryEntry& entry : history.entries) files << entry.row.file;
        QCOMPARE(files,
                 (QStringList{"early-open.raw", "early-closed.raw", "gone.raw", "late.raw"}));
        QVERIFY(finished.wait(60000));
        QCOMPARE(ready.size(), 4);
        QVERIFY(!loader.isLoading());
        for (const HistoryEntry& entry : history.entries)
            expectSameFigures(entry.figures, figuresOfRecording(entry.path, 0));
        QVERIFY(!history.entries[2].figures.problem.isEmpty());
        QVERIFY(history.entries[3].figures.values[0].has_value());
        QCOMPARE(history.romberg.size(), std::size_t(1));
        QCOMPARE(history.romberg[0].pair.day, QString("2026-03-02"));
    }

    // A load for another subject drops what the first one still had to deliver.
    void anAbandonedLoadDeliversNothing() {
        HistoryLoader loader(programMeasurementStore());
        QSignalSpy ready(&loader, &HistoryLoader::entryReady);
        QSignalSpy finished(&loader, &HistoryLoader::finished);
        loader.load("H1", kDefaultLowpassHz);
        loader.load("H2", kDefaultLowpassHz);
        QVERIFY(finished.wait(60000));
        QTest::qWait(300);  // whatever the first load's running jobs post arrives by now
        QCOMPARE(loader.history().subjectCode, QString("H2"));
        QCOMPARE(loader.history().entries.size(), std::size_t(1));
        QCOMPARE(ready.size(), 1);
        QCOMPARE(finished.size(), 1);
    }

    void aReplacedFileIsMeasuredAgain() {
        const QString path = recordingPath("replaced.raw");
        QVERIFY(QFile::copy(recordingPath("early-open.raw"), path));
        RecordingFiguresCache cache;
        expectSameFigures(cache.figuresOf(path, 0), figuresOfRecording(path, 0));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(recordingPath("late.raw"), path));
        const RecordingFigures again = cache.figuresOf(path, 0);
        expectSameFigures(again, figuresOfRecording(recordingPath("late.raw"), 0));
        QVERIFY(again.values[0] !=
                figuresOfRecording(recordingPath("early-open.raw"), 0).values[0]);
    }

    void theRecordingsSubject() {
        const MeasurementStore store = programMeasurementStore();
        const struct {
            const char* file;
            const char* tag;
            RecordingSubject::Source source;
            const char* text;
        } cases[] = {
            // The row wins over the tag.
            {"late.raw", "H2", RecordingSubject::Source::Measurement, "H1 王五"},
            {"nobody.raw", "H1", RecordingSubject::Source::Tag, "H1 王五"},
            {"nobody.raw", "X9", RecordingSubject::Source::Tag, "X9"},  // not stored
            {"nobody.raw", "", RecordingSubject::Source::None, "未关联"},
        };
        for (const auto& c : cases) {
            const RecordingSubject s = recordingSubject(recordingPath(c.file), c.tag, store, 2026);
            QCOMPARE(s.source, c.source);
            QCOMPARE(recordingSubjectText(s), QString::fromUtf8(c.text));
        }
        QCOMPARE(recordingSubject(recordingPath("late.raw"), "", store, 2026).subject.age,
                 QString("46"));
    }

    void theAnalysedRecordingsRombergDay() {
        AnalysedRecording analysed(programMeasurementStore());
        int subjects = 0;
        std::vector<std::optional<RombergOfDay>> announced;
        connect(&analysed, &AnalysedRecording::subjectChanged, this, [&] { ++subjects; });
        connect(&analysed, &AnalysedRecording::rombergChanged, this,
                [&](const std::optional<RombergOfDay>& day) { announced.push_back(day); });
        analysed.open(recordingPath("early-closed.raw"), "", kDefaultLowpassHz);
        QCOMPARE(subjects, 1);
        QCOMPARE(analysed.subject().subject.uniqueCode, QString("H1"));
        const std::optional<RombergOfDay> day = analysed.romberg();  // waits for it
        QVERIFY(day);
        QCOMPARE(day->open.row.file, QString("early-open.raw"));
        QCOMPARE(day->closed.row.file, QString("early-closed.raw"));
        const auto open = figuresOfRecording(recordingPath("early-open.raw")).posturography.results;
        const auto closed =
            figuresOfRecording(recordingPath("early-closed.raw")).posturography.results;
        QCOMPARE(day->quotient, rombergQuotients(*open, *closed));
        QVERIFY(*day->quotient[0] > 1.5);  // the eyes-closed subject sways 2.5 times as much

        // Another cut-off gives other quotients, announced when done.
        announced.clear();
        analysed.setLowpass(0);
        QTRY_VERIFY_WITH_TIMEOUT(announced.size() == 2, 30000);  // reset, then the result
        QVERIFY(!announced[0]);
        QVERIFY(announced[1] && announced[1]->quotient != day->quotient);

        // A day without the other condition, and a recording without a row, have none.
        analysed.open(recordingPath("late.raw"), "", kDefaultLowpassHz);
        QVERIFY(!analysed.romberg());
        analysed.open(recordingPath("nobody.raw"), "", kDefaultLowpassHz);
        QVERIFY(!analysed.romberg());
        QVERIFY(!analysed.subject().assigned());
    }
};

QTEST_GUILESS_MAIN(HistoryLoaderTest)
#include "history_loader_test.moc"

// The figures in units in the program's analysis views and in the report it publishes, on
// recordings plate-sim writes for subjects of the program's database: the body-weight check
// against the subject's stored weight, the warning of faulty sensors in both views and the
// report, and the calibration a recording carries, which the views, the report and tessaly-cli
// use alike after the plate's file changed. Run on a laptop screen and a full-HD one; with
// TESSALY_SCREENSHOT_DIR set, the pages are saved.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "AppConstants.h"
#include "CalibrationFile.h"
#include "CalibrationRecord.h"
#include "ColorScale.h"
#include "DataRepots.h"
#include "FigureFormat.h"
#include "FontSubstitutions.h"
#include "RecordingFormat.h"
#include "RecordingRegistration.h"
#include "SubjectDatabase.h"
#include "cli_run.h"
#include "dataAnalysis.h"
#include "forcePlateDataFilesRecord.h"
#include "forcePlateStaticDataAnalysis.h"
#include "forcePlateUILib.h"
#include "modal_dialogs.h"
#include "pdf_text.h"
#include "window_on_screen.h"

namespace {

const QString kSerial = "1A2B3C3E";
// The sensor faults plate-sim puts into "faulty", as the sensor check counts them.
const QString kFaultsTold = "1 个无响应，1 个常高，1 个饱和";

QString recordingPath(const QString& name) { return app::dataDirectory() + name + ".raw"; }

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class UnitsViewsTest : public QObject {
    Q_OBJECT
    ColorOfPressMap scale_;
    forcePlateUILib* window_ = nullptr;

    forcePlateStaticDataAnalysis* staticView() const { return window_->views().staticAnalysis; }
    dataAnalysis* balanceView() const { return window_->views().balance; }
    QList<QWidget*> bothViews() const { return {staticView(), balanceView()}; }
    static QLabel* warningsOf(QWidget* view) {
        return view->findChild<QLabel*>("label_recordingWarnings");
    }
    template <typename T = QWidget>
    static T* child(QWidget* view, const char* name) {
        T* found = view->findChild<T*>(name);
        if (!found) qFatal("no child %s", name);
        return found;
    }

    // A 68 kg subject standing 4 s on the plate.
    static bool simulate(const QString& name, const QStringList& extra) {
        const QStringList standing{"--write-raw", recordingPath(name), "--seconds", "4", "--rate",
                                   "100",         "--weight",          "68"};
        return QProcess::execute(PLATE_SIM_PATH, standing + extra) == 0;
    }

    // Opens the recording as a double-click in the data file browser does; no message shows.
    void open(const QString& name) {
        const SeenMessage message =
            messageDuring([&] { window_->views().dataFiles->loadDataFile(recordingPath(name)); });
        QVERIFY2(!message.shown, qPrintable(message.text));
    }

    // Publishes from the static view and returns the text of the report's page.
    QString publishedPage(int page) {
        QSignalSpy shown(window_->views().reportViewer, &DataRepots::reportDisplayed);
        QTest::mouseClick(child<QPushButton>(staticView(), "pushButton_PublishReport"),
                          Qt::LeftButton);
        if (shown.size() != 1) return QString();
        return pdfPageText(shown[0][0].toString(), page);
    }

    void showStaticPage(int page) {
        window_->showTab(MainTab::StaticAnalysis);
        child<QTabWidget>(staticView(), "tabWidget")->setCurrentIndex(page);
        QTest::qWait(300);
    }

private slots:
    void initTestCase() {
        installFontSubstitutions();
        scale_ = loadProgramColorScale();
        QVERIFY(QDir().mkpath(app::dataDirectory()));
        {
            SubjectDatabase db("units-views-test", app::subjectDatabase());
            QCOMPARE(db.open(), QString());
            for (const auto& [code, kg] :
                 {std::pair{"W68", "68"}, std::pair{"W50", "50"}, std::pair{"NOW", ""}})
                QCOMPARE(db.insert({code, "受试者", "man", "1980-01-01", "175", kg, "", ""}),
                         QString());
        }
        QVERIFY(simulate("w68", {}));
        QVERIFY(simulate("faulty", {"--seed", "7", "--dead-cells", "33,12", "--hot-cells", "3,3",
                                    "--saturate", "0.2"}));
        for (const char* copy : {"as50", "noweight", "recorded"})
            QVERIFY(QFile::copy(recordingPath("w68"), recordingPath(copy)));

        // "recorded" was made while the plate's file said twice the default factor, and
        // carries that calibration; the file says three times the default now.
        const QString folder = plateCalibrationFolder();
        QVERIFY(QDir().mkpath(folder));
        const QString plateFile = calibrationFilePath(folder, kSerial);
        QVERIFY(writeBytes(plateFile, "[calibration]\nnewtonsPerCount=0.00191533203125\n"));
        const QJsonObject side{
            {"serial", kSerial},
            {"calibration", calibrationJson(loadPlateCalibration(folder, kSerial))}};
        QVERIFY(
            writeBytes(recordingSidePath(recordingPath("recorded")), QJsonDocument(side).toJson()));
        QVERIFY(writeBytes(plateFile, "[calibration]\nnewtonsPerCount=0.0028729980468750\n"));

        const MeasurementStore store = programMeasurementStore();
        for (const auto& [name, code] :
             {std::pair{"w68", "W68"}, std::pair{"as50", "W50"}, std::pair{"noweight", "NOW"},
              std::pair{"faulty", "W68"}, std::pair{"recorded", "W68"}})
            QCOMPARE(assignRecording(recordingPath(name), code, store), QString());

        window_ = new forcePlateUILib(scale_);
        QTRY_VERIFY_WITH_TIMEOUT(window_->views().dataFiles != nullptr, 10000);
    }

    void cleanupTestCase() { delete window_; }

    // The measured force against the stored weight of the recording's subject: about 100 % for
    // the 68 kg subject plate-sim weighed, a warning for a 50 kg one, nothing without a weight.
    void bodyWeightCheckAgainstTheSubjectsWeight_data() {
        QTest::addColumn<QString>("recording");
        QTest::addColumn<int>("lowest");  // percent; -1: no check
        QTest::addColumn<int>("highest");
        QTest::addColumn<bool>("warned");
        QTest::newRow("68 kg subject") << "w68" << 97 << 103 << false;
        QTest::newRow("50 kg subject") << "as50" << 131 << 141 << true;
        QTest::newRow("no weight stored") << "noweight" << -1 << -1 << false;
    }
    void bodyWeightCheckAgainstTheSubjectsWeight() {
        QFETCH(QString, recording);
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(bool, warned);
        open(recording);
        const std::optional<BodyWeightCheck>& check = staticView()->unitFigures().bodyWeight;
        QCOMPARE(check.has_value(), lowest >= 0);
        if (check)
            QVERIFY2(check->percent() >= lowest && check->percent() <= highest,
                     qPrintable(bodyWeightText(*check)));
        QLabel* warnings = warningsOf(staticView());
        QCOMPARE(warnings->isVisibleTo(staticView()), warned);
        QCOMPARE(warnings->text().contains("请检查测力板标定、受试者体重"), warned);

        const QString page = publishedPage(1);
        QCOMPARE(page.contains("体重校验"), lowest >= 0);
        QCOMPARE(page.contains("%BW"), lowest >= 0);
        if (check) QVERIFY2(page.contains(bodyWeightText(*check)), qPrintable(page));
        QCOMPARE(page.contains("请检查测力板标定"), warned);
    }

    // Dead, hot and saturated cells in the recording as stored are told above both views'
    // pages and in the report; a clean recording tells nothing.
    void faultySensorsAreTold() {
        open("faulty");
        for (QWidget* view : bothViews()) {
            QVERIFY(warningsOf(view)->isVisibleTo(view));
            QVERIFY2(warningsOf(view)->text().contains(kFaultsTold),
                     qPrintable(warningsOf(view)->text()));
        }
        QVERIFY(publishedPage(1).contains("传感器检查（400 帧）：" + kFaultsTold));
        showStaticPage(0);
        saveWindowScreenshot(window_, "static-warnings");

        open("w68");
        for (QWidget* view : bothViews()) QVERIFY(!warningsOf(view)->isVisibleTo(view));
        QVERIFY(!publishedPage(1).contains("传感器检查"));
    }

    // The recording's calibration, not the plate's present file: the views, the report and
    // tessaly-cli analyze give the same figures.
    void theRecordingsCalibrationEverywhere() {
        open("recorded");
        const UnitFigures& shown = staticView()->unitFigures();
        QVERIFY(shown.calibration.fromRecording);
        const CliRun analyzed = cli({"analyze", recordingPath("recorded"), "--json"});
        QCOMPARE(analyzed.status, 0);
        const QJsonObject json = jsonOf(analyzed);
        QCOMPARE(json["calibration"]["sha256"].toString(),
                 calibrationSha256(shown.calibration.calibration));
        const double ratio = json["bodyWeightCheck"]["ratio"].toDouble();
        QVERIFY2(qAbs(ratio - 2.0) < 0.06, qPrintable(QString::number(ratio)));
        QVERIFY(shown.bodyWeight && qAbs(shown.bodyWeight->ratio - ratio) < 1e-9);

        QStringList expected{"标定：file（测力板 1A2B3C3E，随记录保存） SHA-256 " +
                                 json["calibration"]["sha256"].toString().left(12),
                             QString("体重校验 %1 %").arg(std::lround(ratio * 100))};
        const char* const feet[] = {"left", "right"};
        for (FootSide side : kFootSides) {
            const double forceN = json["static"][feet[side]]["forceN"].toDouble();
            QVERIFY(qAbs(shown.statics.feet[side].forceN - forceN) < 1e-6 * forceN);
            expected << formatFigureWithUnit(forceN, FigureUnit::Newton);
        }
        const QString page = publishedPage(1);
        const QString cliReport = QDir::temp().filePath("tessaly_units_views_cli.pdf");
        QCOMPARE(cli({"report", recordingPath("recorded"), "--out", cliReport}).status, 0);
        const QString cliPage = pdfPageText(cliReport, 1);
        QFile::remove(cliReport);
        for (const QString& piece : expected) {
            QVERIFY2(page.contains(piece), qPrintable(piece + " not in " + page));
            QVERIFY2(cliPage.contains(piece), qPrintable(piece + " not in " + cliPage));
        }
    }

    // On this screen the legends, the tables in units and the warnings are on screen whole.
    void unitsAreOnScreen() {
        open("faulty");
        showStaticPage(0);
        for (const char* name :
             {"widget_pressureLegend", "widget_footUnits", "label_recordingWarnings"})
            verifyFullyVisible(child(staticView(), name));
        showStaticPage(2);
        verifyFullyVisible(child(staticView(), "widget_zoneUnits"));

        open("w68");
        showStaticPage(0);
        saveWindowScreenshot(window_, "static");
        showStaticPage(2);
        saveWindowScreenshot(window_, "static-regions");
        window_->showTab(MainTab::Balance);
        child<QTabWidget>(balanceView(), "tabWidget")->setCurrentIndex(0);
        QTest::qWait(300);
        verifyFullyVisible(child(balanceView(), "widget_frameLegend"));
        saveWindowScreenshot(window_, "balance-frames");
        // The plate drawing of the results page shows the pressure image too.
        child<QTabWidget>(balanceView(), "tabWidget")->setCurrentIndex(1);
        auto* drawing = balanceView()->findChild<QToolButton*>();
        drawing->setChecked(true);
        QTest::qWait(300);
        verifyFullyVisible(child(balanceView(), "widget_drawingLegend"));
        saveWindowScreenshot(window_, "balance-drawing");
        drawing->setChecked(false);
        QVERIFY(!child(balanceView(), "widget_drawingLegend")->isVisible());
    }
};

QTEST_MAIN(UnitsViewsTest)
#include "units_views_test.moc"

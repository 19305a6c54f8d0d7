// The report composer against fixtures, without any widget: the results of a simulated standing
// recording, subject strings and maker details give pages whose text layer holds what was
// drawn, in an embedded font, drawn as vector graphics with the pressure image the only
// picture of any size; the parameter table prints the figures of the results (checked on
// recordings whose figures are known by hand).
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "CalibrationRecord.h"
#include "ColorScale.h"
#include "CurrentSubjectFile.h"
#include "FigureFormat.h"
#include "FontSubstitutions.h"
#include "FootFigures.h"
#include "ReportComposer.h"
#include "ReportInfo.h"
#include "ReportMaker.h"
#include "balance_frames.h"
#include "pdf_objects.h"
#include "pdf_text.h"
#include "standing_frames.h"

namespace {

// A fixed publishing time makes every time text predictable: 09:05:03 on that date prints as
// "2026年12月10日 09时05分03秒" and names files "20261210_090503".
const QDateTime kPublished(QDate(2026, 12, 10), QTime(9, 5, 3));
// The three colours handed to every analysis in these tests.
const AnalysisColors kColours{QColor(255, 0, 0), QColor(105, 148, 205), QColor(246, 209, 113)};

LoadedRecording recordingOf(std::vector<PressureMatrix> frames, std::uint16_t rate) {
    LoadedRecording recording;
    recording.frameRate = rate;
    // The count is read before frames is moved from; read after the move it would no longer be the
    // frame count.
    recording.frameCount = static_cast<std::int32_t>(frames.size());
    recording.frames = std::move(frames);
    return recording;
}

}  // namespace

// The tests share dir_ and the standing results, analysed once in initTestCase, so most tests
// compose from the same figures.
class ReportComposerTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    ColorOfPressMap scale_;
    ReportResults standing_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    ReportContent content(const ReportResults& results,
                          const QString& comment = "第一行\r\n第二行") const {
        ReportContent c;
        c.info = makeReportInfo(comment, kPublished);
        c.subject = {"张三", "P-0042", "男", "36", "172", "68.5", "右侧", "左侧"};
        c.maker = {"VELTRIX", "www.example.org", "+86 10 1234 5678"};
        // Relative to the working directory; pagesHoldTheDrawnTexts requires every picture to be
        // found there.
        c.imageFolder = "./Resources/images/";
        c.results = results;
        return c;
    }

private slots:
    void initTestCase() {
        installFontSubstitutions();
        QVERIFY(dir_.isValid());
        scale_ = loadProgramColorScale();
        // 4 s at 100 frames per second: long enough for the standard measures (page 6).
        standing_ = analyzeForReport(recordingOf(standingRecording(400, 100), 100), scale_,
                                     kColours, kDefaultLowpassHz);
        // Only a recording long enough gets posturography results, and with them page 6.
        QVERIFY(standing_.posturography);
    }

    void pagesHoldTheDrawnTexts() {
        const ComposedReport report = composeReportPdf(path("r.pdf"), content(standing_));
        QVERIFY(report.written);
        QCOMPARE(report.pages, 6);
        // On failure the message names each picture that could not be loaded.
        QVERIFY2(report.missingPictures.isEmpty(), qPrintable(report.missingPictures.join(' ')));
        QCOMPARE(pdfPageCount(path("r.pdf")), 6);

        // Expected figures come from the analysis itself, so the test checks that the page prints
        // them rather than any fixed number.
        const FootRecord& left = standing_.staticAnalysis.feet[kLeftFoot];
        const QString footer = "数据报告版本号：4.0.0";
        const QString maker = "生产商：VELTRIX www.example.org +86 10 1234 5678";
        // Per page, texts that must appear somewhere in pdftotext's simplified output; order
        // within a page is not checked.
        const struct {
            int page;
            QStringList texts;
        } pages[] = {
            {1,
             {"足底压力测试数据报告",
              "受试者唯一码: P-0042",
              "姓名: 张三",
              "年龄: 36",
              "身高(cm): 172",
              "体重(kg): 68.5",
              "优势侧: 右侧",
              "患侧: 左侧",
              "报告时间:",
              "2026年12月10日 09时05分03秒",
              "测试类型:",
              "足底压力测试",
              "足底压力分布",
              "左足右足压力比值",
              QString("%1/%2%").arg(left.total).arg(left.share),
              "接触面积：" + contactAreaText(left.contactArea),
              "一区",
              "八区",
              "平均压力",
              "最大压力",
              QString::number(left.maxPressure)}},
            {2,
             {"足弓分析", "结果(左)", "结果(右)", left.footType, "左足前区", "右足后区",
              QString("%1%").arg(left.front), "高足弓", "轻微扁平足", "28%"}},
            {3, {"区域受力分析", "足前区", "足后区", "左足前区", "右足后区"}},
            {4, {"足底压力中心(cop)轨迹", "足底压力中心(cop)速度", "Time(s)"}},
            {5, {"足底压力中心参数(95%置信度)", "参数 结果", "评语：", "第一行 第二行"}},
            {6, {"静态平衡标准参数", "左右 ML (mm)", "前后 AP (mm)", "低通 10 Hz", "平均速度"}},
        };
        for (const auto& expected : pages) {
            const QString text = pdfPageText(path("r.pdf"), expected.page);
            QStringList wanted = expected.texts;
            // The maker name, the version footer and the maker line appear on every page.
            wanted << "VELTRIX" << footer << maker;
            for (const QString& piece : wanted)
                QVERIFY2(text.contains(piece), qPrintable(QString("page %1 lacks \"%2\" in:\n%3")
                                                              .arg(expected.page)
                                                              .arg(piece, text)));
            // The page number is the last text of the page.
            QCOMPARE(text.split(' ').last(), QString::number(expected.page));
        }
        // A search for the plain characters finds them (no look-alike radicals in the text).
        QVERIFY(pdfPageText(path("r.pdf"), 1).contains("足底"));
        QVERIFY(!pdfPageText(path("r.pdf"), 1).contains(QChar(0x2F9C)));  // KANGXI RADICAL FOOT
    }

    // Page 1 holds the figures in units beside the kPa legend, the calibration they came from
    // and, with a weight, the body-weight check; faulty sensors are told in red; page 3 lists the
    // zone loads in N and %.
    void unitsAndWarningsArePrinted_data() {
        QTest::addColumn<double>("weightKg");
        QTest::addColumn<bool>("faulty");
        // A weight of 0 stands for an unknown weight: no body-weight share, no weight check.
        QTest::newRow("unknown weight, clean plate") << 0.0 << false;
        QTest::newRow("weighed subject, faulty sensors") << 49.0 << true;
    }
    void unitsAndWarningsArePrinted() {
        QFETCH(double, weightKg);
        QFETCH(bool, faulty);
        LoadedRecording recording = recordingOf(standingRecording(200, 100), 100);
        recording.subjectWeightKg = weightKg;
        if (faulty) {
            recording.sensorHealth.frames = 200;
            // One unresponsive entry over 200 checked frames is printed as "传感器检查（200 帧）：1 个无响应".
            recording.sensorHealth.dead = {{33, 12}};
        }
        const ReportResults results =
            analyzeForReport(recording, scale_, kColours, kDefaultLowpassHz);
        QVERIFY(composeReportPdf(path("units.pdf"), content(results)).written);
        // Layout mode keeps a label and its left and right values on one line, so "力 <left>
        // <right>" can match as one piece.
        const QString first = pdfPageLayoutText(path("units.pdf"), 1);
        const FootUnits& left = results.units.statics.feet[kLeftFoot];
        const FootUnits& right = results.units.statics.feet[kRightFoot];
        const auto with = [](double value, FigureUnit unit) {
            return formatFigureWithUnit(value, unit);
        };
        QStringList wanted{
            "kPa",
            "物理量 未标定",
            "力 " + with(left.forceN, FigureUnit::Newton) + " " +
                with(right.forceN, FigureUnit::Newton),
            "峰值压力 " + with(left.peakPressureKpa, FigureUnit::Kilopascal),
            "平均压力 " + with(left.meanPressureKpa, FigureUnit::Kilopascal),
            "接触面积 " + with(left.contactAreaCm2, FigureUnit::SquareCentimetre),
            "标定：default（未标定） SHA-256 " + calibrationSha256(PlateCalibration{}).left(12)};
        if (weightKg > 0)
            wanted << "体重占比 " + with(*left.bodyWeightPercent, FigureUnit::BodyWeightPercent)
                   << bodyWeightLine(results.units) << "传感器检查（200 帧）：1 个无响应";
        for (const QString& piece : wanted)
            QVERIFY2(first.contains(piece), qPrintable(piece + " not in " + first));
        // These texts appear only with a known weight or faulty sensors, and must be absent
        // otherwise.
        QCOMPARE(first.contains("体重校验"), weightKg > 0);
        QCOMPARE(first.contains("%BW"), weightKg > 0);
        QCOMPARE(first.contains("传感器检查"), faulty);

        const QString third = pdfPageLayoutText(path("units.pdf"), 3);
        for (const QString& piece :
             {QString("区域受力 未标定"), QString("左足 N % 右足 N %"),
              "一区 " + formatFigure(left.zoneLoadsN[0], FigureUnit::Newton) + " " +
                  formatFigure(left.zoneSharesPercent[0], FigureUnit::Percent)})
            QVERIFY2(third.contains(piece), qPrintable(piece + " not in " + third));
    }

    // Lines stay lines and text stays text on every page; the only pictures of any size are
    // the pressure images (500 x 500), besides the small logo and icons.
    void pagesAreVectorGraphics() {
        QVERIFY(composeReportPdf(path("vector.pdf"), content(standing_)).written);
        const PdfStructure pdf = readPdfStructure(path("vector.pdf"));
        QVERIFY(pdf.readable);
        QCOMPARE(pdf.pageContents.size(), std::size_t(6));
        for (std::size_t i = 0; i < pdf.pageContents.size(); ++i) {
            const QByteArray& page = pdf.pageContents[i];
            // Lines, curves and rectangles together count as path segments; a page drawn as one
            // picture would have almost none.
            const int segments =
                operatorCount(page, "l") + operatorCount(page, "c") + operatorCount(page, "re");
            QVERIFY2(segments >= 10,
                     qPrintable(QString("page %1: %2 path segments").arg(i + 1).arg(segments)));
            QVERIFY2(operatorCount(page, "S") > 0, qPrintable(QString("page %1").arg(i + 1)));
            QVERIFY2(operatorCount(page, "Tj") >= 10, qPrintable(QString("page %1").arg(i + 1)));
        }
        // Page 4 is two charts of lines: hundreds of segments, no picture at all beside the logo.
        QVERIFY(operatorCount(pdf.pageContents[3], "l") > 500);
        // The single image drawn on page 4 is the logo, so both charts are drawn as paths.
        QCOMPARE(operatorCount(pdf.pageContents[3], "Do"), 1);

        int pressureImages = 0;
        for (const PdfImage& image : pdf.images) {
            // A pressure image is 500 x 500; its alpha mask is listed as its own image but not
            // counted. Any other picture may have at most 240 * 60 = 14400 pixels: 120 x 120
            // passes, 121 x 120 fails.
            const bool pressure = image.width == 500 && image.height == 500;
            pressureImages += pressure && !image.isMask;
            QVERIFY2(pressure || image.width * image.height <= 240 * 60,
                     qPrintable(QString("a %1 x %2 picture").arg(image.width).arg(image.height)));
        }
        QVERIFY(pressureImages >= 1);
    }

    // The parameter table prints the figures of the results: those of a block walking a square
    // are known by hand (balance_frames.h); a single frame has no ellipse.
    void parameterTablePrintsTheResults_data() {
        QTest::addColumn<int>("corners");
        QTest::addColumn<QStringList>("rows");
        QStringList square;
        // The expected rows for the square walk are taken from the fixture table.
        for (const char* row : balancetest::kSquareWalkRows) square << QString::fromUtf8(row);
        QTest::newRow("square") << 4 << square;
        // One frame has no area or ellipse ("数据不足"), a path of 0.0 and a speed of 0.00.
        QTest::newRow("one frame")
            << 1
            << QStringList{"COP包络面积(平方毫米) 数据不足", "椭圆短轴(毫米) 数据不足",
                           "移动轨迹总长度(毫米) 0.0", "左右中心速度最大值(cm/s) 0.00"};
    }
    void parameterTablePrintsTheResults() {
        QFETCH(int, corners);
        QFETCH(QStringList, rows);
        const ReportResults results =
            analyzeForReport(recordingOf(balancetest::squareWalk(corners), 200), scale_, kColours,
                             kDefaultLowpassHz);
        // Without posturography results page 6 is left out, giving five pages.
        QVERIFY(!results.posturography);
        const ComposedReport report = composeReportPdf(path("square.pdf"), content(results));
        QVERIFY(report.written);
        QCOMPARE(report.pages, 5);
        const QString table = pdfPageText(path("square.pdf"), 5);
        for (const QString& row : rows)
            QVERIFY2(table.contains(row), qPrintable(row + " not in " + table));
    }

    void fontsAreEmbedded() {
        QVERIFY(composeReportPdf(path("fonts.pdf"), content(standing_)).written);
        const QStringList rows = pdfFontRows(path("fonts.pdf"));
        QVERIFY(!rows.isEmpty());
        for (const QString& row : rows) {
            // The row ends in "emb sub uni object ID", "object" and "ID" being two columns, so emb
            // sits at size - 5.
            const QStringList columns = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
            // name type... encoding emb sub uni object ID: emb is the fifth column from the end.
            QVERIFY2(columns.size() >= 6 && columns[columns.size() - 5] == "yes", qPrintable(row));
        }
    }

    // Nothing analysed, nobody chosen, no comment, no pictures: every caption still shows.
    void emptyContentStillGivesAllCaptions() {
        // Default results and an empty comment; subject and picture folder are emptied below.
        ReportContent c = content(ReportResults{}, QString());
        c.subject = {};
        c.imageFolder = path("no-pictures");
        const ComposedReport report = composeReportPdf(path("empty.pdf"), c);
        QVERIFY(report.written);
        QCOMPARE(report.pages, 5);
        QCOMPARE(report.missingPictures.size(), 4 + 4);  // the logo on every page, three icons
        const QString first = pdfPageText(path("empty.pdf"), 1);
        for (const char* caption : {"受试者唯一码:", "姓名:", "年龄:", "患侧:", "足底压力分布"})
            QVERIFY(first.contains(QString::fromUtf8(caption)));
        // The comment caption shows even with no comment.
        QVERIFY(pdfPageText(path("empty.pdf"), 5).contains("评语："));
    }

    void subjectStringsComeFromTheCurrentSubjectFile() {
        const QString ini = path("ConfigUserInfo.ini");
        // An empty gender, like a missing subject file, prints as 女.
        const QList<QPair<QString, QString>> genders{{"man", "男"}, {"woman", "女"}, {"", "女"}};
        for (const auto& gender : genders) {
            const SubjectRecord subject{"P7",  "李四", gender.first, "40",
                                        "180", "80",   "左侧",       "无"};
            QVERIFY(writeCurrentSubject(subject, ini));
            const ReportSubject shown = reportSubjectOf(readCurrentSubject(ini));
            QCOMPARE(shown.genderText, gender.second);
            QCOMPARE(shown.uniqueCode, QString("P7"));
            QCOMPARE(shown.affectedSide, QString("无"));
        }
        // With the file gone, reading gives a subject of empty fields.
        QFile::remove(ini);
        const ReportSubject nobody = reportSubjectOf(readCurrentSubject(ini));
        QCOMPARE(nobody.name, QString());
        QCOMPARE(nobody.uniqueCode, QString());
        QCOMPARE(nobody.genderText, QString("女"));
    }

    void unwritableTargetIsReportedAndKeepsTheOldFile() {
        QFile old(path("kept.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier report");
        old.close();
        // Owner read and execute only: the folder can be listed but nothing in it created or
        // replaced. Write permission is restored before any check, so a failed check still leaves
        // a folder the temporary directory can remove.
        QVERIFY(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
        const ComposedReport report = composeReportPdf(path("kept.pdf"), content(standing_));
        QVERIFY(QFile::setPermissions(dir_.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // Root ignores folder permissions, so the write succeeds and the case cannot be tested.
        if (report.written) QSKIP("the folder stays writable (running as root)");
        QVERIFY(!report.problem.isEmpty());
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The failed write leaves the earlier file's bytes as they were.
        QCOMPARE(old.readAll(), QByteArray("earlier report"));
    }

    void targetUnderAFileIsReported() {
        QFile blocker(path("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A plain file stands where the parent folder should be, so the folder cannot be created.
        const ComposedReport report = composeReportPdf(path("blocker/r.pdf"), content(standing_));
        QVERIFY(!report.written);
        QVERIFY(!report.problem.isEmpty());
    }

    void makerComesFromItsIniFile() {
        // A missing ini file gives the default website.
        QCOMPARE(readReportMaker(path("absent.ini")).website, QString("www.veltrix-medical.com"));
        QFile ini(path("maker.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The file sets name and telephone but no website, which keeps its default.
        ini.write("[report]\ncompanyName=示例医疗\ntelephone=010-1\n");
        ini.close();
        const ReportMaker maker = readReportMaker(path("maker.ini"));
        QCOMPARE(maker.companyName, QString("示例医疗"));
        QCOMPARE(maker.website, QString("www.veltrix-medical.com"));
        // The maker line joins the three parts with three spaces each.
        QCOMPARE(manufacturerLine(maker),
                 QString("生产商：示例医疗   www.veltrix-medical.com   010-1"));
    }

    void commentAndTimeTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("printed");
        // Each line break becomes three spaces and CRLF counts as two breaks: "a\r\nb" prints with
        // six spaces, "a\nb\n" keeps three after the final b.
        QTest::newRow("crlf") << "a\r\nb"
                              << "a      b";
        QTest::newRow("lf") << "a\nb\n"
                            << "a   b   ";
        QTest::newRow("cr") << "a\rb"
                            << "a   b";
        QTest::newRow("plain") << "正常"
                               << "正常";
    }
    void commentAndTimeTexts() {
        QFETCH(QString, typed);
        QFETCH(QString, printed);
        QCOMPARE(reportComment(typed), printed);
        // The report info's "evaluate" entry holds the same converted comment.
        QCOMPARE(makeReportInfo(typed, kPublished).value("evaluate").toString(), printed);
        QCOMPARE(reportTimeText(kPublished), QString("2026年12月10日 09时05分03秒"));
        QCOMPARE(reportStamp(kPublished), QString("20261210_090503"));
    }

    void secondReportOfASecondGetsItsOwnName() {
        const QString reports = path("reports");
        QVERIFY(QDir().mkpath(reports));
        const QStringList expected{"20261210_090503", "20261210_090503_2", "20261210_090503_3"};
        for (const QString& stamp : expected) {
            // Each stamp's file is created before the next call, so the next call finds it taken
            // and gets the next suffix: _2, then _3.
            QCOMPARE(uniqueReportStamp(kPublished, reports), stamp);
            QFile taken(reports + "/" + stamp + ".pdf");
            QVERIFY(taken.open(QIODevice::WriteOnly));
        }
    }
};

QTEST_MAIN(ReportComposerTest)
#include "report_composer_test.moc"

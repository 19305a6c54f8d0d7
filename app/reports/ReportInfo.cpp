/*
 * Builds the info map the composer reads, the stamps that name report files and the time text of
 * the title block.
 */
#include "ReportInfo.h"

#include <QDir>
#include <QFileInfo>

#include "AppConstants.h"

QString reportComment(const QString& text) {
    QString comment = text;
    // replace changes the copy in place and returns it, so the two replacements chain on the same
    // string.
    return comment.replace("\r", "   ").replace("\n", "   ");
}

ReportInfo makeReportInfo(const QString& comment, const QDateTime& time) {
    return {{"evaluate", reportComment(comment)}, {"currentTime", time}};
}

QString reportStamp(const QDateTime& time) { return time.toString("yyyyMMdd_hhmmss"); }

QString uniqueReportStamp(const QDateTime& time, const QString& reportDirectory,
                          const QString& suffix) {
    const QString base = reportStamp(time) + suffix;
    const auto taken = [&reportDirectory](const QString& stamp) {
        return QFileInfo::exists(QDir(reportDirectory).filePath(stamp + app::kReportExtension));
    };
    QString stamp = base;
    // The number follows the suffix and starts at 2: when base.pdf exists, base_2 is tried, then
    // base_3, until a name is free; a free base is used as it is.
    for (int n = 2; taken(stamp); ++n) stamp = QString("%1_%2").arg(base).arg(n);
    return stamp;
}

// Each field is zero-padded by its format, so hours, minutes and seconds always take two digits.
QString reportTimeText(const QDateTime& time) {
    return time.toString("yyyy") + "年" + time.toString("MM") + "月" + time.toString("dd") + "日" +
           " " + time.toString("hh") + "时" + time.toString("mm") + "分" + time.toString("ss") +
           "秒";
}

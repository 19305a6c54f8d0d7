/*
 * Joins the data files found in the recordings folder with the database's measurement rows and
 * subject names, and turns each entry into the texts the browser shows and searches.
 * recordingCatalog lists the files first, then loads all rows into a hash by file key, attaches
 * and removes each row that matches a listed file, and appends the remaining rows as entries of
 * their own, sorted by key. catalogRowText builds headline, details and tooltip;
 * catalogEntryMatches searches those same texts, so a search finds what a row shows.
 */
#include "RecordingCatalog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "SubjectDatabase.h"

namespace {

const char* const kSeparator = " · ";
const char* const kUnreachable = "文件不可达";

QString startText(const MeasurementRow& row, const char* format) {
    // A start that does not parse as ISO is shown as stored.
    const QDateTime started = QDateTime::fromString(row.started, Qt::ISODate);
    return started.isValid() ? started.toString(format) : row.started;
}

QString subjectText(const CatalogEntry& entry) {
    const QString& code = entry.measurement->subjectCode;
    return entry.subjectName.isEmpty() ? code : code + " " + entry.subjectName;
}

}  // namespace

std::vector<CatalogEntry> recordingCatalog(const MeasurementStore& store) {
    std::vector<CatalogEntry> catalog;
    for (const DataFileEntry& file : listDataFiles(store.recordingsFolder))
        catalog.push_back({file, std::nullopt, QString()});
    SubjectDatabase database("recording-catalog", store.database);
    // A database that cannot be opened leaves every file without a row.
    if (!database.openReadOnly().isEmpty()) return catalog;
    QHash<QString, MeasurementRow> rows;
    for (MeasurementRow& row : MeasurementTable(database.connectionName()).all()) {
        // The key is copied before the row is moved into the hash; a later row with the same key
        // replaces an earlier one.
        const QString key = row.file;
        rows.insert(key, std::move(row));
    }
    QHash<QString, QString> names;
    for (const StoredSubject& subject : database.listAll())
        names.insert(subject.uniqueCode, subject.name);
    for (CatalogEntry& entry : catalog) {
        // The file's path is turned into the same key form the rows store.
        const auto row =
            rows.constFind(measurementKey(entry.file.absolutePath, store.recordingsFolder));
        if (row == rows.constEnd()) continue;
        entry.measurement = *row;
        entry.subjectName = names.value(row->subjectCode);
        // Matched rows are removed, so what remains are rows without a listed file.
        rows.erase(row);
    }
    // Sorted by key because QHash iteration order is unspecified.
    std::vector<MeasurementRow> elsewhere(rows.begin(), rows.end());
    std::sort(elsewhere.begin(), elsewhere.end(),
              [](const MeasurementRow& a, const MeasurementRow& b) { return a.file < b.file; });
    for (MeasurementRow& row : elsewhere) {
        const QFileInfo file(measurementPath(row.file, store.recordingsFolder));
        // Reachable only as a readable regular file; otherwise the size shows as "—".
        const bool reachable = file.isFile() && file.isReadable();
        CatalogEntry entry{{file.completeBaseName(), file.absoluteFilePath(),
                            reachable ? fileSizeText(file.size()) : QString("—")},
                           std::move(row),
                           QString(),
                           reachable};
        entry.subjectName = names.value(entry.measurement->subjectCode);
        catalog.push_back(std::move(entry));
    }
    return catalog;
}

QString measureModeText(int mode) {
    return mode == 1 ? QStringLiteral("闭眼") : QStringLiteral("睁眼");
}

CatalogRowText catalogRowText(const CatalogEntry& entry) {
    const QString fileName = entry.file.name;
    // A file without a row shows a fixed headline, its name as details, and its name, size and a
    // hint in the tooltip.
    if (!entry.measurement)
        return {"未关联", fileName,
                QString("%1\n%2\n未关联：右键“关联用户”可指定所属用户")
                    .arg(fileName, entry.file.sizeText)};
    const MeasurementRow& row = *entry.measurement;
    CatalogRowText text;
    text.headline = subjectText(entry) + kSeparator + measureModeText(row.mode);
    text.details = startText(row, "yyyy-MM-dd HH:mm") + kSeparator +
                   QString::number(row.durationSeconds, 'f', 1) + " s" + kSeparator +
                   QString("丢帧 %1").arg(row.missedFrames);
    // Another workstation's recording that this one cannot read: say so, and whose it is.
    QStringList whereabouts;
    if (!row.workstation.isEmpty()) whereabouts << "工作站：" + row.workstation;
    // An unreachable file is marked in the headline, its workstation is added to the details, and
    // its path goes into the tooltip.
    if (!entry.reachable) {
        text.headline += QString(kSeparator) + kUnreachable;
        text.details += QString(kSeparator) + row.workstation;
        whereabouts << QString("%1：%2").arg(kUnreachable, entry.file.absolutePath);
    }
    text.toolTip = QStringList{fileName,
                               "用户：" + subjectText(entry),
                               "模式：" + measureModeText(row.mode),
                               "开始：" + startText(row, "yyyy-MM-dd HH:mm:ss"),
                               QString("时长：%1 s，%2 帧，帧率 %3 Hz，丢帧 %4")
                                   .arg(row.durationSeconds, 0, 'f', 1)
                                   .arg(row.frames)
                                   .arg(row.frameRate)
                                   .arg(row.missedFrames),
                               "测力板：" + row.plateSerial,
                               "协议：" + row.protocol,
                               "大小：" + entry.file.sizeText}
                       .join('\n');
    // The workstation and reachability lines are added only when there is something to say.
    if (!whereabouts.isEmpty()) text.toolTip += '\n' + whereabouts.join('\n');
    return text;
}

bool catalogEntryMatches(const CatalogEntry& entry, const CatalogFilter& filter) {
    // A subject filter excludes files without a row.
    if (!filter.subjectCode.isEmpty() &&
        (!entry.measurement || entry.measurement->subjectCode != filter.subjectCode))
        return false;
    const QString search = filter.search.trimmed();
    if (search.isEmpty()) return true;
    // Searches the displayed headline and details, plus protocol and plate serial,
    // case-insensitively.
    const CatalogRowText text = catalogRowText(entry);
    QStringList fields{entry.file.name, text.headline, text.details};
    if (entry.measurement) fields << entry.measurement->protocol << entry.measurement->plateSerial;
    for (const QString& field : fields)
        if (field.contains(search, Qt::CaseInsensitive)) return true;
    return false;
}

// Everything a data report is composed from: the results, who was measured, who made the
// system, when, and the examiner's comment.
#pragma once

#include <QDateTime>
#include <QString>

#include "RecordingSubject.h"
#include "ReportInfo.h"
#include "ReportMaker.h"
#include "ReportResults.h"
#include "SubjectRecord.h"

// The subject's display strings on the title block (gender text is "男" or "女").
struct ReportSubject {
    QString name;
    QString uniqueCode;
    QString genderText;
    QString age;
    QString height;
    QString weight;
    QString dominantSide;
    QString affectedSide;
};

ReportSubject reportSubjectOf(const SubjectRecord& subject);
// The subject a recording belongs to; "未关联" in place of the code of a recording that belongs
// to nobody.
ReportSubject reportSubjectOf(const RecordingSubject& subject);

struct ReportContent {
    ReportInfo info;
    ReportSubject subject;
    ReportMaker maker;
    // Where the logo and the title block icons are.
    QString imageFolder;
    ReportResults results;
};

// The content of a report of results on subject, published at time with comment: the maker's
// details from ConfigReport.ini, the pictures from the program's resources.
ReportContent reportContent(ReportResults results, const ReportSubject& subject,
                            const QString& comment, const QDateTime& time);

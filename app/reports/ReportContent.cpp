#include "ReportContent.h"

#include <utility>

#include "AppConstants.h"

ReportSubject reportSubjectOf(const SubjectRecord& s) {
    return {s.name,         s.uniqueCode,  genderDisplayText(s.gender), s.age, s.height, s.weight,
            s.dominantSide, s.affectedSide};
}

ReportContent reportContent(ReportResults results, const SubjectRecord& subject,
                            const QString& comment, const QDateTime& time) {
    return {makeReportInfo(comment, time), reportSubjectOf(subject),
            readReportMaker(reportMakerIniPath()), app::resourceRoot() + app::kImageFolder,
            std::move(results)};
}

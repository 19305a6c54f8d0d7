/*
 * Turns a subject record, or a recording's subject, into the title block's strings and bundles the
 * results with the publishing info, the maker's details and the image folder into a ReportContent.
 */
#include "ReportContent.h"

#include <utility>

#include "AppConstants.h"

ReportSubject reportSubjectOf(const SubjectRecord& s) {
    return {s.name,         s.uniqueCode,  genderDisplayText(s.gender), s.age, s.height, s.weight,
            s.dominantSide, s.affectedSide};
}

ReportSubject reportSubjectOf(const RecordingSubject& subject) {
    // Every field but the code stays empty for a recording without a subject.
    if (subject.assigned()) return reportSubjectOf(subject.subject);
    ReportSubject nobody;
    nobody.uniqueCode = QString::fromUtf8(kUnassignedSubjectText);
    return nobody;
}

ReportContent reportContent(ReportResults results, const ReportSubject& subject,
                            const QString& comment, const QDateTime& time) {
    // The maker's details are read from the ini file each time a content is made.
    return {makeReportInfo(comment, time), subject, readReportMaker(reportMakerIniPath()),
            app::resourceRoot() + app::kImageFolder, std::move(results)};
}

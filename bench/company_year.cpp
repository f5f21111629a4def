/*
 * Sets up the session first, with its company, year and date range, then creates and opens the
 * three files through one local helper, and last fills them, masters before year. A failed
 * creation or fill ends the process through qFatal, so on return both fills have succeeded.
 */
#include "company_year.h"

#include "platform/database.h"
#include "schema/schema.h"

namespace hal::bench {

void makeGeneratedCompany(GeneratedCompany& company, const QString& name, long long documents,
                          const GeneratorOptions& options) {
    company.session = std::make_unique<Session>(company.dir.path());
    Session& s = *company.session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = QDate(2024, 4, 1);
    s.dtFinYrTo = QDate(2025, 3, 31);
    auto open = [&](const char* file, schema::Role role) {
        const QString path = company.dir.filePath(QString::fromLatin1(file));
        if (!schema::createDatabaseFile(path, role, 1).ok) qFatal("Could not create %s", file);
        return openDatabase(name + QString::fromLatin1(file), path);
    };
    s.cnDat = open("T11.sdb", schema::Role::YearData);
    s.cnMst = open("M1.sdb", schema::Role::Masters);
    s.cnSet = open("X1.sdb", schema::Role::CompanySettings);
    QString error;
    // The || skips the year when the masters fail.
    if (!fillMasters(s.cnMst, options, &error) || !fillYear(s.cnDat, documents, options, &error))
        qFatal("Could not fill the company: %s", qPrintable(error));
}

}  // namespace hal::bench

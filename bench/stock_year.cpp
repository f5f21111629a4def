/*
 * Makes one temporary data year per process and hands out the same Session at three depths of
 * preparation: the year with its catalogue, then the masters, then the work database. Each deeper
 * function calls the one before it, so a caller asks only for the deepest it needs. All of them
 * rest on the single year held in `y`, whose release ends what they gave out.
 */
#include "stock_year.h"

#include "generator.h"

#include "platform/database.h"
#include "schema/schema.h"

namespace hal::bench {

namespace {
std::unique_ptr<StockYear> y;
}  // namespace

void releaseStockYear() {
    // Members go in reverse order of declaration, the session before the folder that holds its
    // files. Without a year made, this does nothing.
    y.reset();
}

StockYear& stockYear() {
    if (y) return *y;
    y = std::make_unique<StockYear>();
    y->session = std::make_unique<Session>(y->dir.path());
    Session& s = *y->session;
    s.intSelNewId = 1;
    s.intSelOldId = 1;
    s.dtFinYrFr = kStockYearStart;
    // From 1 April 2024 this gives 31 March 2025, the last day inclusive.
    s.dtFinYrTo = kStockYearStart.addYears(1).addDays(-1);
    const QString yearPath = y->dir.filePath(QStringLiteral("T11.sdb"));
    const QString cataloguePath = y->dir.filePath(files::kCatalogue);
    if (!schema::createDatabaseFile(yearPath, schema::Role::YearData, 1).ok ||
        !schema::createDatabaseFile(cataloguePath, schema::Role::Catalogue).ok)
        qFatal("Could not create the files");
    s.cnDat = openDatabase(QStringLiteral("benchStock"), yearPath);
    s.cnDatSet = openDatabase(QStringLiteral("benchCatalogue"), cataloguePath);
    QString error;
    if (!fillStockYear(s.cnDat, {kStockProducts, kStockLines, 2000, kStockYearStart, kStockParties},
                       &error))
        qFatal("Could not fill the year: %s", qPrintable(error));
    return *y;
}

Session& stockYearWithMasters() {
    // releaseStockYear leaves this flag set, so the release must follow the last use of the
    // masters.
    static bool ready = false;
    StockYear& year = stockYear();
    Session& s = *year.session;
    if (ready) return s;
    ready = true;
    s.strMstDbPath = year.dir.filePath(QStringLiteral("M1.sdb"));
    if (!schema::createDatabaseFile(s.strMstDbPath, schema::Role::Masters, 1).ok)
        qFatal("Could not create the masters file");
    s.cnMst = openDatabase(QStringLiteral("benchStockMasters"), s.strMstDbPath);
    GeneratorOptions o;
    o.products = kStockProducts;
    QString error;
    if (!fillMasters(s.cnMst, o, &error)) qFatal("%s", qPrintable(error));
    return s;
}

Session& stockYearWithWork() {
    static bool ready = false;
    Session& s = stockYearWithMasters();
    if (ready) return s;
    ready = true;
    s.strWorkDbPath = stockYear().dir.filePath(files::kWork);
    if (!schema::createDatabaseFile(s.strWorkDbPath, schema::Role::Work).ok)
        qFatal("Could not create the work file");
    s.cnWork = openDatabase(QStringLiteral("benchStockWork"), s.strWorkDbPath);
    return s;
}

}  // namespace hal::bench

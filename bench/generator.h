// Fills a company with masters and a year with documents, for benchmarks and
// timing tests: each document is saved as a screen saves it, header and
// lines, stock posting, accounts posting and their ties, through the
// document store.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "store/docstore.h"

namespace hal::bench {

struct GeneratorOptions {
    int company = 1;
    int year = 1;
    int products = 500;
    int parties = 100;
    int linesPerDocument = 10;
    int docId = 165;  // the kind of the generated documents
};

// Adds a main group, a group, a unit, the parties and the products to the
// company's masters file, in one transaction.
bool fillMasters(const QSqlDatabase& cnMst, const GeneratorOptions& options, QString* error);

// The n-th document of a run (n from 0): a party, `linesPerDocument` lines of
// products taken in turn, a date within the year.
Document sampleDocument(long long n, const GeneratorOptions& options);

// Saves a document with its stock and accounts postings and their ties,
// inside the caller's transaction.
WriteResult saveWithPostings(DocStore& store, Document& doc);

// Adds `documents` documents to the year, numbered on from the year's
// largest number, in one transaction.
bool fillYear(const QSqlDatabase& cnDat, long long documents, const GeneratorOptions& options,
              QString* error);

// A year of bare stock movements for the stock benchmarks: an opening row
// per product, `lines` SF2 lines under SF1 headers of ten lines each spread
// over the year from yearStart, of receipt, issue and non-stock kinds in
// turn, and `orders` purchase orders of five lines. The headers name
// parties 1 to `parties` in turn, eight headers each, and every product has
// an opening stock with one of them. Company 1, year 1, in one transaction.
struct StockYearOptions {
    int products = 5000;
    long long lines = 1000000;
    int orders = 2000;
    QDate yearStart;
    int parties = 50;
};
bool fillStockYear(const QSqlDatabase& cnDat, const StockYearOptions& options, QString* error);

// The baselines' grouped scan: every row of the query read, one column of
// it added up (so that nothing is optimised away).
double scanColumnTotal(const QSqlDatabase& db, const QString& sql, const QVariantList& values,
                       int column);

}  // namespace hal::bench

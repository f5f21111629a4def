// The documents of one kind in the selected company and year, as the
// document search lists them: number, date and party, by prefix and number.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/year_context.h"

namespace hal {

struct WriteResult;

struct DocSearchRow {
    long long spId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    QString party;  // the account's name
    long long act1Id = 0;
};

// The documents of the kind in the selected company and year with their
// parties' names; a name that cannot be read is a note of `told` (in order)
// and shows empty.
QList<DocSearchRow> searchDocuments(const YearContext& session, int docId, WriteResult& told);

// The document of the kind in the selected company and year by prefix
// (trimmed, any case) and number; 0 when there is none, and after a failed
// read (in st: the library's report).
long long findDocument(const YearContext& session, int docId, const QString& prefix,
                       long long docNo, WriteResult& st);

// The next number of the prefix's series of the kind in the selected
// company and year; 0 after a failure (in st).
long long nextDocumentNo(const YearContext& session, int docId, const QString& prefix,
                         WriteResult& st);

// The documents of the kind the series arrows walk: every one of the year,
// or those of the prefix (trimmed, any case) when one is given, in SPId
// order.
QList<long long> documentSeries(const YearContext& session, int docId, const QString& prefix);

// The kinds of SPOrd: a sales order and a purchase order.
constexpr int kSPOrdSales = 1;
constexpr int kSPOrdPurchase = 2;

// The order (SPOrd) of the kind in the selected company and year whose
// prefix and number, run together, read as `typed` (trimmed, any case,
// blanks left out): "so4" finds order 4 of prefix "SO". 0 when none, and
// after a failed read (in st: the library's report).
long long findOrderByTypedNumber(const YearContext& session, int orderKind, const QString& typed,
                                 WriteResult& st);

// The document picker's cells of a row: "PREFIX  NUMBER", the date as
// dd/MMM/yyyy, the party, the id and the date as yyyy/MM/dd (by which the
// date column sorts).
QStringList searchCells(const DocSearchRow& row);

}  // namespace hal

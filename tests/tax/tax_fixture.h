// A company with its 2017-18 year, parties, and documents written straight
// into the year file, for the tax summary reports.
#pragma once

#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "company_fixture.h"
#include "platform/database.h"
#include "tax/tax_columns.h"

namespace hal::test {

// Writes a company's parties and documents into its databases with plain INSERT statements, so
// that a report can be run over rows whose figures the test knows. TaxCompany opens the year and
// adds one account group. account() then puts parties into that group in the master database, and
// document() writes a header and its TaxLine rows into the year database through insert().
// choose() stores which tax columns a report is to use. Parties and documents are joined only by
// the ids the test passes.
struct TaxLine {
    // TaxLine(2, 50, "1", 4, 4) is a quantity of 2 at 50, so 100 before tax, with a rate of 4 and
    // a tax of 4. The tax is stored as given and not worked out from the rate, so the test must
    // keep the two in step. The rate is a QVariant so that a null can be passed too.
    TaxLine(double qty, double rate, const char* prdExt5 = "1", const QVariant& taxRate = 0.0,
            double taxVal = 0, const QVariantMap& more = {})
        : qty(qty),
          rate(rate),
          prdExt5(QString::fromLatin1(prdExt5)),
          taxRate(taxRate),
          taxVal(taxVal),
          more(more) {}
    double qty, rate;
    QString prdExt5;
    QVariant taxRate;
    double taxVal;
    // Appended after the eight fixed columns without a check, so a key must not name one of those
    // eight or the INSERT would list that column twice.
    QVariantMap more;  // further SPDet columns
};

struct TaxCompany : SelectedCompany {
    TaxCompany() : SelectedCompany(QDate(2017, 4, 1), QDate(2018, 3, 31)) {
        // account() writes every party with group 900, so this row goes in first, under the
        // selected company's NewId.
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) "
                               "VALUES (900, ?, 'TRADE PARTIES', 'PRTY')"),
                {session->intSelNewId});
    }

    // Writes two rows under one id: the name and group in ActMst, the two tax numbers in ActDet.
    // The same id is what document() takes as its party.
    void account(long long id, const QString& name, const QString& lst = {},
                 const QString& cst = {}) {
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) "
                               "VALUES (?, ?, ?, 900)"),
                {id, session->intSelNewId, name});
        execSql(session->cnMst,
                QStringLiteral("INSERT INTO ActDet (ActId, BSTNo, CSTNo) VALUES (?, ?, ?)"),
                {id, lst, cst});
    }

    // A document with its lines; header columns beyond the usual in `more`.
    void document(long long spId, int kind, const QDate& date, long long party,
                  const QList<TaxLine>& lines, const QVariantMap& more = {}) {
        // Names and values are matched by position, so both lists must change together. spId
        // serves as the document number too: id 7 becomes "T/" 7.
        QStringList columns = {"SPId",  "DocId",   "NewId",  "OldId", "DocPref",
                               "DocNo", "DocDate", "Act1Id", "Act2Id"};
        QVariantList values = {spId,
                               kind,
                               session->intSelNewId,
                               session->intSelOldId,
                               QStringLiteral("T/"),
                               spId,
                               date.toString(Qt::ISODate),
                               party,
                               2};
        // A key already in the list replaces its value in place: "DocNo" is found at 5, so
        // values[5] changes. Other keys are appended to both lists. The match is case-sensitive,
        // so "docno" would become a second column.
        for (auto it = more.cbegin(); it != more.cend(); ++it) {
            const int at = int(columns.indexOf(it.key()));
            if (at >= 0) {
                values[at] = it.value();
                continue;
            }
            columns << it.key();
            values << it.value();
        }
        insert(QStringLiteral("SP"), columns, values);
        int srNo = 0;
        for (const TaxLine& l : lines) {
            // Line ids run on through all documents, while SrNo starts again at 1 in each. After a
            // first document with two lines, the next one begins with line id 3 and SrNo 1.
            ++lineId;
            QStringList c = {"SPDetId", "SPId",    "SrNo",      "Qty",
                             "Rate",    "PrdExt5", "STax1Rate", "STax1Val"};
            QVariantList v = {lineId, spId, ++srNo, l.qty, l.rate, l.prdExt5, l.taxRate, l.taxVal};
            for (auto it = l.more.cbegin(); it != l.more.cend(); ++it) {
                c << it.key();
                v << it.value();
            }
            insert(QStringLiteral("SPDet"), c, v);
        }
    }

    // Starts from a fresh choice on each call, so flags named in an earlier call are not carried
    // into the new one. Rates left out are passed as four null variants.
    void choose(const QStringList& flags, const std::array<QVariant, 4>& rates = {}) {
        tax::TaxColumnChoice choice;
        for (const QString& f : flags) choice.set(f, 1);
        choice.rates = rates;
        if (!tax::SaveTaxDetails(session->cnDat2, choice).ok) qFatal("Could not store the choice");
    }

    // Makes one "?" for each column, so three columns give "?,?,?", and values must have the same
    // length and order. Table and column names go into the statement's text; only the values are
    // bound.
    void insert(const QString& table, const QStringList& columns, const QVariantList& values) {
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
        const bool ok = execSql(session->cnDat2,
                                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(table, columns.join(','), marks.join(',')),
                                values);
        // qFatal ends the whole test program, so no report is checked against half-written
        // documents.
        if (!ok) qFatal("Could not write into %s", qPrintable(table));
    }

    // The last line id used; document() raises it before each line, so the first line gets 1.
    long long lineId = 0;
};

}  // namespace hal::test

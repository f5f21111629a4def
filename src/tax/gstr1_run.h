// The state of one GSTR-1 workbook run, shared by its invoice sections and
// its HSN summary: the open workbook, the period, and how a failing step is
// reported (once, in the run's result, with its routine's label; the run
// then stops).
#pragma once

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QString>

#include "platform/database.h"
#include "platform/money.h"
#include "tax/gstr1_export.h"
#include "tax/workbook.h"

namespace hal::gst {

struct Gstr1Run {
    Session& session;
    WriteResult& told;
    XlsxWorkbook& book;
    const Gstr1Feedback& feedback;
    QDate from, to;

    void status(const QString& text) const {
        if (feedback.status) feedback.status(text);
    }
    void restart(int maximum) const {
        if (feedback.restart) feedback.restart(maximum);
    }
    void step() const {
        if (feedback.step) feedback.step();
    }
    // Reports the failure under the routine's label; always false.
    bool fail(const QString& label, const QString& description) const;
    bool failQuery(const QString& label, const QSqlQuery& q, const QSqlDatabase& db) const;
    bool failDb(const QString& label, const DbError& e) const;
    // PutCellData: one text into a cell of the current sheet, by column
    // (0 is A) and row (1 is the first).
    bool put(int column, int row, const QString& text) const;
};

// "#########0.00".
QString gstrAmount(double value);

// What the HSN summary takes of one sales line of the period.
struct HsnLine {
    long long prdId = 0, unitId = 0;
    double quantity = 0;
    double value = 0;   // quantity times rate, less discount, plus additions and packing
    double duties = 0;  // education cesses, excise and additional duty
    double igst = 0, cgst = 0, sgst = 0, cess = 0;
};

// HSN_Summary: refreshes prdHSN for the products sold and writes the hsn
// sheet from the period's lines.
bool HSN_Summary(const Gstr1Run& run, const QList<HsnLine>& lines);

}  // namespace hal::gst

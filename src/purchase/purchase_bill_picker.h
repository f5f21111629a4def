// What the purchase bill picker lists: every product line of every saved
// purchase bill of the company and year, in prefix and number order, with
// the duty per unit and the duty and cess rates the bill stored on it, so
// that a trading sale can pass that duty on.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/write_result.h"

namespace hal {
class Prompter;
class Session;
}  // namespace hal

namespace hal::purchase {

inline const QString kNoDocumentMessage = QStringLiteral("There is no Document.");

struct PurchaseBillLine {
    QString docNo;  // DocPref followed by DocNo
    QDate docDate;
    long long spId = 0;
    QString party;  // empty when the account is gone
    QString billNo;
    QDate billDate;
    QString product;  // empty when the product is gone
    long long prdId = 0;
    double exPerUnit = 0, exRate = 0, eCessRate = 0, heCessRate = 0;

    // The texts of the list's 12 columns.
    QStringList columns() const;
};

// The lines of the company's and year's purchase bills (kind 170), with
// no condition of status, party, product or date. A failing read of the
// lines fails st with its report and gives nothing; a party's or product's
// name that cannot be read is a note of st (the name empty).
QList<PurchaseBillLine> PurchaseBillLines(const Session& session, WriteResult& st);

}  // namespace hal::purchase

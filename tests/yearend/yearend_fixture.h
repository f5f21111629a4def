// The accounts fixture's company and year (1-Apr-2023 to 31-Mar-2024) with
// quick writers of the rows the carry-forward reads: stock movements,
// purchase lines, opening stock and link offers and their consumption; and
// the company's next year, generated as a user would.
#pragma once

#include <optional>

#include "accounts_fixture.h"
#include "yearend/carry_forward.h"

namespace hal::test {

class YearEndTest : public AccountsTest {
  protected:
    // Generates the next year and finds it as the carry-forward does.
    yearend::NextYear generateNext();
    // A connection to the next year's file (generateNext first).
    QSqlDatabase nextDb();

    long long addStockProduct(const QString& name, const QString& type = QStringLiteral("3"),
                              const QString& noCtrl = QStringLiteral("0"), int unitId = 7);
    void addOpeningStock(long long prdId, double qty, double rate, const QSqlDatabase& db = {},
                         int oldId = 0);
    // An SF1 header of the kind and date with one SF2 line.
    void addMovement(int docId, const QDate& date, long long prdId, double qty);
    // An SP header of the kind and date; returns its SPId.
    long long addDocument(int docId, const QDate& date);
    void addDocumentLine(long long spId, long long prdId, double qty, double rate);
    // An offer of a document under a link definition, with one line; returns LnkNew1Id.
    long long addOffer(long long agQDefId, long long trnId, const QDate& date, long long prdId,
                       double qty, double rate);
    // A document dated `date` that consumed qty of the product from the base document.
    void addConsumption(long long agQDefId, long long trnId, const QDate& date, long long prdId,
                        double qty);
    long long addLinkDefinition(const QString& name);

    // Every row of a table of a file, as text, for comparing two states.
    QStringList dump(const QSqlDatabase& db, const QString& table);
    double number(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

    std::optional<yearend::NextYear> next;
};

}  // namespace hal::test

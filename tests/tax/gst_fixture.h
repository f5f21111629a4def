// A selected company with parties, products and stored invoices written
// straight into the masters and the year file, as the GST returns read them.
#pragma once

#include <QDate>
#include <QVariantMap>

#include "masters_fixture.h"

namespace hal::test {

class GstTest : public MastersTest {
  protected:
    void SetUp() override;

    // A party of a debtors' group, with its GST state and registration.
    long long party(const QString& name, const QString& gstin, const QString& stateCode,
                    const QString& stateName, const QVariantMap& details = {});
    long long unit(const QString& name, const QString& uqc);
    long long product(const QString& name, const QString& hsn, long long unitId = 0,
                      const QString& description = {});
    // A stored document; header columns beyond the named ones from `extra`.
    long long document(int docId, const QDate& date, long long partyId, const QString& pref,
                       long long no, const QVariantMap& extra = {});
    // A line: every column not given is 0 (the columns the sums read).
    void line(long long spId, const QVariantMap& columns);
    // A line of qty 1 at `taxable` with CGST+SGST or IGST at `rate`.
    void taxedLine(long long spId, double taxable, double cgst, double igst, long long prdId = 0,
                   double cess = 0);

    const QSqlDatabase& dat() const { return session->cnDat; }

  private:
    long long partyGroup_ = 0;
    int srNo_ = 0;
};

}  // namespace hal::test

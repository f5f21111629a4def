/*
 * Turns tax sums grouped by rate into the rows of the GSTR-3B return and stores them as one
 * numbered run. Gstr3BRows runs a SectionRun for the input kinds and one for the output kinds,
 * each adding its rows to its own totals, and closes with the difference of the two. Pros3BVOK
 * computes those rows first and then writes them to Tax3B in a single transaction. A screen reads
 * the run back by its number with tax3BListSql and removes it with deleteTax3BRun.
 */
#include "tax/gstr3b.h"

#include <QSqlQuery>
#include <algorithm>
#include <tuple>

#include "core/query.h"
#include "core/row_writer.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "tax/tax_sums.h"

namespace hal::gst {
namespace {

const QString kInputKinds = QStringLiteral("170");
const QString kOutputKinds = QStringLiteral("165,259,228");
const QString kLabel3B = QStringLiteral("(Pros3BVOK) ");

// Positions in Tax3BRow::amounts. Each tax directly follows its base, which the IGST and cess rows
// rely on, and the order must match kAmountColumns in Pros3BVOK.
enum Column { CgstBase, CgstTax, SgstBase, SgstTax, IgstBase, IgstTax, CessBase, CessTax };

UserMessage failure3B(const DbError& e) {
    return LabelledErrorMessage(kLabel3B, kTitleInformation, MsgIcon::Information, e.number,
                                e.description, e.source);
}

// The section's rows from one pass over its lines grouped by rate: the
// figures are those the tax sums give kind by kind. The CGST rates and the
// CGST and SGST figures are those of the lines without IGST, cess lines
// included, so that an inter-state line counts once, under its IGST rate.
struct SectionRun {
    // References to the caller's objects, so a SectionRun must not outlive the call that makes it.
    Session& session;
    WriteResult& notes;
    QDate from, to;
    QString kinds;

    // Adds to `totals` without clearing them, so the caller passes a zeroed array for each
    // section. Rows come as CGST/SGST rates, then IGST rates, then cess rates, ascending within
    // each.
    QList<Tax3BRow> rows(std::array<Money, 8>* totals) const {
        QList<Tax3BRow> out;
        WriteResult st;
        const QList<TaxRateGroup> groups = taxSumsByRate(session, from, to, kinds, kLabel3B, st);
        if (!st) {
            // The section's failure is passed on as a note and its totals stay at zero, so the
            // other section and the difference are still worked out.
            notes.noteFailure(st);
            return out;
        }
        auto add = [&](Tax3BRow row) {
            // Totals add up the amounts already rounded in the rows, so they agree with the
            // figures listed.
            for (int i = 0; i < 8; ++i) (*totals)[i] += row.amounts[i];
            out << row;
        };
        // Sums of base and tax over the groups a test picks, to the paisa.
        auto sums = [&](auto picks, double TaxRateGroup::*tax) {
            // Adds in doubles and rounds once per sum, so the groups' fractions of a paisa are not
            // rounded away one by one.
            double base = 0, amount = 0;
            for (const TaxRateGroup& g : groups)
                if (picks(g)) {
                    base += g.base;
                    amount += g.*tax;
                }
            return std::pair{Money::fromDouble(base), Money::fromDouble(amount)};
        };
        // Lists each distinct rate once, ascending. With intraOnly, groups that carry an IGST rate
        // are passed over.
        auto ratesOf = [&](double TaxRateGroup::*rate, bool intraOnly) {
            QList<double> rates;
            for (const TaxRateGroup& g : groups)
                if ((!intraOnly || g.igstRate == 0) && !rates.contains(g.*rate)) rates << g.*rate;
            std::sort(rates.begin(), rates.end());
            return rates;
        };
        // A group with CGST 9 and SGST 9 fills the first four amounts of the row "9 %". Rate 0
        // keeps its row here, so untaxed lines without IGST show their base. Exact comparison of
        // doubles works because r was copied from these same groups.
        for (double r : ratesOf(&TaxRateGroup::cgstRate, true)) {
            Tax3BRow row{rateDescription(r), {}};
            std::tie(row.amounts[CgstBase], row.amounts[CgstTax]) =
                sums([r](const TaxRateGroup& g) { return g.igstRate == 0 && g.cgstRate == r; },
                     &TaxRateGroup::cgst);
            std::tie(row.amounts[SgstBase], row.amounts[SgstTax]) =
                sums([r](const TaxRateGroup& g) { return g.igstRate == 0 && g.sgstRate == r; },
                     &TaxRateGroup::sgst);
            add(row);
        }
        // IGST and cess differ only in the fields they read and the columns they fill, so one loop
        // serves both.
        const struct {
            double TaxRateGroup::*rate;
            double TaxRateGroup::*tax;
            Column base;
        } others[] = {{&TaxRateGroup::igstRate, &TaxRateGroup::igst, IgstBase},
                      {&TaxRateGroup::cessRate, &TaxRateGroup::cess, CessBase}};
        for (const auto& o : others)
            for (double r : ratesOf(o.rate, false)) {
                // Most groups would match rate 0 for a tax they don't bear, and an intra-state
                // base would be listed again under IGST or cess.
                if (r == 0) continue;
                Tax3BRow row{rateDescription(r), {}};
                // For IGST, base 4 puts the tax in 5; for cess, base 6 puts it in 7.
                std::tie(row.amounts[o.base], row.amounts[o.base + 1]) =
                    sums([&o, r](const TaxRateGroup& g) { return g.*(o.rate) == r; }, o.tax);
                add(row);
            }
        return out;
    }
};

}  // namespace

// Fifteen significant digits hide the binary noise of a double, and the 'g' format drops trailing
// zeros: 2.50 gives "2.5 %".
QString rateDescription(double rate) {
    return QString::number(rate, 'g', 15) + QStringLiteral(" %");
}

QList<Tax3BRow> Gstr3BRows(Session& session, const QDate& from, const QDate& to,
                           WriteResult& notes) {
    std::array<Money, 8> input{}, output{};
    QList<Tax3BRow> rows;
    rows << Tax3BRow{QStringLiteral("Input Tax "), {}};
    rows << SectionRun{session, notes, from, to, kInputKinds}.rows(&input);
    rows << Tax3BRow{QStringLiteral(" "), {}};
    rows << Tax3BRow{QStringLiteral("Output Tax "), {}};
    rows << SectionRun{session, notes, from, to, kOutputKinds}.rows(&output);
    rows << Tax3BRow{QStringLiteral("  "), {}};
    Tax3BRow difference{QStringLiteral("Difference "), {}};
    // Output 180.00 less input 100.00 gives 80.00; the figure is negative when the input is
    // larger.
    for (int i = 0; i < 8; ++i) difference.amounts[i] = output[i] - input[i];
    rows << difference;
    return rows;
}

// The sums are read before the transaction opens, so it covers only taking the number and
// inserting the rows. Each early return leaves without a commit and gives 0.
long long Pros3BVOK(Session& session, const QDate& from, const QDate& to, WriteResult& st) {
    const QList<Tax3BRow> rows = Gstr3BRows(session, from, to, st);
    const QSqlDatabase& cn = session.cnWork2;
    Transaction tx(cn);
    if (!tx.active()) {
        st.fail(failure3B(tx.error()));
        return 0;
    }
    UserMessage failure;
    const long long taxId = ReadNextId(cn, QStringLiteral("SELECT max(TaxId) FROM Tax3B"), {},
                                       QStringLiteral("Pros3BVOK"), &failure);
    if (taxId <= 0) {
        st.fail(failure);
        return 0;
    }
    // In the order of Column, since the loop below pairs names and amounts by position.
    static const QStringList kAmountColumns = {
        QStringLiteral("CGSTBasic"), QStringLiteral("CGSTVal"),   QStringLiteral("SGSTBasic"),
        QStringLiteral("SGSTVal"),   QStringLiteral("IGSTBasic"), QStringLiteral("IGSTVal"),
        QStringLiteral("CESSBasic"), QStringLiteral("CESSVal")};
    RowWriter writer(cn);
    WriteResult written;
    int sr = 0;
    for (const Tax3BRow& row : rows) {
        RowValues values;
        // Sr counts from 1 in list order and is what the listing sorts by; heading and blank rows
        // are numbered and stored like the others, with zero amounts.
        values.set(QStringLiteral("TaxId"), taxId)
            .set(QStringLiteral("Sr"), ++sr)
            .set(QStringLiteral("Description"), row.description);
        for (qsizetype i = 0; i < kAmountColumns.size(); ++i)
            values.set(kAmountColumns[i], row.amounts[size_t(i)].toDouble());
        if (!writer.insertRow(QStringLiteral("Tax3B"), values, written)) {
            st.fail(failure3B(written.error));
            return 0;
        }
    }
    if (!tx.commit()) {
        st.fail(failure3B(tx.error()));
        return 0;
    }
    return taxId;
}

// The placeholder takes the run number returned by Pros3BVOK. Without the ORDER BY, headings and
// rate rows could come back in any order.
QString tax3BListSql() {
    return QStringLiteral(
        "SELECT Description, CGSTBasic, CGSTVal, SGSTBasic, SGSTVal, IGSTBasic, IGSTVal, "
        "CESSBasic, CESSVal FROM Tax3B WHERE TaxId = ? ORDER BY Sr");
}

void deleteTax3BRun(Session& session, long long taxId) {
    execSql(session.cnWork2, QStringLiteral("DELETE FROM Tax3B WHERE TaxId = ?"), {taxId});
}

}  // namespace hal::gst

#include "reports/consumption.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "platform/database.h"
#include "reports/year_run.h"
#include "stock/stock_sums.h"

namespace hal {

namespace {

// The weighted-rate rows of the run's products, each product's read once,
// at its first line, in date order: the run looks a rate up for every line,
// and a search of the product's few rows in memory costs a fraction of an
// index seek. As the SQL function ConsumptionRate(PrdId, the line's date):
// the rate of the newest row dated before the day after the line's date, as
// SQLite's date(date, '+1 day') gives it (the latest row of the day of the
// line counts), the row with the larger id among rows of one date, 0 when
// there is none or that day is Null. The day after is asked of SQLite once
// for each run of lines of one date. The function serves the one object of
// this class alive at the time and fails outside it.
class WeightedRates {
  public:
    WeightedRates(const QSqlDatabase& db, int newId) : db_(sqliteHandle(db)), newId_(newId) {
        current_ = this;
    }
    ~WeightedRates() {
        current_ = nullptr;
        sqlite3_finalize(read_);
        sqlite3_finalize(nextDay_);
    }
    WeightedRates(const WeightedRates&) = delete;
    WeightedRates& operator=(const WeightedRates&) = delete;

    static const RunSqlFunction kFunction;

  private:
    // The first sixteen bytes of a day's text as two numbers, the bytes
    // past its end taken as 0, so that two days mostly compare by two
    // integer comparisons; only days alike in all sixteen go on to their
    // whole texts. The order is that of the texts byte by byte.
    struct DayKey {
        std::uint64_t high = 0, low = 0;
        explicit DayKey(std::string_view day) {
            unsigned char bytes[16] = {};
            if (!day.empty()) std::memcpy(bytes, day.data(), std::min(day.size(), sizeof bytes));
            for (int i = 0; i < 8; ++i) {
                high = high << 8 | bytes[i];
                low = low << 8 | bytes[8 + i];
            }
        }
    };
    struct Day {
        std::string_view text;
        DayKey key;
    };
    static bool before(const DayKey& a, std::string_view aText, const Day& b) {
        if (a.high != b.key.high) return a.high < b.key.high;
        if (a.low != b.key.low) return a.low < b.key.low;
        return aText < b.text;
    }

    // A product's rows in date order, each day's key with its rate in one
    // array and the days' texts, needed only when two keys tie, in another,
    // so that a search stays in a few cache lines: the rows of thousands of
    // products do not stay in the cache between two lines of one product.
    // `next` is where the product's last look-up ended, with the keys of the
    // rows on either side of it and the rate it answered kept beside the
    // product's key: the lines come in date order, so most look-ups end
    // there again, which those keys alone tell, or a row or two on.
    struct Rows {
        DayKey low{std::string_view()}, high{std::string_view()};  // rows next - 1 and next
        bool hasLow = false, hasHigh = false;
        // The days' texts ascend byte by byte, as they do unless some were
        // stored as numbers (which SQLite orders before all texts); rows out
        // of that order are searched from the start every time.
        bool ascending = true;
        double rate = 0;  // of row next - 1; 0 when next is 0
        std::size_t next = 0;
        struct Dated {
            DayKey key;
            double rate = 0;
        };
        std::vector<Dated> dated;
        std::vector<std::string> days;

        static bool keyBefore(const DayKey& a, const DayKey& b) {
            return a.high != b.high ? a.high < b.high : a.low < b.low;
        }
        // The row's text is read only when the keys tie.
        bool before(std::size_t i, const DayKey& k, const Day& day) const {
            if (k.high != day.key.high) return k.high < day.key.high;
            if (k.low != day.key.low) return k.low < day.key.low;
            return std::string_view(days[i]) < day.text;
        }
        bool before(std::size_t i, const Day& day) const { return before(i, dated[i].key, day); }
        // The first row at or after `from` not dated before the day.
        std::size_t search(std::size_t from, const Day& day) const {
            const auto at = std::lower_bound(dated.begin() + std::ptrdiff_t(from), dated.end(), day,
                                             [this](const Dated& r, const Day& d) {
                                                 return before(std::size_t(&r - dated.data()), d);
                                             });
            return std::size_t(at - dated.begin());
        }
        void moveTo(std::size_t at) {
            next = at;
            hasLow = at > 0;
            hasHigh = at < dated.size();
            if (hasLow) low = dated[at - 1].key;
            if (hasHigh) high = dated[at].key;
            rate = hasLow ? dated[at - 1].rate : 0.0;
        }
        // The rate of the newest row dated before the day; 0 when none.
        double rateBefore(const Day& day) {
            if (!ascending) {
                const std::size_t at = search(0, day);
                return at == 0 ? 0.0 : dated[at - 1].rate;
            }
            // Within the last look-up's rows by their keys alone.
            if ((!hasLow || keyBefore(low, day.key)) && (!hasHigh || keyBefore(day.key, high)))
                return rate;
            // Else from there, the rows on either side read from the kept keys.
            const std::size_t n = dated.size();
            std::size_t at = next;
            if (hasLow && !before(at - 1, low, day)) {
                at = search(0, day);
            } else if (hasHigh && before(at, high, day)) {
                for (int step = 0; ++at < n && before(at, day);)
                    if (++step == 4) {
                        at = search(at, day);
                        break;
                    }
            }
            moveTo(at);
            return rate;
        }
    };

    static void sqlRate(sqlite3_context* context, int, sqlite3_value** args) {
        WeightedRates* self = current_;
        if (!self) {
            sqlite3_result_error(context, "No consumption run is running.", -1);
            return;
        }
        const std::optional<Day> until = self->dayAfter(args[1]);
        if (!until) {
            sqlite3_result_error(context, sqlite3_errmsg(self->db_), -1);
            return;
        }
        if (until->text.data() == nullptr) {
            sqlite3_result_double(context, 0.0);
            return;
        }
        Rows* rows = self->rowsOf(sqlite3_value_int64(args[0]));
        if (!rows) {
            sqlite3_result_error(context, sqlite3_errmsg(self->db_), -1);
            return;
        }
        // Dates compare as SQLite compares texts: byte by byte.
        sqlite3_result_double(context, rows->rateBefore(*until));
    }

    // The day after a line's date, a view without data for Null; nothing
    // when SQLite failed. Lines come a document at a time, so the last
    // date's answer is kept.
    std::optional<Day> dayAfter(sqlite3_value* date) {
        const int type = sqlite3_value_type(date);
        if (type == SQLITE_NULL) return Day{std::string_view(), DayKey(std::string_view())};
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(date));
        const std::string_view day(text ? text : "", size_t(sqlite3_value_bytes(date)));
        if (!asked_ || type != askedType_ || day != askedDay_) {
            if (!nextDay_ && sqlite3_prepare_v2(db_, "SELECT date(?, '+1 day')", -1, &nextDay_,
                                                nullptr) != SQLITE_OK)
                return std::nullopt;
            sqlite3_bind_value(nextDay_, 1, date);
            if (sqlite3_step(nextDay_) != SQLITE_ROW) {
                sqlite3_reset(nextDay_);
                return std::nullopt;
            }
            answerNull_ = sqlite3_column_type(nextDay_, 0) == SQLITE_NULL;
            const auto* answer = reinterpret_cast<const char*>(sqlite3_column_text(nextDay_, 0));
            answer_.assign(answer ? answer : "", size_t(sqlite3_column_bytes(nextDay_, 0)));
            answerKey_ = DayKey(answer_);
            sqlite3_reset(nextDay_);
            asked_ = true;
            askedType_ = type;
            askedDay_.assign(day);
        }
        return Day{answerNull_ ? std::string_view() : std::string_view(answer_), answerKey_};
    }

    // The product's rows; null when the read failed.
    Rows* rowsOf(long long prdId) {
        const auto it = rows_.find(prdId);
        if (it != rows_.end()) return &*it;
        if (!read_ &&
            sqlite3_prepare_v2(db_,
                               "SELECT WTDate, WTRate FROM main.WTRate WHERE NewId = ? AND "
                               "PrdId = ? AND WTDate IS NOT NULL ORDER BY WTDate, WTRId",
                               -1, &read_, nullptr) != SQLITE_OK)
            return nullptr;
        sqlite3_bind_int(read_, 1, newId_);
        sqlite3_bind_int64(read_, 2, prdId);
        Rows rows;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(read_)) == SQLITE_ROW) {
            std::string day(reinterpret_cast<const char*>(sqlite3_column_text(read_, 0)),
                            size_t(sqlite3_column_bytes(read_, 0)));
            rows.dated.push_back({DayKey(day), sqlite3_column_double(read_, 1)});
            rows.days.push_back(std::move(day));
        }
        sqlite3_reset(read_);
        if (rc != SQLITE_DONE) return nullptr;
        for (std::size_t i = 1; i < rows.dated.size() && rows.ascending; ++i)
            rows.ascending = !before(rows.dated[i].key, rows.days[i],
                                     Day{rows.days[i - 1], rows.dated[i - 1].key});
        rows.moveTo(0);
        return &*rows_.insert(prdId, std::move(rows));
    }

    static inline WeightedRates* current_ = nullptr;

    sqlite3* db_ = nullptr;
    const int newId_;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* nextDay_ = nullptr;
    bool asked_ = false, answerNull_ = false;
    int askedType_ = 0;
    std::string askedDay_, answer_;
    DayKey answerKey_{std::string_view()};
    QHash<long long, Rows> rows_;
};

const RunSqlFunction WeightedRates::kFunction{"ConsumptionRate", 2, &WeightedRates::sqlRate};

}  // namespace

WriteResult BuildConsumptionRun(const Session& s, const QDate& from, const QDate& to,
                                long long prdId, long long& runId, const RunProgress& progress) {
    // The rows go from the year file to the work table in one statement run
    // on the year's own connection, so that the lines are read through its
    // warm page cache; the rate of each line comes from WeightedRates.
    // Product 0 stands for every product. Each kind's headers come from the
    // kind-and-date index in date and key order, and SQLite merges the two
    // kinds' lines as they come, so that the run sorts only the few lines of
    // one document and reads only the headers of its two kinds. A kind
    // without a document in the period is left out of the statement, which
    // then has nothing to merge.
    const QVariantList kindValues{
        s.intSelNewId, s.intSelOldId, stock::isoDate(from), stock::isoDate(to.addDays(1)),
        prdId,         prdId};
    return ReplaceWorkRunOnYear(
        s, kConsumptionTable, runId, false, [&](RowWriter& year, long long run, WriteResult& w) {
            WeightedRates rates(year.db(), s.intSelNewId);
            if (!RegisterRunFunctions(year.db(), {WeightedRates::kFunction}, w)) return;
            const QString someHeader = QStringLiteral(
                "EXISTS (SELECT 1 FROM main.SP WHERE NewId = ? AND OldId = ? AND DocId = %1 AND "
                "DocDate >= ? AND DocDate < ?)");
            const QVariantList headerValues = kindValues.mid(0, 4);
            const auto present = year.firstRow(QStringLiteral("SELECT ") + someHeader.arg(179) +
                                                   QStringLiteral(", ") + someHeader.arg(130),
                                               headerValues + headerValues, w);
            if (!w) return;
            QList<int> kinds;
            if (!present || present->value(0).toInt() != 0) kinds << 179;
            if (!present || present->value(1).toInt() != 0) kinds << 130;
            if (kinds.isEmpty()) kinds << 179;
            const QString kindLines = QStringLiteral(
                "SELECT substr(H.DocDate, 1, 10) AS D, coalesce(H.DocPref, '') || "
                "trim(coalesce(H.DocNo, '')) AS N, L.PrdId AS P, coalesce(L.Qty, 0) AS Q, "
                "ConsumptionRate(L.PrdId, H.DocDate) AS R, H.DocDate, H.SPId, "
                "L.SrNo, L.SPDetId FROM main.SP H JOIN main.SPDet L ON L.SPId = H.SPId WHERE "
                "H.NewId = ? AND H.OldId = ? AND H.DocId = %1 AND H.DocDate >= ? AND H.DocDate "
                "< ? AND (? = 0 OR L.PrdId = ?)");
            QString lines;
            QVariantList values{run};
            for (int kind : kinds) {
                if (!lines.isEmpty()) lines += QStringLiteral(" UNION ALL ");
                lines += kindLines.arg(kind);
                values += kindValues;
            }
            int count = 0;
            if (!year.exec(QStringLiteral("INSERT INTO RunWork.Cons (ConsId, Date, number, PrdId, "
                                          "Qty, Rate) SELECT ?, D, N, P, Q, R FROM (") +
                               lines + QStringLiteral(" ORDER BY 6, 7, 8, 9)"),
                           values, w, &count))
                return;
            if (progress) progress(count, count);
        });
}

bool ReadConsumptionRun(const Session& s, long long runId, QList<ConsumptionRow>& out,
                        WriteResult& st) {
    out.clear();
    QSqlQuery q = runQuery(
        s.cnWork,
        QStringLiteral(
            "SELECT Date, number, PrdId, Qty, Rate FROM Cons WHERE ConsId = ? ORDER BY rowid"),
        {runId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnWork));
        return false;
    }
    while (q.next())
        out.append({QDate::fromString(q.value(0).toString().left(10), Qt::ISODate),
                    ZTISNullStr(q.value(1)), q.value(2).toLongLong(), ZTISNullNum(q.value(3)),
                    ZTISNullNum(q.value(4))});
    return true;
}

ReportRunSettings ConsumptionReportRun(const Session& s, long long runId, const QDate& from,
                                       const QDate& to, bool summary, const PrintOutput& output) {
    ReportRunSettings run;
    run.windowState = 2;
    run.selectionFormula = QStringLiteral("{Cons.ConsId} = ") + QString::number(runId);
    setReportDestination(output, run, false);
    run.reportFileName =
        templatePath(s, summary ? kConsumptionSummaryTemplate : kConsumptionTemplate);
    companyAddressFormulas(s, run.formulas);
    const QString shown = QStringLiteral("dd-MMM-yyyy");
    run.formulas.insert(7, QStringLiteral("RptTitle='Consumption report from ") +
                               from.toString(shown) + QStringLiteral(" To ") + to.toString(shown) +
                               u'\'');
    addDataFiles(run.dataFiles, s, DataFile::Work, 0, 0);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 1, 3);
    return run;
}

}  // namespace hal

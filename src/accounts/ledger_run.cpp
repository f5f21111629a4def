/*
 * Computes an account's ledger from its postings, stores it as numbered rows in a work table and
 * reads such rows back. BuildLedgerRun fetches the postings and the opening balance first; then,
 * inside ReplaceWorkRun, it walks the postings document by document, gets debit and credit from
 * LedgerSidesOf and has LedgerRowWriter write a plain row or a group. The writer carries the
 * running balance and the row number from call to call, so the opening row must come first and the
 * documents in date order. Errors gather in a WriteResult, which LedgerFailureMessage turns into a
 * message.
 */
#include "accounts/ledger_run.h"

#include <QSqlError>

#include <algorithm>
#include <iterator>

#include "accounts/account_balances.h"
#include "core/dockinds.h"
#include "core/session.h"
#include "core/values.h"
#include "core/work_run.h"
#include "platform/database.h"
#include "platform/sql_functions.h"

namespace hal {

namespace {

// Gives yyyy-MM-dd, whose text order is also date order, so the period can be compared as text.
QString ledgerIso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The columns of one posting, the same for both halves of the read.
const QString kPostingColumns = QStringLiteral(
    "SELECT File1.File1Id, File1.DocId, File1.DocPref, File1.DocNo, File1.DocDate, "
    "File1.ActId, File1.ActEffect, File1.DocAmt, File1.DocRmk, File1.ChqNo, File1.DrawnBank, "
    "File2.ActId, File2.ActEffect, File2.Amt, File2.DocRmk, File2.ChqNo, File2.DrawnBank, "
    "File2.File2Id ");
// The upper bound is exclusive and gets the day after the to-date, so a document stored with a
// time on the last day still counts: for a to-date of 2024-03-31 the bound is 2024-04-01. The sort
// order must stay in step with comesBefore.
const QString kPeriod = QStringLiteral(
    " AND File1.NewId = ? AND File1.OldId = ? AND File1.DocDate >= ? AND File1.DocDate < ?"
    " ORDER BY File1.DocDate, File1.File1Id, File2.File2Id");
// CROSS JOIN keeps the table order as written: each half starts from the
// index on the account, never from the period (which is most of the year).
const QString kHeadedBy = kPostingColumns +
                          QStringLiteral(
                              "FROM File1 CROSS JOIN File2 ON File2.File1Id = "
                              "File1.File1Id WHERE File1.ActId = ?") +
                          kPeriod;
// The last condition leaves out documents the account heads, which kHeadedBy has already read;
// without it their lines on the account would appear twice. IFNULL keeps documents with no header
// account, since NULL <> ? is not true in SQL and would drop them.
const QString kLinesOf = kPostingColumns +
                         QStringLiteral(
                             "FROM File2 CROSS JOIN File1 ON File1.File1Id = "
                             "File2.File1Id WHERE File2.ActId = ? AND "
                             "IFNULL(File1.ActId, 0) <> ?") +
                         kPeriod;

// Removes blanks inside the text as well as around it: " 1 2" becomes "12".
QString noBlanks(const QVariant& v) {
    QString s = v.toString();
    s.remove(u' ');
    return s;
}

// The indexes follow the order of kPostingColumns, so a column added there shifts the numbers
// here. Only the first ten characters of the date are parsed, which drops a stored time, and a
// NULL number becomes 0.
LedgerPosting postingOf(const QSqlQuery& q) {
    LedgerPosting p;
    p.f1Id = q.value(0).toLongLong();
    p.docId = q.value(1).toInt();
    p.docPref = q.value(2).toString();
    p.docNo = noBlanks(q.value(3));
    p.docDate = QDate::fromString(q.value(4).toString().left(10), Qt::ISODate);
    p.act1Id = q.value(5).toLongLong();
    p.effect1 = q.value(6).toString().trimmed();
    p.docAmt = Money::fromVariant(q.value(7));
    p.rmk1 = q.value(8).toString().trimmed();
    p.chqNo1 = q.value(9).toString();
    p.drawnBank1 = q.value(10).toLongLong();
    p.act2Id = q.value(11).toLongLong();
    p.effect2 = q.value(12).toString().trimmed();
    p.amt = Money::fromVariant(q.value(13));
    p.rmk2 = q.value(14).toString().trimmed();
    p.chqNo2 = q.value(15).toString();
    p.drawnBank2 = q.value(16).toLongLong();
    p.f2Id = q.value(17).toLongLong();
    return p;
}

bool isDebit(const QString& effect) {
    return effect == QLatin1String("1");
}
bool isCredit(const QString& effect) {
    return effect == QLatin1String("2");
}

// An effect other than "1" or "2" adds to neither side.
void addOnSide(LedgerSides& s, const QString& effect, Money amount) {
    if (isDebit(effect))
        s.debit += amount;
    else if (isCredit(effect))
        s.credit += amount;
}

// The value lists in AddOpening, documentRow and AddLedgerGroup are matched to these twenty names
// by position, so a change here has to be made in all three. DocGroup must stay last, because
// AddLedgerGroup sets it through header.last().
const QStringList kRowColumns = {
    QStringLiteral("ActLedgId"), QStringLiteral("SrNo"),        QStringLiteral("PageNo"),
    QStringLiteral("DocDate"),   QStringLiteral("DocNo"),       QStringLiteral("DocType"),
    QStringLiteral("DocIND"),    QStringLiteral("Particulars"), QStringLiteral("Narration"),
    QStringLiteral("ChNo"),      QStringLiteral("ChBank"),      QStringLiteral("InnerCol"),
    QStringLiteral("DrAmt"),     QStringLiteral("CrAmt"),       QStringLiteral("BalAmt"),
    QStringLiteral("Interest"),  QStringLiteral("TrnId"),       QStringLiteral("DocId"),
    QStringLiteral("MdlId"),     QStringLiteral("DocGroup")};

}  // namespace

namespace {

// Appends to `out`; values are bound by position, so their order must be that of the question
// marks in the SQL.
bool readPostings(const QSqlDatabase& cnDat, const QString& sql, const QVariantList& values,
                  std::vector<LedgerPosting>& out, WriteResult& st) {
    QSqlQuery q(cnDat);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        st.fail(DbError::from(q.lastError(), cnDat));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) {
        st.fail(DbError::from(q.lastError(), cnDat));
        return false;
    }
    while (q.next()) out.push_back(postingOf(q));
    return true;
}

// std::merge needs both halves sorted by this same order. Comparing the header number before the
// line number keeps the lines of a document together, which BuildLedgerRun depends on.
bool comesBefore(const LedgerPosting& a, const LedgerPosting& b) {
    if (a.docDate != b.docDate) return a.docDate < b.docDate;
    if (a.f1Id != b.f1Id) return a.f1Id < b.f1Id;
    return a.f2Id < b.f2Id;
}

}  // namespace

bool ReadLedgerPostings(const QSqlDatabase& cnDat, int newId, int oldId, long long actId,
                        const QDate& from, const QDate& to, std::vector<LedgerPosting>& out,
                        WriteResult& st) {
    // Two halves, each in order, merged: the documents the account heads,
    // and the account's lines under other headers.
    const QString fromDay = ledgerIso(from), afterTo = ledgerIso(to.addDays(1));
    std::vector<LedgerPosting> headed, lines;
    // The second query takes the account twice: once for the line's account, once for the header
    // account to leave out.
    if (!readPostings(cnDat, kHeadedBy, {actId, newId, oldId, fromDay, afterTo}, headed, st) ||
        !readPostings(cnDat, kLinesOf, {actId, actId, newId, oldId, fromDay, afterTo}, lines, st))
        return false;
    out.reserve(out.size() + headed.size() + lines.size());
    // The postings are moved out of the two halves, which must not be read after this.
    std::merge(std::make_move_iterator(headed.begin()), std::make_move_iterator(headed.end()),
               std::make_move_iterator(lines.begin()), std::make_move_iterator(lines.end()),
               std::back_inserter(out), comesBefore);
    return true;
}

// For example, a debit of 1000 at 10 percent over 73 days gives 73 x 1000 x 10 / 100 / 365 = 20.
// An invalid date counts as 0 days and so gives no interest; a date after `to` gives a negative
// day count.
double LedgerInterest(const QDate& date, const QDate& to, Money debit, Money credit, double rate) {
    const qint64 days = date.isValid() ? date.daysTo(to) : 0;
    return double(days) * (debit - credit).toDouble() * rate / 100.0 / 365.0;
}

// No lines give zero on both sides. The caller must pass lines of a single document, since the
// header fields are taken from the first one.
LedgerSides LedgerSidesOf(const LedgerLines& lines, long long actId, bool wholeDocument) {
    LedgerSides s;
    if (lines.empty()) return s;
    const LedgerPosting& first = *lines.front();
    // The header's amount is added once from the first line, because each posting repeats the same
    // header.
    if (first.act1Id == actId && wholeDocument) {
        addOnSide(s, first.effect1, first.docAmt);
        for (const LedgerPosting* p : lines)
            if (p->act2Id == actId) addOnSide(s, p->effect2, p->amt);
    } else if (first.act1Id == actId) {
        // The account's side of a line is the other side of the line's own.
        for (const LedgerPosting* p : lines) {
            // Lines credited with 60 and 40 under a header debited with 100: if the filter keeps
            // the 60 alone, the account gets a debit of 60, its share of the header's debit.
            if (isDebit(p->effect2))
                s.credit += p->amt;
            else if (isCredit(p->effect2))
                s.debit += p->amt;
        }
    } else {
        for (const LedgerPosting* p : lines) addOnSide(s, p->effect2, p->amt);
    }
    return s;
}

// --- the row writer

LedgerRowWriter::LedgerRowWriter(RowWriter& work, const QSqlDatabase& cnMst, long long runId,
                                 long long& groupCounter)
    : work_(work), cnMst_(cnMst), nameQuery_(cnMst), runId_(runId), groupCounter_(groupCounter) {
    // Prepared once here and run again by accountName for each new account number.
    nameQuery_.prepare(QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"));
}

// Names are cached for the writer's life, and an account not found or a failed query is cached as
// an empty name, so no number is looked up twice. Account 0 means none and skips the query.
QString LedgerRowWriter::accountName(long long actId) {
    if (actId == 0) return {};
    auto it = names_.constFind(actId);
    if (it != names_.constEnd()) return *it;
    QString name;
    nameQuery_.bindValue(0, actId);
    if (nameQuery_.exec() && nameQuery_.next()) name = nameQuery_.value(0).toString().left(100);
    // Ends the result set so that the statement can be bound again for the next account.
    nameQuery_.finish();
    names_.insert(actId, name);
    return name;
}

// NULL for a style without the interest column; otherwise a number, which is 0 when interest was
// not asked for.
QVariant LedgerRowWriter::interestValue(double interest) const {
    return style_.interestColumn ? QVariant(interest) : QVariant();
}

// The insert statement is built at the first row and reused for the rest of the run. If building
// it fails, st is no longer ok and nothing is executed.
bool LedgerRowWriter::write(const QVariantList& values, WriteResult& st) {
    if (insertSql_.isEmpty()) insertSql_ = work_.insertSql(kLedgerTable, kRowColumns, st);
    return st.ok && work_.exec(insertSql_, values, st);
}

namespace {

// A row that failed to go in is told in the form of the writer it came from.
bool toldAs(bool written, const QString& prefix, const QString& title, WriteResult& st) {
    // A report already set is kept, so a more specific message is not overwritten.
    if (!written && !st.report)
        st.report = UserMessage{prefix + st.error.description + u' ' +
                                    QString::number(st.error.number) + u' ' + st.error.source,
                                title, MsgIcon::Exclamation};
    return written;
}

}  // namespace

// Sets the running balance, so it has to come before the document rows. An opening of -250 is
// stored as a credit of 250; zero goes to the debit side.
bool LedgerRowWriter::AddOpening(const QDate& from, Money opening, WriteResult& st) {
    balance_ = opening;
    LedgerSides sides;
    if (opening >= Money())
        sides.debit = opening;
    else
        sides.credit = -opening;
    const double interest =
        interest_ ? LedgerInterest(from, to_, sides.debit, sides.credit, rate_) : 0.0;
    // DocIND "0" marks the opening row and is what LedgerRow::isOpening looks for. BalAmt is
    // written as 0 here; the opening shows in the balance from the first document row on.
    return write({runId_,
                  ++srNo_,
                  pageNo_,
                  ledgerIso(from),
                  QString(),
                  QString(),
                  QStringLiteral("0"),
                  kOpeningBalanceText,
                  QString(),
                  QString(),
                  QString(),
                  0.0,
                  sides.debit.toDouble(),
                  sides.credit.toDouble(),
                  0.0,
                  interestValue(interest),
                  0,
                  0,
                  0,
                  QVariant()},
                 st);
}

// Besides building the values it moves the running balance and the row number, so it must be
// called once per document and in order. From a balance of 100, a credit of 30 gives a row with
// balance 70.
QVariantList LedgerRowWriter::documentRow(const LedgerPosting& p, const QString& particulars,
                                          const LedgerSides& sides) {
    balance_ += sides.debit - sides.credit;
    const double interest =
        interest_ ? LedgerInterest(p.docDate, to_, sides.debit, sides.credit, rate_) : 0.0;
    // With prefix "AB " and number "12" the document number is "AB 12" when the style keeps the
    // prefix, else "AB12". The texts are cut to fixed lengths before they are stored.
    return {runId_,
            ++srNo_,
            pageNo_,
            ledgerIso(p.docDate),
            (style_.keepPrefix ? p.docPref + p.docNo.trimmed() : p.docPref.trimmed() + p.docNo)
                .left(20),
            GetDocTypeCode(p.docId).left(10),
            QStringLiteral(" "),
            particulars,
            p.rmk1.left(style_.narrationWidth),
            p.chqNo1.left(20),
            accountName(p.drawnBank1).left(50),
            0.0,
            sides.debit.toDouble(),
            sides.credit.toDouble(),
            balance_.toDouble(),
            interestValue(interest),
            p.f1Id,
            p.docId,
            kLedgerModule,
            QVariant()};
}

bool LedgerRowWriter::AddLedgerLine(const LedgerPosting& p, long long actId,
                                    const LedgerSides& sides, WriteResult& st) {
    // Under a header of this account the other side is the line's account; otherwise it is the
    // header's.
    const QString other = accountName(p.act1Id == actId ? p.act2Id : p.act1Id);
    return toldAs(write(documentRow(p, other, sides), st), QStringLiteral("(Normal column) "),
                  kTitleInformative, st);
}

bool LedgerRowWriter::AddLedgerGroup(const LedgerLines& lines, const LedgerSides& sides,
                                     WriteResult& st) {
    if (lines.empty()) return true;
    // The counter is the caller's variable and advances even when the style writes no group
    // numbers.
    const long long group = ++groupCounter_;
    // The header row alone carries the document's sides and moves the balance; the detail rows
    // leave both alone.
    QVariantList header = documentRow(*lines.front(), kGroupHeaderText, sides);
    const QVariant groupValue = style_.groupNumbers ? QVariant(group) : QVariant();
    header.last() = groupValue;
    const QString told = QStringLiteral("(Inner column)  ");
    const QString title = QStringLiteral("Infromative message");
    if (!toldAs(write(header, st), told, title, st)) return false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LedgerPosting& p = *lines[i];
        const bool first = i == 0;
        // The sign is turned to the header account's view: a line debited with 40 is stored as
        // -40, one credited with 40 as +40.
        const Money inner = isDebit(p.effect2) ? -p.amt : isCredit(p.effect2) ? p.amt : Money();
        // Remark, cheque and bank go on the first detail row alone, and DocIND is "1" on the rows
        // after it. Debit and credit are 0 so that LedgerTotals does not count the document twice;
        // date and interest are NULL.
        if (!write({runId_,
                    ++srNo_,
                    pageNo_,
                    QVariant(),
                    QString(),
                    QString(),
                    first ? QStringLiteral(" ") : QStringLiteral("1"),
                    accountName(p.act2Id),
                    first ? p.rmk2.left(style_.narrationWidth) : QString(),
                    first ? p.chqNo2.left(20) : QString(),
                    first ? accountName(p.drawnBank2).left(50) : QString(),
                    inner.toDouble(),
                    0.0,
                    0.0,
                    0.0,
                    QVariant(),
                    p.f1Id,
                    p.docId,
                    kLedgerModule,
                    groupValue},
                   st))
            return toldAs(false, told, title, st);
    }
    return true;
}

// --- the run

WriteResult BuildLedgerRun(const YearContext& session, const LedgerRequest& rq,
                           LedgerRunState& state, const QSqlDatabase& cnDat,
                           const QSqlDatabase& cnMst, const QSqlDatabase& cnWork,
                           const LedgerProgress& progress) {
    WriteResult st;
    const int newId = session.intSelNewId, oldId = session.intSelOldId;
    std::vector<LedgerPosting> postings;
    // Postings and opening balance are read before ReplaceWorkRun is called, so a failure in
    // either leaves the window's earlier run in place.
    if (!ReadLedgerPostings(cnDat, newId, oldId, rq.actId, rq.from, rq.to, postings, st)) return st;
    const Money opening =
        GetActBal(rq.actId, rq.from, QStringLiteral("OP"), cnDat, newId, oldId, st);
    if (!st) return st;

    // Counts on a copy, which goes back into the state only after the run has succeeded.
    long long groups = state.groupCounter;
    st = ReplaceWorkRun(
        cnWork, kLedgerRunTable, state.lngActLedgId,
        [&](RowWriter& work, long long runId, WriteResult& w) {
            LedgerRowWriter rows(work, cnMst, runId, groups);
            rows.setStyle(rq.style);
            // Interest has to be set before AddOpening, because the opening row carries interest
            // as well.
            if (rq.interest) rows.setInterest(accessVal(rq.rateText), rq.to);
            // The lambda returns nothing; a failure reaches ReplaceWorkRun through `w`.
            if (!rows.AddOpening(rq.from, opening, w)) return;

            // One document at a time: its lines are consecutive.
            const int count = int(postings.size());
            // A period without postings reports a maximum of 1, not 0.
            if (progress) progress(0, qMax(count, 1));
            LedgerLines kept;
            for (int i = 0; i < count;) {
                // `end` stops at the first posting of the next document, so [i, end) is one
                // document.
                int end = i + 1;
                while (end < count && postings[end].f1Id == postings[i].f1Id) ++end;
                kept.clear();
                for (int k = i; k < end; ++k) {
                    // `kept` holds pointers into `postings`, which must not grow or shrink while
                    // the loop runs.
                    const LedgerPosting& p = postings[k];
                    if (!rq.filter || p.act1Id == rq.filterActId || p.act2Id == rq.filterActId)
                        kept.push_back(&p);
                }
                // A document with no line that passes the filter writes no row and leaves the
                // balance as it was.
                if (!kept.empty()) {
                    // If one line of three passes the filter, `whole` is false and the document
                    // becomes a plain row with that line's amount, not the header's. Two or more
                    // kept lines become a group.
                    const bool whole = int(kept.size()) == end - i;
                    const LedgerSides sides = LedgerSidesOf(kept, rq.actId, whole);
                    const bool ok = kept.size() == 1
                                        ? rows.AddLedgerLine(*kept.front(), rq.actId, sides, w)
                                        : rows.AddLedgerGroup(kept, sides, w);
                    if (!ok) return;
                }
                i = end;
                if (progress) progress(i, count);
            }
        });
    // After a failure the state keeps its old counter, so the next run uses the same group numbers
    // again.
    if (st) state.groupCounter = groups;
    return st;
}

WriteResult DeleteLedgerRun(const QSqlDatabase& cnWork, long long runId) {
    return DeleteWorkRun(cnWork, kLedgerRunTable, runId);
}

// A report set while writing rows comes first; other errors get the general prefix.
UserMessage LedgerFailureMessage(const WriteResult& st) {
    if (st.report) return *st.report;
    return {QStringLiteral("(Processing ledger) ") + st.error.description + u' ' +
                QString::number(st.error.number) + u' ' + st.error.source,
            kTitleInformative, MsgIcon::Exclamation};
}

// --- reading a run

bool ReadLedgerRun(const QSqlDatabase& cnWork, long long runId, QList<LedgerRow>& out,
                   WriteResult& st, int pageNo) {
    // The value indexes below follow this column order.
    QString sql = QStringLiteral(
        "SELECT SrNo, PageNo, DocDate, DocNo, DocType, DocIND, Particulars, Narration, ChNo, "
        "ChBank, InnerCol, DrAmt, CrAmt, BalAmt, Interest, TrnId, DocId, MdlId, DocGroup "
        "FROM ActLedg WHERE ActLedgId = ?");
    QVariantList values{runId};
    if (pageNo > 0) {
        sql += QStringLiteral(" AND PageNo = ?");
        values << pageNo;
    }
    QSqlQuery q = runQuery(cnWork, sql + QStringLiteral(" ORDER BY SrNo"), values);
    // An inactive query means it failed. A run without rows is no error: the function returns true
    // and adds nothing to `out`, which is not cleared first.
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), cnWork));
        return false;
    }
    while (q.next()) {
        LedgerRow r;
        r.srNo = q.value(0).toLongLong();
        r.pageNo = q.value(1).toInt();
        // Detail rows after a group header have a NULL date, which becomes an invalid QDate.
        r.docDate = QDate::fromString(q.value(2).toString().left(10), Qt::ISODate);
        r.docNo = q.value(3).toString();
        r.docType = q.value(4).toString();
        r.docInd = q.value(5).toString();
        r.particulars = q.value(6).toString();
        r.narration = q.value(7).toString();
        r.chNo = q.value(8).toString();
        r.chBank = q.value(9).toString();
        r.innerCol = Money::fromVariant(q.value(10));
        r.drAmt = Money::fromVariant(q.value(11));
        r.crAmt = Money::fromVariant(q.value(12));
        r.balAmt = q.value(13).toDouble();
        // Interest and DocGroup stay QVariant so that a reader can tell NULL from 0.
        r.interest = q.value(14);
        r.trnId = q.value(15).toLongLong();
        r.docId = q.value(16).toInt();
        r.mdlId = q.value(17).toInt();
        r.docGroup = q.value(18);
        out.append(r);
    }
    return true;
}

int LedgerRunPages(const QSqlDatabase& cnWork, long long runId) {
    QSqlQuery q = runQuery(
        cnWork, QStringLiteral("SELECT MAX(PageNo) FROM ActLedg WHERE ActLedgId = ?"), {runId});
    // MAX over no rows yields one row holding NULL, which toInt turns into 0; a failed query gives
    // 0 too.
    return q.next() ? q.value(0).toInt() : 0;
}

QString LedgerAmountText(double amount) {
    return FormatAmount(amount, 0);
}

// The sign shows in the suffix alone: -12.5 is written as 12.5 with "Cr", and zero gets "Dr".
QString LedgerDrCrText(double amount) {
    return FormatAmount(std::abs(amount), 0) +
           (amount < 0 ? QStringLiteral("Cr") : QStringLiteral("Dr"));
}

// An opening debit of 100 followed by a document debit of 50 gives 150 in debitsWith and 50 in
// debitsWithout.
void LedgerTotals::add(const LedgerRow& row) {
    debitsWith += row.drAmt;
    creditsWith += row.crAmt;
    if (row.isOpening()) return;
    debitsWithout += row.drAmt;
    creditsWithout += row.crAmt;
}

}  // namespace hal

/*
 * Copies vouchers out of the year database into numbered runs in the work database and builds the
 * report settings that pick such a run out again. FillRegister walks headers joined to their lines
 * in one pass, while FillDayBookTable first sums the sales and purchase accounts and then lists
 * the remaining headers and lines. Both finish their first reads before opening a transaction on
 * the work database, take the run number inside it, and hand the number back after the commit. The
 * report functions select rows by that number, so they need a run that was committed.
 */
#include "accounts/day_book.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include "accounts/account_balances.h"
#include "core/dockinds.h"
#include "core/session.h"
#include "platform/database.h"

namespace hal {

namespace {

// Dates are compared as text in the SQL here. The ISO form, year first, makes text order the same
// as date order.
QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Account names of the company masters, read once each.
class AccountNames {
  public:
    // The statement is prepared once and rebound for each account not yet met. The object lives
    // for one fill, so its names are as fresh as that fill.
    explicit AccountNames(const QSqlDatabase& cnMst) : q_(cnMst) {
        q_.prepare(QStringLiteral("SELECT ActName FROM ActMst WHERE ActId = ?"));
    }
    // Looks in the cache first and asks the database on a miss. The empty name of an account
    // without a row is cached too, so a missing account costs one query however many vouchers use
    // it.
    QString operator()(long long actId) {
        auto it = names_.constFind(actId);
        if (it != names_.constEnd()) return *it;
        // An account that is gone is named by an empty text, never Null.
        QString name = QStringLiteral("");
        q_.bindValue(0, actId);
        if (q_.exec() && q_.next() && !q_.value(0).isNull()) name = q_.value(0).toString();
        // Ends the read so that the prepared statement can be bound again and holds no open cursor
        // on the master database between lookups.
        q_.finish();
        names_.insert(actId, name);
        return name;
    }

  private:
    QSqlQuery q_;
    QHash<long long, QString> names_;
};

// The two value lists in FillRegister, for the header row and the line row, follow this order by
// position. A column added here needs a value at the same place in both.
const QStringList kRegisterColumns = {
    QStringLiteral("TempId"),     QStringLiteral("SrNo"),   QStringLiteral("File1Id"),
    QStringLiteral("DocDate"),    QStringLiteral("DocNo"),  QStringLiteral("DocId"),
    QStringLiteral("Particuler"), QStringLiteral("DocRmk"), QStringLiteral("DrAmt"),
    QStringLiteral("CrAmt"),      QStringLiteral("OpAmt")};

// The kinds and the order of each register's vouchers.
QString registerKinds(RegisterKind kind) {
    switch (kind) {
        case RegisterKind::Journal:
            return QStringLiteral(" AND File1.DocId IN ('64', '69')");
        case RegisterKind::DebitNote:
            return QStringLiteral(" AND File1.DocId IN ('65', '70')");
        case RegisterKind::CreditNote:
            return QStringLiteral(" AND File1.DocId IN ('66', '71')");
        // The day book takes documents of whatever kind, so there is no condition to add;
        // FillRegister does not come here for it.
        case RegisterKind::DayBook:
            break;
    }
    return QString();
}

// The side that does not apply gets Null, not zero: amountOn(true, 250) gives 250 and
// amountOn(false, 250) gives Null. Callers that need a zero choose it before calling.
QVariant amountOn(bool side, double amount) {
    return side ? QVariant(amount) : QVariant();
}

// Returns false so that a bool function can record the error and leave in one statement. Functions
// that return a run ignore the value and return the run themselves.
bool failed(QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    st.fail(DbError::from(q.lastError(), db));
    return false;
}

}  // namespace

// Ends in one of three ways: an error in st; no error but a message and found still false; or a
// committed run with runId and found set. A caller has to look at both st and found.
RegisterRun FillRegister(const YearContext& s, const RegisterRequest& rq, const QSqlDatabase& cnDat,
                         const QSqlDatabase& cnMst, const QSqlDatabase& cnWork) {
    RegisterRun run;
    const bool dayBook = rq.kind == RegisterKind::DayBook;
    // One read of the headers with their lines, in the register's order; a
    // header without lines comes once, with Null line columns.
    QString sql = QStringLiteral(
        "SELECT File1.File1Id, File1.DocDate, File1.DocPref, File1.DocNo, File1.DocId, "
        "File1.ActId, File1.ActEffect, File1.DocAmt, File1.DocRmk, File2.File2Id, File2.ActId, "
        "File2.Amt FROM File1 LEFT JOIN File2 ON File2.File1Id = File1.File1Id "
        "WHERE File1.NewId = ? AND File1.OldId = ? AND File1.DocDate >= ? AND File1.DocDate < ?");
    // The end bound is the day after rq.to, exclusive. With to = 2024-03-31 the test is DocDate <
    // '2024-04-01', so a stored '2024-03-31 18:30:00' is still inside, which a text comparison <=
    // '2024-03-31' would lose. Conditions added below append their value in the same order as
    // their question mark.
    QVariantList values{s.intSelNewId, s.intSelOldId, iso(rq.from), iso(rq.to.addDays(1))};
    if (dayBook) {
        if (rq.prefixFilter) {
            sql += QStringLiteral(" AND UPPER(TRIM(IFNULL(File1.DocPref, ''))) = ?");
            // An empty box selects the blank prefixes: bound as text, never Null.
            QString prefix = rq.prefix.trimmed().toUpper();
            if (prefix.isNull()) prefix = QLatin1String("");
            values << prefix;
        }
        sql += QStringLiteral(" ORDER BY File1.DocDate, File1.DocPref, File1.DocNo, File1.File1Id");
    } else {
        // The registers narrow the vouchers by kind and by the session's status; the day book
        // branch sets neither condition.
        sql += registerKinds(rq.kind) + QStringLiteral(" AND File1.SttsId = ?");
        values << s.strSttsId;
        sql += rq.kind == RegisterKind::Journal
                   ? QStringLiteral(" ORDER BY File1.DocDate, File1.File1Id")
                   : QStringLiteral(" ORDER BY File1.File1Id");
    }
    // File1Id stands in each of the orders above, so the rows of one voucher come together, and
    // File2Id then orders its lines. The inner loop below depends on this: it takes a change of
    // File1Id as the end of the voucher.
    sql += QStringLiteral(", File2.File2Id");

    QSqlQuery q(cnDat);
    // The loop moves with next() alone, so the driver need not keep the rows already passed.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        failed(q, cnDat, run.st);
        return run;
    }
    for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
    if (!q.exec()) {
        failed(q, cnDat, run.st);
        return run;
    }
    // The first row is fetched before the work transaction is opened. A period without vouchers
    // therefore writes nothing and leaves the run named in rq.replaces in place. The loop below
    // starts on this row, already loaded.
    if (!q.next()) {
        run.messages << UserMessage{kRegisterNoRecord, QStringLiteral("Information"),
                                    MsgIcon::Information};
        return run;
    }

    Transaction t(cnWork);
    if (!t.active()) {
        run.st.fail(t.error());
        return run;
    }
    RowWriter work(cnWork);
    // The number is read while the replaced run still counts in MAX(TempId). With the delete
    // first, the old number could be given out again.
    const long long runId =
        work.nextId(QStringLiteral("SELECT MAX(TempId) FROM JVTempReg"), {}, run.st);
    if (!run.st) return run;
    // Deleting inside the transaction ties the removal of the old run to the commit of the new
    // one.
    if (rq.replaces &&
        !work.exec(QStringLiteral("DELETE FROM JVTempReg WHERE TempId = ?"), {rq.replaces}, run.st))
        return run;
    // One statement text serves the header rows and the line rows alike.
    const QString insert = work.insertSql(QStringLiteral("JVTempReg"), kRegisterColumns, run.st);
    if (!run.st) return run;
    AccountNames names(cnMst);
    // An invalid variant is bound as Null: the debit and credit note registers carry no serial
    // number.
    const QVariant srNoOff;
    long long srNo = 0;
    bool more = true;
    // Each turn handles one voucher and starts with q on that voucher's first row. Each path that
    // stays in the loop has to move q on and set `more`, or the same voucher would be copied again
    // without end.
    while (more) {
        // The header's values are copied out of the row because the inner loop moves q past it
        // while still needing them.
        const long long f1Id = q.value(0).toLongLong();
        const QString docDate = q.value(1).toString().left(10);
        const QString pref = q.value(2).toString();
        const QString no = q.value(3).toString();
        const QString docId = q.value(4).toString();
        const QString effect = q.value(6).toString().trimmed();
        // Any other effect leaves both flags false, and then header and line amounts alike are
        // written as Null.
        const bool debit = effect == QLatin1String("1"), credit = effect == QLatin1String("2");
        const double docAmt = q.value(7).toDouble();
        // The day book writes a narration it has not as an empty text; the
        // registers copy it as stored.
        const QVariant rmk =
            dayBook && q.value(8).isNull() ? QVariant(QStringLiteral("")) : q.value(8);
        ++srNo;
        // Counted per voucher, not per row: the line rows repeat the header's number. For a
        // journal voucher with three lines, all four rows carry the same SrNo.
        const QVariant sr = dayBook || rq.kind == RegisterKind::Journal ? QVariant(srNo) : srNoOff;
        // The day book writes both amounts of a header of either side.
        const QVariant dr = dayBook && credit ? QVariant(0.0) : amountOn(debit, docAmt);
        // A debit header of 500 gets DrAmt 500 and CrAmt 0 in the day book, but DrAmt 500 and
        // CrAmt Null in a register. A credit header mirrors this.
        const QVariant cr = dayBook && debit ? QVariant(0.0) : amountOn(credit, docAmt);
        // Prefix and number are trimmed and joined without a separator, so 'A ' and ' 12' become
        // 'A12'. DocId and OpAmt are filled for the day book and stay Null in the registers.
        if (!work.exec(insert,
                       {runId, sr, f1Id, docDate, pref.trimmed() + no.trimmed(),
                        dayBook ? QVariant(docId) : QVariant(), names(q.value(5).toLongLong()), rmk,
                        dr, cr, dayBook ? QVariant(0.0) : QVariant()},
                       run.st))
            return run;
        // A Null File2Id is the mark of a header that the LEFT JOIN matched with no line. Its
        // header row is already written by now, which is why a register has to roll back here and
        // cannot simply return a message.
        if (q.value(9).isNull()) {
            if (!dayBook) {
                // Nothing of the run stays: the transaction is not committed.
                t.rollback();
                run.messages << UserMessage{QStringLiteral("Missing records in File2"),
                                            QStringLiteral("Information"), MsgIcon::Information};
                return run;
            }
            run.messages << UserMessage{
                QStringLiteral("Missing records in File2 of ") + QString::number(f1Id),
                QStringLiteral("Information"), MsgIcon::Information};
            // The line-less header was a single row, so one step reaches the next voucher.
            more = q.next();
            continue;
        }
        do {
            const double amt = q.value(11).toDouble();
            // A line goes to the side opposite to its header's.
            const QVariant lineDr = debit ? QVariant(0.0) : amountOn(credit, amt);
            // For a debit header of 500 with lines of 300 and 200, the lines get CrAmt 300 and 200
            // and DrAmt 0, so the two sides of the voucher agree. The line's own side is not read
            // from File2 here.
            const QVariant lineCr = credit ? QVariant(0.0) : amountOn(debit, amt);
            // In a register the line row leaves date, number and the amount on the header's side
            // Null, and File1Id ties it to its header. The day book repeats the header's date,
            // number and DocId on each line.
            if (!work.exec(
                    insert,
                    {runId, sr, f1Id, dayBook ? QVariant(docDate) : QVariant(),
                     dayBook ? QVariant(pref + no) : QVariant(),
                     dayBook ? QVariant(docId) : QVariant(), names(q.value(10).toLongLong()), rmk,
                     dayBook || credit ? lineDr : QVariant(),
                     dayBook || debit ? lineCr : QVariant(), dayBook ? QVariant(0.0) : QVariant()},
                    run.st))
                return run;
            // `more` is tested before the id in the condition below, since q has no row to read
            // once next() has returned false.
            more = q.next();
        } while (more && q.value(0).toLongLong() == f1Id);
    }
    if (!t.commit()) {
        run.st.fail(t.error());
        return run;
    }
    // Set after the commit, so a caller does not get the number of a run that was not stored.
    run.runId = runId;
    run.found = true;
    return run;
}

WriteResult DeleteRegisterRun(const QSqlDatabase& cnWork, long long runId) {
    return DeleteWorkRun(cnWork, kRegisterRunTable, runId);
}

WriteResult DeleteDayBookRun(const QSqlDatabase& cnWork, long long runId) {
    return DeleteWorkRun(cnWork, kDayBookRunTable, runId);
}

namespace {

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// kind is added. Until it has a case, such a kind would get the day book's template.
QString registerTemplate(RegisterKind kind) {
    switch (kind) {
        case RegisterKind::Journal:
            return QStringLiteral("RptJVReg.rpt");
        case RegisterKind::DebitNote:
            return QStringLiteral("RptDebitNoteReg.rpt");
        case RegisterKind::CreditNote:
            return QStringLiteral("RptCreditNoteReg.rpt");
        case RegisterKind::DayBook:
            break;
    }
    return QStringLiteral("RptDayBook.rpt");
}

// The trailing blanks separate the title from the "From" that RegisterReportRun puts after it.
QString registerTitle(RegisterKind kind) {
    switch (kind) {
        case RegisterKind::Journal:
            return QStringLiteral("J  V  Register  ");
        case RegisterKind::DebitNote:
            return QStringLiteral("Debit Note Register  ");
        case RegisterKind::CreditNote:
            return QStringLiteral("Credit Note Register  ");
        case RegisterKind::DayBook:
            break;
    }
    return QStringLiteral("Day Book  ");
}

}  // namespace

ReportRunSettings RegisterReportRun(const Session& s, const RegisterRequest& rq, long long runId) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, registerTemplate(rq.kind));
    run.windowState = 2;
    // JVTempReg can hold several runs at once; this condition keeps the report to one of them.
    run.selectionFormula = QStringLiteral("{JVTempReg.TempId} = ") + QString::number(runId);
    run.formulas.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    run.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd1"), s.strCompAdd1));
    run.formulas.insert(3, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
    run.formulas.insert(4, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    // A journal run for April 2024 is titled "J  V  Register  From  01/04/2024 to 30/04/2024". The
    // dates come from the request, not from the stored rows, so the request must be the one the
    // run was filled with.
    run.formulas.insert(
        5, formulaSlot(QStringLiteral("RptTitle"),
                       registerTitle(rq.kind) + QStringLiteral("From  ") +
                           rq.from.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" to ") +
                           rq.to.toString(QStringLiteral("dd/MM/yyyy"))));
    // The work database is enough here because FillRegister wrote the account names into the rows.
    run.dataFiles.insert(0, s.strWorkDbPath);
    return run;
}

// --- the traditional day book

namespace {

// Sums of one day by account and side: the headers' and the lines'.
using DaySums = QHash<QPair<long long, QString>, double>;

// Expects the columns account, side and sum in that order, and adds to `out` without clearing it.
// Two calls on one map thus combine: 100 from the headers and 40 from the lines for the same
// account and side give 140.
bool sumsOfDay(const QSqlDatabase& cnDat, const QString& sql, const QVariantList& values,
               DaySums& out, WriteResult& st) {
    QSqlQuery q = runQuery(cnDat, sql, values);
    if (!q.isActive()) return failed(q, cnDat, st);
    while (q.next()) out[{q.value(0).toLongLong(), q.value(1).toString()}] += q.value(2).toDouble();
    return true;
}

}  // namespace

// The order of the stages matters to the rows: totals come first, and the accounts totalled there
// are passed over in the two later stages, so that no amount of theirs is listed a second time.
DayBookRun FillDayBookTable(const YearContext& s, const QDate& day, long long replaces,
                            const QSqlDatabase& cnDat, const QSqlDatabase& cnMst,
                            const QSqlDatabase& cnWork) {
    DayBookRun run;
    const int newId = s.intSelNewId, oldId = s.intSelOldId;
    const Money opening = GetActBal(1, day, QStringLiteral("OP"), cnDat, newId, oldId, run.st);
    const Money closing =
        run.st ? GetActBal(1, day, QStringLiteral("CL"), cnDat, newId, oldId, run.st) : Money();
    if (!run.st) return run;
    // The four queries on the day's vouchers below all take these three values in this order. They
    // compare the first ten characters of DocDate, so a time stored after the date makes no
    // difference.
    const QVariantList dayOf{newId, oldId, iso(day)};

    // Stage 1: the sales and purchase accounts, in the order read.
    QList<long long> totalled;
    {
        QSqlQuery q =
            runQuery(cnMst, QStringLiteral("SELECT ActMst.ActId FROM ActMst JOIN ActGrpMst ON "
                                           "ActMst.ActGrpId = ActGrpMst.ActGrpId WHERE "
                                           "ActGrpMst.ActGrpType IN ('SALE', 'PURC') "
                                           "ORDER BY ActMst.ActId"));
        if (!q.isActive()) {
            failed(q, cnMst, run.st);
            return run;
        }
        while (q.next()) totalled << q.value(0).toLongLong();
    }
    // The list keeps the ActId order for writing, the set answers the lookups of the later stages.
    // An account is excluded by its group even if it had no movement on the day.
    const QSet<long long> excluded(totalled.begin(), totalled.end());
    DaySums sums;
    // The side is trimmed in SQL, both for grouping and as the key, so that the lookups with "1"
    // and "2" below find sums stored with blanks around the side.
    if (!sumsOfDay(cnDat,
                   QStringLiteral("SELECT ActId, TRIM(ActEffect), SUM(DocAmt) FROM File1 WHERE "
                                  "NewId = ? AND OldId = ? AND substr(DocDate, 1, 10) = ? "
                                  "GROUP BY ActId, TRIM(ActEffect)"),
                   dayOf, sums, run.st) ||
        !sumsOfDay(cnDat,
                   QStringLiteral("SELECT File2.ActId, TRIM(File2.ActEffect), SUM(File2.Amt) FROM "
                                  "File2 JOIN File1 ON File2.File1Id = File1.File1Id WHERE "
                                  "File1.NewId = ? AND File1.OldId = ? AND "
                                  "substr(File1.DocDate, 1, 10) = ? "
                                  "GROUP BY File2.ActId, TRIM(File2.ActEffect)"),
                   dayOf, sums, run.st))
        return run;

    Transaction t(cnWork);
    if (!t.active()) {
        run.st.fail(t.error());
        return run;
    }
    RowWriter work(cnWork);
    // Read before the delete below for the same reason as in FillRegister: the replaced run must
    // still count in the maximum.
    const long long runId =
        work.nextId(QStringLiteral("SELECT MAX(DBId) FROM DayBook"), {}, run.st);
    if (!run.st) return run;
    if (replaces &&
        !work.exec(QStringLiteral("DELETE FROM DayBook WHERE DBId = ?"), {replaces}, run.st))
        return run;
    const QString insert =
        work.insertSql(QStringLiteral("DayBook"),
                       {QStringLiteral("DBId"), QStringLiteral("DocNo"), QStringLiteral("DocType"),
                        QStringLiteral("ActId"), QStringLiteral("DbtAmt"), QStringLiteral("CdtAmt"),
                        QStringLiteral("OpBal"), QStringLiteral("ClBal")},
                       run.st);
    if (!run.st) return run;
    const double op = opening.toDouble(), cl = closing.toDouble();
    // Writes one row of the run, with values in the order of the columns above. The day's opening
    // and closing balance are repeated on each row, so a report can take them from whichever row
    // it reads.
    auto add = [&](const QString& docNo, const QString& docType, long long actId, double dbt,
                   double cdt) {
        return work.exec(insert, {runId, docNo, docType, actId, dbt, cdt, op, cl}, run.st);
    };
    for (long long a : totalled) {
        // A pair that is not in the map gives 0, so an account with movement on one side needs no
        // special case.
        const double debit = sums.value({a, QStringLiteral("1")});
        const double credit = sums.value({a, QStringLiteral("2")});
        // Debit and credit stay apart and are not netted: 900 and 150 give one row with DbtAmt 900
        // and CdtAmt 150. The row has no document number or type, as it stands for many documents,
        // and an account without movement gets no row.
        if ((debit > 0 || credit > 0) && !add(QString(), QString(), a, debit, credit)) return run;
    }
    // Stage 2: the other headers of the day.
    {
        QSqlQuery q =
            runQuery(cnDat,
                     QStringLiteral("SELECT DocPref, DocNo, DocId, ActId, ActEffect, DocAmt "
                                    "FROM File1 WHERE NewId = ? AND OldId = ? AND "
                                    "substr(DocDate, 1, 10) = ? ORDER BY File1Id"),
                     dayOf);
        if (!q.isActive()) {
            failed(q, cnDat, run.st);
            return run;
        }
        while (q.next()) {
            const long long actId = q.value(3).toLongLong();
            if (excluded.contains(actId)) continue;
            // Effect "1" is a debit; whatever else is stored counts as a credit, so here each row
            // has an amount on one side and 0 on the other.
            const bool debit = q.value(4).toString().trimmed() == QLatin1String("1");
            const double amt = q.value(5).toDouble();
            // Unlike the registers, prefix and number are joined with a blank and not trimmed:
            // 'INV' and '12' become 'INV 12'.
            if (!add(q.value(0).toString() + u' ' + q.value(1).toString(),
                     GetDocTypeCode(q.value(2).toInt()), actId, debit ? amt : 0.0,
                     debit ? 0.0 : amt))
                return run;
        }
    }
    // Stage 3: the other lines of the day.
    {
        QSqlQuery q =
            runQuery(cnDat,
                     QStringLiteral("SELECT File1.DocPref, File1.DocNo, File1.DocId, File2.ActId, "
                                    "File2.ActEffect, File2.Amt FROM File2 JOIN File1 ON "
                                    "File2.File1Id = File1.File1Id WHERE File1.NewId = ? AND "
                                    "File1.OldId = ? AND substr(File1.DocDate, 1, 10) = ? "
                                    "ORDER BY File2.File2Id"),
                     dayOf);
        if (!q.isActive()) {
            failed(q, cnDat, run.st);
            return run;
        }
        while (q.next()) {
            const long long actId = q.value(3).toLongLong();
            if (excluded.contains(actId)) continue;
            // The side comes from the line's own ActEffect, where FillRegister derives it from the
            // header's. The number and type still come from the header.
            const bool debit = q.value(4).toString().trimmed() == QLatin1String("1");
            const double amt = q.value(5).toDouble();
            if (!add(q.value(0).toString() + u' ' + q.value(1).toString(),
                     GetDocTypeCode(q.value(2).toInt()), actId, debit ? amt : 0.0,
                     debit ? 0.0 : amt))
                return run;
        }
    }
    if (!t.commit()) {
        run.st.fail(t.error());
        return run;
    }
    // A day without documents also gets here, with a run number but no rows; DayBookRun has no
    // flag to tell the two apart.
    run.runId = runId;
    return run;
}

ReportRunSettings DayBookReportRun(const Session& s, const QDate& day, long long runId) {
    ReportRunSettings run;
    run.reportFileName = templatePath(s, QStringLiteral("RptDayBook2.rpt"));
    run.windowState = 2;
    run.selectionFormula = QStringLiteral("{DayBook.DBId} = ") + QString::number(runId);
    // The slots are numbered differently from RegisterReportRun: slot 3 is CompAdd2 here and
    // CompCity there. Keep the two lists apart when changing either.
    run.formulas.insert(1, formulaSlot(QStringLiteral("CompName"), s.strCompName));
    run.formulas.insert(2, formulaSlot(QStringLiteral("CompAdd1"), s.strCompAdd1));
    run.formulas.insert(3, formulaSlot(QStringLiteral("CompAdd2"), s.strCompAdd2));
    run.formulas.insert(4, formulaSlot(QStringLiteral("CompCity"), s.strCompCity));
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), s.strCompPhone));
    // Written out by hand, quotes included, as in DateRange = '05-04-2024'. The text holds digits
    // and hyphens alone, so nothing in it can end the quotes early.
    run.formulas.insert(
        7, QStringLiteral("DateRange = '") + day.toString(QStringLiteral("dd-MM-yyyy")) + u'\'');
    run.dataFiles.insert(0, s.strWorkDbPath);
    // The rows of DayBook hold the ActId without a name, and the account master is in this second
    // database.
    run.dataFiles.insert(1, s.strMstDbPath);
    return run;
}

}  // namespace hal

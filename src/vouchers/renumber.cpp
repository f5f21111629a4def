#include "vouchers/renumber.h"

#include <QSqlQuery>

#include "core/query.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "store/docstore.h"

namespace hal::vouchers {

namespace {

RenumberEntry entry(const char* caption, std::initializer_list<const char*> classes) {
    RenumberEntry e{QString::fromLatin1(caption), {}};
    for (const char* c : classes) e.classes << QString::fromLatin1(c);
    return e;
}

// "1", "2", ... placeholders and values for a list of kinds.
QString kindList(const QList<int>& kinds, QVariantList& values, bool asText) {
    QStringList marks;
    for (int k : kinds) {
        marks << QStringLiteral("?");
        values << (asText ? QVariant(QString::number(k)) : QVariant(k));
    }
    return marks.join(QStringLiteral(", "));
}

// The leading digits of the typed start number (as a typed number is read):
// 0 when it does not start with one.
long long startNumberOf(const QString& typed) {
    const QString t = typed.trimmed();
    int n = 0;
    while (n < t.size() && t[n].isDigit()) ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

const QString kSamePrefixEither = QStringLiteral("upper(trim(coalesce(%1, ''))) In (?, ?)");

// The work tables of one run: the documents of one kind in their new order
// (RenumOrder, numbered by its key as they were added), the same documents
// with their new numbers by key (RenumDoc), the last tie of each document
// to an engine (RenumTie), and the accounting and stock documents that
// follow them; each with the number the row has now (OldNo). They live in
// the connection's temporary schema and are emptied before and after each
// kind.
const char* const kWorkTables[][2] = {
    {"RenumOrder", "Seq Integer Primary Key, DocKey Integer, OldNo Integer"},
    {"RenumDoc", "DocKey Integer Primary Key, NewNo Integer, OldNo Integer"},
    {"RenumTie", "DocKey Integer Primary Key, Id Integer, NewNo Integer, OldNo Integer"},
    {"RenumFile1", "File1Id Integer Primary Key, NewNo Integer, OldNo Integer"},
    {"RenumSF1", "SF1Id Integer Primary Key, NewNo Integer, OldNo Integer"},
};

bool makeWorkTables(DocStore& store, WriteResult& st) {
    for (const auto& [name, columns] : kWorkTables)
        if (!store.exec(QStringLiteral("Create Temp Table If Not Exists %1 (%2)")
                            .arg(QString::fromLatin1(name), QString::fromLatin1(columns)),
                        {}, st))
            return false;
    return true;
}

bool clearWorkTables(DocStore& store, WriteResult& st) {
    for (const auto& table : kWorkTables)
        if (!store.exec(QStringLiteral("Delete from temp.%1").arg(QString::fromLatin1(table[0])),
                        {}, st))
            return false;
    return true;
}

// Numbers the keys that `ordered` selects (key and present number, in the
// new order) from the start number on, into `target` (a work table).
// The keys are first added to RenumOrder in that order, each taking the
// next key there, which gives their place without a window over the rows.
bool numberInOrder(DocStore& store, const QString& ordered, const QVariantList& values,
                   long long start, const QString& target, WriteResult& st) {
    return store.exec(QStringLiteral("Insert into temp.RenumOrder (DocKey, OldNo) ") + ordered,
                      values, st) &&
           store.exec(
               QStringLiteral("Insert into %1 Select O.DocKey, ? + O.Seq - F.Seq, O.OldNo from "
                              "temp.RenumOrder O, (Select Min(Seq) As Seq from "
                              "temp.RenumOrder) F")
                   .arg(target),
               {start}, st);
}

// The indexes of a table that name its prefix, set aside around a run that
// moves most of the table to another prefix: built anew once the rows are
// written, they cost far less than keeping them up row by row, as each row
// leaves its place under the old prefix for one under the new. An index
// that names the prefix only in its condition is set aside too: keeping it
// up has SQLite weigh the condition for each row's old and new values and
// keep a copy of every page the statement changes, while building it anew
// reads the table once. A run over a small part of the table keeps them.
// They are dropped and built again inside the run's transaction, so a
// failure brings them back with the rows; an index that cannot be dropped
// now (a statement of the connection is still reading) is simply kept up
// as the rows change.
class PrefixIndexes {
  public:
    // An index whose key or condition names the prefix column (its name and
    // table, before the column list, are not read).
    static bool namesPrefix(const QString& sql, const QString& prefixColumn) {
        const qsizetype columns = sql.indexOf(QLatin1Char('('));
        return columns >= 0 && sql.mid(columns).contains(prefixColumn, Qt::CaseInsensitive);
    }

    // Sets aside the table's indexes that name prefixColumn when the rows of
    // the work table (one for each row that moves) are half the table or more.
    bool setAside(DocStore& store, const QString& table, const QString& prefixColumn,
                  const QString& workTable, WriteResult& st) {
        const QString listed = QStringLiteral(
            "from main.sqlite_master where type = 'index' And tbl_name = ? Collate NoCase And "
            "sql Is Not Null Order By name");
        const QVariantList names =
            store.column(QStringLiteral("Select name ") + listed, {table}, st);
        const QVariantList sqls = store.column(QStringLiteral("Select sql ") + listed, {table}, st);
        if (!st || names.size() != sqls.size()) return bool(st);
        QList<qsizetype> named;
        for (qsizetype i = 0; i < sqls.size(); ++i)
            if (namesPrefix(sqls[i].toString(), prefixColumn)) named << i;
        if (named.isEmpty()) return true;
        const QVariantList moved =
            store.column(QStringLiteral("Select Count(*) from %1").arg(workTable), {}, st);
        const QVariantList total =
            store.column(QStringLiteral("Select Count(*) from %1").arg(table), {}, st);
        if (!st || moved.isEmpty() || total.isEmpty() ||
            moved.first().toLongLong() * 2 < total.first().toLongLong())
            return bool(st);
        for (qsizetype i : std::as_const(named)) {
            QString name = names[i].toString();
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            WriteResult dropped;
            if (!store.exec(QStringLiteral("Drop Index main.\"%1\"").arg(name), {}, dropped)) break;
            rebuild_ << sqls[i].toString();
        }
        return true;
    }

    bool restore(DocStore& store, WriteResult& st) {
        for (const QString& sql : std::as_const(rebuild_))
            if (!store.exec(sql, {}, st)) return false;
        rebuild_.clear();
        return true;
    }

  private:
    QStringList rebuild_;
};

// The rows of a table that follow a work table: the table's rows whose
// `key` is a `workKey` of the work table (and that `also` accepts, with its
// values), each taking that work row's NewNo. When the work table's OldNo
// is the row's present number (`oldNumbers`), the rows whose number moves
// are found there alone.
struct Renumbered {
    QString table;
    QString prefixColumn;
    QString key;
    QString workTable;
    QString workKey;
    QString also;
    QVariantList alsoValues = {};
    bool oldNumbers = false;
};

// Gives the rows the new prefix and their new numbers. The rows whose
// number moves take both; of the others, those whose prefix differs take
// the prefix alone; a row that has both already is not written. Setting
// the number only where it moves keeps the indexes on the number from
// being rewritten for nothing, which a series renumbered again (or only
// moved to another prefix) would otherwise cost.
bool applyNumbers(DocStore& store, const Renumbered& t, const QString& prefix, WriteResult& st) {
    const QString also = t.also.isEmpty() ? QString() : QStringLiteral(" And ") + t.also;
    QVariantList moved{prefix};
    moved << t.alsoValues;
    QVariantList prefixed = moved;
    prefixed << prefix;
    const QString move =
        t.oldNumbers ? QStringLiteral(
                           "Update %1 set %2 = ?, DocNo = (Select R.NewNo from %3 R where R.%5 = "
                           "%1.%4) where %4 In (Select %5 from %3 where OldNo Is Not NewNo)")
                     : QStringLiteral(
                           "Update %1 set %2 = ?, DocNo = R.NewNo from %3 R where %1.%4 = R.%5 "
                           "And %1.DocNo Is Not R.NewNo");
    PrefixIndexes indexes;
    return indexes.setAside(store, t.table, t.prefixColumn, t.workTable, st) &&
           store.exec(move.arg(t.table, t.prefixColumn, t.workTable, t.key, t.workKey) + also,
                      moved, st) &&
           store.exec(QStringLiteral("Update %1 set %2 = ? where %4 In (Select %5 from %3)")
                              .arg(t.table, t.prefixColumn, t.workTable, t.key, t.workKey) +
                          also +
                          QStringLiteral(" And %1 Is Not ? Collate Binary").arg(t.prefixColumn),
                      prefixed, st) &&
           indexes.restore(store, st);
}

// The bill-wise items and adjustments of the renumbered accounting
// documents of the kind carry the new prefix and numbers too.
bool renumberBillWise(DocStore& store, const Session& s, int kind, const QString& prefix,
                      WriteResult& st) {
    for (const char* table : {"AgA1", "AgA2"}) {
        const QString t = QString::fromLatin1(table);
        if (!applyNumbers(store,
                          {t,
                           QStringLiteral("DocPref"),
                           QStringLiteral("File1Id"),
                           QStringLiteral("temp.RenumFile1"),
                           QStringLiteral("File1Id"),
                           QStringLiteral("%1.DocId = ? And %1.NewId = ? And %1.OldId = ?").arg(t),
                           {kind, s.intSelNewId, s.intSelOldId}},
                          prefix, st))
            return false;
    }
    return true;
}

bool renumberFile1(DocStore& store, const QString& prefix, WriteResult& st) {
    return applyNumbers(store,
                        {QStringLiteral("File1"),
                         QStringLiteral("DocPref"),
                         QStringLiteral("File1Id"),
                         QStringLiteral("temp.RenumFile1"),
                         QStringLiteral("File1Id"),
                         {},
                         {},
                         true},
                        prefix, st);
}

// Fills a work table of engine documents (RenumFile1, RenumSF1) from the
// renumbered documents (D): each document's last tie (M) to the engine
// that `condition` accepts names the header that takes its number; a
// document without one adds nothing. `joins` bring the header in as H, for
// its present number. The ties are read in their order, so the last one of
// a document stays, and the documents in key order, so that of two
// documents naming one header the later one counts.
bool fillEngineTable(DocStore& store, const QString& workTable, const QString& keyColumn,
                     const QString& joins, const QString& condition, const QVariantList& values,
                     WriteResult& st) {
    return store.exec(QStringLiteral("Insert or Replace into temp.RenumTie (DocKey, Id, NewNo, "
                                     "OldNo) Select D.DocKey, M.EngnFrTrnId, D.NewNo, H.DocNo "
                                     "from MdlsDefM M Join temp.RenumDoc D On D.DocKey = "
                                     "M.MdlFrTrnId ") +
                          joins + QStringLiteral(" where ") + condition +
                          QStringLiteral(" Order By M.MdlDefMId"),
                      values, st) &&
           store.exec(
               QStringLiteral("Insert or Replace into %1 (%2, NewNo, OldNo) Select Id, NewNo, "
                              "OldNo from temp.RenumTie where Id Is Not Null Order By "
                              "DocKey")
                   .arg(workTable, keyColumn),
               {}, st) &&
           store.exec(QStringLiteral("Delete from temp.RenumTie"), {}, st);
}

// One kind of the trade family: the documents in date order (SPId within
// a date), each with the accounting document of its own kind and its stock
// document that the ties name (the last tie read of each engine).
bool renumberTradeKind(DocStore& store, const Session& s, int kind, const RenumberRequest& r,
                       long long start, WriteResult& st) {
    const QString oldKey = normalizedPrefix(r.oldPrefix);
    const QString newKey = normalizedPrefix(r.newPrefix);
    if (!clearWorkTables(store, st)) return false;
    if (!numberInOrder(
            store,
            QStringLiteral("Select SPId, DocNo from SP where NewId = ? And OldId = ? And "
                           "DocId = ? And ") +
                kSamePrefixEither.arg(QStringLiteral("DocPref")) +
                QStringLiteral(" Order By DocDate, SPId"),
            {s.intSelNewId, s.intSelOldId, kind, oldKey, newKey}, start,
            QStringLiteral("temp.RenumDoc"), st))
        return false;
    if (!fillEngineTable(store, QStringLiteral("temp.RenumFile1"), QStringLiteral("File1Id"),
                         QStringLiteral("Join File1 H On H.File1Id = M.EngnFrTrnId"),
                         QStringLiteral("M.EngnId = 1 And trim(H.DocId) = ?"),
                         {QString::number(kind)}, st))
        return false;
    if (!fillEngineTable(store, QStringLiteral("temp.RenumSF1"), QStringLiteral("SF1Id"),
                         QStringLiteral("Left Join SF1 H On H.SF1Id = M.EngnFrTrnId"),
                         QStringLiteral("M.EngnId = 2"), {}, st))
        return false;
    return renumberFile1(store, r.newPrefix, st) &&
           applyNumbers(store,
                        {QStringLiteral("SF1"),
                         QStringLiteral("DocPrefix"),
                         QStringLiteral("SF1Id"),
                         QStringLiteral("temp.RenumSF1"),
                         QStringLiteral("SF1Id"),
                         {},
                         {},
                         true},
                        r.newPrefix, st) &&
           applyNumbers(store,
                        {QStringLiteral("SP"),
                         QStringLiteral("DocPref"),
                         QStringLiteral("SPId"),
                         QStringLiteral("temp.RenumDoc"),
                         QStringLiteral("DocKey"),
                         {},
                         {},
                         true},
                        r.newPrefix, st) &&
           renumberBillWise(store, s, kind, r.newPrefix, st);
}

// One kind of the voucher family: the vouchers in date order (entry order
// within a date).
bool renumberVoucherKind(DocStore& store, const Session& s, int kind, const RenumberRequest& r,
                         long long start, WriteResult& st) {
    if (!clearWorkTables(store, st)) return false;
    return numberInOrder(
               store,
               QStringLiteral("Select File1Id, DocNo from File1 where NewId = ? And OldId = ? "
                              "And trim(DocId) = ? And ") +
                   kSamePrefixEither.arg(QStringLiteral("DocPref")) +
                   QStringLiteral(" Order By DocDate, File1Id"),
               {s.intSelNewId, s.intSelOldId, QString::number(kind), normalizedPrefix(r.oldPrefix),
                normalizedPrefix(r.newPrefix)},
               start, QStringLiteral("temp.RenumFile1"), st) &&
           renumberFile1(store, r.newPrefix, st) &&
           renumberBillWise(store, s, kind, r.newPrefix, st);
}

}  // namespace

const QList<RenumberEntry>& tradeRenumberEntries() {
    static const QList<RenumberEntry> entries = {
        entry("Sales Invoice", {"SALE"}),    entry("Purchase Voucher", {"PURC"}),
        entry("Delivery Challan", {"DLCH"}), entry("GRN", {"MRNS"}),
        entry("Sales Return", {"SLRT"}),     entry("Purchase Return", {"PRRT"}),
    };
    return entries;
}

const QList<RenumberEntry>& voucherRenumberEntries() {
    static const QList<RenumberEntry> entries = {
        entry("Payment Voucher", {"PMNT", "PVVQ"}), entry("Receipt Voucher", {"RCPT", "RVVQ"}),
        entry("Cash Withdrawal", {"CSWT"}),         entry("Cash Deposit", {"CSDP"}),
        entry("Debit Note", {"DRNT", "DNVQ"}),      entry("Credit Note", {"CRNT", "CNVQ"}),
        entry("Journal Voucher", {"JRVH", "JVVQ"}),
    };
    return entries;
}

QList<int> kindsOfClasses(Session& session, const QStringList& classes, WriteResult& st) {
    QList<int> out;
    if (classes.isEmpty()) return out;
    QVariantList values;
    QStringList marks;
    for (const QString& c : classes) {
        marks << QStringLiteral("?");
        values << c.trimmed().toUpper();
    }
    QSqlQuery q(session.cnDatSet);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("Select DocId from DocIdDef where upper(trim(coalesce(DocType, ''))) "
                             "In (") +
              marks.join(QStringLiteral(", ")) + QStringLiteral(") Order By rowid"));
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(DocIdDef) ") + q.lastError().text(), kTitleInformation,
                            MsgIcon::Information});
        return out;
    }
    while (q.next()) out << q.value(0).toInt();
    return out;
}

QString GetDocIdsOfTypes(Session& session, const QString& classList, WriteResult& st) {
    QStringList classes;
    for (QString c : classList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        c = c.trimmed();
        if (c.size() >= 2 && c.startsWith(QLatin1Char('\'')) && c.endsWith(QLatin1Char('\'')))
            c = c.mid(1, c.size() - 2);
        classes << c;
    }
    QStringList kinds;
    for (int kind : kindsOfClasses(session, classes, st)) kinds << QString::number(kind);
    return kinds.join(QLatin1Char(','));
}

QStringList existingPrefixes(Session& session, RenumberFamily family, const QList<int>& kinds,
                             WriteResult& st) {
    QStringList out;
    if (family == RenumberFamily::None || kinds.isEmpty()) return out;
    QVariantList values;
    const bool trade = family == RenumberFamily::Trade;
    const QString sql = QStringLiteral("Select distinct coalesce(DocPref, '') from ") +
                        (trade ? QStringLiteral("SP where DocId In (")
                               : QStringLiteral("File1 where trim(DocId) In (")) +
                        kindList(kinds, values, !trade) + QStringLiteral(") Order By 1");
    QSqlQuery q(session.cnDat);
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    if (!q.exec()) {
        st.fail(UserMessage{QStringLiteral("(Prefixes) ") + q.lastError().text(), kTitleInformation,
                            MsgIcon::Information});
        return out;
    }
    while (q.next()) out << q.value(0).toString();
    return out;
}

RenumberOutcome RenumberDocuments(Session& session, const RenumberRequest& request,
                                  WriteResult& st) {
    if (request.family == RenumberFamily::None) return RenumberOutcome::Nothing;
    const long long start = startNumberOf(request.startNo);
    if (start <= 0) {
        st.fail(UserMessage{kEnterStartNumber, kRenumberTitle, MsgIcon::Critical});
        return RenumberOutcome::NoStartNumber;
    }
    // No new prefix is an empty one: the rows lose their prefix as a text,
    // never as a missing value, which the prefix lists and matches read alike.
    RenumberRequest r = request;
    if (r.newPrefix.isNull()) r.newPrefix = QStringLiteral("");
    DocStore& store = docStoreOf(session);
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st) makeWorkTables(store, st);
    for (int kind : r.kinds) {
        if (!st) break;
        if (r.family == RenumberFamily::Trade)
            renumberTradeKind(store, session, kind, r, start, st);
        else
            renumberVoucherKind(store, session, kind, r, start, st);
    }
    if (st) clearWorkTables(store, st);
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) {
        tx.rollback();
        st.report = SaveFailureMessage(st);
        return RenumberOutcome::Failed;
    }
    // The trade documents' run says so with the information icon, the
    // vouchers' in a plain box.
    st.note({kVouchersRenumbered, kRenumberTitle,
             request.family == RenumberFamily::Trade ? MsgIcon::Information : MsgIcon::None});
    return RenumberOutcome::Renumbered;
}

WriteResult RenumberBillWiseDoc(const QSqlDatabase& cn, const QString& oldPrefix, long long oldNo,
                                const QString& newPrefix, long long newNo, int kind, int companyId,
                                int yearId) {
    WriteResult st;
    Transaction tx(cn);
    if (!tx.active()) {
        st.fail(tx.error());
        return st;
    }
    const QVariantList values{newPrefix, newNo, companyId, yearId, kind, oldPrefix, oldNo};
    for (const char* table : {"AgA1", "AgA2"}) {
        QSqlError e;
        if (!execSql(cn,
                     QStringLiteral("Update %1 set DocPref = ?, DocNo = ? where NewId = ? and "
                                    "OldId = ? and DocId = ? and DocPref = ? and DocNo = ?")
                         .arg(QString::fromLatin1(table)),
                     values, &e)) {
            st.fail(DbError::from(e, cn));
            tx.rollback();
            return st;
        }
    }
    if (!tx.commit()) st.fail(tx.error());
    return st;
}

}  // namespace hal::vouchers

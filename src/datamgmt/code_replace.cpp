/*
 * Swaps one product or account id for another by running Update statements on the year file and,
 * for accounts, on the masters as well. The finders turn a typed code or name into an id of the
 * selected company; the replace functions then work from ids alone. Their statements go through
 * runCorrection, so a failed one undoes its transaction and comes back worded by the failure form
 * given here. On success the result carries a note with both names, read once the changes are
 * committed.
 */
#include "datamgmt/code_replace.h"

#include "core/session.h"
#include "datamgmt/correction.h"
#include "datamgmt/kind_lists.h"
#include "store/docstore.h"

namespace hal::datamgmt {

namespace {

// The label ends in a blank because failureText puts the error text straight after it. Title and
// icon stay at the defaults of FailureForm.
const FailureForm kProductFailure{QStringLiteral("(Replacing products) ")};
// Told under "Information message" as a plain box, without an icon.
const FailureForm kAccountFailure{QStringLiteral("(Replacing accounts) "), kTitleInformation,
                                  MsgIcon::None};

// One "set column = new where column = old" per pair, in order: a group
// column comes before the account column that selects its rows.
struct Change {
    const char* table;
    const char* column;
    const char* where;  // the account column that selects the rows
    bool group;         // set to the new account's group, not to the new account
};

// Take account 5 replaced by 9, whose group is 3. On SP, Grp1Id becomes 3 where Act1Id is 5, and
// only then does Act1Id become 9. Turned round, the group statement would look for account 5 after
// its last row had moved to 9 and match nothing. Columns that select on themselves, such as
// DrawnBank, depend on no other entry.
constexpr Change kYearChanges[] = {
    {"SP", "Grp1Id", "Act1Id", true},
    {"SP", "Act1Id", "Act1Id", false},
    {"SP", "Grp2Id", "Act2Id", true},
    {"SP", "Act2Id", "Act2Id", false},
    {"SP", "cntid", "cntid", false},
    {"SF1", "PartyId", "PartyId", false},
    {"OpBal", "ActId", "ActId", false},
    {"File1", "SManId", "SManId", false},
    {"File1", "DrawnBank", "DrawnBank", false},
    {"File1", "GrpId", "ActId", true},
    {"File1", "ActId", "ActId", false},
    {"File2", "GrpId", "ActId", true},
    {"File2", "ActId", "ActId", false},
    {"File2", "DrawnBank", "DrawnBank", false},
    {"File3", "PersId", "PersId", false},
    {"File3", "DrawnBank", "DrawnBank", false},
};

// No entry here sets a group, so the group passed to apply goes unused for the masters.
constexpr Change kMasterChanges[] = {
    {"ActDef1", "SupActId", "SupActId", false},
    {"ActDef1", "ByDnActId", "ByDnActId", false},
    {"PrdSource", "ActId", "ActId", false},
    {"PrtyWRate", "ActId", "ActId", false},
};

// Takes the table by reference so that its length N is deduced and the loop covers every entry.
// The first entry of kYearChanges gives "Update SP set Grp1Id = ? where Act1Id = ?", bound to the
// new group and the old id. Table and column names can't be bound as values, so they are put into
// the text from the constant tables above.
template <size_t N>
void apply(RowWriter& store, const Change (&changes)[N], long long oldId, long long newId,
           const QVariant& newGroup, WriteResult& st) {
    for (const Change& c : changes)
        store.exec(
            QStringLiteral("Update %1 set %2 = ? where %3 = ?")
                .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.where)),
            {c.group ? newGroup : QVariant(newId), oldId}, st);
}

// Serves only the closing message. The read result stays local, so a name that can't be found
// leaves a blank between the quotes and doesn't turn a committed replacement into a failure.
QString nameOf(const QSqlDatabase& cnMst, const QString& sql, long long id) {
    RowWriter masters(cnMst);
    WriteResult st;
    const auto row = masters.firstRow(sql, {id}, st);
    return row ? (*row)[0].toString() : QString();
}

// Table and column names of each master, fixed here.
struct MasterColumns {
    const char* table;
    const char* id;
    const char* code;
    const char* name;
};

MasterColumns columnsOf(Master master) {
    return master == Master::Product ? MasterColumns{"PrdMst", "PrdId", "PrdCode", "PrdName"}
                                     : MasterColumns{"ActMst", "ActId", "ActUsrCode1", "ActName"};
}

// The typed text is trimmed and upper-cased here to match upper(trim(...)) on the column, so " ab1
// " finds "AB1". When two records share a code or name, the order by id makes the lowest win: of
// 12 and 40, 12 is returned. Matches have an id above 0, which leaves 0 free to mean "nothing
// chosen" on the screen.
std::optional<MasterMatch> findBy(Session& session, Master master, bool byCode,
                                  const QString& text) {
    const MasterColumns c = columnsOf(master);
    RowWriter masters(session.cnMst);
    WriteResult st;
    // %1 stands three times in the text, and arg fills every occurrence with the id column.
    const auto row = masters.firstRow(
        QStringLiteral("Select %1, %2, %3 from %4 where NewId = ? and upper(trim(%5)) = ? and %1 "
                       "> 0 order by %1")
            .arg(QLatin1String(c.id), QLatin1String(c.code), QLatin1String(c.name),
                 QLatin1String(c.table), QLatin1String(byCode ? c.code : c.name)),
        {session.intSelNewId, text.trimmed().toUpper()}, st);
    if (!row) return std::nullopt;
    return MasterMatch{(*row)[0].toLongLong(), (*row)[1].toString(), (*row)[2].toString()};
}

}  // namespace

std::optional<MasterMatch> findByCode(Session& session, Master master, const QString& code) {
    return findBy(session, master, true, code);
}

std::optional<MasterMatch> findByName(Session& session, Master master, const QString& name) {
    return findBy(session, master, false, name);
}

// There is no "distinct", so a name borne by two records is listed twice.
QStringList masterNames(Session& session, Master master) {
    const MasterColumns c = columnsOf(master);
    RowWriter masters(session.cnMst);
    WriteResult st;
    QStringList names;
    for (const QVariant& v :
         masters.column(QStringLiteral("Select %1 from %2 where NewId = ? order by %1")
                            .arg(QLatin1String(c.name), QLatin1String(c.table)),
                        {session.intSelNewId}, st))
        names << v.toString();
    return names;
}

QString replacedMessage(const QString& oldName, const QString& newName) {
    return QStringLiteral("Replaced '") + oldName + QStringLiteral("' by '") + newName +
           QLatin1Char('\'');
}

WriteResult ReplaceProduct(Session& session, long long oldPrdId, long long newPrdId,
                           ReplaceScope scope) {
    DocStore& store = docStoreOf(session);
    WriteResult done = runCorrection(store, kProductFailure, [&](WriteResult& st) {
        // The four tables are updated by product id alone, whatever kind of document a row belongs
        // to.
        if (scope == ReplaceScope::AllTransactions) {
            for (const char* table : {"SPDet", "SF2", "OpStk", "PrdEnt"})
                store.exec(QStringLiteral("Update %1 set PrdId = ? where PrdId = ?")
                               .arg(QLatin1String(table)),
                           {newPrdId, oldPrdId}, st);
            return;
        }
        // The values must follow the order of the question marks: new id, old id, then the
        // document kinds. Replacing 12 by 40 starts the list with 40, 12. Both statements below
        // have the same layout, so they share one list and one kinds text.
        QVariantList values{newPrdId, oldPrdId};
        const QString kinds = bindKinds(salesInvoiceKinds(), &values);
        // The kind of document is read from the header row, so a line is chosen through its SPId.
        // OpStk and PrdEnt are left alone in this scope.
        store.exec(QStringLiteral("Update SPDet set PrdId = ? where PrdId = ? and SPId in (Select "
                                  "SPId from SP where DocId in (%1))")
                       .arg(kinds),
                   values, st);
        store.exec(QStringLiteral("Update SF2 set PrdId = ? where PrdId = ? and SF1Id in (Select "
                                  "SF1Id from SF1 where DocId in (%1))")
                       .arg(kinds),
                   values, st);
    });
    // The note is added only after the commit, so a rolled-back replacement can't announce itself
    // as done.
    if (!done) return done;
    const QString sql = QStringLiteral("Select PrdName from PrdMst where PrdId = ?");
    done.note(UserMessage{
        replacedMessage(nameOf(session.cnMst, sql, oldPrdId), nameOf(session.cnMst, sql, newPrdId)),
        kProductReplaceTitle});
    return done;
}

WriteResult ReplaceAccount(Session& session, long long oldActId, long long newActId) {
    RowWriter masters(session.cnMst);
    WriteResult read;
    // Read before the transaction opens, because the group entries of kYearChanges bind this
    // value.
    const auto group = masters.firstRow(
        QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {newActId}, read);
    // A failed read ends here with nothing written. A read that works but finds no row goes on
    // with group 0.
    if (!read) return inForm(kAccountFailure, read);
    const QVariant newGroup = group ? (*group)[0] : QVariant(0);
    DocStore& year = docStoreOf(session);
    WriteResult done = runCorrection(year, kAccountFailure, [&](WriteResult& st) {
        apply(year, kYearChanges, oldActId, newActId, newGroup, st);
    });
    if (!done) return done;
    // The masters start only after the year file has committed, so a failure here rolls back the
    // masters alone.
    done = runCorrection(masters, kAccountFailure, [&](WriteResult& st) {
        apply(masters, kMasterChanges, oldActId, newActId, newGroup, st);
    });
    if (!done) return done;
    const QString sql = QStringLiteral("Select ActName from ActMst where ActId = ?");
    done.note(UserMessage{
        replacedMessage(nameOf(session.cnMst, sql, oldActId), nameOf(session.cnMst, sql, newActId)),
        kAccountReplaceTitle});
    return done;
}

}  // namespace hal::datamgmt

/*
 * Holds the common groundwork of report screens: it checks the period asked for, fills choice
 * lists from the session's database and turns typed texts into ids. Dates are fitted to the
 * session's financial year before they are validated. The keys that LoadGroupTree builds are read
 * back by GroupIdOfKey, and the lookups from text to id return 0 when nothing matches.
 * ReportRunFailure words the message for a run that failed.
 */
#include "printing/report_frame.h"

#include <QSqlQuery>

#include "core/dates.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"

namespace hal {

// Changes from and to in place, even when it then refuses them, so the caller should show the
// dates again. An empty result means the period can be used. Equal dates pass as a period of one
// day.
std::optional<Refusal> CheckReportPeriod(const Session& s, QDate& from, QDate& to,
                                         WriteResult& notes, const QString& reversedText,
                                         const QString& reversedTitle, MsgIcon reversedIcon) {
    // A remark made while fitting goes into notes and does not stop the check.
    auto fit = [&](const QDate& date) {
        std::optional<UserMessage> note;
        const QDate fitted = FitDateInYear(s.dtFinYrFr, s.dtFinYrTo, date, note);
        if (note) notes.note(*note);
        return fitted;
    };
    to = fit(to);
    from = fit(from);
    // Only a refusal of the start date sets its own title and icon and names an input,
    // dtpStartDate.
    if (const WriteResult in = ValidateDateInYear(s, from); !in)
        return Refusal::of(in, kTitleInformation, MsgIcon::Information,
                           QStringLiteral("dtpStartDate"));
    if (const WriteResult in = ValidateDateInYear(s, to); !in) return Refusal::of(in);
    if (from > to) return Refusal{UserMessage{reversedText, reversedTitle, reversedIcon}, {}};
    return std::nullopt;
}

QDate ReportDefaultEnd(const Session& s) {
    return FitDateToYear(s, QDate::currentDate());
}

// Reads main groups and subgroups in one pass. The NewId test for subgroups stands in the ON part,
// because in the WHERE part it would drop main groups that have no subgroup.
QList<GroupTreeNode> LoadGroupTree(const Session& s) {
    QList<GroupTreeNode> tree;
    QSqlQuery q = runQuery(
        s.cnMst,
        QStringLiteral("SELECT PrdGrpMn.PrdGrpMnId, PrdGrpMn.PrdGrpMnName, PrdGrpMst.PrdGrpId, "
                       "PrdGrpMst.PrdGrpName FROM PrdGrpMn LEFT JOIN PrdGrpMst ON "
                       "PrdGrpMst.PrdGrpMnId = PrdGrpMn.PrdGrpMnId AND PrdGrpMst.NewId = ? "
                       "WHERE PrdGrpMn.NewId = ? ORDER BY PrdGrpMn.PrdGrpMnName, "
                       "PrdGrpMn.PrdGrpMnId, PrdGrpMst.PrdGrpName, PrdGrpMst.PrdGrpId"),
        {s.intSelNewId, s.intSelNewId});
    if (!q.isActive()) return tree;
    long long current = -1;
    while (q.next()) {
        const long long mainId = q.value(0).toLongLong();
        // A new main group starts when the id changes, which relies on the sort by name and then
        // id: two main groups of the same name stay apart. The isEmpty() test makes the first row
        // open a node whatever its id, so last() is valid below.
        if (mainId != current || tree.isEmpty()) {
            tree.append({QStringLiteral("M") + QString::number(mainId), q.value(1).toString(), {}});
            current = mainId;
        }
        // The outer join yields a null subgroup id for a main group without subgroups.
        if (!q.value(2).isNull())
            tree.last().children.append(
                {QStringLiteral("S") + QString::number(q.value(2).toLongLong()),
                 q.value(3).toString(),
                 {}});
    }
    return tree;
}

// "S34" gives 34. A main group's key such as "M12", or an empty one, gives 0.
long long GroupIdOfKey(const QString& key) {
    if (!key.startsWith(u'S')) return 0;
    return key.mid(1).toLongLong();
}

// DISTINCT covers the id too, so an account appears once however many PrdSource rows it has, while
// two accounts of the same name both appear.
QStringList ProductSourceNames(const Session& s) {
    QStringList names;
    QSqlQuery q = runQuery(s.cnMst,
                           QStringLiteral("SELECT DISTINCT ActMst.ActId, ActMst.ActName FROM "
                                          "PrdSource, ActMst WHERE ActMst.NewId = ? AND "
                                          "PrdSource.ActId = ActMst.ActId ORDER BY ActMst.ActName"),
                           {s.intSelNewId});
    while (q.next()) names << q.value(1).toString();
    return names;
}

// Matches without regard to case or outer blanks, and the lowest id wins among equal names.
// storedName may be null, and is set only on a match.
long long FindProductSource(const Session& s, const QString& text, QString* storedName) {
    QSqlQuery q =
        runQuery(s.cnMst,
                 QStringLiteral("SELECT ActMst.ActId, ActMst.ActName FROM ActMst WHERE "
                                "ActMst.NewId = ? AND upper(trim(ActMst.ActName)) = ? AND EXISTS "
                                "(SELECT 1 FROM PrdSource WHERE PrdSource.ActId = ActMst.ActId) "
                                "ORDER BY ActMst.ActId LIMIT 1"),
                 {s.intSelNewId, text.trimmed().toUpper()});
    if (!q.next()) return 0;
    if (storedName) *storedName = q.value(1).toString();
    return q.value(0).toLongLong();
}

// Compares like FindProductSource, by PrdCode or PrdName as byCode tells.
long long FindReportProduct(const Session& s, bool byCode, const QString& text) {
    QSqlQuery q =
        runQuery(s.cnMst,
                 byCode ? QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND "
                                         "upper(trim(PrdCode)) = ? ORDER BY PrdId LIMIT 1")
                        : QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND "
                                         "upper(trim(PrdName)) = ? ORDER BY PrdId LIMIT 1"),
                 {s.intSelNewId, text.trimmed().toUpper()});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The way back from id to text; an id without a row gives an empty text.
QString ReportProductText(const Session& s, bool byCode, long long prdId) {
    QSqlQuery q = runQuery(s.cnMst,
                           byCode ? QStringLiteral("SELECT PrdCode FROM PrdMst WHERE PrdId = ?")
                                  : QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ?"),
                           {prdId});
    return q.next() ? q.value(0).toString() : QString();
}

QStringList ProductLocations(const Session& s) {
    QStringList values;
    QSqlQuery q = runQuery(s.cnMst, QStringLiteral("SELECT DISTINCT PrdFldVal FROM PrdDetFld WHERE "
                                                   "PrdFldId = 1 ORDER BY PrdFldVal"));
    while (q.next()) values << q.value(0).toString();
    return values;
}

// A report text in st takes precedence. Without one the message is built from number and
// description: the label "Failed: " with error 20527 and "no data" gives "Failed: 20527 no data".
UserMessage ReportRunFailure(const QString& label, const WriteResult& st) {
    if (st.report)
        return {label + st.report->text, QStringLiteral("Information Message"),
                MsgIcon::Information};
    return {label + QString::number(st.error.number) + u' ' + st.error.description,
            QStringLiteral("Information Message"), MsgIcon::Information};
}

}  // namespace hal

/*
 * Turns document options into fixed-position texts and back, and stores them per company and
 * document kind. The applyStored functions lay the stored texts over a DocSettings; makeSet1,
 * makeSet2 and makeSet8 build them again for one DocSet row. The two sides share one layout, so a
 * position moved in one must move in the other. Failures travel in a WriteResult, and
 * saveDocSettings puts all its writes into a single transaction.
 */
#include "settings/settings_document.h"

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/money.h"
#include "platform/prompter.h"
#include "settings/settings_sql.h"

namespace hal::settings {

using namespace postext;

namespace {

constexpr int kTradeModule = 19;

// "1" ticks, "0" clears, anything else leaves the box as it was.
void applyFlag(const QString& text, int pos, bool& box) {
    const QChar c = readChar(text, pos);
    if (c == QLatin1Char('1')) box = true;
    if (c == QLatin1Char('0')) box = false;
}

// The same for a box stored inverted: "0" ticks.
void applyInverted(const QString& text, int pos, bool& box) {
    const QChar c = readChar(text, pos);
    if (c == QLatin1Char('0')) box = true;
    if (c == QLatin1Char('1')) box = false;
}

// Only the right side is trimmed: trailing blanks are padding, while leading ones may have been
// typed.
QString trimRight(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

bool isSalesInvoice(int docId) {
    return docId == 161 || docId == 165;
}

// The decimal places of the taxes: one digit 0-9, else the usual 2.
QChar taxDecimalsChar(const QString& typed) {
    if (typed.trimmed().isEmpty()) return QLatin1Char('2');
    const double v = valueOf(typed);
    // Fractions are cut, so 3.7 gives '3'; 9.5 and 12 lie above 9 and give '2'.
    if (v < 0 || v > 9) return QLatin1Char('2');
    return QChar(u'0' + static_cast<int>(v));
}

QString formattedAmount(const QString& typed) {
    return Money::fromDouble(valueOf(typed)).toString();
}

// The old five-character field: cut, or padded with blanks on the left.
QString fiveCharacterField(const QString& formatted) {
    return fitRight(formatted, 5);
}

// The wide field wins because five characters cannot hold an amount such as 12345.67; when it is
// blank the short one serves.
QString amountText(const QString& set2, int fullPos, int shortPos) {
    const QString full = readText(set2, fullPos, 13).trimmed();
    return full.isEmpty() ? readText(set2, shortPos, 5).trimmed() : full;
}

bool saveLinkStepsRow(RowWriter& w, int company, int docId, int steps, WriteResult& st) {
    const auto found = w.firstRow(QStringLiteral("Select LSSNId from LinkStepSN where DocId = ? "
                                                 "and NewID = ? order by LSSNId"),
                                  {docId, company}, st);
    return rewriteOrAdd(w, QStringLiteral("LinkStepSN"), QStringLiteral("LSSNId"), found,
                        RowValues()
                            .set(QStringLiteral("NewID"), company)
                            .set(QStringLiteral("DocId"), docId)
                            .set(QStringLiteral("DocType"), "1")
                            .set(QStringLiteral("Steps"), steps),
                        st);
}

bool saveDocSetRow(RowWriter& w, const Session& session, int docId, const DocSettings& s,
                   WriteResult& st) {
    // Ordered by DocSetId as in readDocSetTexts, so with duplicate rows the one saved is the one
    // read again.
    const auto found = w.firstRow(QStringLiteral("Select DocSetId from DocSet where DocId = ? "
                                                 "and NewId = ? order by DocSetId"),
                                  {docId, session.intSelNewId}, st);
    RowValues row;
    row.set(QStringLiteral("LocId"), session.intLocId)
        .set(QStringLiteral("NewId"), session.intSelNewId)
        .set(QStringLiteral("MdlId"), kTradeModule)
        .set(QStringLiteral("DocId"), docId)
        .set(QStringLiteral("ERPDocType"), docId == kPurchaseOrderKind ? "2" : "1")
        .set(QStringLiteral("Set1"), makeSet1(s))
        .set(QStringLiteral("Set2"), makeSet2(s));
    // Each save blanks Set3 to Set7, so nothing kept in them outlives it.
    for (int i = 3; i <= 7; ++i) row.set(QStringLiteral("Set") + QString::number(i), "");
    row.set(QStringLiteral("Set8"), makeSet8(s));
    return rewriteOrAdd(w, QStringLiteral("DocSet"), QStringLiteral("DocSetId"), found, row, st);
}

}  // namespace

const QList<DocSettingKind>& docSettingKinds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Kind 165 has no entry because 161 serves it.
    static const QList<DocSettingKind> kinds = {
        {QStringLiteral("GRN - Non Returnable"), 125},
        {QStringLiteral("GRN - For Process"), 172},
        {QStringLiteral("GRN - Process Return"), 126},
        {QStringLiteral("Receive from production"), 180},
        {QStringLiteral("Issue to production"), 179},
        {QStringLiteral("GDN - For process"), 130},
        {QStringLiteral("GDN - Sales"), 128},
        {QStringLiteral("GDN - Returnable"), 158},
        {QStringLiteral("Sales Invoice"), 161},
        {QStringLiteral("Purchase Voucher"), 170},
        {QStringLiteral("Purchase Order"), 2},
    };
    return kinds;
}

// Lays a text over s without resetting it first, so flags and choices that cannot be read keep
// their earlier value. Start from a fresh DocSettings, as decodeDocSettings does, when another
// kind's state must not show through.
void applyStoredSet1(const QString& t, int docId, DocSettings& s) {
    // The clear state is stored as '2', not '0', so everything except '1' clears it and no earlier
    // value survives.
    s.rateAmount = readChar(t, 1) == QLatin1Char('1');
    if (const QChar c = choiceOf(readChar(t, 7), "102"); !c.isNull()) s.bomOption = c;
    if (const QChar c = choiceOf(readChar(t, 8), "01"); !c.isNull()) s.pendingQty = c;
    if (docId == kPurchaseOrderKind) applyFlag(t, 9, s.exciseManual);
    if (isSalesInvoice(docId)) applyInverted(t, 10, s.exciseCompulsory);
    // Other kinds drop this flag outright, whereas positions 9 and 10 are skipped for kinds that
    // do not use them and keep their value.
    if (isSalesInvoice(docId))
        applyFlag(t, 11, s.exciseRequired);
    else
        s.exciseRequired = false;
    applyFlag(t, 12, s.grn);
    applyFlag(t, 13, s.lr);
    applyFlag(t, 14, s.order);
    applyFlag(t, 15, s.job);
    applyFlag(t, 16, s.destination);
    applyFlag(t, 17, s.vehicle);
    applyFlag(t, 18, s.transport);
    applyFlag(t, 19, s.taxMessage);
    applyInverted(t, 20, s.noConsignee);
    // Without a stored choice the sales invoice hides the consignee and the
    // customer: the box says so, as the invoice acts.
    if (isSalesInvoice(docId) && readChar(t, 20).isNull()) s.noConsignee = true;
    applyFlag(t, 21, s.addColumn);
    const QChar method = readChar(t, 22);
    if (const QChar c = choiceOf(method, "12345"); !c.isNull()) s.addColumnMethod = c;
    // '0' takes back an earlier '1' but leaves '2' to '5' chosen. With '3' stored, the line above
    // has set '3' and this test does not apply.
    if (method == QLatin1Char('0') && s.addColumnMethod == QLatin1Char('1'))
        s.addColumnMethod = QChar();
    s.columnHeading = trimRight(readText(t, 23, 15));
    s.roundExcise = readChar(t, 45) == QLatin1Char('1');
    s.taxDecimals = readText(t, 46);
    s.noDocNumber = readInt(t, 47) == 1;
    // A stored 1 at position 48 gives false here and 0 gives true. This field and the next two are
    // assigned whatever the text holds.
    s.columnInExcise = !(readNumber(t, 48) > 0);
    s.columnInTax = !(readNumber(t, 49) > 0);
    s.exciseOnMRP = readNumber(t, 50) > 0;
    if (!s.exciseOnMRP) s.mrpPercent.clear();
}

void applyStoredSet2(const QString& t, DocSettings& s) {
    s.mrpPercent = QString::number(readNumber(t, 1, 5));
    s.exciseOnPacking = readInt(t, 6) == 1;
    auto method = [&t](int pos) {
        // Numbers outside 0 to 2 become -1, no method chosen, for which makeSet2 puts a null
        // character.
        const int v = readInt(t, pos);
        return v >= 0 && v <= 2 ? v : -1;
    };
    s.cess1Method = method(7);
    s.cess2Method = method(8);
    s.taxOnAmount = taxOnAmountText(t);
    s.exciseExemptUpto = exciseExemptUptoText(t);
}

void applyStoredSet8(const QString& t, DocSettings& s) {
    s.jobName = trimRight(readText(t, 1, 10));
    s.colour = trimRight(readText(t, 11, 10));
}

DocSettings decodeDocSettings(const QString& set1, const QString& set2, const QString& set8,
                              int docId) {
    DocSettings s;
    applyStoredSet1(set1, docId, s);
    applyStoredSet2(set2, s);
    applyStoredSet8(set8, s);
    return s;
}

QString makeSet1(const DocSettings& s) {
    PositionalTextBuilder b(kSet1Width);
    // The blank runs hold the later positions in place: 5 characters from 2 fill 2 to 6 before the
    // option at 7, and 5 from 40 fill 40 to 44 before the flag at 45. Positions 10, 20, 48 and 49
    // are negated here because reading negates them too.
    b.put(1, s.rateAmount ? QChar('1') : QChar('2'))
        .put(2, 5, QString())
        .put(7, s.bomOption)
        .put(8, s.pendingQty)
        .flag(9, s.exciseManual)
        .flag(10, !s.exciseCompulsory)
        .flag(11, s.exciseRequired)
        .flag(12, s.grn)
        .flag(13, s.lr)
        .flag(14, s.order)
        .flag(15, s.job)
        .flag(16, s.destination)
        .flag(17, s.vehicle)
        .flag(18, s.transport)
        .flag(19, s.taxMessage)
        .flag(20, !s.noConsignee)
        .flag(21, s.addColumn)
        .put(22, s.addColumnMethod)
        .put(23, 17, s.columnHeading)
        .put(40, 5, QString())
        .flag(45, s.roundExcise)
        .put(46, taxDecimalsChar(s.taxDecimals))
        .flag(47, s.noDocNumber)
        .flag(48, !s.columnInExcise)
        .flag(49, !s.columnInTax)
        .flag(50, s.exciseOnMRP);
    return b.text();
}

QString makeSet2(const DocSettings& s) {
    const QString mrp = s.mrpPercent.trimmed();
    // The short and the wide field are both made from this one formatted text, so they start from
    // the same amount.
    const QString taxOn = formattedAmount(s.taxOnAmount);
    const QString exempt = formattedAmount(s.exciseExemptUpto);
    auto method = [](int m) { return m >= 0 && m <= 2 ? QChar(u'0' + m) : QChar(); };
    PositionalTextBuilder b(kSet2Width);
    // Zeros fill the percentage on the left: "12" is stored as 00012, and applyStoredSet2 reads it
    // as a number and gives 12 again. The last amount takes 13 characters from 32 and so ends at
    // 44, which is kSet2Width.
    b.put(1, 5, fitRight(mrp, 5, QLatin1Char('0')))
        .flag(6, s.exciseOnPacking)
        .put(7, method(s.cess1Method))
        .put(8, method(s.cess2Method))
        .put(9, 5, fiveCharacterField(taxOn))
        .put(14, 5, fiveCharacterField(exempt))
        .put(19, 13, fitRight(taxOn, 13))
        .put(32, 13, fitRight(exempt, 13));
    return b.text();
}

QString makeSet8(const DocSettings& s) {
    // Each part must fill its 10 characters: a shorter name would pull the colour forward out of
    // positions 11 to 20.
    return fitLeft(s.jobName, 10) + fitLeft(s.colour, 10);
}

QString taxOnAmountText(const QString& set2) {
    return amountText(set2, 19, 9);
}
QString exciseExemptUptoText(const QString& set2) {
    return amountText(set2, 32, 14);
}
double taxOnAmountOf(const QString& set2) {
    return valueOf(taxOnAmountText(set2));
}
double exciseExemptUptoOf(const QString& set2) {
    return valueOf(exciseExemptUptoText(set2));
}

DocSetTexts readDocSetTexts(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st) {
    DocSetTexts out;
    QSqlQuery q = runQuery(cnSet,
                           QStringLiteral("Select Set1, Set2, Set8 from DocSet where NewId = ? and "
                                          "DocId = ? order by DocSetId"),
                           {company, docId});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cnSet);
        st.fail(LabelledErrorMessage(QStringLiteral("(Show) "), kTitleInformation,
                                     MsgIcon::Information, e.number, e.description, e.source));
        return out;
    }
    // A missing row is no failure: stored stays false and st is untouched. A failed read also
    // returns stored false, so callers need st to tell the two apart.
    if (!q.next()) return out;
    out.stored = true;
    out.set1 = q.value(0).toString();
    out.set2 = q.value(1).toString();
    out.set8 = q.value(2).toString();
    return out;
}

int readLinkSteps(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st,
                  const QString& docType) {
    return static_cast<int>(GetSqlNumber(
        cnSet,
        QStringLiteral("Select Steps from LinkStepSN where NewID = ? And DocId = ? And "
                       "Trim(DocType) = ? order by LSSNId"),
        {company, docId, docType}, st));
}

bool keepsLinkSteps(int docId) {
    return isSalesInvoice(docId);
}

WriteResult saveDocSettings(const Session& session, int docId, const DocSettings& s,
                            const QString& linkSteps) {
    WriteResult st;
    // Checked before the transaction starts, so a save without a chosen kind touches no table.
    if (docId <= 0) {
        st.fail(UserMessage{kNoDocumentChosenMessage, kTitleValidation, MsgIcon::Exclamation});
        return st;
    }
    // A failure without a report of its own is told with this title and icon.
    auto fail = [&st]() {
        // A report already set further down is kept; only a missing one is built from the message.
        if (!st.report) st.report = UserMessage{st.message(), kTitleInformation, MsgIcon::Critical};
        return st;
    };
    // The kind's row and its link steps are stored together or not at all.
    Transaction t(session.cnSet);
    // The comma operator records the error first, so fail() finds its message when it builds the
    // report.
    if (!t.active()) return st.fail(transactionError(t)), fail();
    {
        // The block ends the RowWriter's life before the commit, and a failing return inside it
        // leaves t uncommitted.
        RowWriter w(session.cnSet);
        if (!saveDocSetRow(w, session, docId, s, st)) return fail();
        if (keepsLinkSteps(docId)) {
            // Cut to a whole number: 2.9 typed stores 2.
            const int steps = static_cast<int>(valueOf(linkSteps));
            // Both sales invoice kinds get the same steps whichever was saved, while the DocSet
            // row is written for docId alone.
            for (int kind : {161, 165})
                if (!saveLinkStepsRow(w, session.intSelNewId, kind, steps, st)) return fail();
        }
    }
    if (!t.commit()) return st.fail(t.error()), fail();
    // Reached only after the commit succeeded, so the note never goes with a save that was undone.
    st.note(UserMessage{kDocSettingsSavedMessage, kTitleInformative, MsgIcon::Information});
    return st;
}

}  // namespace hal::settings

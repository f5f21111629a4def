/*
 * Keeps a company's preferences in fixed-position texts, where an option is known by its place
 * counted from 1, and turns those texts into structures and back. The decoders serve the readers;
 * the encoders write onto the stored text, so a save reads the row first and keeps the positions
 * it does not set. saveCompanyPreferences drives the saving: it validates, creates the local
 * folder, then writes NewMst through one database and the print, heading and system settings
 * through another, each in its own transaction. Failures travel in the WriteResult passed along.
 */
#include "settings/settings_company.h"

#include <QDir>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "settings/settings_sql.h"

namespace hal::settings {

using namespace postext;

namespace {

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void failLibraryRead(const QSqlQuery& q, const QSqlDatabase& db, WriteResult& st) {
    const DbError e = DbError::from(q.lastError(), db);
    st.fail(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                QStringLiteral("Korvane internal error (LibFun01/01)"), e.number,
                                e.description, e.source));
}

bool saveNewMst(RowWriter& sys, int company, const CompanyPreferences& p, WriteResult& st) {
    const std::optional<QVariantList> stored = sys.firstRow(
        QStringLiteral("Select NewRes1, NewRes2 from NewMst where NewId = ?"), {company}, st);
    // st is asked before stored, since an empty stored alone would not tell a failed read from a
    // missing company.
    if (!st) return false;
    if (!stored) return true;  // no company row: nothing to store
    return sys.updateRow(
        QStringLiteral("NewMst"), QStringLiteral("NewId"), company,
        RowValues()
            .set(QStringLiteral("NewRes1"), encodeNewRes1(stored->value(0).toString(), p))
            .set(QStringLiteral("NewRes2"), encodeNewRes2(stored->value(1).toString(), p)),
        st);
}

bool savePrintSettings(RowWriter& w, int company, const PreferencesInput& in, WriteResult& st) {
    const auto found = w.firstRow(
        QStringLiteral("Select PrintSetId from PrintSet where NewID = ? order by PrintSetId"),
        {company}, st);
    return rewriteOrAdd(w, QStringLiteral("PrintSet"), QStringLiteral("PrintSetId"), found,
                        RowValues()
                            .set(QStringLiteral("NewID"), company)
                            .set(QStringLiteral("PrintName"), storedText(in.printerName))
                            .set(QStringLiteral("LocFldr"), storedText(in.localFolder))
                            .set(QStringLiteral("PrintExt1"), QStringLiteral("")),
                        st);
}

bool saveFixedHeading(RowWriter& w, int company, const PreferencesInput& in, WriteResult& st) {
    RowValues row;
    row.set(QStringLiteral("NewID"), company).set(QStringLiteral("DocId"), in.headingDocId);
    // value(i) gives an empty text for a line that is missing, so all five columns are written and
    // an old line does not linger. Longer lines are cut to 100 characters.
    for (int i = 0; i < 5; ++i)
        row.set(QStringLiteral("Line") + QString::number(i + 1),
                storedText(in.headingLines.value(i).left(100)));
    const auto found = w.firstRow(QStringLiteral("Select RptHeadId from RptHead where NewID = ? "
                                                 "And DocId = ? order by RptHeadId"),
                                  {company, in.headingDocId}, st);
    return rewriteOrAdd(w, QStringLiteral("RptHead"), QStringLiteral("RptHeadId"), found, row, st);
}

bool saveSystemSettings(RowWriter& w, int company, int locId, const SystemSettings& s,
                        WriteResult& st) {
    // readSysSet1 orders the same way, so with duplicate rows the save rewrites the row that is
    // read back.
    const auto found = w.firstRow(QStringLiteral("Select SysSetId, Set1 from SysSet where NewId "
                                                 "= ? and LocId = ? order by SysSetId"),
                                  {company, locId}, st);
    if (!st) return false;
    const std::optional<QString> set1 =
        encodeSysSet1(found ? found->value(1).toString() : QString(), s);
    if (!set1) {
        // The consuming mode needs the document that triggers it; the save
        // refuses this before it writes anything.
        st.refuse(kNoConsumptionDocumentMessage);
        return false;
    }
    RowValues row;
    row.set(QStringLiteral("NewId"), company)
        .set(QStringLiteral("LocId"), locId)
        .set(QStringLiteral("Set1"), *set1);
    // Set2 to Set7 are overwritten with a single blank at every save, whatever they held.
    for (int i = 2; i <= 7; ++i) row.set(QStringLiteral("Set") + QString::number(i), " ");
    return rewriteOrAdd(w, QStringLiteral("SysSet"), QStringLiteral("SysSetId"), found, row, st);
}

}  // namespace

CompanyPreferences decodePreferences(const QString& r1, const QString& r2) {
    using namespace newres1;
    CompanyPreferences p;
    // The text stores the opposite: 1 means locked, and anything else leaves the code editable.
    // encodeNewRes1 turns it round again, and kDuplicatesRefused works the same way.
    p.productCodeEditable = readChar(r1, kProductCodeLocked) != QLatin1Char('1');
    p.numberControl = readInt(r1, kNumberControl) == 1;
    p.purchaseRateUpdate = readInt(r1, kPurchaseRateUpdate) == 1;
    const int step = readInt(r1, kRoundingStep);
    // Steps outside 1 to 6 leave step and style at their defaults. Within the range, a style other
    // than 1 or 2 becomes 0, which validatePreferences refuses: "30" gives step 3 without a style.
    if (step >= 1 && step <= 6) {
        p.roundingStep = step;
        const QChar style = choiceOf(readChar(r1, kRoundingStyle), "12");
        p.roundingStyle = style.isNull() ? 0 : style.digitValue();
    }
    p.duplicatesInOpeningStock = readChar(r1, kDuplicatesRefused) != QLatin1Char('1');
    // choiceOf gives a null character for a value outside its list, meaning that nothing was
    // chosen. encodeNewRes1 then leaves the stored character as it is.
    p.stockControl = choiceOf(readChar(r1, kStockControl), "012");
    p.salesRateSource = choiceOf(readChar(r1, kSalesRateSource), "578B");
    p.issueQtyControl = choiceOf(readChar(r1, kIssueQtyControl), "123");
    p.taxesFromMaster = isOn(r1, kTaxesFromMaster);
    p.taxCalculation = choiceOf(readChar(r1, kTaxCalculation), "01");
    p.rateProtection = choiceOf(readChar(r1, kRateProtection), "01");
    p.productsOtherThanSO = choiceOf(readChar(r1, kProductsOtherThanSO), "01");
    p.productSelection = isOn(r2, newres2::kProductSelection) ? QChar('1') : QChar('0');
    return p;
}

QString encodeNewRes1(const QString& stored, const CompanyPreferences& p) {
    using namespace newres1;
    // A short text is first brought to full length, so that every option
    // written below lands on its own position (6 stays a "0" filler).
    QString t = padTo(stored, kSavedLength);
    // Two characters in either case, one for the step and one for the style, so that the text
    // joined below keeps its length: step 3 with style 2 gives "32".
    const QString rounding =
        p.roundingStep > 0 ? QString::number(p.roundingStep) + QString::number(p.roundingStyle)
                           : QStringLiteral("00");
    // Five neighbouring positions in one go: code locked, number control on, no purchase rate
    // update and rounding "32" give "11032".
    t = writeText(t, kProductCodeLocked,
                  flag(!p.productCodeEditable) + flag(p.numberControl) +
                      flag(p.purchaseRateUpdate) + rounding);
    t = writeText(t, kDuplicatesRefused, flag(!p.duplicatesInOpeningStock));
    if (!p.stockControl.isNull()) t = writeText(t, kStockControl, p.stockControl);
    // Positions 9 to 17 become zeros and the source lands on 18: source 7 writes "0000000007".
    // With no source chosen, none of the ten is touched.
    if (!p.salesRateSource.isNull())
        t = writeText(t, 9, QStringLiteral("000000000") + p.salesRateSource);
    if (!p.issueQtyControl.isNull()) t = writeText(t, kIssueQtyControl, p.issueQtyControl);
    // Positions 20 to 24, and 26 to 33 below, are reset to zeros whatever they held.
    t = writeText(t, 20, QStringLiteral("00000"));
    t = writeText(t, kTaxesFromMaster, flag(p.taxesFromMaster));
    t = writeText(t, 26, QStringLiteral("00000000"));
    if (!p.taxCalculation.isNull()) t = writeText(t, kTaxCalculation, p.taxCalculation);
    if (!p.rateProtection.isNull()) t = writeText(t, 35, QStringLiteral("0") + p.rateProtection);
    if (!p.productsOtherThanSO.isNull())
        t = writeText(t, kProductsOtherThanSO, p.productsOtherThanSO);
    return t;
}

QString encodeNewRes2(const QString& stored, const CompanyPreferences& p) {
    using namespace newres2;
    QString t = padTo(stored, kPaddedLength, QLatin1Char(' '));
    // The edit/delete password is kept elsewhere, hashed; nothing of it stays here.
    t = writeText(t, 1, QString(kBlankPart, QLatin1Char(' ')));
    // Fills positions 18 to 31. The product selection is written after it, so the zeros cannot
    // cover it.
    t = writeText(t, 18, QString(14, QLatin1Char('0')));
    if (!p.productSelection.isNull()) t = writeText(t, kProductSelection, p.productSelection);
    return t;
}

int stockControlMode(const QString& newRes1) {
    return readInt(newRes1, newres1::kStockControl);
}

SystemSettings decodeSysSet1(const QString& set1) {
    SystemSettings s;
    // Position 5 is not read. As an example, "230101" gives mode 2 with document 3, qcInReceipt
    // off, qcInProduction on and autoByProduct on.
    const int mode = readInt(set1, 1);
    const int doc = readInt(set1, 2);
    if (mode == 1) {
        s.consumeMode = 1;
    } else if (mode == 2 || mode == 3) {
        s.consumeMode = mode;
        // Mode 2 allows documents 1 to 4, mode 3 just 1 to 3. So "24" keeps document 4, while "34"
        // keeps mode 3 with document 0, which encodeSysSet1 refuses until one is chosen.
        const int lastDoc = mode == 2 ? 4 : 3;
        s.consumeDocument = doc >= 1 && doc <= lastDoc ? doc : 0;
    }
    s.qcInReceipt = readInt(set1, 3) == 1;
    s.qcInProduction = readInt(set1, 4) == 1;
    s.autoByProduct = readInt(set1, 6) == 1;
    return s;
}

std::optional<QString> encodeSysSet1(const QString& stored, const SystemSettings& s) {
    QString mode;
    switch (s.consumeMode) {
        case 1:
            mode = QStringLiteral("10");
            break;
        case 2:
        case 3:
            if (s.consumeDocument <= 0) return std::nullopt;
            mode = QString::number(s.consumeMode) + QString::number(s.consumeDocument);
            break;
        default:
            mode = QStringLiteral("00");
            break;
    }
    // Mode 3 with document 2, both qc flags on and autoByProduct off gives "321100"; the fifth
    // character is a constant 0.
    const QString head = mode + flag(s.qcInReceipt) + flag(s.qcInProduction) + QStringLiteral("0") +
                         flag(s.autoByProduct);
    return writeText(stored, 1, head);
}

QString readNewRes1(const QSqlDatabase& cnSys, int company, WriteResult& st) {
    return GetSqlText(cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                      {company}, st);
}

QString GetCompOptChar(const QSqlDatabase& cnSys, int company, int position, WriteResult& st) {
    const QString failed = QStringLiteral("E");
    QSqlQuery q =
        runQuery(cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {company});
    if (!q.isActive()) {
        const DbError e = DbError::from(q.lastError(), cnSys);
        st.fail(LabelledErrorMessage(QStringLiteral("(01/20) "), kTitleInformation,
                                     MsgIcon::Information, e.number, e.description, e.source));
        return failed;
    }
    if (!q.next()) {
        st.fail(UserMessage{kCompanyNotFound, kCompanyNotFoundTitle, MsgIcon::Critical});
        return failed;
    }
    const QString res1 = q.value(0).toString();
    // Answers for the stock control position and the one after it. Another position, or a text too
    // short to reach it, gives an empty text without failing st.
    if ((position != newres1::kStockControl && position != newres1::kStockControl + 1) ||
        res1.size() < position)
        return QString();
    return res1.mid(position - 1, 1);
}

int readLabelPrintMode(const QSqlDatabase& cnSys, int company, WriteResult& st) {
    const QString res2 = GetSqlText(
        cnSys, QStringLiteral("Select NewRes2 from NewMst where NewId = ?"), {company}, st);
    // The length is tested first, because at() must not be given an index past the end. A null
    // character stands for a missing position and ends as 0 below, as does anything but a digit.
    const QChar c =
        res2.size() >= newres2::kLabelPrinting ? res2.at(newres2::kLabelPrinting - 1) : QChar();
    return c >= u'0' && c <= u'9' ? c.digitValue() : 0;
}

CompanyPreferences readCompanyPreferences(const QSqlDatabase& cnSys, int company, WriteResult& st) {
    QSqlQuery q = runQuery(
        cnSys, QStringLiteral("Select NewRes1, NewRes2 from NewMst where NewId = ?"), {company});
    if (!q.isActive()) {
        failLibraryRead(q, cnSys, st);
        return decodePreferences(QString(), QString());
    }
    // A missing company gives the same preferences as a failed read, those of two empty texts; st
    // alone tells the failure.
    if (!q.next()) return decodePreferences(QString(), QString());
    return decodePreferences(q.value(0).toString(), q.value(1).toString());
}

QString readSysSet1(const QSqlDatabase& cnSet, int company, int locId, WriteResult& st) {
    return GetSqlText(
        cnSet,
        QStringLiteral("Select Set1 from SysSet where NewId = ? and LocId = ? order by SysSetId"),
        {company, locId}, st);
}

// With no location in the condition, the company's row with the lowest SysSetId answers, whichever
// location it belongs to.
QString readCompanySysSet1(const QSqlDatabase& cnSet, int company, WriteResult& st) {
    return GetSqlText(cnSet,
                      QStringLiteral("Select Set1 from SysSet where NewId = ? order by SysSetId"),
                      {company}, st);
}

PrintSettings readPrintSettings(const QSqlDatabase& cnSet, int company, WriteResult& st) {
    return ReadPrintSet(cnSet, company, st);
}

QStringList readFixedHeading(const QSqlDatabase& cnSet, int company, int docId, WriteResult& st) {
    // Five entries from the start, so callers can index them also after a failed read or when
    // there is no heading.
    QStringList lines(5);
    QSqlQuery q = runQuery(cnSet,
                           QStringLiteral("Select Line1, Line2, Line3, Line4, Line5 from RptHead "
                                          "where NewID = ? And DocId = ? order by RptHeadId"),
                           {company, docId});
    if (!q.isActive()) {
        failLibraryRead(q, cnSet, st);
        return lines;
    }
    if (q.next())
        for (int i = 0; i < 5; ++i) lines[i] = q.value(i).toString();
    return lines;
}

PreferencesCheck validatePreferences(const PreferencesInput& in) {
    if (in.printerName.isEmpty()) return PreferencesCheck::NoPrinter;
    if (in.prefs.roundingStep > 0 && in.prefs.roundingStyle == 0)
        return PreferencesCheck::NoRoundingStyle;
    if (in.printerName.contains(QLatin1Char(' '))) return PreferencesCheck::PrinterNameHasSpaces;
    // A trial encoding on an empty text, done for its refusal alone. Sharing encodeSysSet1 with
    // saveSystemSettings means both apply one rule.
    if (!encodeSysSet1(QString(), in.system)) return PreferencesCheck::NoConsumptionDocument;
    return PreferencesCheck::Ok;
}

QString preferencesCheckMessage(PreferencesCheck check) {
    switch (check) {
        case PreferencesCheck::NoPrinter:
            return QStringLiteral("Select Printer Nmae");
        case PreferencesCheck::NoRoundingStyle:
            return QStringLiteral("Please select the method of rounding.");
        case PreferencesCheck::PrinterNameHasSpaces:
            return QStringLiteral(
                "Printer Name contains spaces. \nSelect another printer OR Change name of printer "
                "using printer properties.");
        case PreferencesCheck::NoConsumptionDocument:
            return kNoConsumptionDocumentMessage;
        case PreferencesCheck::Ok:
            break;
    }
    return QString();
}

WriteResult saveCompanyPreferences(const Session& session, const QSqlDatabase& sysDb,
                                   const PreferencesInput& in) {
    WriteResult st;
    if (const PreferencesCheck check = validatePreferences(in); check != PreferencesCheck::Ok) {
        st.fail(
            UserMessage{preferencesCheckMessage(check), kPreferencesCheckTitle, MsgIcon::Critical});
        return st;
    }
    // The conditions run in order: a blank folder is skipped, an existing one accepted, and mkpath
    // is tried last and also creates missing parents. This happens outside the transactions, so a
    // folder made here stays when a later step fails.
    if (!in.localFolder.trimmed().isEmpty() && !QDir(in.localFolder).exists() &&
        !QDir().mkpath(in.localFolder)) {
        st.fail(UserMessage{QStringLiteral("The folder ") + in.localFolder +
                                QStringLiteral(" could not be created. Nothing was saved."),
                            kPreferencesCheckTitle, MsgIcon::Critical});
        return st;
    }

    // A key lookup's failure and a refusal are told in their own words; a
    // failed statement with its description and number.
    auto fail = [&st]() {
        // A report already made is kept; the wording below is for failures that carry a refusal or
        // an error but no message yet.
        if (st.report) return st;
        if (!st.refusal.isEmpty())
            st.report = UserMessage{st.refusal, kPreferencesFailureTitle, MsgIcon::Information};
        else if (!st.error.description.isEmpty())
            st.report = UserMessage{
                st.error.description + QLatin1Char(' ') + QString::number(st.error.number),
                kPreferencesFailureTitle, MsgIcon::Information};
        return st;
    };

    Transaction sysTx(sysDb);
    // The comma runs st.fail first and returns what fail() makes of it, so the report is built
    // from the error just stored.
    if (!sysTx.active()) return st.fail(transactionError(sysTx)), fail();
    {
        RowWriter sys(sysDb);
        // Not committed yet: sysTx stays open while the other file is written, and an early return
        // leaves it without a commit.
        if (!saveNewMst(sys, session.intSelNewId, in.prefs, st)) return fail();
    }

    Transaction setTx(session.cnSet);
    if (!setTx.active()) return st.fail(transactionError(setTx)), fail();
    {
        RowWriter w(session.cnSet);
        if (!savePrintSettings(w, session.intSelNewId, in, st)) return fail();
        // Document 0 skips the heading, and the stored headings stay as they are.
        if (in.headingDocId != 0 && !saveFixedHeading(w, session.intSelNewId, in, st))
            return fail();
        if (!saveSystemSettings(w, session.intSelNewId, session.intLocId, in.system, st))
            return fail();
    }

    // Both write locks are held until here, so the two commits follow each
    // other at once; a failed first commit still rolls the other file back.
    if (!setTx.commit()) return st.fail(setTx.error()), fail();
    if (!sysTx.commit()) return st.fail(sysTx.error()), fail();
    // Reached after both commits, so the success message is not given for a save that failed
    // halfway.
    st.note(UserMessage{kPreferencesSavedMessage, kPreferencesSavedTitle, MsgIcon::Information});
    return st;
}

}  // namespace hal::settings

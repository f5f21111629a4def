/*
 * Turns company and document settings, stored as texts in which each position has its own meaning,
 * into an InvoiceSettings, and works out from that which screen fields show. ReadInvoiceSettings
 * fetches four texts and passes them to applyInvoiceSettingTexts, which itself runs no query.
 * invoiceFieldsShown depends on the filled struct, so the settings have to be read before it is
 * called. The document kind, caption and note do not depend on those settings.
 */
#include "sales/invoice_settings.h"

#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/session.h"

namespace hal::sales {

namespace pt = hal::postext;

// Four texts feed one struct, and the same position means different things in different texts:
// position 18 is intShowTransport in set1 but strRes1Pos18 in newRes1.
void applyInvoiceSettingTexts(const QString& sysSet1, const QString& newRes1, const QString& set1,
                              const QString& set2, InvoiceSettings& s) {
    s.strAutoPrdn = sysSet1;
    // The text at position 1 counts only while position 2 holds "1"; otherwise the result is "0".
    // An empty sysSet1 skips this and leaves strAutoPrdn empty rather than "0".
    if (!sysSet1.isEmpty())
        s.strAutoPrdn = pt::readText(sysSet1, 2) == QLatin1String("1") ? pt::readText(sysSet1, 1)
                                                                       : QStringLiteral("0");
    s.intPrdTaxRate = pt::readInt(newRes1, 25);

    // The stored flag is the reverse of the field: "1" gives intExciseOff 0 and "0" gives 1. Other
    // text, including an empty one, leaves the value the caller's struct came with.
    const QString excise = pt::readText(set1, 11);
    if (excise == QLatin1String("1")) s.intExciseOff = 0;
    if (excise == QLatin1String("0")) s.intExciseOff = 1;
    s.intTaxOnConfirm = pt::readInt(set1, 19);
    s.intShowCustomer = pt::readInt(set1, 20);
    s.intAddCol = pt::readInt(set1, 21);
    s.intAddColMode = pt::readInt(set1, 22);
    // Takes 15 characters from position 23, so it runs through position 37.
    s.strAdCol = pt::readText(set1, 23, 15);
    s.intShowLR = pt::readInt(set1, 13);
    s.intShowOrder = pt::readInt(set1, 14);
    s.intShowJob = pt::readInt(set1, 15);
    s.intShowDest = pt::readInt(set1, 16);
    s.intShowVehicle = pt::readInt(set1, 17);
    s.intShowTransport = pt::readInt(set1, 18);
    s.intSet1Pos45 = pt::readInt(set1, 45);
    s.intTaxDecimals = pt::readInt(set1, 46);
    s.intSet1Pos48 = pt::readInt(set1, 48);
    s.intSet1Pos49 = pt::readInt(set1, 49);
    s.intExciseOnMRP = pt::readInt(set1, 50);

    // The five-wide numbers take positions 1 to 5, 9 to 13 and 14 to 18, with single flags at 6
    // and 7; widening one would run into its neighbour.
    s.dblMRPPct = pt::readNumber(set2, 1, 5);
    s.intSet2Pos6 = pt::readInt(set2, 6);
    s.intSet2Pos7 = pt::readInt(set2, 7);
    s.dblSet2Pos9 = pt::readNumber(set2, 9, 5);
    s.dblSet2Pos14 = pt::readNumber(set2, 14, 5);

    s.intTaxOnPct = pt::readInt(newRes1, 34);
    s.strRes1Pos18 = pt::readText(newRes1, 18);
    s.intRatePassword = pt::readInt(newRes1, 36);
    s.intStockCheck = pt::readInt(newRes1, 8);
    s.intRes1Pos37 = pt::readInt(newRes1, 37);
    s.roundStepCode = pt::readText(newRes1, 4);
    s.roundStyle = pt::readInt(newRes1, 5);
}

// The four reads share `told` and run one after another without checking it in between, so the
// struct is filled from whatever texts came back.
void ReadInvoiceSettings(const Session& session, int invDocId, InvoiceSettings& s,
                         WriteResult& told) {
    const int company = session.intSelNewId;
    const QString sysSet1 = GetSqlTextNoted(
        session.cnSet, QStringLiteral("Select Set1 from SysSet where NewId = ?"), {company}, told);
    const QString newRes1 =
        GetSqlTextNoted(session.cnSys, QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                        {company}, told);
    // Of the rows of kind 161 and the screen's kind the oldest is taken.
    const QString docSet = QStringLiteral(
        "Select %1 from DocSet where NewId = ? and DocId in (161, ?) order by DocSetId");
    const QString set1 = GetSqlTextNoted(session.cnSet, docSet.arg(QStringLiteral("Set1")),
                                         {company, invDocId}, told);
    // Same filter and order as for Set1, so that both texts come from the same DocSet row.
    const QString set2 = GetSqlTextNoted(session.cnSet, docSet.arg(QStringLiteral("Set2")),
                                         {company, invDocId}, told);
    applyInvoiceSettingTexts(sysSet1, newRes1, set1, set2, s);
}

// Returns groups of widget names, each with one visible flag. A name may stand in several groups,
// as txtDutyRate and TxtETVal do; such repeats must keep agreeing, or the outcome would depend on
// the order applied.
QList<FieldsShown> invoiceFieldsShown(const InvoiceSettings& s) {
    auto names = [](std::initializer_list<const char*> list) {
        QStringList out;
        for (const char* n : list) out << QString::fromLatin1(n);
        return out;
    };
    QList<FieldsShown> fields = {{names({"txtDutyRate", "txtTaxOn"}), false}};
    // With excise on, no group is added, so this list never asks for these fields to be shown.
    if (s.intExciseOff == 1)
        fields.append(
            {names({"cmbChptNo", "lblDutyRate", "txtDutyRate", "lblExGd", "CboExGood", "lblDtInv",
                    "DTPIssDate", "lblTimeInv", "DTPIssTime", "lblDtRem", "DTPRemDate",
                    "lblTimeRem", "DTPRemTime", "lblExcVal", "lblET", "TxtETRate", "TxtETVal"}),
             false});
    // Any nonzero value shows the customer fields and hides lblAddress, and zero does the reverse;
    // the flags below need exactly 1.
    const bool customers = s.intShowCustomer != 0;
    fields += {
        {names({"lblAddress"}), !customers},
        {names({"lblCnge", "TxtCnge", "CboCnge", "cmdConsignee", "lblCust", "TxtCustCode",
                "CboCustName", "cmdCustomer"}),
         customers},
        {names({"lblLRNo", "txtLRNo", "lblLRDate", "DTPLRDate"}), s.intShowLR == 1},
        {names({"lblOrdNo", "TxtOrderNo", "DTPOrderDate"}), s.intShowOrder == 1},
        {names({"lblJW", "TxtJW", "lblClr", "TxtColor"}), s.intShowJob == 1},
        {names({"Label19", "TxtDestination"}), s.intShowDest == 1},
        {names({"lblVehNo", "txtVehNo"}), s.intShowVehicle == 1},
        {names({"Label3", "cboTrpt"}), s.intShowTransport == 1},
        {names({"lblPackChrg", "txtPackVal", "optSTax", "TxtSTaxRate", "TxtSTaxVal", "TxtETVal",
                "TxtETRate", "lblET", "optCST", "txtSurRate", "txtSurVal", "lblExcVal"}),
         false},
    };
    return fields;
}

// Maps the screen's choice to its document kind, for example 2 to 228; an unknown choice gives 0.
int invoiceDocId(int decide) {
    switch (decide) {
        case 1:
            return 165;
        case 2:
            return 228;
        case 3:
            return 221;
        case 4:
            return 259;
        default:
            return 0;
    }
}

// Only choices 1 and 2 have a caption; others, including 3 and 4, get an empty text.
QString invoiceCaption(int decide, bool linked) {
    if (decide == 1)
        return linked ? QStringLiteral("Sales Invoice   (Linked)")
                      : QStringLiteral("Sales Invoice");
    if (decide == 2)
        return linked ? QStringLiteral("Sales Invoice Labour Charges (Linked)")
                      : QStringLiteral("Sales Invoice Labour charges");
    return {};
}

// The note is looked up under kind 165 whatever kind the screen has. A failed query and a missing
// row both give an empty text.
QString invoiceNote(const Session& session) {
    QSqlQuery q(session.cnMst);
    q.prepare(
        QStringLiteral("Select DocValid, DocNote from DocValid where DocType = '1' and "
                       "DocId = 165 and NewId = ?"));
    q.addBindValue(session.intSelNewId);
    if (q.exec() && q.next()) return q.value(1).toString();
    return {};
}

}  // namespace hal::sales

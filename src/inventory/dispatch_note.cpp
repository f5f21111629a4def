/*
 * Builds the table of dispatch-note kinds and answers lookups in it by document id or window name.
 * Each short row of literals is expanded into a full kind: common labels first, then what differs
 * by document id, then the grid description for the challan line model. The table is built once,
 * on first use, and callers share pointers into it. Two small functions translate the note's type
 * to and from its stored text.
 */
#include "inventory/dispatch_note.h"

namespace hal::inventory {

namespace {

// Titles of the line grid; trailing blanks widen a column, a leading ">"
// right-aligns it. Six blank titles follow (seven on the process and return
// kind, whose last column names the source line).
QString dispatchGridFormat(bool sourceLine) {
    // The number of titles has to agree with the count in dispatchColumns: ten named ones (0 to 9)
    // and six blank ones (10 to 15) make 16, and the extra bar adds column 16.
    QString f = QStringLiteral(
        "Sr.|Prod.Code      |Product Name                                                  "
        "|Pack Nos|Pack Method         |>Qty            |Units     |>Rate          "
        "|>Amount           |Remark                 ||||||");
    return sourceLine ? f + QLatin1Char('|') : f;
}

// Hides rate and amount unless listed in shownOfRates, the remark if not wanted, and every column
// from 10 on, which hold ids and working values. For 173 that hides 7 to 16; for 157 only 10 to
// 15.
ChallanColumns dispatchColumns(bool sourceLine, const QList<int>& shownOfRates, bool remark) {
    ChallanColumns c;
    c.count = sourceLine ? 17 : 16;
    c.packs = 3, c.method = 4, c.qty = 5, c.unit = 6, c.rate = 7, c.amount = 8, c.remark = 9;
    c.prdId = 10, c.unitId = 11, c.packId = 12, c.linkId = 13, c.balance = 14, c.srcRate = 15;
    for (int col = 7; col <= 8; ++col)
        if (!shownOfRates.contains(col)) c.hidden << col;
    if (!remark) c.hidden << 9;
    if (sourceLine) c.srcLine = 16;
    for (int col = 10; col < c.count; ++col) c.hidden << col;
    return c;
}

struct DispatchRow {
    const char* formName;
    int docId;
    const char* caption;
    const char* linkedSuffix;
    const char* linkName;
    const char* menu;
};

// The flags and captions are set before the grid part, which reads them; a flag changed further
// down would leave the grid out of step with the kind.
DispatchNoteKind makeDispatchKind(const DispatchRow& row) {
    DispatchNoteKind k;
    k.formName = QString::fromLatin1(row.formName);
    k.docId = row.docId;
    k.caption = QString::fromLatin1(row.caption);
    k.linkedCaption = k.caption + QString::fromLatin1(row.linkedSuffix);
    // Spaced apart from the linked caption on purpose of the table: 156 has three blanks before
    // "(Linked)" when shown, but two after loading, while 158 has one in both.
    k.loadedCaption =
        k.caption + (row.docId == 158 ? QStringLiteral(" (Linked)") : QStringLiteral("  (Linked)"));
    k.linkName = QString::fromLatin1(row.linkName);
    k.menuCaption = QString::fromLatin1(row.menu);
    k.invNoLabel = QStringLiteral("Invoice No");
    k.invDateLabel = QStringLiteral("Invoice Date");
    k.orderNoLabel = QStringLiteral("Order No");
    k.orderDateLabel = QStringLiteral("Order Date");
    const int kind = row.docId;
    if (kind == 156 || kind == 152) {
        k.hasType = true;
        k.dcNoLabel = QStringLiteral("DC No");
        k.dcDateLabel = QStringLiteral("DC Date");
        k.invNoLabel = QStringLiteral("INV/57F4 No");
        k.orderNoLabel = QStringLiteral("RCIA No");
        k.orderDateLabel = QStringLiteral("RCIA Date");
    }
    if (kind == 173) {
        k.dcNoLabel = QStringLiteral("DC No.");
        k.dcDateLabel = QStringLiteral("Date");
        k.invNoLabel = QStringLiteral("Linked Doc No.");
        k.invDateLabel = QStringLiteral("Date");
        k.sourceLine = true;
        k.defaultDatesOnClear = true;
    }
    k.withRates = kind == 157;
    k.partiesOfYear = kind == 158;
    const bool remark = kind != 173 && kind != 159;

    // A reference, so these settings land in the returned kind itself.
    ChallanKind& g = k.grid;
    g.form = ChallanForm::ReSale;
    g.formName = k.formName;
    g.docId = kind;
    g.caption = k.caption;
    g.baseCaption = k.caption;
    g.inSeries = true;
    g.gridFormat = dispatchGridFormat(k.sourceLine);
    g.col = dispatchColumns(k.sourceLine, k.withRates ? QList<int>{7, 8} : QList<int>{}, remark);
    g.dispatch = true;
    g.stockByMode = kind == 173;
    g.zeroByAmount = k.withRates;
    // 173 has its own way of filling from links, the kinds with a type list (156 and 152) share
    // one, and 158, 157 and 159 take the general one.
    g.linkFill = kind == 173 ? LinkFill::ProcessReturn
                 : k.hasType ? LinkFill::Rejection
                             : LinkFill::Dispatch;
    // After a unit taken by Enter: the remark, the rate (157) or the code.
    k.afterUnitColumn = kind == 157 ? 7 : (kind == 156 || kind == 152) ? 9 : 1;
    k.quantityOfNewLine = kind == 159 ? QStringLiteral("1.00") : QStringLiteral("1");
    return k;
}

QList<DispatchNoteKind> makeDispatchKinds() {
    // The order here is the order of dispatchNoteKinds(); an empty last text means no menu item.
    const DispatchRow rows[] = {
        {"frmGDNRej", 156, "REJECTION GOODS DISPATCH NOTE", "   (Linked)", "RGDN",
         "GDN - &Rejection"},
        {"frmGDNLineRej", 152, "LINE REJECTION GOODS DISPATCH NOTE", "   (Linked)", "LRGDN", ""},
        {"frmGDNPrRet", 173, "GDN - Process & Return", " (Linked)", "GDN process return",
         "GDN - Pr&ocess Retrun"},
        {"frmGDNReturn", 158, "GDN - Returnable", " (Linked)", "Returnable GDN", ""},
        {"frmGDNCharge", 157, "CHARGEABLE GOODS DISPATCH NOTE", "   (Linked)", "CGDN", ""},
        {"frmGDNOnLoan", 159, "ON LOAN GOODS DISPATCH NOTE", "   (Linked)", "On Loan GDN", ""},
    };
    QList<DispatchNoteKind> out;
    for (const DispatchRow& r : rows) out << makeDispatchKind(r);
    return out;
}

}  // namespace

const QList<const DispatchNoteKind*>& dispatchNoteKinds() {
    static const QList<DispatchNoteKind> kinds = makeDispatchKinds();
    // Points into the static list above, which has to be built first and is never changed
    // afterwards, so the pointers stay valid until the program ends.
    static const QList<const DispatchNoteKind*> pointers = [] {
        QList<const DispatchNoteKind*> out;
        for (const DispatchNoteKind& k : kinds) out << &k;
        return out;
    }();
    return pointers;
}

// An id outside the table, such as 128, gives null, so callers must test the result.
const DispatchNoteKind* dispatchNoteKind(int docId) {
    for (const DispatchNoteKind* k : dispatchNoteKinds())
        if (k->docId == docId) return k;
    return nullptr;
}

// The name has to match exactly, including upper and lower case.
const DispatchNoteKind* dispatchNoteKindOfForm(const QString& formName) {
    for (const DispatchNoteKind* k : dispatchNoteKinds())
        if (k->formName == formName) return k;
    return nullptr;
}

// Anything but exactly "BO" or "SC", an empty choice included, is stored as "00:00", which
// dispatchTypeShown turns back into an empty type.
QString dispatchTypeStored(const QString& type) {
    if (type == QLatin1String("BO")) return QStringLiteral("1");
    if (type == QLatin1String("SC")) return QStringLiteral("2");
    return QStringLiteral("00:00");
}

QString dispatchTypeShown(const QString& issTime) {
    // Trimmed first, so a stored "1" padded with blanks still shows as "BO".
    const QString t = issTime.trimmed();
    if (t == QLatin1String("1")) return QStringLiteral("BO");
    if (t == QLatin1String("2")) return QStringLiteral("SC");
    return {};
}

}  // namespace hal::inventory

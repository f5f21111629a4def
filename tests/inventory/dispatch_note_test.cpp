// Dispatch notes without a window: the kind table, numbering over the
// common dispatch series, a saved note read back, the checks before a save,
// the save with its stock, offers and consumption, and the edit and delete
// guards of a consumed note.
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "core/values.h"
#include "inventory/dispatch_note_store.h"
#include "masters_fixture.h"
#include "platform/prompter.h"
#include "refusals.h"

namespace hal::inventory {
namespace {

// A hook of the kind answered, with what it told shown on the prompter as
// the document controller shows it.
template <typename Hook, typename... Args>
auto heard(Prompter& prompter, const Hook& hook, Args&&... args) {
    // The hook fills this result through its last argument, so it has to be a named object that
    // outlives the call.
    WriteResult told;
    const auto answer = hook(std::forward<Args>(args)..., told);
    // The answer is kept in a variable so that the messages reach the prompter before the caller
    // checks either of them; a silent hook leaves the prompter as it was.
    told.show(prompter);
    return answer;
}

// Account id of the one party the tests use. SetUp stores it with the code RW1, which the
// read-back test expects in the loaded header.
constexpr long long kDnParty = 601;

// Fixture on top of the masters databases. It adds the unit, products and party that the notes
// refer to, and its helpers build a grid and a header that the store accepts, so a test changes
// only the field it is about.
class DispatchNoteTest : public hal::test::MastersTest {
  protected:
    // The base SetUp runs first because the inserts below need its master database and company id.
    void SetUp() override {
        MastersTest::SetUp();
        // Unit 3 is what both products carry and what linesOf writes in the unit cell, so the
        // three places must change together.
        exec(mst(), QStringLiteral("Insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                   "(3, 'NUMBERS', 'NOS')"));
        // Products 1 and 2 become "PIN 1"/"P1" and "PIN 2"/"P2". linesOf sets only the product id,
        // so a name seen in a loaded grid comes from these rows.
        for (long long id : {1LL, 2LL})
            exec(mst(),
                 QStringLiteral("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) "
                                "values (?, ?, ?, ?, 3)"),
                 {id, companyId, QStringLiteral("PIN %1").arg(id), QStringLiteral("P%1").arg(id)});
        exec(mst(), QStringLiteral("Insert into PackMst (TypeId, PackType) values (2, 'BOX')"));
        exec(mst(),
             QStringLiteral("Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, "
                            "ActGrpId) values (?, ?, 'RAVI WORKS', 'RW1', 9)"),
             {kDnParty, companyId});
        // Tests compare the prompter's whole list of texts, so nothing told during setup may
        // remain on it.
        prompter().clear();
    }

    // The id must be one of the six in the kind table, because the lookup's pointer is
    // dereferenced directly.
    const DispatchNoteKind& kind(int docId) { return *dispatchNoteKind(docId); }

    // Lines of (product, quantity, rate, source offer).
    std::unique_ptr<ChallanLines> linesOf(
        const DispatchNoteKind& k,
        const QList<std::tuple<long long, double, double, long long>>& rows) {
        // A new grid already has one blank row. The first line fills that row and only later lines
        // append, otherwise a blank row would stand above them.
        auto lines = std::make_unique<ChallanLines>(k.grid);
        const ChallanColumns& c = k.grid.col;
        int r = 0;
        for (const auto& [prd, qty, rate, offer] : rows) {
            if (r > 0) lines->appendRow();
            lines->setCell(r, c.prdId, QString::number(prd));
            lines->setCell(r, c.unitId, QStringLiteral("3"));
            lines->setCell(r, c.qty, QString::number(qty));
            lines->setCell(r, c.rate, QString::number(rate));
            // The amount cell is text with two decimals, worked out here as the screen would show
            // it: 12.5 at 40 gives 500.00.
            lines->setCell(r, c.amount, FormatAmount(qty * rate, 2));
            lines->setCell(r, c.remark, QStringLiteral("r%1").arg(r + 1));
            // An offer id of 0 means a line typed by hand, and its link cell stays unset.
            if (offer > 0) lines->setCell(r, c.linkId, QString::number(offer));
            // Only a kind with a source line has this extra column. The fixed 77 is the value the
            // tests look for in LnkSPDetId and in the loaded grid.
            if (k.sourceLine) lines->setCell(r, k.sourceLineColumn(), QStringLiteral("77"));
            ++r;
        }
        // A filled grid ends in a blank entry row, as a loaded one does. With no lines given, the
        // single initial row is left, which is the "no product" case of the validation test.
        if (r > 0) lines->appendRow();
        return lines;
    }

    // A header valid for all the kinds as far as party and dates go: both dates are counted from
    // the start of the financial year, so they follow the session's year. The DC number is filled
    // even for kinds that don't store it, which lets the save test show that it is dropped.
    DispatchNoteTyped typed(const QString& no) {
        DispatchNoteTyped t;
        t.docPref = QStringLiteral("DN");
        t.docNo = no;
        t.docDate = session->dtFinYrFr.addDays(5);
        t.partyId = kDnParty;
        t.dcNo = QStringLiteral("DC-9");
        t.dcDate = session->dtFinYrFr;
        return t;
    }

    // The default state stands for a new, unlinked note. Edits pass the id of the stored note, and
    // notes made from links pass the linked flag, the status and the definition id. Messages are
    // put on the prompter here, so a test can check that a save was silent as well as what it
    // said.
    DispatchNoteSaved save(const DispatchNoteKind& k, const ChallanLines& lines,
                           const DispatchNoteTyped& t, const GoodsNoteState& state = {}) {
        DispatchNoteSaved r = SaveDispatchNote(*session, k, lines, t, {}, state);
        r.told.show(prompter());  // as the window shows it
        return r;
    }

    // Counts in the transaction database; without a condition the whole table is counted.
    long long rows(const QString& table, const QString& where = {}, const QVariantList& v = {}) {
        return count(session->cnDat, table, where, v);
    }
    // Gives the first column of the first row. With no row the result is an invalid QVariant,
    // which reads as 0 or as an empty string, so assert that the record exists before expecting
    // either of these.
    QVariant value(const QString& sql, const QVariantList& v = {}) {
        QSqlQuery q = runQuery(session->cnDat, sql, v);
        return q.next() ? q.value(0) : QVariant();
    }
    // Writes a bare note header straight into SP, past the store's checks and without lines or
    // stock. This lets a test set up numbers that a save might refuse or change.
    void addNote(long long spId, int docId, const char* pref, long long no) {
        exec(session->cnDat,
             QStringLiteral("Insert into SP (SPId, DocId, NewId, OldId, DocPref, DocNo, DocDate, "
                            "Act1Id, SttsId) values (?, ?, ?, ?, ?, ?, '2023-04-10', ?, '1')"),
             {spId, docId, companyId, yearId, QString::fromLatin1(pref), no, kDnParty});
    }
    // Lists kinds as members of the common dispatch series, in the settings database. Row ids
    // start again at 1 on each call, so a test names all its kinds in one call.
    void inSeries(std::initializer_list<int> kinds) {
        int id = 0;
        for (int k : kinds)
            exec(session->cnSet,
                 QStringLiteral("Insert into GDNSr (GDNSrId, NewId, GDNDocId, GDNExt1, GDNExt2) "
                                "values (?, ?, ?, 0, ' ')"),
                 {++id, companyId, k});
    }
    // Adds a link definition under which notes of baseKind are offered to nextKind. baseEdit
    // decides what may still be done to a note once its offer has been used; the guard test near
    // the end goes through its values 1 to 4.
    void define(long long id, int baseKind, int nextKind, int baseEdit) {
        exec(mst(),
             QStringLiteral("Insert into AgQDef (AgQDefId, NewId, LinkName, DocType1, DocId1, "
                            "DocType2, DocId2, AgQDefExt1, BaseEdit) values (?, ?, ?, '1', ?, "
                            "'1', ?, '1', ?)"),
             {id, companyId, QStringLiteral("L%1").arg(id), baseKind, nextKind, baseEdit});
    }
};

// A plain TEST without the fixture, since the kind table is fixed data and needs no database.
TEST(DispatchNoteKinds, EachKindShowsItsColumnsAndLabels) {
    struct Case {
        int docId;
        const char* form;
        bool rates, remark;
        int columns;
    };
    // The column count includes hidden columns. Only 157 shows rates, 173 and 159 hide the remark,
    // and 173 has a seventeenth column for its source line.
    const Case cases[] = {
        {156, "frmGDNRej", false, true, 16},    {152, "frmGDNLineRej", false, true, 16},
        {173, "frmGDNPrRet", false, false, 17}, {158, "frmGDNReturn", false, true, 16},
        {157, "frmGDNCharge", true, true, 16},  {159, "frmGDNOnLoan", false, false, 16},
    };
    ASSERT_EQ(dispatchNoteKinds().size(), 6);
    for (const Case& c : cases) {
        const DispatchNoteKind* k = dispatchNoteKind(c.docId);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->formName, QString::fromLatin1(c.form));
        // Compares pointers: the lookup by form name must reach the same table entry as the lookup
        // by id, not an equal one.
        EXPECT_EQ(dispatchNoteKindOfForm(k->formName), k);
        const ChallanColumns& col = k->grid.col;
        EXPECT_EQ(col.count, c.columns) << c.docId;
        // Columns 7 and 8 must both be visible for a kind with rates; for the others it is enough
        // that one of them is hidden.
        EXPECT_EQ(!col.hidden.contains(7) && !col.hidden.contains(8), c.rates) << c.docId;
        EXPECT_EQ(!col.hidden.contains(9), c.remark) << c.docId;
        // The format string separates columns with bars, so 16 columns have 15 bars. A column
        // added to the layout but not to the format, or the reverse, fails here.
        EXPECT_EQ(k->grid.gridFormat.count(QLatin1Char('|')) + 1, c.columns) << c.docId;
    }
    const DispatchNoteKind& rej = *dispatchNoteKind(156);
    EXPECT_EQ(rej.orderNoLabel, QStringLiteral("RCIA No"));
    EXPECT_EQ(rej.invNoLabel, QStringLiteral("INV/57F4 No"));
    EXPECT_TRUE(rej.hasType && rej.hasDc());
    EXPECT_FALSE(dispatchNoteKind(158)->hasDc());
    EXPECT_EQ(rej.linkedCaption, QStringLiteral("REJECTION GOODS DISPATCH NOTE   (Linked)"));
    EXPECT_EQ(dispatchNoteKind(158)->linkedCaption, QStringLiteral("GDN - Returnable (Linked)"));
    // An empty type is stored as "00:00" and must come back as empty, so that text never shows on
    // the screen. The save test finds the stored form in SP.IssTime.
    EXPECT_EQ(dispatchTypeStored(QStringLiteral("BO")), QStringLiteral("1"));
    EXPECT_EQ(dispatchTypeStored(QStringLiteral("SC")), QStringLiteral("2"));
    EXPECT_EQ(dispatchTypeStored(QString()), QStringLiteral("00:00"));
    EXPECT_EQ(dispatchTypeShown(QStringLiteral("00:00")), QString());
}

// With 156 and 158 in one series, the highest number is the 9 held by 158, so 156 goes on at 10
// and not at 5. The prefix is typed as " dn " to show that blanks and case don't matter.
TEST_F(DispatchNoteTest, NumbersRunOverTheCommonSeriesAndTheRefusalCoversEveryKind) {
    inSeries({156, 158});
    for (long long n = 1; n <= 4; ++n) addNote(n, 156, "DN", n);
    addNote(9, 158, "DN", 9);
    // This repeats number 2, already held by 156. As 157 is outside the series, its own highest
    // number is 2 and its next is 3.
    addNote(20, 157, "DN", 2);
    DocumentKind k156 = dispatchDocumentKind(*session, kind(156), prompter());
    EXPECT_EQ(heard(prompter(), k156.nextNumber, QStringLiteral(" dn ")), 10);
    EXPECT_TRUE(heard(prompter(), k156.numberTaken, QStringLiteral("DN"), 9));
    // The list is compared as a whole, so this also shows that asking for the next number told
    // nothing.
    EXPECT_EQ(prompter().texts(), QStringList{kSeriesClashMessage});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Informative message")});
    EXPECT_FALSE(heard(prompter(), k156.numberTaken, QStringLiteral("DN"), 11));
    EXPECT_EQ(k156.addQuestion, QStringLiteral("Do you want to add new delivery challan?"));
    EXPECT_EQ(k156.noRecordsTitle, QStringLiteral("Search DC"));
    EXPECT_EQ(k156.lastOfSeries, QStringLiteral("Last DC of the series"));

    // 157 is not listed: its own numbers, yet refused one that 156 holds.
    DocumentKind k157 = dispatchDocumentKind(*session, kind(157), prompter());
    EXPECT_EQ(heard(prompter(), k157.nextNumber, QStringLiteral("DN")), 3);
    // The refusal of number 9 is still on the prompter and would otherwise be counted with the
    // next one.
    prompter().clear();
    // Number 4 belongs to 156 alone; 157 has only used 2.
    EXPECT_TRUE(heard(prompter(), k157.numberTaken, QStringLiteral("DN"), 4));
    EXPECT_EQ(prompter().texts(), QStringList{kSeriesClashMessage});
}

TEST_F(DispatchNoteTest, ASavedNoteReadsBackWithItsAmountsTypeAndSourceLines) {
    for (int docId : {156, 173}) {
        auto lines = linesOf(kind(docId), {{1, 12.5, 40, 0}, {2, 2, 1.25, 0}, {1, 1, 3, 0}});
        DispatchNoteTyped t = typed(QStringLiteral("5"));
        // The type is typed for both kinds, but only 156 gives it back; 173 must load with an
        // empty type.
        t.type = QStringLiteral("SC");
        const DispatchNoteSaved saved = save(kind(docId), *lines, t);
        ASSERT_TRUE(saved.saved) << docId;
        // Rates are stored on the chargeable kind only; show one stored.
        exec(session->cnDat,
             QStringLiteral("Update SPDet Set Rate = 40 Where SPId = ? And SrNo = 1"),
             {saved.spId});
        DispatchNoteHeader h;
        ChallanLines back(kind(docId).grid);
        ASSERT_TRUE(loadDispatchNote(*session, kind(docId), saved.spId, h, back));
        const ChallanColumns& c = back.col();
        EXPECT_EQ(back.cell(0, c.qty), QStringLiteral("12.5"));
        EXPECT_EQ(back.cell(0, c.rate), QStringLiteral("40.00"));
        EXPECT_EQ(back.cell(0, c.srcRate), QStringLiteral("40.00"));
        EXPECT_EQ(back.cell(0, c.amount), QStringLiteral("500.00"));
        EXPECT_EQ(back.cell(1, c.amount), QStringLiteral("0.00"));
        EXPECT_EQ(back.cell(0, c.name), QStringLiteral("PIN 1"));
        EXPECT_EQ(back.cell(0, c.remark), QStringLiteral("r1"));
        // Three stored lines and the blank entry row, which already carries its serial number 4 in
        // column 0.
        EXPECT_EQ(back.rows(), 4);
        EXPECT_EQ(back.cell(3, 0), QStringLiteral("4"));
        EXPECT_EQ(back.netTotal(), QStringLiteral("500.00"));
        EXPECT_EQ(h.partyCode, QStringLiteral("RW1"));
        EXPECT_EQ(h.type, docId == 156 ? QStringLiteral("SC") : QString());
        EXPECT_EQ(h.dcNo, QStringLiteral("DC-9"));
        if (docId == 173) {
            // Column 16 counted from 0 is the seventeenth, the source line that only 173 has.
            EXPECT_EQ(back.cell(0, 16), QStringLiteral("77"));
        }
        // Only the screen's own kind is read.
        const DispatchNoteKind& other = kind(docId == 156 ? 158 : 156);
        ChallanLines none(other.grid);
        EXPECT_FALSE(loadDispatchNote(*session, other, saved.spId, h, none));
    }
}

TEST_F(DispatchNoteTest, ChecksRefuseInTheirOrderWithTheKindsWords) {
    struct Case {
        int docId;
        bool compulsory;
        const char* orderNo;  // the other header boxes are filled
        const char* invNo;
        const char* dcNo;
        double qty, rate;
        const char* message;  // empty: valid
        const char* focus;
    };
    // The first three rows empty one header box each and show the wording for 152; 173 words its
    // invoice message differently. The two rows with quantity 2 and rate 0 differ only in kind:
    // 157 refuses the zero amount, while 156 accepts it and needs only a quantity.
    const Case cases[] = {
        {152, true, "", "I", "D", 1, 0, "Enter RCIA No.", "TxtOrderNo"},
        {152, true, "O", "", "D", 1, 0, "Enter Invoice No.", "txtInvNo"},
        {152, true, "O", "I", "", 1, 0, "Enter DC No.", "TxtDCNo"},
        {173, true, "O", "", "", 1, 0, "Enter invoice No.", "txtInvNo"},
        {173, true, "O", "I", "", 1, 0, "Enter Packing Nos.", "Fg"},
        {157, false, "", "", "", 2, 0, "Amount can not be zero.", "Fg"},
        {156, false, "", "", "", 2, 0, "", ""},
        {156, false, "", "", "", 0, 0, "Quantity can not be zero.", "Fg"},
    };
    for (const Case& c : cases) {
        prompter().clear();
        auto lines = linesOf(kind(c.docId), {{1, c.qty, c.rate, 0}});
        DispatchNoteTyped t = typed(QStringLiteral("1"));
        t.orderNo = QString::fromLatin1(c.orderNo);
        t.billNo = QString::fromLatin1(c.invNo);
        t.dcNo = QString::fromLatin1(c.dcNo);
        // The remaining header boxes are filled so that, with compulsory headers on, only the box
        // under test can cause the refusal.
        t.lrNo = t.vehNo = t.transport = t.remark = QStringLiteral("x");
        const std::optional<Refusal> check = test::shownRefusal(
            ValidateDispatchNote(kind(c.docId), *lines, t, {}, c.compulsory), prompter());
        const QString message = QString::fromLatin1(c.message);
        // A null check means valid, so it must go together with an empty message, an untouched
        // prompter and no focus.
        EXPECT_EQ(!check, message.isEmpty()) << c.docId << c.message;
        EXPECT_EQ(prompter().texts(), message.isEmpty() ? QStringList() : QStringList{message});
        EXPECT_EQ(check ? check->focus : QString(), QString::fromLatin1(c.focus)) << c.message;
    }
    // Party and number come first, under the lower-case title.
    auto lines = linesOf(kind(156), {});
    DispatchNoteTyped t = typed(QString());
    prompter().clear();
    EXPECT_TRUE(
        test::shownRefusal(ValidateDispatchNote(kind(156), *lines, t, {}, false), prompter()));
    EXPECT_EQ(prompter().texts(), QStringList{QStringLiteral("Please enter the document number.")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Validation message")});
    t.docNo = QStringLiteral("1");
    prompter().clear();
    EXPECT_TRUE(
        test::shownRefusal(ValidateDispatchNote(kind(156), *lines, t, {}, false), prompter()));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Please select at least one product.")});
}

TEST_F(DispatchNoteTest, ASaveWritesLinesStockOffersAndTheKindsOwnColumns) {
    // Two definitions start from 157, so each saved note of that kind is offered twice. The kinds
    // 999 and 998 are not in the kind table; they only tell the definitions apart.
    define(1, 157, 999, 3);
    define(2, 157, 998, 3);
    auto lines = linesOf(kind(157), {{1, 2.5, 12.35, 0}, {2, 1, 10, 0}});
    const DispatchNoteSaved saved = save(kind(157), *lines, typed(QStringLiteral("3")));
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(rows(QStringLiteral("SPDet"), QStringLiteral("SPId = ?"), {saved.spId}), 2);
    EXPECT_EQ(rows(QStringLiteral("SF2")), 2);
    // One offer header for each definition, and one offer line for each note line under each of
    // them: 2 lines times 2 definitions makes 4.
    EXPECT_EQ(rows(QStringLiteral("LnkNew1")), 2);
    EXPECT_EQ(rows(QStringLiteral("LnkNew2")), 4);
    // The exact product 30.875 is expected, so the offer's amount may not be taken from the grid
    // cell, which holds only two decimals.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("Select Amt from LnkNew2 where SrNo = 1 order by LnkNew2Id"))
            .toDouble(),
        2.5 * 12.35);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("Select DocAmt from LnkNew1")).toDouble(),
                     lines->netTotal().toDouble());
    EXPECT_EQ(value(QStringLiteral("Select LnkNew2Ext from LnkNew2 where SrNo = 2")).toString(),
              QStringLiteral("r2"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("Select Rate from SPDet where SrNo = 1")).toDouble(),
                     12.35);
    // The header carried DC-9, but 157 does not store a DC number. No condition is needed while
    // this is the only note in SP.
    EXPECT_EQ(value(QStringLiteral("Select DcNo from SP")).toString(), QString());
    EXPECT_EQ(rows(QStringLiteral("MdlsDefM"), QStringLiteral("MdlId = 19 And EngnId = 2")), 1);

    // The rejection kind: rate 0 everywhere, its type, its DC number.
    auto rej = linesOf(kind(156), {{1, 2, 9, 0}});
    DispatchNoteTyped t = typed(QStringLiteral("4"));
    t.type = QStringLiteral("BO");
    const DispatchNoteSaved second = save(kind(156), *rej, t);
    ASSERT_TRUE(second.saved);
    EXPECT_EQ(
        value(QStringLiteral("Select IssTime from SP where SPId = ?"), {second.spId}).toString(),
        QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("Select DcNo from SP where SPId = ?"), {second.spId}).toString(),
              QStringLiteral("DC-9"));
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("Select Rate from SPDet where SPId = ?"), {second.spId}).toDouble(),
        0);

    // Process and return: its own columns.
    auto ret = linesOf(kind(173), {{1, 2, 9, 0}});
    const DispatchNoteSaved third = save(kind(173), *ret, typed(QStringLiteral("1")));
    ASSERT_TRUE(third.saved);
    EXPECT_EQ(
        value(QStringLiteral("Select DRemark from SPDet where SPId = ?"), {third.spId}).toString(),
        QStringLiteral(" "));
    EXPECT_EQ(value(QStringLiteral("Select LnkSPDetId from SPDet where SPId = ?"), {third.spId})
                  .toLongLong(),
              77);
    // The save leaves the working date to the window.
    EXPECT_FALSE(session->dtWorkDate.isValid());

    // An edit rewrites the lines under the same stock header and offers.
    auto fewer = linesOf(kind(157), {{2, 4, 1, 0}});
    // Edit state: the id of the stored note, not linked, status "1", no definition. The number 99
    // typed with it must be ignored, and the note stays number 3.
    GoodsNoteState edit{saved.spId, false, QStringLiteral("1"), 0};
    ASSERT_TRUE(save(kind(157), *fewer, typed(QStringLiteral("99")), edit).saved);
    EXPECT_EQ(
        value(QStringLiteral("Select DocNo from SP where SPId = ?"), {saved.spId}).toLongLong(), 3);
    // Still the two offer headers of the first save, so the edit added none, and neither did the
    // notes of kinds 156 and 173, which have no definition here. The offer lines drop from 4 to 2:
    // one line for each of the two offers.
    EXPECT_EQ(rows(QStringLiteral("LnkNew1")), 2);
    EXPECT_EQ(rows(QStringLiteral("LnkNew2")), 2);
    // Nothing cleared the prompter since SetUp, so this covers all four saves.
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(DispatchNoteTest, ANoteFromLinksConsumesSourceBySourceAndAGoneSourceFailsOnce) {
    for (long long id : {1LL, 2LL})
        exec(session->cnDat,
             QStringLiteral(
                 "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                 "DocId, DocPref, DocNo, DocDate, ActId) values (?, ?, ?, 7, '1', ?, 125, "
                 "'GR', ?, '2023-04-02', ?)"),
             {id, companyId, yearId, 100 + id, id, kDnParty});
    // State of a new note made from links: no note id yet, linked, status "2", and definition 7,
    // the one the two offers above belong to.
    const GoodsNoteState linked{0, true, QStringLiteral("2"), 7};
    // Three lines draw on offer 1 and one on offer 2. That makes one consumption header, two
    // source rows (one for each offer, not for each line) and four line rows.
    auto lines = linesOf(kind(156), {{1, 1, 0, 1}, {2, 1, 0, 1}, {1, 2, 0, 2}, {2, 1, 0, 1}});
    const DispatchNoteSaved saved = save(kind(156), *lines, typed(QStringLiteral("1")), linked);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(rows(QStringLiteral("LnkTrn1")), 1);
    EXPECT_EQ(rows(QStringLiteral("LnkTrn2")), 2);
    EXPECT_EQ(rows(QStringLiteral("LnkTrn3")), 4);
    EXPECT_EQ(value(QStringLiteral("Select SttsId from SP")).toString(), QStringLiteral("2"));

    exec(session->cnDat, QStringLiteral("Delete from LnkNew1 where LnkNew1Id = 2"));
    prompter().clear();
    const long long before = rows(QStringLiteral("SP"));
    EXPECT_FALSE(save(kind(156), *lines, typed(QStringLiteral("2")), linked).saved);
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("Can't Save. Some problem occured while saving.")});
    EXPECT_EQ(prompter().titles(), QStringList{QStringLiteral("Save Error")});
    EXPECT_EQ(rows(QStringLiteral("SP")), before);
}

// Lines of offers A, B, A: B's consumption row is made at line 2 and line 3
// goes back under A's row, wherever the lines stand.
TEST_F(DispatchNoteTest, InterleavedSourcesEachKeepTheirLines) {
    for (long long id : {1LL, 2LL})
        exec(session->cnDat,
             QStringLiteral(
                 "Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                 "DocId, DocPref, DocNo, DocDate, ActId, UserId) values (?, ?, ?, 7, '1', ?, "
                 "125, 'GR', ?, '2023-04-02', ?, 5)"),
             {id, companyId, yearId, 100 + id, id, kDnParty});
    const GoodsNoteState linked{0, true, QStringLiteral("2"), 7};
    // The quantities 1, 2 and 3 differ so that each line can be recognised in the joined result
    // below.
    auto lines = linesOf(kind(159), {{1, 1, 0, 1}, {2, 2, 0, 2}, {1, 3, 0, 1}});
    ASSERT_TRUE(save(kind(159), *lines, typed(QStringLiteral("1")), linked).saved);
    EXPECT_EQ(value(QStringLiteral("Select group_concat(L2.TrnId || ':' || L3.SrNo || ':' || "
                                   "L3.Qty, ' ') from (Select * from LnkTrn3 Order By SrNo) L3 "
                                   "Join LnkTrn2 L2 On L2.LnkTrn2Id = L3.LnkTrn2Id"))
                  .toString(),
              QStringLiteral("101:1:1.0 102:2:2.0 101:3:3.0"));
    // Two values mean two source rows for three lines, so the return to offer 1 made no second
    // row. The 5 is the user id on the offers.
    EXPECT_EQ(value(QStringLiteral("Select group_concat(UserId) from LnkTrn2")).toString(),
              QStringLiteral("5,5"));
}

// Editing a note another user deleted meanwhile stores nothing and says so
// once, with the warning icon, under the program's title.
TEST_F(DispatchNoteTest, EditingANoteDeletedMeanwhileStoresNothing) {
    auto lines = linesOf(kind(158), {{1, 3, 0, 0}});
    const DispatchNoteSaved saved = save(kind(158), *lines, typed(QStringLiteral("1")));
    ASSERT_TRUE(saved.saved);
    // Only the header goes; the stock rows stay. They are counted after this and before the edit,
    // so any row that the refused edit added or removed would show.
    exec(session->cnDat, QStringLiteral("Delete from SP"));
    const long long stock = rows(QStringLiteral("SF2"));
    prompter().clear();
    const GoodsNoteState edit{saved.spId, false, QStringLiteral("1"), 0};
    EXPECT_FALSE(save(kind(158), *lines, typed(QStringLiteral("1")), edit).saved);
    // ASSERT and not EXPECT, because the next checks index the first message.
    ASSERT_EQ(prompter().shown().size(), 1);
    EXPECT_EQ(prompter().shown()[0].text,
              QStringLiteral("Can't save. Somebody else has deleted this record."));
    EXPECT_EQ(prompter().shown()[0].title, kAppTitle);
    EXPECT_EQ(prompter().shown()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(rows(QStringLiteral("SP")), 0);
    EXPECT_EQ(rows(QStringLiteral("SF2")), stock);
}

// The second save types " dn" 11, which matches the stored "DN" 11 despite the blank and the case.
// Instead of being refused, the note is stored as 12, and the caller learns the new number only
// from the result.
TEST_F(DispatchNoteTest, ANumberTakenMeanwhileByTheSameKindGivesTheNextSilently) {
    auto a = linesOf(kind(156), {{1, 1, 0, 0}});
    ASSERT_TRUE(save(kind(156), *a, typed(QStringLiteral("11"))).saved);
    DispatchNoteTyped t = typed(QStringLiteral("11"));
    t.docPref = QStringLiteral(" dn");
    const DispatchNoteSaved saved = save(kind(156), *a, t);
    ASSERT_TRUE(saved.saved);
    EXPECT_EQ(saved.docNo, 12);
    EXPECT_TRUE(prompter().texts().isEmpty());
}

TEST_F(DispatchNoteTest, AConsumedNoteIsEditedAndDeletedOnlyAsItsDefinitionsSay) {
    auto lines = linesOf(kind(158), {{1, 3, 0, 0}});
    struct Case {
        int baseEdit;
        bool edit, remove;
    };
    // By BaseEdit: 3 allows edit and delete, 1 only the edit, 2 only the delete, 4 neither.
    const Case cases[] = {{3, true, true}, {1, true, false}, {2, false, true}, {4, false, false}};
    for (const Case& c : cases) {
        // Earlier definitions are removed so that only this case's rule applies. The new one must
        // be in place before the save, which writes the note's offers from the definitions.
        exec(mst(), QStringLiteral("Delete from AgQDef"));
        define(5, 158, 900, c.baseEdit);
        // The BaseEdit value doubles as the note number, which keeps the numbers of the four notes
        // apart, as earlier notes stay stored.
        const DispatchNoteSaved saved = save(kind(158), *lines, typed(QString::number(c.baseEdit)));
        ASSERT_TRUE(saved.saved);
        // A later document took from its offer.
        exec(session->cnDat,
             QStringLiteral("Insert into LnkTrn2 (LnkTrn2Id, LnkTrn1Id, NewId, OldId, AgQDefId, "
                            "DocType, TrnId) values (?, 900, ?, ?, 5, '1', ?)"),
             {saved.spId, companyId, yearId, saved.spId});
        DocumentKind k = dispatchDocumentKind(*session, kind(158), prompter());
        prompter().clear();
        EXPECT_EQ(heard(prompter(), k.mayEdit, saved.spId), c.edit) << c.baseEdit;
        EXPECT_EQ(heard(prompter(), k.mayDelete, saved.spId), c.remove) << c.baseEdit;
        // The note counts as consumed in all four cases, including those where edit and delete are
        // allowed.
        EXPECT_TRUE(heard(prompter(), k.consumed, saved.spId));
        // Both guards have spoken by now, so each text is looked for on its own: it must be there
        // exactly when its action is refused.
        EXPECT_EQ(prompter().texts().contains(QStringLiteral(
                      "In Link defination it is defined that it can not be Edited.")),
                  !c.edit);
        EXPECT_EQ(prompter().texts().contains(QStringLiteral(
                      "In Link defination it is defined that it can not be Deleted.")),
                  !c.remove);
        EXPECT_EQ(k.deleteQuestion, QStringLiteral("Are you sure to delete this DC?"));
    }
}

TEST_F(DispatchNoteTest, ADeletedLinkedNoteGivesItsSourceBack) {
    exec(session->cnDat,
         QStringLiteral("Insert into LnkNew1 (LnkNew1Id, NewId, OldId, AgQDefId, DocType, TrnId, "
                        "DocId, DocPref, DocNo, DocDate, ActId) values (1, ?, ?, 7, '1', 300, 125, "
                        "'GR', 1, '2023-04-02', ?)"),
         {companyId, yearId, kDnParty});
    auto lines = linesOf(kind(156), {{1, 1, 0, 1}});
    const DispatchNoteSaved saved =
        save(kind(156), *lines, typed(QStringLiteral("1")), {0, true, QStringLiteral("2"), 7});
    ASSERT_TRUE(saved.saved);
    DocumentKind k = dispatchDocumentKind(*session, kind(156), prompter());
    prompter().clear();
    // Here the note is the consumer, not the consumed one. It can't be edited, but it can be
    // deleted and entered again, as the message says; no link definition was stored for this.
    EXPECT_FALSE(heard(prompter(), k.mayEdit, saved.spId));
    EXPECT_EQ(prompter().texts(),
              QStringList{QStringLiteral("This document has  adjusted against some other "
                                         "document. Hence can't Edit.\nInstead Delete & Add New "
                                         "document.")});
    EXPECT_TRUE(heard(prompter(), k.mayDelete, saved.spId));
    EXPECT_TRUE(heard(prompter(), k.erase, saved.spId));
    // Erasing must clear the header, lines, stock and consumption rows alike. A leftover
    // consumption row would keep the source's offer partly used.
    for (const char* table : {"SP", "SPDet", "SF1", "SF2", "LnkTrn1", "LnkTrn2", "LnkTrn3"})
        EXPECT_EQ(rows(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(rows(QStringLiteral("LnkNew1")), 1);  // the source's offer stays
}

}  // namespace
}  // namespace hal::inventory

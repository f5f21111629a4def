// Link offers, consumption and the pending quantity over the year files.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "links/link_records.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "shown_after.h"

namespace hal::test {
namespace {

constexpr long long kProduct = 100;

// A guard's outcome shown as the document windows show it; true when the
// change may go ahead.
bool shownOk(const WriteResult& st, Prompter& prompter) {
    st.show(prompter);
    return st.ok;
}

class DocStoreLinksTest : public DocStoreTest {
  protected:
    void SetUp() override {
        DocStoreTest::SetUp();
        def = addLinkDefinition(128, 165);  // dispatch note -> sales invoice
    }

    // A dispatch note of 10 of the product, offered under the definition.
    Document offerChallan(const QSqlDatabase& db) {
        Document dc = makeDocument(128, QStringLiteral("DC"), 1, 1);
        dc.lines[0].qty = 8;
        dc.lines[0].qty1 = 2;  // free quantity is offered too
        write(db, [&](DocStore& s, WriteResult& st) {
            st = s.saveDocument(dc);
            offerDocument(s, session->cnMst, dc, 0, Money::fromPaise(8400), st);
        });
        return dc;
    }

    // Saves an invoice of `qty` of the product in `db`'s year, built from the offer.
    Document consume(const QSqlDatabase& db, int oldId, long long offerId, double qty,
                     const QDate& date, Document inv = {}) {
        if (inv.lines.isEmpty()) {
            inv = makeDocument(165, QStringLiteral("INV"), 1, 1);
            inv.header.oldId = oldId;
        }
        inv.header.docDate = date;
        inv.lines[0].qty = qty;
        write(db, [&](DocStore& s, WriteResult& st) {
            st = s.saveDocument(inv);
            writeConsumption(s, inv.header, def, Money::fromDouble(qty * 10.5),
                             {ConsumedOffer{offerId, linkLinesOf(inv)}}, st);
        });
        return inv;
    }

    template <typename F>
    void write(const QSqlDatabase& db, F body) {
        Transaction t(db);
        WriteResult st;
        {
            DocStore store(db);
            body(store, st);
        }
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }

    double pending(const Document& base, const QString& prefix = QStringLiteral("DC")) {
        PendingLinkQuery q;
        q.agQDefId = def;
        q.newId = kCompany;
        q.oldId = base.header.oldId;
        q.docId = base.header.docId;
        q.docPref = prefix;
        q.docNo = base.header.docNo;
        q.docDate = base.header.docDate;
        q.actId = base.header.act1Id;
        q.prdId = kProduct;
        WriteResult st;
        const double v = GetPendLnkQty(*session, q, st);
        EXPECT_TRUE(st.ok) << st.message().toStdString();
        return v;
    }

    long long def = 0;
};

TEST_F(DocStoreLinksTest, OfferCarriesQuantityWithFreeAndAmountWithout) {
    const Document dc = offerChallan(cnDat);
    EXPECT_EQ(count("LnkNew1", "AgQDefId = ? And TrnId = ? And DocType = '1' And Carried = 0",
                    {def, dc.header.spId}),
              1);
    QSqlQuery q = runQuery(cnDat, "Select Qty, Rate, Amt, SrNo from LnkNew2");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 10.0);
    EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromPaise(8400));  // 8 x 10.50
    EXPECT_EQ(q.value(3).toInt(), 1);
    // A kind that is the base of no definition offers nothing.
    Document inv = makeDocument(165, QStringLiteral("INV"), 1, 1);
    write(cnDat, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(inv);
        offerDocument(s, session->cnMst, inv, 0, Money(), st);
    });
    EXPECT_EQ(count("LnkNew1"), 1);

    // The amount is the product as multiplied, offered and consumed alike:
    // 0.125 x 10.50 is 1.3125, not the 1.31 of a paisa rounding.
    Document part = makeDocument(128, QStringLiteral("DC"), 2, 1);
    part.lines[0].qty = 0.125;
    write(cnDat, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(part);
        offerDocument(s, session->cnMst, part, 0, Money(), st);
    });
    consume(cnDat, kYear, 2, 0.125, QDate(2024, 6, 1),
            makeDocument(165, QStringLiteral("INV"), 2, 1));
    for (const char* table : {"LnkNew2", "LnkTrn3"})
        EXPECT_EQ(count(QString::fromLatin1(table), "Qty = 0.125 And Amt = 1.3125"), 1) << table;
}

TEST_F(DocStoreLinksTest, PendingCountsConsumptionInEveryYearFile) {
    const Document dc = offerChallan(cnDat);
    EXPECT_EQ(pending(dc), 10.0);
    consume(cnDat, kYear, 1, 4, QDate(2024, 6, 1));
    EXPECT_EQ(pending(dc), 6.0);
    // Dated before the offer: not counted against it.
    consume(cnDat, kYear, 1, 1, QDate(2024, 4, 15));
    EXPECT_EQ(pending(dc), 6.0);

    // The next year holds the carried offer, with the first year's ids, and
    // a dispatch note of its own that happens to get the same id as the
    // first year's one, offered and consumed under the same definition.
    QSqlDatabase next = year(2);
    long long carried = 0;
    write(next, [&](DocStore& s, WriteResult& st) {
        LinkOffer o = offerOf(dc.header, def, 0, Money::fromPaise(8400));
        carried = writeOffer(s, o, {LinkLine{1, kProduct, 6, 10.5, 63.0, {}}}, st);
    });
    Document same = makeDocument(128, QStringLiteral("DC"), 1, 1);
    same.header.oldId = 2;
    write(next, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(same);
        offerDocument(s, session->cnMst, same, 0, Money(), st);
    });
    ASSERT_EQ(same.header.spId, dc.header.spId);
    auto own = runQuery(next, "Select LnkNew1Id from LnkNew1 where OldId = 2");
    ASSERT_TRUE(own.next());
    Document other = makeDocument(165, QStringLiteral("INV"), 2, 1);
    other.header.oldId = 2;
    consume(next, 2, own.value(0).toLongLong(), 5, QDate(2025, 6, 1), other);
    EXPECT_EQ(pending(dc), 6.0);

    consume(next, 2, carried, 3, QDate(2025, 5, 1));
    EXPECT_EQ(pending(dc), 3.0);
    EXPECT_EQ(pending(dc, QStringLiteral(" dc ")), 3.0);

    // A year file that cannot be opened counts nothing, and the caller is
    // told which (a challan's save refuses with this text rather than let
    // the unread year's consumption pass as none).
    ASSERT_TRUE(
        execSql(session->cnSys, "Update OldMst Set DbName = '../Gone.sdb' where OldId = 2"));
    PendingLinkQuery q;
    q.agQDefId = def;
    q.newId = kCompany;
    q.oldId = dc.header.oldId;
    q.docId = dc.header.docId;
    q.docPref = QStringLiteral("DC");
    q.docNo = dc.header.docNo;
    q.docDate = dc.header.docDate;
    q.actId = dc.header.act1Id;
    q.prdId = kProduct;
    WriteResult st;
    EXPECT_EQ(GetPendLnkQty(*session, q, st), 6.0);
    EXPECT_FALSE(st);
    EXPECT_EQ(st.message(), QStringLiteral("../Gone.sdb: not a file name in the data folder.\n"));
}

TEST_F(DocStoreLinksTest, EditingANextDocumentReleasesWhatItConsumed) {
    const Document dc = offerChallan(cnDat);
    Document inv = consume(cnDat, kYear, 1, 7, QDate(2024, 6, 1));
    EXPECT_EQ(pending(dc), 3.0);
    EXPECT_EQ(count("SP", "SPId = ? And SttsId = '2'", {inv.header.spId}), 1);
    consume(cnDat, kYear, 1, 2, QDate(2024, 6, 1), inv);
    EXPECT_EQ(pending(dc), 8.0);
    EXPECT_EQ(count("LnkTrn1"), 1);
    EXPECT_EQ(count("LnkTrn3"), 1);

    WriteResult st;
    DocStore store(cnDat);
    EXPECT_EQ(consumingDefinitions(store, kCompany, kYear, dc.header.spId, st),
              QList<long long>{def});
}

TEST_F(DocStoreLinksTest, OfferedIsTheSumOfTheOfferedLines) {
    Document dc = makeDocument(128, QStringLiteral("DC"), 1, 2);
    dc.lines[0].qty = 5;
    dc.lines[1].prdId = kProduct;
    dc.lines[1].qty = 7;
    write(cnDat, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(dc);
        offerDocument(s, session->cnMst, dc, 0, Money(), st);
    });
    EXPECT_EQ(pending(dc), 12.0);
}

TEST_F(DocStoreLinksTest, AConsumedBaseIsChangedOnlyAsItsKindsDefinitionsAllow) {
    // BaseEdit: 1 editable, no delete; 2 deletable, no edit; 3 both; 4 neither.
    struct Case {
        int baseEdit;
        bool mayEdit;
        bool mayDelete;
    };
    const Case cases[] = {{1, true, false}, {2, false, true}, {3, true, true}, {4, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseEdit);
        for (const char* table :
             {"SP", "SPDet", "LnkNew1", "LnkNew2", "LnkTrn1", "LnkTrn2", "LnkTrn3"})
            ASSERT_TRUE(execSql(cnDat, QStringLiteral("Delete from ") + table));
        // The consuming definition allows both; another definition of the same
        // base kind, which did not consume the challan, decides as well.
        ASSERT_TRUE(execSql(session->cnMst, "Delete from AgQDef where AgQDefId <> ?", {def}));
        ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set BaseEdit = 3"));
        const long long other = addLinkDefinition(128, 200);
        ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set BaseEdit = ? where AgQDefId = ?",
                            {c.baseEdit, other}));

        Document dc = offerChallan(cnDat);
        // Nothing consumed it yet: every change is allowed.
        {
            WriteResult st;
            DocStore s(cnDat);
            EXPECT_EQ(consumedBaseRefusal(s, session->cnMst, dc.header, BaseChange::Delete, st),
                      QString());
        }
        consume(cnDat, kYear, 1, 4, QDate(2024, 6, 1));

        const auto rows = [&] {
            QStringList out;
            for (const char* table : {"SP", "SPDet", "LnkNew1", "LnkNew2", "LnkTrn2", "LnkTrn3"})
                out << QStringLiteral("%1=%2").arg(table).arg(count(table));
            QSqlQuery q = runQuery(cnDat, "Select Sum(Qty) from LnkNew2");
            out << (q.next() ? q.value(0).toString() : QString());
            return out;
        };
        const QStringList before = rows();

        // Edit: the document is saved again with a changed line and offered again.
        {
            Transaction t(cnDat);
            WriteResult st;
            {
                DocStore s(cnDat);
                Document edited = dc;
                edited.lines[0].qty = 9;
                st = s.saveDocument(edited);
                offerDocument(s, session->cnMst, edited, 0, Money(), st);
            }
            if (c.mayEdit) {
                EXPECT_TRUE(st.ok) << st.message().toStdString();
            } else {
                EXPECT_FALSE(st.ok);
                EXPECT_EQ(st.message(), kLinkNoEditMessage);
            }
        }  // rolled back either way
        EXPECT_EQ(rows(), before);

        WriteResult st = deleteDocument(*session, dc.header.spId);
        if (c.mayDelete) {
            EXPECT_TRUE(st.ok) << st.message().toStdString();
            EXPECT_EQ(count("SP", "SPId = ?", {dc.header.spId}), 0);
            // The consuming invoice keeps what it consumed.
            EXPECT_EQ(count("LnkTrn2"), 1);
        } else {
            EXPECT_FALSE(st.ok);
            EXPECT_EQ(st.message(), kLinkNoDeleteMessage);
            EXPECT_EQ(rows(), before);
        }
    }
}

TEST_F(DocStoreLinksTest, TheWindowsGuardsReadTheConsumptionOfTheShownYearsDocument) {
    ASSERT_TRUE(execSql(session->cnMst, "Update AgQDef Set BaseEdit = 4"));
    // The first year's challan, carried into the next year and consumed
    // there; the next year's own challan gets the same SPId.
    const Document dc = offerChallan(cnDat);
    QSqlDatabase next = year(2);
    long long carried = 0;
    write(next, [&](DocStore& s, WriteResult& st) {
        carried = writeOffer(s, offerOf(dc.header, def, 0, Money()), linkLinesOf(dc), st);
    });
    Document same = makeDocument(128, QStringLiteral("DC"), 1, 1);
    same.header.oldId = 2;
    saveNew(same, next);
    ASSERT_EQ(same.header.spId, dc.header.spId);
    Document inv = makeDocument(165, QStringLiteral("INV"), 1, 1);
    inv.header.oldId = 2;
    consume(next, 2, carried, 3, QDate(2025, 5, 1), inv);

    session->cnDat = next;
    session->intSelOldId = 2;
    ScriptedPrompter prompter;
    // Not the next year's challan: the carried offer named the first year's.
    EXPECT_FALSE(documentConsumed(*session, same.header.spId, test::ShownAfter(prompter).told()));
    for (BaseChange change : {BaseChange::Edit, BaseChange::Delete})
        EXPECT_TRUE(shownOk(
            linksAllowChange(*session, same.header.spId, 128, kStatusNormal, change), prompter));
    EXPECT_TRUE(prompter.texts().isEmpty());

    // Once one of its own offers is drawn on, both are refused.
    write(next, [&](DocStore& s, WriteResult& st) {
        offerDocument(s, session->cnMst, same, 0, Money(), st);
    });
    auto own = runQuery(next, "Select LnkNew1Id from LnkNew1 where OldId = 2");
    ASSERT_TRUE(own.next());
    Document other = makeDocument(165, QStringLiteral("INV"), 2, 1);
    other.header.oldId = 2;
    consume(next, 2, own.value(0).toLongLong(), 1, QDate(2025, 6, 1), other);
    EXPECT_TRUE(documentConsumed(*session, same.header.spId, test::ShownAfter(prompter).told()));
    EXPECT_FALSE(
        shownOk(linksAllowChange(*session, same.header.spId, 128, kStatusNormal, BaseChange::Edit),
                prompter));
    EXPECT_FALSE(shownOk(
        linksAllowChange(*session, same.header.spId, 128, kStatusNormal, BaseChange::Delete),
        prompter));
    EXPECT_EQ(prompter.texts(), (QStringList{kLinkNoEditMessage, kLinkNoDeleteMessage}));
    EXPECT_EQ(prompter.titles(), (QStringList{"Validation Message", "Validation Message"}));
    EXPECT_EQ(prompter.shown()[1].icon, MsgIcon::Critical);

    // A document made from links is never edited, consumed or not.
    prompter.clear();
    EXPECT_FALSE(
        shownOk(linksAllowChange(*session, inv.header.spId, 165, kStatusFromLink, BaseChange::Edit),
                prompter));
    EXPECT_EQ(prompter.texts(), QStringList{kLinkedNoEditMessage});
    EXPECT_TRUE(shownOk(
        linksAllowChange(*session, inv.header.spId, 165, kStatusFromLink, BaseChange::Delete),
        prompter));
}

TEST_F(DocStoreLinksTest, ConsumedLinesStayWithTheirOwnOffer) {
    // Two challans drawn on by one invoice, the lines interleaved.
    const Document a = offerChallan(cnDat);
    Document b = makeDocument(128, QStringLiteral("DC"), 2, 1);
    b.lines[0].qty = 5;
    write(cnDat, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(b);
        offerDocument(s, session->cnMst, b, 0, Money(), st);
    });
    Document inv = makeDocument(165, QStringLiteral("INV"), 1, 2);
    write(cnDat, [&](DocStore& s, WriteResult& st) {
        st = s.saveDocument(inv);
        LinkLine fromA{1, kProduct, 4, 10.5, 42.0, {}};
        LinkLine fromB{2, kProduct, 1, 10.5, 10.5, {}};
        writeConsumption(s, inv.header, def, Money(),
                         {ConsumedOffer{2, {fromB}}, ConsumedOffer{1, {fromA}}}, st);
    });
    EXPECT_EQ(pending(a), 6.0);
    EXPECT_EQ(pending(b), 4.0);
}

TEST_F(DocStoreLinksTest, ConsumingAnOfferThatIsGoneFails) {
    Document inv = makeDocument(165, QStringLiteral("INV"), 1, 1);
    Transaction t(cnDat);
    DocStore s(cnDat);
    WriteResult st = s.saveDocument(inv);
    writeConsumption(s, inv.header, def, Money(), {ConsumedOffer{42, linkLinesOf(inv)}}, st);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.message(), kDeletedMeanwhileMessage);
}

}  // namespace
}  // namespace hal::test

// The save recipe on a small kind of this test's own: a document of product
// and quantity lines that moves stock and posts one account line.
#include <gtest/gtest.h>

#include "docstore_fixture.h"
#include "platform/database.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::test {
namespace {

constexpr int kTallyKind = 165;

class SaveRecipeTest : public DocStoreTest {
  protected:
    // The kind's recipe, its own steps added before the shared ones to show
    // that the stages, not the order of adding, set the order of the run.
    // `fail` runs at Registers, after the document and its stock.
    SaveOutcome save(const std::function<void(DocStore&, WriteResult&)>& fail = {}) {
        DocStore& store = docStoreOf(*session);
        SaveRecipe recipe(data.prompter());
        recipe.add(SaveStage::Done, [this](WriteResult&) { trace << "done"; });
        recipe.add(SaveStage::Postings, [&](WriteResult& st) {
            trace << "posting";
            AccountHeader h = accountHeaderOf(doc.doc.header);
            h.docAmt = Money::fromPaise(1050);
            AccountLine l;
            l.actId = 2;
            l.amt = h.docAmt;
            file1Id = postAccounts(store, doc.doc.header, h, {l}, st);
        });
        recipe.add(SaveStage::Registers, [&](WriteResult& st) {
            trace << QStringLiteral("register %1 %2").arg(doc.doc.header.spId).arg(doc.sf1Id);
            if (fail) fail(store, st);
        });
        addStockStep(recipe, store, doc);
        addDocumentSteps(recipe, store, doc);
        recipe.gate(SaveStage::Read, [this](WriteResult&) {
            trace << "read";
            return goOn;
        });
        return recipe.run(cnDat);
    }
    DocumentSave newDocument() const {
        DocumentSave d;
        d.doc = makeDocument(kTallyKind, QStringLiteral("T"), 4, 2);
        return d;
    }
    long long rows() const {
        long long n = 0;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "File1", "File2", "MdlsDefM"})
            n += count(QString::fromLatin1(t));
        return n;
    }

    DocumentSave doc = newDocument();
    QStringList trace;
    bool goOn = true;
    long long file1Id = 0;
};

TEST_F(SaveRecipeTest, StepsRunByStageAndTheKindsOwnStepsAmongThem) {
    // A document that holds the number already: the new one takes the next.
    Document other = makeDocument(kTallyKind, QStringLiteral("t "), 4, 1);
    saveNew(other);
    const SaveOutcome out = save();
    ASSERT_TRUE(out.saved) << out.failure.message().toStdString();
    EXPECT_TRUE(out.failure.ok);
    EXPECT_EQ(doc.doc.header.docNo, 5);
    EXPECT_GT(doc.sf1Id, 0);
    EXPECT_EQ(trace,
              (QStringList{"read",
                           QStringLiteral("register %1 %2").arg(doc.doc.header.spId).arg(doc.sf1Id),
                           "posting", "done"}));
    EXPECT_EQ(count(QStringLiteral("SF2"), QStringLiteral("SF1Id = ?"), {doc.sf1Id}), 2);
    EXPECT_EQ(count(QStringLiteral("File2"), QStringLiteral("File1Id = ?"), {file1Id}), 1);
    EXPECT_TRUE(data.prompter().texts().isEmpty());

    // An edit keeps the number it is stored under.
    doc.isNew = false;
    doc.doc.header.docNo = 99;
    trace.clear();
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(doc.doc.header.docNo, 5);
}

// The first failure ends the save: everything the earlier steps wrote is
// rolled back, no later step runs, and that failure is the one answered and
// told, once.
TEST_F(SaveRecipeTest, AFailingStepRollsEverythingBackAndIsTheOneReported) {
    struct Case {
        const char* name;
        std::function<void(DocStore&, WriteResult&)> fail;
    };
    const Case cases[] = {
        {"refusal", [](DocStore&, WriteResult& st) { st.refuse(QStringLiteral("Not this one.")); }},
        {"database",
         [](DocStore& s, WriteResult& st) {
             s.exec(QStringLiteral("Update NoSuchTable set X = 1"), {}, st);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc = newDocument();
        trace.clear();
        data.prompter().clear();
        const SaveOutcome out = save(c.fail);
        out.told.show(data.prompter());
        EXPECT_FALSE(out.saved);
        EXPECT_FALSE(out.failure.ok);
        EXPECT_EQ(trace.size(), 2);  // read, register: no posting, nothing after the commit
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(data.prompter().texts().size(), 1);
        if (QString::fromLatin1(c.name) == QLatin1String("refusal"))
            EXPECT_EQ(data.prompter().texts(), QStringList{"Not this one."});
        else
            EXPECT_TRUE(out.failure.refusal.isEmpty());
    }
}

// A read that stops the save (the clerk answered No) writes nothing and says
// nothing more.
TEST_F(SaveRecipeTest, AStoppedReadWritesNothing) {
    goOn = false;
    const SaveOutcome out = save();
    out.told.show(data.prompter());
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.failure.ok);
    EXPECT_EQ(trace, QStringList{"read"});
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(data.prompter().texts().isEmpty());
}

}  // namespace
}  // namespace hal::test

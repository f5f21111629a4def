// What the recalculation tells on its way comes back with its outcome.
#include <gtest/gtest.h>

#include "datamgmt/recalc_run.h"
#include "datamgmt_fixture.h"

namespace hal::test {
namespace {

using RecalcRunTest = DataMgmtTest;

// A rounding method the program does not know is told once per document,
// in order, after the run: no message waits on the clerk while a batch of
// documents holds the year file, and every document is still recalculated.
TEST_F(RecalcRunTest, AnUnknownRoundingMethodIsToldAfterTheRunForEachDocument) {
    document(165, QStringLiteral("INV"), 1);
    document(165, QStringLiteral("INV"), 2);
    ASSERT_TRUE(execSql(cnDat, QStringLiteral("Update SPDet set Rate = 100.30, PrdExt5 = '3'")));
    RecalcSettings settings;
    settings.roundStep = QStringLiteral("9");

    const RecalcOutcome r = RecalcDocuments(*session, salesFamily(), settings);

    ASSERT_TRUE(r.status.ok) << r.status.message().toStdString();
    EXPECT_EQ(r.documents, 2);
    EXPECT_EQ(r.recalculated, 2);
    ASSERT_EQ(r.status.notes.size(), 2);
    for (const UserMessage& m : r.status.notes)
        EXPECT_EQ(m.text, QStringLiteral("Rounding value is not given properly"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The net stays as it is.
    EXPECT_EQ(value(QStringLiteral("Select count(*) from SP where RoundUp = 0")).toInt(), 2);
}

}  // namespace
}  // namespace hal::test

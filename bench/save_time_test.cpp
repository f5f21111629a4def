// A save must not slow down as the year fills: with 100,000 documents stored,
// saving a ten-line document takes less than twice as long as into an empty
// year. Medians of interleaved saves keep timing noise out.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <algorithm>

#include "schema/schema.h"
#include "generator.h"
#include "platform/database.h"
#include "test_support.h"

namespace hal {
namespace {

constexpr long long kStoredDocuments = 100000;
constexpr int kSaves = 25;

struct TimedYear {
    QSqlDatabase db;
    long long next = 0;
    std::vector<qint64> nanos;
};

QSqlDatabase makeYear(const test::TempData& data, const QString& file) {
    const QString path = data.file(file);
    EXPECT_TRUE(schema::createDatabaseFile(path, schema::Role::YearData, 1).ok);
    return openDatabase(QStringLiteral("savetime_") + file, path);
}

void timeOneSave(TimedYear& y, const bench::GeneratorOptions& o) {
    Document doc = bench::sampleDocument(y.next++, o);
    QElapsedTimer timer;
    timer.start();
    {
        Transaction t(y.db);
        DocStore store(y.db);
        WriteResult st = bench::saveWithPostings(store, doc);
        ASSERT_TRUE(st.ok) << st.message().toStdString();
        ASSERT_TRUE(t.commit());
    }
    y.nanos.push_back(timer.nsecsElapsed());
    // Back to the size it had, so that every save meets the same year.
    ASSERT_TRUE(deleteDocument(y.db, doc.header.spId).ok);
    --y.next;
}

qint64 median(std::vector<qint64> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

TEST(DocStoreSaveTime, SaveIntoAFullYearTakesLessThanTwiceAsLong) {
    test::TempData data;
    const bench::GeneratorOptions o;
    TimedYear empty{makeYear(data, QStringLiteral("T11.sdb")), 0, {}};
    TimedYear full{makeYear(data, QStringLiteral("T12.sdb")), 0, {}};
    QElapsedTimer fillTimer;
    fillTimer.start();
    // Shorter stored documents fill the year faster; the timed saves have ten lines.
    bench::GeneratorOptions stored = o;
    stored.linesPerDocument = 5;
    QString error;
    ASSERT_TRUE(bench::fillYear(full.db, kStoredDocuments, stored, &error)) << error.toStdString();
    full.next = kStoredDocuments;
    std::printf("filled %lld documents in %lld ms\n", kStoredDocuments,
                static_cast<long long>(fillTimer.elapsed()));

    // One untimed round warms both files' caches and statements.
    timeOneSave(empty, o);
    timeOneSave(full, o);
    empty.nanos.clear();
    full.nanos.clear();
    for (int i = 0; i < kSaves; ++i) {
        timeOneSave(empty, o);
        timeOneSave(full, o);
    }
    const qint64 e = median(empty.nanos), f = median(full.nanos);
    std::printf("median save: empty year %lld us, %lld documents %lld us\n",
                static_cast<long long>(e / 1000), kStoredDocuments,
                static_cast<long long>(f / 1000));
    EXPECT_LT(f, 2 * e);
}

}  // namespace
}  // namespace hal

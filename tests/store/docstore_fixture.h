// A company with one year data file (and, when a test asks, a second year),
// a system database listing the years, and a masters file for link
// definitions: the ground the document-store tests stand on.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "core/session.h"
#include "store/docstore.h"
#include "test_support.h"

namespace hal::test {

class DocStoreTest : public ::testing::Test {
  protected:
    static constexpr int kCompany = 1;
    static constexpr int kYear = 1;

    void SetUp() override;
    void TearDown() override;

    // The year file of `year`, made and listed in OldMst on first use.
    QSqlDatabase year(int oldId);
    // A link definition of the company from base kind to next kind.
    long long addLinkDefinition(int baseDocId, int nextDocId);

    // A document of the kind with `lines` lines of product 100+i, quantity
    // i+1 at rate 10.50, dated 1 May of the year.
    Document makeDocument(int docId, const QString& prefix, long long docNo, int lines) const;
    // Saves in a transaction of its own and expects success.
    long long saveNew(Document& doc, const QSqlDatabase& db = {});

    long long count(const QString& table, const QString& where = QString(),
                    const QVariantList& values = {}, const QSqlDatabase& db = {}) const;

    TempData data;
    std::unique_ptr<Session> session;
    QSqlDatabase cnDat;  // the first year
};

}  // namespace hal::test

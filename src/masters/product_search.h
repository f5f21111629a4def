// The product searches of the search windows: by a name or code pattern, by
// name parts, by extra-field values and by supplier. Patterns, ids and
// values are bound into the queries, so a pasted apostrophe changes nothing.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace hal {

class Session;

struct ProductHit {
    long long prdId = 0;
    QString code;
    QString name;
};

}  // namespace hal

// A search may return the whole master: the list moves its rows, not copies.
Q_DECLARE_TYPEINFO(hal::ProductHit, Q_RELOCATABLE_TYPE);

namespace hal {

enum class PatternColumn { Name, Code };

inline const QString kBadPatternMessage =
    QStringLiteral("Selection Criteria string is not correct.");

enum class PatternSearch {
    NotRun,      // an empty text: nothing searched
    Done,        // *hits holds the products found
    BadPattern,  // a "?" after the leading ones
};

// The pattern forms: "*" then text finds the products whose name (code)
// holds the text; k question marks then text, those whose name (code) from
// character k + 1 begins with it; plain text, those whose name (code) begins
// with it. Trimmed upper-case text is compared; lengths count the text as
// typed. Rows by the column searched. listAllWhenEmpty: an empty text lists
// every product of the company.
PatternSearch SearchProductsByText(const Session& session, const QString& text,
                                   PatternColumn column, QList<ProductHit>* hits,
                                   bool listAllWhenEmpty = false);

// The products having any of the chosen part values (an id of 0: none chosen
// in that list), by name.
QList<ProductHit> SearchProductsByParts(const Session& session,
                                        const std::array<long long, 5>& partIds);

// The products having any of the (field id, value) pairs, once per matching
// value; without pairs, once per extra-field value they have. By name.
QList<ProductHit> SearchProductsByFields(const Session& session,
                                         const QList<QPair<long long, QString>>& values);

// The products supplied by the account, once per supplier row. By name.
QList<ProductHit> SearchProductsBySupplier(const Session& session, long long actId);

// The ids joined by commas, in order.
QString JoinProductIds(const QList<long long>& ids);

}  // namespace hal

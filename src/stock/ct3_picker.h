// The CT-3 picker's list and answer: the CT-3 certificates of a product with
// what each still allows to remove, and the row the user took.
#pragma once

#include "core/year_context.h"
#include "platform/write_result.h"

#include <QList>
#include <QString>

namespace hal {}  // namespace hal

namespace hal::excise {

struct Ct3PickRow {
    QString ct3;    // RgEntNo
    QString stock;  // BalQtyCT3 as text
    long long prdEntId = 0;
    long long prdId = 0;
};

// What the picker hands back: empty values for no choice.
struct Ct3Pick {
    QString ct3;
    QString stock;
    long long prdEntId = 0;
};

// The product's CT-3 entries (those recorded on a proforma invoice) in the
// order they were made, each with its balance; none when no certificate of
// the product has anything left to remove. A failed read fails st (each
// balance that cannot be read is told after it and counts 0); the prompter
// form, for the window, shows st.
QList<Ct3PickRow> ct3PickRows(const YearContext& session, long long prdId, WriteResult& st);

// The choice: a row taken by a click or a move of the cursor, answered by
// Enter; Esc, or Enter before any row was taken, answers nothing.
class Ct3Choice {
  public:
    explicit Ct3Choice(QList<Ct3PickRow> rows) : rows_(std::move(rows)) {}
    const QList<Ct3PickRow>& rows() const { return rows_; }
    void take(int row);
    Ct3Pick enter() const;
    static Ct3Pick escape() { return {}; }

  private:
    QList<Ct3PickRow> rows_;
    int taken_ = -1;
};

}  // namespace hal::excise

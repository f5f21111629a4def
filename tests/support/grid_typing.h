// For screen tests of entry grids: a cell typed into as a clerk would, and
// rows put into a data file. Header only: the test target links Qt Test.
#pragma once

#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include "platform/entry_grid.h"
#include "test_support.h"

namespace hal::test {

// Opens the grid's editor on the cell with the first character, types the
// rest and presses Enter; an empty text opens it with Space and clears it.
inline void typeInCell(EntryGrid* grid, int row, int column, const QString& text) {
    grid->setFocus();
    grid->placeCursor(row, column);
    if (text.isEmpty()) {
        QTest::keyClick(grid, Qt::Key_Space);
        QWidget* e = grid->editor();
        QVERIFY(e);
        if (auto* box = qobject_cast<QLineEdit*>(e)) box->clear();
        QTest::keyClick(e, Qt::Key_Return);
    } else {
        QTest::keyClicks(grid, text.left(1));
        QWidget* e = grid->editor();
        QVERIFY(e);
        QTest::keyClicks(e, text.mid(1));
        QTest::keyClick(e, Qt::Key_Return);
    }
    settle();
}

// Types at the grid's cursor, one cell after another, as a clerk does: the
// first key opens the cell's editor, Enter commits it and moves on; an empty
// entry is Enter on the grid alone.
inline void typeAtCursor(EntryGrid* grid, const QStringList& cells) {
    for (const QString& text : cells) {
        if (text.isEmpty()) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            QTest::keyClicks(grid, text.left(1));
            QWidget* e = grid->editor();
            QVERIFY2(e, qPrintable(text));
            QTest::keyClicks(e, text.mid(1));
            QTest::keyClick(e, Qt::Key_Return);
        }
        settle();
    }
}

// Runs a statement with bound values and fails the test when it fails.
inline void execRow(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {}) {
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

}  // namespace hal::test

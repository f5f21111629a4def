// Look-up boxes left with a code or name of nothing: each leaving looks it up
// again, by Tab and by a command's letter alike. On the data management
// window a refusal keeps the focus and Replace does not run past it.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "core/query.h"
#include "document_screen_steps.h"
#include "program_fixture.h"
#include "screen_test_main.h"

using namespace hal;

namespace lookup_boxes_test {

using test::settle;

// A line box, or the line box of a list.
QLineEdit *lineOf(QWidget *control) {
  if (auto *list = qobject_cast<QComboBox *>(control))
    return list->lineEdit();
  return qobject_cast<QLineEdit *>(control);
}

// Two products and a bank account beside the company's own accounts
// (1 "Cash", 2 "Sales").
void addMasters(test::Program &p) {
  for (int id : {1, 2})
    execSql(p.session->cnMst,
            QStringLiteral(
                "Insert into PrdMst (PrdId, NewId, PrdCode, PrdName) values "
                "(?, ?, ?, ?)"),
            {id, p.session->intSelNewId, QStringLiteral("P%1").arg(id),
             QStringLiteral("Product %1").arg(id)});
  execSql(
      p.session->cnMst,
      QStringLiteral(
          "Insert into ActMst (ActId, NewId, OldId, ActName, ActGrpId, "
          "ActUsrCode1, Mstts) values (40, ?, 0, 'State Bank', 3, 'SB', 1)"),
      {p.session->intSelNewId});
}

struct Refused {
  const char *name;
  const char *form;
  const char *tick;    // the check box or option that opens the box
  const char *box;     // the box left
  const char *next;    // the control Tab goes on to
  const char *typed;   // a code or name of nothing
  Qt::Key letter;      // a command's letter pressed with Alt
  const char *message; // what each leaving says
  const char *title;
  MsgIcon icon;
};

const Refused kKept[] = {
    {"product 1 code", "frmDataMng", "chPrd", "txtPrdCode1", "cmbPrd1", "ZZ",
     Qt::Key_R, "There is no Product with this Code.", "Validation Message",
     MsgIcon::None},
    {"product 2 name", "frmDataMng", "chPrd", "cmbPrd2", "chAct",
     "No Such Product", Qt::Key_R, "There is no Product with this name.",
     "Validation Message", MsgIcon::None},
    {"account 1 code", "frmDataMng", "chAct", "txtActCode1", "cmbAct1", "ZZ",
     Qt::Key_R, "There is no Account with this code.", "Halcyra",
     MsgIcon::None},
    {"account 2 name", "frmDataMng", "chAct", "cmbAct2", "cmbTrn",
     "No Such Account", Qt::Key_R, "There is no Account with this name!",
     "Search message", MsgIcon::Exclamation},
};

class LookupBoxesTest : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void aRefusalHoldsEachTimeTheBoxIsLeft_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kKept)); ++i)
      QTest::addRow("%s", kKept[i].name) << i;
  }

  // Tab twice, then Alt with Replace's letter: the same message each time,
  // the focus back in the box, and nothing replaced or asked for.
  void aRefusalHoldsEachTimeTheBoxIsLeft() {
    QFETCH(int, row);
    const Refused &r = kKept[row];
    test::Program p;
    addMasters(p);
    QWidget *window = p.fromForm(QString::fromLatin1(r.form));
    QVERIFY(window);
    QApplication::setActiveWindow(window->window());
    test::namedChild<QAbstractButton>(window, r.tick)->click();
    settle();
    auto *box = test::namedChild<QWidget>(window, r.box);
    auto *next = test::namedChild<QWidget>(window, r.next);
    QVERIFY(box && box->isEnabled() && next);
    box->setFocus(Qt::TabFocusReason);
    settle();
    lineOf(box)->setText(QString::fromLatin1(r.typed));
    p.data.prompter().clear();

    for (int leaving = 1; leaving <= 2; ++leaving) {
      test::tabFromTo(box, next);
      QCOMPARE(p.data.prompter().shown().size(), leaving);
      const auto &told = p.data.prompter().shown().last();
      QCOMPARE(told.text, QString::fromLatin1(r.message));
      QCOMPARE(told.title, QString::fromLatin1(r.title));
      QCOMPARE(told.icon, r.icon);
      QVERIFY2(box->hasFocus() ||
                   box->isAncestorOf(QApplication::focusWidget()),
               "the focus stays in the box");
    }
    QTest::keyClick(QApplication::focusWidget(), r.letter, Qt::AltModifier);
    settle();
    QCOMPARE(p.data.prompter().texts(),
             QStringList(3, QString::fromLatin1(r.message)));
    QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
  }
};

} // namespace lookup_boxes_test

using lookup_boxes_test::LookupBoxesTest;
HALCYRA_SCREEN_TEST(LookupBoxesTest)
#include "lookup_boxes_test.moc"

// The field catalogue of the trade windows, placed for each window: no two
// of a window's fields (or captions) share a cell of its header or footer,
// no two of its fields share a name (the windows find fields by name), the
// fields the trade window reads and shows for both kinds are placed in
// each, and each window's boxes take its own length limits.
#include <QGridLayout>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

#include "screen_test_main.h"
#include "trade/trade_document_screen.h"
#include "trade/trade_fields_screen.h"

using namespace hal;

namespace {

struct Placed {
    QWidget area;
    QGridLayout* layout = new QGridLayout(&area);
    QHash<QString, QWidget*> byName;
};

}  // namespace

class TradeFieldsTest : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void eachWindowPlacesItsFieldsApartUnderTheirOwnNames() {
        for (TradeForm form : {TradeForm::Invoice, TradeForm::Bill}) {
            const QString which =
                form == TradeForm::Invoice ? QStringLiteral("invoice") : QStringLiteral("bill");
            TradeFields fields;
            QSet<QString> names;
            for (bool header : {true, false}) {
                const QList<kit::FieldPlace> places =
                    header ? tradeHeaderFields(fields, form) : tradeFooterFields(fields, form);
                QVERIFY2(!places.isEmpty(), qPrintable(which));
                Placed p;
                const QHash<QString, QWidget*> placed = kit::placeFields(&p.area, p.layout, places);
                // Every cell holds one widget at the most.
                QHash<QPair<int, int>, QString> taken;
                for (int i = 0; i < p.layout->count(); ++i) {
                    int row = 0, column = 0, rows = 0, columns = 0;
                    p.layout->getItemPosition(i, &row, &column, &rows, &columns);
                    const QString name = p.layout->itemAt(i)->widget()->objectName();
                    for (int r = row; r < row + rows; ++r)
                        for (int c = column; c < column + columns; ++c) {
                            const QString here = which + QStringLiteral(" %1,%2: %3 over %4")
                                                             .arg(r)
                                                             .arg(c)
                                                             .arg(name, taken.value({r, c}));
                            QVERIFY2(!taken.contains({r, c}), qPrintable(here));
                            taken.insert({r, c}, name);
                        }
                }
                for (const kit::FieldPlace& f : places) {
                    if (f.name.isEmpty()) continue;
                    QVERIFY2(!names.contains(f.name),
                             qPrintable(which + QLatin1Char(' ') + f.name));
                    names.insert(f.name);
                    QVERIFY(placed.value(f.name));
                }
            }
            // What the trade window reads, shows and checks for both kinds.
            for (QWidget* w : std::initializer_list<QWidget*>{
                     fields.TxtParty, fields.CboParty, fields.TxtCnge, fields.TxtJW,
                     fields.TxtColor, fields.cmbChptNo, fields.CboExGood, fields.CmbSTaxType,
                     fields.TxtDestination, fields.txtVehNo, fields.txtTransIns, fields.TxtRound,
                     fields.LblGross, fields.LblNet, fields.ChkUpStk, fields.lblNote})
                QVERIFY2(w, qPrintable(which));
        }
    }

    // The boxes of limited length take no more characters than the window
    // lets them, in each window its own limit; the number fields' limits
    // come with them.
    void eachWindowLimitsItsBoxes() {
        struct Row {
            TradeForm form;
            const char* name;
            int length;
        };
        const Row rows[] = {
            {TradeForm::Invoice, "TxtDocPrefix", 20}, {TradeForm::Invoice, "TxtDocNo", 8},
            {TradeForm::Invoice, "TxtOrderNo", 30},   {TradeForm::Invoice, "TxtDcNo", 20},
            {TradeForm::Invoice, "txtLRNo", 20},      {TradeForm::Invoice, "txtVehNo", 20},
            {TradeForm::Invoice, "TxtJW", 50},        {TradeForm::Invoice, "txtCustOrdNo", 20},
            {TradeForm::Invoice, "txtAddRmk", 50},    {TradeForm::Invoice, "TxtColor", 32767},
            {TradeForm::Bill, "TxtDocPrefix", 20},    {TradeForm::Bill, "TxtDocNo", 8},
            {TradeForm::Bill, "TxtOrderNo", 12},      {TradeForm::Bill, "TxtGRNNo", 20},
            {TradeForm::Bill, "txtLRNo", 20},         {TradeForm::Bill, "txtVehNo", 20},
            {TradeForm::Bill, "TxtJW", 50},           {TradeForm::Bill, "TxtColor", 32767},
        };
        for (TradeForm form : {TradeForm::Invoice, TradeForm::Bill}) {
            TradeFields fields;
            NumberFieldNames names;
            names.numberLength = 8;
            Placed p;
            const QHash<QString, QWidget*> placed = kit::placeFields(
                &p.area, p.layout,
                numberFields(names, &fields.TxtDocPrefix, &fields.TxtDocNo, &fields.DTPDate,
                             &fields.TxtDueDays, &fields.DTPDueDate) +
                    tradeHeaderFields(fields, form) + tradeFooterFields(fields, form));
            for (const Row& r : rows) {
                if (r.form != form) continue;
                auto* box = qobject_cast<QLineEdit*>(placed.value(QString::fromLatin1(r.name)));
                QVERIFY2(box, r.name);
                QCOMPARE(box->maxLength(), r.length);
            }
        }
    }
};

HALCYRA_SCREEN_TEST(TradeFieldsTest)
#include "trade_fields_test.moc"

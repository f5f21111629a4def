/*
 * Builds a dialog of tick boxes from tax::columnOptionBoxes(), fills it from the stored choice and
 * writes the choice back on OK. The constructor creates the controls and then calls load(); ok()
 * gathers them into a TaxColumnChoice and closes the dialog only after a successful save. The
 * boxes hash, keyed by column, links the two directions.
 */
#include "tax/col_options_screen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/positional_text.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "platform/control_kit.h"
#include "platform/prompter.h"
#include "tax/tax_columns.h"
#include "tax/tax_summary.h"

namespace hal {

namespace {

constexpr int kBoxesPerRow = 4;

}  // namespace

frmColOptions::frmColOptions(Session& session, const QString& strReport, int intDecide,
                             QWidget* parent)
    : QDialog(parent), session_(session), strReport_(strReport), intDecide_(intDecide) {
    setObjectName(QStringLiteral("frmColOptions"));
    setWindowTitle(QStringLiteral("Customize Coloumns"));
    kit::place(this, 1500, 1300, 12480, 6975);

    frameDetail = kit::named<QGroupBox>(this, QStringLiteral("frameDetail"), QString());
    auto* main = new QGridLayout;
    auto* detail = new QGridLayout(frameDetail);
    int mainCount = 0;
    int detailCount = 0;
    for (const tax::ColumnOptionBox& b : tax::columnOptionBoxes()) {
        // A detail box is a child of frameDetail, so hiding the frame in load() hides it too,
        // while ok() still reads its tick.
        QWidget* parentWidget = b.detailFrame ? static_cast<QWidget*>(frameDetail) : this;
        QCheckBox* box = kit::check(parentWidget, b.control, b.caption);
        boxes.insert(b.column, box);
        // Each grid has its own counter, so both fill without gaps: the sixth box of a grid (count
        // 5) lands in row 1, column 1.
        int& count = b.detailFrame ? detailCount : mainCount;
        (b.detailFrame ? detail : main)->addWidget(box, count / kBoxesPerRow, count % kBoxesPerRow);
        ++count;
    }
    auto* rates = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        txtTax[i] = kit::textBox(this, QStringLiteral("txtTax%1").arg(i + 1));
        rates->addWidget(txtTax[i]);
    }
    ChkAll = kit::check(this, QStringLiteral("ChkAll"), QStringLiteral("Select All"));
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ChkAll);
    bottom->addStretch(1);
    bottom->addWidget(cmdOk);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(main);
    layout->addLayout(rates);
    layout->addWidget(frameDetail);
    layout->addLayout(bottom);

    // Only ticking acts: it ticks the hidden boxes as well. Clearing Select All leaves the boxes
    // as they are.
    connect(ChkAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) return;
        for (QCheckBox* box : std::as_const(boxes)) box->setChecked(true);
        cmdOk->setFocus();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmColOptions::ok);
    // Must come last, since load() sets boxes, rate fields and the frame created above.
    load();
}

void frmColOptions::load() {
    frameDetail->setVisible(intDecide_ != 1);
    const std::optional<tax::TaxColumnChoice> stored =
        shownRead(appPrompter(), [&](WriteResult& st) {
            return tax::ReadTaxDetails(session_.cnDat2, QStringLiteral("(Loading) "), st);
        });
    // Without a stored choice the boxes stay unticked and the rates blank; the fixed columns below
    // are set either way.
    if (stored) {
        for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
            it.value()->setChecked(stored->chosen(it.key()));
        for (int i = 0; i < 4; ++i) txtTax[i]->setText(tax::rateText(stored->rates[size_t(i)]));
    }
    // The date and the number always head the reports.
    for (const char* column : {"DocDate", "BillNo"}) {
        // The lookup gives a null pointer for an unknown key, so columnOptionBoxes() must keep
        // supplying the columns named in these two loops.
        QCheckBox* box = boxes.value(QString::fromLatin1(column));
        box->setChecked(true);
        box->setEnabled(false);
    }
    const bool purchase = strReport_ == QLatin1String("Purchase");
    for (const char* column : {"BillNoNew", "BillDate"}) {
        QCheckBox* box = boxes.value(QString::fromLatin1(column));
        // Outside "Purchase" the hidden box keeps its loaded tick, and ok() stores that again.
        box->setVisible(purchase);
        if (purchase) {
            box->setChecked(true);
            box->setEnabled(false);
        }
    }
}

void frmColOptions::ok() {
    tax::TaxColumnChoice choice;
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it)
        choice.set(it.key(), it.value()->isChecked() ? 1 : 0);
    for (int i = 0; i < 4; ++i) choice.rates[size_t(i)] = postext::valueOf(txtTax[i]->text());
    const WriteResult saved = tax::SaveTaxDetails(session_.cnDat2, choice);
    // On a failed save the dialog stays open with the choices intact, so the user can try again.
    if (!saved) {
        appPrompter().message(
            QStringLiteral("(Saving) ") + QString::number(saved.error.number) + QLatin1Char(' ') +
                (saved.error.description.isEmpty() ? saved.message() : saved.error.description),
            tax::kTaxReportTitle, MsgIcon::Information);
        return;
    }
    accept();
}

}  // namespace hal

#include "moc_col_options_screen.cpp"

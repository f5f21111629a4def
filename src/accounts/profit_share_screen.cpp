#include "accounts/profit_share_screen.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "platform/sql_functions.h"

namespace hal {

namespace {

enum Column { kSr, kName, kShare, kId, kColumns };

// The share editor takes digits and the decimal point only.
class ShareDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = qobject_cast<QLineEdit*>(
            QStyledItemDelegate::createEditor(parent, option, index));
        if (editor) {
            editor->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.]*")), editor));
            setControlTag(editor, QStringLiteral("NOENTER"));
        }
        return editor;
    }
    // An empty editor leaves the cell as it was.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (text.isEmpty()) return;
        model->setData(index, FormatAmount(accessVal(text), 2));
    }
};

QTableWidgetItem* cell(const QString& text, bool editable = false) {
    auto* item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

}  // namespace

FrmProfitShrDist::FrmProfitShrDist(const QList<ProfitShare>& shares, QWidget* parent)
    : QDialog(parent), shares_(shares) {
    setObjectName(QStringLiteral("FrmProfitShrDist"));
    setWindowTitle(QStringLiteral("Profit Share Distribution"));
    Fg = kit::grid(this, QStringLiteral("Fg"), 0, kColumns);
    Fg->setHorizontalHeaderLabels(
        {QStringLiteral("Sr."), QStringLiteral("Account Name"), QStringLiteral("Share"), {}});
    Fg->setColumnHidden(kId, true);
    Fg->setItemDelegateForColumn(kShare, new ShareDelegate(Fg));
    Fg->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed);
    Fg->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
    LblNet = kit::label(this, QStringLiteral("LblNet"));
    LblNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    cmdClose = kit::button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("Total"), this));
    foot->addWidget(LblNet);
    foot->addStretch();
    foot->addWidget(CmdSave);
    foot->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Fg);
    layout->addLayout(foot);
    resize(kit::twips(7000), kit::twips(4500));

    connect(Fg, &QTableWidget::cellChanged, this, [this](int, int column) {
        if (column == kShare) showTotal();
    });
    connect(CmdSave, &QPushButton::clicked, this, [this] {
        if (!CheckShareTotal()) return;
        saved_ = true;
        leaving_ = true;
        accept();
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (!CheckShareTotal()) return;
        leaving_ = true;
        QDialog::reject();
    });
    LoadProfitShares();
}

void FrmProfitShrDist::LoadProfitShares() {
    const QSignalBlocker block(Fg);
    Fg->setRowCount(0);
    for (const ProfitShare& s : shares_) {
        const int row = Fg->rowCount();
        Fg->insertRow(row);
        Fg->setItem(row, kSr, cell(QString::number(row + 1)));
        Fg->setItem(row, kName, cell(s.name));
        QTableWidgetItem* share = cell(FormatAmount(s.share, 2), true);
        share->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Fg->setItem(row, kShare, share);
        Fg->setItem(row, kId, cell(QString::number(s.actId)));
    }
    // The blank row at the end takes no share.
    const int blank = Fg->rowCount();
    Fg->insertRow(blank);
    for (int c = 0; c < kColumns; ++c) Fg->setItem(blank, c, cell({}));
    showTotal();
    if (!shares_.isEmpty()) Fg->setCurrentCell(0, kShare);
}

QList<ProfitShare> FrmProfitShrDist::shares() const {
    QList<ProfitShare> out = shares_;
    for (int row = 0; row < out.size(); ++row)
        out[row].share = accessVal(Fg->item(row, kShare)->text());
    return out;
}

void FrmProfitShrDist::setShare(int row, const QString& typed) {
    if (row < 0 || row >= shares_.size() || typed.isEmpty()) return;
    Fg->item(row, kShare)->setText(FormatAmount(accessVal(typed), 2));
    if (row + 1 < Fg->rowCount()) Fg->setCurrentCell(row + 1, kShare);
}

void FrmProfitShrDist::showTotal() {
    LblNet->setText(ShareTotal(shares()).toString());
}

bool FrmProfitShrDist::CheckShareTotal() {
    if (const std::optional<UserMessage> m = hal::CheckShareTotal(shares())) {
        m->showOn(appPrompter());
        Fg->setFocus();
        return false;
    }
    return true;
}

// Escape and the close box check the total as Close does; a wrong total
// keeps the window open.
void FrmProfitShrDist::reject() {
    if (!CheckShareTotal()) return;
    leaving_ = true;
    QDialog::reject();
}

void FrmProfitShrDist::closeEvent(QCloseEvent* event) {
    if (leaving_ || CheckShareTotal()) {
        leaving_ = true;
        event->accept();
        return;
    }
    event->ignore();
}

}  // namespace hal

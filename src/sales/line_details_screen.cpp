#include "sales/line_details_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/control_kit.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"

namespace hal {
namespace {

constexpr int kDetailColumn = 1;
constexpr int kFieldName = 1, kFieldValue = 2, kFieldId = 3;

QString padded(const QString& title, int width) {
    return title.leftJustified(width, QLatin1Char(' '));
}

// Enter on an empty row (no editor open) leaves the grid for the buttons,
// so that the keyboard reaches "&Ok" once the lines are typed.
class LeaveOnEmptyRow : public QObject {
  public:
    LeaveOnEmptyRow(EntryGrid* grid, QWidget* next, std::function<bool(int row)> empty)
        : QObject(grid), grid_(grid), next_(next), empty_(std::move(empty)) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != grid_ || event->type() != QEvent::KeyPress || grid_->editor()) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = grid_->currentIndex().row();
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || row < 0 || !empty_(row))
            return false;
        next_->setFocus(Qt::TabFocusReason);
        return true;
    }

  private:
    EntryGrid* grid_;
    QWidget* next_;
    std::function<bool(int row)> empty_;
};

// The titles' padding gives the columns their widths relative to one
// another; the dialog is narrower than those widths in this font, so once
// the grid is shown the shown columns shrink alike until all of them fit
// (the field names stay in sight beside their values).
class FitColumnsWhenShown : public QObject {
  public:
    explicit FitColumnsWhenShown(EntryGrid* grid) : QObject(grid), grid_(grid) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_ && event->type() == QEvent::Show && !fitted_) {
            fitted_ = true;
            fit();
        }
        return false;
    }

  private:
    int shownWidth() const {
        int total = 0;
        for (int c = 0; c < grid_->model()->columnCount(); ++c)
            if (!grid_->isColumnHidden(c)) total += grid_->columnWidth(c);
        return total;
    }
    void fit() {
        const int total = shownWidth();
        const int room = grid_->viewport()->width();
        if (total <= room || total <= 0) return;
        int widest = -1;
        for (int c = 0; c < grid_->model()->columnCount(); ++c) {
            if (grid_->isColumnHidden(c)) continue;
            grid_->setColumnWidth(c, grid_->columnWidth(c) * room / total);
            if (widest < 0 || grid_->columnWidth(c) > grid_->columnWidth(widest)) widest = c;
        }
        // A column kept at its least width leaves the rest to the widest.
        const int over = shownWidth() - room;
        if (over > 0) grid_->setColumnWidth(widest, grid_->columnWidth(widest) - over);
    }

    EntryGrid* grid_;
    bool fitted_ = false;
};

// The grid, then "&Ok" and "C&lose" under it.
EntryGrid* layOut(QDialog* dialog, QPushButton*& ok, QPushButton*& close) {
    auto* layout = new QVBoxLayout(dialog);
    auto* grid = new EntryGrid(dialog);
    grid->setObjectName(QStringLiteral("Fg"));
    setControlTag(grid, QStringLiteral("NOENTER"));
    layout->addWidget(grid);
    auto* buttons = new QHBoxLayout;
    ok = kit::button(dialog, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    close = kit::button(dialog, QStringLiteral("CmdClose"), QStringLiteral("C&lose"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    // Escape and the close box over lines not handed back ask first; Close
    // drops them unasked.
    markSaveCommand(ok);
    guardUnsavedWork(dialog);
    dialog->setWindowTitle(QStringLiteral("Extra Product Details"));
    new FitColumnsWhenShown(grid);
    return grid;
}

}  // namespace

// --- frmPrdDet

frmPrdDet::frmPrdDet(const QStringList& details, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrdDet"));
    Fg_ = layOut(this, CmdOk_, CmdClose_);
    resize(kit::twipsSize(5490, 5385));
    move(kit::twipsPoint(4000, 2700));
    Fg_->setFormatString(QStringLiteral("Sr.|") + padded(QStringLiteral("Product Details"), 93));
    Fg_->setColumnKind(kDetailColumn, CellKind::Text);
    Fg_->setEditorName(kDetailColumn, QStringLiteral("txtGrid"));
    Fg_->commitCheck = [this](int row, int, QString& text) { return CommitDetail(row, text); };
    new LeaveOnEmptyRow(Fg_, CmdOk_,
                        [this](int row) { return Fg_->text(row, kDetailColumn).isEmpty(); });
    LoadDetails(details);
}

void frmPrdDet::LoadDetails(const QStringList& details) {
    Fg_->setRows(int(details.size()) + 1);
    for (int i = 0; i < details.size(); ++i) Fg_->setText(i, kDetailColumn, details[i]);
    Fg_->placeCursor(0, kDetailColumn);
}

CommitAnswer frmPrdDet::CommitDetail(int row, QString& text) {
    if (!text.isEmpty()) return CommitAnswer::Write;
    // An emptied line goes and the lines below move up; on the empty last
    // row an empty text does nothing.
    if (row < Fg_->rows() - 1) Fg_->removeGridRow(row);
    return CommitAnswer::Stay;
}

QStringList frmPrdDet::details() const {
    QStringList out;
    for (int r = 0; r < Fg_->rows(); ++r) {
        const QString text = Fg_->text(r, kDetailColumn);
        if (!text.isEmpty()) out << text;
    }
    return out;
}

// --- frmPrdDetExtra

frmPrdDetExtra::frmPrdDetExtra(const QList<sales::ExtraField>& fields,
                               const QMap<long long, sales::InvoiceFieldValue>& values,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmPrdDetExtra"));
    Fg_ = layOut(this, CmdOk_, CmdClose_);
    resize(kit::twipsSize(6540, 5385));
    move(kit::twipsPoint(4000, 2700));
    Fg_->setFormatString(QStringLiteral("Sr.|") + padded(QStringLiteral("Field Name"), 45) +
                         QLatin1Char('|') + padded(QStringLiteral("Field Value"), 63) +
                         QLatin1Char('|'));
    Fg_->setColumnKind(kFieldName, CellKind::Locked);
    Fg_->setColumnKind(kFieldValue, CellKind::Text);
    Fg_->setColumnKind(kFieldId, CellKind::Locked);
    Fg_->setColumnHidden(kFieldId, true);
    Fg_->setEditorName(kFieldValue, QStringLiteral("txtGrid"));
    Fg_->setKeepsEmptyLastRow(false);
    // Enter walks from a field's name to its value, and down the values.
    Fg_->setEnterGoesDownAtRowEnd(true);
    // The empty last row names no field: nothing typed there could be kept.
    Fg_->cellEditing = [this](int row, int column) {
        CellEditing e;
        e.kind = column == kFieldValue && !Fg_->text(row, kFieldId).isEmpty() ? CellKind::Text
                                                                              : CellKind::Locked;
        return e;
    };
    Fg_->commitCheck = [this](int row, int, QString& text) { return CommitFieldValue(row, text); };
    new LeaveOnEmptyRow(Fg_, CmdOk_, [this](int row) {
        return Fg_->text(row, kFieldName).isEmpty() && Fg_->text(row, kFieldValue).isEmpty();
    });

    Fg_->setRows(int(fields.size()) + 1);
    for (int i = 0; i < fields.size(); ++i) {
        Fg_->setText(i, kFieldName, fields[i].name);
        Fg_->setText(i, kFieldId, QString::number(fields[i].fldId));
        Fg_->setText(i, kFieldValue, values.value(fields[i].fldId).value);
    }
    Fg_->placeCursor(0, kFieldValue);
}

CommitAnswer frmPrdDetExtra::CommitFieldValue(int row, QString& text) {
    Fg_->setText(row, kFieldValue, text);
    // A value taken goes on down to the next field's; an emptied one stays.
    if (!text.isEmpty() && row + 1 < Fg_->rows()) Fg_->placeCursor(row + 1, kFieldValue);
    return CommitAnswer::Stay;
}

QMap<long long, sales::InvoiceFieldValue> frmPrdDetExtra::values() const {
    QMap<long long, sales::InvoiceFieldValue> out;
    for (int r = 0; r < Fg_->rows(); ++r) {
        const QString id = Fg_->text(r, kFieldId);
        if (id.isEmpty()) continue;
        // An empty value is kept as an empty text, and so is the document
        // type the dialog writes.
        QString value = Fg_->text(r, kFieldValue);
        if (value.isNull()) value = QStringLiteral("");
        out.insert(id.toLongLong(), sales::InvoiceFieldValue{value, QStringLiteral("")});
    }
    return out;
}

}  // namespace hal

#include "moc_line_details_screen.cpp"

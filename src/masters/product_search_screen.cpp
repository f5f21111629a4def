/*
 * Runs the product search window in its three kinds and the small dialog that asks for a product
 * sub group. Searches start when a pattern or supplier box is left, or from the two Show buttons,
 * and they meet in showHits, which replaces the list and resets current_. Leaving a box goes
 * through eventFilter to a check that may refuse the entry and ask the focus back. The answer is
 * gathered in chosen_ just before the dialog is accepted, so it is to be read after the window
 * closes.
 */
#include "masters/product_search_screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTreeWidget>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/master_messages.h"
#include "masters/product_entry.h"
#include "masters/product_parts.h"
#include "masters/product_search.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// The hidden list column that carries the product id as text; the answer is read back from it, so
// it must match the order of the texts given to each row in showHits.
constexpr int kIdColumn = 2;

QString formName(ProductSearchKind kind) {
    switch (kind) {
        case ProductSearchKind::Single:
            return QStringLiteral("frmSrchPrd");
        case ProductSearchKind::Multi:
            return QStringLiteral("frmSrchMultiPrd");
        case ProductSearchKind::All:
            break;
    }
    return QStringLiteral("frmSrchPrdAll");
}

// The pattern boxes' key filter: no apostrophe; "*" only into an empty box
// (wherever the cursor stands in a filled one); "?" never with "*";
// nothing after a "*" that follows text.
bool patternKeyRefused(const QLineEdit* box, const QKeyEvent* key) {
    // Enter, Backspace and similar keys carry no single printable character, so they pass and a
    // full box can still be edited or left.
    const QString t = key->text();
    if (t.size() != 1 || !t.at(0).isPrint()) return false;
    const QChar c = t.at(0);
    const QString text = box->text();
    if (c == QLatin1Char('\'')) return true;
    // An index above 0 means that text stands before the star. In "ab*" each further printable key
    // is refused, while "*ab" has its star at index 0 and goes on taking letters.
    if (text.indexOf(QLatin1Char('*')) > 0) return true;
    if (c == QLatin1Char('*')) return !text.isEmpty();
    if (c == QLatin1Char('?')) return text.contains(QLatin1Char('*'));
    return false;
}

// A box left for another control runs its search or look-up; one left by a
// click on Cancel, which gives the window up, runs nothing, so that no
// refusal's message takes the click. Enter or Tab onto Cancel still leave
// the box as for any control: Enter from the search text moves there while
// nothing else is open yet.
bool leftForGood(QEvent* event, const QWidget* cancel) {
    if (event->type() != QEvent::FocusOut) return false;
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Qt has already set the new focus widget when it sends FocusOut, so this test sees where the
    // click went.
    if (reason == Qt::MouseFocusReason && QApplication::focusWidget() == cancel) return false;
    // Opening a drop-down list or switching to another window is not leaving the box. Focus
    // changes made while a refused box is getting its focus back do not count either, or the same
    // refusal could come up again.
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
           !takingFocusBack();
}

}  // namespace

ProductSearchWindow::ProductSearchWindow(Session& session, ProductSearchKind kind, QWidget* parent)
    : QDialog(parent), session_(session), kind_(kind) {
    setObjectName(formName(kind));
    setWindowTitle(QStringLiteral("Search Product"));
    // Each window opens at its own place on the screen, not centred on its
    // opener.
    if (kind == ProductSearchKind::Single)
        kit::place(this, 2500, 1000, 7905, 6810);
    else
        kit::place(this, 0, 1100, 11910, 7005);

    optName = kit::option(this, QStringLiteral("optPrdSel0"), QStringLiteral("Product &Name"));
    optCode = kit::option(this, QStringLiteral("optPrdSel1"), QStringLiteral("Product &Code"));
    optName->setChecked(true);
    txtPrdName = kit::textBox(this, QStringLiteral("txtPrdName"));
    TxtPrdCode = kit::textBox(this, QStringLiteral("TxtPrdCode"));
    // The option was checked before its toggled signal is connected further down, so that handler
    // has not run and the code box must be disabled by hand to match.
    TxtPrdCode->setEnabled(false);
    auto* hint = new QLabel(
        QStringLiteral("Type * in start & type some text, then press ENTER key, this will search "
                       "products containing the text you typed. Type numbers of ? in start, & "
                       "type some text, then press ENTER key, this will search the products by "
                       "matching the text you typed from the position, after numbers of ? you "
                       "typed."),
        this);
    hint->setWordWrap(true);
    lvwPrd = kit::list(this, QStringLiteral("lvwPrd"),
                       {QStringLiteral("Product Code"), QStringLiteral("Product Name"),
                        QStringLiteral("Product Id ")});
    lvwPrd->setColumnHidden(kIdColumn, true);
    kit::drawGridLines(lvwPrd);
    // The name keeps its width: the hidden id column after it takes no room.
    lvwPrd->header()->setStretchLastSection(false);
    const bool single = kind == ProductSearchKind::Single;
    lvwPrd->setColumnWidth(0, kit::twips(single ? 1500 : 1200));
    lvwPrd->setColumnWidth(1, kit::twips(single ? 5400 : 4000));
    // A click on a column title sorts the list by that column, ascending.
    lvwPrd->header()->setSectionsClickable(true);
    connect(lvwPrd->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { lvwPrd->sortItems(column, Qt::AscendingOrder); });
    // Selected rows and ticked rows are separate things: ok() collects the ticks, not the
    // selection.
    if (kind == ProductSearchKind::Multi)
        lvwPrd->setSelectionMode(QAbstractItemView::MultiSelection);
    cmdOk = kit::button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    cmdCancel = kit::button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    // These kinds open with nothing listed, so list and Ok wait for showHits to find a product.
    // The single search leaves both enabled from the start.
    if (kind != ProductSearchKind::Single) {
        lvwPrd->setEnabled(false);
        cmdOk->setEnabled(false);
    }

    auto* main = new QVBoxLayout(this);
    auto* pattern = new QGridLayout;
    pattern->addWidget(optName, 0, 0);
    pattern->addWidget(txtPrdName, 0, 1);
    pattern->addWidget(optCode, 1, 0);
    pattern->addWidget(TxtPrdCode, 1, 1);
    pattern->addWidget(hint, 2, 0, 1, 2);
    main->addLayout(pattern);
    // This must come after the main layout is created, because buildFinders adds its row to
    // layout(), and before the buttons are laid out, because it creates chkSelectAll for the Multi
    // kind.
    if (kind != ProductSearchKind::Single) buildFinders();
    main->addWidget(lvwPrd, 1);
    auto* buttons = new QHBoxLayout;
    if (chkSelectAll) buttons->addWidget(chkSelectAll);
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    main->addLayout(buttons);

    for (QLineEdit* box : {txtPrdName, TxtPrdCode}) box->installEventFilter(this);
    // One connection serves both boxes: the two options exclude each other, so choosing the code
    // option switches this one off and the handler runs with false.
    connect(optName, &QRadioButton::toggled, this, [this](bool on) {
        txtPrdName->setEnabled(on);
        TxtPrdCode->setEnabled(!on);
    });
    // Clearing the list can report a null row, which is passed over here; showHits sets current_
    // itself after a clear.
    connect(lvwPrd, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) current_ = item->text(kIdColumn).toLongLong();
    });
    // The single search answers with Enter in the list alone; the others
    // with a double-click too.
    if (kind == ProductSearchKind::Single)
        lvwPrd->installEventFilter(this);
    else
        connect(lvwPrd, &QTreeWidget::itemActivated, this, [this] { answerRow(); });
    setControlTag(lvwPrd, QStringLiteral("NOENTER"));
    connect(cmdOk, &QPushButton::clicked, this, &ProductSearchWindow::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &ProductSearchWindow::cancel);
    // A button pressed by its letter leaves the box as Tab would: a box
    // whose search or look-up refuses keeps the focus and the button waits.
    buttonLettersBeforeMenus(this);
    // The focus is set last, when the filters are installed and the name box is enabled.
    txtPrdName->setFocus();
}

// Builds the finders by name parts, supplier and extra fields for the Multi and All kinds. The
// controls only gather values: the part ids are settled in partLeft, the supplier in supplierLeft,
// and the field values are read from the grid when its Show button is pressed.
void ProductSearchWindow::buildFinders() {
    auto* parts =
        kit::named<QGroupBox>(this, QStringLiteral("fraParts"), QStringLiteral("Product Parts"));
    auto* partsLayout = new QGridLayout(parts);
    const PartCaptionTexts designTexts = {QStringLiteral("Unit"), QStringLiteral("Type"),
                                          QStringLiteral("Min Level"), QStringLiteral("Record"),
                                          QStringLiteral("Max Level")};
    const PartCaptionTexts caps = shownRead(appPrompter(), [&](WriteResult& told) {
        return PartHeadings(session_, designTexts, told);
    });
    // The arrays count from 0 and the parts from 1: index 0 is lbl1 and cmbPrd1, reads the values
    // of part 1 and ends up in the PrdId1 condition of the search.
    for (int k = 0; k < 5; ++k) {
        lbl[k] = kit::label(parts, QStringLiteral("lbl%1").arg(k + 1), caps[k]);
        cmbPrd[k] = kit::combo(parts, QStringLiteral("cmbPrd%1").arg(k + 1));
        cmbPrd[k]->setEditable(true);
        cmbPrd[k]->setInsertPolicy(QComboBox::NoInsert);
        kit::refuseApostrophe(cmbPrd[k]->lineEdit());
        dropDownOnFocus(cmbPrd[k]);
        for (const PartValue& v : ReadPartValues(session_, k + 1)) cmbPrd[k]->addItem(v.name, v.id);
        // A combo box selects its first item when it is filled, so the selection is removed;
        // otherwise a value nobody chose would take part in the search.
        cmbPrd[k]->setCurrentIndex(-1);
        // An editable combo box takes the focus on behalf of its inner line edit, so the filter
        // belongs on the combo itself to see its FocusOut.
        cmbPrd[k]->installEventFilter(this);
        partsLayout->addWidget(lbl[k], 0, k);
        partsLayout->addWidget(cmbPrd[k], 1, k);
    }
    cmdShow1 = kit::button(parts, QStringLiteral("cmdShow1"), QStringLiteral("Show"));
    // Show stays disabled until partLeft has found an id for at least one part.
    cmdShow1->setEnabled(false);
    partsLayout->addWidget(cmdShow1, 1, 5);

    auto* source =
        kit::named<QGroupBox>(this, QStringLiteral("fraSource"), QStringLiteral("Product Source"));
    auto* sourceLayout = new QHBoxLayout(source);
    txtPrdSrc = kit::textBox(source, QStringLiteral("txtPrdSrc"));
    cmbPrdSrc = kit::combo(source, QStringLiteral("cmbPrdSrc"));
    cmbPrdSrc->setEditable(true);
    cmbPrdSrc->setInsertPolicy(QComboBox::NoInsert);
    dropDownOnFocus(cmbPrdSrc);
    for (const SupplierAccount& a : ReadSupplierAccounts(session_))
        cmbPrdSrc->addItem(a.name, a.actId);
    // As with the parts, no supplier is chosen until the user picks or types one.
    cmbPrdSrc->setCurrentIndex(-1);
    selectAllOnFocus(txtPrdSrc);
    txtPrdSrc->installEventFilter(this);
    cmbPrdSrc->installEventFilter(this);
    sourceLayout->addWidget(txtPrdSrc);
    sourceLayout->addWidget(cmbPrdSrc, 1);

    auto* fields =
        kit::named<QGroupBox>(this, QStringLiteral("fraFields"), QStringLiteral("Extra Filelds"));
    auto* fieldsLayout = new QVBoxLayout(fields);
    Fg = kit::named<EntryGrid>(fields, QStringLiteral("Fg"));
    // The name and value columns share the frame's width, so that the value
    // typed stays in sight beside its field's name.
    Fg->setFormatString(QStringLiteral("Sr.|Extra Field     |value           |PrdFldId|FldValid"));
    // Columns 3 and 4 stay hidden but are read by the code: column 3 gives the field id for the
    // search and column 4 decides which keys the value cell takes.
    Fg->setColumnHidden(3, true);
    Fg->setColumnHidden(4, true);
    Fg->setEditorName(2, QStringLiteral("txtGrid"));
    Fg->setKeepsEmptyLastRow(false);
    Fg->setMoveAfterCommit(false);
    // A row for each field: Enter past the value goes back to its name.
    Fg->setEnterWrapsToNextRow(false);
    // The search for several products keeps Enter in the grid; the search
    // of all products moves on to the next control, as on a box.
    if (kind_ != ProductSearchKind::Multi) Fg->enterLeaves = [](int, int) { return true; };
    Fg->cellEditing = [this](int row, int column) {
        // The kind of the row's field decides the editor: 0 and 1 take free text, 2 and 3 digits
        // with point and slash, 4 also plus, minus and comma. A row with another kind is locked,
        // as is each column but the value.
        const QString k = Fg->text(row, 4);
        if (column != 2) return CellEditing{CellKind::Locked, {}, {}, 0};
        if (k == QLatin1String("0") || k == QLatin1String("1"))
            return CellEditing{CellKind::Text, {}, {}, 0};
        // A searched-for number is taken as typed, key by key ("1/2" too):
        // the search reads it, not the editor.
        const auto number = [](const QString& accepts) {
            CellEditing e{CellKind::Numeric, accepts, QStringLiteral("+,-./0123456789"), 0};
            e.holdsFigure = false;
            return e;
        };
        if (k == QLatin1String("2") || k == QLatin1String("3"))
            return number(QStringLiteral("./0123456789"));
        if (k == QLatin1String("4")) return number(QStringLiteral("+,-./0123456789"));
        return CellEditing{CellKind::Locked, {}, {}, 0};
    };
    const QList<ExtraFieldValue> extra = ReadExtraFields(session_);
    // The rows are made before they are filled, one for each extra field, so the row number in the
    // grid equals the index in the list read.
    Fg->setRows(int(extra.size()));
    for (int r = 0; r < extra.size(); ++r) {
        Fg->setText(r, 1, extra[r].name);
        Fg->setText(r, 3, QString::number(extra[r].fieldId));
        Fg->setText(r, 4, extra[r].kind);
    }
    cmdShow2 = kit::button(fields, QStringLiteral("cmdShow2"), QStringLiteral("Show"));
    fieldsLayout->addWidget(Fg);
    fieldsLayout->addWidget(cmdShow2);

    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(parts);
    left->addWidget(source);
    row->addLayout(left, 1);
    row->addWidget(fields, 1);
    if (kind_ == ProductSearchKind::Multi) {
        chkSelectAll =
            kit::check(this, QStringLiteral("chkSelectAll"), QStringLiteral("&Select All"));
        // clicked is sent for the user's own click and not for a state set by code. The box's new
        // state is copied to each listed row, so clearing it also removes ticks made one by one.
        connect(chkSelectAll, &QCheckBox::clicked, this, [this] {
            const Qt::CheckState s = chkSelectAll->checkState();
            for (int i = 0; i < lvwPrd->topLevelItemCount(); ++i)
                lvwPrd->topLevelItem(i)->setCheckState(0, s);
        });
    }
    // partIds_ is brought up to date as each part list is left, so the search reads the stored ids
    // and not the texts in the lists.
    connect(cmdShow1, &QPushButton::clicked, this,
            [this] { showHits(SearchProductsByParts(session_, partIds_), true); });
    connect(cmdShow2, &QPushButton::clicked, this, [this] {
        QList<QPair<long long, QString>> values;
        // Rows with no value are passed on as well, because the search skips them. If no row has a
        // value, it lists the products that have extra-field values.
        for (int r = 0; r < Fg->rows(); ++r)
            values.append({Fg->text(r, 3).toLongLong(), Fg->text(r, 2)});
        showHits(SearchProductsByFields(session_, values), true);
    });
    // The cast holds because the constructor has already given the window a QVBoxLayout as its
    // main layout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// The single place where keys are refused and left boxes are checked. Returning true swallows the
// event, which happens to Enter in the list and to refused keys. A FocusOut is passed on even
// after a refusal, so that the control can finish its own handling.
bool ProductSearchWindow::eventFilter(QObject* watched, QEvent* event) {
    // The list is watched in the single search only. Enter is swallowed there, so it gives the
    // answer and does not go on to act elsewhere in the dialog.
    if (watched == lvwPrd) {
        if (event->type() != QEvent::KeyPress || !isEnterKey(static_cast<QKeyEvent*>(event)->key()))
            return QDialog::eventFilter(watched, event);
        answerRow();
        return true;
    }
    // This is null when a combo box is watched, which is why the combo boxes are compared through
    // watched instead.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (event->type() == QEvent::KeyPress && (box == txtPrdName || box == TxtPrdCode))
        return patternKeyRefused(box, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyPress && (box == txtPrdSrc || watched == cmbPrdSrc) &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    if (leftForGood(event, cmdCancel)) {
        if (box == txtPrdName || box == TxtPrdCode) searchText(box);
        // The focus cannot be kept from inside FocusOut, as the move is already under way; a
        // refused control therefore asks for it back afterwards. The supplier controls below do
        // the same.
        for (int k = 0; k < 5; ++k)
            if (watched == cmbPrd[k] && !partLeft(k)) takeFocusBackLater(cmbPrd[k]);
        if (box && box == txtPrdSrc && !supplierLeft(true)) takeFocusBackLater(txtPrdSrc);
        if (watched == cmbPrdSrc && !supplierLeft(false)) takeFocusBackLater(cmbPrdSrc);
    }
    return QDialog::eventFilter(watched, event);
}

void ProductSearchWindow::searchText(QLineEdit* box) {
    // The disabled box belongs to the option not chosen, so its leftover text must not replace the
    // list.
    if (!box->isEnabled()) return;
    QList<ProductHit> hits;
    // In the single search an empty box lists the whole company. In the other kinds it gives
    // NotRun, and the list keeps what another finder put there.
    const PatternSearch r = SearchProductsByText(
        session_, box->text(), box == txtPrdName ? PatternColumn::Name : PatternColumn::Code, &hits,
        kind_ == ProductSearchKind::Single);
    if (r == PatternSearch::BadPattern) {
        appPrompter().message(kBadPatternMessage, masters::kTitleValidationCapital,
                              MsgIcon::Information);
        takeFocusBackLater(box);
        return;
    }
    // Done with no products still goes to showHits, which empties the list; a refused pattern
    // leaves the earlier products in place.
    if (r == PatternSearch::Done) showHits(hits, false);
}

// Replaces the list with the given products. Ticks do not carry over from one search to the next:
// with tickAsSelectAll the rows of the Multi kind start with the state of the Select All box,
// otherwise they start unticked.
void ProductSearchWindow::showHits(const QList<ProductHit>& hits, bool tickAsSelectAll) {
    lvwPrd->clear();
    const bool multi = kind_ == ProductSearchKind::Multi;
    for (const ProductHit& h : hits) {
        // The row is created with the list as its parent, so the list owns it and the clear()
        // above deletes it at the next search.
        auto* item = new kit::ListItem(lvwPrd, {h.code, h.name, QString::number(h.prdId)});
        // Setting a state is what makes a tick box appear, so the other kinds, which have no
        // chkSelectAll, must not come here.
        if (multi)
            item->setCheckState(0, tickAsSelectAll ? chkSelectAll->checkState() : Qt::Unchecked);
    }
    const bool any = !hits.isEmpty();
    lvwPrd->setEnabled(any);
    cmdOk->setEnabled(any);
    // The condition covers both tests: only a search of the Multi or All kind with products takes
    // the first id. The single search gets 0 and reads its row in ok().
    current_ = kind_ != ProductSearchKind::Single && any ? hits.first().prdId : 0;
    if (any) {
        // Signals are held back while the first row is made current, so the row handler does not
        // overwrite the current_ just set.
        const QSignalBlocker block(lvwPrd);
        lvwPrd->setCurrentItem(lvwPrd->topLevelItem(0));
    }
}

// Settles the id of part k from the text in its list, whether typed or picked, and returns false
// when the name is unknown. An empty text is a valid answer meaning no choice, stored as 0, the
// value the search skips.
bool ProductSearchWindow::partLeft(int k) {
    const QString text = cmbPrd[k]->currentText();
    if (text.trimmed().isEmpty()) {
        partIds_[k] = 0;
    } else if (const std::optional<FoundName> f = FindPartValue(session_, k + 1, text)) {
        partIds_[k] = f->id;
    } else {
        // The earlier id is dropped before the message, so a name that is not found cannot leave
        // the previous choice in the search.
        partIds_[k] = 0;
        appPrompter().message(lbl[k]->text() + QStringLiteral(" not found."),
                              masters::kTitleValidationCapital, MsgIcon::Information);
        return false;
    }
    // The button follows all five parts: with ids 0, 12, 0, 0, 0 it is enabled, and clearing the
    // second list disables it again.
    bool any = false;
    for (long long id : partIds_) any = any || id > 0;
    cmdShow1->setEnabled(any);
    return true;
}

// Leaving the supplier code box (byCode) or list; false keeps the focus.
bool ProductSearchWindow::supplierLeft(bool byCode) {
    const QString text = byCode ? txtPrdSrc->text() : cmbPrdSrc->currentText();
    if (text.trimmed().isEmpty()) {
        // Emptying the name drops the supplier as a whole, code and stored id included; setting an
        // invalid QVariant removes the property. An empty code box changes nothing, so the name
        // beside it stays. Neither case touches the product list.
        if (!byCode) {
            txtPrdSrc->clear();
            txtPrdSrc->setProperty("tag", QVariant());
        }
        return true;
    }
    bool exists = false;
    const std::optional<SupplierAccount> a = byCode ? FindSupplierByCode(session_, text, &exists)
                                                    : FindSupplierByName(session_, text, &exists);
    if (!a) {
        appPrompter().message(byCode ? QStringLiteral("Source Code not found.")
                                     : QStringLiteral("Source Name not found."),
                              masters::kTitleValidationCapital, MsgIcon::Information);
        // The message comes up in both cases, but the focus is kept only if the look-up has set
        // exists; otherwise the box may be left with its text.
        return !exists;
    }
    // Code and name are both written from the account found, so the pair agrees whichever box was
    // used. This starts no second look-up, because look-ups run on FocusOut and not on a change of
    // text.
    txtPrdSrc->setText(a->code);
    cmbPrdSrc->setEditText(a->name);
    txtPrdSrc->setProperty("tag", a->actId);
    showHits(SearchProductsBySupplier(session_, a->actId), true);
    return true;
}

// Fills chosen_ and closes the window. The single search takes the row that is current now, or 0
// without one; the other kinds take current_, which showHits and the row handler keep.
void ProductSearchWindow::ok() {
    if (kind_ == ProductSearchKind::Single) {
        QTreeWidgetItem* item = lvwPrd->currentItem();
        chosen_.productId = item ? item->text(kIdColumn).toLongLong() : 0;
    } else {
        chosen_.productId = current_;
    }
    if (kind_ == ProductSearchKind::Multi) {
        // Ticks are read in the order the rows are shown, so sorting by a title also changes the
        // order of the ids. Ticked products 5 and 9 give "5,9", and no ticks give an empty text.
        QList<long long> ids;
        for (int i = 0; i < lvwPrd->topLevelItemCount(); ++i)
            if (lvwPrd->topLevelItem(i)->checkState(0) == Qt::Checked)
                ids << lvwPrd->topLevelItem(i)->text(kIdColumn).toLongLong();
        chosen_.tickedIds = JoinProductIds(ids);
    }
    accept();
}

void ProductSearchWindow::cancel() {
    // The answer is emptied before closing, so that nothing from an earlier Ok in the same window
    // can be read as the result.
    chosen_ = {};
    reject();
}

void ProductSearchWindow::answerRow() {
    QTreeWidgetItem* item = lvwPrd->currentItem();
    // Without a current row the window stays open and chosen_ is unchanged.
    if (!item) return;
    chosen_.productId = item->text(kIdColumn).toLongLong();
    accept();
}

long long ChooseProductSubGroup(Session& session, QWidget* parent) {
    // Kept for the life of the program and shared by all callers, so the next call offers the
    // group chosen last, whatever window asked before.
    static long long lastChoice = 0;
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmZTSelPrdGrp"));
    dialog.setWindowTitle(QStringLiteral("Form1"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(
        new QLabel(QStringLiteral("Select product sub group for newly added product."), &dialog));
    QComboBox* groups = kit::combo(&dialog, QStringLiteral("CboGroup"));
    dropDownOnFocus(groups);
    QSqlQuery q = runQuery(session.cnMst,
                           QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE "
                                          "NewId = ? ORDER BY PrdGrpName"),
                           {session.intSelNewId});
    while (q.next()) groups->addItem(q.value(1).toString(), q.value(0));
    // The remembered group may be missing from this company's list; then findData gives -1 and the
    // first group is offered. With no groups at all the index stays -1 and the result is 0.
    const int last = groups->findData(lastChoice);
    groups->setCurrentIndex(last >= 0 ? last : (groups->count() > 0 ? 0 : -1));
    layout->addWidget(groups);
    QPushButton* ok = kit::button(&dialog, QStringLiteral("cmdOK"), QStringLiteral("&Ok"));
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // The result of exec() is not used: closing the dialog without Ok also returns the group shown
    // at that moment.
    dialog.exec();
    const long long id = groups->currentIndex() < 0 ? 0 : groups->currentData().toLongLong();
    // An empty list returns 0, which must not wipe out the remembered choice.
    if (id > 0) lastChoice = id;
    return id;
}

}  // namespace hal

#include "moc_product_search_screen.cpp"

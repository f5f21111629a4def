/*
 * Runs the entry window for one product: part boxes that build the name, code and group lists,
 * units, levels, and three grids for extra fields, suppliers and packings. The constructor builds
 * the controls and fills the lists; in add mode it also clears the boxes and proposes a code,
 * while TxtDisplay loads a stored product. ProductForm is the common shape: showForm spreads one
 * over the controls, readForm gathers it again, and CmdSave_Click hands it to SaveProduct. The
 * tree window is shared state: blnAdd, intId and intGroupId steer this window, and blnAddOk, intId
 * and strNextCode carry its answers back. The filling_ flag mutes the list signals while code, not
 * the user, changes the boxes. After a save the window stays open and turns into an empty form for
 * another product.
 */
#include "masters/product_window_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

#include "core/query.h"
#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "masters/master_messages.h"
#include "masters/product_codes.h"
#include "masters/product_parts.h"
#include "masters/product_tree.h"
#include "masters/product_tree_screen.h"
#include "platform/control_kit.h"
#include "platform/database.h"
#include "platform/entry_grid.h"
#include "platform/figure_box.h"
#include "platform/keyboard.h"
#include "platform/prompter.h"
#include "platform/unsaved_work.h"
#include "platform/window_helpers.h"
#include "schema/column_limits_screen.h"

namespace hal {

namespace {

// The validator matches the whole text against the pattern, so one apostrophe at any position is
// enough to reject the input.
const QString kNoApostrophe = QStringLiteral("[^']*");
// Also serves as a marker: limit compares against this text and hands such boxes to kit::figureBox
// instead of compiling the pattern into a validator.
const QString kNumberKeys = QStringLiteral("[./0-9]*");

// A maxLength of 0 sets no length here, which leaves room for limitToColumn to set it from the
// database column.
void limit(QLineEdit* box, const QString& pattern, int maxLength = 0) {
    if (pattern == kNumberKeys)
        kit::figureBox(box);
    else
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
    // Qt takes a maximum length of 0 literally and would accept no character at all, so 0 must not
    // be passed on.
    if (maxLength > 0) box->setMaxLength(maxLength);
    selectAllOnFocus(box);
}

QComboBox* listBox(QWidget* parent, const QString& name) {
    QComboBox* c = kit::combo(parent, name);
    dropDownOnFocus(c);
    return c;
}

// findData gives -1 for an id that is not in the list, and setting index -1 leaves the box without
// a choice. The false answer tells the caller so. A changed index emits currentIndexChanged, so
// set filling_ first where the handlers must stay quiet.
bool selectData(QComboBox* combo, long long id) {
    const int i = combo->findData(id);
    combo->setCurrentIndex(i);
    return i >= 0;
}

// No choice reads as id 0, the same value the rest of the window uses for "none"; the form then
// carries 0 for a group, unit or type left open.
long long dataOf(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

// The grid's rows without the empty last one.
int filledRows(const EntryGrid* grid) {
    // Just the last row is tested. Three rows with an empty last one count as 2, three filled rows
    // as 3, and a grid without rows as 0; an empty row in the middle is still counted.
    const int n = grid->rows();
    return n > 0 && grid->isRowEmpty(n - 1) ? n - 1 : n;
}

}  // namespace

// The order matters: controls first, then the layout that places them, then the signals, then the
// lists and defaults that need both. A stored product is not loaded here; that is left to
// TxtDisplay.
FrmProductAddMaster::FrmProductAddMaster(Session& session, FrmProductMaster& tree, QWidget* parent)
    : QDialog(parent), session_(session), tree_(tree) {
    setObjectName(QStringLiteral("FrmProductAddMaster"));
    setWindowTitle(QStringLiteral("Add/Edit Product Add Master"));
    kit::place(this, 500, 500, 11370, 10260);

    auto box = [this](const QString& name, const QString& pattern, int max) {
        QLineEdit* b = kit::textBox(this, name);
        limit(b, pattern, max);
        return b;
    };
    txtCode = box(QStringLiteral("txtCode"), kNoApostrophe, 0);
    TxtName = box(QStringLiteral("TxtName"), kNoApostrophe, 0);
    txtSpec = box(QStringLiteral("txtSpec"), QStringLiteral(".*"), 0);
    txtConv = box(QStringLiteral("txtConv"), kNumberKeys, 0);
    txtDecimalQty = box(QStringLiteral("txtDecimalQty"), kNumberKeys, 1);
    txtDecimalRate = box(QStringLiteral("txtDecimalRate"), kNumberKeys, 1);
    TxtMinLvl = box(QStringLiteral("TxtMinLvl"), kNumberKeys, 20);
    txtMaxLvl = box(QStringLiteral("txtMaxLvl"), kNumberKeys, 20);
    TxtRecord = box(QStringLiteral("TxtRecord"), kNumberKeys, 20);
    TxtTrfCls = box(QStringLiteral("TxtTrfCls"), kNoApostrophe, 0);
    TxtChptHd = box(QStringLiteral("TxtChptHd"), kNoApostrophe, 0);
    txtHSN = box(QStringLiteral("txtHSN"), QStringLiteral(".*"), 0);
    // The text boxes take no more than their columns of the product master hold.
    const std::pair<QLineEdit*, const char*> columns[] = {
        {txtCode, "PrdCode"},       {TxtName, "PrdName"},        {txtSpec, "PrdSpec"},
        {TxtTrfCls, "PrdTerifCls"}, {TxtChptHd, "PrdChaptHead"}, {txtHSN, "PrdIdMark"}};
    for (const auto& [edit, column] : columns)
        limitToColumn(edit, schema::Role::Masters, QStringLiteral("PrdMst"),
                      QString::fromLatin1(column));
    CboType = listBox(this, QStringLiteral("CboType"));
    kit::refuseTyping(CboType);
    cboMGroup = listBox(this, QStringLiteral("cboMGroup"));
    CboGroup = listBox(this, QStringLiteral("CboGroup"));
    CboUnit = listBox(this, QStringLiteral("CboUnit"));
    cmbUnit2 = listBox(this, QStringLiteral("cmbUnit2"));
    CmbPrdType = listBox(this, QStringLiteral("CmbPrdType"));
    ChEnbCtrl =
        kit::check(this, QStringLiteral("ChEnbCtrl"), QStringLiteral("Enable &Number Control"));
    // The tables and columns are numbered from 1 while the arrays start at 0, so cmbPrd[0] works
    // on PrdMst1 and PrdName1.
    for (int k = 0; k < 5; ++k) {
        cmbPrd[k] = listBox(this, QStringLiteral("cmbPrd%1").arg(k + 1));
        cmbPrd[k]->setEditable(true);
        // With NoInsert, Qt does not add typed text to the list on Enter. An unknown value enters
        // the list through partLeft, after the user has agreed to store it in the master.
        cmbPrd[k]->setInsertPolicy(QComboBox::NoInsert);
        limitToColumn(cmbPrd[k], schema::Role::Masters, QStringLiteral("PrdMst%1").arg(k + 1),
                      QStringLiteral("PrdName%1").arg(k + 1));
        cmbPrd[k]->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(kNoApostrophe), cmbPrd[k]));
        // The filter brings each part box's loss of focus to eventFilter, which calls partLeft;
        // without it neither the ids nor the product name would follow what was typed.
        cmbPrd[k]->installEventFilter(this);
        lbl[k] = kit::label(this, QStringLiteral("lbl%1").arg(k + 1),
                            QStringLiteral("Part %1").arg(k + 1));
    }
    txtMaxLvl->installEventFilter(this);
    cboMGroup->installEventFilter(this);
    CmdSave = kit::button(this, QStringLiteral("CmdSave"), QStringLiteral("&Save"));
    CmdCancel = kit::button(this, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    // The grids must exist before the layout below frames them and before kit::tabChain lists
    // them.
    buildGrids();

    auto* parts = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        parts->addWidget(lbl[k], 0, k);
        parts->addWidget(cmbPrd[k], 1, k);
    }
    auto* form = new QGridLayout;
    const QList<std::pair<QString, QWidget*>> fields = {
        {QStringLiteral("Name"), TxtName},
        {QStringLiteral("Code"), txtCode},
        {QStringLiteral("Main Group"), cboMGroup},
        {QStringLiteral("Sub Group"), CboGroup},
        {QStringLiteral("Type"), CboType},
        {QStringLiteral("Product Type"), CmbPrdType},
        {QStringLiteral("Unit"), CboUnit},
        {QStringLiteral("Unit"), cmbUnit2},
        {QStringLiteral("Conversion"), txtConv},
        {QStringLiteral("Decimal Places Qty"), txtDecimalQty},
        {QStringLiteral("Decimal PlacesRate"), txtDecimalRate},
        {QStringLiteral("Min Level"), TxtMinLvl},
        {QStringLiteral("Max Level"), txtMaxLvl},
        {QStringLiteral("Reorder Qty"), TxtRecord},
        {QStringLiteral("Teriff Heading No"), TxtTrfCls},
        {QStringLiteral("Chapter Heading"), TxtChptHd},
        {QStringLiteral("HSN Code"), txtHSN},
        {QStringLiteral("Specifications"), txtSpec},
    };
    // Three label and box pairs go in a row. Field 7, the second Unit, lands in row 7 / 3 = 2 with
    // its label in column (7 % 3) * 2 = 2 and its box in column 3.
    for (int i = 0; i < fields.size(); ++i) {
        auto* l = new QLabel(fields[i].first, this);
        l->setBuddy(fields[i].second);
        form->addWidget(l, i / 3, (i % 3) * 2);
        form->addWidget(fields[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // With 18 fields the rows 0 to 5 are taken, and the check box goes to row 18 / 3 + 1 = 7,
    // across two columns.
    form->addWidget(ChEnbCtrl, int(fields.size()) / 3 + 1, 0, 1, 2);
    auto framed = [this](const QString& caption, QWidget* grid) {
        auto* g = new QGroupBox(caption, this);
        (new QVBoxLayout(g))->addWidget(grid);
        return g;
    };
    auto* grids = new QGridLayout;
    grids->addWidget(framed(QStringLiteral("Extra Fields"), Fg), 0, 0);
    grids->addWidget(framed(QStringLiteral("Packaging"), FgPack), 0, 1);
    grids->addWidget(framed(QStringLiteral("Source/Supplier Of Product :"), fgSource), 1, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(parts);
    main->addLayout(form);
    // The stretch factor gives spare height to the grids; the parts, boxes and buttons keep their
    // own.
    main->addLayout(grids, 1);
    main->addLayout(buttons);

    // Tab goes in reading order: the parts, the boxes row by row, the grids
    // and the buttons. A product being edited takes the group lists out of
    // the order (TxtDisplay); a new one is placed in its group through them.
    kit::tabChain({cmbPrd[0], cmbPrd[1], cmbPrd[2],     cmbPrd[3],      cmbPrd[4],  TxtName,
                   txtCode,   cboMGroup, CboGroup,      CboType,        CmbPrdType, CboUnit,
                   cmbUnit2,  txtConv,   txtDecimalQty, txtDecimalRate, TxtMinLvl,  txtMaxLvl,
                   TxtRecord, TxtTrfCls, TxtChptHd,     txtHSN,         txtSpec,    ChEnbCtrl,
                   Fg,        FgPack,    fgSource,      CmdSave,        CmdCancel});
    cmbPrd[0]->setFocus(Qt::OtherFocusReason);

    connect(CmdSave, &QPushButton::clicked, this, &FrmProductAddMaster::CmdSave_Click);
    skipLeaveChecks(CmdCancel);
    connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Escape and the close box ask before a typed product is dropped.
    guardUnsavedWork(this);
    // Another sub group means another code, but just for a new product: one being edited keeps the
    // code it has. While lists are filled, filling_ holds this back.
    connect(CboGroup, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_ && tree_.blnAdd) proposeCode();
    });
    // The product type enters the weight computation, so a new type takes the field values out of
    // the grid, computes them again and writes them back. During loading this must not run, or it
    // would work on a half-filled form.
    connect(CmbPrdType, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        QList<ExtraFieldValue> fields = readForm().fields;
        ComputeProductWeight(fields, dataOf(CmbPrdType));
        showFields(fields);
    });

    // The lists come before the defaults, since picking the first unit and a product type needs
    // entries to pick from.
    fillLists();
    ReadPrdDefaultsIntoBoxes();
    // Stays false until CmdSave_Click succeeds, so a window cancelled before a save reports
    // nothing added.
    tree_.blnAddOk = false;
    // ClearPrdFields empties the type, the unit and the code again, which is why the defaults are
    // read a second time after it. The code is proposed after the clearing for the same reason.
    if (tree_.blnAdd) {
        ClearPrdFields();
        selectData(CmbPrdType, otherTypeId_);
        ReadPrdDefaultsIntoBoxes();
        proposeCode();
        showFields(ReadExtraFields(session_));
    }
    fgSource->resetRows();
    FgPack->resetRows();
}

// The hidden columns carry ids beside the visible texts, and the column numbers used here are the
// same ones that showFields, showForm, showPacks and readForm use. Moving a column means changing
// all of those together.
void FrmProductAddMaster::buildGrids() {
    Fg = kit::named<EntryGrid>(this, QStringLiteral("Fg"));
    Fg->setFormatString(
        QStringLiteral("Sr.|Extra Field                                      |value               "
                       "                               |PrdFldId|FldValid"));
    Fg->setColumnKind(1, CellKind::Locked);
    Fg->setColumnHidden(3, true);
    Fg->setColumnHidden(4, true);
    Fg->setEditorName(2, QStringLiteral("cmbVal"));
    Fg->setKeepsEmptyLastRow(false);
    Fg->setMoveAfterCommit(false);
    Fg->setEnterWrapsToNextRow(false);
    Fg->setListsDropDown(true);
    // Decides cell by cell, because the kind in hidden column 4 differs from row to row. Kinds 2
    // and 3 accept digits, dot and slash; kind 4 also accepts signs and the comma; kinds 0 and 1
    // get no restriction on characters.
    Fg->cellEditing = [this](int row, int column) {
        if (column != 2) return CellEditing{CellKind::Locked, {}, {}, 0};
        const QString kind = Fg->text(row, 4);
        CellEditing value{CellKind::List, {}, {}, 0};
        if (kind == QLatin1String("2") || kind == QLatin1String("3"))
            value.accepts = QStringLiteral("./0123456789");
        else if (kind == QLatin1String("4"))
            value.accepts = QStringLiteral("+,-./0123456789");
        // A kind the field master cannot give leaves the value as stored.
        else if (kind != QLatin1String("0") && kind != QLatin1String("1"))
            return CellEditing{CellKind::Locked, {}, {}, 0};
        if (!value.accepts.isEmpty()) value.seeds = QStringLiteral("+,-./0123456789");
        value.focusBackOnLeave = true;
        return value;
    };
    // The values offered belong to the row's own field, found by the field id in hidden column 3.
    Fg->listItems = [this](int row, int) {
        return AllowedFieldValues(session_, Fg->text(row, 3).toLongLong());
    };
    Fg->commitCheck = [this](int row, int, QString& text) { return fieldCommit(row, text); };

    fgSource = kit::named<EntryGrid>(this, QStringLiteral("fgSource"));
    fgSource->setFormatString(
        QStringLiteral("Sr.|Date                   |ActCode      |Account Name                  "
                       "                      |Supplier Code       |ActId"));
    fgSource->setColumnKind(1, CellKind::Date);
    fgSource->setColumnKind(3, CellKind::List);
    fgSource->setListsDropDown(true);
    // The account id is not typed: sourceCommit writes it when an account is found, and showForm
    // when a product is loaded.
    fgSource->setColumnKind(5, CellKind::Locked);
    fgSource->setColumnHidden(5, true);
    fgSource->setEditorName(1, QStringLiteral("DTPDate"));
    fgSource->setEditorName(2, QStringLiteral("txtSGrid"));
    fgSource->setEditorName(3, QStringLiteral("cmbAct"));
    fgSource->setEditorName(4, QStringLiteral("txtSGrid"));
    // The date alone decides whether a supplier row counts as filled, in line with the key check
    // below that asks for the date first.
    fgSource->rowFilled = [this](int row) { return !fgSource->text(row, 1).isEmpty(); };
    // A supplier's code taken goes back to its row's date.
    fgSource->setEnterWrapsToNextRow(false);
    // Columns from 2 on refuse keys until the row has a date; the date column itself must stay
    // open, or a row could not be started.
    fgSource->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if (column < 2 || !fgSource->text(row, 1).isEmpty()) return true;
        appPrompter().message(QStringLiteral("Please enter the date."), kTitleValidation,
                              MsgIcon::Information);
        return false;
    };
    fgSource->commitCheck = [this](int row, int column, QString& text) {
        return sourceCommit(row, column, text);
    };
    // Just the date and the account id are handed to the check; the other members of the line are
    // left blank. An empty message means the row passes.
    fgSource->rowCheck = [this](int row) {
        const QString m = CheckSupplierLine(
            {fgSource->text(row, 1), {}, {}, {}, fgSource->text(row, 5).toLongLong()});
        if (!m.isEmpty()) appPrompter().message(m, kTitleValidation, MsgIcon::Information);
        return m.isEmpty();
    };
    // Leaving the suppliers for another control checks the row the cursor
    // is on, as moving to another row does; the packing grid checks only
    // from row to row.
    fgSource->checkRowOnLeaving();

    FgPack = kit::named<EntryGrid>(this, QStringLiteral("FgPack"));
    FgPack->setFormatString(
        QStringLiteral("Sr.|Date                   |Pack Method      |Pack Qty                "
                       "|Prdid       |Typeid        |PrdPackid"));
    FgPack->setColumnKind(1, CellKind::Date);
    FgPack->setColumnKind(2, CellKind::List);
    FgPack->setListsDropDown(true);
    FgPack->setColumnKind(3, CellKind::Numeric);
    for (int c = 4; c <= 6; ++c) {
        FgPack->setColumnKind(c, CellKind::Locked);
        FgPack->setColumnHidden(c, true);
    }
    FgPack->setEditorName(1, QStringLiteral("DtpPack"));
    FgPack->setEditorName(2, QStringLiteral("CmbPackMethod"));
    FgPack->setEditorName(3, QStringLiteral("txtPack"));
    FgPack->rowFilled = [this](int row) { return !FgPack->text(row, 1).isEmpty(); };
    // A quantity taken, or left empty, goes back to its row's date.
    FgPack->setEnterWrapsToNextRow(false);
    // Here the quantity alone waits for the date, unlike the supplier grid, where the code and
    // name wait as well.
    FgPack->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if (column != 3 || !FgPack->text(row, 1).isEmpty()) return true;
        appPrompter().message(QStringLiteral("Please enter the date."), kTitleValidation,
                              MsgIcon::Information);
        return false;
    };
    FgPack->commitCheck = [this](int row, int column, QString& text) {
        return packCommit(row, column, text);
    };
    // The date and the quantity are what this check gets to see; the method and the ids are passed
    // blank or as 0.
    FgPack->rowCheck = [this](int row) {
        const QString m = CheckPackLine({FgPack->text(row, 1), {}, FgPack->text(row, 3), 0, 0, 0});
        if (!m.isEmpty()) appPrompter().message(m, kTitleValidation, MsgIcon::Information);
        return m.isEmpty();
    };
    connect(FgPack, &EntryGrid::deletePressed, this, &FrmProductAddMaster::packDelete);
    // Enter on any of the three grids moves on to the next control, as on
    // a box; only their editors keep Enter.
    for (EntryGrid* g : {Fg, fgSource, FgPack}) g->enterLeaves = [](int, int) { return true; };
    // An editor of the supplier or packing grid left without Enter hides and
    // hands the focus back to its grid (a date left there is taken first).
    for (EntryGrid* g : {fgSource, FgPack})
        for (int c = 1; c < g->columns(); ++c) {
            // Takes the editing already set for the column and changes one member, so this loop
            // has to run after the column kinds, lists and editor names above are set.
            CellEditing e = g->editingOf(0, c);
            if (e.kind == CellKind::Locked) continue;
            e.focusBackOnLeave = true;
            g->setColumnEditing(c, e);
        }
}

// The whole run is done with filling_ set, because adding entries and choosing groups emits index
// changes that would otherwise propose codes and compute weights midway.
void FrmProductAddMaster::fillLists() {
    filling_ = true;
    CboType->addItems(kProductKinds);
    QSqlQuery m = runQuery(session_.cnMst,
                           QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE "
                                          "NewId = ? ORDER BY PrdGrpMnName"),
                           {session_.intSelNewId});
    while (m.next()) cboMGroup->addItem(m.value(1).toString(), m.value(0));
    // The tree passes just the sub group, so its main group is looked up here; the sub group list
    // can then be filled for it and the sub group selected in it.
    const long long mainId = qint64(GetSqlNumber(
        appPrompter(), session_.cnMst,
        QStringLiteral("SELECT PrdGrpMnId FROM PrdGrpMst WHERE PrdGrpId = ?"), {tree_.intGroupId}));
    selectData(cboMGroup, mainId);
    // Read back from the box instead of taken from mainId: if the main group is not in the list,
    // the box shows nothing and 0 is remembered, as dataOf will report later in mainGroupLeft.
    shownMainId_ = dataOf(cboMGroup);
    fillGroups(mainId);
    selectData(CboGroup, tree_.intGroupId);
    WriteResult st;
    groupCode_ = GroupCodeOf(session_, tree_.intGroupId, st);
    st.show(appPrompter());
    QSqlQuery u = runQuery(session_.cnMst,
                           QStringLiteral("SELECT UnitId, UnitName FROM UnitMst ORDER BY UnitId"));
    // Both unit boxes get the same entries in the order of UnitId, so the default unit, index 0,
    // is the one with the lowest id.
    while (u.next()) {
        CboUnit->addItem(u.value(1).toString(), u.value(0));
        cmbUnit2->addItem(u.value(1).toString(), u.value(0));
    }
    suppliers_ = ReadSupplierAccounts(session_);
    QStringList names;
    for (const SupplierAccount& a : suppliers_) names << a.name;
    fgSource->setListItems(3, names);
    PartCaptionTexts designTexts;
    // The captions given in the constructor go to PartHeadings, and its answer replaces them.
    // These labels are also the words used in the messages of partLeft and passed to SaveProduct.
    for (int k = 0; k < 5; ++k) designTexts[k] = lbl[k]->text();
    const PartCaptionTexts caps = shownRead(appPrompter(), [&](WriteResult& told) {
        return PartHeadings(session_, designTexts, told);
    });
    for (int k = 0; k < 5; ++k) {
        lbl[k]->setText(caps[k]);
        // Qt selects the first entry added to an empty combo box, so the part boxes may show a
        // value nobody chose. ClearPrdFields or showForm replaces it before the user works with
        // the form.
        for (const PartValue& v : ReadPartValues(session_, k + 1)) cmbPrd[k]->addItem(v.name, v.id);
    }
    const QList<ProductTypeEntry> types = ReadProductTypes(session_);
    for (const ProductTypeEntry& t : types) CmbPrdType->addItem(t.name, t.id);
    // Remembered so that the constructor can preselect this type for a new product once
    // ClearPrdFields has removed the choice.
    otherTypeId_ = OtherProductTypeId(types);
    QStringList methods;
    QSqlQuery p = runQuery(session_.cnMst, QStringLiteral("SELECT PackType FROM PackMst"));
    while (p.next()) methods << p.value(0).toString();
    FgPack->setListItems(2, methods);
    filling_ = false;
}

// Keeps the earlier state of filling_ and restores it at the end. Called from showForm, where the
// flag is already set, it must stay set for the rest of the loading; called from mainGroupLeft it
// goes back to false.
void FrmProductAddMaster::fillGroups(long long mainId) {
    const bool was = filling_;
    filling_ = true;
    CboGroup->clear();
    QSqlQuery g = runQuery(session_.cnMst,
                           QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE "
                                          "PrdGrpMnId = ? AND NewId = ? ORDER BY PrdGrpName"),
                           {mainId, session_.intSelNewId});
    while (g.next()) CboGroup->addItem(g.value(1).toString(), g.value(0));
    filling_ = was;
}

// Sets the code lock, number control, type and unit, and leaves the other boxes alone. Call it
// after ClearPrdFields, which would otherwise wipe the type and unit again.
void FrmProductAddMaster::ReadPrdDefaultsIntoBoxes() {
    WriteResult st;
    const ProductDefaults d = ReadPrdDefaults(session_, st);
    st.show(appPrompter());
    txtCode->setReadOnly(d.codeLocked);
    ChEnbCtrl->setChecked(d.numberControl);
    CboType->setCurrentText(QStringLiteral("Finished"));
    // Without a single unit in the master there is nothing to preselect, and the box stays without
    // a choice.
    if (CboUnit->count() > 0) CboUnit->setCurrentIndex(0);
}

// The group lists and the HSN code are left as they are, so a following product starts in the same
// sub group. Conversion and decimal places start at "0" instead of empty.
void FrmProductAddMaster::ClearPrdFields() {
    for (QLineEdit* b :
         {TxtName, txtSpec, txtCode, txtMaxLvl, TxtMinLvl, TxtRecord, TxtTrfCls, TxtChptHd})
        b->clear();
    for (QLineEdit* b : {txtDecimalQty, txtDecimalRate, txtConv}) b->setText(QStringLiteral("0"));
    for (QComboBox* c : {CboUnit, CboType, CmbPrdType, cmbUnit2}) c->setCurrentIndex(-1);
    for (int k = 0; k < 5; ++k) {
        cmbPrd[k]->setCurrentIndex(-1);
        cmbPrd[k]->setEditText(QString());
        // The ids are kept apart from the box texts, so they have to be cleared with them;
        // otherwise readForm would send the parts of the previous product.
        partIds_[k] = 0;
    }
}

// Follows the chosen sub group to its group code and from there to the next code, then writes it
// to the box and to the tree's strNextCode. A code typed by hand is replaced, so call this just
// when the group changes or a new product starts.
void FrmProductAddMaster::proposeCode() {
    const long long groupId = dataOf(CboGroup);
    WriteResult st;
    groupCode_ = GroupCodeOf(session_, groupId, st);
    st.show(appPrompter());
    const CodeProposal p = GetNextCode(session_, groupCode_);
    tree_.strNextCode = p.code;
    txtCode->setText(p.code);
}

// Writes the same four columns that readForm reads, so a list can be taken from the grid, computed
// and shown again without loss. The row count fits exactly, as this grid has no empty last row.
void FrmProductAddMaster::showFields(const QList<ExtraFieldValue>& fields) {
    Fg->setRows(int(fields.size()));
    for (int r = 0; r < fields.size(); ++r) {
        Fg->setText(r, 1, fields[r].name);
        Fg->setText(r, 2, fields[r].value);
        Fg->setText(r, 3, QString::number(fields[r].fieldId));
        Fg->setText(r, 4, fields[r].kind);
    }
}

void FrmProductAddMaster::showPacks(const QList<PackLine>& packs) {
    // One row more than there are packings leaves an empty line for the next entry: two packings
    // give three rows, and filledRows takes the empty one off again when reading.
    FgPack->setRows(int(packs.size()) + 1);
    for (int r = 0; r < packs.size(); ++r) {
        const PackLine& p = packs[r];
        // The order of the cells is the order of the columns from 1 on; packId must stay last,
        // since column 6 is where the delete code looks for it.
        const QStringList cells{p.date,
                                p.method,
                                p.qty,
                                QString::number(p.prdId),
                                QString::number(p.typeId),
                                QString::number(p.packId)};
        for (int c = 0; c < cells.size(); ++c) FgPack->setText(r, c + 1, cells[c]);
    }
}

// Click focus takes both group lists out of the Tab order but still lets the mouse reach them.
// ResetForNewPrd gives them strong focus again.
void FrmProductAddMaster::TxtDisplay() {
    cboMGroup->setFocusPolicy(Qt::ClickFocus);
    CboGroup->setFocusPolicy(Qt::ClickFocus);
    const std::optional<ProductForm> f = shownRead(
        appPrompter(), [&](WriteResult& told) { return ReadProduct(session_, tree_.intId, told); });
    // If the product cannot be read, the grid still gets the field names and kinds, so that its
    // rows exist; the other boxes are not touched.
    if (!f) {
        showFields(ReadExtraFields(session_));
        return;
    }
    showForm(*f);
}

// filling_ is held throughout so that setting the product type does not compute a weight over the
// stored field values.
void FrmProductAddMaster::showForm(const ProductForm& f) {
    filling_ = true;
    selectData(cboMGroup, f.mainGroupId);
    shownMainId_ = dataOf(cboMGroup);
    // The sub groups of this main group have to be in the list before the product's own can be
    // selected by id.
    fillGroups(f.mainGroupId);
    selectData(CboGroup, f.groupId);
    selectData(CboUnit, f.unitId);
    selectData(cmbUnit2, f.unit2Id);
    txtConv->setText(f.conversion);
    TxtName->setText(f.name);
    txtSpec->setText(f.specifications);
    txtCode->setText(f.code);
    txtMaxLvl->setText(f.maxLevel);
    TxtMinLvl->setText(f.minLevel);
    TxtRecord->setText(f.reorder);
    TxtTrfCls->setText(f.tariff);
    TxtChptHd->setText(f.chapter);
    txtHSN->setText(f.hsn);
    selectData(CmbPrdType, f.productTypeId);
    txtDecimalQty->setText(f.decimalQty);
    txtDecimalRate->setText(f.decimalRate);
    // findText gives -1 for a stored type that is not in the list; its text is then offered to the
    // edit part of the box instead of being dropped at once.
    CboType->setCurrentIndex(CboType->findText(f.typeText));
    if (CboType->currentIndex() < 0) CboType->setEditText(f.typeText);
    ChEnbCtrl->setChecked(f.numberControl);
    // These two values have no control of their own. They are held in members so that readForm can
    // return them with the form, next to the current state of the check box.
    loadedNumberControl_ = f.loadedNumberControl;
    storedExt1_ = f.storedExt1;
    for (int k = 0; k < 5; ++k) {
        // Ids and texts are set side by side here, without going through partLeft, so the stored
        // name set above is not built again from the parts.
        partIds_[k] = f.partIds[k];
        cmbPrd[k]->setEditText(f.partTexts[k]);
    }
    showFields(f.fields);
    fgSource->setRows(int(f.suppliers.size()) + 1);
    for (int r = 0; r < f.suppliers.size(); ++r) {
        const SupplierLine& s = f.suppliers[r];
        const QStringList cells{s.date, s.actCode, s.actName, s.supplierCode,
                                QString::number(s.actId)};
        for (int c = 0; c < cells.size(); ++c) fgSource->setText(r, c + 1, cells[c]);
    }
    showPacks(f.packs);
    filling_ = false;
}

// Checks nothing and changes nothing, so it can also be used midway, as fieldCommit and the
// product type handler do to get at the extra fields.
ProductForm FrmProductAddMaster::readForm() const {
    ProductForm f;
    f.adding = tree_.blnAdd;
    f.prdId = tree_.intId;
    f.name = TxtName->text();
    f.specifications = txtSpec->text();
    f.code = txtCode->text();
    f.typeText = CboType->currentText();
    f.mainGroupId = dataOf(cboMGroup);
    f.groupId = dataOf(CboGroup);
    f.unitId = dataOf(CboUnit);
    f.unit2Id = dataOf(cmbUnit2);
    f.conversion = txtConv->text();
    f.decimalQty = txtDecimalQty->text();
    f.decimalRate = txtDecimalRate->text();
    f.minLevel = TxtMinLvl->text();
    f.maxLevel = txtMaxLvl->text();
    f.reorder = TxtRecord->text();
    f.tariff = TxtTrfCls->text();
    f.chapter = TxtChptHd->text();
    f.hsn = txtHSN->text();
    f.numberControl = ChEnbCtrl->isChecked();
    f.loadedNumberControl = loadedNumberControl_;
    // The ids come from the members set by partLeft and showForm, not from the current entry of
    // the boxes, since their text can be typed without choosing an entry.
    f.partIds = partIds_;
    f.productTypeId = dataOf(CmbPrdType);
    f.storedExt1 = storedExt1_;
    // The extra fields are read row by row without filledRows: an empty value still belongs to a
    // field, whereas an empty last supplier or packing row is just the entry line.
    for (int r = 0; r < Fg->rows(); ++r)
        f.fields.append(
            {Fg->text(r, 3).toLongLong(), Fg->text(r, 1), Fg->text(r, 2), Fg->text(r, 4)});
    for (int r = 0; r < filledRows(fgSource); ++r)
        f.suppliers.append({fgSource->text(r, 1), fgSource->text(r, 2), fgSource->text(r, 3),
                            fgSource->text(r, 4), fgSource->text(r, 5).toLongLong()});
    for (int r = 0; r < filledRows(FgPack); ++r)
        f.packs.append({FgPack->text(r, 1), FgPack->text(r, 2), FgPack->text(r, 3),
                        FgPack->text(r, 4).toLongLong(), FgPack->text(r, 5).toLongLong(),
                        FgPack->text(r, 6).toLongLong()});
    // A removed packing leaves no row behind, so its id travels in this separate list.
    f.removedPackIds = removedPackIds_;
    return f;
}

bool FrmProductAddMaster::eventFilter(QObject* watched, QEvent* event) {
    // Just the loss of focus is of interest, and the event is not swallowed: the false answer
    // below and the base class call let the control handle it too.
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Cancel checks no box: it is marked to skip the leave checks.
        if (leftForAnotherControl(static_cast<QWidget*>(watched), reason)) {
            for (int k = 0; k < 5; ++k)
                if (watched == cmbPrd[k] && !partLeft(k)) {
                    // The focus is still on its way to another control at this moment, so it is
                    // asked back later instead of being set at once.
                    takeFocusBackLater(cmbPrd[k]);
                    return false;
                }
            if (watched == txtMaxLvl) {
                // The two levels are compared on leaving the maximum, the later of the two in the
                // Tab order, when both can have been filled in.
                const QString m = CheckLevels(TxtMinLvl->text(), txtMaxLvl->text());
                if (!m.isEmpty()) {
                    appPrompter().message(m, masters::kTitleValidationCapital,
                                          MsgIcon::Information);
                    takeFocusBackLater(txtMaxLvl);
                }
            }
            if (watched == cboMGroup) mainGroupLeft();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Leaving part box k: an empty box clears its id (part 1 is required); a
// known value shows its stored spelling; an unknown one may be added at
// once. The name is then built again. False keeps the focus in the box.
bool FrmProductAddMaster::partLeft(int k) {
    // Three results are possible for a non-empty text: found, added on request, or refused and
    // emptied. In each case the id in partIds_ is set together with the text of the box.
    QComboBox* box = cmbPrd[k];
    const QString text = box->currentText();
    bool stay = false;
    if (text.trimmed().isEmpty()) {
        partIds_[k] = 0;
        if (k == 0) {
            appPrompter().message(
                QStringLiteral("Enter ") + lbl[0]->text() + QStringLiteral(" of the product."),
                masters::kTitleValidationCapital, MsgIcon::Information);
            stay = true;
        }
    } else if (const std::optional<FoundName> found = FindPartValue(session_, k + 1, text)) {
        partIds_[k] = found->id;
        box->setEditText(found->name);
    } else if (appPrompter().message(
                   lbl[k]->text() + QStringLiteral(" not found in the master.\nDo you want "
                                                   "to add new one?"),
                   kAppTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes) {
        // The id given by AddPartValue is stored at once, so the product can refer to the new
        // value without another search.
        partIds_[k] = shownRead(appPrompter(), [&](WriteResult& st) {
            return AddPartValue(session_, k + 1, text, st);
        });
        // The lists were filled once in fillLists, so the new entry has to be added by hand to be
        // on offer for the next product in this window.
        box->addItem(text.left(40), partIds_[k]);
        box->setEditText(text.left(40));
    } else {
        partIds_[k] = 0;
        box->setEditText(QString());
        // Saying no empties the box, which is acceptable for parts 2 to 5 but not for part 1, so
        // just that one keeps the focus.
        stay = k == 0;
    }
    // The name is built from all five texts on leaving any part box, even an unchanged one, so a
    // name typed by hand is replaced at that point.
    std::array<QString, 5> parts;
    for (int i = 0; i < 5; ++i) parts[i] = cmbPrd[i]->currentText();
    TxtName->setText(NameFromParts(parts));
    return !stay;
}

// Works for new products; one being edited keeps its sub group list as loaded.
void FrmProductAddMaster::mainGroupLeft() {
    if (!tree_.blnAdd || filling_) return;
    // Only another main group than the one shown brings its own sub groups:
    // passing through the box keeps the sub group the product was given.
    const long long mainId = dataOf(cboMGroup);
    if (mainId != shownMainId_) {
        // Remembered before the list is filled, so that passing through the box again without a
        // change does not fill it a second time.
        shownMainId_ = mainId;
        fillGroups(mainId);
        if (CboGroup->count() > 0) CboGroup->setCurrentIndex(0);
    }
    // Stands outside the comparison above, so leaving the same empty main group again gives the
    // message again, and no code is proposed without a sub group.
    if (CboGroup->count() == 0) {
        appPrompter().message(QStringLiteral("There are no SubGroups under this group."),
                              masters::kTitleValidationCapital, MsgIcon::Information);
        takeFocusBackLater(cboMGroup);
        return;
    }
    // Called directly, because the index signal is muted while fillGroups runs and is not emitted
    // when index 0 is already the current one.
    proposeCode();
}

// Refuses a text that does not fit the field's kind, offers to add an unknown value to the field's
// list, then stores the value and computes the weight.
CommitAnswer FrmProductAddMaster::fieldCommit(int row, QString& text) {
    const QString kind = Fg->text(row, 4);
    const QString refusal = CheckFieldValueTyped(kind, text);
    if (!refusal.isEmpty()) {
        appPrompter().message(refusal, QStringLiteral("Validaiton Message"), MsgIcon::Information);
        return CommitAnswer::Refuse;
    }
    const long long fieldId = Fg->text(row, 3).toLongLong();
    if (!text.isEmpty()) {
        WriteResult read;
        const bool allowed = IsAllowedFieldValue(session_, fieldId, text, read);
        read.show(appPrompter());
        // The answer decides just whether the value joins the list of allowed ones. After a no,
        // the typed value is still written to the grid below.
        if (!allowed && appPrompter().message(
                            QStringLiteral("Value for field not found.\nDo you want add new one?"),
                            kAppTitle, MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes)
            AddAllowedFieldValue(session_, fieldId, text).show(appPrompter());
    }
    // Written here and not left to the grid, because readForm takes the values from the cells and
    // the weight has to be computed with the new one.
    Fg->setText(row, 2, text);
    // An emptied value and a value for field 8 do not start the computation, so what was entered
    // there is not computed over at once.
    if (!text.isEmpty() && fieldId != 8) {
        QList<ExtraFieldValue> fields = readForm().fields;
        ComputeProductWeight(fields, dataOf(CmbPrdType));
        showFields(fields);
    }
    return CommitAnswer::Done;
}

// A date box left without a date: the cell is emptied and, unless it is the
// grid's last row, the row goes. True when the row went.
bool FrmProductAddMaster::dateRowGone(EntryGrid* grid, int row, bool stored) {
    grid->setText(row, 1, QString());
    // The last row is the entry line and stays in the grid with its date emptied.
    if (row >= grid->rows() - 1) return false;
    // The id has to be read before the row is removed; afterwards the same row number would point
    // to the next line.
    if (stored) removedPackIds_.append(grid->text(row, 6).toLongLong());
    grid->removeGridRow(row);
    return true;
}

// A date is left for the grid to write. A code or a name is looked up first, and the whole account
// is then written from the master, whichever of the two was typed.
CommitAnswer FrmProductAddMaster::sourceCommit(int row, int column, QString& text) {
    switch (column) {
        case 1:
            if (text.isEmpty()) {
                // False, because supplier rows have no stored id to remember: column 6 and
                // removedPackIds_ belong to the packings.
                dateRowGone(fgSource, row, false);
                return CommitAnswer::Stay;
            }
            return CommitAnswer::Write;
        case 2:
        case 3: {
            // An empty code moves on; an emptied name clears the row's
            // account and leaves the cursor on it.
            if (text.trimmed().isEmpty()) {
                if (column == 2) return CommitAnswer::Done;
                // Code, name and hidden id are cleared together, so no id stays behind without a
                // name. Column 4, the supplier's own code, keeps its text.
                for (int c : {2, 3, 5}) fgSource->setText(row, c, QString());
                return CommitAnswer::Stay;
            }
            bool found = false;
            const std::optional<SupplierAccount> a =
                column == 2 ? FindSupplierByCode(session_, text, &found)
                            : FindSupplierByName(session_, text, &found);
            if (!a) {
                // There are two ways to fail by code: the code is unknown, or it is reported as
                // found but gives no account. The second case gets the message about the name, as
                // does each failed search by name.
                appPrompter().message(column == 2 && !found
                                          ? QStringLiteral("Account Code not found.")
                                          : QStringLiteral("Account Name not found."),
                                      masters::kTitleValidationCapital, MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            // Writing all three cells puts the master's spelling in view and keeps the id in step
            // with it; the answer is Done since nothing is left for the grid to write.
            fgSource->setText(row, 2, a->code);
            fgSource->setText(row, 3, a->name);
            fgSource->setText(row, 5, QString::number(a->actId));
            return CommitAnswer::Done;
        }
        default:
            return CommitAnswer::Write;
    }
}

CommitAnswer FrmProductAddMaster::packCommit(int row, int column, QString& text) {
    switch (column) {
        case 1:
            if (text.isEmpty()) {
                // A packing entered in this window has no id yet: its empty cell reads as 0 and
                // nothing is remembered. With an id above 0 the row was stored, and its id goes to
                // removedPackIds_.
                dateRowGone(FgPack, row, FgPack->text(row, 6).toLongLong() > 0);
                return CommitAnswer::Stay;
            }
            // The row gets its number when its date is taken: row 0 shows 1.
            FgPack->setText(row, 0, QString::number(row + 1));
            return CommitAnswer::Write;
        case 2: {
            if (text.trimmed().isEmpty()) {
                FgPack->setText(row, 2, QString());
                // The type id is emptied with the method name, so that readForm does not return
                // the id of a method no longer shown.
                FgPack->setText(row, 5, QString());
                return CommitAnswer::Done;
            }
            const std::optional<FoundName> m = FindPackMethod(session_, text);
            if (!m) {
                appPrompter().message(QStringLiteral("Pack method not found in the master."),
                                      kTitleValidation, MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            // Name and id are written as a pair from the master, so the cell shows the stored
            // spelling and column 5 the matching id.
            FgPack->setText(row, 2, m->name);
            FgPack->setText(row, 5, QString::number(m->id));
            return CommitAnswer::Done;
        }
        default:
            return text.isEmpty() ? CommitAnswer::Done : CommitAnswer::Write;
    }
}

void FrmProductAddMaster::packDelete(int row) {
    // On the empty entry line there is nothing to delete, so no question is asked.
    if (FgPack->isRowEmpty(row)) return;
    if (appPrompter().message(QStringLiteral("Are you sure to delete the product?"), kAppTitle,
                              MsgIcon::Question, MsgButtons::YesNoDefaultNo) != MsgAnswer::Yes)
        return;
    const long long packId = FgPack->text(row, 6).toLongLong();
    // Removal from the grid changes nothing in the database; a stored packing is noted here, and
    // the note reaches SaveProduct through readForm.
    if (packId > 0) removedPackIds_.append(packId);
    if (row < FgPack->rows() - 1) {
        FgPack->removeGridRow(row);
    } else {
        // The last row is emptied in place so that the grid keeps a line to type in. With three
        // rows, deleting row 0 leaves two, while deleting row 2 leaves three with the last one
        // blank. The hidden ids are emptied as well.
        for (int c = 1; c < FgPack->columns(); ++c) FgPack->setText(row, c, QString());
    }
}

void FrmProductAddMaster::CmdSave_Click() {
    // readForm takes its values from the cells, so open editors are closed before the form is
    // read.
    for (EntryGrid* g : {Fg, fgSource, FgPack}) g->closeEditor();
    ProductForm form = readForm();
    const ProductSaveResult r = SaveProduct(session_, form, lbl[0]->text());
    r.result.show(appPrompter());
    // The extra fields' grid takes the cursor on its value column.
    if (r.refusal)
        return showRefusal(this, appPrompter(), *r.refusal,
                           r.refusal->focus == Fg->objectName() ? 2 : 1);
    // Without a refusal but also without a save, the window stays as it is, with the input still
    // in the boxes.
    if (r.outcome != ProductSaveResult::Saved) return;
    // The window moves on to a new product: the code this one took stays in
    // view below.
    tellInStatusBar(this, QStringLiteral("Product %1 saved as code %2.")
                              .arg(form.name.trimmed(), form.code.trimmed()));
    // Set for the tree, which can tell from blnAddOk that something was saved and from intId which
    // product it was. A later cancel does not take them back.
    tree_.blnAddOk = true;
    tree_.intId = r.prdId;
    ResetForNewPrd();
}

// After a save the window offers a new product of the same sub group.
void FrmProductAddMaster::ResetForNewPrd() {
    // Also after an edit the window goes on in add mode, so the next save is for a new product and
    // not for the one just changed.
    tree_.blnAdd = true;
    cboMGroup->setFocusPolicy(Qt::StrongFocus);
    CboGroup->setFocusPolicy(Qt::StrongFocus);
    // The HSN code is carried over from the saved product to the next one; the other texts start
    // afresh.
    const QString hsn = txtHSN->text();
    // Clearing the product type would otherwise start the weight computation on the old field
    // values.
    filling_ = true;
    ClearPrdFields();
    ReadPrdDefaultsIntoBoxes();
    filling_ = false;
    txtHSN->setText(hsn);
    // Both values describe the product that was loaded and must not reach the new one through
    // readForm.
    loadedNumberControl_ = false;
    storedExt1_.clear();
    // Has to follow ClearPrdFields, which empties the code box, and the save, so that the code
    // just used can be taken into account. The sub group has not changed, so no signal would do
    // it.
    proposeCode();
    // Just the values are emptied; names, ids and kinds of the fields are the same for the next
    // product and need not be read again.
    for (int r = 0; r < Fg->rows(); ++r) Fg->setText(r, 2, QString());
    fgSource->resetRows();
    FgPack->resetRows();
    // These ids belonged to the product just saved; left in the list, they would be sent along
    // with the next one.
    removedPackIds_.clear();
    cmbPrd[0]->setFocus(Qt::OtherFocusReason);
}

}  // namespace hal

#include "moc_product_window_screen.cpp"

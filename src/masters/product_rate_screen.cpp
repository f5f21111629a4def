/*
 * Edits a product's rates for one date: four general figures in boxes, and purchase and sales
 * rates per party in a grid. DatedEntryScreen holds the product, the date and the viewing state,
 * and this class supplies the steps for its own figures: showing, clearing, enabling and saving
 * them. In the grid a party must be settled first, by code or by name, which fills the hidden
 * ActId column; the rate cells, the filled-row test and the save all depend on that id.
 */
#include "masters/product_rate_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/result_notes.h"
#include "core/session.h"
#include "core/shown.h"
#include "core/values.h"
#include "platform/control_kit.h"
#include "platform/date_box.h"
#include "platform/figure_box.h"
#include "platform/prompter.h"
#include "platform/sql_functions.h"
#include "platform/window_helpers.h"

namespace hal {

namespace {

// Grid columns in the order of the format string in setupGrid, so a change to one needs the same
// change to the other. Column 0 is the serial number.
enum Column { kCode = 1, kName = 2, kPurRate = 3, kSalRate = 4, kActId = 5 };

// Rates take the full stop, the slash and the digits.
const QString kRateKeys = QStringLiteral("./0123456789");

}  // namespace

frmPrdRate::frmPrdRate(Session& session, long long prdId, QWidget* parent)
    : DatedEntryScreen(session, DatedEntries::Rates, prdId, parent) {
    setObjectName(QStringLiteral("frmPrdRate"));
    setWindowTitle(QStringLiteral("Product Rate"));
    kit::place(this, 1500, 2000, 8895, 4845);
    // Read before the boxes and the first display, which both format their figures with it.
    rateDecimals_ =
        shownRead(appPrompter(), [&](WriteResult& st) { return RateDecimals(session, prdId, st); });

    auto* boxes = new QGridLayout;
    // Puts the caption in column col and the box in the next one; columns 0 and 2 therefore hold
    // two pairs side by side in each row.
    auto addBox = [&](const char* name, const char* caption, int row, int col) {
        auto* box = kit::textBox(this, QString::fromLatin1(name));
        boxes->addWidget(kit::label(this, QString(), QString::fromLatin1(caption)), row, col);
        boxes->addWidget(box, row, col + 1);
        selectAllOnFocus(box);
        // Written back each time the box is left, typed into or not: an
        // empty box shows its 0 in the rate's decimals.
        setLeaveCheck(box, [this, box] {
            box->setText(boxText(box));
            return true;
        });
        return box;
    };
    txtPurRate = addBox("txtPurRate", "Purchase Rate :", 0, 0);
    txtSalRate = addBox("txtSalRate", "Sales Rate :", 0, 2);
    txtMRP = addBox("txtMRP", "MRP", 1, 0);
    txtAbtRate = addBox("txtAbtRate", "Abatment Rate", 1, 2);
    // Only the purchase rate filters its keys (the full stop, the slash and
    // the digits); every box is read by its leading number when it is left.
    kit::leadingNumberKeys(txtPurRate);
    setupGrid();
    buildLayout(boxes);
    closeOnEscape(this);

    parties_ = CompanyParties(session);
    QStringList names;
    for (const PartyRef& p : parties_) names << p.name;
    Fg->setListItems(kName, names);
    // Comes last because it already writes into the boxes and the grid, which must be set up by
    // then.
    resetScreen();
}

void frmPrdRate::setupGrid() {
    Fg->setFormatString(QStringLiteral(
        "Sr.|Party Code     |Party Name                    |>Purchase rate|>Sales Rate    |ActId"));
    // Every editor left without Enter hides and hands the focus back to the
    // grid; a text editor drops what was typed.
    CellEditing code{CellKind::Text, {}, {}, 0};
    code.focusBackOnLeave = true;
    Fg->setColumnEditing(kCode, code);
    // The party list is checked when it is left as on Enter: an unknown name
    // keeps the focus in it.
    CellEditing party{CellKind::List, {}, {}, 0};
    party.commitOnLeave = true;
    party.focusBackOnLeave = true;
    Fg->setColumnEditing(kName, party);
    Fg->setListsDropDown(true);
    // A rate cell is read by its leading number: "12/5" is taken as 12.
    CellEditing rate{CellKind::Numeric, kRateKeys, kRateKeys, 0};
    rate.holdsFigure = false;
    rate.focusBackOnLeave = true;
    Fg->setColumnEditing(kPurRate, rate);
    Fg->setColumnEditing(kSalRate, rate);
    // Holds the id of the row's party, out of the user's sight and reach. An empty cell means that
    // no party has been settled for the row.
    Fg->setColumnKind(kActId, CellKind::Locked);
    Fg->setColumnHidden(kActId, true);
    Fg->setEditorName(kCode, QStringLiteral("txtGrid"));
    Fg->setEditorName(kName, QStringLiteral("cmbAct"));
    Fg->setEditorName(kPurRate, QStringLiteral("txtGrid"));
    Fg->setEditorName(kSalRate, QStringLiteral("txtGrid"));
    // A row counts as filled by its party alone, with or without rates.
    Fg->rowFilled = [this](int row) { return !Fg->text(row, kActId).isEmpty(); };
    // Enter on the grid moves on to the window's next control, as on a box;
    // a sales rate taken goes back to its party's code.
    Fg->enterLeaves = [](int, int) { return true; };
    Fg->setEnterWrapsToNextRow(false);
    // Keeps rates from being entered in a row without a party: the message is shown and the key is
    // turned down. The other columns take their keys unchecked here.
    Fg->keyCheck = [this](int row, int column, const QKeyEvent&) {
        if ((column == kPurRate || column == kSalRate) && Fg->text(row, kActId).isEmpty()) {
            appPrompter().message(kPartyFirstMessage, kTitleValidation, MsgIcon::Information);
            return false;
        }
        return true;
    };
    Fg->commitCheck = [this](int row, int column, QString& text) {
        return commitCell(row, column, text);
    };
}

// The MRP has two decimals; the other three boxes use the product's own rate decimals.
QString frmPrdRate::boxText(const QLineEdit* box) const {
    return FormatRateText(box->text(), box == txtMRP ? 2 : rateDecimals_);
}

// The name is passed apart from the party so that a row found by name can keep the typed spelling,
// while loaded rows show the master's name.
void frmPrdRate::setParty(int row, const PartyRef& party, const QString& name) {
    Fg->setText(row, kCode, party.code);
    Fg->setText(row, kName, name);
    Fg->setText(row, kActId, QString::number(party.actId));
}

CommitAnswer frmPrdRate::clearParty(int row, bool withCode) {
    if (withCode) Fg->setText(row, kCode, QString());
    Fg->setText(row, kName, QString());
    Fg->setText(row, kActId, QString());
    // The last row is emptied but kept, so the grid still has a line for the next party: of three
    // rows, rows 0 and 1 can be removed, row 2 cannot.
    if (row < Fg->rows() - 1) Fg->removeGridRow(row);
    return CommitAnswer::Stay;
}

// Settles an edited cell. Party cells are written here through setParty or clearParty, as one
// entry changes several columns, and answer Done or Stay; rate cells only have their text
// reformatted and answer Write. An unknown party answers Refuse and leaves the row as it was.
CommitAnswer frmPrdRate::commitCell(int row, int column, QString& text) {
    switch (column) {
        case kCode: {  // ValidatePartyCode
            if (text.trimmed().isEmpty()) return clearParty(row, true);
            const std::optional<PartyRef> party = FindPartyByCode(session(), text);
            if (!party) {
                appPrompter().message(kNoPartyCodeMessage, kTitleValidation, MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            setParty(row, *party, party->name);
            // Must follow setParty, which has just put the master's code in this cell.
            Fg->setText(row, kCode, text);  // the code as typed
            return CommitAnswer::Done;
        }
        case kName: {
            // A name cleared and left keeps the line's code; cleared by Enter,
            // the code goes as well.
            if (text.trimmed().isEmpty()) return clearParty(row, Fg->editorHasFocus());
            const std::optional<PartyRef> party = FindPartyByName(session(), text);
            if (!party) {
                appPrompter().message(
                    QStringLiteral("The following party not found in master.\n") + text,
                    kTitleInformative, MsgIcon::Information);
                return CommitAnswer::Refuse;
            }
            setParty(row, *party, text);
            return CommitAnswer::Done;
        }
        case kPurRate:
        case kSalRate:
            if (text.isEmpty()) return CommitAnswer::Stay;  // the cell keeps its value
            // Party rates have two decimals, as showEntriesOfDate also shows them, whatever
            // rateDecimals_ is. The text is a reference, so the grid gets the new form.
            text = FormatRateText(text, 2);
            return CommitAnswer::Write;
        default:
            return CommitAnswer::Write;
    }
}

// The base class handles its own controls; the four boxes belong to this window and must be
// switched along with them.
void frmPrdRate::setInputsEnabled(bool enabled) {
    DatedEntryScreen::setInputsEnabled(enabled);
    for (QLineEdit* box : {txtPurRate, txtSalRate, txtMRP, txtAbtRate}) box->setEnabled(enabled);
}

void frmPrdRate::focusInputs() {
    txtPurRate->setFocus();
}

void frmPrdRate::clearBoxes() {
    for (QLineEdit* box : {txtPurRate, txtSalRate, txtMRP, txtAbtRate}) box->clear();
}

// Empties the grid and loads the product's entries again, dropping unsaved input.
void frmPrdRate::resetScreen() {
    setViewing(false);
    Fg->resetRows();
    ShowData();
}

// Opens on the last date in the product's list of entry dates. A product without any gets empty
// boxes and a reset grid, and viewing is turned off.
void frmPrdRate::ShowData() {
    const QList<QDate> dates = EntryDates(session(), DatedEntries::Rates, productId());
    if (dates.isEmpty()) {
        clearBoxes();
        Fg->resetRows();
        setViewing(false);
        return;
    }
    // The next call takes its date from the date box, so the date has to be put there first.
    putDate(dates.last());
    showEntriesOfDate();
}

void frmPrdRate::showEntriesOfDate() {
    // Recorded before the read, which asks for the entries of shownDate().
    setShownDate(DTPDate->date());
    const RateEntries entries = ReadRateEntries(session(), productId(), shownDate());
    // A date may hold party rates without general ones; the boxes are then cleared, so that no
    // figures of another date remain.
    if (entries.general) {
        txtPurRate->setText(FormatAmount(entries.general->purRate, rateDecimals_));
        txtSalRate->setText(FormatAmount(entries.general->salRate, rateDecimals_));
        txtAbtRate->setText(FormatAmount(entries.general->abatementRate, rateDecimals_));
        txtMRP->setText(FormatAmount(entries.general->mrp, 2));
    } else {
        clearBoxes();
    }
    // One row more than there are parties: three parties give four rows, and the blank last one is
    // there to add another.
    Fg->setRows(int(entries.parties.size()) + 1);
    for (int r = 0; r < entries.parties.size(); ++r) {
        const PartyRate& line = entries.parties[r];
        setParty(r, line.party, line.party.name);
        Fg->setText(r, kPurRate, FormatAmount(line.purRate, 2));
        Fg->setText(r, kSalRate, FormatAmount(line.salRate, 2));
    }
    setViewing(true);
}

// Clears the figures and the party rows but leaves the date box alone.
void frmPrdRate::startNewDate() {
    clearBoxes();
    Fg->resetRows();
}

// Answers no result when a party line is refused, before anything is written; otherwise it answers
// the result of SaveRates.
std::optional<WriteResult> frmPrdRate::saveEntries() {
    // The figures are passed by position, so their order must follow the fields of GeneralRate.
    const GeneralRate general{accessVal(txtPurRate->text()), accessVal(txtSalRate->text()),
                              accessVal(txtMRP->text()), accessVal(txtAbtRate->text())};
    QList<PartyRate> lines;
    for (int r = 0; r < Fg->rows(); ++r) {
        PartyRate line;
        line.party.actId = Fg->text(r, kActId).toLongLong();
        line.purRate = accessVal(Fg->text(r, kPurRate));
        line.salRate = accessVal(Fg->text(r, kSalRate));
        // Tells an entered rate from an empty cell: a typed 0 counts as a rate, though both give
        // the number 0.
        line.hasRate = !Fg->text(r, kPurRate).isEmpty() || !Fg->text(r, kSalRate).isEmpty();
        // Blank rows are added too, so that an index in lines equals its grid row; the cursor is
        // placed by that index below.
        lines.append(line);
    }
    // Stays -1 unless PartyLinesToSave refuses a line, as row 0 is a valid answer.
    int refused = -1;
    const QList<PartyRate> kept = PartyLinesToSave(lines, &refused);
    if (refused >= 0) {
        appPrompter().message(kPartyFirstMessage, kTitleValidation, MsgIcon::Information);
        Fg->setFocus();
        // Puts the cursor in the code cell of the refused row, where the missing party can be
        // entered.
        Fg->placeCursor(refused, kCode);
        return std::nullopt;
    }
    return SaveRates(session(), productId(), DTPDate->date(), general, kept);
}

}  // namespace hal

#include "moc_product_rate_screen.cpp"

/*
 * Works the print settings windows through their widgets, found by object name, and then reads
 * back both the messages shown and the rows stored. A test that needs a company builds its own
 * PrintingCompany, so its database files are new and no rows carry over from another test. Tables
 * the fixture does not create, such as FormList and RptPrnSet, are added inside the tests that use
 * them. The prompter gathers messages through a whole test, so a check on its complete list
 * depends on the clear() calls before it. The last two tests open no settings window: they turn a
 * list widget into a print model and paint on an image and a PDF.
 */
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/query.h"
#include "platform/control_kit.h"
#include "platform/keyboard.h"
#include "printing/list_print.h"
#include "printing/list_print_settings_screen.h"
#include "printing/list_window_print.h"
#include "printing/print_format_screen.h"
#include "printing/print_formats.h"
#include "printing/print_margin_screen.h"
#include "printing/printer_canvas.h"
#include "printing_fixture.h"
#include "screen_test_main.h"

using namespace hal;

// Qt Test finds the tests as private slots through the meta-object, so a test must be declared in
// this section to run. The class sits in a .cpp file, which is why its generated .moc is included
// at the end.
class PrintingScreensTest : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void marginScreenSavesOnlyNamedFormatsWithDigitMargins();
    void formatScreenShowsAndStoresTheChosenFormats();
    void listPrintSettingsShowDefaultsAndStoreTheDialog();
    void listPrintSettingsIsOneDialogKeepingTheLastReportId();
    void listPrintSettingsReopenAStoredRowAsStored();
    void listWindowGivesItsColumnsAndRows();
    void painterCanvasDrawsInTwips();
};

// Goes through three states of the margin window: nothing chosen, a kind with a stored row, and a
// kind without one. The last must leave the boxes empty rather than still holding the figures of
// the kind before it, or a save would copy them to the wrong kind.
void PrintingScreensTest::marginScreenSavesOnlyNamedFormatsWithDigitMargins() {
    test::PrintingCompany co;
    co.setMargins(165, 6, 4);
    FrmPrnFrmt screen(*co.session);
    auto* doc = screen.findChild<QComboBox*>(QStringLiteral("cmbDocName"));
    auto* name = screen.findChild<QLineEdit*>(QStringLiteral("txtFrmtName"));
    auto* top = screen.findChild<QLineEdit*>(QStringLiteral("txtTop"));
    auto* bottom = screen.findChild<QLineEdit*>(QStringLiteral("txtBottom"));
    auto* save = screen.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    QCOMPARE(doc->count(), 11);
    QCOMPARE(doc->currentIndex(), -1);
    QVERIFY(!save->isEnabled());

    // The row is looked up by the document id kept as item data, so the test does not depend on
    // the order of the kinds in the combo.
    doc->setCurrentIndex(doc->findData(165));
    QCOMPARE(name->text(), QStringLiteral("Std"));
    QCOMPARE(top->text(), QStringLiteral("6"));
    QVERIFY(save->isEnabled());

    doc->setCurrentIndex(doc->findData(77));  // a kind without margins
    QCOMPARE(name->text(), QString());
    QCOMPARE(bottom->text(), QString());
    save->click();
    QCOMPARE(co.data.prompter().texts(), QStringList{QStringLiteral("Enter format name.")});
    QCOMPARE(co.data.prompter().titles(), QStringList{QStringLiteral("validation Message")});

    name->setText(QStringLiteral("Quot"));
    // Real key events are sent because setText would pass by the box's own input handling. The
    // letter does not reach the stored figure: 1, a, 2 is saved as 12.
    QTest::keyClicks(top, QStringLiteral("1a2"));
    save->click();
    QCOMPARE(co.data.prompter().texts().last(),
             QStringLiteral("Print Format Setting for selected doument saved."));
    // Read from the database and not from the window, so it shows that the save reached the row of
    // kind 77.
    std::optional<MarginRow> row = ReadMarginRow(co.session->cnFrmt, 77);
    QVERIFY(row);
    QCOMPARE(row->top, 12.0);
    QCOMPARE(row->bottom, 0.0);  // an empty box is 0
}

// Follows one document's formats through choosing, renaming and saving. Format 11 is picked in the
// graphic combo and 13 in the text combo, and the edit text of the graphic combo doubles as the
// new name of format 11.
void PrintingScreensTest::formatScreenShowsAndStoresTheChosenFormats() {
    test::PrintingCompany co;
    Session& s = *co.session;
    s.cnDatSet = openDatabase(s.connectionName(QStringLiteral("datset")),
                              co.data.file(QStringLiteral("VUZEDAzu1.rad")), OpenMode::Create);
    execSql(s.cnDatSet,
            QStringLiteral(
                "CREATE TABLE FormList (FormListId INTEGER, DocId INTEGER, FormUsrName TEXT)"));
    execSql(
        s.cnDatSet,
        QStringLiteral("CREATE TABLE FrmtList (FrmtListId INTEGER, DocId INTEGER, WinText TEXT, "
                       "FrmtName TEXT, FrmtUsrName TEXT, FrmtDesc TEXT)"));
    // Both formats belong to document 165, but the W row turns up in cboPrnt and the T row in
    // cboText.
    execSql(s.cnDatSet, QStringLiteral("INSERT INTO FrmtList VALUES (11, 165, 'W', "
                                       "'rptSalInv.rpt', 'Invoice A4', 'Plain paper'), "
                                       "(13, 165, 'T', '56', 'Excise 12 inch', '')"));
    // This row names format 11 as the one in use, which is why the window opens with Invoice A4
    // and the heading TAX INVOICE already filled in.
    execSql(
        s.cnSet,
        QStringLiteral(
            "INSERT INTO PrnFrmt (PrnFrmtId, NewID, OldId, DocId, FrmtName, FrmtListId, RptHdng) "
            "VALUES (1, 1, 1, 165, 'rptSalInv.rpt', 11, 'TAX INVOICE')"));

    {
        // The message comes from the constructor, as the window is never shown. It is cleared
        // afterwards because later checks compare the whole list of messages.
        FrmPrntFrmt empty(s);  // the catalogue offers no document yet
        QCOMPARE(co.data.prompter().texts(), QStringList{QStringLiteral("Sorry no records")});
        QCOMPARE(co.data.prompter().titles(), QStringList{QStringLiteral("Print Format")});
        co.data.prompter().clear();
    }
    execSql(s.cnDatSet, QStringLiteral("INSERT INTO FormList VALUES (4, 165, 'Sales Invoice'), "
                                       "(5, 2, 'Dealer Invoice')"));
    FrmPrntFrmt screen(s);
    auto* list = screen.findChild<QListWidget*>(QStringLiteral("lstPrnt"));
    auto* graphic = screen.findChild<QComboBox*>(QStringLiteral("cboPrnt"));
    auto* text = screen.findChild<QComboBox*>(QStringLiteral("cboText"));
    QCOMPARE(list->count(), 2);
    // The list does not follow the order of insertion: Sales Invoice was inserted first but stands
    // in row 1, after Dealer Invoice.
    list->setCurrentRow(1);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Sales Invoice"));
    QCOMPARE(graphic->currentText(), QStringLiteral("Invoice A4"));
    QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("txtPrnt"))->text(),
             QStringLiteral("Plain paper"));
    QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("lblFile"))->text(),
             QStringLiteral("rptSalInv.rpt"));
    QCOMPARE(screen.findChild<QLineEdit*>(QStringLiteral("txtNewName"))->text(),
             QStringLiteral("TAX INVOICE"));
    // A text longer than its box shows from its first character.
    for (const char* box : {"txtPrnt", "txtNewName"})
        QCOMPARE(screen.findChild<QLineEdit*>(QLatin1String(box))->cursorPosition(), 0);
    // The stored choice is a graphic format, so the text combo must have no current row instead of
    // falling back to its first one.
    QCOMPARE(text->currentIndex(), -1);

    // Row -1 takes the selection away, so the save has no document to store for and must refuse.
    // The row is chosen again below before anything is edited.
    list->setCurrentRow(-1);
    screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QCOMPARE(co.data.prompter().texts(), QStringList{QStringLiteral("Select one item form list ")});
    list->setCurrentRow(1);

    // Setting the edit text leaves the combo's current row alone, so the save still knows that
    // format 11 is meant. The apostrophe checks that the name reaches the database intact; pasted
    // between SQL quotes it would end the text early.
    graphic->setEditText(QStringLiteral("Shah's Invoice"));
    text->setCurrentIndex(0);
    screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QCOMPARE(co.data.prompter().texts().last(), QStringLiteral("Record saved"));
    WriteResult read;
    // One save does two things: the text format 13 is stored as the choice, and format 11 gets its
    // new name.
    QCOMPARE(ReadChosenFormatId(s.cnSet, 1, 2, 165, read), 13LL);
    QCOMPARE(ReadFormat(s.cnDatSet, 11)->userName, QStringLiteral("Shah's Invoice"));

    // A new name typed over the chosen format is stored as typed, also when
    // it begins another format's name.
    screen.show();
    // Completion in a line edit depends on keyboard focus, which a widget gets only in an active
    // window. Without this wait the typing below might never meet the completer, and the check
    // would prove nothing.
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    graphic->setFocus();
    // With all the text selected, the first key replaces the old name. Shah is also the beginning
    // of the name saved just before, so a completing box would turn it into Shah's Invoice again.
    graphic->lineEdit()->selectAll();
    QTest::keyClicks(graphic->lineEdit(), QStringLiteral("Shah"));
    QCOMPARE(graphic->currentText(), QStringLiteral("Shah"));
    screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QCOMPARE(ReadFormat(s.cnDatSet, 11)->userName, QStringLiteral("Shah"));

    // An emptied combo renames nothing, and its list keeps the stored name.
    graphic->setEditText(QString());
    // The save still succeeds with an empty name; only the renaming is left out, so format 11
    // stays Shah.
    screen.findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    QCOMPARE(co.data.prompter().texts().last(), QStringLiteral("Record saved"));
    QCOMPARE(ReadFormat(s.cnDatSet, 11)->userName, QStringLiteral("Shah"));
    QCOMPARE(graphic->itemText(graphic->findData(11)), QStringLiteral("Shah"));
}

namespace {

// The settings table in the column order the dialog's store writes.
void createListPrintTable(Session& s) {
    // ReportId is the primary key, so the table holds at most one row for a report. Orientaion is
    // spelled as the INSERT in the reopening test spells it; the two must change together.
    QStringList columns = {QStringLiteral("ReportId INTEGER PRIMARY KEY"),
                           QStringLiteral("PrnName TEXT"), QStringLiteral("Orientaion INTEGER"),
                           QStringLiteral("TopMargin REAL"), QStringLiteral("LeftMargin REAL")};
    // Joins each of the five prefixes to each of the four parts, giving CompFntName, CompFntSize,
    // CompFntBold, CompFntItlc, then CompAddFntName and so on. These 20 columns with the 5 before
    // and the 2 after make 27.
    for (const char* set : {"Comp", "CompAdd", "Rpt", "ColHdng", "ColBody"})
        for (const char* part :
             {"FntName TEXT", "FntSize REAL", "FntBold INTEGER", "FntItlc INTEGER"})
            columns << QLatin1String(set) + QLatin1String(part);
    columns << QStringLiteral("FrPage INTEGER") << QStringLiteral("ToPage INTEGER");
    execSql(s.cnSet,
            QStringLiteral("CREATE TABLE RptPrnSet (") + columns.join(u',') + QLatin1Char(')'));
}

}  // namespace

// Opens the dialog first with no table and then with an empty one. Both must show the defaults,
// but only the missing table may bring a message. The second dialog is then filled in and
// accepted, and its row is read back.
void PrintingScreensTest::listPrintSettingsShowDefaultsAndStoreTheDialog() {
    test::PrintingCompany co;
    Session& s = *co.session;
    {
        // A settings file without the table: the defaults, after the message.
        FrmPrnFrmtSet unreadable(s);
        unreadable.setPrinterPort(&co.port);
        unreadable.show();
        QCOMPARE(unreadable.pos(), kit::twipsPoint(250, 0));  // at the top, near the left
        // Only the beginning is compared, since the rest is not fixed by this test. value(0) gives
        // an empty text when nothing was shown, so the check fails instead of reading past the end
        // of the list.
        QVERIFY(co.data.prompter().texts().value(0).startsWith(QStringLiteral("DispInfo ")));
        QCOMPARE(co.data.prompter().shown().value(0).title, QStringLiteral("Information"));
        QCOMPARE(co.data.prompter().shown().value(0).icon, MsgIcon::None);
        QCOMPARE(unreadable.findChild<QLabel*>(QStringLiteral("lblCompNameFnt"))->text(),
                 QStringLiteral("Arial"));
        co.data.prompter().clear();
    }
    createListPrintTable(s);
    co.port.printers = {QStringLiteral("HP-Laser")};

    FrmPrnFrmtSet dialog(s);
    dialog.setPrinterPort(&co.port);
    // The report id is a plain member set after construction, so the stored row can be read only
    // once the dialog is shown. Port and id therefore have to be in place before show().
    dialog.intOptTypePub = 1;
    int asked = 0;
    // Stands in for the font window: the first call answers as a cancelled one, with no value, and
    // later calls return Courier 10.5 bold. The counter lets one dialog go through both outcomes
    // in turn.
    dialog.setFontChooser([&](const PrintFontSet&) -> std::optional<PrintFontSet> {
        return ++asked == 1
                   ? std::nullopt
                   : std::optional<PrintFontSet>({QStringLiteral("Courier"), 10.5, true, false});
    });
    dialog.show();
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("cmbPrnName"))->count(), 1);
    QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("optPortait"))->isChecked());
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblColBodyFnt"))->text(),
             QStringLiteral("Arial"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblColBodyFntBold"))->text(),
             QStringLiteral("No"));
    // A margin that was never stored shows as an empty box and not as 0.
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("txtTopMargin"))->text(), QString());

    dialog.findChild<QPushButton*>(QStringLiteral("cmdRptFntSet"))
        ->click();  // cancelled: unchanged
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblRptNameFnt"))->text(),
             QStringLiteral("Arial"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRptFntSet"))->click();
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblRptNameFntSize"))->text(),
             QStringLiteral("10.5"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblRptNameFntBold"))->text(),
             QStringLiteral("Yes"));

    // No more of a printer's name is taken than its column holds.
    auto* printer = dialog.findChild<QComboBox*>(QStringLiteral("cmbPrnName"));
    printer->lineEdit()->clear();
    QTest::keyClicks(printer->lineEdit(), QString(101, QLatin1Char('P')));
    QCOMPARE(printer->currentText(), QString(100, QLatin1Char('P')));
    // The spaces around the name are there on purpose: the stored name must come back trimmed, as
    // HP-Laser.
    printer->setEditText(QStringLiteral(" HP-Laser "));
    dialog.findChild<QRadioButton*>(QStringLiteral("optLandScape"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtTopMargin"))->setText(QStringLiteral("0.5"));
    dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    WriteResult read;
    ListPrintSettings stored = LoadListPrintSettings(s.cnSet, 1, read);
    QCOMPARE(stored.printerName, QStringLiteral("HP-Laser"));
    QCOMPARE(stored.orientation, kLandscape);
    QCOMPARE(*stored.topMargin, 0.5);
    // The box for this margin was left empty, and the save stores that as 0, so the optional has a
    // value here.
    QCOMPARE(*stored.leftMargin, 0.0);
    QCOMPARE(stored.fonts[ReportNameFont].name, QStringLiteral("Courier"));
    QVERIFY(co.data.prompter().shown().isEmpty());
}

// Checks that a second request reuses the open dialog, and that the report id outlives the dialog
// it was given to.
void PrintingScreensTest::listPrintSettingsIsOneDialogKeepingTheLastReportId() {
    test::PrintingCompany co;
    Session& s = *co.session;
    // Declared after co, so the window and the dialogs it owns are destroyed before the session
    // those dialogs were built with.
    QWidget window;
    QPointer<FrmPrnFrmtSet> first = ShowListPrintSettings(s, &window, 1);
    QCOMPARE(first->intOptTypePub, 1LL);
    // Asked again while it is open, the same dialog only comes forward.
    QCOMPARE(ShowListPrintSettings(s, &window), first.data());
    QCOMPARE(window.findChildren<FrmPrnFrmtSet*>().size(), 1);
    first->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out. Sending the
    // deferred deletes by hand destroys the dialog now, which sets the QPointer to null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    // A list window that names no report id shows the one set last.
    FrmPrnFrmtSet* again = ShowListPrintSettings(s, &window);
    QCOMPARE(again->intOptTypePub, 1LL);
    again->close();
}

// A stored row comes back as stored: odd values over the defaults, every
// digit of a margin (OK on the unchanged dialog stores the same figures),
// and a store that fails is told under its own title, keeps the old row
// and still closes the dialog.
void PrintingScreensTest::listPrintSettingsReopenAStoredRowAsStored() {
    test::PrintingCompany co;
    Session& s = *co.session;
    createListPrintTable(s);
    // Orientaion 0 means landscape. The empty font name and the size 0 count as not set and give
    // way to Arial and 10, while a bold column left null shows as No.
    QVERIFY(execSql(s.cnSet, QStringLiteral("INSERT INTO RptPrnSet (ReportId, PrnName, Orientaion, "
                                            "TopMargin, LeftMargin, CompFntName, CompFntSize, "
                                            "RptFntName, RptFntSize, RptFntItlc, FrPage, ToPage) "
                                            "VALUES (3, 'Epson', 0, 0.3333333333, 1234567.25, '', "
                                            "0, 'Courier', 10.5, 1, 2, 9)")));
    // The dialog deletes itself on closing, so it has to be made with new and not on the stack.
    // The QPointer lets the test see that the deletion took place.
    auto open = [&] {
        auto* dialog = new FrmPrnFrmtSet(s);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setPrinterPort(&co.port);
        dialog->intOptTypePub = 3;
        dialog->show();
        return QPointer<FrmPrnFrmtSet>(dialog);
    };
    QPointer<FrmPrnFrmtSet> dialog = open();
    // Looks for a line edit first and then for a label, so one helper reads both sorts of box. It
    // refers to the dialog variable itself and may be called only while that dialog is alive.
    auto text = [&](const char* name) {
        if (auto* box = dialog->findChild<QLineEdit*>(QLatin1String(name))) return box->text();
        return dialog->findChild<QLabel*>(QLatin1String(name))->text();
    };
    QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("optLandScape"))->isChecked());
    // Six significant digits, Qt's default when it writes a number as text, would give 0.333333
    // here and 1.23457e+06 for the next box. An OK without any edit would then store the shortened
    // figures.
    QCOMPARE(text("txtTopMargin"), QStringLiteral("0.3333333333"));
    // The box named txtBotMargin shows the LeftMargin column.
    QCOMPARE(text("txtBotMargin"), QStringLiteral("1234567.25"));
    QCOMPARE(text("txtFrPg"), QStringLiteral("2"));
    QCOMPARE(text("txtToPg"), QStringLiteral("9"));
    QCOMPARE(text("lblCompNameFnt"), QStringLiteral("Arial"));
    QCOMPARE(text("lblCompNameFntSize"), QStringLiteral("10"));
    QCOMPARE(text("lblRptNameFnt"), QStringLiteral("Courier"));
    QCOMPARE(text("lblRptNameFntSize"), QStringLiteral("10.5"));
    QCOMPARE(text("lblRptNameFntItlc"), QStringLiteral("Yes"));
    QCOMPARE(text("lblRptNameFntBold"), QStringLiteral("No"));

    dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    WriteResult read;
    ListPrintSettings stored = LoadListPrintSettings(s.cnSet, 3, read);
    QCOMPARE(*stored.topMargin, 0.3333333333);
    QCOMPARE(*stored.leftMargin, 1234567.25);
    QCOMPARE(stored.orientation, kLandscape);

    // ABORT undoes the failing INSERT alone. Anything the store did before it, such as removing
    // the old row, has to be undone by the store for the last check of this test to hold.
    QVERIFY(execSql(s.cnSet, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON RptPrnSet "
                                            "BEGIN SELECT RAISE(ABORT, 'disk full'); END")));
    dialog = open();
    // A figure unlike the stored 0.3333333333, so the final read can tell a kept row from an
    // overwritten one.
    dialog->findChild<QLineEdit*>(QStringLiteral("txtTopMargin"))->setText(QStringLiteral("7"));
    dialog->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!dialog);
    // Exactly one message also proves that both openings and the first save said nothing.
    QCOMPARE(co.data.prompter().shown().size(), 1);
    const ScriptedPrompter::Shown told = co.data.prompter().shown().value(0);
    QVERIFY(told.text.startsWith(QStringLiteral("Ok Click ")));
    QVERIFY(told.text.contains(QStringLiteral("disk full")));
    QCOMPARE(told.title, QStringLiteral("Information"));
    QCOMPARE(told.icon, MsgIcon::None);
    QCOMPARE(*LoadListPrintSettings(s.cnSet, 3, read).topMargin, 0.3333333333);
}

// Builds a list with a wide, a hidden and a right-aligned column, and checks the print model made
// from it.
void PrintingScreensTest::listWindowGivesItsColumnsAndRows() {
    QTreeWidget list;
    setControlTag(&list, QStringLiteral("Stock Position~"));
    list.setHeaderLabels(
        {QStringLiteral("Product"), QStringLiteral("Code"), QStringLiteral("Qty")});
    list.headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    // The model measures in twips, 15 to a pixel at 96 dots an inch: 120 pixels become 1800.
    list.setColumnWidth(0, 120);
    list.setColumnWidth(2, 60);
    // A hidden column stays in the model with width 0. Its text BB12 stays among the sub-items
    // too, so columns and cells keep matching by position.
    list.setColumnHidden(1, true);
    auto* item = new QTreeWidgetItem(
        &list, {QStringLiteral("Bright Bar"), QStringLiteral("BB12"), QStringLiteral("12.5")});
    // Only the first cell is made bold, and that is enough for the whole row to count as bold.
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);

    ListViewModel model = listViewModelOf(&list);
    QCOMPARE(model.tag, QStringLiteral("Stock Position~"));
    QCOMPARE(model.columns.size(), 3);
    QCOMPARE(model.columns[0].width, 1800.0);
    QCOMPARE(model.columns[1].width, 0.0);
    QCOMPARE(model.columns[2].alignment, kAlignRight);
    QCOMPARE(model.rows.size(), 1);
    QVERIFY(model.rows[0].bold);
    QCOMPARE(model.rows[0].subItems, (QStringList{QStringLiteral("BB12"), QStringLiteral("12.5")}));

    // A graphic print with no printer to print on says so instead of printing nothing.
    if (!QPrinterInfo::defaultPrinterName().isEmpty()) QSKIP("a default printer is installed");
    // The port installed by the fixture serves text printing only. The graphic print looks to the
    // system's printers, hence the skip above on a machine that has one.
    test::PrintingCompany co;
    PrintListWindow(*co.session, &list, kListPrintGraphic, co.data.prompter());
    QCOMPARE(co.data.prompter().texts(),
             QStringList{QStringLiteral("(Printing) 482 Printer error")});
}

void PrintingScreensTest::painterCanvasDrawsInTwips() {
    // Ten inches are 14400 twips, at 1440 to the inch. 3780 dots a metre is 96.012 an inch and not
    // exactly 96, so the width is compared with a tolerance of 20.
    QImage image(960, 960, QImage::Format_RGB32);  // ten inches at 96 dots an inch
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        // The canvas lives in a block of its own, so painting on the image is over before its
        // pixels are read.
        PainterCanvas canvas(&image);
        QVERIFY(qAbs(canvas.ScaleWidth() - 14400) < 20);
        const double narrow = canvas.TextWidth(QStringLiteral("ii"));
        QVERIFY(canvas.TextWidth(QStringLiteral("WWWWWWWWWW")) > narrow);
        canvas.FontSize = 12;
        const double height = canvas.TextHeight(QStringLiteral("A"));
        // Twelve points are 240 twips, at 20 to the point. The range leaves room for the spacing
        // that differs from font to font.
        QVERIFY(height > 200 && height < 400);  // a 12-point line is about 1/5 inch
        canvas.CurrentX = 1440;
        canvas.CurrentY = 1440;
        canvas.Print(QStringLiteral("Halcyra"));
        // Print ends its line: the position returns to the left edge and moves down by one text
        // height.
        QCOMPARE(canvas.CurrentX, 0.0);
        QCOMPARE(canvas.CurrentY, 1440 + height);
        // 4320 twips are three inches, which is pixel row 288; the pixel checked below lies
        // halfway along the line.
        canvas.Line(0, 4320, 14400, 4320);
        canvas.EndDoc();
    }
    QCOMPARE(image.pixelColor(480, 288), QColor(Qt::black));  // the line three inches down
    bool inked = false;
    // The text starts at 1440 twips both ways, which is pixel 96. Smoothed letters need not
    // contain pure black, so any pixel that is not white counts as ink.
    for (int y = 96; y < 130 && !inked; ++y)
        for (int x = 96; x < 200 && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(Qt::white);
    QVERIFY(inked);

    // The directory is declared first and so removed last, after the writer and the canvas using
    // the file in it are gone.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("list.pdf")));
    PainterCanvas paged(&pdf);
    paged.Print(QStringLiteral("page one"));
    paged.NewPage();
    paged.Print(QStringLiteral("page two"));
    paged.EndDoc();
    // The first page exists without a call to NewPage, so one call makes two pages.
    QCOMPARE(paged.pageCount(), 2);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("list.pdf"))).size() > 0);
}

HALCYRA_SCREEN_TEST(PrintingScreensTest)
#include "printing_screens_test.moc"

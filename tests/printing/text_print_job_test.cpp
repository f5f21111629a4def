/*
 * Checks the path of a text print from line to printer: TextPrintFile turns lines into
 * Windows-1252 bytes, TextPrintJob finds folder, printer and margins and hands the finished file
 * to a port, and SystemPrinterPort delivers it to a path or through lp. A job runs as begin, then
 * lines through file(), then finish, which sends. The job tests read what was sent from the
 * fixture's port, and the system port runs against plain files and small shell scripts in place of
 * lp. Problems collect in a WriteResult and are checked on the prompter after show() or
 * shownRead().
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/result_notes.h"
#include "core/shown.h"
#include "printing/ansi_text.h"
#include "printing/print_settings.h"
#include "printing/printer_port.h"
#include "printing/text_print_job.h"
#include "printing_fixture.h"

using namespace hal;
using hal::test::PrintingCompany;

namespace {

TEST(TextPrintFile, WritesAnsiBytesWithCrLfAndOnlyThePrinterCodes) {
    test::TempData data;
    TextPrintFile file;
    ASSERT_TRUE(file.open(data.file(QStringLiteral("t.txt"))));
    // The rupee sign has no place in Windows-1252 and becomes "?", while é, the dash and the curly
    // quotes have single bytes there: E9, 96, 93 and 94.
    file.writeLine(kSO + QStringLiteral("Café ₹ – “A”"));
    // Tab and escape each become a blank, but DC2 is kept. The literal is split before the E
    // because E is a hex digit and would be read as part of the escape sequence.
    file.writeLine(kSI +
                   QStringLiteral("a\tb\x1b"
                                  "E") +
                   kDC2);
    // Line breaks inside a text become blanks, one for each character, so one writeLine call stays
    // one line on paper and in lineCount.
    file.writeLine(QStringLiteral("x\r\ny\f"));
    file.fillPage(5);  // two blank lines make the page five lines long
    file.fillPage(5);  // a new page has nothing to fill
    EXPECT_EQ(file.lineCount(), 5);
    ASSERT_TRUE(file.close());
    QFile f(data.file(QStringLiteral("t.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x0e"
                                      "Caf\xe9 ? \x96 \x93"
                                      "A\x94\r\n"
                                      "\x0f"
                                      "a b E\x12\r\n"
                                      "x  y \r\n\r\n\r\n"));
    EXPECT_EQ(fromWindows1252(toWindows1252(QStringLiteral("€ Ÿ é"))), QStringLiteral("€ Ÿ é"));
}

// Long lines are converted sixteen characters at a time and their rest one by
// one: a control character or a character outside ASCII is treated the same
// in a block, at a block's edge and in the rest.
TEST(TextPrintFile, LongLinesAreMadePrintableInEveryPart) {
    const QString a16(16, u'a');
    const QByteArray b16(16, 'a');
    struct Case {
        QString line;
        QByteArray bytes;
    };
    // The first row is 35 characters, two blocks and a rest of three, with controls in the first
    // block, a line break in the second and an escape in the rest. In the third row the é opens
    // the second block and the tab falls into the rest. U+FF21 has the low byte 21, an exclamation
    // mark, so merely cutting it to one byte would show up instead of "?".
    const Case cases[] = {
        // All ASCII: printer codes kept, other controls and DEL made spaces.
        {QStringLiteral("\x0e\x0f\x12\x14\x01\x1f\x7f\tABCDEFGHIJKLMNOP\r\nQRSTUVW\x1bZ"),
         QByteArray("\x0e\x0f\x12\x14    ABCDEFGHIJKLMNOP  QRSTUVW Z")},
        // Exactly one block, DEL as its last character.
        {QString(15, u'a') + QChar(0x7f), QByteArray(15, 'a') + ' '},
        // Outside ASCII in the second block, a control after it.
        {a16 + QStringLiteral("é") + a16 + QStringLiteral("\t"), b16 + "\xe9" + b16 + " "},
        // A character far outside the code page in the first block.
        {QChar(0xFF21) + QString(15, u'a') + QStringLiteral("\x1b"),
         "?" + QByteArray(15, 'a') + " "},
        // Outside ASCII in the rest after two blocks.
        {a16 + a16 + QStringLiteral("€"), b16 + b16 + "\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(printLineBytes(c.line), c.bytes) << qPrintable(c.line);
}

class TextPrintJobTest : public ::testing::Test {
  protected:
    PrintingCompany co;
    // This refers into co, so co must stay declared first: members are made in the order of their
    // declaration.
    Session& s = *co.session;
};

TEST_F(TextPrintJobTest, MissingMarginsFollowTheLayoutRule) {
    WriteResult told;
    // Both documents lack margins and the layout decides: the excise invoice goes on with a top
    // margin of 0 and a message, the 6x6 bill stops. The job gets its WriteResult when it is made,
    // because begin returns no more than whether to go on.
    TextPrintJob goesOn(s, 165, layouts::exciseInvoice(), textPrinterPort(), told);
    ASSERT_TRUE(goesOn.begin());
    told.show(co.data.prompter());
    EXPECT_EQ(goesOn.topMargin(), 0);
    EXPECT_EQ(co.data.prompter().texts(),
              QStringList{QStringLiteral("You have not define Print margins for this document.")});
    EXPECT_EQ(co.data.prompter().titles(), QStringList{QStringLiteral("Validation Mesasge")});
    goesOn.finish();

    co.data.prompter().clear();
    WriteResult stopped;
    TextPrintJob stops(s, 77, layouts::bill6x6(), textPrinterPort(), stopped);
    EXPECT_FALSE(stops.begin());
    stopped.show(co.data.prompter());
    EXPECT_EQ(co.data.prompter().texts(),
              QStringList{QStringLiteral("Printing format margin is not defined.")});
    // The refusal leaves no print file behind in the data folder.
    EXPECT_FALSE(QFile::exists(co.data.file(QStringLiteral("Bill6X6.txt"))));
}

TEST_F(TextPrintJobTest, WritesInTheLocalFolderAndSendsToTheCompanyPrinter) {
    const QString folder = co.data.file(QStringLiteral("prints"));
    // Outer blanks and the case of letters do not count when the stored name is looked for among
    // the installed printers, so this one matches EPSON-LQ.
    co.setPrinter(QStringLiteral(" epson-lq "), folder);
    co.port.printers = {QStringLiteral("HP-Laser"), QStringLiteral("EPSON-LQ")};
    co.setMargins(2, 3, 2);

    // An old file of the layout's name is replaced, not appended to.
    QDir().mkdir(folder);
    // The old content is the longer one, so bytes left over from it would show up after the new
    // line.
    QFile old(folder + QStringLiteral("/SalBill.txt"));
    old.open(QIODevice::WriteOnly);
    old.write("old print, much longer than the new one\r\n");
    old.close();

    WriteResult told;
    TextPrintJob job(s, 2, layouts::taxInvoice(), textPrinterPort(), told);
    ASSERT_TRUE(job.begin());
    EXPECT_EQ(job.topMargin(), 3);
    EXPECT_EQ(job.bottomMargin(), 2);
    EXPECT_EQ(job.filePath(), folder + QStringLiteral("/SalBill.txt"));
    job.file().writeLine(QStringLiteral("TAX INVOICE"));
    ASSERT_TRUE(job.finish());
    ASSERT_EQ(co.port.jobs.size(), 1);
    EXPECT_EQ(co.port.jobs[0].printer, QStringLiteral(" epson-lq "));  // as stored
    // The margins are 3 and 2, yet the file holds one line: the job reports the margins, and the
    // code that writes the lines has to add the blank ones.
    EXPECT_EQ(co.port.jobs[0].bytes, QByteArray("TAX INVOICE\r\n"));
}

TEST_F(TextPrintJobTest, ReportPrinterIsLpt1OrAnInstalledPrinter) {
    co.port.printers = {QStringLiteral("HP-Laser"), QStringLiteral("Epson-LQ")};
    struct Case {
        const char* stored;
        const char* expected;
    };
    // LPT1 is accepted without being among the installed printers, and an accepted name is
    // returned as stored, blanks included. The name must match as a whole: "Epson LQ 300" is not
    // "Epson-LQ" and gives an empty name.
    const Case cases[] = {
        {"lpt1", "lpt1"}, {" LPT1 ", " LPT1 "}, {"epson-lq", "epson-lq"}, {"Epson LQ 300", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        co.setPrinter(QString::fromUtf8(c.stored));
        EXPECT_EQ(shownRead(co.data.prompter(),
                            [&](WriteResult& st) {
                                return GetReportPrinter(s, 1, textPrinterPort(), st);
                            }),
                  QString::fromUtf8(c.expected))
            << c.stored;
    }
    execSql(s.cnSet, QStringLiteral("DELETE FROM PrintSet"));
    EXPECT_EQ(
        shownRead(co.data.prompter(),
                  [&](WriteResult& st) { return GetReportPrinter(s, 1, textPrinterPort(), st); }),
        QString());

    // An unknown name sends the print to LPT1.
    co.setPrinter(QStringLiteral("Epson LQ 300"));
    // Margins of 0 are still stored margins, so begin has no missing margins to report and the
    // printer name alone is in question.
    co.setMargins(2, 0, 0);
    WriteResult told;
    TextPrintJob job(s, 2, layouts::taxInvoice(), textPrinterPort(), told);
    ASSERT_TRUE(job.begin());
    ASSERT_TRUE(job.finish());
    ASSERT_EQ(co.port.jobs.size(), 1);
    EXPECT_EQ(co.port.jobs[0].printer, QStringLiteral("LPT1"));
}

TEST_F(TextPrintJobTest, LocalFolderIsTheProgramFolderOrACreatedFolder) {
    const auto localFolder = [&] {
        return shownRead(co.data.prompter(),
                         [&](WriteResult& st) { return GetLocalFolder(s, 1, st); });
    };
    co.setPrinter(QStringLiteral("LPT1"), QStringLiteral("   "));
    EXPECT_EQ(localFolder(), s.dataFolder());
    const QString folder = co.data.file(QStringLiteral("TextPrints"));
    co.setPrinter(QStringLiteral("LPT1"), folder);
    EXPECT_EQ(localFolder(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(co.data.prompter().shown().isEmpty());

    // A missing folder is created only when its parent exists; here the parents are missing too,
    // so the attempt fails and leaves one message.
    co.setPrinter(QStringLiteral("LPT1"), co.data.file(QStringLiteral("no/such/parent")));
    localFolder();
    ASSERT_EQ(co.data.prompter().shown().size(), 1);
    EXPECT_TRUE(
        co.data.prompter().shown()[0].text.startsWith(QStringLiteral("(Get local folder) ")));
}

TEST_F(TextPrintJobTest, PrintFormatFilesMustExistInTheProgramFolder) {
    // In these rows OldId 1 goes with a template file and 2 with a text format, so document 165
    // can have one of each chosen at the same time.
    execSql(s.cnSet, QStringLiteral(
                         "INSERT INTO PrnFrmt (PrnFrmtId, NewID, OldId, DocId, FrmtName, RptHdng) "
                         "VALUES (1, 1, 1, 165, 'rptSalInv.rpt', 'TAX INVOICE'), "
                         "(2, 1, 2, 165, '56', ''), (3, 1, 1, 170, 'rptGone.rpt', 'BILL')"));
    // An empty file is enough, because the lookup asks for its presence and not for its content.
    QFile tpl(co.data.file(QStringLiteral("rptSalInv.rpt")));
    tpl.open(QIODevice::WriteOnly);
    tpl.close();

    EXPECT_EQ(shownRead(co.data.prompter(),
                        [&](WriteResult& st) { return GetPrintFormatFile(s, 165, st); }),
              QStringLiteral("rptSalInv.rpt"));
    auto chosen = shownRead(co.data.prompter(), [&](WriteResult& st) {
        return GetDocPrintFormat(s, 165, kFormatTemplate, st);
    });
    EXPECT_EQ(chosen[0], QStringLiteral("rptSalInv.rpt"));
    EXPECT_EQ(chosen[1], QStringLiteral("TAX INVOICE"));
    // The text format "56" is returned as it stands: no file of that name is needed and no message
    // appears.
    EXPECT_EQ(
        shownRead(co.data.prompter(),
                  [&](WriteResult& st) { return GetDocPrintFormat(s, 165, kFormatText, st); })[0],
        QStringLiteral("56"));
    EXPECT_TRUE(co.data.prompter().shown().isEmpty());

    // A kind without a chosen format prints with the catalogue's first
    // template of the kind that the program has; one the catalogue has none
    // for is told where formats are defined, never of a file without a name.
    s.cnDatSet = openDatabase(s.connectionName(QStringLiteral("datset")),
                              co.data.file(QStringLiteral("VUZEDAzu1.rad")), OpenMode::Create);
    execSql(s.cnDatSet, QStringLiteral("CREATE TABLE FrmtList (FrmtListId INTEGER, DocId INTEGER, "
                                       "WinText TEXT, FrmtName TEXT, FrmtUsrName TEXT, "
                                       "FrmtDesc TEXT)"));
    // Document 77 has no row in PrnFrmt, so the catalogue decides. RptNotMade.rpt has the lowest
    // id but is passed over, and the "T" row is no template, so the second row is returned.
    execSql(s.cnDatSet,
            QStringLiteral("INSERT INTO FrmtList (FrmtListId, DocId, WinText, FrmtName) "
                           "VALUES (1, 77, 'W', 'RptNotMade.rpt'), "
                           "(2, 77, 'W', 'RptQuatationSR.rpt'), (3, 77, 'T', '66')"));
    EXPECT_EQ(shownRead(co.data.prompter(),
                        [&](WriteResult& st) { return GetPrintFormatFile(s, 77, st); }),
              QStringLiteral("RptQuatationSR.rpt"));
    EXPECT_TRUE(co.data.prompter().shown().isEmpty());
    EXPECT_EQ(shownRead(co.data.prompter(),
                        [&](WriteResult& st) { return GetPrintFormatFile(s, 999, st); }),
              QString());
    EXPECT_EQ(co.data.prompter().texts().last(), kNoPrintFormatMessage);
    EXPECT_EQ(shownRead(co.data.prompter(),
                        [&](WriteResult& st) {
                            return GetDocPrintFormat(s, 999, kFormatTemplate, st);
                        })[0],
              QString());
    EXPECT_EQ(co.data.prompter().texts().last(), kNoPrintFormatMessage);
    // The chosen file is not in the program folder, so the name comes back empty, but the heading
    // is still read from the row. The prompter keeps the earlier messages, which is why the newest
    // is taken with last().
    auto gone = shownRead(co.data.prompter(), [&](WriteResult& st) {
        return GetDocPrintFormat(s, 170, kFormatTemplate, st);
    });
    EXPECT_EQ(gone[0], QString());
    EXPECT_EQ(gone[1], QStringLiteral("BILL"));
    EXPECT_EQ(co.data.prompter().texts().last(),
              QStringLiteral("The file rptGone.rpt does not exists"));
    EXPECT_EQ(co.data.prompter().titles().last(), QStringLiteral("Informative message"));
}

TEST_F(TextPrintJobTest, PrintFormatOfAFamilyWithoutAMessage) {
    // ERPDocType holds the family: document 2 has a template in family 1 and another in family 2,
    // and the fourth argument of GetPrnFrmt picks between them.
    execSql(s.cnSet,
            QStringLiteral("INSERT INTO PrnFrmt (PrnFrmtId, NewID, OldId, DocId, FrmtName, "
                           "RptHdng, ERPDocType) VALUES "
                           "(1, 1, 1, 2, 'rptOrdAmd.rpt', 'AMENDMENT', '2'), "
                           "(2, 1, 1, 2, 'rptGone.rpt', 'OTHER', '1'), "
                           "(3, 1, 1, 3, 'sub/inner.rpt', 'INNER', '2'), "
                           "(4, 1, 2, 2, '12', 'TEXT', '2')"));
    // The file sub/inner.rpt really exists, so its refusal below comes from the path in its name
    // and not from a missing file.
    QDir(co.data.file(QString())).mkdir(QStringLiteral("sub"));
    for (const QString& name : {QStringLiteral("rptOrdAmd.rpt"), QStringLiteral("sub/inner.rpt")}) {
        QFile f(co.data.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    using Pair = std::array<QString, 2>;
    // The parentheses around Pair keep the comma between its braces from splitting the macro's
    // arguments.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return GetPrnFrmt(s, 2, kFormatTemplate, 2, st); }),
              (Pair{QStringLiteral("rptOrdAmd.rpt"), QStringLiteral("AMENDMENT")}));
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return GetPrnFrmt(s, 2, kFormatTemplate, 1, st); }),
              (Pair{QString(), QStringLiteral("OTHER")}));
    // Only a plain name in the program folder itself: never a path.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return GetPrnFrmt(s, 3, kFormatTemplate, 2, st); }),
              (Pair{QString(), QStringLiteral("INNER")}));
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return GetPrnFrmt(s, 2, kFormatText, 2, st); }),
              (Pair{QStringLiteral("12"), QStringLiteral("TEXT")}));
    // Without a row for the family both texts are empty, whereas a missing file, as in family 1,
    // still leaves the heading.
    EXPECT_EQ(shownRead(appPrompter(),
                        [&](WriteResult& st) { return GetPrnFrmt(s, 2, kFormatTemplate, 3, st); }),
              Pair{});
    EXPECT_TRUE(co.data.prompter().shown().isEmpty());
}

// The system port: LPT1 goes to the configured path, any other name to the
// print queue through lp with an argument list (a fake lp records them).
TEST(SystemPrinterPort, Lpt1ToAPathAndQueuesThroughLpArguments) {
    test::TempData data;
    const QString print = data.file(QStringLiteral("LvwPrint.txt"));
    QFile f(print);
    f.open(QIODevice::WriteOnly);
    f.write("line\r\n");
    f.close();

    const QString port = data.file(QStringLiteral("lpt1.out"));
    // The first constructor argument is where LPT1 goes: a path here, a queue name further down.
    SystemPrinterPort toFile(port);
    WriteResult sent = toFile.send(print, QStringLiteral(" lpt1"));
    ASSERT_TRUE(sent) << sent.message().toStdString();
    QFile out(port);
    out.open(QIODevice::ReadOnly);
    EXPECT_EQ(out.readAll(), QByteArray("line\r\n"));

    const QString args = data.file(QStringLiteral("args.txt"));
    const QString fakeLp = data.file(QStringLiteral("lp"));
    QFile script(fakeLp);
    script.open(QIODevice::WriteOnly);
    // The script appends each argument on a line of its own, so several sends add up in one list
    // and the bounds between arguments stay visible.
    script.write(("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '" + args + "'; done\n").toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    SystemPrinterPort toQueue(QStringLiteral("dotmatrix"), fakeLp);
    // The printer name holds blanks and a semicolon; it must arrive as one unchanged argument,
    // which a command line put together for a shell would split.
    sent = toQueue.send(print, QStringLiteral("Office; rm -rf x"));
    ASSERT_TRUE(sent) << sent.message().toStdString();
    // "dotmatrix" is a queue and not a path, so LPT1 goes through lp as well. Two sends of five
    // arguments each make the ten entries expected below.
    sent = toQueue.send(print, QStringLiteral("LPT1"));
    ASSERT_TRUE(sent) << sent.message().toStdString();
    QFile recorded(args);
    recorded.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("-d"), QStringLiteral("Office; rm -rf x"),
                           QStringLiteral("-o"), QStringLiteral("raw"), print, QStringLiteral("-d"),
                           QStringLiteral("dotmatrix"), QStringLiteral("-o"), QStringLiteral("raw"),
                           print}));

    // A print file in a folder named like an option still reaches lp as a path.
    QDir(data.path()).mkdir(QStringLiteral("-o"));
    QFile::copy(print, data.file(QStringLiteral("-o/LvwPrint.txt")));
    const QString current = QDir::currentPath();
    // Seen from here the print file's relative name begins with a hyphen and would look like an
    // option, so the port has to give lp the full path. The current folder belongs to the whole
    // process and is set back before an assertion can leave the test.
    QDir::setCurrent(data.path());
    QFile::remove(args);
    sent = toQueue.send(QStringLiteral("-o/LvwPrint.txt"), QStringLiteral("Office"));
    QDir::setCurrent(current);
    ASSERT_TRUE(sent) << sent.message().toStdString();
    // The argument file was removed and written anew, so it must be opened again; the old handle
    // would not read the new file.
    recorded.close();
    recorded.open(QIODevice::ReadOnly);
    EXPECT_EQ(
        QString::fromUtf8(recorded.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).last(),
        data.file(QStringLiteral("-o/LvwPrint.txt")));

    // A failure carries what stopped it.
    SystemPrinterPort noDevice(QStringLiteral("/dev/halcyra-no-such-lp"));
    // A missing device must give an error and not become an ordinary file of that name, which
    // would take the print without printing it.
    sent = noDevice.send(print, QStringLiteral("LPT1"));
    EXPECT_FALSE(sent);
    EXPECT_EQ(sent.error.number, kDeliveryPathNotFound);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/halcyra-no-such-lp")));
    // The output file may be new, as lpt1.out was above, but its folder must exist.
    SystemPrinterPort noFolder(data.file(QStringLiteral("gone/lpt1.out")));
    sent = noFolder.send(print, QStringLiteral("LPT1"));
    EXPECT_FALSE(sent);
    EXPECT_EQ(sent.error.number, kDeliveryPathNotFound);

    // Here lp itself cannot be started, which counts as an I/O error and not as a bad printer
    // name.
    SystemPrinterPort missing(QStringLiteral("q"), data.file(QStringLiteral("no-lp")));
    sent = missing.send(print, QStringLiteral("Office"));
    EXPECT_FALSE(sent);
    EXPECT_FALSE(sent.message().isEmpty());
    EXPECT_EQ(sent.error.number, kDeliveryIoError);

    // lp turning down a printer it does not know, and failing otherwise.
    const struct {
        const char* says;
        int number;
    } refusals[] = {{"lp: The printer or class does not exist.", kDeliveryBadPrinterName},
                    {"lp: Error - scheduler not responding.", kDeliveryIoError}};
    for (const auto& r : refusals) {
        const QString refusing = data.file(QStringLiteral("lp-refusing"));
        QFile lp(refusing);
        lp.open(QIODevice::WriteOnly | QIODevice::Truncate);
        lp.write(QByteArray("#!/bin/sh\necho '") + r.says + "' >&2\nexit 1\n");
        lp.close();
        lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        sent =
            SystemPrinterPort(QStringLiteral("q"), refusing).send(print, QStringLiteral("Office"));
        EXPECT_FALSE(sent) << r.says;
        EXPECT_EQ(sent.error.number, r.number) << r.says;
        EXPECT_TRUE(sent.message().endsWith(QString::fromLatin1(r.says))) << r.says;
    }
}

}  // namespace

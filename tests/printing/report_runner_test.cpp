// The report runner end to end: a request as the report screens make it, the
// rows of the bound data files, and the text file, word-processor file or
// error that comes out.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtEndian>

#ifdef HAVE_ZLIB
#include <zlib.h>
#endif

#include "core/session.h"
#include "platform/database.h"
#include "printing/report_runner.h"
#include "report_fixture.h"
#include "screen_application.h"
#include "test_support.h"

namespace hal {
namespace {

// Word-processor files need fonts: the program's graphical application
// (screen_application.h) provides them on the offscreen platform.

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing %1>").arg(path);
    return QString::fromUtf8(f.readAll());
}

QString golden(const char* name) {
    return readText(QStringLiteral(REPORT_GOLDEN_DIR "/") + QLatin1String(name));
}

// One entry of a zip file (an ODT document is one), read through its central
// directory; a compressed entry needs zlib.
std::optional<QByteArray> zipEntry(const QString& path, const QString& entryName) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray z = f.readAll();
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(z.constData() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(z.constData() + at); };
    qsizetype end = z.size() - 22;
    while (end >= 0 && u32(end) != 0x06054b50) --end;
    if (end < 0) return std::nullopt;
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10) && at + 46 <= z.size(); ++i) {
        const quint16 method = u16(at + 10);
        const quint32 packed = u32(at + 20), size = u32(at + 24);
        const quint16 nameLen = u16(at + 28), extraLen = u16(at + 30), commentLen = u16(at + 32);
        const quint32 local = u32(at + 42);
        const QString name = QString::fromUtf8(z.mid(at + 46, nameLen));
        at += 46 + nameLen + extraLen + commentLen;
        if (name != entryName) continue;
        const QByteArray data = z.mid(local + 30 + u16(local + 26) + u16(local + 28), packed);
        if (method == 0) return data;
#ifdef HAVE_ZLIB
        QByteArray out(qsizetype(size), '\0');
        z_stream s{};
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
        s.avail_in = uInt(data.size());
        s.next_out = reinterpret_cast<Bytef*>(out.data());
        s.avail_out = uInt(out.size());
        if (inflateInit2(&s, -MAX_WBITS) != Z_OK) return std::nullopt;
        const int rc = inflate(&s, Z_FINISH);
        inflateEnd(&s);
        if (rc != Z_STREAM_END) return std::nullopt;
        return out;
#else
        (void)size;
        return std::nullopt;
#endif
    }
    return std::nullopt;
}

class ReportRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString failure = test::makeReportFiles(data_.path(), &files_);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        masters_ = files_.masters;
        year_ = files_.year;
    }

    void opBalRequest(ReportRunner& r, const QString& selection) {
        test::requestOpeningBalances(r, files_, selection);
    }

    QString runToText(ReportRunner& r, const QString& name = QStringLiteral("out.txt")) {
        r.setDestination(ReportDestination::File);
        r.setPrintFileName(data_.file(name));
        const ReportError e = r.run();
        EXPECT_FALSE(e.failed()) << e.number << " " << e.description.toStdString();
        return readText(data_.file(name));
    }

    test::TempData data_;
    test::ReportFiles files_;
    QString masters_, year_;
};

TEST_F(ReportRunnerTest, TextFileHoldsTheSelectedRowsWithTheFormulaValues) {
    ReportRunner r;
    opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1 And {OpBal.DocDate} >= date(2017,4,1) "
                                   "and not ({ActMst.ActId} in [35])"));
    const QString text = runToText(r);
    EXPECT_TRUE(text.contains(QLatin1String("\r\n")));
    EXPECT_EQ(QString(text).remove(u'\r').toStdString(),
              golden("opbal_selected.txt").toStdString());
}

// A print file named without a folder goes into the folder the caller gives,
// and without one it is refused: never the program's working folder.
TEST_F(ReportRunnerTest, FileNamedWithoutFolderGoesToTheGivenFolder) {
    ReportRunner r;
    opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1"));
    r.setDestination(ReportDestination::File);
    r.setPrintFileName(QStringLiteral("opbal.txt"));
    const ReportError refused = r.run();
    EXPECT_EQ(refused.number, report_error::kCannotWriteFile);
    EXPECT_TRUE(r.writtenFile().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("opbal.txt"))));

    r.setPrintFileFolder(data_.path());
    ASSERT_FALSE(r.run().failed());
    EXPECT_EQ(r.writtenFile(), data_.file(QStringLiteral("opbal.txt")));
    EXPECT_TRUE(QFile::exists(data_.file(QStringLiteral("opbal.txt"))));
}

TEST_F(ReportRunnerTest, WordProcessorFileHoldsTheSelectedRowsOnly) {
    ReportRunner r;
    opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1 And {OpBal.DocDate} >= date(2017,4,1)"));
    r.setDestination(ReportDestination::File);
    r.setPrintFileType(ReportFileType::WordProcessor);
    const QString path = data_.file(QStringLiteral("StkLdgr.doc"));
    r.setPrintFileName(path);
    const ReportError e = r.run();
    ASSERT_FALSE(e.failed()) << e.description.toStdString();

    EXPECT_EQ(zipEntry(path, QStringLiteral("mimetype")).value_or("none"),
              QByteArray("application/vnd.oasis.opendocument.text"));
    // Without a file type the name decides: ".odt" is a document too.
    r.setPrintFileType(ReportFileType::Unset);
    const QString named = data_.file(QStringLiteral("register.odt"));
    r.setPrintFileName(named);
    ASSERT_FALSE(r.run().failed());
    EXPECT_TRUE(zipEntry(named, QStringLiteral("mimetype")));
#ifndef HAVE_ZLIB
    GTEST_SKIP() << "zlib is not present to read the document's content";
#endif
    const QString content =
        QString::fromUtf8(zipEntry(path, QStringLiteral("content.xml")).value_or("none"));
    for (const char* shown : {"Shree Ganesh Industries", "Bharat Steels", "Anand Traders",
                              "1500.50", "-250.25", "1250.35"})
        EXPECT_TRUE(content.contains(QLatin1String(shown))) << shown;
    EXPECT_TRUE(content.contains(QLatin1String("O'Brien [Ltd]")) ||
                content.contains(QLatin1String("O&apos;Brien [Ltd]")));
    for (const char* hidden : {"Other Co Party", "Old Year Party", "Wrong Name"})
        EXPECT_FALSE(content.contains(QLatin1String(hidden))) << hidden;
}

TEST_F(ReportRunnerTest, AnApostropheOrABracketInAValueChangesNothingButTheValue) {
    ReportRunner r;
    opBalRequest(r, QStringLiteral("{ActMst.ActName} = \"O'Brien [Ltd]\""));
    r.setFormula(1, QStringLiteral("CompName= 'Ram's [Steel] Traders'"));
    QString text = runToText(r);
    EXPECT_TRUE(text.contains(QLatin1String("Ram's [Steel] Traders")));
    EXPECT_TRUE(text.contains(QLatin1String("O'Brien [Ltd]")));
    EXPECT_FALSE(text.contains(QLatin1String("Bharat Steels")));
    EXPECT_TRUE(text.contains(QLatin1String("Accounts : 1\r\n")));

    // A value that would widen a pasted condition selects nothing.
    opBalRequest(
        r, QStringLiteral(
               "{ActMst.ActName} = \"x' OR '1'='1\" or {ActMst.ActName} = 'x\") or (\"1\"=\"1'"));
    text = runToText(r, QStringLiteral("none.txt"));
    EXPECT_TRUE(text.contains(QLatin1String("Accounts : 0\r\n")));
    EXPECT_FALSE(text.contains(QLatin1String("Bharat Steels")));
}

// A name is cut to its column; an amount never is: a figure cut from the
// right would print a wrong amount.
TEST(ReportRender, FiguresWiderThanTheirColumnAreNeverCut) {
    WriteResult why;
    const std::optional<ReportTemplate> t = parseReportTemplate(
        R"({"tables": [{"name": "T"}],
            "detail": [[{"field": "T.Name", "width": 4},
                        {"field": "T.Amt", "format": "money", "width": 8, "align": "right"}]],
            "reportFooter": [[{"text": "Total", "width": 4},
                              {"sum": "T.Amt", "format": "money", "width": 8, "align": "right"},
                              {"count": "T.Amt", "width": 1}]]})",
        why);
    ASSERT_TRUE(t) << why.message().toStdString();
    ReportDataRows rows;
    rows.fields = {{QStringLiteral("T"), QStringLiteral("Name")},
                   {QStringLiteral("T"), QStringLiteral("Amt")}};
    for (int i = 0; i < 10; ++i) rows.rows.append({QStringLiteral("Nut"), 1.0});
    rows.rows.append({QStringLiteral("Bright bar"), 1234567.89});
    const QStringList lines = renderReport(*t, rows, {}, {}).lines();
    EXPECT_EQ(lines.first(), QStringLiteral("Nut     1.00"));
    EXPECT_EQ(lines.at(10), QStringLiteral("Brig1234567.89"));
    EXPECT_EQ(lines.last(), QStringLiteral("Tota1234577.8911"));
}

TEST_F(ReportRunnerTest, ProductMasterListsTheCompanysProductsByMainGroupAndGroup) {
    ReportRunner r;
    r.setReportFileName(data_.path() + QStringLiteral("\\RptPrdMst.rpt"));
    r.setSelectionFormula(
        QStringLiteral("{PrdGrpMn.NewId} = 1 And {PrdGrpMst.NewId} = 1 And {PrdMst.NewId} = 1"));
    r.setWindowState(2);
    r.setPassword(QStringLiteral("\n") + kDefaultDbPassword);
    r.setFormula(1, QStringLiteral("CompName= 'Shree Ganesh Industries'"));
    r.setFormula(2, QStringLiteral("Address= 'Plot 4, MIDC, Bhosari'"));
    r.setFormula(4, QStringLiteral("City= 'Pune - 411026'"));
    for (int i = 0; i < 3; ++i) r.setDataFile(i, masters_);
    EXPECT_EQ(runToText(r).remove(u'\r').toStdString(),
              golden("prdmst_company1.txt").toStdString());
}

TEST_F(ReportRunnerTest, SettingsAfterChoosingASubreportApplyToThatSubreport) {
    ReportRunner r;
    r.setReportFileName(QStringLiteral("rpttestsub.RPT"));
    r.setSelectionFormula(
        QStringLiteral("{OpBal.DocDate} >= date(2017,4,1) and {OpBal.NewId} = 1"));
    r.setFormula(0, QStringLiteral("CompName= 'Shree Ganesh Industries'"));
    r.setDataFile(0, year_);
    r.setDataFile(1, masters_);
    r.setSubreportToChange(QStringLiteral("SubActs"));
    r.setSelectionFormula(QStringLiteral("{ActMst.ActId} in [31, 35]"));
    r.setSubreportToChange(QString());
    r.setSortField(0, QStringLiteral("+{ActMst.ActName}"));
    r.setSubreportToChange(QStringLiteral("SUBACTS"));
    r.setFormula(0, QStringLiteral("SubTitle= 'Accounts asked for'"));
    r.setDataFile(0, masters_);
    RenderedReport report;
    const ReportError e = r.render(&report);
    ASSERT_FALSE(e.failed()) << e.description.toStdString();
    const QStringList expected = {
        QStringLiteral("Shree Ganesh Industries"),
        QStringLiteral("Anand Traders          -250.25"),
        QStringLiteral("Bharat Steels          1500.50"),
        QStringLiteral("O'Brien [Ltd]             0.10"),
        QStringLiteral("Total                  1250.35"),
        QStringLiteral("Accounts asked for"),
        QStringLiteral("- O'Brien [Ltd]"),
        QStringLiteral("- Bharat Steels"),
    };
    EXPECT_EQ(report.lines().join(u'\n').toStdString(), expected.join(u'\n').toStdString());
}

TEST_F(ReportRunnerTest, SortFieldAndPagesFollowTheRequest) {
    ASSERT_EQ(
        test::runOnFile(year_,
                        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < 169) INSERT INTO OpBal SELECT i, 1, 1, "
                                        "'2017-04-01', 31, 1, '' FROM n")}),
        QString());
    ReportRunner r;
    opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1 and {OpBal.DocDate} = date(2017,4,1)"));
    r.setSortField(0, QStringLiteral("-{ActMst.ActName}"));
    RenderedReport report;
    ASSERT_FALSE(r.render(&report).failed());
    ASSERT_EQ(report.pages.size(), 2);
    for (const QList<ReportPrintLine>& page : report.pages) EXPECT_LE(page.size(), 60);
    const QStringList lines = report.lines();
    const int page2 = int(lines.indexOf(QRegularExpression(QStringLiteral("^ +Page 2$"))));
    ASSERT_GT(page2, 0);
    EXPECT_TRUE(lines[page2 + 1].startsWith(QLatin1String("Account")));
    // Descending names: O'Brien first, Anand last, before the footer.
    EXPECT_TRUE(lines[10].startsWith(QLatin1String("O'Brien [Ltd]"))) << lines[10].toStdString();
    EXPECT_TRUE(lines[lines.size() - 4].startsWith(QLatin1String("Anand Traders")));
    EXPECT_TRUE(lines.last().startsWith(QLatin1String("Accounts : 73")));
}

TEST_F(ReportRunnerTest, AFailingRequestGivesANumberedErrorAndWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(ReportRunner&)> change;
        int number;
        const char* says;
    };
    const QList<Case> cases = {
        {"template missing",
         [](ReportRunner& r) { r.setReportFileName(QStringLiteral("C:\\Prog\\NoSuch.rpt")); },
         20507, "Cannot open the report file NoSuch.rpt."},
        {"table not in the template",
         [](ReportRunner& r) {
             r.setSelectionFormula(QStringLiteral("{sqlite_master.name} = 'OpBal'"));
         },
         20515, "The table sqlite_master of {sqlite_master.name} is not in the report."},
        {"column not in the table",
         [](ReportRunner& r) { r.setSelectionFormula(QStringLiteral("{OpBal.Secret} = 1")); },
         20515, "This field name is not known: {OpBal.Secret}."},
        {"formula does not parse",
         [](ReportRunner& r) { r.setSelectionFormula(QStringLiteral("{OpBal.NewId} = = 1")); },
         20515, "Error in formula at position 17: unexpected '='."},
        {"sort field does not parse",
         [](ReportRunner& r) { r.setSortField(0, QStringLiteral("OpAmt")); }, 20515,
         "Error in sort field: OpAmt"},
        {"formula name unknown",
         [](ReportRunner& r) { r.setFormula(6, QStringLiteral("RptHdng= 'x'")); }, 20510,
         "The report RptOpBal.rpt has no formula named RptHdng."},
        {"data file missing",
         [this](ReportRunner& r) { r.setDataFile(1, data_.file(QStringLiteral("M9.sdb"))); }, 20599,
         "Cannot find the data file"},
        {"table missing in the data file", [this](ReportRunner& r) { r.setDataFile(1, year_); },
         20599, "has no table ActMst."},
        {"no data file for a table", [](ReportRunner& r) { r.setDataFile(1, QString()); }, 20599,
         "No data file is given for table ActMst (position 1)."},
        {"position beyond the tables", [this](ReportRunner& r) { r.setDataFile(2, masters_); },
         20504, "Invalid table number 2: the report has 2 tables."},
        {"subreport unknown",
         [](ReportRunner& r) {
             r.setSubreportToChange(QStringLiteral("subRptTerm"));
             r.setSelectionFormula(QStringLiteral("{Sp.SPId} = 1"));
         },
         20536, "The report RptOpBal.rpt has no subreport subRptTerm."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRunner r;
        opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1"));
        c.change(r);
        r.setDestination(ReportDestination::File);
        const QString path = data_.file(QStringLiteral("failed.txt"));
        r.setPrintFileName(path);
        const ReportError e = r.run();
        EXPECT_EQ(e.number, c.number);
        EXPECT_TRUE(e.description.contains(QLatin1String(c.says))) << e.description.toStdString();
        EXPECT_EQ(r.lastError().number, c.number);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(ReportRunnerTest, ResetForgetsTheEarlierRequest) {
    ReportRunner r;
    opBalRequest(r, QString());
    r.Reset();
    r.setDestination(ReportDestination::File);
    r.setPrintFileName(data_.file(QStringLiteral("after_reset.txt")));
    EXPECT_EQ(r.run().number, report_error::kCannotOpenTemplate);
}

TEST_F(ReportRunnerTest, WindowAndPrinterGoThroughThePresenter) {
    struct Recorder : ReportPresenter {
        QString preview(const RenderedReport& report, int windowState) override {
            shown = report.lines().join(u'\n');
            state = windowState;
            return {};
        }
        QString print(const RenderedReport&) override {
            return QStringLiteral("No printer is installed.");
        }
        QString shown;
        int state = 0;
    } recorder;

    ReportRunner r;
    opBalRequest(r, QStringLiteral("{OpBal.NewId} = 1"));
    r.setDestination(ReportDestination::Window);
    EXPECT_EQ(r.run().number, report_error::kNoPreview);  // no window in a program without screens

    setReportPresenter(&recorder);
    EXPECT_FALSE(r.run().failed());
    EXPECT_TRUE(recorder.shown.contains(QLatin1String("Bharat Steels")));
    EXPECT_EQ(recorder.state, 2);
    r.setDestination(ReportDestination::Printer);
    const ReportError e = r.run();
    EXPECT_EQ(e.number, report_error::kNoDefaultPrinter);
    EXPECT_EQ(e.description, QStringLiteral("No printer is installed."));
    setReportPresenter(nullptr);
}

}  // namespace
}  // namespace hal

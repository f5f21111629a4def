// A company's files as a clerk's machine may leave them: a year file
// damaged or gone, a data folder that cannot be written, a disk that fills
// up. The last two run in a child process whose mounts are its own
// (own_mounts.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "company_fixture.h"
#include "failing_disk.h"
#include "own_mounts.h"
#include "platform/database.h"
#include "store/docstore.h"
#include "store/save_recipe.h"

namespace hal::test {
namespace {

// A ten-line document of the selected company and year.
Document tenLines(const Session& s, long long docNo) {
    Document d;
    d.header.docId = 165;
    d.header.newId = s.intSelNewId;
    d.header.oldId = s.intSelOldId;
    d.header.docPref = QStringLiteral("INV");
    d.header.docNo = docNo;
    d.header.docDate = s.dtFinYrFr;
    d.header.act1Id = 1;
    for (int i = 0; i < 10; ++i) {
        DocumentLine l;
        l.prdId = 100 + i;
        l.qty = i + 1;
        l.unitId = 1;
        l.rate = 10.50;
        d.lines << l;
    }
    return d;
}

// The save every document goes through: its rows in one transaction, and
// the message a failure tells the clerk.
SaveOutcome saveTenLines(const Session& s, long long docNo) {
    Document d = tenLines(s, docNo);
    SaveRecipe save;
    save.add(SaveStage::Document, [&](WriteResult& st) {
        DocStore store(s.cnDat);
        st.take(store.saveDocument(d));
    });
    return save.run(s.cnDat);
}

// The numbers of the documents in a year file, read on a connection of
// their own.
QList<long long> savedNumbers(const QString& yearFile) {
    const QString name = QStringLiteral("saved-numbers");
    QList<long long> numbers;
    {
        QSqlDatabase db = openDatabase(name, yearFile);
        QSqlQuery q = runQuery(db, QStringLiteral("SELECT DocNo FROM SP ORDER BY DocNo"));
        while (q.next()) numbers << q.value(0).toLongLong();
    }
    closeDatabase(name);
    return numbers;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Two companies, each with its first year; the program's own connections
// closed, as when it starts again.
struct TwoCompanies : CompanyFolder {
    TwoCompanies() {
        create(QStringLiteral("Damaged Year Traders"));
        create(QStringLiteral("Sound Year Traders"));
        session->CloseCompanyConnections();
        data.prompter().clear();
    }
    QString yearFile() const { return data.file(QStringLiteral("T11.sdb")); }
};

TEST(DataFolder, ADamagedYearFileIsNamedAndKeptAndTheOtherCompanyOpens) {
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;  // the file's bytes, damaged in place
        const char* told;                         // what the message says of the file
    } cases[] = {
        {"truncated", [](QByteArray& b) { b.truncate(b.size() / 2); }, "is damaged"},
        {"4 KB of garbage at the start of a page in the middle",
         [](QByteArray& b) {
             const qsizetype page = b.size() / 2 / 16384 * 16384;
             for (qsizetype i = page; i < page + 4096; ++i) b[i] = char((i * 131 + 7) & 0xff);
         },
         "is damaged"},
        {"header zeroed", [](QByteArray& b) { b.replace(0, 100, QByteArray(100, '\0')); },
         "is damaged"},
        {"empty", [](QByteArray& b) { b.clear(); }, "is damaged"},
        {"missing", nullptr, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoCompanies f;
        QByteArray bytes = fileBytes(f.yearFile());
        ASSERT_FALSE(bytes.isEmpty());
        if (c.damage) {
            c.damage(bytes);
            writeBytes(f.yearFile(), bytes);
        } else {
            ASSERT_TRUE(QFile::remove(f.yearFile()));
        }

        EXPECT_EQ(f.select(1, 1), SelectOutcome::OpenFailed);
        const QString told = f.data.prompter().texts().join(QLatin1Char('|'));
        EXPECT_TRUE(told.contains(QDir::toNativeSeparators(f.yearFile()) + QLatin1Char(' ') +
                                  QLatin1String(c.told)))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String("Restore it from the last backup")))
            << told.toStdString();
        // Nothing was made in place of the file.
        EXPECT_EQ(QFileInfo::exists(f.yearFile()), c.damage != nullptr);
        if (c.damage) {
            EXPECT_EQ(fileBytes(f.yearFile()), bytes);
        }

        f.data.prompter().clear();
        EXPECT_EQ(f.select(2, 2), SelectOutcome::Selected)
            << f.data.prompter().texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.data.prompter().texts().isEmpty());
        EXPECT_TRUE(saveTenLines(*f.session, 1).saved);
    }
}

// A file of another kind under a year file's name is not the year's.
TEST(DataFolder, AFileOfAnotherKindIsNotTakenForTheYear) {
    TwoCompanies f;
    ASSERT_TRUE(QFile::remove(f.yearFile()));
    ASSERT_TRUE(QFile::copy(f.data.file(QStringLiteral("M1.sdb")), f.yearFile()));
    EXPECT_EQ(f.select(1, 1), SelectOutcome::OpenFailed);
    EXPECT_TRUE(f.data.prompter()
                    .texts()
                    .join(QLatin1Char('|'))
                    .contains(QDir::toNativeSeparators(f.yearFile()) +
                              QStringLiteral(" is damaged (it holds no table SP)")));
}

qint64 folderBytes(const QString& folder) {
    qint64 n = 0;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files)) n += f.size();
    return n;
}

// A company with its connections closed, as when the program starts again,
// and an empty folder beside its files for a child to mount a small disk on
// (mountSmallDisk) and copy the company into.
struct CompanyForASmallDisk : CompanyFolder {
    explicit CompanyForASmallDisk(const QString& name) {
        create(name);
        session->CloseAllConnections();
        companyBytes = folderBytes(data.path());
        QDir().mkpath(small);
    }
    // In the child: a disk of the company's size and `free` bytes more,
    // holding a copy of the company's files.
    void mountWithCompany(qint64 free) const {
        mountSmallDisk(small, companyBytes + free);
        for (const QFileInfo& file : QDir(data.path()).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), QDir(small).filePath(file.fileName()));
    }
    const QString small = data.file(QStringLiteral("small"));
    qint64 companyBytes = 0;
};

// A disk that is full, or fails, as the program starts or a company opens:
// the message names the cause and what to do, never damage nor a restore
// (which would lose every save since the backup); once the disk works again
// everything opens.
TEST(DataFolder, AFullOrFailingDiskIsToldWithItsCauseAndNeverAsDamage) {
    struct Case {
        const char* name;
        int code;
        const char* told;
    } cases[] = {
        {"full", SQLITE_FULL, "there is no space left on the disk of the data folder"},
        {"failing", SQLITE_IOERR_SHMSIZE, "failed (disk I/O error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoCompanies f;
        auto expectCause = [&](const QString& told) {
            EXPECT_TRUE(told.contains(QLatin1String(c.told))) << told.toStdString();
            EXPECT_TRUE(told.contains(QLatin1String("then start the program again")))
                << told.toStdString();
            EXPECT_FALSE(told.contains(QLatin1String("damaged"))) << told.toStdString();
            EXPECT_FALSE(told.contains(QLatin1String("Restore"))) << told.toStdString();
        };
        {
            const FailingDisk disk(c.code);
            EXPECT_EQ(f.select(1, 1), SelectOutcome::OpenFailed);
        }
        expectCause(f.data.prompter().texts().join(QLatin1Char('|')));
        f.data.prompter().clear();
        EXPECT_EQ(f.select(1, 1), SelectOutcome::Selected)
            << f.data.prompter().texts().join(QLatin1Char('|')).toStdString();

        f.session->CloseAllConnections();
        {
            const FailingDisk disk(c.code);
            const WriteResult opened = f.session->OpenSystemConnections();
            EXPECT_FALSE(opened.ok);
            expectCause(opened.message());
        }
        f.session->CloseAllConnections();
        EXPECT_TRUE(f.session->OpenSystemConnections().ok);
    }
}

// The same on a real small disk filled to the byte, where SQLite tells
// most of what fails as an I/O error: the program's files and the company
// open as soon as space is freed.
TEST(DataFolder, ADiskFilledToTheByteIsToldAsAFullDiskAndOpensOnceSpaceIsFreed) {
    const CompanyForASmallDisk f(QStringLiteral("Full Disk Traders"));
    const QString& small = f.small;

    const ChildRun run = runInChild([&] {
        QStringList failures;
        f.mountWithCompany(4 * 1024 * 1024);
        const QString filler = QDir(small).filePath(QStringLiteral("filler"));
        {
            QFile file(filler);
            file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            const QByteArray block(4096, 'x');
            while (file.write(block) == block.size()) {
            }
            while (file.write("x", 1) == 1) {
            }
        }
        const QString full =
            QStringLiteral("there is no space left on the disk of the data folder");
        auto expectFull = [&](const QString& what, const QString& told) {
            if (!told.contains(full) || told.contains(QLatin1String("damaged")))
                failures << what + QStringLiteral(": ") + told;
        };
        Session s(small);
        s.InitGlobals();
        const WriteResult opened = s.OpenSystemConnections();
        if (opened.ok) {
            const Selection selected = SelectCompanyYear(s, 1, 1);
            if (selected.outcome == SelectOutcome::Selected) failures << "opened on a full disk";
            expectFull(QStringLiteral("selection"), selected.told.message());
        } else {
            expectFull(QStringLiteral("system files"), opened.message());
        }
        s.CloseAllConnections();
        QFile::remove(filler);
        const WriteResult again = s.OpenSystemConnections();
        if (!again.ok) failures << QStringLiteral("after space was freed: ") + again.message();
        const Selection selected = SelectCompanyYear(s, 1, 1);
        if (selected.outcome != SelectOutcome::Selected)
            failures << QStringLiteral("after space was freed: ") + selected.told.message();
        return failures;
    });
    if (!run.cannot.isEmpty()) GTEST_SKIP() << run.cannot.toStdString();
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(QLatin1Char('\n')).toStdString();
}

TEST(DataFolder, AReadOnlyFolderListsItsCompaniesAndSaysASaveCannotBeWritten) {
    CompanyFolder f;
    f.create(QStringLiteral("Read Only Traders"));
    ASSERT_EQ(f.select(1, 1), SelectOutcome::Selected);
    ASSERT_TRUE(saveTenLines(*f.session, 1).saved);
    f.session->CloseAllConnections();
    const QString folder = f.data.path();

    const ChildRun run = runInChild([&] {
        QStringList failures;
        const QString how = makeFolderReadOnly(folder);
        auto expect = [&](bool ok, const QString& what) {
            if (!ok) failures << how + QStringLiteral(": ") + what;
        };
        Session s(folder);
        s.InitGlobals();
        const WriteResult opened = s.OpenSystemConnections();
        expect(opened.ok, QStringLiteral("system files: ") + opened.message());
        WriteResult read;
        const QList<CompanyEntry> tree = ReadCompanyTree(s.cnSys, read);
        expect(read.ok && tree.size() == 1 && tree[0].name == QLatin1String("Read Only Traders") &&
                   tree[0].years.size() == 1,
               QStringLiteral("company list: ") + read.message());
        const Selection selected = SelectCompanyYear(s, 1, 1);
        expect(selected.outcome == SelectOutcome::Selected,
               QStringLiteral("selection: ") + selected.told.message());
        const QString note =
            selected.told.notes.isEmpty() ? QString() : selected.told.notes.first().text;
        expect(note.startsWith(QStringLiteral("The data folder %1 cannot be written (")
                                   .arg(QDir::toNativeSeparators(folder))),
               QStringLiteral("selection note: ") + note);
        expect(savedNumbers(s.strDatDbPath) == QList<long long>{1},
               QStringLiteral("the saved document is not there to view"));
        const SaveOutcome save = saveTenLines(s, 2);
        const QString told = save.told.message();
        expect(!save.saved && told.startsWith(QStringLiteral("Can't save. The data folder %1 "
                                                             "cannot be written (")
                                                  .arg(QDir::toNativeSeparators(folder))),
               QStringLiteral("save: ") + told);
        return failures;
    });
    makeFolderWritableAgain(folder);
    if (!run.cannot.isEmpty()) GTEST_SKIP() << run.cannot.toStdString();
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(QLatin1Char('\n')).toStdString();
}

// Saves into a disk that fills up: each one is saved, or fails saying the
// disk is full; the log never holds much more than its 4 MB, so the disk
// holds the documents; and once space is freed the next save is saved,
// with the program still running.
TEST(DataFolder, ASmallDiskFailsSavesWithItsCauseAndTakesThemAgainOnceSpaceIsFreed) {
    const CompanyForASmallDisk f(QStringLiteral("Disk Full Traders"));
    const QString& small = f.small;
    constexpr qint64 kFree = 8 * 1024 * 1024;

    const ChildRun run = runInChild([&] {
        QStringList failures;
        f.mountWithCompany(kFree);
        Session s(small);
        s.InitGlobals();
        s.OpenSystemConnections();
        const Selection selected = SelectCompanyYear(s, 1, 1);
        if (selected.outcome != SelectOutcome::Selected)
            return QStringList{QStringLiteral("not selected: ") + selected.told.message()};
        // A megabyte of the disk kept by another file, to be freed later.
        const QString spare = QDir(small).filePath(QStringLiteral("spare"));
        {
            QFile file(spare);
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray(1024 * 1024, 'x'));
        }
        const QString log = s.strDatDbPath + QStringLiteral("-wal");
        const QString full =
            QStringLiteral("Can't save. There is no space left on the disk of the data folder ") +
            QDir::toNativeSeparators(small);
        QList<long long> saved;
        int failed = 0;
        for (long long no = 1; no <= 5000 && failed < 3; ++no) {
            const SaveOutcome out = saveTenLines(s, no);
            if (out.saved) {
                saved << no;
                continue;
            }
            ++failed;
            if (!out.told.message().startsWith(full))
                failures << QStringLiteral("save %1: %2").arg(no).arg(out.told.message());
            if (QFileInfo(log).size() > 5 * 1024 * 1024)
                failures << QStringLiteral("the log holds %1 bytes").arg(QFileInfo(log).size());
        }
        if (failed == 0) failures << QStringLiteral("the disk never filled");
        // Space freed: the next save goes in, with the program still running.
        QFile::remove(spare);
        const long long next = saved.isEmpty() ? 1 : saved.last() + 1;
        const SaveOutcome again = saveTenLines(s, next);
        if (again.saved)
            saved << next;
        else
            failures << QStringLiteral("after space was freed: ") + again.told.message();
        const QString yearFile = s.strDatDbPath;
        s.CloseAllConnections();
        if (savedNumbers(yearFile) != saved)
            failures << QStringLiteral("%1 documents saved, %2 in the file")
                            .arg(saved.size())
                            .arg(savedNumbers(yearFile).size());
        return failures;
    });
    if (!run.cannot.isEmpty()) GTEST_SKIP() << run.cannot.toStdString();
    EXPECT_TRUE(run.failures.isEmpty()) << run.failures.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace hal::test

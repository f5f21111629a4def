// What a failed save tells the clerk, by the failure's cause.
#include <gtest/gtest.h>

#include <QDir>

#include "core/save_failure.h"
#include "platform/database.h"
#include "test_support.h"

using namespace hal;

// Each row of the table is one failure: it goes into a fresh WriteResult, and the whole text and
// title are compared. A change of wording, even of a blank, has to be made here too.
TEST(SaveFailure, TellsTheCauseTheClerkCanPutRightAndKeepsTheWaitForABusyFile) {
    test::TempData data;
    const QString path = data.file(QStringLiteral("T11.sdb"));
    const QString name = QStringLiteral("save-failure");
    {
        // This handle lives only inside the inner block, so it is gone before closeDatabase runs.
        // Qt expects no QSqlDatabase object to be left when its connection is removed.
        const QSqlDatabase db = openDatabase(name, path, OpenMode::Create);
        ASSERT_TRUE(db.isOpen());
        // The error holds a number, a description and the connection name but no path, so the
        // message has to find the file and folder through the open connection. Native separators
        // match how the clerk sees paths.
        const QString file = QDir::toNativeSeparators(path);
        const QString folder = QDir::toNativeSeparators(data.path());
        struct Case {
            int number;
            const char* description;
            QString text;
            QString title;
        } cases[] = {
            {13, "database or disk is full",
             "Can't save. There is no space left on the disk of the data folder " + folder +
                 " (database or disk is full): free some space on it, then save again.",
             kTitleInformative},
            {8, "attempt to write a readonly database",
             "Can't save. The data file " + file +
                 " cannot be written (attempt to write a readonly database).",
             kTitleInformative},
            {11, "database disk image is malformed",
             "Can't save. The data file " + file +
                 " is damaged (database disk image is malformed). Restore it from the last "
                 "backup (Utilities > Restore Data).",
             kTitleInformative},
            {26, "file is not a database",
             "Can't save. The data file " + file +
                 " is damaged (file is not a database). Restore it from the last backup "
                 "(Utilities > Restore Data).",
             kTitleInformative},
            // Busy: the Part's message, unchanged.
            {5, "database is locked", "database is locked" + kConcurrencySuffix, kTitleSaveLater},
            // Any other failure: the error and the advice to save later.
            {19, "UNIQUE constraint failed: SP.SPId",
             "(Saving): UNIQUE constraint failed: SP.SPId 19 " + name +
                 "\r\rPlease save this bill after some time.",
             kTitleInformative},
        };
        for (const Case& c : cases) {
            WriteResult st;
            // The failure is made by hand, so no row needs a full disk or a damaged file.
            st.fail(DbError{c.number, QString::fromLatin1(c.description), name});
            const std::optional<UserMessage> m = SaveFailureMessage(st);
            // The check comes before m is dereferenced, and the streamed number tells which row
            // failed.
            ASSERT_TRUE(m) << c.number;
            EXPECT_EQ(m->text, c.text) << c.number;
            EXPECT_EQ(m->title, c.title) << c.number;
        }
    }
    closeDatabase(name);
}

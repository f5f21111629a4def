// The database files that ship with the program, made from the declarations
// when a data folder lacks them: the program-wide files and the templates
// that company and year creation copy.
#include <QDir>
#include <QFileInfo>

#include "core/session.h"
#include "platform/database.h"
#include "schema/schema.h"

namespace hal::schema {

namespace {

struct ShippedFile {
    QString name;
    Role role;
};

// A file no screen opens: an empty database is all it needs to be.
UpgradeResult provideEmptyFile(const QString& path) {
    UpgradeResult result;
    if (QFileInfo::exists(path)) return result;
    const QString name = QStringLiteral("schema_empty_file");
    {
        QSqlDatabase db = openDatabase(name, path, OpenMode::Create);
        if (!db.isOpen()) {
            result.ok = false;
            result.failures.append(path + QStringLiteral(": ") + db.lastError().text());
        }
    }
    closeDatabase(name);
    return result;
}

}  // namespace

UpgradeResult provideShippedDatabases(const QString& dataFolder) {
    const QDir dir(dataFolder);
    const QList<ShippedFile> shipped = {
        {files::kSystem, Role::System},
        {files::kSettings, Role::Settings},
        {files::kCatalogue, Role::Catalogue},
        {files::kWork, Role::Work},
        {templates::kWork, Role::Work},
        {templates::kMasters, Role::Masters},
        {templates::kYearData, Role::YearData},
        {templates::kPrintFormats, Role::PrintFormats},
        {templates::kCompanySettings, Role::CompanySettings},
        {templates::kSecurity, Role::Security},
        {templates::kCodes, Role::Codes},
    };
    UpgradeResult result;
    for (const ShippedFile& f : shipped) {
        const QString path = dir.filePath(f.name);
        // A file already there is the user's: left as it is. Its structure is
        // brought up to date by the structure update, not behind the user's back.
        if (QFileInfo::exists(path)) continue;
        result.merge(createDatabaseFile(path, f.role));
    }
    result.merge(provideEmptyFile(dir.filePath(templates::kUnusedP)));
    result.merge(provideEmptyFile(dir.filePath(templates::kUnusedAT)));
    return result;
}

}  // namespace hal::schema

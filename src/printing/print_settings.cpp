#include "printing/print_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/printer_port.h"

namespace hal {
namespace {

QString readPrnFrmt(const QSqlDatabase& cnSet, const QString& column, int companyId, int formatKind,
                    int docId) {
    // The column comes from the two fixed names below, never from input.
    return GetSqlText(
        cnSet,
        QStringLiteral("Select ") + column +
            QStringLiteral(" from PrnFrmt where NewId = ? And OldId = ? And DocId = ?"),
        {companyId, formatKind, docId});
}

bool templateExists(const Session& session, const QString& name) {
    return !name.isEmpty() && QFileInfo(QDir(session.dataFolder()).filePath(name)).isFile();
}

}  // namespace

PrintSetRow ReadPrintSet(const QSqlDatabase& cnSet, int companyId) {
    PrintSetRow row;
    QSqlQuery q =
        runQuery(cnSet,
                 QStringLiteral(
                     "Select PrintName, LocFldr from PrintSet where NewId = ? Order By PrintSetId"),
                 {companyId});
    if (!q.isActive() || q.lastError().isValid()) {
        const DbError e = DbError::from(q.lastError(), cnSet);
        ShowLibraryError(QStringLiteral("Korvane library detected following error."),
                         QStringLiteral("Korvane internal error (LibFun01/01)"), e.number,
                         e.description, e.source);
        return row;
    }
    if (!q.next()) return row;
    row.stored = true;
    row.printerName = q.value(0).toString();
    row.localFolder = q.value(1).toString();
    return row;
}

QString ReadPrintSetPrinterName(const QSqlDatabase& cnSet, int companyId) {
    return ReadPrintSet(cnSet, companyId).printerName;
}

QString ReadPrintSetLocalFolder(const QSqlDatabase& cnSet, int companyId) {
    return ReadPrintSet(cnSet, companyId).localFolder;
}

QString ReadPrnFrmtName(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId) {
    return readPrnFrmt(cnSet, QStringLiteral("FrmtName"), companyId, formatKind, docId);
}

QString ReadPrnFrmtHeading(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId) {
    return readPrnFrmt(cnSet, QStringLiteral("RptHdng"), companyId, formatKind, docId);
}

QString GetReportPrinter(const Session& session, int companyId, const TextPrinterPort& port) {
    const QString stored = ReadPrintSetPrinterName(session.cnSet, companyId);
    if (isLpt1(stored)) return stored;
    const QString wanted = stored.trimmed().toUpper();
    if (wanted.isEmpty()) return QString();
    for (const QString& printer : port.installedPrinters())
        if (printer.trimmed().toUpper() == wanted) return stored;
    return QString();
}

QString GetReportPrinter(const Session& session, int companyId) {
    return GetReportPrinter(session, companyId, textPrinterPort());
}

QString GetLocalFolder(const Session& session, int companyId) {
    const QString folder = ReadPrintSetLocalFolder(session.cnSet, companyId);
    if (folder.trimmed().isEmpty()) return session.dataFolder();
    QDir dir(folder);
    if (!dir.exists()) {
        QDir parent = QFileInfo(dir.absolutePath()).dir();
        if (!parent.mkdir(dir.dirName()))
            ShowLabelledError(
                QStringLiteral("(Get local folder) "), kTitleInformative, MsgIcon::Information, 75,
                QStringLiteral("Path/File access error: ") + folder, QStringLiteral("mdlRptFun"));
    }
    return folder;
}

QString GetPrintFormatFile(const Session& session, int docId, Prompter& prompter) {
    const QString name =
        ReadPrnFrmtName(session.cnSet, session.intSelNewId, kFormatTemplate, docId);
    if (templateExists(session, name)) return name;
    prompter.message(QStringLiteral("The file ") + session.dataFolder() + QLatin1Char('/') + name +
                         QStringLiteral(" does not exsits"),
                     kTitleInformation, MsgIcon::Information);
    return QString();
}

std::array<QString, 3> GetDocPrintFormat(const Session& session, int docId, int formatKind,
                                         Prompter& prompter) {
    std::array<QString, 3> result;
    result[0] = ReadPrnFrmtName(session.cnSet, session.intSelNewId, formatKind, docId);
    result[1] = ReadPrnFrmtHeading(session.cnSet, session.intSelNewId, formatKind, docId);
    if (formatKind == kFormatTemplate && !templateExists(session, result[0])) {
        prompter.message(
            QStringLiteral("The file ") + result[0] + QStringLiteral(" does not exists"),
            kTitleInformative, MsgIcon::Information);
        result[0].clear();
    }
    return result;
}

}  // namespace hal

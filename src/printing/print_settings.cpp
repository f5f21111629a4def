/*
 * Reads the company's print settings and turns them into what a print can use: a printer, a
 * folder, or a format's name and heading. The single reads of PrintSet and PrnFrmt come first; the
 * Get look-ups build on them and test the stored text against the installed printers, the disk or
 * the templates at hand. Nothing is kept between calls, so a changed setting counts from the next
 * look-up on. The settings rows come from cnSet, while the catalogue that stands in for an
 * unchosen template is read from cnDatSet.
 */
#include "printing/print_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

#include "core/query.h"
#include "core/session.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "printing/print_formats.h"
#include "printing/printer_port.h"
#include "printing/report_template.h"

namespace hal {
namespace {

// The family (ERPDocType) narrows the row when given.
QString readPrnFrmt(const QSqlDatabase& cnSet, const QString& column, int companyId, int formatKind,
                    int docId, WriteResult& st,
                    const std::optional<QString>& family = std::nullopt) {
    // The column comes from the two fixed names below, never from input.
    QString sql = QStringLiteral("Select ") + column +
                  QStringLiteral(" from PrnFrmt where NewId = ? And OldId = ? And DocId = ?");
    // The values follow the order of the question marks. The family goes last because its
    // condition is appended last; a new condition must extend both in step.
    QVariantList values{companyId, formatKind, docId};
    if (family) {
        sql += QStringLiteral(" And ERPDocType = ?");
        values << *family;
    }
    return GetSqlTextNoted(cnSet, sql, values, st);
}

// Only a plain file name counts: a stored name with a folder in it never
// reaches a file elsewhere. The program ships its templates; a file of the
// name in the program folder counts as well.
bool templateExists(const Session& session, const QString& name) {
    // The plain name test has to come first: the name is joined to the data folder further on, and
    // a name such as "../x" would otherwise lead out of it.
    return files::isPlainName(name) &&
           (reportTemplateShipped(name.trimmed()) ||
            QFileInfo(QDir(session.dataFolder()).filePath(name.trimmed())).isFile());
}

// The template a kind prints with while the company has chosen none: the
// first report template the catalogue offers for the kind that the program
// has; "" when none.
QString catalogueTemplate(const Session& session, int docId) {
    // The catalogue's order decides. Entries whose file is not there are passed over, so with a
    // first file missing and a second present the second is taken.
    for (const FormatEntry& f : ReadFormats(session.cnDatSet, docId, QStringLiteral("W")))
        if (templateExists(session, f.fileName)) return f.fileName.trimmed();
    return {};
}

}  // namespace

PrintSetRow ReadPrintSet(const QSqlDatabase& cnSet, int companyId, WriteResult& st) {
    PrintSetRow row;
    QSqlQuery q =
        runQuery(cnSet,
                 QStringLiteral(
                     "Select PrintName, LocFldr from PrintSet where NewId = ? Order By PrintSetId"),
                 {companyId});
    // A failed statement becomes a note and not a failure, so the print goes on with the empty
    // row, as if the company had stored nothing.
    if (!q.isActive() || q.lastError().isValid()) {
        const DbError e = DbError::from(q.lastError(), cnSet);
        st.note(LibraryErrorMessage(QStringLiteral("Korvane library detected following error."),
                                    QStringLiteral("Korvane internal error (LibFun01/01)"),
                                    e.number, e.description, e.source));
        return row;
    }
    // A company without a row is no error: nothing is noted, and stored stays false to tell this
    // case from a row with empty fields.
    if (!q.next()) return row;
    row.stored = true;
    row.printerName = q.value(0).toString();
    row.localFolder = q.value(1).toString();
    return row;
}

QString ReadPrintSetPrinterName(const QSqlDatabase& cnSet, int companyId, WriteResult& st) {
    return ReadPrintSet(cnSet, companyId, st).printerName;
}

QString ReadPrintSetLocalFolder(const QSqlDatabase& cnSet, int companyId, WriteResult& st) {
    return ReadPrintSet(cnSet, companyId, st).localFolder;
}

QString ReadPrnFrmtName(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                        WriteResult& st) {
    return readPrnFrmt(cnSet, QStringLiteral("FrmtName"), companyId, formatKind, docId, st);
}

QString ReadPrnFrmtHeading(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                           WriteResult& st) {
    return readPrnFrmt(cnSet, QStringLiteral("RptHdng"), companyId, formatKind, docId, st);
}

QString GetReportPrinter(const Session& session, int companyId, const TextPrinterPort& port,
                         WriteResult& st) {
    const QString stored = ReadPrintSetPrinterName(session.cnSet, companyId, st);
    // LPT1 is accepted before the installed printers are asked for, since it names a port and need
    // not appear in their list.
    if (isLpt1(stored)) return stored;
    // Both sides are compared trimmed and in capitals, so a stored " office " finds the installed
    // "Office". The stored spelling is what goes back, spaces included; SystemPrinterPort::send
    // trims it.
    const QString wanted = stored.trimmed().toUpper();
    if (wanted.isEmpty()) return QString();
    for (const QString& printer : port.installedPrinters())
        if (printer.trimmed().toUpper() == wanted) return stored;
    return QString();
}

QString GetLocalFolder(const Session& session, int companyId, WriteResult& st) {
    const QString folder = ReadPrintSetLocalFolder(session.cnSet, companyId, st);
    if (folder.trimmed().isEmpty()) return session.dataFolder();
    QDir dir(folder);
    if (!dir.exists()) {
        // mkdir makes the last folder only. For "/data/prints/text" with just "/data" present, the
        // parent "/data/prints" is missing, so the call fails and the note is added.
        QDir parent = QFileInfo(dir.absolutePath()).dir();
        if (!parent.mkdir(dir.dirName()))
            st.note(LabelledErrorMessage(
                QStringLiteral("(Get local folder) "), kTitleInformative, MsgIcon::Information, 75,
                QStringLiteral("Path/File access error: ") + folder, QStringLiteral("mdlRptFun")));
    }
    return folder;
}

QString GetPrintFormatFile(const Session& session, int docId, WriteResult& st) {
    QString name = ReadPrnFrmtName(session.cnSet, session.intSelNewId, kFormatTemplate, docId, st);
    // The catalogue is asked only when nothing is stored. A stored template that is missing is not
    // replaced by another; it fails below with its own name in the message.
    if (name.trimmed().isEmpty()) name = catalogueTemplate(session, docId);
    if (templateExists(session, name)) return name;
    st.fail(UserMessage{name.trimmed().isEmpty()
                            ? kNoPrintFormatMessage
                            : QStringLiteral("The file ") + session.dataFolder() +
                                  QLatin1Char('/') + name + QStringLiteral(" does not exsits"),
                        kTitleInformation, MsgIcon::Information});
    return QString();
}

std::array<QString, 3> GetDocPrintFormat(const Session& session, int docId, int formatKind,
                                         WriteResult& st) {
    std::array<QString, 3> result;
    result[0] = ReadPrnFrmtName(session.cnSet, session.intSelNewId, formatKind, docId, st);
    result[1] = ReadPrnFrmtHeading(session.cnSet, session.intSelNewId, formatKind, docId, st);
    // A text layout is stored by number and has no file to look for, so it leaves before the
    // template tests and st gets no failure here for an empty name.
    if (formatKind != kFormatTemplate) return result;
    if (result[0].trimmed().isEmpty()) result[0] = catalogueTemplate(session, docId);
    if (!templateExists(session, result[0])) {
        st.fail(UserMessage{
            result[0].trimmed().isEmpty()
                ? kNoPrintFormatMessage
                : QStringLiteral("The file ") + result[0] + QStringLiteral(" does not exists"),
            kTitleInformative, MsgIcon::Information});
        // Only the name is emptied. The heading read above stays in element 1, so callers must go
        // by the name or by st to see that there is no template.
        result[0].clear();
    }
    return result;
}

std::array<QString, 2> GetPrnFrmt(const Session& session, int docId, int formatKind, int family,
                                  WriteResult& st) {
    // The family is bound as text for the comparison with ERPDocType.
    const QString familyText = QString::number(family);
    // The elements of a braced list are evaluated from left to right, so notes from the name's
    // read stand before those from the heading's.
    std::array<QString, 2> result{
        readPrnFrmt(session.cnSet, QStringLiteral("FrmtName"), session.intSelNewId, formatKind,
                    docId, st, familyText),
        readPrnFrmt(session.cnSet, QStringLiteral("RptHdng"), session.intSelNewId, formatKind,
                    docId, st, familyText)};
    // Unlike the two look-ups above, this one neither falls back on the catalogue nor fails st: an
    // empty name is the only sign.
    if (formatKind == kFormatTemplate && !templateExists(session, result[0])) result[0].clear();
    return result;
}

}  // namespace hal

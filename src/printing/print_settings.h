// The company's print settings as the print routines read them: the printer
// that text prints go to, the folder text print files are made in, and the
// print format chosen for a document kind.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>

#include "core/setup_places.h"
#include "platform/write_result.h"

namespace hal {

class Prompter;
class Session;
class TextPrinterPort;

// Format kinds of PrnFrmt (its OldId column).
constexpr int kFormatTemplate = 1;  // a report template in the program folder
constexpr int kFormatText = 2;      // a text layout, by number

// Each look-up below takes a WriteResult&: what it told the user on its way
// (a read it did without) is added to st as a note in order, and a look-up
// that finds nothing to print with fails st with its message. The window
// that asked shows st once.

// A read a print goes on without is read with the noted forms of the core
// look-ups (GetSqlTextNoted and the like).

// --- single reads of the settings tables (on the company settings database)

// The company's PrintSet row (the first by id), as the preferences screen
// stored it: the printer name and the local folder exactly as typed.
struct PrintSetRow {
    bool stored = false;  // false when the company has no row (or the read failed)
    QString printerName;
    QString localFolder;
};
// A failing read is a note (the library's report); the row is then empty.
PrintSetRow ReadPrintSet(const QSqlDatabase& cnSet, int companyId, WriteResult& st);
QString ReadPrintSetPrinterName(const QSqlDatabase& cnSet, int companyId, WriteResult& st);
QString ReadPrintSetLocalFolder(const QSqlDatabase& cnSet, int companyId, WriteResult& st);
// FrmtName or RptHdng of the company's PrnFrmt row; "" when there is none.
QString ReadPrnFrmtName(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                        WriteResult& st);
QString ReadPrnFrmtHeading(const QSqlDatabase& cnSet, int companyId, int formatKind, int docId,
                           WriteResult& st);

// The printer text prints are copied to: the stored name when it is "LPT1"
// (in any letter case) or names an installed printer; otherwise "", and the
// callers then use "LPT1".
QString GetReportPrinter(const Session& session, int companyId, const TextPrinterPort& port,
                         WriteResult& st);

// The folder text print files are made in: PrintSet.LocFldr, or the program
// folder when that is empty. A missing folder is created (one level); one
// that cannot be made is a note, and its name is still given.
QString GetLocalFolder(const Session& session, int companyId, WriteResult& st);

// The report template file chosen for a document kind in the selected
// company, when the program has it; otherwise "" and st fails with the
// message. A kind
// the company has chosen no template for prints with the first one the
// catalogue offers for it; a kind with none at all is told where formats
// are defined.
QString GetPrintFormatFile(const Session& session, int docId, WriteResult& st);
inline const QString kNoPrintFormatMessage =
    QStringLiteral(
        "No print format is defined for this document. Please define it in Document "
        "Print Format Definition. Goto menu '") +
    setup::printFormatDefinition().path(QStringLiteral("=>")) + QStringLiteral("'");

// Element 0 the chosen format's name, element 1 its report heading, element 2
// empty. A template (format kind 1) is found as GetPrintFormatFile finds it;
// one the program does not have gives an empty name, st failing with the
// message.
std::array<QString, 3> GetDocPrintFormat(const Session& session, int docId, int formatKind,
                                         WriteResult& st);

// The same look-up for one family of the kind (PrnFrmt.ERPDocType) and
// without a message of its own (a failed read is a note): element
// 0 the format's name, element 1 its heading. A template that is not a plain
// file name present in the program folder gives an empty name; the heading
// is kept.
std::array<QString, 2> GetPrnFrmt(const Session& session, int docId, int formatKind, int family,
                                  WriteResult& st);

}  // namespace hal

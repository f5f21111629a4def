/*
 * Builds the SQL texts that loadDocument runs, with table and column names spliced in and the
 * values left as placeholders.
 */
#include "store/document_load.h"

namespace hal {

DocumentSelects documentSelects(const DocumentTables& tables, const QStringList& headerColumns,
                                const QStringList& lineColumns) {
    const QString key = QString::fromLatin1(tables.key);
    DocumentSelects s;
    // The columns must keep the map's order: SelectedRowReader takes the values by position, not
    // by name.
    s.header =
        QStringLiteral("Select %1 from %2 where %3 = ?")
            .arg(headerColumns.join(QStringLiteral(", ")), QString::fromLatin1(tables.header), key);
    // loadDocument binds in this order: id, NewId, OldId, DocId.
    s.scopedHeader = s.header + QStringLiteral(" And NewId = ? And OldId = ? And DocId = ?");
    s.lines = QStringLiteral("Select %1 from %2 where %3 = ? Order By %4")
                  .arg(lineColumns.join(QStringLiteral(", ")), QString::fromLatin1(tables.lines),
                       key, QString::fromLatin1(tables.lineOrder));
    return s;
}

}  // namespace hal

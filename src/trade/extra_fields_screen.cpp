#include "trade/extra_fields_screen.h"

namespace hal {

CellEditing extraFieldEditing(const QString& valid, int column) {
    const QString code = valid.trimmed();
    const QString signedFigure = QStringLiteral("+,-./0123456789");
    if (column != extracol::Value) return {CellKind::Locked, {}, {}, 0};
    if (code == QLatin1String("0") || code == QLatin1String("1"))
        return {CellKind::Text, {}, {}, 0};
    // The check reads the leading number of what was typed: "1/2" is 1.
    if (code == QLatin1String("2") || code == QLatin1String("3"))
        return {CellKind::Numeric, QStringLiteral("./0123456789"), signedFigure, 0, false, false};
    if (code == QLatin1String("4")) return {CellKind::Numeric, signedFigure, signedFigure, 0};
    return {CellKind::Locked, {}, {}, 0};
}

void editExtraFieldsByCode(EntryGrid* grid) {
    grid->setEnterWrapsToNextRow(false);
    grid->setMoveAfterCommit(false);
    grid->cellEditing = [grid](int row, int column) {
        return extraFieldEditing(grid->text(row, extracol::Valid), column);
    };
}

}  // namespace hal

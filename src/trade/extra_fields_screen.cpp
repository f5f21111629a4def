#include "trade/extra_fields_screen.h"

namespace hal {

namespace {

CellEditing valueEditing(CellKind kind, const QString& accepts, const QString& seeds,
                         bool holdsFigure) {
    CellEditing e;
    e.kind = kind;
    e.accepts = accepts;
    e.seeds = seeds;
    e.holdsFigure = holdsFigure;
    // A value is taken by Enter alone: the editor left otherwise drops what
    // was typed, and the focus stays in the grid.
    e.focusBackOnLeave = true;
    return e;
}

}  // namespace

CellEditing extraFieldEditing(const QString& valid, int column) {
    const QString code = valid.trimmed();
    const QString signedFigure = QStringLiteral("+,-./0123456789");
    if (column != extracol::Value) return {CellKind::Locked, {}, {}, 0};
    if (code == QLatin1String("0") || code == QLatin1String("1"))
        return valueEditing(CellKind::Text, {}, {}, true);
    // The check reads the leading number of what was typed: "1/2" is 1.
    if (code == QLatin1String("2") || code == QLatin1String("3"))
        return valueEditing(CellKind::Numeric, QStringLiteral("./0123456789"), signedFigure, false);
    if (code == QLatin1String("4"))
        return valueEditing(CellKind::Numeric, signedFigure, signedFigure, true);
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

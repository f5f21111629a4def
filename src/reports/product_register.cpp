/*
 * Turns a product-wise register request into the settings of a report run. The screen and the
 * document kind pick the template, and a kind without one ends the work before any settings are
 * filled. Otherwise the selection formula narrows the documents to the period, the kind, the
 * company and the chosen product or party, and the numbered formulas and data files are filled
 * slot by slot. Kind 179 on the group screen has a title, a template and a formula branch of its
 * own.
 */
#include "reports/product_register.h"

#include "core/session.h"
#include "reports/document_register.h"

namespace hal {

namespace {

// The kinds that take a receipt template, the only ones whose file differs between the two
// screens.
bool productRegisterReceiptKind(int kind) {
    switch (kind) {
        case 125:
        case 126:
        case 127:
        case 166:
        case 167:
        case 168:
        case 169:
            return true;
        default:
            return false;
    }
}

bool productRegisterDispatchKind(int kind) {
    switch (kind) {
        case 128:
        case 130:
        case 131:
        case 152:
        case 156:
        case 157:
        case 158:
        case 159:
        case 164:
            return true;
        default:
            return false;
    }
}

}  // namespace

QString ProductRegisterFormName(ProductRegisterScreen screen) {
    return screen == ProductRegisterScreen::ProductParty ? QStringLiteral("RptVOKPrdPrtyWse")
                                                         : QStringLiteral("RptVOKPrdGrpWse");
}

// Blank for 179 and 180 on the party screen and for 172 and 173 on both; 180 on the group screen
// goes on to RegisterKindName.
QString ProductRegisterTitle(ProductRegisterScreen screen, int kind) {
    const bool group = screen == ProductRegisterScreen::ProductGroup;
    if (kind == 179) return group ? QStringLiteral("Consumption") : QString();
    if (kind == 180 && !group) return {};
    // The names the other registers give, but for the process kinds they add.
    if (kind == 172 || kind == 173) return {};
    return RegisterKindName(kind, RegisterScreen::ProductWise);
}

QString ProductRegisterTemplate(ProductRegisterScreen screen, int kind) {
    const bool group = screen == ProductRegisterScreen::ProductGroup;
    if (productRegisterReceiptKind(kind))
        return group ? QStringLiteral("rptPrdWseGRN.rpt") : QStringLiteral("rptPrdPrtyWseGRN.rpt");
    if (productRegisterDispatchKind(kind)) return QStringLiteral("rptPrdWseDC164.rpt");
    if (kind == 161 || kind == 165) return QStringLiteral("rptPrdWseSal165.rpt");
    if (kind == 170) return QStringLiteral("rptPrdWsePurDCL.rpt");
    if (group && (kind == 179 || kind == 180)) return QStringLiteral("RptPrdGrpWse.rpt");
    return {};
}

QString ProductRegisterFormula(const Session& s, const ProductRegisterRequest& rq) {
    const bool group = rq.screen == ProductRegisterScreen::ProductGroup;
    // Each later part brings its own leading "and", so the product and party filters can simply be
    // left off. Kind 165 with intSelNewId 1 and intSelOldId 2 adds {SP.DocId} = 165 and {SP.NewId}
    // = 1 and {SP.OldId} = 2.
    QString f =
        QStringLiteral("{Sp.DocDate} >= ") + RegisterFormulaDate(rq.from) +
        (group ? QStringLiteral(" and {Sp.DocDate} <= ") : QStringLiteral("and {Sp.DocDate} <= ")) +
        RegisterFormulaDate(rq.to);
    if (group && rq.kind == 179)
        f += QStringLiteral(
                 " and {SP.SPId} = {SPDet.SPId} and {SP.DocId} in [130, 179, 181]  and "
                 "{SP.NewId} = ") +
             QString::number(s.intSelNewId);
    else
        f += QStringLiteral(" and {SP.SPId} = {SPDet.SPId} and {SP.DocId} = ") +
             QString::number(rq.kind) + QStringLiteral(" and {SP.NewId} = ") +
             QString::number(s.intSelNewId) + QStringLiteral(" and {SP.OldId} = ") +
             QString::number(s.intSelOldId);
    if (rq.productId > 0)
        f += QStringLiteral(" and {PrdMst.PrdId} = ") + QString::number(rq.productId);
    if (!group && rq.partyId > 0)
        f += QStringLiteral(" And {ActMst.ActId} = ") + QString::number(rq.partyId);
    return f;
}

std::optional<ReportRunSettings> ProductRegisterRun(const Session& s,
                                                    const ProductRegisterRequest& rq) {
    const QString file = ProductRegisterTemplate(rq.screen, rq.kind);
    if (file.isEmpty()) return std::nullopt;
    ReportRunSettings run;
    run.windowState = 2;
    run.selectionFormula = ProductRegisterFormula(s, rq);
    setReportDestination(rq.output, run, false);
    run.reportFileName = templatePath(s, file);
    companyAddressFormulas(s, run.formulas);
    // These two have to follow companyAddressFormulas: insert replaces a value already held under
    // the same slot, so the last one written is the one the report gets.
    run.formulas.insert(5, formulaSlot(QStringLiteral("CompPin"), s.strCompPin));
    run.formulas.insert(6, formulaSlot(QStringLiteral("CompPhone1"), s.strCompPhone));
    const QString shown = QStringLiteral("dd/MM/yyyy");
    // The closing quote here ends the text that the title in slot 7 opens. On the group screen
    // kind 179 becomes RptTitle ='Consumption Report - from ... to ...', so neither half is a
    // complete formula alone.
    const QString period = QStringLiteral(" Report - from ") + rq.from.toString(shown) +
                           QStringLiteral(" to ") + rq.to.toString(shown) + u'\'';
    const QString title = ProductRegisterTitle(rq.screen, rq.kind);
    run.formulas.insert(
        7, rq.screen == ProductRegisterScreen::ProductParty
               ? QStringLiteral("RptTitle = 'Product wise party wise ") + title + period
               : QStringLiteral("RptTitle ='") + title + period);
    addDataFiles(run.dataFiles, s, DataFile::Year, 0, 1);
    addDataFiles(run.dataFiles, s, DataFile::Masters, 2, 5);
    if (rq.kind == 165 || rq.kind == 170) {
        addDataFiles(run.dataFiles, s, DataFile::Masters, 6, 7);
    } else {
        run.dataFiles.insert(6, QString());
        run.dataFiles.insert(7, QString());
    }
    return run;
}

}  // namespace hal

/*
 * Brings masters and then delivery challans of a source company into the selected one, under a
 * single log. The run clears its earlier results, opens the log and stops at the first step that
 * fails, so the challans start only after the masters are complete. MasterMerge and
 * TransactionMerge do the writing and supply the failure text.
 */
#include "transfer/company_import.h"

#include <QDateTime>
#include <QDir>

#include "core/session.h"
#include "transfer/master_merge.h"
#include "transfer/merge_log.h"
#include "transfer/transaction_merge.h"

namespace hal::transfer {

CompanyImport::CompanyImport(Session& destination, const ImportSource& source,
                             MergeProgress& progress)
    : session_(destination), source_(source), progress_(progress) {}

bool CompanyImport::run(bool masters, bool transactions) {
    failure_.clear();
    told_ = WriteResult();
    MergeLog log;
    if (!log.open(QDir(session_.dataFolder()).filePath(kImportLogName))) {
        failure_ = QStringLiteral("(Merging) ") + log.errorString();
        return false;
    }
    log.writeHeader(QDateTime::currentDateTime(), source_.label, session_.strCompName,
                    session_.dtFinYrFr, session_.dtFinYrTo);
    // The merge's own failure is what the caller gets, whatever closing the log returns.
    auto failed = [&](const QString& failure) {
        failure_ = failure;
        log.writeLine(failure);
        log.close();
        return false;
    };
    if (masters || transactions) {
        MasterMerge merge(session_, source_.masters, source_.companyId, log, progress_,
                          kImportRules);
        // Each master table is a transaction of its own.
        for (MasterStep step : importRunSteps())
            if (!merge.run({step})) return failed(merge.failure());
        log.writeLine();
    }
    if (transactions) {
        TransactionMerge challans(session_, source_.system, source_.masters, source_.folder,
                                  source_.companyId, source_.yearId, log, progress_);
        const bool imported = challans.importChallans();
        // Taken before the result is tested, so the caller receives what the challans told on
        // failure as well.
        told_.take(challans.told());
        if (!imported) return failed(challans.failure());
    }
    if (!log.close()) {
        failure_ = QStringLiteral("(Merging) ") + log.errorString();
        return false;
    }
    return true;
}

}  // namespace hal::transfer

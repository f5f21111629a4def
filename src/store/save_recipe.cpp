/*
 * Runs a save as stages of steps: reading and asking come first, then the writing stages inside
 * one transaction, then the Done steps once it is committed. The steps pass failures on through
 * one shared WriteResult, and the first step that stops ends the run. The document steps added
 * here work on a DocumentSave that start() must have filled before the run: they settle its
 * number, write it, then post its stock.
 */
#include "store/save_recipe.h"

#include <QDateTime>

#include "core/save_failure.h"
#include "core/session.h"
#include "platform/database.h"
#include "store/postings.h"

namespace hal {

SaveRecipe& SaveRecipe::add(SaveStage stage, Step step, const QString& label) {
    return gate(
        stage,
        [step = std::move(step)](WriteResult& st) {
            step(st);
            return st.ok;
        },
        label);
}

// Steps of one stage run in the order they were added. A gate that returns false stops the save
// even when st holds no failure; failedStep then stays unset.
SaveRecipe& SaveRecipe::gate(SaveStage stage, Gate gate, const QString& label) {
    steps_[int(stage)] << Labelled{std::move(gate), label};
    return *this;
}

SaveRecipe& SaveRecipe::stageLabel(SaveStage stage, const QString& label) {
    stageLabels_[int(stage)] = label;
    return *this;
}

SaveRecipe& SaveRecipe::failureTitle(std::function<QString(const WriteResult&)> title) {
    title_ = std::move(title);
    return *this;
}

SaveRecipe& SaveRecipe::concurrencyText(std::function<QString(const DbError&)> text) {
    concurrency_ = std::move(text);
    return *this;
}

// The failure comes back as the last message of the save: the caller shows
// it after the questions the Ask steps put on the prompter.
SaveOutcome SaveRecipe::run(const QSqlDatabase& db) const {
    SaveOutcome out;
    WriteResult& st = out.failure;
    auto runStages = [&](SaveStage from, SaveStage to) {
        for (int s = int(from); s <= int(to); ++s)
            for (const Labelled& step : steps_[s])
                if (!step.gate(st) || !st) {
                    if (!st) out.failedStep = step.label.isEmpty() ? stageLabels_[s] : step.label;
                    return false;
                }
        return true;
    };
    auto fail = [&] {
        // The concurrency text is only for a plain database conflict; a refusal or a deleted
        // record takes the general message below.
        if (concurrency_ && !st.ok && st.refusal.isEmpty() && !st.deletedMeanwhile &&
            st.error.isConcurrency()) {
            out.told.fail(
                UserMessage{concurrency_(st.error), kTitleSaveLater, MsgIcon::Information});
            return out;
        }
        if (const auto m =
                SaveFailureMessage(st, title_ ? title_(st) : QStringLiteral("Validation Message")))
            out.told.fail(*m);
        return out;
    };
    // Questions are put before the transaction opens, so none is held while the user decides.
    if (!runStages(SaveStage::Read, SaveStage::Ask)) return fail();
    Transaction tx(db);
    if (!tx.active()) {
        st.fail(tx.error());
        return fail();
    }
    const bool written = runStages(SaveStage::Number, SaveStage::Generated);
    // A failed commit is put into st, so the test below handles it like a failed step: rollback,
    // then message.
    if (written && st && !tx.commit()) st.fail(tx.error());
    if (!written || !st) {
        tx.rollback();
        return fail();
    }
    out.saved = true;
    // The data is committed by now, so Done steps get a result of their own that nobody reads: a
    // failing one neither stops the next nor turns the save into a failure.
    WriteResult after;
    for (const Labelled& step : steps_[int(SaveStage::Done)]) step.gate(after);
    return out;
}

QDate saveDay() {
    thread_local QDate day;
    thread_local qint64 readAt = 0, midnight = 0;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Read again at midnight, and after a second: the clock or the time zone
    // may have been set meanwhile.
    if (!day.isValid() || now >= midnight || now < readAt || now - readAt >= 1000) {
        const QDateTime local = QDateTime::currentDateTime();
        day = local.date();
        readAt = local.toMSecsSinceEpoch();
        // Taken as the start of the next local day rather than 24 hours on, so days with a clock
        // change end at the right moment.
        midnight = QDateTime(day.addDays(1), QTime(0, 0)).toMSecsSinceEpoch();
    }
    return day;
}

void readTypedDocument(const DocumentHeader& dh, TypedDocument& typed, int dueDays) {
    typed.docPref = dh.docPref;
    typed.docNo = QString::number(dh.docNo);
    typed.docDate = dh.docDate;
    typed.dueDate = dh.docDate.addDays(dueDays);
    typed.partyId = dh.act1Id;
    typed.noStock = dh.upStk.trimmed() == kNoStockMovement;
    typed.sttsId = dh.sttsId.trimmed().isEmpty() ? kStatusNormal : dh.sttsId.trimmed();
}

// An spId of 0 marks a new document. Number text that doesn't parse, such as "12A", becomes 0. The
// due date and status in `typed` are not carried over here.
void DocumentSave::start(const YearContext& session, const DocumentIds& ids, int docId,
                         const TypedDocument& typed) {
    isNew = ids.spId == 0;
    sf1Id = ids.sf1Id;
    lnkTrn1Id = ids.lnkTrn1Id;
    DocumentHeader& dh = doc.header;
    dh.spId = ids.spId;
    dh.docId = docId;
    dh.newId = session.intSelNewId;
    dh.oldId = session.intSelOldId;
    dh.locId = session.intLocId;
    dh.userId = session.intUserId;
    dh.docPref = typed.docPref;
    dh.docNo = typed.docNo.trimmed().toLongLong();
    dh.docDate = typed.docDate;
    dh.act1Id = typed.partyId;
    dh.upStk = typed.noStock ? kNoStockMovement : kMovesStock;
}

// The typed number stays unless a document of the same NewId, OldId, kind and prefix has it; only
// then is the next number fetched. The prefix is compared trimmed and in capitals, Null counting
// as empty.
void keepFreeDocNo(DocStore& store, DocumentHeader& dh, const QString& typedPref, WriteResult& st) {
    auto taken = store.firstRow(
        QStringLiteral("Select SPId from SP where NewId = ? And OldId = ? And DocId = ? And "
                       "upper(trim(coalesce(DocPref,''))) = ? And DocNo = ?"),
        {dh.newId, dh.oldId, dh.docId, normalizedPrefix(typedPref), dh.docNo}, st);
    if (st && taken) dh.docNo = store.nextDocNo(dh.newId, dh.oldId, dh.docId, typedPref, st);
}

// The steps hold references, so `store` and `save` must outlive every run of the recipe.
void addDocumentSteps(SaveRecipe& recipe, DocStore& store, DocumentSave& save) {
    recipe.add(SaveStage::Number, [&store, &save](WriteResult& st) {
        DocumentHeader& dh = save.doc.header;
        if (save.isNew) {
            keepFreeDocNo(store, dh, dh.docPref, st);
            return;
        }
        auto row = store.firstRow(
            QStringLiteral("Select DocPref, DocNo, Ext1 from SP where SPId = ?"), {dh.spId}, st);
        if (st && !row) st.failDeleted();
        if (!st) return;
        if (save.keepStoredNumber) {
            dh.docPref = (*row)[0].toString();
            dh.docNo = (*row)[1].toLongLong();
        }
        // Fetched in the Number stage, before the Document stage saves the document, so it is the
        // value from before this save.
        save.storedExt1 = (*row)[2].toString();
    });
    recipe.add(SaveStage::Document,
               [&store, &save](WriteResult& st) { st = store.saveDocument(save.doc); });
}

QList<StockLine> StockMapping::linesOf(const Document& doc) const {
    QList<StockLine> out;
    out.reserve(doc.lines.size());
    for (int i = 0; i < doc.lines.size(); ++i) out += lines(doc.lines[i], i);
    return out;
}

// Adjusts a copy, so what the mapping changes reaches the stock posting but not the saved
// document.
DocumentHeader StockMapping::headerOf(const Document& doc) const {
    DocumentHeader h = doc.header;
    if (header) header(h);
    return h;
}

// Nothing returned means no posting was attempted here, and the caller keeps the id it has; 0
// comes from postDocumentStock and does replace it. With KeepPosted, empty lines still go through
// when a tie exists, so an earlier posting can be brought up to date with no lines.
std::optional<long long> postMappedStock(DocStore& store, const StockMapping& m,
                                         const Document& doc, bool isNew, WriteResult& st) {
    const QList<StockLine> lines = m.linesOf(doc);
    const DocumentHeader header = m.headerOf(doc);
    if (lines.isEmpty() && m.whenEmpty == StockMapping::WhenEmpty::RemoveEdited) {
        // A new document has no earlier posting to remove.
        if (!isNew) removePosting(store, m.engine, header.spId, header.docId, st);
        return std::nullopt;
    }
    if (lines.isEmpty() && m.whenEmpty == StockMapping::WhenEmpty::KeepPosted &&
        !findTie(store, moduleOfKind(header.docId), m.engine, header.spId, st))
        return std::nullopt;
    if (!st) return std::nullopt;
    return postDocumentStock(store, m.engine, header, lines, st, m.lineExt, m.headerExt);
}

void addStockStep(SaveRecipe& recipe, DocStore& store, DocumentSave& save, StockMapping mapping) {
    recipe.add(SaveStage::Stock, [&store, &save, m = std::move(mapping)](WriteResult& st) {
        const std::optional<long long> id = postMappedStock(store, m, save.doc, save.isNew, st);
        // Only the store engine's header id belongs in sf1Id; a work-in-process id is dropped. For
        // a document that moves no stock the id is 0, which clears the old one.
        if (id && m.engine == PostingEngine::Store) save.sf1Id = *id;
    });
}

}  // namespace hal

// How a document is saved: one recipe of ordered steps, every document and
// voucher kind the same.
//
// Adding a document kind. The kind supplies:
//   - its reads before the transaction (Read: masters, what the checks need;
//     Ask: the questions to the clerk, such as the posting definition in
//     force): no question ever waits inside the transaction;
//   - the shared steps that apply to it, each added by the routine of the
//     folder whose rule it is: the number and the header and lines through
//     DocStore (addDocumentSteps, here), stock rows (addStockStep, here),
//     link offers and consumption (addLinkSteps, links), account postings
//     through the definition in force with the party's bill-wise items and
//     the ties (addBillSteps, accounts); the stock and link steps take the
//     kind's mapping of a line (StockMapping, LinkMapping), nothing for a
//     line that posts or offers nothing;
//   - its own steps, named functions added at the stage where they belong
//     (a register of its own, a generated document, the activity row after
//     the commit), so that the save reads as its list of steps;
//   - the title a refused save is told under, when not "Validation Message".
// It gets: the stages run in their order and the steps of a stage in the
// order added; every write inside one transaction on the year file; the
// first failure ending the save, everything rolled back; a SaveOutcome that
// carries that failure, and its message for the screen to show once. Its
// load reads a saved document back with loadDocument (store/document_load.h)
// by the column maps of store/document_columns.h, the maps its save writes
// by, then readTypedDocument (here) and savedDocumentIds (links).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/row_writer.h"
#include "core/year_context.h"
#include "platform/money.h"
#include "store/docstore.h"
#include "store/postings.h"

namespace hal {

class Prompter;

// The stages of a save, in their order.
enum class SaveStage {
    Read,       // before the transaction: what the save reads of the masters
    Ask,        // before the transaction: questions to the clerk
    Number,     // the number a new document is stored under
    Document,   // header and lines
    Stock,      // stock rows
    Links,      // link offers and consumption
    Registers,  // excise, reel and the kind's other registers and satellites
    Postings,   // account postings
    BillWise,   // the party's bill-wise items
    Ties,       // what ties the document to others
    Generated,  // documents the save generates
    Done,       // after the commit: the activity row, the saved message
};
inline constexpr int kSaveStages = int(SaveStage::Done) + 1;

// What every save answers: saved, or the first failure (ok when the clerk
// or a check stopped the save and said so itself).
struct SaveOutcome {
    bool saved = false;
    WriteResult failure;
    long long docNo = 0;  // the number it was stored under
    QString docPref;
    QString failedStep;  // the label of the step the failure ended, when it has one
    // What the save tells, for the screen that started it to show once
    // (told.show(prompter)) after anything the save asked: what the kind told
    // on its way (notes, in order: a read it went on without, the saved
    // message), then the failure as the save words it (SaveFailureMessage
    // under the kind's title). Ok when saved, or when the clerk or a check
    // stopped the save and said so itself.
    WriteResult told;

    // Puts what the kind told on its way (`onTheWay`'s notes) before what
    // the save told.
    void toldFirst(const WriteResult& onTheWay) { told.notes = onTheWay.notes + told.notes; }
};

class SaveRecipe {
  public:
    using Step = std::function<void(WriteResult&)>;
    // A step that may end the save without a failure: false ends it (after
    // a question answered No, or a refusal the step showed itself).
    using Gate = std::function<bool(WriteResult&)>;

    // The prompter carries the questions of the Ask steps (prompter()).
    explicit SaveRecipe(Prompter& prompter) : prompter_(&prompter) {}
    // A save whose steps ask the clerk nothing (and never call prompter()).
    SaveRecipe() = default;

    // Adds a step at the end of its stage's steps. A label names the step
    // in the report of a failure it ends the save with; a step without one
    // goes by its stage's label (none unless stageLabel gave one).
    SaveRecipe& add(SaveStage stage, Step step, const QString& label = {});
    SaveRecipe& gate(SaveStage stage, Gate gate, const QString& label = {});
    SaveRecipe& stageLabel(SaveStage stage, const QString& label);
    // The title a failure is told under (SaveFailureMessage's refusal title).
    SaveRecipe& failureTitle(std::function<QString(const WriteResult&)> title);
    // The words of a save stopped by another running copy, for a kind that
    // tells it in its own words (else SaveFailureMessage's).
    SaveRecipe& concurrencyText(std::function<QString(const DbError&)> text);

    // Runs the steps on the year connection: Read and Ask first, then one
    // transaction from Number to Generated, committed when all went well,
    // then Done. A failure writes nothing and comes back (failure, and told
    // for the screen to show); the prompter only carries the questions of
    // the steps.
    SaveOutcome run(const QSqlDatabase& db) const;

    Prompter& prompter() const { return *prompter_; }

  private:
    struct Labelled {
        Gate gate;
        QString label;
    };
    Prompter* prompter_ = nullptr;
    std::array<QList<Labelled>, kSaveStages> steps_;
    std::array<QString, kSaveStages> stageLabels_;
    std::function<QString(const WriteResult&)> title_;
    std::function<QString(const DbError&)> concurrency_;
};

// --- the document steps of the store

// The header fields every document's screen hands over, as typed or chosen.
struct TypedDocument {
    QString docPref;  // as typed
    QString docNo;    // as typed, digits
    QDate docDate, dueDate;
    QString dueDays;
    long long partyId = 0;
    bool noStock = false;  // "Don't Update Stock"
    QString sttsId = kStatusNormal;
    long long agQDefId = 0;  // the link definition its lines were loaded through

    // The number, date and party as typed, nothing else.
    static TypedDocument of(const QString& docPref, const QString& docNo, const QDate& docDate,
                            long long partyId) {
        TypedDocument t;
        t.docPref = docPref;
        t.docNo = docNo;
        t.docDate = docDate;
        t.partyId = partyId;
        return t;
    }
};

// What a shown document is tied to; 0 for a new one. The save and the
// delete work from these.
struct DocumentIds {
    long long spId = 0;
    long long file1Id = 0, sf1Id = 0;
    long long acMdlDefMId = 0, stkMdlDefMId = 0;
    long long lnkTrn1Id = 0;
    long long act1Id = 0;  // the party as the document was saved
    QString sttsId = kStatusNormal;

    // The shown document `spId` (0 for a new one), none of its ties known.
    static DocumentIds of(long long spId) {
        DocumentIds ids;
        ids.spId = spId;
        return ids;
    }
};

// The typed fields of a saved header; the due date `dueDays` after the
// document date (the kind reads the days' text its own way).
void readTypedDocument(const DocumentHeader& dh, TypedDocument& typed, int dueDays);

// Today's date by the local clock, as QDate::currentDate() gives it, without
// working through the time zone's rules on every save: the day is kept until
// its midnight, and read afresh at least once a second.
QDate saveDay();

// What the steps of a document's save share: the document as written and
// the ids the steps leave on it.
struct DocumentSave {
    Document doc;
    bool isNew = true;
    Money net;  // the document amount
    QDate today = saveDay();
    // An edited document keeps the prefix and number it is stored under;
    // else it takes the typed ones.
    bool keepStoredNumber = true;
    QString storedExt1;       // an edited document's SP.Ext1 as stored
    long long sf1Id = 0;      // its stock header
    long long lnkTrn1Id = 0;  // what it consumed, built from links

    // The save of the shown document `ids` of the kind, as typed: its
    // header in the session's company, year, location and user, the stock
    // and consumption ids as shown.
    void start(const YearContext& session, const DocumentIds& ids, int docId,
               const TypedDocument& typed);
};

// A new document's number as typed, or the next free one of its series when
// another document took it meanwhile (without a message).
void keepFreeDocNo(DocStore& store, DocumentHeader& dh, const QString& typedPref, WriteResult& st);

// Number: a new document's free number (keepFreeDocNo); an edited one read
// again as stored (gone meanwhile: deletedMeanwhile). Document: the header
// and lines through the store (a step the kind adds at Document before
// this routine runs comes first).
void addDocumentSteps(SaveRecipe& recipe, DocStore& store, DocumentSave& save);

// How a kind posts its document lines to one stock engine.
struct StockMapping {
    // The stock lines of the document's line `index` (from 0): none for a
    // line that posts nothing, several for a line that consumes several
    // inputs. By default each line with its free quantity (stockLineOf).
    using Lines = std::function<QList<StockLine>(const DocumentLine& line, int index)>;
    // What a document whose lines post nothing does.
    enum class WhenEmpty {
        Post,          // writes its stock header without lines
        KeepPosted,    // brings up to date only a stock document written before
        RemoveEdited,  // an edited document's stock document and its tie go
    };

    Lines lines = [](const DocumentLine& line, int index) {
        return QList<StockLine>{stockLineOf(line, index)};
    };
    PostingEngine engine = PostingEngine::Store;
    // The stock header's fields of the kind's own, set on a copy of the
    // document's header.
    std::function<void(DocumentHeader&)> header;
    QString lineExt;    // every stock line's SF2Ext / PSF2Ext
    QString headerExt;  // the stock header's SF1Ext / PSF1Ext
    WhenEmpty whenEmpty = WhenEmpty::Post;

    // The stock header of the stock documents: status "1", whatever the
    // document's own.
    static void normalStatus(DocumentHeader& h) { h.sttsId = kStatusNormal; }
    // A line as stored: its own number, its quantity without the free one.
    static StockLine asStored(const DocumentLine& d) {
        return StockLine{d.srNo, d.prdId, d.qty, d.unitId, d.rate, 0};
    }
    // The stock documents' own posting: each line as stored, under a header
    // of status "1".
    static StockMapping linesAsStored() {
        StockMapping m;
        m.lines = [](const DocumentLine& d, int) { return QList<StockLine>{asStored(d)}; };
        m.header = normalStatus;
        return m;
    }

    // The stock lines of the document's lines, in their order.
    QList<StockLine> linesOf(const Document& doc) const;
    // The header the stock lines are posted under.
    DocumentHeader headerOf(const Document& doc) const;
};

// The document's stock as `mapping` posts it, by its UpStk
// (postDocumentStock): the stock header's id; nothing where the mapping
// posts nothing (an empty document that keeps or removes what was posted).
std::optional<long long> postMappedStock(DocStore& store, const StockMapping& mapping,
                                         const Document& doc, bool isNew, WriteResult& st);

// Stock: the document's lines as `mapping` posts them, by the document's
// UpStk (postDocumentStock); save.sf1Id gets the store engine's header.
void addStockStep(SaveRecipe& recipe, DocStore& store, DocumentSave& save,
                  StockMapping mapping = {});

}  // namespace hal

/*
 * Saves, loads and deletes production issues and receipts, both stored as documents with lines,
 * stock postings and pack codes. A save gathers its steps in a recipe and runs them as one: values
 * are read, lines and pack codes built, the document and its stock posted, then reels, extra
 * fields and generated issues written, and weighted rates brought up to date last. The steps talk
 * to each other through one DocumentSave, so a later step may count on ids and lines an earlier
 * one left there. Loading turns the stored columns back into grid cells, and the columns it reads
 * have to stay in step with those the save writes. Deleting runs in a transaction of its own.
 */
#include "production/production_save.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include "core/positional_text.h"
#include "core/query.h"
#include "core/result_notes.h"
#include "core/save_failure.h"
#include "core/session.h"
#include "core/values.h"
#include "links/link_guards.h"
#include "platform/database.h"
#include "platform/prompter.h"
#include "production/bom.h"
#include "production/receipt_auto_issue.h"
#include "stock/weighted_rate.h"
#include "store/code_file.h"
#include "store/excise_register.h"
#include "store/postings.h"
#include "store/save_recipe.h"

namespace hal::production {
namespace {

// The schema the code file is attached under for the length of a save.
const QString kPdnCodeSchema = QStringLiteral("PdnCodes");
// What an empty Mfg or Exp date is stored as.
const QDate kNoLineDate(1999, 1, 1);
// The group goes on each document begun by startPdnSave, whichever second account its caller
// passes; the account is the one PdnSave passes.
constexpr long long kProductionGroup = 6, kProductionAccount = 2;

// The network-conflict message of a save names the document it was saving.
WriteResult namingDocument(WriteResult told, long long spId) {
    // Title and ending must both match, so another failure under the same title keeps its text
    // unchanged.
    if (told.report && told.report->title == kTitleSaveLater &&
        told.report->text.endsWith(kConcurrencySuffix))
        told.report->text += QStringLiteral("\n") + QString::number(spId);
    return told;
}

// Text that is no real date in this format, such as 31-02-2024, is stored just like an empty cell.
// ShowPdnDocument turns that stored date back into an empty cell.
QDate lineDate(const QString& cell) {
    const QDate d = QDate::fromString(cell.trimmed(), QStringLiteral("dd-MM-yyyy"));
    return d.isValid() ? d : kNoLineDate;
}

// A text column takes an empty text, never Null, for a cell or box left empty.
QString storedText(const QString& text) {
    // Qt's SQL layer binds a null QString as NULL, while an empty but non-null one goes in as
    // text.
    return text.isNull() ? QStringLiteral("") : text;
}

// One filled cell of the four is enough to give the line a reel movement. The cells are not
// trimmed, so a lone blank counts as filled.
bool hasReel(const PdnLines& lines, int r) {
    for (int c : {pcol::BF, pcol::GSM, pcol::Size, pcol::ReelNo})
        if (!lines.cell(r, c).isEmpty()) return true;
    return false;
}

}  // namespace

// Gives the header columns that a production document has no entry for a neutral value: 0 for
// numbers, empty text for texts. Only the remark and the date come from the caller, so two
// documents saved on one day differ here just in their remark.
RowValues pdnHeaderValues(const QString& remark, const QDate& today) {
    RowValues m;
    m.set(QStringLiteral("DocRmk"), storedText(remark));
    for (const char* c :
         {"SManId",     "GdnId",        "cntid",       "CustId",     "NatRmvId",   "CatId",
          "DiscRate",   "DiscVal",      "STaxType",    "STaxRate",   "STaxVal",    "SurRate",
          "SurVal",     "TOTRate",      "TOTVal",      "AddOthRate", "AddOthVal",  "LessOthRate",
          "LessOthVal", "RoundUp",      "AmtRct",      "File1Id",    "FreightVal", "LinkId",
          "DCGRN",      "PackChrgRate", "PackChrgVal", "ExcRate",    "ExcVal",     "TransIns",
          "CostId",     "Ext2"})
        m.set(QString::fromLatin1(c), 0);
    for (const char* c :
         {"IdMark1", "IdMark2", "DueDays", "DcNo", "PONo", "DispThrough", "DispDocNo",
          "Destination", "TermsDelevary", "BillNo", "VehNo", "LRNo", "FreightType", "TPTName"})
        m.set(QString::fromLatin1(c), QStringLiteral(""));
    // Date columns have no neutral value here and take the day passed in, which startPdnSave sets
    // to the day of the save, not the document's date.
    for (const char* c :
         {"DcDate", "PODate", "DispDocDate", "BillDate", "IssDate", "RemvDate", "LRDate"})
        m.set(QString::fromLatin1(c), today);
    m.set(QStringLiteral("IssTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("RemvTime"), QStringLiteral("00:00"))
        .set(QStringLiteral("Ext1"), QStringLiteral(" "))
        .set(QStringLiteral("Ext3"), QStringLiteral(" "));
    return m;
}

namespace {

// A line's pack-code record in the attached code file: found by company,
// kind, product and code and rewritten, else added.
struct PackCodeRecord {
    long long prdId = 0;  // the product the packed goods are ("For Product")
    QString prdName, code, unitName, batch;
    long long unitId = 0;
    double purRate = 0, packQty = 0, qty = 0;
    // An empty or unreadable cell arrives here as the fixed date from lineDate, so both dates are
    // valid when they are turned into ISO text.
    QDate mfgDate, expDate;
};

// Does nothing once an earlier step has failed, and leaves its own failure in st for the caller to
// test.
void writePackCodeRecord(DocStore& store, const DocumentHeader& dh, const PackCodeRecord& r,
                         WriteResult& st) {
    if (!st) return;
    // Should several records share the key, the order makes it the one with the lowest CDId that
    // is rewritten, the same one at each save.
    auto found = store.firstRow(QStringLiteral("Select CDId from PdnCodes.CdMst where NewId = ? "
                                               "And DocId = ? And PrdId = ? And RetlCode = ? "
                                               "Order By CDId"),
                                {dh.newId, dh.docId, r.prdId, r.code}, st);
    if (!st) return;
    // The order of these fourteen values is the order of the first fourteen placeholders in both
    // statements below. A value added or moved here has to be added or moved in both.
    const QVariantList shared = {dh.newId,
                                 dh.docId,
                                 dh.docDate.toString(Qt::ISODate),
                                 dh.docNo,
                                 storedText(r.prdName),
                                 r.code,
                                 r.unitId,
                                 storedText(r.unitName),
                                 r.purRate,
                                 r.packQty,
                                 r.qty,
                                 r.mfgDate.toString(Qt::ISODate),
                                 r.expDate.toString(Qt::ISODate),
                                 storedText(r.batch)};
    if (found) {
        // PrdId is not among the columns set, because the record was found by it. The rates and
        // tax columns that the insert starts at 0 keep whatever they hold by now.
        store.exec(QStringLiteral("Update PdnCodes.CdMst Set NewId = ?, DocId = ?, DocDate = ?, "
                                  "DocNo = ?, PrdName = ?, RetlCode = ?, UnitId = ?, UnitName = "
                                  "?, PurRate = ?, PackQty = ?, Qty = ?, MfgDate = ?, ExpDate = ?, "
                                  "BatchNo = ?, DocPref = ? Where CDId = ?"),
                   shared + QVariantList{dh.docPref, (*found)[0]}, st);
        return;
    }
    const long long id = store.nextId(QStringLiteral("Select Max(CDId) from PdnCodes.CdMst"), {},
                                      st, QStringLiteral("CdMst"));
    // Without this test a failed read of the highest id would go on to insert a record under an id
    // that means nothing.
    if (!st) return;
    // After the shared values come prefix, new id, product and the batch a second time, for
    // RgEntNo. The columns from MRPRate on take the constants at the end of the statement.
    store.exec(QStringLiteral("Insert into PdnCodes.CdMst (NewId, DocId, DocDate, DocNo, PrdName, "
                              "RetlCode, UnitId, UnitName, PurRate, PackQty, Qty, MfgDate, "
                              "ExpDate, BatchNo, DocPref, CDId, PrdId, RgEntNo, MRPRate, SalRate, "
                              "WSQty, WSRate, TaxRate, TaxId, TaxType) values (?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, '')"),
               shared + QVariantList{dh.docPref.trimmed(), id, r.prdId, storedText(r.batch)}, st);
}

// The save of either kind; `settings` only for a receipt.
class PdnSave {
  public:
    // Keeps references to the caller's session, grid, typed values and extra fields, so these must
    // outlive the object. One object serves one save: run adds its steps to the recipe member, and
    // a second run would add them again.
    PdnSave(Session& s, const PdnKind& kind, const PdnSettings* settings, PdnLines& lines,
            const PdnTyped& typed, const QList<PdnExtraField>& extras, long long spId)
        : s_(s),
          kind_(kind),
          settings_(settings),
          lines_(lines),
          typed_(typed),
          extras_(extras),
          store_(docStoreOf(s)) {
        startPdnSave(s, save_, spId, kind.docId,
                     TypedDocument::of(typed.docPref, typed.docNo, typed.docDate, typed.partyId),
                     kProductionAccount, typed.remark);
        // Grid rows count from 1, and rows without a product are passed over. Since buildLines
        // makes one document line for each entry, rows_[i] is the grid row of save_.doc.lines[i];
        // the stock and reel steps rely on that pairing.
        for (int r = 1; r <= lines.lineCount(); ++r)
            if (lines.id(r, pcol::PrdId) > 0) rows_ << r;
    }

    // Puts the steps in the recipe, runs it, and turns the result into what the caller is told.
    // The steps refer to this object and to the local codeFile, so both have to live until the
    // recipe has run.
    PdnSaved run() {
        // The code file is attached for the length of the save; when it
        // cannot be, the save fails before anything else.
        CodeFileAttached codeFile(s_, kPdnCodeSchema);
        if (!codeFile.ok())
            recipe_.add(SaveStage::Read,
                        [&codeFile](WriteResult& st) { st.fail(codeFile.error()); });
        // Reading comes before buildLines because the pack-code records need the pack quantities
        // collected here.
        recipe_.add(SaveStage::Read, [this](WriteResult& st) { read(st); });
        recipe_.add(SaveStage::Document, [this](WriteResult& st) { buildLines(st); });
        addDocumentSteps(recipe_, store_, save_);
        // The first function gives the quantity that moves in the store, the second the materials
        // a receipt uses up. The second goes from line index to grid row through rows_, as
        // consumption_ is keyed by grid row.
        addPdnStockSteps(
            recipe_, store_, save_, s_, kind_.receipt,
            [this](const DocumentLine& d, int i) { return storeLines(d, i); },
            [this](const DocumentLine&, int i) { return consumption_.value(rows_[i]); });
        // Reel movements take spId, spDetId and sf1Id from save_, so this step is added after the
        // document and stock steps.
        if (!kind_.receipt)
            recipe_.add(SaveStage::Registers, [this](WriteResult& st) { writeReels(st); });
        recipe_.add(SaveStage::Registers, [this](WriteResult& st) { writeExtras(st); });
        if (kind_.receipt)
            recipe_.add(SaveStage::Generated, [this](WriteResult& st) { generated(st); });
        // The step ignores the recipe's result: a rate that cannot be updated is told to the user
        // but does not turn the save into a failure.
        recipe_.add(SaveStage::Done, [this](WriteResult&) { updateRates(); });

        PdnSaved out;
        // Only the base part of out is assigned here; the document's id, number and prefix are
        // filled below, and only after a successful save.
        static_cast<SaveOutcome&>(out) = recipe_.run(s_.cnDat);
        out.toldFirst(told_);
        if (!out.saved) {
            out.told = namingDocument(out.told, save_.doc.header.spId);
            // A reel the rolled-back save made is gone: its lines know it no more.
            for (int r : createdReels_) lines_.setCell(r, pcol::PrdEntId, QString());
            return out;
        }
        const DocumentHeader& dh = save_.doc.header;
        out.spId = dh.spId;
        out.docNo = dh.docNo;
        out.docPref = dh.docPref;
        return out;
    }

  private:
    // Two kinds of failure are kept apart here. An unreadable pack quantity is noted in told_ and
    // the save goes on, whereas a failed read of the party's group or of a bill of material goes
    // to st and ends it.
    void read(WriteResult& st) {
        DocumentHeader& dh = save_.doc.header;
        dh.grp1Id = partyGroupOf(s_, dh.act1Id, st);
        if (!st) return;
        for (int r : rows_) {
            // The newest packing by date wins, and the higher id among packings of one date. It is
            // looked up for the product the goods are packed for, not for the line's own product.
            packQty_[r] = notedRead(told_, [&](WriteResult& packRead) {
                return GetSqlNumber(
                    s_.cnMst,
                    QStringLiteral("Select PackQty from PrdPack where NewId = ? And PrdId = ? And "
                                   "TypeId = ? Order By PrdPackDate Desc, PrdPackId Desc"),
                    {s_.intSelNewId, lines_.id(r, pcol::ForPrdId), lines_.id(r, pcol::PackId)},
                    packRead);
            });
            if (kind_.receipt) readConsumption(r, st);
        }
    }

    // What the newest bill of material of the line's product consumes of the
    // produced quantity, rejected quantity included.
    void readConsumption(int r, WriteResult& st) {
        // The lookups report into a result of their own, and only one that carries an error
        // description fails the save. A product without a bill is no error.
        WriteResult e;
        const long long bom = newestBillOf(s_, lines_.id(r, pcol::PrdId), e);
        if (!e.error.description.isEmpty()) return st.fail(e.error);
        if (bom == 0) return;
        const BillQuantities bill = billQuantities(s_.cnMst, bom, e);
        if (!e.error.description.isEmpty()) return st.fail(e.error);
        // A bill with no output quantity consumes nothing; the test also keeps the division below
        // from dividing by zero.
        if (!bill.found || bill.outQty == 0) return;
        // Materials scale with the produced quantity: if the bill uses 4 of a material for an
        // output of 10, a line of 25 consumes 25 * 4 / 10 = 10. Each material carries the serial
        // number of the line that consumes it.
        const double produced = lines_.number(r, pcol::Qty);
        for (const BillQuantities::Row& in : bill.rows)
            consumption_[r] << StockLine{int(lines_.number(r, pcol::Sr)),
                                         in.prdId,
                                         produced * in.qty / bill.outQty,
                                         in.unitId,
                                         in.rate,
                                         0};
    }

    // Highest pack-code number used so far under this NewId and OldId. The kind of document is not
    // part of the condition, so issues and receipts draw on one sequence. With no lines yet Max is
    // NULL, which reads as 0, and numbering starts at 1.
    long long maxPackCodeNo(WriteResult& st) {
        const DocumentHeader& dh = save_.doc.header;
        auto row = store_.firstRow(
            QStringLiteral("Select Max(D.PackcodeNo) from SPDet D Join SP H On H.SPId = D.SPId "
                           "where H.NewId = ? And H.OldId = ?"),
            {dh.newId, dh.oldId}, st);
        return row ? (*row)[0].toLongLong() : 0;
    }

    // Turns each grid row with a product into a document line and writes its pack-code record on
    // the way. It decides the code first, because the record and the line's columns must both
    // carry the same one.
    void buildLines(WriteResult& st) {
        DocumentHeader& dh = save_.doc.header;
        save_.doc.lines.clear();
        // Read once and then counted up in memory, since the new lines are not in SPDet yet and a
        // second read would give the same number. With 41 as the highest, two lines without a code
        // get 42 and 43.
        long long nextNo = maxPackCodeNo(st);
        if (!st) return;
        for (int r : rows_) {
            DocumentLine d;
            d.srNo = int(lines_.number(r, pcol::Sr));
            d.prdId = lines_.id(r, pcol::PrdId);
            d.qty = lines_.number(r, pcol::Qty);
            d.unitId = lines_.id(r, pcol::UnitId);
            d.rate = lines_.number(r, pcol::Rate);
            const QDate mfg = lineDate(lines_.cell(r, pcol::MfgDate));
            const QDate exp = lineDate(lines_.cell(r, pcol::ExpDate));
            QString code;
            long long codeNo = 0;
            // Cleared for a line that arrives with a code of its own to refer to, so that the code
            // file is left as it is for that line.
            bool record = true;
            if (kind_.receipt) {
                code = lines_.cell(r, pcol::Code).trimmed();
                // A receipt line with a code keeps it; only a line without one takes the next
                // number.
                if (!code.isEmpty()) {
                    record = false;
                } else {
                    codeNo = ++nextNo;
                    code = receiptPackCode(dh.oldId, codeNo);
                }
            } else if (lines_.cell(r, pcol::ByCode) == QLatin1String("1")) {
                // The code such an issue line was entered by goes into RetlCode further down, and
                // no pack code is made for it.
                record = false;
            } else if (!lines_.cell(r, pcol::PackCode).isEmpty()) {
                // A line saved before keeps its code and number. As long as its For Product is the
                // same, writePackCodeRecord then finds the earlier record and rewrites it instead
                // of adding another.
                code = lines_.cell(r, pcol::PackCode);
                codeNo = lines_.id(r, pcol::PackCodeNo);
            } else {
                codeNo = ++nextNo;
                code = issuePackCode(dh.oldId, codeNo);
            }
            if (record) {
                PackCodeRecord rec;
                // The record belongs to the product the goods are packed for, while unit, rate and
                // quantity are those of the line itself.
                rec.prdId = lines_.id(r, pcol::ForPrdId);
                rec.prdName = lines_.cell(r, pcol::ForProduct);
                rec.code = code;
                rec.unitId = d.unitId;
                rec.unitName = lines_.cell(r, pcol::Units).trimmed();
                rec.purRate = d.rate;
                rec.packQty = packQty_.value(r);
                rec.qty = d.qty;
                rec.mfgDate = mfg;
                rec.expDate = exp;
                rec.batch = lines_.cell(r, pcol::Batch);
                writePackCodeRecord(store_, dh, rec, st);
                if (!st) return;
            }
            // ShowPdnDocument reads many of these columns back into the grid: rejected quantity
            // from Qty2, accepted from Qty3, batch from RgEntNo, remark from PrdExt3. Moving a
            // value to another column means changing both places.
            RowValues& m = d.more;
            for (const char* c :
                 {"Disc1Rate", "Disc1Val", "Disc2Rate", "Disc2Val", "ExRate", "ExPUnit", "Qty4"})
                m.set(QString::fromLatin1(c), 0);
            m.set(QStringLiteral("RgEntNo"), storedText(lines_.cell(r, pcol::Batch)))
                .set(QStringLiteral("RgPgNo"), QStringLiteral(""))
                .set(QStringLiteral("PrdExt4"), QStringLiteral(""))
                .set(QStringLiteral("PrdExt5"), QStringLiteral(""))
                .set(QStringLiteral("PrdExt3"), storedText(lines_.cell(r, pcol::Remark)))
                .set(QStringLiteral("Qty2"), lines_.number(r, pcol::QtyRej))
                .set(QStringLiteral("Qty3"), lines_.number(r, pcol::QtyOk))
                .set(QStringLiteral("PackId"), lines_.id(r, pcol::PackId))
                .set(QStringLiteral("ArtNo"), lines_.number(r, pcol::Pack))
                .set(QStringLiteral("MfgDate"), mfg)
                .set(QStringLiteral("ExpDate"), exp)
                .set(QStringLiteral("PackCode"), code)
                .set(QStringLiteral("PackcodeNo"), codeNo);
            if (kind_.receipt) {
                // With the pack code in RetlCode too, a receipt line is shown as one entered by
                // code when it is loaded again.
                m.set(QStringLiteral("RetlCode"), code)
                    .set(QStringLiteral("DRemark"), QStringLiteral(""))
                    .set(QStringLiteral("SPDetExt"), QStringLiteral(""))
                    .set(QStringLiteral("ReelNo"), QStringLiteral(" "))
                    .set(QStringLiteral("DetDocNo"), QStringLiteral(" "))
                    .set(QStringLiteral("ER1Date"), save_.today)
                    .set(QStringLiteral("PrdId2"), 0)
                    .set(QStringLiteral("QtyPrd2"), 0)
                    .set(QStringLiteral("MrpRate"), 0)
                    .set(QStringLiteral("ER1No"), 0)
                    .set(QStringLiteral("AdlDuty"), 0);
            } else {
                const bool byCode = lines_.cell(r, pcol::ByCode) == QLatin1String("1");
                // A RetlCode of 0 marks an issue line that was not entered by code.
                // ShowPdnDocument tests for this very text and then shows the product's code
                // instead.
                m.set(QStringLiteral("RetlCode"),
                      byCode ? lines_.cell(r, pcol::Code) : QStringLiteral("0"))
                    .set(QStringLiteral("DRemark"), lines_.cell(r, pcol::BF))
                    .set(QStringLiteral("SPDetExt"), lines_.cell(r, pcol::GSM))
                    .set(QStringLiteral("ReelNo"), lines_.cell(r, pcol::ReelNo))
                    .set(QStringLiteral("PrdId2"), lines_.id(r, pcol::ForPrdId))
                    .set(QStringLiteral("QtyPrd2"), lines_.number(r, pcol::ForQty));
            }
            save_.doc.lines << d;
        }
    }

    // The store's lines: an issue's quantity, a receipt's accepted one.
    QList<StockLine> storeLines(const DocumentLine& d, int i) const {
        // The stored line is copied and only its quantity replaced. Of 100 produced with 4
        // rejected and 96 accepted, the store gets 96, while readConsumption still reckons the
        // materials for all 100.
        StockLine l = StockMapping::asStored(d);
        if (kind_.receipt) l.qty = lines_.number(rows_[i], pcol::QtyOk);
        return {l};
    }

    // The reel movements of the issue: one per line with reel values (a reel
    // record made for a line that has none yet); the movements of lines
    // that no longer have a reel go.
    void writeReels(WriteResult& st) {
        const DocumentHeader& dh = save_.doc.header;
        // The reels this save still uses. Movements of the document that name any other reel are
        // deleted at the end.
        QSet<long long> kept;
        for (int i = 0; i < rows_.size() && st; ++i) {
            const int r = rows_[i];
            if (!hasReel(lines_, r)) continue;
            // The id in the grid counts only if PrdEnt still has that record; otherwise the line
            // is treated as having no reel and gets a new record.
            long long reel = lines_.id(r, pcol::PrdEntId);
            if (reel > 0 &&
                !store_.firstRow(QStringLiteral("Select 1 from PrdEnt where PrdEntId = ?"), {reel},
                                 st))
                reel = 0;
            if (!st) return;
            if (reel <= 0) {
                reel = store_.nextKey(QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"), st);
                RowValues e = registerEntryOf(lines_.id(r, pcol::PrdId), lines_.cell(r, pcol::BF),
                                              lines_.cell(r, pcol::GSM), lines_.cell(r, pcol::Size),
                                              lines_.cell(r, pcol::ReelNo), save_.today);
                setNewRegisterEntry(e, reel);
                if (!st || !store_.insertRow(QStringLiteral("PrdEnt"), e, st)) return;
                // The new id goes back into the caller's grid, so that the next save finds the
                // reel instead of making a second one. The row is remembered because run must
                // clear the id again if the save fails.
                lines_.setCell(r, pcol::PrdEntId, QString::number(reel));
                createdReels_ << r;
            }
            kept << reel;
            const DocumentLine& d = save_.doc.lines[i];
            // Links the movement to the stock line with the same serial number and product; when
            // there is none the link is stored as 0.
            auto sf2 = store_.firstRow(
                QStringLiteral("Select SF2Id from SF2 where SF1Id = ? And SrNo = ? And PrdId = ?"),
                {save_.sf1Id, d.srNo, d.prdId}, st);
            if (!st) return;
            RowValues m =
                registerMovementOf(dh, d.spDetId, save_.sf1Id, sf2 ? (*sf2)[0].toLongLong() : 0LL,
                                   d.qty, d.unitId, d.rate, s_.intUserId);
            m.set(QStringLiteral("DocId"), kReelMovementKind)
                .set(QStringLiteral("DocDate"), dh.docDate);
            // Updating first and counting the changed rows tells whether the reel already has a
            // movement for this document. Only when nothing changed is a new one inserted.
            int changed = 0;
            store_.updateWhere(QStringLiteral("PrdEntDet"), m,
                               QStringLiteral("PrdEntId = ? And DocId = ? And SPId = ?"),
                               {reel, kReelMovementKind, dh.spId}, st, &changed);
            if (!st || changed > 0) continue;
            const long long id =
                store_.nextKey(QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"), st);
            // The movement's own key and its reel are set only now, since the update above finds
            // its row by the reel and leaves both as they are.
            m.set(QStringLiteral("PrdEntDetId"), id).set(QStringLiteral("PrdEntId"), reel);
            if (st) store_.insertRow(QStringLiteral("PrdEntDet"), m, st);
        }
        if (!st) return;
        // If the document had movements for reels 7 and 9 and its lines now name only 9, the
        // movement of 7 is deleted here. The reel's record in PrdEnt stays.
        const QVariantList movements = store_.column(
            QStringLiteral("Select PrdEntId from PrdEntDet where DocId = ? And SPId = ?"),
            {kReelMovementKind, dh.spId}, st);
        for (const QVariant& v : movements) {
            if (!st || kept.contains(v.toLongLong())) continue;
            store_.exec(QStringLiteral("Delete from PrdEntDet where DocId = ? And SPId = ? And "
                                       "PrdEntId = ?"),
                        {kReelMovementKind, dh.spId, v}, st);
        }
    }

    void writeExtras(WriteResult& st) {
        writePdnExtras(store_, save_.doc.header.spId, save_.isNew, extras_, st);
    }

    // The automatic issue of the materials, as the company's switches ask:
    // both on make one issue whose lines also name their product.
    void generated(WriteResult& st) {
        // Settings are passed for a receipt only, and without them there are no switches to go by.
        if (!settings_) return;
        const bool byProduct = settings_->strByProductSwitch == QLatin1String("1");
        // The automatic issue is on only at the value 2, the by-product one only at 1. The else
        // matters: with both on, the first call is told byProduct and covers both, and a second
        // issue would consume the materials twice.
        if (settings_->strAutoIssueSwitch == QLatin1String("2"))
            SaveReceiptAutoIssue(s_, store_, save_.doc, lines_, save_.isNew, byProduct, st);
        else if (byProduct)
            SaveByProductAutoIssue(s_, store_, save_.doc, lines_, save_.isNew, st);
    }

    // The weighted rate follows each line's change since it was shown: the
    // issued quantity of an issue, the accepted one of a receipt.
    void updateRates() {
        // Only the difference is passed on. A line shown with 10 and saved with 12 gives a change
        // of 2, one saved with 7 gives -3, and an unchanged line is skipped.
        const QDate date = save_.doc.header.docDate;
        const int mode = kind_.receipt ? kWTReceipt : kWTIssue;
        for (int r : rows_) {
            const double change =
                lines_.number(r, kind_.rateQtyColumn()) - lines_.number(r, pcol::ShownQty);
            if (change == 0) continue;
            const WriteResult w = UpdateWTRate(s_, date, lines_.id(r, pcol::PrdId), mode, change);
            // The first failure ends the loop: rows already done keep their new rate, the
            // remaining ones are not tried, and the user gets one message instead of one for each
            // row.
            if (!w) {
                told_.noteFailure(w, kUpdatingRatesTitle);
                return;
            }
        }
    }

    Session& s_;
    const PdnKind& kind_;
    // Null for an issue; generated tests it before use.
    const PdnSettings* settings_;
    PdnLines& lines_;
    const PdnTyped& typed_;
    const QList<PdnExtraField>& extras_;
    DocStore& store_;
    // What the save tells, in order: a pack quantity it could not read, the
    // failure the recipe ends it with, a weighted rate it could not update.
    WriteResult told_;
    SaveRecipe recipe_;
    // The state the steps share: header, lines, the stock document's id and whether the document
    // is new.
    DocumentSave save_;
    QList<int> rows_;  // the grid rows with a product, in order
    // Keyed by grid row, not by line index, as is consumption_ below.
    QHash<int, double> packQty_;
    QHash<int, QList<StockLine>> consumption_;  // what each grid row's product consumes
    // Filled by writeReels and used by run only when the save fails.
    QList<int> createdReels_;
};

}  // namespace

// Returns 0 both for an account that is not found and for a failed query; only the failure marks
// st, so callers must test st and not the number.
long long partyGroupOf(const YearContext& s, long long actId, WriteResult& st) {
    QSqlQuery q =
        runQuery(s.cnMst, QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {actId});
    if (!q.isActive()) {
        st.fail(DbError::from(q.lastError(), s.cnMst));
        return 0;
    }
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Begins a production document. The save is started first, because the fields below are set on its
// header and take its date of today. The status stays empty here and is given by the header
// function of the stock steps.
void startPdnSave(const YearContext& year, DocumentSave& save, long long spId, int docId,
                  const TypedDocument& typed, long long act2Id, const QString& remark) {
    save.start(year, DocumentIds::of(spId), docId, typed);
    DocumentHeader& dh = save.doc.header;
    dh.sttsId = QStringLiteral("");
    dh.grp2Id = kProductionGroup;
    dh.act2Id = act2Id;
    dh.more = pdnHeaderValues(remark, save.today);
}

// Adds two postings from one mapping: the store's, then that of the work in process. An issue
// moves the same lines through both, out of the one and into the other's books, while a receipt
// posts its consumed materials in the second.
void addPdnStockSteps(SaveRecipe& recipe, DocStore& store, DocumentSave& save,
                      const YearContext& year, bool receipt, const StockMapping::Lines& storeLines,
                      const StockMapping::Lines& consumption, const QString& lineExt,
                      const std::function<void(DocumentHeader&)>& header) {
    StockMapping m;
    m.lines = storeLines;
    m.lineExt = lineExt;
    const QString status = year.strSttsId.isEmpty() ? kStatusNormal : year.strSttsId;
    // Status and header are captured by value, as the function may be called after this one has
    // returned. The caller's own header function runs last and can therefore override the status.
    m.header = [status, header](DocumentHeader& h) {
        h.sttsId = status;
        if (header) header(h);
    };
    addStockStep(recipe, store, save, m);
    m.engine = PostingEngine::WorkInProcess;
    if (receipt) {
        m.lines = consumption;
        // A receipt whose products have no usable bill gives no lines at all, so its second
        // posting needs a rule for the empty case. An issue keeps the mapping's default.
        m.whenEmpty = StockMapping::WhenEmpty::RemoveEdited;
    }
    addStockStep(recipe, store, save, m);
}

// Stored values are replaced, not compared: an edited document loses its old rows first and then
// gets one for each field passed. A field missing from extras is therefore gone after the save.
void writePdnExtras(DocStore& store, long long spId, bool isNew, const QList<PdnExtraField>& extras,
                    WriteResult& st) {
    if (!isNew)
        store.exec(QStringLiteral("Delete from SpFldDet where SpId = ? And SPFldDocType = '1'"),
                   {spId}, st);
    for (const PdnExtraField& f : extras) {
        if (!st) return;
        // The key is taken anew for each field, after the row before it has been inserted.
        const long long id =
            store.nextKey(QStringLiteral("SpFldDet"), QStringLiteral("SpFldDetId"), st);
        RowValues v;
        v.set(QStringLiteral("SpFldDetId"), id)
            .set(QStringLiteral("SpId"), spId)
            .set(QStringLiteral("SPFldDocType"), QStringLiteral("1"))
            .set(QStringLiteral("spFldId"), f.fldId)
            .set(QStringLiteral("SpFldVal"), storedText(f.value));
        if (st) store.insertRow(QStringLiteral("SpFldDet"), v, st);
    }
}

// Joins the two numbers and pads them with zeros on the left to three characters: 2 and 5 give
// 025, 2 and 15 give 215. Longer results are not cut.
QString receiptPackCode(int oldId, long long number) {
    return (QString::number(oldId) + QString::number(number)).rightJustified(3, QLatin1Char('0'));
}

// The same join with a B in front and without padding, so 2 and 5 give B25.
QString issuePackCode(int oldId, long long number) {
    return QStringLiteral("B") + QString::number(oldId) + QString::number(number);
}

// Passing no settings is what keeps an issue from generating further issues.
PdnSaved SaveProductionIssue(Session& session, PdnLines& lines, const PdnTyped& typed,
                             const QList<PdnExtraField>& extras, long long spId) {
    return PdnSave(session, pdnKind(kIssueKind), nullptr, lines, typed, extras, spId).run();
}

PdnSaved SaveProductionReceipt(Session& session, const PdnSettings& settings, PdnLines& lines,
                               const PdnTyped& typed, const QList<PdnExtraField>& extras,
                               long long spId) {
    return PdnSave(session, pdnKind(kReceiptKind), &settings, lines, typed, extras, spId).run();
}

// Tells whether the document is the target of a link in System. A failed query gives false, just
// like a missing link, and is not reported.
bool isAutoEntry(Session& session, long long spId, int docId) {
    QSqlQuery q = runQuery(session.cnDat,
                           QStringLiteral("Select SystemId from System where DstType = '1' And "
                                          "DstId = ? And DstDocId = ?"),
                           {spId, docId});
    return q.isActive() && q.next() && q.value(0).toLongLong() > 0;
}

// Loads a document into grid form. Nothing is returned when the document is missing or of the
// other kind; failed lookups of names and codes are collected in notes and do not stop the
// loading.
std::optional<PdnShown> ShowPdnDocument(Session& session, const PdnKind& kind, long long spId,
                                        WriteResult& notes) {
    DocStore& store = docStoreOf(session);
    std::optional<Document> doc = store.loadDocument(spId);
    if (!doc || doc->header.docId != kind.docId) return std::nullopt;
    PdnShown shown;
    shown.header = doc->header;
    shown.remark = doc->header.more.value(QStringLiteral("DocRmk")).toString();
    shown.partyCode = GetSqlTextNoted(
        session.cnMst, QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"),
        {doc->header.act1Id}, notes);
    shown.autoEntry = isAutoEntry(session, spId, kind.docId);
    PdnLines& l = shown.lines;
    l.reset();
    auto text = [](const RowValues& m, const char* c) {
        const QVariant v = m.value(QString::fromLatin1(c));
        return v.isNull() ? QString() : v.toString();
    };
    auto shownDate = [&](const RowValues& m, const char* c) {
        // Only the first ten characters count, so a stored 2024-03-05T00:00:00 is shown as
        // 05-03-2024. Text that holds no date gives an empty cell.
        const QDate d = QDate::fromString(text(m, c).left(10), Qt::ISODate);
        return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString();
    };
    int row = 0;
    for (const DocumentLine& d : doc->lines) {
        // The first line goes into row 1, which is there after the reset; each further line
        // appends its own row.
        row = row == 0 ? 1 : l.appendRow();
        const RowValues& m = d.more;
        l.setCell(row, pcol::Sr, QString::number(d.srNo));
        const QString retl = text(m, "RetlCode").trimmed();
        // A line entered by a code of the code file, or a receipt line, shows
        // its code; a receipt saved again keeps it as its pack code.
        const bool byCode = !retl.isEmpty() && retl != QLatin1String("0");
        l.setCell(row, pcol::ByCode, byCode ? QStringLiteral("1") : QStringLiteral("0"));
        l.setCell(
            row, pcol::Code,
            byCode ? retl
                   : GetSqlTextNoted(session.cnMst,
                                     QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"),
                                     {d.prdId}, notes));
        auto name = [&](long long id) {
            return GetSqlTextNoted(session.cnMst,
                                   QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                                   {id}, notes);
        };
        l.setCell(row, pcol::Name, name(d.prdId));
        l.setCell(row, pcol::Pack, text(m, "ArtNo"));
        const long long packId = m.value(QStringLiteral("PackId")).toLongLong();
        l.setCell(row, pcol::PackId, packId > 0 ? QString::number(packId) : QString());
        l.setCell(row, pcol::Method,
                  GetSqlTextNoted(session.cnMst,
                                  QStringLiteral("Select PackType from PackMst where TypeId = ?"),
                                  {packId}, notes));
        // Fifteen significant digits keep large quantities readable: with Qt's default of six,
        // 1234567.5 would turn into 1.23457e+06 and be saved again as that.
        l.setCell(row, pcol::Qty, QString::number(d.qty, 'g', 15));
        l.setCell(row, pcol::QtyRej, text(m, "Qty2"));
        l.setCell(row, pcol::QtyOk, text(m, "Qty3"));
        // What the weighted rate knows of the line: its issued or accepted quantity.
        l.setCell(row, pcol::ShownQty,
                  kind.receipt ? text(m, "Qty3") : QString::number(d.qty, 'g', 15));
        l.setCell(row, pcol::Rate, FormatAmount(d.rate, 2));
        // Reckoned from the stored rate and quantity, not from the formatted rate cell: 8 at 1.125
        // makes 9 whatever the rate cell displays.
        l.setCell(row, pcol::Amount, FormatAmount(d.rate * d.qty, 2));
        l.setCell(row, pcol::PrdId, QString::number(d.prdId));
        l.setCell(row, pcol::UnitId, QString::number(d.unitId));
        l.setCell(row, pcol::Units,
                  GetSqlTextNoted(session.cnMst,
                                  QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"),
                                  {d.unitId}, notes));
        // Receipts store 0 here, which leaves the product name empty and spares the lookup.
        const long long forId = m.value(QStringLiteral("PrdId2")).toLongLong();
        l.setCell(row, pcol::ForPrdId, QString::number(forId));
        l.setCell(row, pcol::ForProduct, forId > 0 ? name(forId) : QString());
        l.setCell(row, pcol::ForQty, text(m, "QtyPrd2"));
        l.setCell(row, pcol::Remark, text(m, "PrdExt3"));
        l.setCell(row, pcol::Batch, text(m, "RgEntNo"));
        const QString mfg = shownDate(m, "MfgDate"), exp = shownDate(m, "ExpDate");
        // Compared as displayed text, so the date that stands for an empty cell is shown as empty
        // and is stored the same way at the next save.
        const QString none = kNoLineDate.toString(QStringLiteral("dd-MM-yyyy"));
        l.setCell(row, pcol::MfgDate, mfg == none ? QString() : mfg);
        l.setCell(row, pcol::ExpDate, exp == none ? QString() : exp);
        l.setCell(row, pcol::PackCode, text(m, "PackCode"));
        const long long codeNo = m.value(QStringLiteral("PackcodeNo")).toLongLong();
        l.setCell(row, pcol::PackCodeNo, codeNo > 0 ? QString::number(codeNo) : QString());
        // A receipt stores only fixed blanks in these columns and has no reel movements, so there
        // is nothing to show.
        if (!kind.receipt) {
            l.setCell(row, pcol::BF, text(m, "DRemark"));
            l.setCell(row, pcol::GSM, text(m, "SPDetExt"));
            l.setCell(row, pcol::ReelNo, text(m, "ReelNo"));
            // The reel of the line is the one its movement names.
            QSqlQuery q = runQuery(session.cnDat,
                                   QStringLiteral("Select M.PrdEntId, E.PrdExt3 from PrdEntDet M "
                                                  "Left Join PrdEnt E On E.PrdEntId = M.PrdEntId "
                                                  "where M.DocId = ? And M.SPId = ? And "
                                                  "M.SPDetId = ? Order By M.PrdEntDetId"),
                                   {kReelMovementKind, spId, d.spDetId});
            // The size comes from the reel's record, since the document line has no column for it.
            // The left join still gives the id when that record is gone; writeReels then notices
            // and makes a new one.
            if (q.isActive() && q.next()) {
                l.setCell(row, pcol::PrdEntId, q.value(0).toString());
                l.setCell(row, pcol::Size, q.value(1).toString());
                l.setCell(row, pcol::ReelStock, l.cell(row, pcol::Qty));
            }
        }
    }
    // Leaves an empty row below the last line for the next entry. A document without lines still
    // has the row left by the reset.
    if (row > 0) l.appendRow();
    shown.extras = pdnStoredExtras(session, kind.docId, spId, notes);
    return shown;
}

// Starts from the fields defined for this kind of document and looks up each one's stored value,
// so a stored value whose field is not in that list does not appear.
QList<PdnExtraField> pdnStoredExtras(const Session& session, int docId, long long spId,
                                     WriteResult& notes) {
    QList<PdnExtraField> extras = pdnExtraFields(session, docId);
    for (PdnExtraField& f : extras)
        f.value = GetSqlTextNoted(session.cnDat,
                                  QStringLiteral("Select SpFldVal from SpFldDet where SpId = ? And "
                                                 "spFldId = ? And SPFldDocType = '1'"),
                                  {spId, f.fldId}, notes);
    return extras;
}

// Only issues write reel movements, hence the negated flag.
WriteResult DeletePdnDocument(Session& session, const PdnKind& kind, long long spId) {
    return DeleteProductionDocument(session, spId, !kind.receipt);
}

// Deletes the document and, if asked, its reel movements in one transaction, so that either both
// go or neither does.
WriteResult DeleteProductionDocument(Session& session, long long spId, bool reelMovements) {
    DocStore& store = docStoreOf(session);
    WriteResult st;
    Transaction tx(session.cnDat);
    if (!tx.active()) st.fail(tx.error());
    if (st && reelMovements)
        store.exec(QStringLiteral("Delete from PrdEntDet where DocId = ? And SPId = ?"),
                   {kReelMovementKind, spId}, st);
    // Runs only if the movements went without error; its result replaces st, which was still a
    // success at this point.
    if (st) st = store.deleteDocumentChain(spId);
    // A failed commit is turned into a failure of the whole deletion, so the rollback below covers
    // it too.
    if (st && !tx.commit()) st.fail(tx.error());
    if (!st) tx.rollback();
    return st;
}

}  // namespace hal::production

// The link records of a year data file: what a base document offers to later
// documents (LnkNew1/LnkNew2) and what a document built from links consumed
// (LnkTrn1/LnkTrn2/LnkTrn3), and the pending quantity of an offer over every
// year file of the company.
#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "core/year_context.h"
#include "links/link_guards.h"
#include "platform/money.h"
#include "store/docstore.h"
#include "store/save_recipe.h"

namespace hal {

class Session;

// LnkNew1.DocType / LnkTrn1.DocType: what a link row points to.
inline const QString kLinkFamilyDocument = QStringLiteral("1");
inline const QString kLinkFamilyOrder = QStringLiteral("2");
inline const QString kLinkFamilySchedule = QStringLiteral("3");

// The party the link reports name for a sales order: its consignee (cntid),
// or the order's own account when the order names no consignee.
inline QVariant salesOrderParty(const QVariant& consignee, const QVariant& account) {
    return consignee.toLongLong() != 0 ? consignee : account;
}

// The offer header of one base document under one link definition.
struct LinkOffer {
    long long agQDefId = 0;
    QString docType = kLinkFamilyDocument;
    long long trnId = 0;  // SPId (or the order's id)
    long long sf1Id = 0;
    int newId = 0, oldId = 0, locId = 0;
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long grpId = 0, actId = 0;
    Money docAmt;
    int userId = 0;
    QDate writtenOn;  // LnkNew1FrDt and LnkNew1ToDt; today when not set
    QDate writtenTo;  // LnkNew1ToDt when it differs (a schedule's range)
};

struct LinkLine {
    int srNo = 0;
    long long prdId = 0;
    double qty = 0.0;  // offered or consumed: with the free quantity
    double rate = 0.0;
    // The rate times the quantity without the free quantity, as multiplied:
    // never rounded to the paisa.
    double amt = 0.0;
    QString ext;
};

// The offer of a document under a definition, from its header and lines.
LinkOffer offerOf(const DocumentHeader& doc, long long agQDefId, long long sf1Id, Money docAmt);
// A document line as offered or consumed, numbered by its place (`index`
// from 0).
LinkLine linkLineOf(const DocumentLine& line, int index);
// One offered or consumed line per document line, as linkLineOf.
QList<LinkLine> linkLinesOf(const Document& doc);

// The link definitions of the company whose base is a document of this kind
// (of the family: documents, orders).
QList<long long> baseDefinitions(const QSqlDatabase& cnMst, int newId, int docId, WriteResult& st,
                                 const QString& family = kLinkFamilyDocument);

// Writes the offer, or, when the document offers under this definition
// already, updates it and replaces its lines. Returns LnkNew1Id, 0 after a failure.
long long writeOffer(DocStore& store, const LinkOffer& offer, const QList<LinkLine>& lines,
                     WriteResult& st);
// One offer per link definition whose base is the document's kind; a kind
// that is the base of none offers nothing. Writing the offer of a document
// that later documents consumed is an edit of it: refused (st.refuse) when a
// definition of its kind forbids editing a consumed base.
bool offerDocument(DocStore& store, const QSqlDatabase& cnMst, const Document& doc, long long sf1Id,
                   Money docAmt, WriteResult& st);

// What a document took from one offer.
struct ConsumedOffer {
    long long lnkNew1Id = 0;
    QList<LinkLine> lines;
};

// What a document's lines took, offer by offer: offerOfLine[i] is the
// LnkNew1Id that lines[i] was drawn from (0: a line typed by hand, left
// out). Each offer comes once, in the order of its first line, with all its
// own lines, whatever lines of other offers stand between them.
QList<ConsumedOffer> consumedOffersOf(const QList<long long>& offerOfLine,
                                      const QList<LinkLine>& lines);

// Records that the document (already saved) was built from links under a
// definition: one LnkTrn1 row, one LnkTrn2 row per offer drawn on (a copy of
// that offer) and its LnkTrn3 lines. What it consumed before is released
// first; a document of the documents' family is marked as built from links
// (the other families keep their status in their own header). The header's
// spId is the consumer's id in its family (the order's for an order).
// Returns LnkTrn1Id.
long long writeConsumption(DocStore& store, const DocumentHeader& doc, long long agQDefId,
                           Money docAmt, const QList<ConsumedOffer>& consumed, WriteResult& st,
                           const QString& family = kLinkFamilyDocument);

// How a kind offers and consumes its document lines.
struct LinkMapping {
    // The link line of the document's line `index` (from 0), or nothing for
    // a line that takes no part.
    using Line = std::function<std::optional<LinkLine>(const DocumentLine& line, int index)>;

    // A line as offered; by default each line as linkLineOf gives it.
    Line offered = [](const DocumentLine& line, int index) {
        return std::optional<LinkLine>(linkLineOf(line, index));
    };
    // A line as consumed; unset: as offered.
    Line consumed;
    // What the document offers in place of its lines (the product a bill of
    // material makes); unset: its lines.
    std::optional<QList<LinkLine>> offeredInstead;
    // The kind whose link definitions it offers under; 0: its own.
    int baseDocId = 0;
    // An edit of a document that later documents consumed is refused as the
    // definitions of its kind say.
    bool guardConsumedBase = true;
    // The family its definitions, offers and consumption belong to (an
    // order's or a schedule's, else the documents').
    QString family = kLinkFamilyDocument;
    // False: the document offers nothing on this save (no offer step).
    bool offers = true;

    // Whether the document consumes (built from links), under which
    // definition, and the offer each document line was drawn from (0: typed
    // by hand).
    bool consumes = false;
    long long agQDefId = 0;
    QList<long long> offerOfLine;
    // Checks the offers drawn on again inside the transaction, before the
    // consumption is written (gone, or taken meanwhile by another save).
    std::function<void(const QList<ConsumedOffer>&, WriteResult&)> checkSources;
    QString consumptionLabel;  // names the consumption step in a failure's report
};

// The link steps of a document's save (Links stage): its offers under each
// definition whose base is its kind (save.net the amount, save.sf1Id the
// stock header), then, when it consumes, what its lines took from the
// offers they were drawn from (as consumedOffersOf); save.lnkTrn1Id gets
// the consumption header.
void addLinkSteps(SaveRecipe& recipe, DocStore& store, const QSqlDatabase& cnMst,
                  DocumentSave& save, LinkMapping mapping = {});
// The LnkTrn1Id of what the document consumed; 0 when it was not built
// from links.
long long consumptionHeaderOf(DocStore& store, const DocumentHeader& doc, WriteResult& st,
                              const QString& family = kLinkFamilyDocument);
// What a saved document is tied to: its postings' ties, what it consumed
// when built from links, its party and its status ("1" when empty). A
// failed read is in st.
DocumentIds savedDocumentIds(DocStore& store, const DocumentHeader& dh, WriteResult& st);
// Releases all the document consumed (LnkTrn1/2/3 rows).
bool releaseConsumption(DocStore& store, const DocumentHeader& doc, WriteResult& st,
                        const QString& family = kLinkFamilyDocument);

// The link definitions under which later documents consumed this base
// document (empty: nothing consumed it).
QList<long long> consumingDefinitions(DocStore& store, int newId, int oldId, long long spId,
                                      WriteResult& st);

// Empty when the change is allowed (a document that nothing consumed is never
// refused); else the text that refuses it. A failed read fails st, and the
// answer is then empty too: check st.
QString consumedBaseRefusal(DocStore& store, const QSqlDatabase& cnMst, const DocumentHeader& doc,
                            BaseChange change, WriteResult& st);
// What the link definitions of a base kind (AgQDef.DocType1, DocId1 of the
// company) say of a change of a document of that kind that later documents
// consumed: the refusal, or empty. A failed read fails st.
QString baseEditRefusal(const QSqlDatabase& cnMst, int newId, const QString& docType1, int docId1,
                        BaseChange change, WriteResult& st);

// Deletes a document and its whole chain in a transaction of its own, all or
// nothing; a consumed document only as its kind's link definitions (cnMst)
// allow.
WriteResult deleteDocument(DocStore& store, const QSqlDatabase& cnMst, long long spId);
// The same on the session's year store and masters connection.
WriteResult deleteDocument(const YearContext& session, long long spId);

// The base document whose offer is asked about, as its LnkNew1 row names it.
struct PendingLinkQuery {
    long long agQDefId = 0;
    int newId = 0;
    int oldId = 0;  // the base document's year
    int docId = 0;
    QString docPref;
    long long docNo = 0;
    QDate docDate;
    long long actId = 0;
    long long prdId = 0;
};

// Offered minus consumed of one product on one offer: the offer is read in
// the base document's year file, the consumption in every year file of the
// company (OldMst), counting next documents dated on or after the offer. May
// be negative. A year file that cannot be read counts nothing; st is refused
// with a line for each such file or read (the lines are the text shown).
// Each offer's consumption counts once in each year file, whether or not
// that file holds a carried copy of the offer: a later year's documents that
// took from it are never missed, nor counted twice for two copies of it.
// The consumption rows must carry the offer's company and year, and the
// quantity offered is that of every matching offer of the base year, summed.
double GetPendLnkQty(const Session& s, const PendingLinkQuery& q, WriteResult& st);
// The same for a caller that does not tell a failure.
double GetPendLnkQty(const Session& s, const PendingLinkQuery& q);

}  // namespace hal

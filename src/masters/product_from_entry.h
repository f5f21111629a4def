// Adding a product to the master from a document line whose product name the
// master does not know: the document screens' question, the sub group asked
// of the user, the name split into the five part lists, and the product row.
#pragma once

#include <QString>
#include <functional>

#include "masters/product_groups.h"

namespace hal {

class Prompter;
struct WriteResult;
class Session;

// Asks the user for the new product's sub group; 0 when none is chosen.
using SubGroupChooser = std::function<long long()>;

// The id of the company's product of that name (trimmed, any case, first
// 200 characters; of equal names the lowest id); 0 when there is none and after a failed read (st
// failed with the library's report).
long long FindProductByName(const Session& session, const QString& name, WriteResult& st);

// The document screens' question before adding a product of that name.
QString AddProductQuestion(const QString& name);

// Adds the product: the sub group is asked first; then, in one transaction,
// each 40-character piece of the name is found in or added to its part list
// (a name too short for a piece gives that part id 0) and the product row is
// written (kind "3", unit 1, number control by the company's default).
// Without a sub group, or after a failure, nothing is written, the
// "Adding product in master: " report is shown and 0 returned.
long long AddProductFromEntry(Session& session, const QString& name,
                              const SubGroupChooser& chooseGroup, Prompter& prompter);

// The document screens' whole protocol: a name the master knows gives its
// id; otherwise the question, and on Yes AddProductFromEntry. 0 on No.
long long OfferProductFromEntry(Session& session, const QString& name,
                                const SubGroupChooser& chooseGroup, Prompter& prompter);

// The shorter form of the excess-of-stock screen: an existing product's id
// at once; otherwise its own question, and on Yes the product in the
// company's first sub group (named as AddNamedProduct names it). 0 on No.
// What the add tells (its notes, its failure) is in the result's st.
AskedResult<long long> AddProductPrompt(Session& session, const QString& code, const QString& name,
                                        Prompter& prompter);

// Which product group a product added by name takes: the company's lowest
// group id, or the first group the database gives.
enum class NamedProductGroup { Lowest, First };

// A product added by name with the adder's own defaults.
struct NamedProduct {
    QString code;
    QString name;
    QString type;  // Prdtype: "1" raw material, "3" finished product
    NamedProductGroup group = NamedProductGroup::Lowest;
    long long unitId = 0;  // 0: the lowest unit id (0 when there is no unit)
};

// Adds the product in one transaction, and tells the listeners of "product
// added". Its name is cut to the 200 characters a product's name holds and
// split into the five 40-character parts as AddProductFromEntry splits it,
// each part found in or added to its list (any case, outer blanks ignored). 0 after a failure,
// which fails st: with failureLabel under "Informative message" when one is given, else in the
// "Adding product in master: " form. A group or unit that cannot be read
// counts 0 and is a note of st.
long long AddNamedProduct(Session& session, int companyId, const NamedProduct& product,
                          WriteResult& st, const QString& failureLabel = {});

// "Product added": every product writer of this file tells the listeners
// the new product's id and name once it is saved, so that open product
// lists can offer it. A listener stays until it stops listening.
using ProductAddedListener = std::function<void(long long prdId, const QString& name)>;
int ListenForAddedProducts(ProductAddedListener listener);
void StopListeningForAddedProducts(int token);
// Tells every listener of a product added.
void AddPrdToOpenCombos(long long prdId, const QString& name);

}  // namespace hal

// A document line's product, unit and packing method found by what a clerk
// typed in its cell, with the one text of each refusal. Each look-up answers
// the master's id, or why it refused: the master does not hold the text, or
// the read failed. Nothing typed is no refusal and no id: the caller empties
// the line's field.
#pragma once

#include <QString>
#include <optional>

#include "platform/write_result.h"

namespace hal {

class Session;

inline const QString kNoProductWithCode = QStringLiteral("There is no product with this code!");
inline const QString kProductNotFoundHead =
    QStringLiteral("The following product not found in master.");
inline const QString kUnitNotFoundHead = QStringLiteral("The following Unit not found in master.");
// The same in the excise trading documents' own capitals.
inline const QString kExciseUnitNotFoundHead =
    QStringLiteral("The following unit not found in master.");
inline const QString kPackNotFound =
    QStringLiteral("Packing Method does not found in Packing Master");
// The title of the packing method's refusal, in its own capitals.
inline const QString kPackNotFoundTitle = QStringLiteral("Validation Message");

// The line break a window puts between a refusal's head and the typed text.
enum class TypedBreak { CrLf, Lf };

// "The following product not found in master." and the text typed.
QString productNotFoundMessage(const QString& typed, TypedBreak brk = TypedBreak::CrLf);
// "The following Unit not found in master." (or another head) and the text
// typed.
QString unitNotFoundMessage(const QString& typed, TypedBreak brk = TypedBreak::CrLf,
                            const QString& head = kUnitNotFoundHead);

// Which of a unit's names a grid takes: its short name (UnitSName), or its
// short name and else its name (UnitName), the line then showing the short
// name.
enum class UnitMatch { ShortName, ShortOrName };

// What a look-up found: the master's id (0 for nothing typed), or the
// refusal to show. A read that failed is refused as an unknown text, its
// report kept in `read` to be told before the refusal.
struct Looked {
    long long id = 0;
    std::optional<Refusal> refusal;
    WriteResult read;
    // The master's own text for the cell where it replaces what was typed
    // (a unit found by its name shows its short name); empty otherwise.
    QString shown;
    explicit operator bool() const { return !refusal.has_value(); }
};

// The company's product of the code (trimmed, any case; of equal codes the
// lowest id). Refuses with "There is no product with this code!" under
// "Validation message".
Looked lookProductByCode(const Session& session, const QString& code);
// The company's product of the name (trimmed, any case, its first 200
// characters). Refuses with the product's "not found" text under
// "Informative message".
Looked lookProductByName(const Session& session, const QString& name,
                         TypedBreak brk = TypedBreak::CrLf);
// The unit by the name the match takes (trimmed, any case; of equal names
// the lowest id). Refuses with the unit's "not found" text under
// "Informative message".
Looked lookUnit(const Session& session, const QString& text, TypedBreak brk = TypedBreak::CrLf,
                UnitMatch match = UnitMatch::ShortName, const QString& head = kUnitNotFoundHead);
// The packing method by its name (trimmed, any case; asTyped: a name with
// blanks around it is none). Refuses with "Packing Method does not found in
// Packing Master" under "Validation Message".
Looked lookPack(const Session& session, const QString& text, bool asTyped = false);

}  // namespace hal

// One product of the company as the product window edits it: its header
// fields, part values, extra-field values, suppliers and packing rows; the
// reading of a stored product, the checks and the save in one transaction,
// the name built from the parts, the weight computed from the extra fields,
// and the look-ups the window's boxes and grids make while a user types.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/write_result.h"

namespace hal {

class Session;

// The product's kind as the type box names it: "Raw" 1, "Semi" 2,
// "Finished" 3, "Service" 4.
inline const QStringList kProductKinds = {QStringLiteral("Raw"), QStringLiteral("Semi"),
                                          QStringLiteral("Finished"), QStringLiteral("Service")};
// The stored kind of a type box text; an empty text for any other text.
QString ProductKindCode(const QString& typeText);
// The type box text of a stored kind; another value is shown as stored.
QString ProductKindText(const QString& stored);

struct ExtraFieldValue {
    long long fieldId = 0;
    QString name;
    QString value;
    QString kind;  // validation kind, trimmed and upper-cased
};

struct SupplierLine {
    QString date;  // as the grid shows it, dd/MMM/yyyy
    QString actCode;
    QString actName;
    QString supplierCode;
    long long actId = 0;
};

struct PackLine {
    QString date;  // as the grid shows it, dd/MMM/yyyy
    QString method;
    QString qty;
    long long prdId = 0;
    long long typeId = 0;
    long long packId = 0;  // 0 for a row not stored yet
};

// What the product window holds.
struct ProductForm {
    bool adding = true;
    long long prdId = 0;  // the edited product
    QString name, specifications, code;
    QString typeText = QStringLiteral("Finished");
    long long mainGroupId = 0;
    long long groupId = 0;  // 0: none chosen
    long long unitId = 0;   // 0: none chosen
    long long unit2Id = 0;
    QString conversion = QStringLiteral("0");
    QString decimalQty = QStringLiteral("0");
    QString decimalRate = QStringLiteral("0");
    QString minLevel, maxLevel, reorder, tariff, chapter, hsn;
    bool numberControl = false;
    bool loadedNumberControl = false;  // as the edited product was stored
    std::array<long long, 5> partIds{};
    std::array<QString, 5> partTexts;
    long long productTypeId = 0;  // the catalogue type; 0: none chosen
    QString storedExt1;           // of the edited product
    QList<ExtraFieldValue> fields;
    QList<SupplierLine> suppliers;  // the grid's rows without its empty last one
    QList<PackLine> packs;          // the grid's rows without its empty last one
    QList<long long> removedPackIds;
};

// The company's choices for a new product: codes locked, number control.
struct ProductDefaults {
    bool codeLocked = false;
    bool numberControl = false;
};
// A failed read fails st and reads as no defaults.
ProductDefaults ReadPrdDefaults(const Session& session, WriteResult& st);

// The catalogue's product types in list order, and the id of the one named
// "Other" (0 when there is none).
struct ProductTypeEntry {
    long long id = 0;
    QString name;
};
QList<ProductTypeEntry> ReadProductTypes(const Session& session);
long long OtherProductTypeId(const QList<ProductTypeEntry>& types);
// The id of a type by its name (trimmed, any case); 0 when unknown.
long long ProductTypeIdOf(const Session& session, const QString& name, WriteResult& st);

// The company's extra fields in the order read, with empty values.
QList<ExtraFieldValue> ReadExtraFields(const Session& session);

// Reads a stored product into the form (the extra fields with its values,
// its suppliers and packing rows); nothing when there is no such product.
// A part name or extra-field value that cannot be read shows empty and is a
// note of `told`, in order.
std::optional<ProductForm> ReadProduct(const Session& session, long long prdId, WriteResult& told);

// The name made of the parts: part 1, then "-" and each further part that
// is not empty.
QString NameFromParts(const std::array<QString, 5>& parts);

// The weight the extra fields give: fields 3, 4 and 5 multiplied (a missing
// field counts 0, a later row of the same field wins); type 1 times 7.85 /
// 100000, type 2 as it is, any other type 0. Written into field 8 when the
// product has it; returns the weight.
double ComputeProductWeight(QList<ExtraFieldValue>& fields, long long productTypeId);

// PrdExt1: the type id as two digits, the numeric values of the two
// decimal boxes, then the stored text from its fifth character on.
QString BuildPrdExt1(long long productTypeId, const QString& decimalQty, const QString& decimalRate,
                     const QString& storedExt1);

struct ProductSaveResult {
    enum Outcome { Saved, Refused, Failed } outcome = Refused;
    std::optional<Refusal> refusal;  // the first check that refused
    long long prdId = 0;
    // What the window shows first: a check that could not be read (a note,
    // it then counts as passed), and the failure of the write.
    WriteResult result;
};

// The maximum level against the minimum (an empty box counts 0): the
// message, or empty when the levels are fine.
QString CheckLevels(const QString& minLevel, const QString& maxLevel);

// The check of an extra-field value by its kind, as typed into the grid:
// the message, or empty when the value passes.
QString CheckFieldValueTyped(const QString& kind, const QString& value);

// The Save: every check in order (a refusal is the result's and writes
// nothing), then the product, its extra-field values,
// suppliers and packing rows in one transaction; an error rolls it all back
// and fails the result with "(Save) " and the error. The part-1 caption
// names the part in its message.
ProductSaveResult SaveProduct(Session& session, ProductForm& form, const QString& part1Caption);

// --- look-ups made while a user types

struct FoundName {
    long long id = 0;
    QString name;
};
// A part value by its text (trimmed, any case) in list part (1 to 5).
std::optional<FoundName> FindPartValue(const Session& session, int part, const QString& text);
// Adds a value to list part at once: the first 40 characters of the text.
// 0 after a failure, which is in st.
long long AddPartValue(Session& session, int part, const QString& text, WriteResult& st);

// The allowed values of an extra field, and whether a value is one of them
// (false, with st failed, when that cannot be read).
QStringList AllowedFieldValues(const Session& session, long long fieldId);
bool IsAllowedFieldValue(const Session& session, long long fieldId, const QString& value,
                         WriteResult& st);
// Adds the value to the field's allowed values in a transaction of its own.
WriteResult AddAllowedFieldValue(Session& session, long long fieldId, const QString& value);

// A supplier account of the company by code or by name (trimmed, any case):
// only accounts of the groups ASST, LIAB, EMPY, PRTY and CASH. found is set
// when the account exists at all.
struct SupplierAccount {
    long long actId = 0;
    QString code;
    QString name;
};
std::optional<SupplierAccount> FindSupplierByCode(const Session& session, const QString& code,
                                                  bool* found = nullptr);
std::optional<SupplierAccount> FindSupplierByName(const Session& session, const QString& name,
                                                  bool* found = nullptr);
// The supplier accounts of the company by name.
QList<SupplierAccount> ReadSupplierAccounts(const Session& session);

// A packing method by name (trimmed, any case), with its stored spelling.
std::optional<FoundName> FindPackMethod(const Session& session, const QString& name);

// The checks of a grid row when the cursor leaves it: the message, or empty.
QString CheckSupplierLine(const SupplierLine& line);
QString CheckPackLine(const PackLine& line);

}  // namespace hal

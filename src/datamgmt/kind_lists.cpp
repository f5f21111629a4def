#include "datamgmt/kind_lists.h"

#include <array>

namespace hal::datamgmt {

namespace {

constexpr std::array kReceiptDispatch = {
    3,   9,   78, 88, 94, 125, 126, 127, 132, 166, 167, 168, 169, 172, 177, 199,  // receipts
    4,   10,  79, 89, 95, 128, 129, 130, 131, 133, 149, 152, 156, 157, 158, 159,
    171, 173, 178};  // dispatches

constexpr std::array kStockCheck = {
    3,   9,   78,  88,  94,  125, 126, 127, 132, 166, 167, 168, 169, 172, 177, 199,  // receipts
    4,   10,  79,  89,  95,  128, 129, 130, 131, 133, 149, 152, 156, 157, 158, 159,
    171, 173, 178,  // dispatches
    2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120, 122, 124, 135,
    141, 142, 146, 148, 162, 163, 165, 186, 210, 224, 228, 259, 263,  // sales
    1,   6,   8,   13,  86,  92,  107, 109, 111, 113, 115, 117, 119, 121, 123, 134,
    150, 151, 170, 225, 229};  // purchases

constexpr std::array kAccountCheck = {
    2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146,
    148, 162, 163, 165, 186, 210, 224, 228, 263, 1,   6,   8,   13,  86,  92,  107, 109, 111, 113,
    115, 117, 119, 121, 123, 134, 150, 151, 170, 225, 229, 11,  80,  90,  96,  12,  81,  91,  97};

constexpr std::array kEntryCheckAccount = {
    2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146,
    148, 162, 163, 165, 186, 210, 224, 228, 1,   6,   8,   13,  86,  92,  107, 109, 111, 113, 115,
    117, 119, 121, 123, 134, 150, 151, 170, 225, 229, 11,  80,  90,  96,  12,  81,  91,  97};

constexpr std::array kBill = {
    2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 146, 148,
    162, 163, 165, 186, 210, 224, 228, 259, 1,   6,   8,   13,  86,  92,  107, 109, 111, 113, 115,
    117, 119, 121, 123, 134, 150, 151, 170, 225, 229, 11,  80,  90,  96,  142, 12,  81,  91,  97};

constexpr std::array kLastYearItem = {2,   5,   7,   14,  87,  93,  108, 110, 112, 114, 116, 118,
                                      120, 122, 124, 135, 141, 146, 148, 186, 1,   6,   8,   13,
                                      86,  92,  107, 109, 111, 113, 115, 117, 119, 121, 123, 134,
                                      150, 151, 170, 11,  80,  90,  96,  142, 12,  81,  91,  97};

constexpr std::array kVoucher = {67, 68, 69, 70, 71};

constexpr std::array kSalesInvoice = {2,   5,   7,   14,  87,  93,  108, 110, 112,
                                      114, 116, 118, 120, 122, 124, 135, 141, 142,
                                      146, 148, 162, 163, 165, 186, 210, 224, 228};

}  // namespace

std::span<const int> stockCheckKinds() {
    return kStockCheck;
}
std::span<const int> receiptDispatchKinds() {
    return kReceiptDispatch;
}
std::span<const int> accountCheckKinds() {
    return kAccountCheck;
}
std::span<const int> entryCheckAccountKinds() {
    return kEntryCheckAccount;
}
std::span<const int> billKinds() {
    return kBill;
}
std::span<const int> voucherKinds() {
    return kVoucher;
}
std::span<const int> lastYearItemKinds() {
    return kLastYearItem;
}
std::span<const int> salesInvoiceKinds() {
    return kSalesInvoice;
}

QString bindKinds(std::span<const int> kinds, QVariantList* values, bool asText) {
    QString marks;
    for (int kind : kinds) {
        if (!marks.isEmpty()) marks += QStringLiteral(", ");
        marks += QLatin1Char('?');
        values->append(asText ? QVariant(QString::number(kind)) : QVariant(kind));
    }
    return marks;
}

}  // namespace hal::datamgmt

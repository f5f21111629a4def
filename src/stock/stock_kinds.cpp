/*
 * Holds the receipt and issue kinds of the stock routines as constant arrays and hands them out as
 * pairs or by category name. The arrays live as long as the program, so the returned spans can be
 * copied and kept without owning anything. A pair can go into the SQL of a sum or into KindSigns,
 * which folds it into one sign per kind. Changing one array leaves the other routines' figures
 * alone, except that floorKinds and storeProductionKinds share the two production arrays.
 */
#include "stock/stock_kinds.h"

namespace hal::stock {
namespace {

// clang-format off
constexpr int kMainReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197, 199, 200, 202, 223, 225, 229};
constexpr int kMainIssues[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196, 201,
    209, 210, 222, 224, 228, 259};

// The main receipts without 202, plus 272, 273, 278 and 279.
constexpr int kSectionReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197, 199, 200, 223, 225, 229, 272, 273, 278, 279};
// The main issues without 222, plus 263 and 276; a line of kind 222 therefore lowers the main
// stock but not this figure.
constexpr int kSectionIssues[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196, 201,
    209, 210, 224, 228, 259, 263, 276};

// The main receipts without 202, plus 204 and 272.
constexpr int kStockSectionReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197, 199, 200, 204, 223, 225, 229, 272};
// The main issues without 14 and 129, plus 183 and 281. A repeated kind is harmless in an SQL IN
// list and in KindSigns, but a loop that adds a sum per entry would count it twice.
constexpr int kStockSectionIssues[] = {
    2, 4, 5, 7, 10, 12, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105, 106,
    108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 130, 131, 133, 135, 141, 146, 148, 149, 128,
    130, 131, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 183, 186,
    196, 201, 209, 210, 222, 224, 228, 259, 281};

constexpr int kRec[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197, 199, 200, 202};
// Ends at 209, so the main issues 210, 222, 224, 228 and 259 are not counted as ISS here, though
// SAL below takes in 210, 224 and 228.
constexpr int kIss[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196, 201,
    209};
constexpr int kPrt[] = {12, 81, 91, 97};
constexpr int kSrt[] = {11, 80, 90, 96, 142};
// Categories overlap: 142 is here, in kSrt and in kRec, but not in kIss, so category sums must not
// be added up to make REC or ISS.
constexpr int kSal[] = {
    2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146, 148,
    162, 163, 165, 186, 210, 224, 228};
constexpr int kPur[] = {
    1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225};
constexpr int kDc[] = {
    4, 10, 79, 89, 95, 128, 129, 130, 131, 133, 149, 152, 156, 157, 158, 159, 171, 173, 178};
constexpr int kGrn[] = {
    3, 9, 78, 88, 94, 125, 126, 127, 132, 166, 167, 168, 169, 172, 177, 199};

constexpr int kPartyReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197, 200, 202};
constexpr int kPartyIssues[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196, 201};

constexpr int kPartyPeriodReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 153, 166, 167, 168, 169, 170,
    172, 177, 180, 182, 197};
constexpr int kPartyPeriodIssues[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196};

// The party period receipts without 153, 182 and 197.
constexpr int kOlderPartyReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142, 150, 151, 166, 167, 168, 169, 170, 172,
    177, 180};
// The party period issues without 162, 163, 165, 186 and 196.
constexpr int kOlderPartyIssues[] = {
    2, 4, 5, 7, 10, 12, 14, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105,
    106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 129, 130, 131, 133, 135, 141, 146, 148,
    149, 152, 156, 157, 158, 159, 161, 164, 171, 173, 178, 179, 181};

// Issues to production reach the floor; receipts from production leave it.
constexpr int kToProduction[] = {179, 181};
constexpr int kFromProduction[] = {180};

// Job work, as the reconciliation has always listed them (the issues name
// 128, 130 and 131 twice).
constexpr int kJobWorkReceipts[] = {
    1, 3, 6, 8, 9, 11, 13, 52, 78, 80, 83, 86, 88, 90, 92, 94, 96, 101, 103, 107, 109, 111, 113,
    115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 150, 151, 153, 166, 167, 168, 169, 170, 172,
    177, 180, 197, 199, 200, 223, 225, 229};
// The stock section issues without 183 and 281.
constexpr int kJobWorkIssues[] = {
    2, 4, 5, 7, 10, 12, 53, 72, 73, 79, 81, 82, 87, 89, 91, 93, 95, 97, 100, 102, 104, 105, 106,
    108, 110, 112, 114, 116, 118, 120, 122, 124, 128, 130, 131, 133, 135, 141, 146, 148, 149, 128,
    130, 131, 152, 156, 157, 158, 159, 161, 162, 163, 164, 165, 171, 173, 178, 179, 181, 186, 196,
    201, 209, 210, 222, 224, 228, 259};

// Wider than kFromProduction, which has 180 but not 182.
constexpr int kPdn[] = {180, 182};
constexpr int kExc[] = {52, 83, 101, 103};
constexpr int kSht[] = {53, 82, 100, 102};
// clang-format on

struct Category {
    const char* name;
    KindList kinds;
};

// Names must be in capitals, because the lookup compares them with the upper-cased request.
constexpr Category kMovementCategories[] = {
    {"REC", kRec}, {"ISS", kIss}, {"PRT", kPrt}, {"SRT", kSrt},
    {"SAL", kSal}, {"PUR", kPur}, {"DC", kDc},   {"GRN", kGrn},
};

constexpr Category kIssueRecCategories[] = {{"PDN", kPdn}, {"EXC", kExc}, {"SHT", kSht}};

}  // namespace

// Copies the kinds into a hash, so the object does not depend on the spans afterwards. Kind 283 is
// in none of the lists in this namespace, so of(283) gives 0 for them and a pass that wants
// adjustments must count them itself.
KindSigns::KindSigns(const KindLists& kinds) {
    // Receipts win should a kind stand in both lists, as in the summing query.
    for (int k : kinds.issues) signs_.insert(k, -1);
    // Insert replaces an existing value, so this loop must run last to turn a -1 into 1, which
    // agrees with kindSign testing receipts first.
    for (int k : kinds.receipts) signs_.insert(k, 1);
}

KindLists mainKinds() {
    return {kMainReceipts, kMainIssues};
}

KindLists sectionKinds() {
    return {kSectionReceipts, kSectionIssues};
}

KindLists stockSectionKinds() {
    return {kStockSectionReceipts, kStockSectionIssues};
}

KindLists partyKinds() {
    return {kPartyReceipts, kPartyIssues};
}

KindLists partyPeriodKinds() {
    return {kPartyPeriodReceipts, kPartyPeriodIssues};
}

KindLists olderPartyPeriodKinds() {
    return {kOlderPartyReceipts, kOlderPartyIssues};
}

// The order in the braces sets the sign: 5 units of kind 179 give +5 here and -5 in
// storeProductionKinds.
KindLists floorKinds() {
    return {kToProduction, kFromProduction};
}

KindLists storeProductionKinds() {
    return {kFromProduction, kToProduction};
}

KindLists jobWorkKinds() {
    return {kJobWorkReceipts, kJobWorkIssues};
}

// Picks from the caller's own lists, so "REC" with mainKinds includes 225, while
// movementCategory("REC") does not. On false, *chosen is left as it was.
bool recIssCategory(const QString& name, const KindLists& kinds, KindList* chosen) {
    const QString upper = name.toUpper();
    if (upper == QLatin1String("REC"))
        *chosen = kinds.receipts;
    else if (upper == QLatin1String("ISS"))
        *chosen = kinds.issues;
    else
        return false;
    return true;
}

// On false *kinds keeps its earlier value, so test the result before using it.
bool movementCategory(const QString& name, KindList* kinds) {
    const QString upper = name.toUpper();
    for (const Category& c : kMovementCategories) {
        if (upper == QLatin1String(c.name)) {
            *kinds = c.kinds;
            return true;
        }
    }
    return false;
}

KindList issueRecCategory(const QString& name) {
    for (const Category& c : kIssueRecCategories)
        if (name == QLatin1String(c.name)) return c.kinds;
    // None of the three fixed lists is empty, so an empty result means the name was not matched;
    // "pdn" in small letters ends here too.
    return {};
}

}  // namespace hal::stock

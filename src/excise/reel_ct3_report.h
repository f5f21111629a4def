// The stock of paper reels and of CT-3 certificates over a period, short (a
// row per movement with its reel's or certificate's figures) or in detail
// (the movements grouped with an opening and a total row), for all products,
// one product or one reel or CT-3 number.
#pragma once

#include <QDate>
#include <QString>

#include "platform/write_result.h"
#include "printing/list_view_model.h"

namespace hal {
class Session;
}  // namespace hal

namespace hal::excise {

enum class RegisterChoice { Reel, Ct3 };
enum class ReportForm { Short, Detail };
// None: neither a product option nor "Show Only for This No." is set.
enum class ReportScope { None, AllProducts, Product, Number };

struct ReelCt3Request {
    RegisterChoice reg = RegisterChoice::Reel;
    ReportForm form = ReportForm::Short;
    ReportScope scope = ReportScope::AllProducts;
    long long prdId = 0;  // the chosen product; 0 none
    QString number;       // the reel or CT-3 number, as typed
    QDate from, to;
};

struct ReelCt3Outcome {
    ListViewModel list;     // the form's columns and its rows
    bool keepRows = false;  // only the column titles change
    // The missing product, or the missing number (back to its box, txtNo):
    // nothing is built.
    std::optional<Refusal> refusal;
    // What the build told on its way (a read that failed), then what
    // stopped it ("No Record..").
    WriteResult told;
};

inline const QString kNoRecord = QStringLiteral("No Record..");
inline const QString kInformationMessage = QStringLiteral("Information Message");
inline const QString kSelectProduct = QStringLiteral("Please select the product.");

// The columns of a register and form (the first, "SrNo", hidden).
ListViewModel reelCt3Columns(RegisterChoice reg, ReportForm form);

// Builds the report of the request from the session's year file, its
// messages in the outcome for the form to show once.
ReelCt3Outcome BuildReelCt3Report(const Session& session, const ReelCt3Request& request);

// The movement's date as the lists show it.
QString registerDate(const QDate& date);

}  // namespace hal::excise

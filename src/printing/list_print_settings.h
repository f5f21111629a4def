// The settings a report list is to be printed with, kept per report id in
// RptPrnSet of the company settings database: printer, orientation, margins,
// five font sets and a page range.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

#include "platform/write_result.h"

namespace hal {

struct PrintFontSet {
    QString name = QStringLiteral("Arial");
    double size = 10;
    bool bold = false;
    bool italic = false;
};

// The five font sets, in the order the table stores them.
enum ListPrintFont {
    CompanyNameFont,
    CompanyAddressFont,
    ReportNameFont,
    ColumnHeadFont,
    ColumnBodyFont
};

constexpr int kPortrait = 1;
constexpr int kLandscape = 2;

struct ListPrintSettings {
    long long reportId = 0;
    QString printerName;
    int orientation = kPortrait;
    // Empty until stored: the dialog shows empty boxes for a new report id.
    std::optional<double> topMargin, leftMargin;
    std::optional<long long> fromPage, toPage;
    std::array<PrintFontSet, 5> fonts;
};

// The stored settings of a report id over the defaults (no printer,
// portrait, "Arial" 10 in every set): an empty stored name and a size of 0
// keep the default, an orientation other than 1 is landscape. A failing read
// gives the defaults and fails st.
ListPrintSettings LoadListPrintSettings(const QSqlDatabase& cnSet, long long reportId,
                                        WriteResult& st);

// Replaces the stored row of the report id in one transaction, so that the
// old row stays when the new one cannot be written. Names are stored as they
// are (apostrophes included), the printer name trimmed; missing margins and
// pages are stored as 0.
WriteResult StoreListPrintSettings(const QSqlDatabase& cnSet, const ListPrintSettings& settings);

// A failed read or store as the settings window tells it: "number - description".
QString listSettingsError(const WriteResult& st);

// The number a margin or page box holds; an empty or non-numeric box gives 0.
double boxNumber(const QString& text);

}  // namespace hal

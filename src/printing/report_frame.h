// What every report selector window shares below its controls: the period
// fitted into the selected year and checked at Ok, the tree of product
// groups, the look-ups behind its combo boxes, and the run of a computing
// report kept in a work table (core/work_run.h).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "core/row_writer.h"

namespace hal {

class Session;
struct DbError;

inline const QString kReportValidationTitle = QStringLiteral("Validation Message");
inline const QString kStartAfterEndText =
    QStringLiteral("Start Date can not be greater than End Date");
inline const QString kGeneratingReportText = QStringLiteral("Generating Report please Wait.");
inline const QString kSourceNotFoundText = QStringLiteral("Product Source not found.");
// What the stock value reports, the excise registers and the hundi report say
// of a start after the end.
inline const QString kFromAfterToText =
    QStringLiteral("From Date Should not be Greater than To Date");

// The period of a report as Ok takes it: the end date and then the start date
// fitted into the year (each fitting a note of `notes`, saying which date was
// used instead of the one typed), each then checked to lie in it (a start
// outside it takes the focus, dtpStartDate), and the start not after the end
// (`reversedText`, under "Validation Message" with the information icon, or
// the window's own title and icon). The fitted dates are written back; the
// refusal stops the run. The window shows the notes, then the refusal.
std::optional<Refusal> CheckReportPeriod(const Session& session, QDate& from, QDate& to,
                                         WriteResult& notes,
                                         const QString& reversedText = kStartAfterEndText,
                                         const QString& reversedTitle = kReportValidationTitle,
                                         MsgIcon reversedIcon = MsgIcon::Information);

// The period a report window opens with: the year's first day, and today
// fitted into the year (the year's last day when today lies outside it).
QDate ReportDefaultEnd(const Session& session);

// A node of the product group tree: a main group ("M" and its id) over its
// groups ("S" and the id).
struct GroupTreeNode {
    QString key;
    QString text;
    QList<GroupTreeNode> children;
};

// The main groups of the selected company by name, each with its groups by
// name. A failed read gives what was read.
QList<GroupTreeNode> LoadGroupTree(const Session& session);

// The group id of an "S" key; 0 for any other key.
long long GroupIdOfKey(const QString& key);

// The parties of the company that supply products (PrdSource), by name.
QStringList ProductSourceNames(const Session& session);

// The supplier whose name, trimmed and in capitals, is the text so treated,
// provided it supplies at least one product: its ActId, and its stored name
// in *storedName. 0 when there is none.
long long FindProductSource(const Session& session, const QString& text, QString* storedName);

// The company's product whose code (byCode) or name, trimmed and in
// capitals, is the text so treated; 0 when there is none.
long long FindReportProduct(const Session& session, bool byCode, const QString& text);
// The code (byCode) or the name of a product, by id; empty when there is none.
QString ReportProductText(const Session& session, bool byCode, long long prdId);

// The distinct values of the products' location field (extra field 1).
QStringList ProductLocations(const Session& session);

// How a failed computation is told: the label, the error's number and its
// description, under "Information Message".
UserMessage ReportRunFailure(const QString& label, const WriteResult& st);

}  // namespace hal

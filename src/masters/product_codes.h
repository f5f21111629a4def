// The codes of the product hierarchy: a main group has two digits, a sub
// group its main group's two digits and two of its own, a product its sub
// group's four digits and three of its own. A new row is offered the number
// after the run of consecutive numbers that starts at its parent's lowest one.
#pragma once

#include <QList>
#include <QString>

namespace hal {

class Session;

// What the code rule offers for a new row. When every number of the width is
// taken, code is empty and full is set: the row cannot be added.
struct CodeProposal {
    QString code;
    bool full = false;
};

// The rule itself, over the numbers of the rows that share the parent's code
// (any order, repeats allowed). The walk starts at the lowest number and stops
// after the last of its consecutive numbers; when that passes the width's
// largest number the lowest free number from 1 is taken instead.
CodeProposal ProposeCode(const QList<long long>& numbers, int width, const QString& prefix);

// The number of a code as the code walk reads it: the digits it starts with
// (after blanks, with an optional sign); 0 when it starts with no digit.
long long LeadingNumber(const QString& text);

// The next code of a main group of the selected company.
CodeProposal GetNextMainGroupCode(const Session& session);
// The next code of a sub group under the main group with code mainCode.
CodeProposal GetNextGroupCode(const Session& session, const QString& mainCode);
// The next code of a product in the sub group with code groupCode.
CodeProposal GetNextCode(const Session& session, const QString& groupCode);

// Why a full range refuses the new row, per level.
QString MainGroupCodesFullMessage();
QString GroupCodesFullMessage(const QString& mainCode);
QString ProductCodesFullMessage(const QString& groupCode);

}  // namespace hal

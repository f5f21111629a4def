// The company's products, units and packing methods found by what a clerk
// types in a line: the code, the unit's short name or the packing method's
// name, each trimmed and compared in capitals with the master's text as
// trimmed and in capitals, as a bound value.
#pragma once

#include <QString>

namespace hal {

class Prompter;
class Session;

// The company's product of the code; 0 when none.
long long productIdByCode(const Session& session, const QString& code, Prompter& prompter);
// The unit by its short name; 0 when unknown.
long long unitIdByShortName(const Session& session, const QString& text, Prompter& prompter);
// The packing method by its name; 0 when unknown.
long long packIdByType(const Session& session, const QString& text, Prompter& prompter);

}  // namespace hal

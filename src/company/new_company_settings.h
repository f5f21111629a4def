// What a new company's settings file holds from its first day, beside the
// rows its declarations give every file: the entry screen each selectable
// menu key opens in its first year.
#pragma once

#include "platform/write_result.h"

namespace hal {

class Session;

// Writes them into company newId's settings file (made beforehand), for
// year oldId, in one transaction; false with the failure in st, nothing
// written then.
bool WriteNewCompanySettings(Session& session, int newId, int oldId, WriteResult& st);

}  // namespace hal

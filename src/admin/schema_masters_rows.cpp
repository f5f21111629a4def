// The rows a new company's masters file starts with.
#include "admin/schema_internal.h"

namespace hal::schema::detail {

QList<SeedRows> mastersSeeds() { return {}; }

}  // namespace hal::schema::detail

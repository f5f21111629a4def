// The catalogue rows that ship with the program.
#include "admin/schema_internal.h"

namespace hal::schema::detail {

QList<SeedRows> catalogueSeeds() { return {}; }

}  // namespace hal::schema::detail

// The outcome of a save that asks the clerk nothing: what it tells (a read
// it went on without, then its failure as its recipe words it) comes back in
// order for the window to show once.
#pragma once

#include "platform/write_result.h"
#include "store/save_recipe.h"

namespace hal::sales {

struct ToldSave : SaveOutcome {
    // Ok; its notes are the messages of the save in the order it met them,
    // the recipe's failureTold (noteFailure) the last.
    WriteResult told;
};

}  // namespace hal::sales

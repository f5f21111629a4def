// The most characters a text column holds: a text declared without a width
// holds this many, a memo more. Text boxes take no more than this.
#pragma once

namespace hal {

constexpr int kLargestTextWidth = 255;

}  // namespace hal

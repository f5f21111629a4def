// The modes of a document window, apart from the widgets that show them.
#pragma once

namespace hal {

// idle: only a document can be chosen; showing a saved one; entering a new
// one; editing a saved one.
enum class DocMode { Idle, Showing, New, Edit };

}  // namespace hal

// A part of a trade window with its own class (its lines, its loaders of
// linked documents): what every such part works through. The window owns
// its parts and outlives them.
#pragma once

namespace hal {

class Prompter;
class Session;
class TradeWindow;
struct TradeFields;

class TradeWindowPart {
  protected:
    // `fields` are the window's own, read and shown through it.
    TradeWindowPart(TradeWindow& window, TradeFields& fields, Session& session, Prompter& prompter)
        : window_(window), f_(fields), session_(session), prompter_(prompter) {}
    ~TradeWindowPart() = default;

    TradeWindow& window_;
    TradeFields& f_;
    Session& session_;
    Prompter& prompter_;
};

}  // namespace hal

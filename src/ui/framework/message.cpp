/*
 * Takes arguments off the front of a message; one of the wrong kind is still used up, so later
 * pops move on.
 */
#include "ui/framework/message.h"

namespace glimmor {

int Message::popInt() {
    if (args_.empty()) return 0;
    Arg arg = std::move(args_.front());
    args_.pop_front();
    return arg.kind == Arg::Int ? arg.number : 0;
}

void Message::popText(std::string& out) {
    out.clear();
    if (args_.empty()) return;
    Arg arg = std::move(args_.front());
    args_.pop_front();
    if (arg.kind == Arg::Text) out = std::move(arg.text);
}

}  // namespace glimmor

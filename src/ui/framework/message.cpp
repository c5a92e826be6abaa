#include "ui/framework/message.h"

namespace glimmor {

int Message::popInt() {
    if (args_.empty()) return 0;
    Arg arg = std::move(args_.front());
    args_.pop_front();
    const int* value = std::get_if<int>(&arg.value);
    return value ? *value : 0;
}

void Message::popText(std::string& out) {
    out.clear();
    if (args_.empty()) return;
    Arg arg = std::move(args_.front());
    args_.pop_front();
    if (auto* text = std::get_if<std::string>(&arg.value)) out = std::move(*text);
}

}  // namespace glimmor

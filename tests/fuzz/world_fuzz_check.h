#pragma once

#include <cstdlib>
#include <span>

namespace glimmor::fuzz_check {

// A reader's item, when there is one, must write bytes that read back to the same bytes.
template <class Item, class Encode, class Decode>
void expectStableRoundTrip(const Item& item, Encode encode, Decode decode) {
    if (!item) return;
    const auto written = encode(*item);
    const auto again = decode(std::span(written.data(), written.size()));
    if (!again || encode(*again) != written) std::abort();
}

}  // namespace glimmor::fuzz_check

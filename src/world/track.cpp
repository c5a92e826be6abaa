/*
 * Keeps a track at one empty measure when made and after a clear.
 */
#include "world/track.h"

#include <memory>

namespace glimmor {

Track::Track() {
    measures.append(std::make_unique<Measure>());
}

void Track::clear() {
    measures.clear();
    measures.append(std::make_unique<Measure>());
}

}  // namespace glimmor

#pragma once

#include <cstddef>
#include <functional>

namespace glimmor {

// Calls work(i) for every i in 0..count-1, spread over up to maxThreads threads (the
// calling thread among them), and returns when all calls have returned. Each index is
// handed out once, in rising order, to whichever thread is free. When threads cannot
// be started, the calling thread does the rest alone. The first exception thrown by a
// call is rethrown here once every thread has stopped; indices not yet started are
// then skipped.
//
// When `lead` is given, the calling thread runs it first, while the other threads start
// on the work; it then joins them. Work that needs what lead produces waits for it.
void parallelFor(std::size_t count, unsigned maxThreads, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& lead = {});

// The threads worth using for work that keeps every processor busy: the processors
// present, at most `cap`, at least 1.
unsigned usefulThreads(unsigned cap);

}  // namespace glimmor

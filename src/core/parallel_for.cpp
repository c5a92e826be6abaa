#include "core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace glimmor {

namespace {

// Set on the pool's own threads, and on a calling thread while its job runs: parallel work
// started from inside a job runs on the thread that starts it, since the pool is busy
// with the job that thread belongs to.
constinit thread_local bool insideJob = false;

// Threads kept waiting between jobs: starting a thread costs tens of microseconds, which
// a load that takes a few milliseconds would pay again for every thread it uses.
class WorkerPool {
public:
    static WorkerPool& shared() {
        static WorkerPool pool;
        return pool;
    }

    ~WorkerPool() {
        {
            const std::lock_guard<std::mutex> lock(guard_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_) t.join();
    }

    // Runs drain on up to `helpers` pool threads and on the calling thread (which first
    // runs lead, when there is one); returns once every one of them has returned.
    void run(unsigned helpers, const std::function<void()>& drain, const std::function<void()>& lead) {
        const std::lock_guard<std::mutex> oneJob(jobGuard_);
        {
            std::lock_guard<std::mutex> lock(guard_);
            while (threads_.size() < helpers) {
                try {
                    threads_.emplace_back([this] { serve(); });
                } catch (const std::system_error&) {
                    break;  // no more threads to be had: fewer helpers do the work
                }
            }
            job_ = &drain;
            wanted_ = std::min<std::size_t>(helpers, threads_.size());
            ++generation_;
        }
        wake_.notify_all();
        insideJob = true;
        if (lead) lead();
        drain();
        insideJob = false;
        std::unique_lock<std::mutex> lock(guard_);
        // The work is done; helpers that have not woken yet need not join in.
        wanted_ = 0;
        finished_.wait(lock, [this] { return active_ == 0; });
        job_ = nullptr;
    }

private:
    void serve() {
        insideJob = true;
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(guard_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && wanted_ > 0); });
            if (stopping_) return;
            seen = generation_;
            --wanted_;
            ++active_;
            const std::function<void()>* job = job_;
            lock.unlock();
            (*job)();
            lock.lock();
            if (--active_ == 0) finished_.notify_all();
        }
    }

    std::mutex jobGuard_;
    std::mutex guard_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void()>* job_ = nullptr;
    std::uint64_t generation_ = 0;
    std::size_t wanted_ = 0;
    std::size_t active_ = 0;
    bool stopping_ = false;
};

}  // namespace

void parallelFor(std::size_t count, unsigned maxThreads, const std::function<void(std::size_t)>& work,
                 const std::function<void()>& lead) {
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr firstError;
    std::mutex errorGuard;

    const auto keepError = [&] {
        const std::lock_guard<std::mutex> lock(errorGuard);
        if (!firstError) firstError = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
    };
    const std::function<void()> drain = [&] {
        for (;;) {
            if (failed.load(std::memory_order_relaxed)) return;
            const std::size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return;
            try {
                work(i);
            } catch (...) {
                keepError();
            }
        }
    };
    const std::function<void()> guardedLead = [&] {
        if (!lead) return;
        try {
            lead();
        } catch (...) {
            keepError();
        }
    };

    const std::size_t helpers = count == 0 ? 0 : std::min<std::size_t>(count, std::max(1u, maxThreads)) - 1;
    if (helpers == 0 || insideJob) {
        guardedLead();
        drain();
    } else {
        WorkerPool::shared().run(static_cast<unsigned>(helpers), drain, guardedLead);
    }
    if (firstError) std::rethrow_exception(firstError);
}

unsigned usefulThreads(unsigned cap) {
    const unsigned present = std::thread::hardware_concurrency();
    return std::clamp(present == 0 ? 1u : present, 1u, std::max(1u, cap));
}

}  // namespace glimmor

#include "WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

unsigned defaultWorkerCount()
{
    // The cores this process may run on, which a container or taskset may
    // keep below the machine's count.
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&cores)));
    return std::max(1u, std::thread::hardware_concurrency());
}

void runOnWorkers(std::size_t jobCount, unsigned workerCount, const std::function<void(std::size_t)>& job)
{
    std::atomic<std::size_t> next { 0 };
    const auto work = [&] {
        for (std::size_t index; (index = next.fetch_add(1, std::memory_order_relaxed)) < jobCount;)
            job(index);
    };
    const std::size_t threadCount = std::min<std::size_t>(std::max(1u, workerCount), jobCount);
    if (threadCount <= 1) {
        work();
        return;
    }
    // The calling thread is one of the workers.
    std::vector<std::jthread> threads;
    threads.reserve(threadCount - 1);
    for (std::size_t i = 1; i < threadCount; ++i) {
        // Where the system refuses a thread (an address-space or process
        // limit), the work goes to those already running.
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
}

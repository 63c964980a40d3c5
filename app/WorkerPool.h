#pragma once

#include <cstddef>
#include <functional>

// The number of workers that keeps every core busy.
unsigned defaultWorkerCount();

// Calls job(0) … job(jobCount - 1), each once, spread over `workerCount`
// threads that each take the next index as they finish one, and returns when
// all are done. Each worker lives for the whole run, so what the platform
// keeps per thread is made once per worker. A job must not throw.
void runOnWorkers(std::size_t jobCount, unsigned workerCount, const std::function<void(std::size_t)>& job);

#include "engine/resources/ImagePrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <sched.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

struct Job {
    std::string path;
    std::shared_ptr<const ImagePrefetch::Setup> setup;
    PngReader::Result result;
    bool started = false;
    bool done = false;
};

// The files still to decode, those decoded or decoding and not yet taken,
// and the threads decoding them. Joined when the process ends, should
// nothing have cleared it before.
struct Pool {
    std::mutex mutex;
    std::condition_variable decoded;
    std::deque<std::shared_ptr<Job>> queue;
    std::vector<std::shared_ptr<Job>> jobs;
    std::vector<std::thread> workers;
    ~Pool() { drain(); }
    // Drops what is queued or not taken and waits for the threads.
    void drain()
    {
        std::vector<std::thread> running;
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue.clear();
            jobs.clear();
            running.swap(workers);
        }
        for (std::thread& worker : running) worker.join();
    }
};

Pool& pool()
{
    static Pool all;
    return all;
}

PngReader::Result decode(const Job& job)
{
    return job.setup->decode ? job.setup->decode(job.path) : PngReader::load(job.path);
}

// Decodes the first queued file; `lock` holds the pool's mutex before and
// after, not while decoding.
void decodeNext(Pool& p, std::unique_lock<std::mutex>& lock)
{
    std::shared_ptr<Job> job = p.queue.front();
    p.queue.pop_front();
    job->started = true;
    lock.unlock();
    PngReader::Result result = decode(*job);
    lock.lock();
    job->result = std::move(result);
    job->done = true;
    p.decoded.notify_all();
}

// A taken picture, with a warning for a file read despite a fault; a file
// that could not be read is not handed on (createWithFile says why).
std::optional<RgbaImage> handOn(const std::string& path, PngReader::Result&& result)
{
    if (!result.image) return std::nullopt;
    return PngReader::report(path, std::move(result));
}

#if !defined(__EMSCRIPTEN__)
// A decoding thread gives way to the launch's own thread and to the display
// server: each answer the window waits for wakes the launch at once rather
// than behind a decode (on two processors that wait alone took 2 ms more).
// Not lower than this: a taker may still wait for a decode begun here.
constexpr int kWorkerNiceness = 5;

// Decodes queued files until none is left.
void work(Pool& p)
{
#if defined(__linux__)
    // On Linux a thread's niceness is its own.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNiceness);
#endif
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.queue.empty()) decodeNext(p, lock);
}

// The launch's own thread is busy making the window and its renderer: the
// decoding takes the other processors this process may run on, and never
// more threads than those, or the launch would wait for its own helpers.
std::size_t spareProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 2;
    return static_cast<std::size_t>(std::max(1, count - 1));
}
#endif

} // namespace

void ImagePrefetch::start(const std::vector<std::string>& paths) { start(paths, Setup{}); }

void ImagePrefetch::start(const std::vector<std::string>& paths, const Setup& setup)
{
#if defined(__EMSCRIPTEN__)
    // No threads in the browser build: each picture is decoded when asked for.
    (void)paths;
    (void)setup;
#else
    if (paths.empty()) return;
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    const auto shared = std::make_shared<const Setup>(setup);
    for (const std::string& path : paths) {
        auto job = std::make_shared<Job>();
        job->path = path;
        job->setup = shared;
        p.queue.push_back(job);
        p.jobs.push_back(std::move(job));
    }
    const std::size_t threads = std::min(setup.threads > 0 ? setup.threads : spareProcessors(), paths.size());
    for (std::size_t i = 0; i < threads; ++i) {
        try {
            p.workers.emplace_back(work, std::ref(p));
        } catch (const std::system_error&) {
            break; // no thread to be had: what is queued is decoded when asked for
        }
    }
#endif
}

std::optional<RgbaImage> ImagePrefetch::take(const std::string& path)
{
    Pool& p = pool();
    std::unique_lock<std::mutex> lock(p.mutex);
    const auto found = std::find_if(p.jobs.begin(), p.jobs.end(), [&](const auto& j) { return j->path == path; });
    if (found == p.jobs.end()) return std::nullopt;
    const std::shared_ptr<Job> job = *found;
    p.jobs.erase(found);
    if (!job->started) {
        // Not begun yet: decoded here rather than waited for.
        std::erase(p.queue, job);
        job->started = true;
        lock.unlock();
        return handOn(path, decode(*job));
    }
    // Begun on another thread: rather than wait idle, this thread decodes
    // what no thread has begun yet.
    while (!job->done && !p.queue.empty()) decodeNext(p, lock);
    if (!job->done && job->setup->beforeWaiting) {
        lock.unlock();
        job->setup->beforeWaiting();
        lock.lock();
    }
    p.decoded.wait(lock, [&] { return job->done; });
    PngReader::Result result = std::move(job->result);
    lock.unlock();
    return handOn(path, std::move(result));
}

void ImagePrefetch::clear() { pool().drain(); }

} // namespace engine

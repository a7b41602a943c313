#include "engine/resources/ImagePrefetch.h"

#include <stb_image.h>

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

namespace engine {

namespace {

struct Job {
    std::string path;
    std::optional<RgbaImage> image;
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

std::optional<RgbaImage> decodeFile(const std::string& path)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) return std::nullopt;
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    return image;
}

#if !defined(__EMSCRIPTEN__)
// Decodes queued files until none is left.
void work(Pool& p)
{
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.queue.empty()) {
        std::shared_ptr<Job> job = p.queue.front();
        p.queue.pop_front();
        job->started = true;
        lock.unlock();
        std::optional<RgbaImage> image = decodeFile(job->path);
        lock.lock();
        job->image = std::move(image);
        job->done = true;
        p.decoded.notify_all();
    }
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

void ImagePrefetch::start(const std::vector<std::string>& paths)
{
#if defined(__EMSCRIPTEN__)
    // No threads in the browser build: each picture is decoded when asked for.
    (void)paths;
#else
    if (paths.empty()) return;
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    for (const std::string& path : paths) {
        auto job = std::make_shared<Job>();
        job->path = path;
        p.queue.push_back(job);
        p.jobs.push_back(std::move(job));
    }
    const std::size_t threads = std::min(spareProcessors(), paths.size());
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
        lock.unlock();
        return decodeFile(path);
    }
    p.decoded.wait(lock, [&] { return job->done; });
    return std::move(job->image);
}

void ImagePrefetch::clear() { pool().drain(); }

} // namespace engine

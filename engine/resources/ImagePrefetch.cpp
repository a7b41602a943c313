#include "engine/resources/ImagePrefetch.h"

#include <stb_image.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {

namespace {

struct Job {
    std::string path;
    std::optional<RgbaImage> image;
    std::thread thread;
};

// Joined when the process ends, should nothing have cleared it before.
struct Jobs {
    std::mutex mutex;
    std::vector<std::unique_ptr<Job>> list;
    ~Jobs() { ImagePrefetch::clear(); }
};

Jobs& jobs()
{
    static Jobs all;
    return all;
}

void decode(Job* job)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load(job->path.c_str(), &width, &height, &channels, 4);
    if (!data) return;
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(data);
    job->image = std::move(image);
}

} // namespace

void ImagePrefetch::start(const std::vector<std::string>& paths)
{
#if defined(__EMSCRIPTEN__)
    // No threads in the browser build: each picture is decoded when asked for.
    (void)paths;
#else
    std::lock_guard<std::mutex> lock(jobs().mutex);
    for (const std::string& path : paths) {
        auto job = std::make_unique<Job>();
        job->path = path;
        try {
            job->thread = std::thread(decode, job.get());
        } catch (const std::system_error&) {
            continue; // no thread to be had: decoded when asked for
        }
        jobs().list.push_back(std::move(job));
    }
#endif
}

std::optional<RgbaImage> ImagePrefetch::take(const std::string& path)
{
    std::unique_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(jobs().mutex);
        auto& list = jobs().list;
        for (auto it = list.begin(); it != list.end(); ++it) {
            if ((*it)->path != path) continue;
            job = std::move(*it);
            list.erase(it);
            break;
        }
    }
    if (!job) return std::nullopt;
    job->thread.join();
    return std::move(job->image);
}

void ImagePrefetch::clear()
{
    std::vector<std::unique_ptr<Job>> list;
    {
        std::lock_guard<std::mutex> lock(jobs().mutex);
        list.swap(jobs().list);
    }
    for (auto& job : list) job->thread.join();
}

} // namespace engine

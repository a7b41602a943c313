/*
 * Checks that a thread waiting for a picture decodes others from the queue meanwhile. A fake
 * decoder records which thread handled each path and blocks on "a", and two flags under one mutex
 * fix the order of events, so the result does not hang on timing.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "engine/resources/ImagePrefetch.h"

namespace {

using engine::ImagePrefetch;
using engine::PngReader;

engine::RgbaImage onePixel()
{
    engine::RgbaImage image;
    image.width = image.height = 1;
    image.pixels.assign(4, 9);
    return image;
}

// One decoding thread, busy with "a" until "b" is decoded elsewhere (or its
// taker gives up and waits): the taker of "a" decodes "b" meanwhile, so two
// pictures decode at once on two processors.
TEST(ImagePrefetchTest, ATakerDecodesWhatIsQueuedWhileItsPictureIsDecodedElsewhere)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool aBegun = false, aMayEnd = false;
    std::map<std::string, std::thread::id> decodedOn;
    ImagePrefetch::Setup setup;
    setup.threads = 1;
    setup.decode = [&](const std::string& path) {
        std::unique_lock<std::mutex> lock(mutex);
        decodedOn[path] = std::this_thread::get_id();
        if (path == "a") {
            aBegun = true;
            changed.notify_all();
            // Waiting gives up the mutex, so the taker can enter the decoder for "b" and set the
            // flag.
            changed.wait(lock, [&] { return aMayEnd; });
        } else {
            aMayEnd = true;
            changed.notify_all();
        }
        return PngReader::Result{onePixel(), ""};
    };
    // Lets "a" finish even if the taker decodes nothing, so the test then fails instead of
    // hanging.
    setup.beforeWaiting = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        aMayEnd = true;
        changed.notify_all();
    };
    ImagePrefetch::start({"a", "b", "c"}, setup);
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Makes sure the decoding thread already has "a"; otherwise the taker might decode it
        // itself.
        changed.wait(lock, [&] { return aBegun; });
    }
    EXPECT_TRUE(ImagePrefetch::take("a").has_value());
    EXPECT_TRUE(ImagePrefetch::take("b").has_value());
    EXPECT_TRUE(ImagePrefetch::take("c").has_value());
    ImagePrefetch::clear();
    std::lock_guard<std::mutex> lock(mutex);
    EXPECT_NE(decodedOn["a"], std::this_thread::get_id()) << "the thread decoded the first";
    EXPECT_EQ(decodedOn["b"], std::this_thread::get_id()) << "the taker decoded the next meanwhile";
    EXPECT_EQ(decodedOn.size(), 3u);
}

} // namespace

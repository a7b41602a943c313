#include <gtest/gtest.h>

#include <string>

#include "engine/audio/MixerLibrary.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace {

using engine::SharedLibrary;

// What a library loaded at run time answers when it, or one of its
// functions, is not there: a sentence naming it, never a crash.
TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsToldByName)
{
    std::string why;
    EXPECT_EQ(SharedLibrary::open({"libslidora-nowhere.so.9", "libslidora-nowhere.so"}, "Nowhere", why), nullptr);
    EXPECT_EQ(why.rfind("Nowhere cannot be loaded: ", 0), 0u) << why;
    EXPECT_NE(why.find("libslidora-nowhere.so"), std::string::npos) << why;

    why.clear();
    void* maths = SharedLibrary::open({"libslidora-nowhere.so", "libm.so.6"}, "libm", why);
    ASSERT_NE(maths, nullptr) << why;
    EXPECT_TRUE(why.empty());
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(SharedLibrary::find(maths, "cos", cosine, "libm", why));
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    void (*none)() = nullptr;
    EXPECT_FALSE(SharedLibrary::find(maths, "slidora_no_such_function", none, "libm", why));
    EXPECT_FALSE(SharedLibrary::find(maths, "another_missing_one", none, "libm", why));
    EXPECT_EQ(why, "libm has no slidora_no_such_function") << "the first missing one is told";
}

// The game's binary does not link the sound and text libraries; they load
// on first use with every function the engine calls.
TEST(SharedLibraryTest, TheMixerAndTtfLoadWhenAskedWithAllTheirFunctions)
{
    std::string why;
    const engine::MixerLibrary* mix = engine::MixerLibrary::load(why);
    ASSERT_NE(mix, nullptr) << why;
    EXPECT_NE(mix->Mix_OpenAudio, nullptr);
    EXPECT_NE(mix->Mix_PausedMusic, nullptr);
    EXPECT_EQ(engine::MixerLibrary::load(why), mix) << "loaded once";
    const engine::TtfLibrary* ttf = engine::TtfLibrary::load(why);
    ASSERT_NE(ttf, nullptr) << why;
    EXPECT_NE(ttf->TTF_RenderUTF8_Blended_Wrapped, nullptr);
    EXPECT_EQ(engine::TtfLibrary::load(why), ttf);
    EXPECT_TRUE(why.empty()) << why;
}

} // namespace

#include "common/CommonFunction.h"

#include "common/PrivateUserDefault.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

namespace {

// Reference screens the layouts were designed on, in points.
constexpr float kReferenceShort = 640.f;
constexpr float kReferenceLong = 960.f;
constexpr float kAdjustFactor = 2.f;

float scaleRateForWindow(float width, float height)
{
    // A square window counts as landscape.
    const bool portrait = width < height;
    const float refWidth = portrait ? kReferenceShort : kReferenceLong;
    const float refHeight = portrait ? kReferenceLong : kReferenceShort;
    const float rx = width / refWidth;
    const float ry = height / refHeight;
    return rx > ry ? ry : rx;
}

} // namespace

unsigned int CommonFunction::myEffectPlayWithFile(const char* path)
{
    // Read every time: the title screen's toggle must take effect at once.
    if (!PrivateUserDefault::getSound()) return 0;
    return engine::AudioEngine::getInstance()->playEffect(path ? path : "", false, 1.f, 0.f, 1.f);
}

void CommonFunction::stopBackPlayMusic()
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
}

float CommonFunction::getScaleRate()
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return scaleRateForWindow(win.width, win.height);
}

float CommonFunction::getAdjustRate()
{
    return getScaleRate() * kAdjustFactor;
}

float CommonFunction::getValueOnScale(float value)
{
    return value * getAdjustRate();
}

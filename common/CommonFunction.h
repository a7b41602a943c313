#pragma once

// Helpers every screen shares: sound effects that honour the player's sound
// setting, and the rule that scales lengths designed for a reference screen
// to the current window. Static only; nothing is cached.
class CommonFunction {
public:
    CommonFunction() = delete;

    // The only way the game plays a sound effect. Reads the sound setting on
    // every call; when it is off nothing is played and 0 is returned,
    // otherwise the audio engine's handle for the effect (played once).
    static unsigned int myEffectPlayWithFile(const char* path);
    // Stops the background music, keeping its data loaded.
    static void stopBackPlayMusic();

    // min(W / Rw, H / Rh) for the current window W x H in points, with the
    // reference 640 x 960 when W < H, else 960 x 640.
    static float getScaleRate();
    // Twice the scale rate.
    static float getAdjustRate();
    // `value` reference points as points on the current window.
    static float getValueOnScale(float value);
};

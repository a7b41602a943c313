#pragma once

// The game's only door to the app's Java side: the activity that shows the
// icon, splash and wall ads, the more-apps screen and the Twitter share
// screen. Every operation is fire-and-forget; a failure is only logged (tag
// "NativeInterface") and the game carries on.
//
// The activity class (ACTIVITY_CLASS_PATH, a build setting) must provide these
// public static methods, all returning void:
//   launchTwitter(String)   "(Ljava/lang/String;)V"  post the share text
//   showIconAd(int)         "(I)V"                   icon ads for a code
//   showAdSplash(int)       "(I)V"                   a splash ad for a code
//   showApplipromotion()    "()V"                    the more-apps screen
//   showAdImobileWall()     "()V"                    the wall ad
// The calls are synchronous and made on the calling (game) thread.
//
// Where there is no Java VM (the desktop runner, headless runs, tests) no call
// reaches Java and none logs a failure: each operation, hooks included, writes
// one debug line "name(args)" under the same tag and is kept in
// NativeCallRecord, so a run's log and its tests see the calls in order.
class NativeInterface {
public:
    NativeInterface() = delete;

    // Hooks that have no effect on Android.
    static void attachIconAd();
    static void confirmNeedToDisplayAd();
    static void leaderBoard();

    // Whether ad headers are shown: always.
    static bool getNeedToDisplayAd();

    // Icon ads: 0 hide (a screen with ads is left, or play starts), 1 title,
    // 2 the ad header of the pause window or clear screen, 3 stage select.
    static void showIconAd(int code);
    // Splash ads: 1 back on the title, 2 after a hard stage above 10,
    // 3 after an easy or normal stage above 10.
    static void showAdSplash(int code);
    static void showAppliPromotion();
    static void showAdImobileWall();
    // `text` is UTF-8; a null text posts nothing.
    static void launchTwitter(const char* text);
};

// The JNI calls behind the operations, exported unmangled. Each looks up the
// activity class and its static void method afresh and calls it.
extern "C" {
void launchTwitterJNI(const char* text);
void showIconAdJNI(int code);
void showAdSplashJNI(int code);
void showApplipromotionJNI();
void showAdImobileWallJNI();
}

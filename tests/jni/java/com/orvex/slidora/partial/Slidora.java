package com.orvex.slidora.partial;

import com.orvex.slidora.test.BridgeLog;

/**
 * An activity that does not hold to the bridge's contract: showAdSplash is missing,
 * showIconAd takes the wrong argument type, and the wall ad throws.
 */
public final class Slidora {
    private Slidora() {}

    public static void launchTwitter(String text) {
        BridgeLog.share(text);
    }

    public static void showIconAd(long code) {
        BridgeLog.record("showIconAd(long) " + code);
    }

    public static void showApplipromotion() {
        BridgeLog.record("showApplipromotion");
    }

    public static void showAdImobileWall() {
        BridgeLog.record("showAdImobileWall");
        throw new IllegalStateException("no wall ad today");
    }
}

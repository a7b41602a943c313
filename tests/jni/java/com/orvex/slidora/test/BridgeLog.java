package com.orvex.slidora.test;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

/** What the activity stand-ins received from the native bridge; the tests read it back over JNI. */
public final class BridgeLog {
    private static final List<String> calls = new ArrayList<>();
    /** The last share text, kept as the very string object the bridge passed. */
    public static String lastText;
    /** The same text, weakly: it clears once nothing (not even a native reference) holds it. */
    public static WeakReference<String> lastTextWeak;
    /** The thread the last call arrived on. */
    public static Thread lastThread;

    private BridgeLog() {}

    public static synchronized void record(String call) {
        calls.add(call);
        lastThread = Thread.currentThread();
    }

    public static synchronized void share(String text) {
        lastText = text;
        lastTextWeak = new WeakReference<>(text);
        record("launchTwitter");
    }

    /** The calls recorded since the last drain, oldest first. */
    public static synchronized String[] drain() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}

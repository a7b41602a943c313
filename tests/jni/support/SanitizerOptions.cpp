// Sanitizer settings for a process that hosts a Java VM. They are read by the
// sanitizer runtime before main; in a build without sanitizers nothing calls them.
//
// The VM handles the fault signals itself (SIGSEGV for implicit null checks
// and safepoint polls, SIGBUS, SIGFPE, SIGILL), so AddressSanitizer must leave
// them to it. LeakSanitizer is told to
// ignore what the VM allocates for itself; no code of ours is suppressed.

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\n";
}

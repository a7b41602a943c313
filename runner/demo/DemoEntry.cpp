// The entry hook used when no game library provides one: the demo.
#include "engine/platform/EntryPoint.h"
#include "runner/demo/DemoApplication.h"

extern "C" __attribute__((weak)) void slidora_main(void*, void*) { runner::createDemoApplication(); }

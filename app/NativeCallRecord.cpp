/*
 * Keeps the latest calls in a deque behind one instance, made on first use without locking.
 */
#include "app/NativeCallRecord.h"

namespace {
NativeCallRecord* g_instance = nullptr;
} // namespace

NativeCallRecord* NativeCallRecord::getInstance()
{
    if (g_instance == nullptr) g_instance = new NativeCallRecord();
    return g_instance;
}

void NativeCallRecord::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void NativeCallRecord::add(std::string call)
{
    // A 257th call drops the first, keeping 256.
    if (calls_.size() == kCapacity) calls_.pop_front();
    calls_.push_back(std::move(call));
}

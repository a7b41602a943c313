/*
 * Creates the shared seed holder on first use, and again after destroyInstance().
 */
#include "puzzle/DealSeed.h"

namespace {
DealSeed* g_instance = nullptr;
} // namespace

DealSeed* DealSeed::getInstance()
{
    if (g_instance == nullptr) g_instance = new DealSeed();
    return g_instance;
}

void DealSeed::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

#pragma once

#include <stdexcept>
#include <string>

// The object a test goes on to use: a null one ends the test with a failure
// that names it (gtest reports the exception) instead of a crash, and the
// compiler knows the pointer is not null past it.
template <class T>
T* required(T* object, const char* what)
{
    if (object == nullptr) throw std::runtime_error(std::string("missing: ") + what);
    return object;
}

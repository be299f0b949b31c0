#pragma once
// Shortens the time limit of every web download while it lives, for the
// tests that wait on servers that never answer; the limits before it come
// back however the test ends.
#include "render/httpget.h"

class ShortHttpLimits
{
public:
    explicit ShortHttpLimits(long totalMs) : m_saved(httpget::DefaultLimits())
    {
        httpget::Limits limits = m_saved;
        limits.totalTimeoutMs = totalMs;
        httpget::SetDefaultLimits(limits);
    }
    ~ShortHttpLimits() { httpget::SetDefaultLimits(m_saved); }
    ShortHttpLimits(const ShortHttpLimits&) = delete;
    ShortHttpLimits& operator=(const ShortHttpLimits&) = delete;

private:
    httpget::Limits m_saved;
};

#pragma once
// While a CPaintScope lives on a thread, that thread is painting a page for
// the screen: what would have to wait for the network (a picture given by a
// web address) draws what it has now and is fetched in the background.
class CPaintScope
{
public:
    CPaintScope();
    ~CPaintScope();
    CPaintScope(const CPaintScope&) = delete;
    CPaintScope& operator=(const CPaintScope&) = delete;

    // True on a thread that is inside at least one scope.
    static bool Active();
};

// Holds a thread to the rule painting follows without painting: a sheet and
// its OK take what has arrived and never wait for the network.
class CNoWaitScope : public CPaintScope
{
};

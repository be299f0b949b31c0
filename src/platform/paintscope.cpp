/*
 * Counts open scopes per thread, so ending an inner one leaves the outer active.
 */
#include "platform/paintscope.h"

namespace {

thread_local int t_depth = 0;

} // namespace

CPaintScope::CPaintScope() { ++t_depth; }

CPaintScope::~CPaintScope() { --t_depth; }

bool CPaintScope::Active() { return t_depth > 0; }

#pragma once
// The module loader lives in the platform layer, where the compound-file and
// network layers load their modules too.
#include "platform/loadablemodule.h"

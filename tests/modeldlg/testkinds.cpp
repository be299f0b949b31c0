/*
 * Defines the runtime class data that the test kinds declare.
 */
#include "testkinds.h"

IMPLEMENT_SERIAL(TestBox, CWebBase, 1)
IMPLEMENT_DYNAMIC(CWebBookmark, CWebBase)
IMPLEMENT_DYNAMIC(CWebFilePublisher, CWebBase)

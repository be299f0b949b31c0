/*
 * Cross-casts a page object to its container interface; null input gives null.
 */
#include "canvas/pagecontainer.h"

#include "model/webbase.h"

CPageContainer* AsContainer(CWebBase* obj) { return dynamic_cast<CPageContainer*>(obj); }

const CPageContainer* AsContainer(const CWebBase* obj) { return dynamic_cast<const CPageContainer*>(obj); }

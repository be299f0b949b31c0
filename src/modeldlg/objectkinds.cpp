/*
 * Climbs the runtime class chain from the object's own class to its root, comparing names; a null
 * object matches nothing.
 */
#include "modeldlg/objectkinds.h"

#include <cstring>

#include "platform/object.h"

bool IsObjectOfClass(const CObject* object, const char* className)
{
    if (!object)
        return false;
    for (const CRuntimeClass* cls = object->GetRuntimeClass(); cls; cls = cls->m_pBaseClass)
        if (std::strcmp(cls->m_lpszClassName, className) == 0)
            return true;
    return false;
}

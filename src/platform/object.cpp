/*
 * Kind tests climb the base links from an object's own descriptor, while lookups by name go
 * through a registry filled by static registration objects. A descriptor found by name then makes
 * instances through its creation function. The registry keeps pointers to descriptors, so these
 * must outlive its use.
 */
#include "platform/object.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// The by-name registry. A function-local static, so that registrations made
// by static objects in any library run after it exists, whatever the order
// in which translation units are initialised.
std::unordered_map<std::string, const CRuntimeClass*>& registry()
{
    static std::unordered_map<std::string, const CRuntimeClass*> classes;
    return classes;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (base == nullptr)
        return false;
    // Starts at this class, so a class counts as derived from itself; descriptors are compared by
    // address, not name.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
        if (c == base)
            return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    auto& classes = registry();
    auto it = classes.find(name);
    return it == classes.end() ? nullptr : it->second;
}

CClassRegistration::CClassRegistration(const CRuntimeClass* cls)
{
    if (cls == nullptr || cls->m_lpszClassName == nullptr)
        return;
    auto [it, inserted] = registry().emplace(cls->m_lpszClassName, cls);
    // Registering the same descriptor again is silent; only a different one under a taken name is
    // reported.
    if (!inserted && it->second != cls)
        std::fprintf(stderr, "veltrano: class \"%s\" registered twice; the first registration is kept\n",
                     cls->m_lpszClassName);
}

// The null base ends the walk in IsDerivedFrom.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

bool CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

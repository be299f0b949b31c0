#pragma once
// Runtime classes: creation by class name, schema numbers and kind tests.
#include <string>

#include "platform/wintypes.h"

class CArchive;
class CObject;

struct CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;                    // 0xFFFF for classes that are not serializable
    CObject* (*m_pfnCreateObject)();   // null for classes that cannot be created by name
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // The serializable class registered under this exact name, or null.
    static const CRuntimeClass* FromName(const char* name);
};

// Adds a class to the by-name registry; used by IMPLEMENT_SERIAL.
struct CClassRegistration
{
    explicit CClassRegistration(const CRuntimeClass* cls);
};

class CObject
{
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const;

    static const CRuntimeClass classCObject;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                 \
public:                                                             \
    static const CRuntimeClass class##class_name;                   \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                               \
    DECLARE_DYNAMIC(class_name)                                     \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, schema, pfn)                       \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name),       \
                                                          schema, pfn, RUNTIME_CLASS(base_class_name)}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                        \
    CObject* class_name::CreateObject() { return new class_name; }              \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// Serializable and creatable by name; registered so archives can rebuild it.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                  \
    CObject* class_name::CreateObject() { return new class_name; }              \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, wSchema, class_name::CreateObject) \
    static const CClassRegistration s_register_##class_name(RUNTIME_CLASS(class_name));

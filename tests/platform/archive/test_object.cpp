// Runtime classes and the by-name registry.
#include <gtest/gtest.h>

#include <memory>

#include "platform/archive.h"
#include "test_classes.h"

// A name must match exactly, including case and trailing spaces, and null or empty names give
// null. CTestDynCreate can be created through its runtime class but is still not found, because
// the lookup covers serializable classes only.
TEST(RuntimeClass, FromNameIsExactAndOnlyKnowsSerialClasses)
{
    EXPECT_EQ(CRuntimeClass::FromName("CTestItem"), RUNTIME_CLASS(CTestItem));
    EXPECT_EQ(CRuntimeClass::FromName("CVeltranoDoc"), RUNTIME_CLASS(CVeltranoDoc));
    EXPECT_EQ(CRuntimeClass::FromName("ctestitem"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CTestItem "), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(""), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CTestDynCreate"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CTestDynamic"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), nullptr);
}

TEST(RuntimeClass, ClassInAStaticLibraryIsRegistered)
{
    // The class is looked up by name and not with RUNTIME_CLASS, so this code makes no reference
    // to it. A linker may drop unreferenced objects of a static library, and the registration
    // would go with them.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CRegisteredInLibrary");
    // Stops here on null, since cls is dereferenced next.
    ASSERT_NE(cls, nullptr);
    std::unique_ptr<CObject> o(cls->CreateObject());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetRuntimeClass(), cls);
    EXPECT_TRUE(o->IsSerializable());

    // And it reads from an archive by name.
    auto bytes = Concat({ClassRecord("CRegisteredInLibrary"), Bytes({9, 0, 0, 0})});
    CMemFile f(bytes);
    CArchive ar(&f, CArchive::load);
    std::unique_ptr<CObject> read(ar.ReadObject());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRuntimeClass(), cls);
}

// Derivation includes the class itself, runs only from derived to base, and is false for a null
// base.
TEST(RuntimeClass, DerivationAndCreation)
{
    EXPECT_TRUE(RUNTIME_CLASS(CTestDerivedItem)->IsDerivedFrom(RUNTIME_CLASS(CTestItem)));
    EXPECT_TRUE(RUNTIME_CLASS(CTestDerivedItem)->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    EXPECT_TRUE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(RUNTIME_CLASS(CTestItem)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(RUNTIME_CLASS(CTestDerivedItem)));
    EXPECT_FALSE(RUNTIME_CLASS(CTestItem)->IsDerivedFrom(nullptr));

    std::unique_ptr<CObject> d(RUNTIME_CLASS(CTestDerivedItem)->CreateObject());
    ASSERT_NE(d, nullptr);
    // The new object reports the class it was created from, not its base.
    EXPECT_EQ(d->GetRuntimeClass(), RUNTIME_CLASS(CTestDerivedItem));
    EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(CTestItem)));
    EXPECT_FALSE(d->IsKindOf(RUNTIME_CLASS(CTestOther)));
    EXPECT_TRUE(d->IsSerializable());

    std::unique_ptr<CObject> dc(RUNTIME_CLASS(CTestDynCreate)->CreateObject());
    ASSERT_NE(dc, nullptr);
    // Being creatable does not imply being serializable.
    EXPECT_FALSE(dc->IsSerializable());
    // A class without creation support gives null instead of throwing.
    EXPECT_EQ(RUNTIME_CLASS(CTestDynamic)->CreateObject(), nullptr);
    CTestDynamic dyn;
    EXPECT_TRUE(dyn.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(RUNTIME_CLASS(CTestSchemaOne)->m_lpszClassName, "CTestSchemaOne");
    EXPECT_EQ(RUNTIME_CLASS(CTestSchemaOne)->m_wSchema, 1u);
    EXPECT_EQ(RUNTIME_CLASS(CTestItem)->m_nObjectSize, int(sizeof(CTestItem)));
}

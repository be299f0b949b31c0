/*
 * Gives the document tests a page object that records what is done to it, classes to use for page
 * kinds that are not registered, a writer for hand-made archive bytes and a temporary home folder.
 * Serialize and SerializeEmbeddedFile both move m_image, so a test can follow a single path
 * through a normal save and through a template. MakeKind looks a class up by name at run time and
 * registers a substitute when the lookup fails; from then on the ordinary lookup finds it.
 */
#include "testobjects.h"

#include <QFile>
#include <map>
#include <memory>
#include <stdexcept>

#include "platform/cp1252.h"
#include "platform/paths.h"

IMPLEMENT_SERIAL(CDocTestObject, CWebBase, 0)

void CDocTestObject::Serialize(CArchive& ar)
{
    CWebBase::Serialize(ar);
    if (ar.IsStoring()) {
        // The base record is already in the archive when this throws, so the save breaks off with
        // a partly written object.
        if (m_throwOnStore)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar << m_image;
    } else {
        ar >> m_image;
        // A record the reader refuses, as one past a count limit is.
        if (m_image == kUnreadableImage)
            throw CArchiveException(CArchiveException::badIndex, ar.m_strFileName, "This record cannot be read.");
    }
}

void CDocTestObject::Draw(QPainter*)
{
    if (m_log)
        m_log->push_back("draw " + GetName().str());
}

void CDocTestObject::DrawHandles(QPainter*, int state)
{
    if (m_log)
        m_log->push_back("handles " + GetName().str());
}

void CDocTestObject::SerializeEmbeddedFile(CArchive& ar)
{
    if (ar.IsStoring()) {
        GetDocument()->WriteEmbeddedFile(ar, m_image);
        return;
    }
    // Noted before the version test, so a test can see the version even of a template too old to
    // hold a record here.
    m_embeddedVersion = GetFileVersion();
    // Templates older than 800 carry no record for this object.
    if (GetFileVersion() >= 800)
        m_image = GetDocument()->ReadEmbeddedFile(ar);
}

void CDocTestObject::GetGeneratedFileNames(CStringArray& names) const
{
    if (!m_generated.IsEmpty())
        names.Add(m_generated);
}

void CDocTestObject::ForEachImagePath(const std::function<void(CString&)>& visit)
{
    visit(m_image);
}

namespace {

// One stand-in class per kind name; each needs its own creation function.
template <int N>
class StandIn : public CDocTestObject
{
public:
    static CRuntimeClass s_class;
    static CObject* Create() { return new StandIn<N>; }
    const CRuntimeClass* GetRuntimeClass() const override { return &s_class; }
};
template <int N>
CRuntimeClass StandIn<N>::s_class{nullptr, sizeof(StandIn<N>), 0, &StandIn<N>::Create,
                                  RUNTIME_CLASS(CDocTestObject)};

template <int N>
const CRuntimeClass* RegisterStandIn(const char* name)
{
    // The class has a null name until this line, so the name has to be set before the registration
    // below. That static is built once per N, and a repeated call does not register the class
    // again.
    StandIn<N>::s_class.m_lpszClassName = name;
    static CClassRegistration registration(&StandIn<N>::s_class);
    return &StandIn<N>::s_class;
}

} // namespace

CWebBase* MakeKind(const char* className, bool* standIn)
{
    static std::map<std::string, const CRuntimeClass*> standIns;
    const CRuntimeClass* cls = CRuntimeClass::FromName(className);
    if (cls == nullptr) {
        const std::string name = className;
        if (name == "CWebForm")
            cls = RegisterStandIn<1>("CWebForm");
        else if (name == "CWebLayer")
            cls = RegisterStandIn<2>("CWebLayer");
        else if (name == "CWebBookmark")
            cls = RegisterStandIn<3>("CWebBookmark");
        else
            throw std::invalid_argument("no stand-in for " + name);
        // Later calls find the class through FromName and skip this branch, so this map is what
        // still tells a substitute from a real kind.
        standIns[name] = cls;
    }
    if (standIn)
        *standIn = standIns.count(className) && standIns[className] == cls;
    return static_cast<CWebBase*>(cls->CreateObject());
}

ByteBuilder& ByteBuilder::str(const std::string& s)
{
    // 254 bytes give the prefix FE, 255 give FF FF 00, and 65534 (0xFFFE) already takes the long
    // form FF FF FF FE FF 00 00.
    if (s.size() < 255)
        u8(uint8_t(s.size()));
    else if (s.size() < 0xFFFE)
        u8(0xFF).u16(uint16_t(s.size()));
    else
        u8(0xFF).u16(0xFFFF).u32(uint32_t(s.size()));
    return raw(s);
}

ScopedHome::ScopedHome()
{
    // Kept apart from the value because qgetenv returns an empty array both for an unset variable
    // and for an empty one.
    m_hadPrevious = qEnvironmentVariableIsSet("VELTRANO_HOME");
    m_previous = qgetenv("VELTRANO_HOME");
    qputenv("VELTRANO_HOME", m_dir.path().toUtf8());
    CVeltranoDoc::SetDocumentsFolder(CString());
}

ScopedHome::~ScopedHome()
{
    // This runs before m_dir is destroyed, so the variable stops naming the folder before the
    // folder is removed.
    if (m_hadPrevious)
        qputenv("VELTRANO_HOME", m_previous);
    else
        qunsetenv("VELTRANO_HOME");
    CVeltranoDoc::SetDocumentsFolder(CString());
}

QString ScopedHome::QPath(const char* relative) const
{
    return m_dir.path() + "/" + QString::fromUtf8(relative);
}

CString ScopedHome::Path(const char* relative) const
{
    return fromQString(QPath(relative));
}

std::vector<uint8_t> ReadBytes(const CString& path)
{
    QFile f(paths::ToDiskPath(path));
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    return {b.begin(), b.end()};
}

void WriteBytes(const CString& path, const std::vector<uint8_t>& bytes)
{
    QFile f(paths::ToDiskPath(path));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write test file");
    f.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

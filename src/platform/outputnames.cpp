#include "platform/outputnames.h"

#include <QDir>
#include <algorithm>
#include <unordered_map>

#include "platform/file.h"
#include "platform/paths.h"

namespace {

struct Holder
{
    std::string key;
    CString name; // as first spelled
};

// The registered names are compared in their disk form: the UTF-8 name
// paths::DiskNameUtf8 gives, ASCII letters lower-cased.
struct RegisterState
{
    int depth = 0;
    std::unordered_map<std::string, Holder> holders; // disk form -> its content
    // key, a zero byte, the disk form of the name asked for -> the answer given
    std::unordered_map<std::string, CString> answers;
    // disk form -> the next N to try
    std::unordered_map<std::string, int> nextNumber;
};

thread_local RegisterState tNames;

std::string Lower(const CString& text) { return CString(text).MakeLower().str(); }

// The name as the disk spells it, so every spelling of one file is one
// name: "&#367;", "&#x16F;" and "&#0367;" are all "\u016f" there.
std::string DiskForm(const CString& name)
{
    std::string form = paths::DiskNameUtf8(name);
    for (char& ch : form)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return form;
}

} // namespace

COutputNames::Run::Run() { ++tNames.depth; }

COutputNames::Run::~Run()
{
    if (--tNames.depth == 0)
        tNames = RegisterState();
}

bool COutputNames::IsOpen() { return tNames.depth > 0; }

bool COutputNames::IsTaken(const CString& name)
{
    return tNames.depth > 0 && tNames.holders.count(DiskForm(name)) > 0;
}

bool COutputNames::TryClaim(const CString& name, const std::string& key)
{
    RegisterState& s = tNames;
    if (s.depth == 0 || name.IsEmpty())
        return true;
    const auto [held, added] = s.holders.try_emplace(DiskForm(name), Holder{key, name});
    return added || held->second.key == key;
}

CString COutputNames::Claim(const CString& asked, const std::string& key)
{
    // Whatever is asked, the name written fits the file system.
    const CString name = paths::FitFileName(asked);
    RegisterState& s = tNames;
    if (s.depth == 0 || name.IsEmpty())
        return name;
    const std::string form = DiskForm(name);
    std::string answerKey = key;
    answerKey += '\0';
    answerKey += form;
    if (const auto known = s.answers.find(answerKey); known != s.answers.end())
        return known->second;

    CString answer;
    const auto [held, added] = s.holders.try_emplace(form, Holder{key, name});
    if (added || held->second.key == key) {
        answer = held->second.name;
    } else {
        // Taken by other content: the first free numbered name. The number
        // goes on from where the last clash of this name stopped, so n
        // clashes of one name cost n claims, not n squared.
        int& next = s.nextNumber[form];
        next = std::max(next, 2);
        for (;; ++next) {
            const CString candidate = paths::FitFileName(name, CString::Formatted("_%d", next));
            const auto [slot, free] = s.holders.try_emplace(DiskForm(candidate), Holder{key, candidate});
            if (free || slot->second.key == key) {
                answer = slot->second.name;
                ++next;
                break;
            }
        }
    }
    s.answers.emplace(std::move(answerKey), answer);
    return answer;
}

namespace outputnames {

std::string CopyKey(const CString& sourcePath)
{
    return "copy:" + QDir::cleanPath(paths::ToDiskPath(sourcePath)).toStdString();
}

CString CopyName(const CString& sourcePath)
{
    const CString name = paths::BareFileName(sourcePath);
    if (name.IsEmpty())
        return name;
    return COutputNames::Claim(name, CopyKey(sourcePath));
}

CString SupportName(const CString& name) { return COutputNames::Claim(name, "support:" + Lower(name)); }

CString DrawnName(const void* owner, const char* role, const CString& storedName)
{
    return COutputNames::Claim(storedName, CString::Formatted("drawn:%p:%s", owner, role).str());
}

CString Address(const CString& name)
{
    CString out;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char ch = name[i];
        // A reference the disk spells as its character is asked for by that
        // character's UTF-8 bytes, which reads the same in an attribute, a
        // style sheet and a script.
        if (const int length = paths::DiskReferenceLength(name, i)) {
            for (unsigned char byte : paths::DiskNameUtf8(name.Mid(i, length)))
                out += CString::Formatted("%%%02X", byte);
            i += length - 1;
            continue;
        }
        if (ch == '%')
            out += "%25";
        else if (ch == '#')
            out += "%23";
        else if (ch == '?')
            out += "%3F";
        else
            out += ch;
    }
    return out;
}

} // namespace outputnames

bool CopyIntoOutputFolder(const CString& source, const CString& folder, CString* error)
{
    const CString name = outputnames::CopyName(source);
    if (name.IsEmpty()) {
        if (error)
            *error = "it has no usable file name.";
        return false;
    }
    return CopyFileOverwriting(source, paths::Join(folder, name), error);
}

/*
 * Keeps an INI file in memory as an ordered list of sections and answers lookups from that list
 * without going to the disk. Open reads the bytes and Parse splits them into lines and undoes the
 * escapes; a changing call edits the list, then Save writes all of it back through Serialize. The
 * mutex is not recursive: public methods take it, directly or through the method they call, while
 * FindSection, Parse, Serialize and Save expect it to be held already. AppProfile and
 * CounterProfile hand out the two process-wide stores, both opened through StoreAt.
 */
#include "platform/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <climits>
#include <cstdint>

#include "platform/userfolders.h"

namespace {

// Which piece of a line is being escaped; it decides what Escape guards beyond the backslash, line
// breaks and NUL.
enum class Part { Section, Name, Data };

char LowerAscii(char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; }

// Only A to Z fold, so a byte such as 0xC9 matches nothing but itself, whatever the locale.
bool SameName(const CString& a, const CString& b)
{
    const std::string& x = a.str();
    const std::string& y = b.str();
    if (x.size() != y.size())
        return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (LowerAscii(x[i]) != LowerAscii(y[i]))
            return false;
    }
    return true;
}

// Makes the text fit on one line that Parse can split again. Unescape undoes exactly this, so the
// two must change together.
std::string Escape(const std::string& text, Part part)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        switch (ch) {
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\0': out += "\\0"; continue;
        default: break;
        }
        // An '=' would end a name early, and a leading '[', ';' or '#' would turn the line into a
        // header or a comment, so the name a=b is written as a\=b. Data needs neither guard,
        // because the line is split at its first unescaped '='.
        const bool special = (part == Part::Name && (ch == '=' || (i == 0 && (ch == '[' || ch == ';' || ch == '#')))) ||
                             (part == Part::Section && ch == ']');
        if (special)
            out += '\\';
        out += ch;
    }
    return out;
}

// A backslash yields the character after it, except that n, r and 0 become line feed, carriage
// return and NUL. A lone backslash at the very end is kept as it is.
std::string Unescape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : next == '0' ? '\0' : next;
    }
    return out;
}

// Index of the first '=' that is not escaped, or npos.
size_t FindAssignment(std::string_view line)
{
    // Skipping the character after a backslash steps over escaped signs: in a\=b=c the '=' at
    // index 2 is passed and 4 is returned.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

// "-12px" gives -12, "px" gives 0 and "99999999999" gives INT_MAX.
int ParseLeadingInt(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    int64_t value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // The cap is one above INT_MAX so that -2147483648 still comes out exactly. It also keeps
        // the next multiplication by ten well inside 64 bits.
        if (value > int64_t(INT_MAX) + 1)
            value = int64_t(INT_MAX) + 1;   // saturate; clamped below
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

void ProfileStore::Open(const QString& filePath)
{
    std::lock_guard lock(m_mutex);
    m_path = filePath;
    // The old contents go before the file is tried, so a file that cannot be opened leaves an
    // empty store, not the values of the previous one.
    m_sections.clear();
    m_error.clear();
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        Parse(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
    }
}

// FilePath has released the lock by the time Open takes it, since the argument is worked out
// first.
void ProfileStore::Reload() { Open(FilePath()); }

QString ProfileStore::FilePath() const
{
    std::lock_guard lock(m_mutex);
    return m_path;
}

QString ProfileStore::LastError() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

// The pointer leads into m_sections, where adding or erasing a section can invalidate it, so it
// must not outlive the lock held for the search.
ProfileStore::Section* ProfileStore::FindSection(const CString& name)
{
    for (Section& section : m_sections) {
        if (SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

// Shares the search above; the cast leads to no write, because that overload only reads.
const ProfileStore::Section* ProfileStore::FindSection(const CString& name) const
{
    return const_cast<ProfileStore*>(this)->FindSection(name);
}

// Fills m_sections, which Open has just emptied. Blank and comment lines are not stored, so the
// next Save writes the file without them. Value lines ahead of the first section header are
// dropped.
void ProfileStore::Parse(const std::string& bytes)
{
    Section* current = nullptr;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string_view line(bytes.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')   // a file edited on Windows
            line.remove_suffix(1);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        // A line that starts with '[' but does not end with ']' is no header and goes on to be
        // tried as a value.
        if (line[0] == '[' && line.size() >= 2 && line.back() == ']') {
            const CString name(Unescape(line.substr(1, line.size() - 2)));
            // A section that appears twice is merged into its first occurrence, which keeps
            // section names unique in the list.
            current = FindSection(name);
            if (!current) {
                m_sections.push_back({name, {}});
                // Adding may move the sections in memory, so the pointer is taken only afterwards.
                current = &m_sections.back();
            }
            continue;
        }
        const size_t eq = FindAssignment(line);
        if (!current || eq == std::string_view::npos)
            continue;
        const CString name(Unescape(line.substr(0, eq)));
        const CString data(Unescape(line.substr(eq + 1)));
        bool replaced = false;
        // For a repeated name the last data wins, while position and spelling stay those of the
        // first: A=1 followed by a=2 leaves A=2.
        for (Value& value : current->values) {
            if (SameName(value.first, name)) {
                value.second = data;
                replaced = true;
                break;
            }
        }
        if (!replaced)
            current->values.emplace_back(name, data);
    }
}

std::string ProfileStore::Serialize() const
{
    std::string out;
    for (const Section& section : m_sections) {
        // The blank line between sections is for the reader only; Parse skips it.
        if (!out.empty())
            out += '\n';
        out += '[' + Escape(section.name.str(), Part::Section) + "]\n";
        for (const Value& value : section.values)
            out += Escape(value.first.str(), Part::Name) + '=' + Escape(value.second.str(), Part::Data) + '\n';
    }
    return out;
}

bool ProfileStore::Save()
{
    m_error.clear();
    if (m_path.isEmpty()) {
        m_error = QStringLiteral("The settings store has no file.");
        return false;
    }
    // The result is not checked here: if the folder is still missing, opening the file fails and
    // is reported below.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    const std::string bytes = Serialize();
    // The existing file stays in place until commit succeeds. After an earlier failure QSaveFile
    // discards its temporary file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        m_error = QStringLiteral("Could not save the settings file %1: %2").arg(m_path, file.errorString());
        return false;
    }
    return true;
}

int ProfileStore::GetProfileInt(const CString& section, const CString& entry, int def) const
{
    std::lock_guard lock(m_mutex);
    if (const Section* s = FindSection(section)) {
        for (const Value& value : s->values) {
            if (SameName(value.first, entry))
                return ParseLeadingInt(value.second.str());
        }
    }
    return def;
}

CString ProfileStore::GetProfileString(const CString& section, const CString& entry, const CString& def) const
{
    std::lock_guard lock(m_mutex);
    if (const Section* s = FindSection(section)) {
        for (const Value& value : s->values) {
            if (SameName(value.first, entry))
                return value.second;
        }
    }
    return def;
}

bool ProfileStore::HasValue(const CString& section, const CString& entry) const
{
    std::lock_guard lock(m_mutex);
    if (const Section* s = FindSection(section)) {
        for (const Value& value : s->values) {
            if (SameName(value.first, entry))
                return true;
        }
    }
    return false;
}

bool ProfileStore::WriteProfileInt(const CString& section, const CString& entry, int value)
{
    const CString text = CString::Formatted("%d", value);
    return WriteValue(section, entry, &text);
}

bool ProfileStore::WriteProfileString(const CString& section, const CString& entry, const char* value)
{
    // No lock may be held here, since both DeleteValue and WriteValue take it themselves.
    if (!value)
        return DeleteValue(section, entry);
    const CString text(value);
    return WriteValue(section, entry, &text);
}

bool ProfileStore::WriteValue(const CString& section, const CString& entry, const CString* value)
{
    // This has to come before the lock: DeleteValue takes the same mutex, and one thread must not
    // lock it twice.
    if (!value)
        return DeleteValue(section, entry);
    std::lock_guard lock(m_mutex);
    Section* s = FindSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    bool found = false;
    // New data goes into the existing slot, so the entry keeps its place and spelling; an unknown
    // name is appended at the end.
    for (Value& v : s->values) {
        if (SameName(v.first, entry)) {
            // The same value again leaves the file as it is (the program
            // writes its version on every start).
            if (v.second == *value && QFileInfo::exists(m_path))
                return true;
            v.second = *value;
            found = true;
            break;
        }
    }
    if (!found)
        s->values.emplace_back(entry, *value);
    return Save();
}

// Removing the last value leaves the section itself, so HasSection still gives true and its header
// is still written.
bool ProfileStore::DeleteValue(const CString& section, const CString& entry)
{
    std::lock_guard lock(m_mutex);
    Section* s = FindSection(section);
    if (!s)
        return false;
    for (auto it = s->values.begin(); it != s->values.end(); ++it) {
        if (SameName(it->first, entry)) {
            s->values.erase(it);
            return Save();
        }
    }
    return false;
}

bool ProfileStore::DeleteSection(const CString& section)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_sections.begin(); it != m_sections.end(); ++it) {
        if (SameName(it->name, section)) {
            m_sections.erase(it);
            return Save();
        }
    }
    return false;
}

// The result is a copy, so the caller can walk it while writing to the store.
std::vector<ProfileStore::Value> ProfileStore::EnumValues(const CString& section) const
{
    std::lock_guard lock(m_mutex);
    const Section* s = FindSection(section);
    return s ? s->values : std::vector<Value>();
}

bool ProfileStore::HasSection(const CString& section) const
{
    std::lock_guard lock(m_mutex);
    return FindSection(section) != nullptr;
}

std::vector<CString> ProfileStore::EnumSections() const
{
    std::lock_guard lock(m_mutex);
    std::vector<CString> names;
    for (const Section& section : m_sections)
        names.push_back(section.name);
    return names;
}

namespace {

// A process-wide store kept at <config folder>/<fileName>, re-opened when the
// config folder moved (a test changed VELTRANO_HOME).
ProfileStore& StoreAt(ProfileStore& store, const QString& fileName)
{
    // One mutex serves both stores and makes comparing the path and opening the file a single
    // step, so two threads cannot both open a store at first use.
    static std::mutex openMutex;
    std::lock_guard lock(openMutex);
    const QString path = userfolders::ConfigFolder() + QLatin1Char('/') + fileName;
    // A new store has an empty path, so this test also brings about the first read.
    if (store.FilePath() != path)
        store.Open(path);
    return store;
}

} // namespace

// The store lives until the process ends, so the reference stays valid, but a moved config folder
// is noticed only when this function is called again.
ProfileStore& AppProfile()
{
    static ProfileStore store;
    return StoreAt(store, QStringLiteral("Veltrano 9.ini"));
}

ProfileStore& CounterProfile()
{
    static ProfileStore store;
    return StoreAt(store, QStringLiteral("veltrano.ini"));
}

#include "platform/compoundfile.h"

#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <cstring>
#include <mutex>

#include "platform/compoundfile/gsfstore.h"
#include "platform/loadablemodule.h"

namespace compoundfile {
namespace {

using store::ValidName;

// A file this large is not a page; refusing it keeps memory bounded.
constexpr qint64 kMaxFileSize = qint64(1) << 30;

const uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The module that reads and writes compound files (libgsf behind it),
// loaded on the first read or write.
struct Store
{
    store::ReadFunction read = nullptr;
    store::WriteFunction write = nullptr;
};

// The module's entry points, loaded once; null when the module cannot be
// loaded, with *error saying so. A failed load is tried again next time.
const Store* LoadStore(QString* error)
{
    static std::mutex lock;
    static Store loaded;
    std::lock_guard<std::mutex> guard(lock);
    if (loaded.read && loaded.write)
        return &loaded;
    QString why;
    auto read = reinterpret_cast<store::ReadFunction>(modules::Resolve(store::kModule, store::kReadSymbol, &why));
    auto write = read ? reinterpret_cast<store::WriteFunction>(modules::Resolve(store::kModule, store::kWriteSymbol, &why))
                      : nullptr;
    if (!read || !write) {
        if (error)
            *error = QStringLiteral("Pages cannot be read or saved: %1").arg(why);
        return nullptr;
    }
    loaded = Store{read, write};
    return &loaded;
}

// The name an entry takes when its own cannot be written: the separators
// the format forbids become '_', an empty name becomes "Unnamed", and a
// number is added until no other entry of the storage has it.
QString FreeName(const QString& name, const QSet<QString>& taken)
{
    QString base = name;
    for (QChar& ch : base) {
        if (ch == u'/' || ch == u'\\' || ch == u':' || ch == u'!')
            ch = u'_';
    }
    if (base.isEmpty())
        base = QStringLiteral("Unnamed");
    base.truncate(31);
    if (!taken.contains(base.toCaseFolded()))
        return base;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" %1").arg(n);
        const QString candidate = base.left(31 - suffix.size()) + suffix;
        if (!taken.contains(candidate.toCaseFolded()))
            return candidate;
    }
}

// Renames, in place, every entry whose name the writer would refuse, so that
// whatever the reader keeps saves again. The first entry to hold a name
// keeps it; at the root "Contents" belongs to the page.
void RepairNames(std::vector<Entry>& entries, bool root, const QString& prefix, std::vector<QString>& log)
{
    QSet<QString> taken;
    if (root)
        taken.insert(QString::fromLatin1(kContentsStream).toCaseFolded());
    std::vector<bool> keeps(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString key = entries[i].name.toCaseFolded();
        if (ValidName(entries[i].name) && !taken.contains(key)) {
            taken.insert(key);
            keeps[i] = true;
        }
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        if (!keeps[i]) {
            const QString fresh = FreeName(entry.name, taken);
            taken.insert(fresh.toCaseFolded());
            log.push_back(QStringLiteral("\"%1%2\" -> \"%1%3\"").arg(prefix, entry.name, fresh));
            entry.name = fresh;
        }
        if (entry.isStorage)
            RepairNames(entry.children, false, prefix + entry.name + u'/', log);
    }
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

void RepairStorageNames(std::vector<Entry>& entries, std::vector<QString>* log)
{
    std::vector<QString> lines;
    RepairNames(entries, false, QString(), lines);
    if (log)
        log->insert(log->end(), lines.begin(), lines.end());
}

bool HasSignature(const uint8_t* data, size_t size)
{
    return data && size >= sizeof(kSignature) && std::memcmp(data, kSignature, sizeof(kSignature)) == 0;
}

ReadResult ReadBytes(const std::vector<uint8_t>& bytes, Document& out, QString* error)
{
    out = Document();
    if (!HasSignature(bytes.data(), bytes.size()))
        return ReadResult::NotCompound;
    const Store* store = LoadStore(error);
    if (!store)
        return ReadResult::Error;
    const auto result = static_cast<ReadResult>(store->read(bytes.data(), bytes.size(), &out, error));
    if (result == ReadResult::Ok)
        RepairNames(out.others, true, QString(), out.renamed);
    return result;
}

ReadResult Read(const QString& path, Document& out, QString* error)
{
    out = Document();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("Could not open %1: %2").arg(path, file.errorString()));
        return ReadResult::Error;
    }
    if (file.size() > kMaxFileSize) {
        SetError(error, QStringLiteral("%1 is too large to be a page.").arg(path));
        return ReadResult::Error;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        SetError(error, QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        return ReadResult::Error;
    }
    const std::vector<uint8_t> bytes(data.begin(), data.end());
    return ReadBytes(bytes, out, error);
}

bool WriteBytes(const Document& doc, std::vector<uint8_t>& out, QString* error)
{
    out.clear();
    const Store* store = LoadStore(error);
    return store && store->write(&doc, &out, error);
}

bool Write(const QString& path, const Document& doc, QString* error)
{
    std::vector<uint8_t> bytes;
    if (!WriteBytes(doc, bytes, error))
        return false;
    // QSaveFile writes a temporary file beside the target and renames it
    // over the target only once everything is on disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        SetError(error, QStringLiteral("Could not save %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

} // namespace compoundfile

/*
 * Checks the reading and writing of compound files, the container format that keeps a tree of
 * named storages and streams in one file. A sample document goes through Write and comes back
 * through the module's own Read and through Python's olefile, so an error made alike in both
 * directions still shows. Further tests feed in damaged bytes, saves that must fail and files with
 * names the format forbids. The root stream "Contents" is kept apart from the other entries in
 * Document, which is why it is compared separately. The tests need python3 with olefile and the
 * test data folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/compoundfile.h"

using namespace compoundfile;

namespace {

// Repeatable bytes: seed 1 starts 1, 132, 7. As 131 is odd, each run of 256 bytes holds every
// value once, and streams with different small seeds differ at every position.
std::vector<uint8_t> Pattern(size_t size, unsigned seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 131 + seed) % 256);
    return bytes;
}

Entry Stream(const QString& name, std::vector<uint8_t> data)
{
    Entry entry;
    entry.name = name;
    entry.data = std::move(data);
    return entry;
}

Entry Storage(const QString& name, std::vector<Entry> children, uint8_t classByte)
{
    Entry entry;
    entry.name = name;
    entry.isStorage = true;
    entry.children = std::move(children);
    // Sixteen equal bytes read the same in any byte order, so the expected class id text is simply
    // the digit pair repeated.
    std::memset(entry.classId, classByte, sizeof(entry.classId));
    return entry;
}

// A page with an embedded object's storage, as the framework lays them out,
// plus streams big enough for the regular sectors and small ones for the
// mini stream.
Document SampleDocument()
{
    Document doc;
    doc.hasContents = true;
    // The format puts streams under 4096 bytes into the mini stream. 5000 and 9000 therefore use
    // regular sectors, 20 and 90 the small ones.
    doc.contents = Pattern(5000, 1);
    std::memset(doc.rootClassId, 0x5A, sizeof(doc.rootClassId));
    doc.others.push_back(Storage("ObjectPool",
                                 {Storage("_1234567",
                                          {Stream(QStringLiteral("\u0001Ole"), Pattern(20, 2)),
                                           Stream(QStringLiteral("\u0001CompObj"), Pattern(90, 3)),
                                           Stream("CONTENTS", Pattern(9000, 4))},
                                          0x11),
                                  Storage("Empty", {}, 0x22)},
                                 0x00));
    // A stream without bytes must survive as an entry too.
    doc.others.push_back(Stream("Notes", {}));
    return doc;
}

// Compares two levels by name, not by position, since the order of entries may change on the way.
// Equal counts and a match for each left entry suffice as long as names are unique within a
// storage. A failed ASSERT leaves only this call; the caller carries on.
void ExpectSameEntries(const std::vector<Entry>& a, const std::vector<Entry>& b, const QString& where)
{
    ASSERT_EQ(a.size(), b.size()) << where.toStdString();
    for (const Entry& left : a) {
        const auto match = std::find_if(b.begin(), b.end(), [&](const Entry& e) { return e.name == left.name; });
        ASSERT_NE(match, b.end()) << (where + "/" + left.name).toStdString();
        EXPECT_EQ(left.isStorage, match->isStorage);
        EXPECT_EQ(left.data, match->data) << (where + "/" + left.name).toStdString();
        if (left.isStorage) {
            EXPECT_EQ(0, std::memcmp(left.classId, match->classId, 16)) << left.name.toStdString();
        }
        ExpectSameEntries(left.children, match->children, where + "/" + left.name);
    }
}

// Gives lower-case digits, the same form as Python's hex(), so the two texts can be compared
// directly.
QByteArray Hex(const std::vector<uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())).toHex();
}

// The file as an independent reader sees it: every entry's path, kind,
// class id and bytes.
QJsonObject ReadWithOlefile(const QString& path)
{
    static const char* script = R"(
import json, sys, olefile
ole = olefile.OleFileIO(sys.argv[1])
out = {"root_clsid": ole.root.clsid, "entries": {}}
for entry in ole.listdir(streams=True, storages=True):
    name = "/".join(entry)
    if ole.get_type(entry) == olefile.STGTY_STREAM:
        out["entries"][name] = {"stream": ole.openstream(entry).read().hex()}
    else:
        out["entries"][name] = {"clsid": ole.getclsid(entry)}
print(json.dumps(out))
)";
    const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    QProcess process;
    process.start(python, {"-c", script, path});
    // False covers both a program that didn't start and one still running after 60 seconds; a
    // Python exception, such as a missing olefile, shows as a nonzero exit code.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "olefile could not read the file: " << process.readAllStandardError().toStdString();
        // With an empty object the caller's comparisons fail as well instead of passing unnoticed.
        return {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

} // namespace

TEST(CompoundFile, AnIndependentReaderSeesEveryStreamAndStorage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.wzq");
    QString error;
    ASSERT_TRUE(Write(path, SampleDocument(), &error)) << error.toStdString();

    const QJsonObject seen = ReadWithOlefile(path);
    const QJsonObject entries = seen.value("entries").toObject();
    const Document doc = SampleDocument();
    EXPECT_EQ(entries.value("Contents").toObject().value("stream").toString().toLatin1(), Hex(doc.contents));
    EXPECT_EQ(entries.value("ObjectPool/_1234567/\u0001Ole").toObject().value("stream").toString().toLatin1(),
              Hex(Pattern(20, 2)));
    EXPECT_EQ(entries.value("ObjectPool/_1234567/CONTENTS").toObject().value("stream").toString().toLatin1(),
              Hex(Pattern(9000, 4)));
    // An absent entry would also read as an empty text here; the count of 8 below is what proves
    // that "Notes" is there.
    EXPECT_EQ(entries.value("Notes").toObject().value("stream").toString(), "");
    EXPECT_TRUE(entries.contains("ObjectPool/Empty"));
    EXPECT_EQ(entries.value("ObjectPool/_1234567").toObject().value("clsid").toString(),
              "11111111-1111-1111-1111-111111111111");
    EXPECT_EQ(seen.value("root_clsid").toString(), "5A5A5A5A-5A5A-5A5A-5A5A-5A5A5A5A5A5A");
    EXPECT_EQ(entries.size(), 8);   // 5 streams, 3 storages
}

TEST(CompoundFile, ReadingBackKeepsEverything)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.wzq");
    const Document written = SampleDocument();
    ASSERT_TRUE(Write(path, written));

    Document read;
    QString error;
    ASSERT_EQ(Read(path, read, &error), ReadResult::Ok) << error.toStdString();
    EXPECT_TRUE(read.hasContents);
    EXPECT_EQ(read.contents, written.contents);
    EXPECT_EQ(0, std::memcmp(read.rootClassId, written.rootClassId, 16));
    // Covers the whole tree below the root, including the class ids of the storages.
    ExpectSameEntries(read.others, written.others, "");

    // Saving what was read gives a file that reads the same again.
    ASSERT_TRUE(Write(path, read));
    Document again;
    ASSERT_EQ(Read(path, again), ReadResult::Ok);
    EXPECT_EQ(again.contents, written.contents);
    ExpectSameEntries(again.others, written.others, "");
}

TEST(CompoundFile, FilesThatAreNotCompoundFilesAreToldApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Document doc;
    QString error;

    QFile plain(dir.filePath("plain.wzq"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("just an archive record, no container");
    // Closing writes out what QFile has buffered; before that, Read could find the file still
    // empty.
    plain.close();
    EXPECT_EQ(Read(plain.fileName(), doc, &error), ReadResult::NotCompound);

    QFile empty(dir.filePath("empty.wzq"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is a readable file of another kind, while the missing one below is an error
    // with a text.
    EXPECT_EQ(Read(empty.fileName(), doc, &error), ReadResult::NotCompound);

    // Cleared so that a text from an earlier call can't satisfy the check below.
    error.clear();
    EXPECT_EQ(Read(dir.filePath("missing.wzq"), doc, &error), ReadResult::Error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(CompoundFile, DamagedFilesGiveAnErrorNotACrash)
{
    std::vector<uint8_t> good;
    ASSERT_TRUE(WriteBytes(SampleDocument(), good));
    Document doc;

    // Cut short: the header alone, and a signature followed by garbage.
    for (size_t size : {size_t(8), size_t(100), size_t(512)}) {
        QString error;
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        EXPECT_EQ(ReadBytes(cut, doc, &error), ReadResult::Error) << size;
        EXPECT_FALSE(error.isEmpty()) << size;
    }
    std::vector<uint8_t> garbage = Pattern(4096, 9);
    // With the right signature in front, the reader goes on to header fields that are all
    // nonsense.
    std::copy(good.begin(), good.begin() + 8, garbage.begin());
    QString error;
    EXPECT_EQ(ReadBytes(garbage, doc, &error), ReadResult::Error);
    EXPECT_FALSE(error.isEmpty());

    // Cut anywhere, or bytes damaged anywhere: an answer either way, and
    // every answer of Ok still holds a "Contents" no larger than the file.
    for (size_t size = 520; size < good.size(); size += 509) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(size));
        QString text;
        const ReadResult result = ReadBytes(cut, doc, &text);
        EXPECT_TRUE(result == ReadResult::Ok || !text.isEmpty()) << size;
        // Checked whatever the result, so a failed read may not leave an oversized "Contents" in
        // the document either.
        EXPECT_LE(doc.contents.size(), cut.size());
    }
    // Starts after the 8 signature bytes, which would otherwise end the read at once. A step of 37
    // touches every 128-byte directory entry at least three times.
    for (size_t at = 8; at < good.size(); at += 37) {
        std::vector<uint8_t> damaged = good;
        damaged[at] ^= 0xFF;
        if (at + 1 < damaged.size())
            damaged[at + 1] ^= 0x5A;
        QString text;
        const ReadResult result = ReadBytes(damaged, doc, &text);
        // Ok is a fair answer here: the format has no checksum, so changed bytes inside a stream
        // go unnoticed.
        EXPECT_TRUE(result == ReadResult::Ok || !text.isEmpty()) << at;
    }
}

TEST(CompoundFile, AFailedSaveLeavesThePreviousFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.wzq");
    // The file that each refused save below must leave in place.
    ASSERT_TRUE(Write(path, SampleDocument()));

    struct Case { const char* why; Document doc; };
    std::vector<Case> cases;
    {
        Document doc = SampleDocument();
        doc.others.push_back(Stream("bad/name", {1}));
        cases.push_back({"separator in a name", doc});
    }
    {
        Document doc = SampleDocument();
        // Names are compared without regard to case, so this clashes with the page's own stream at
        // the root, just as "NOTES" below clashes with "Notes".
        doc.others.push_back(Stream("contents", {1}));
        cases.push_back({"second Contents", doc});
    }
    {
        Document doc = SampleDocument();
        doc.others.push_back(Stream("NOTES", {1}));
        cases.push_back({"same name twice", doc});
    }
    {
        Document doc = SampleDocument();
        // A directory entry has room for 31 characters and a closing null, so 32 is the first
        // length that doesn't fit.
        doc.others.push_back(Stream(QString(32, 'x'), {1}));
        cases.push_back({"name too long", doc});
    }
    for (Case& c : cases) {
        // Three bytes instead of 5000, so a save that had got through, even in part, would show
        // when the file is read back.
        c.doc.contents = {1, 2, 3};
        QString error;
        EXPECT_FALSE(Write(path, c.doc, &error)) << c.why;
        EXPECT_FALSE(error.isEmpty()) << c.why;
        Document read;
        ASSERT_EQ(Read(path, read), ReadResult::Ok) << c.why;
        EXPECT_EQ(read.contents, SampleDocument().contents) << c.why;
    }
    // No temporary files are left beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"page.wzq"});

    QString error;
    // Write doesn't create missing folders; it fails and says so.
    EXPECT_FALSE(Write(dir.filePath("no/such/folder/page.wzq"), SampleDocument(), &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

// Every name of a storage tree, with its path, for comparing two trees.
void CollectEntries(const std::vector<Entry>& entries, const QString& prefix, std::map<QString, const Entry*>& out)
{
    for (const Entry& e : entries) {
        // The map points into the given tree, so that tree must outlive the map and stay
        // unchanged. A second entry with the same path would replace the first.
        out[prefix + e.name] = &e;
        CollectEntries(e.children, prefix + e.name + "/", out);
    }
}

void ExpectWritableNames(const std::vector<Entry>& entries, bool root, const std::string& file)
{
    // One set for each storage: the same name may appear again in another storage, but not twice
    // in one.
    QSet<QString> seen;
    // The page isn't in this list but will be written beside it, so its name counts as taken at
    // the root. Deeper down, a stream called CONTENTS is allowed.
    if (root)
        seen.insert(QStringLiteral("contents"));
    for (const Entry& e : entries) {
        EXPECT_FALSE(e.name.isEmpty()) << file;
        EXPECT_FALSE(e.name.contains('/')) << file << ": " << e.name.toStdString();
        EXPECT_FALSE(seen.contains(e.name.toCaseFolded())) << file << ": " << e.name.toStdString();
        seen.insert(e.name.toCaseFolded());
        ExpectWritableNames(e.children, false, file);
    }
}

} // namespace

// Files whose entries break the format's naming rules open with those
// entries renamed (and the renames listed), and save again keeping every
// entry's bytes.
TEST(CompoundFile, NamesTheWriterWouldRefuseAreRenamedOnRead)
{
    struct Case { const char* file; const char* renamedTo; };
    // The second value is only a part of the rename text to look for, such as the " 2" added to a
    // repeated name or the "_" put in place of a slash.
    const Case cases[] = {
        {"cf-empty-entry-name.wzq", "Unnamed"},
        {"cf-duplicate-entry-name.wzq", " 2"},
        {"cf-slash-entry-name.wzq", "B_g"},
        {"cf-second-contents.wzq", "CONTENTS 2"},
    };
    for (const Case& c : cases) {
        const QString path = QStringLiteral(VELTRANO_TEST_DATA "/hostile/") + c.file;
        Document doc;
        QString error;
        ASSERT_EQ(Read(path, doc, &error), ReadResult::Ok) << c.file << ": " << error.toStdString();
        ASSERT_TRUE(doc.hasContents) << c.file;
        ASSERT_EQ(doc.renamed.size(), 1u) << c.file;
        EXPECT_TRUE(doc.renamed[0].contains(c.renamedTo)) << c.file << ": " << doc.renamed[0].toStdString();
        ExpectWritableNames(doc.others, true, c.file);

        std::vector<uint8_t> saved;
        // WriteBytes refuses such names, so success here depends on the renaming done by Read.
        ASSERT_TRUE(WriteBytes(doc, saved, &error)) << c.file << ": " << error.toStdString();
        Document back;
        ASSERT_EQ(ReadBytes(saved, back, &error), ReadResult::Ok) << c.file;
        // The new names already follow the rules, so a second read has nothing left to rename.
        EXPECT_TRUE(back.renamed.empty()) << c.file;
        EXPECT_EQ(back.contents, doc.contents) << c.file;
        std::map<QString, const Entry*> before, after;
        CollectEntries(doc.others, "", before);
        CollectEntries(back.others, "", after);
        // Equal counts, together with each old path being found below, mean that both trees have
        // the same paths.
        ASSERT_EQ(before.size(), after.size()) << c.file;
        for (const auto& [name, entry] : before) {
            // Has to come before the lookup with [], which would add a null pointer for an absent
            // name and then follow it.
            ASSERT_TRUE(after.count(name)) << c.file << ": " << name.toStdString();
            EXPECT_EQ(after[name]->data, entry->data) << c.file << ": " << name.toStdString();
        }
    }
}

// The page is the stream named exactly "Contents" when a second stream
// differs from it only in case, wherever the two stand in the directory.
TEST(CompoundFile, TheExactContentsNameIsThePage)
{
    Document doc;
    QString error;
    ASSERT_EQ(Read(QStringLiteral(VELTRANO_TEST_DATA "/hostile/cf-second-contents.wzq"), doc, &error), ReadResult::Ok);
    // The stream that differs only in case was renamed, so it is found among the others under its
    // new name.
    const auto other = std::find_if(doc.others.begin(), doc.others.end(),
                                    [](const Entry& e) { return e.name == "CONTENTS 2"; });
    ASSERT_NE(other, doc.others.end());
    // If both held the same bytes, the test couldn't tell which of them had become the page.
    EXPECT_NE(other->data, doc.contents);
    // The page's archive starts with the document's class record.
    ASSERT_GE(doc.contents.size(), 6u);
    EXPECT_EQ(doc.contents[0], 0xFF);
    EXPECT_EQ(doc.contents[1], 0xFF);
}

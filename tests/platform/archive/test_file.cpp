// CMemFile, CDiskFile and the whole-file helpers.
#include <gtest/gtest.h>

#include <csignal>
#include <dirent.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file.h"
#include "test_classes.h"

namespace {

// A fresh empty folder under the test temp folder.
CString FreshFolder(const char* name)
{
    // The process id keeps test runs that go on at the same time out of each other's folders.
    std::string path = ::testing::TempDir() + "veltrano_file_" + name + "_" + std::to_string(::getpid());
    // Clears what an earlier run with the same id may have left, since mkdir fails on an existing
    // folder.
    std::string cmd = "rm -rf '" + path + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(::mkdir(path.c_str(), 0777), 0);
    return CString(path);
}

std::string Slurp(const CString& path)
{
    std::vector<uint8_t> bytes;
    // A non-fatal check, as the fatal ones cannot be used in a function that returns a value.
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return std::string(bytes.begin(), bytes.end());
}

// Counts files, folders and links alike, without the two dot entries. The result is also 0 when
// the folder cannot be opened.
int EntriesIn(const CString& folder)
{
    int n = 0;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (dirent* e = ::readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                ++n;
        ::closedir(d);
    }
    return n;
}

} // namespace

TEST(MemFile, ReadWriteSeek)
{
    CMemFile f;
    f.Write("hello", 5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.GetPosition(), 5u);
    f.SeekToBegin();
    char buf[8] = {};
    // Asking for more than is left is no error: the read returns 5, and at the end of the file 0.
    EXPECT_EQ(f.Read(buf, 8), 5u);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(f.Read(buf, 8), 0u);
    // Two before the end of 5 is position 3, so the next write replaces "lo" and runs on: 3 + 7 =
    // 10 bytes.
    EXPECT_EQ(f.Seek(-2, CFile::end), 3u);
    f.Write("LOWORLD", 7);
    EXPECT_EQ(f.GetLength(), 10u);
    EXPECT_EQ(f.Seek(2, CFile::end), 12u);   // past the end: a write fills the gap with zeros
    f.Write("!", 1);
    EXPECT_EQ(f.Bytes(), Concat({Ascii("helLOWORLD"), Bytes({0, 0, '!'})}));
    // The position is 13 after the last write, so this would land before the start of the file.
    EXPECT_THROW(f.Seek(-100, CFile::current), CFileException);
    f.SetLength(3);
    // Cutting the file also pulls back a position that lay beyond the new end.
    EXPECT_EQ(f.GetPosition(), 3u);
    EXPECT_EQ(f.SeekToEnd(), 3u);
    auto bytes = f.Detach();
    EXPECT_EQ(bytes, Ascii("hel"));
    // Detach hands the bytes over and leaves the file empty.
    EXPECT_EQ(f.GetLength(), 0u);

    CMemFile g("abc", 3);
    EXPECT_EQ(g.GetLength(), 3u);
    // A file built from bytes starts at 0, ready to read, unlike one that was just written.
    EXPECT_EQ(g.GetPosition(), 0u);
}

TEST(DiskFile, CreateWriteReadSeek)
{
    CString folder = FreshFolder("disk");
    CString path = folder + "/a.bin";
    {
        CDiskFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        f.Write("0123456789", 10);
        EXPECT_EQ(f.GetLength(), 10u);
        EXPECT_EQ(f.GetPosition(), 10u);
        f.Flush();
        f.Close();
    }
    {
        CDiskFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeReadWrite));
        EXPECT_EQ(f.Seek(4, CFile::begin), 4u);
        char buf[16] = {};
        // From position 4 of 10 bytes only 6 are left. The zeroed buffer then ends the text for
        // the string comparison.
        EXPECT_EQ(f.Read(buf, 16), 6u);
        EXPECT_STREQ(buf, "456789");
        f.SetLength(4);
        EXPECT_EQ(f.GetLength(), 4u);
        EXPECT_EQ(f.GetFilePath(), path);
    }
    // modeCreate truncates unless modeNoTruncate is given.
    {
        // This block has to run before the next one, which empties the file.
        CDiskFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
        EXPECT_EQ(f.GetLength(), 4u);
    }
    {
        CDiskFile f;
        ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeWrite));
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST(DiskFile, OpenFailuresFillTheException)
{
    CString folder = FreshFolder("openfail");
    CDiskFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(folder + "/missing.wzq", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_NE(e.GetErrorMessage().Find("missing.wzq"), -1);
    // A missing parent folder is reported just like a missing file, even with modeCreate.
    EXPECT_FALSE(f.Open(folder + "/no/such/folder/x.wzq", CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    // A read-only open of a folder can succeed on POSIX systems, so the class has to refuse it
    // itself.
    EXPECT_FALSE(f.Open(folder, CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);
    EXPECT_FALSE(f.Open(folder + "/missing.wzq", CFile::modeRead));   // no exception object: still false
    EXPECT_THROW(f.Read(nullptr, 1), CFileException);                // not open
}

TEST(WholeFile, ReadWholeFile)
{
    CString folder = FreshFolder("whole");
    std::vector<uint8_t> data(100000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i);
    ASSERT_TRUE(SaveFileAtomically(folder + "/w.bin", data.data(), data.size()));
    std::vector<uint8_t> back;
    EXPECT_TRUE(ReadWholeFile(folder + "/w.bin", back));
    EXPECT_EQ(back, data);
    CString error;
    EXPECT_FALSE(ReadWholeFile(folder + "/none.bin", back, &error));
    // The vector still held the data of the read above; a failed read must not leave it there.
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(error.IsEmpty());
}

TEST(WholeFile, SaveAtomicallyReplacesTheFile)
{
    CString folder = FreshFolder("atomic");
    CString path = folder + "/page.wzq";
    ASSERT_TRUE(SaveFileAtomically(path, "old", 3));
    EXPECT_EQ(Slurp(path), "old");
    ASSERT_TRUE(SaveFileAtomically(path, "new content", 11));
    EXPECT_EQ(Slurp(path), "new content");
    // Zero bytes are a valid save and give an empty file, not a failure.
    ASSERT_TRUE(SaveFileAtomically(path, "", 0));
    EXPECT_EQ(Slurp(path), "");
    EXPECT_EQ(EntriesIn(folder), 1);   // no temporary file left behind
}

// Makes the save fail at different stages. Each time the old contents must survive and no
// temporary file may stay behind.
TEST(WholeFile, SaveAtomicallyFailuresKeepTheOldFile)
{
    CString folder = FreshFolder("atomicfail");
    CString path = folder + "/page.wzq";
    ASSERT_TRUE(SaveFileAtomically(path, "old", 3));
    CString error;

    // A folder that does not exist.
    EXPECT_FALSE(SaveFileAtomically(folder + "/missing/page.wzq", "x", 1, &error));
    EXPECT_FALSE(error.IsEmpty());

    // The target is a folder.
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0777), 0);
    error.Empty();
    EXPECT_FALSE(SaveFileAtomically(folder + "/sub", "x", 1, &error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ(EntriesIn(folder + "/sub"), 0);

    // The write itself fails part-way (file size limit): the old file stays whole.
    {
        // 1 MB against a limit of 64 KB, so the failure comes after part of the data has been
        // written.
        std::vector<char> big(1 << 20, 'b');
        struct rlimit old;
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // By default this signal ends the process. When it is ignored, the write returns an error
        // instead, which is what the test needs.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be put back
        // without special rights.
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        error.Empty();
        // The result is kept and checked later, because the limit holds for the whole process and
        // must be lifted first.
        bool ok = SaveFileAtomically(path, big.data(), big.size(), &error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.IsEmpty());
    }
    EXPECT_EQ(Slurp(path), "old");

    // A folder that cannot be written to (has no effect for root).
    if (::geteuid() != 0) {
        // Without write permission on the folder no file can be created or renamed in it, though
        // page.wzq itself stays writable.
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        EXPECT_FALSE(SaveFileAtomically(path, "new", 3));
        ::chmod(folder.c_str(), 0777);
        EXPECT_EQ(Slurp(path), "old");
    }
    EXPECT_EQ(EntriesIn(folder), 2);   // page.wzq and sub: no temporary files left
}

// Emptying the target before reading the source would destroy the data when both are one file.
// Comparing the path texts is not enough to notice this, as the dot, parent folder and symbolic
// link spellings show.
TEST(SharedCopy, ATargetThatIsTheSourceKeepsItsBytes)
{
    const CString folder = FreshFolder("selfcopy");
    ASSERT_TRUE(SaveFileAtomically(folder + "/ding.wav", "RIFF", 4));
    ASSERT_EQ(::mkdir((folder + "/sub").c_str(), 0777), 0);
    ASSERT_EQ(::symlink(folder.c_str(), (folder + "/link").c_str()), 0);
    // Every spelling of the one file: the copy leaves it whole and counts as done.
    for (const char* target : {"/ding.wav", "/./ding.wav", "/sub/../ding.wav", "/link/ding.wav"}) {
        SCOPED_TRACE(target);
        CString error;
        EXPECT_TRUE(CopyFileOverwriting(folder + "/ding.wav", folder + target, &error)) << error.c_str();
        EXPECT_EQ(Slurp(folder + "/ding.wav"), "RIFF");
    }
    EXPECT_EQ(EntriesIn(folder), 3);   // ding.wav, sub, link: no temporary file left
}

TEST(SharedCopy, ReplacesAnotherFileAndReportsFailures)
{
    const CString folder = FreshFolder("copy");
    ASSERT_TRUE(SaveFileAtomically(folder + "/a.gif", "new", 3));
    // The old contents are longer than the new ones, so a copy that did not cut the file would
    // leave a visible tail.
    ASSERT_TRUE(SaveFileAtomically(folder + "/b.gif", "older bytes", 11));
    EXPECT_TRUE(CopyFileOverwriting(folder + "/a.gif", folder + "/b.gif"));
    EXPECT_EQ(Slurp(folder + "/b.gif"), "new");
    EXPECT_EQ(Slurp(folder + "/a.gif"), "new");

    CString error;
    EXPECT_FALSE(CopyFileOverwriting(folder + "/none.gif", folder + "/c.gif", &error));
    EXPECT_FALSE(error.IsEmpty());
    ASSERT_EQ(::mkdir((folder + "/dir.gif").c_str(), 0777), 0);
    error.Empty();
    // The source is fine here, so the failure comes from the target, which is a folder.
    EXPECT_FALSE(CopyFileOverwriting(folder + "/a.gif", folder + "/dir.gif", &error));
    EXPECT_FALSE(error.IsEmpty());
}

TEST(FileException, Texts)
{
    CFileException e(CFileException::accessDenied, "/x/y.wzq", EACCES);
    EXPECT_NE(e.GetErrorMessage().Find("/x/y.wzq"), -1);
    EXPECT_EQ(e.m_lOsError, EACCES);
    // Walks the causes by number, so that each value from none to endOfFile has a text, even with
    // an empty path.
    for (int c = CFileException::none; c <= CFileException::endOfFile; ++c)
        EXPECT_FALSE(CFileException(static_cast<CFileException::Cause>(c), "").GetErrorMessage().IsEmpty());
    try {
        // Caught by its base class, to show that the specific message is still reached through a
        // CException reference.
        AfxThrowFileException(CFileException::diskFull, "z");
        FAIL();
    } catch (const CException& ex) {
        EXPECT_NE(ex.GetErrorMessage().Find("full"), -1);
    }
}

#pragma once
// The register of the file names one generate writes into its output folder:
// the page, scripts, data files, copied and drawn pictures, thumbnails,
// buttons and support files. Each name holds one content, told by a key
// (what the file is: a copy of a source path, a picture an object draws, a
// script's text). A name already held by other content is given a new one,
// "stem_N.ext", and the page's HTML takes whatever name a claim answers, so
// no file is written over another. The same key asking for the same name
// gets the same answer on every call of a run, so the HTML pass and the
// pass that writes the files agree. Each claim costs constant time however
// many names the run holds.
#include <string>

#include "platform/cstring.h"
#include "platform/paths.h"

class COutputNames
{
public:
    // One generate. The outermost run of the thread holds the register;
    // inner runs join it, and the register is forgotten when the outermost
    // one ends.
    class Run
    {
    public:
        Run();
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
    };

    // The name the content `key` is written under: `name` when it is free or
    // already holds the same content, else the first free "stem_N.ext"
    // (N from 2). Every answer fits the file system: a name over
    // paths::kMaxNameBytes on disk is shortened by paths::FitFileName first, and so is a numbered one.
    // Names compare as the disk spells them (paths::DiskNameUtf8: "k&#367;.png", "k&#x16F;.png" and
    // "k&#0367;.png" are one name), ignoring ASCII case. Outside a run: `name`, fitted.
    static CString Claim(const CString& name, const std::string& key);
    // Claims name for key only when it is free or already holds the same
    // content; true when key holds it then. Outside a run: true.
    static bool TryClaim(const CString& name, const std::string& key);
    // Whether the open run holds name, for any content.
    static bool IsTaken(const CString& name);
    static bool IsOpen();
};

namespace outputnames {

// Longest file name the file systems we write to take, in bytes on disk.
constexpr int kMaxName = paths::kMaxNameBytes;

// What a copy of sourcePath is: the source itself, spelled one way.
std::string CopyKey(const CString& sourcePath);
// The name a copy of a local file takes in the output folder: its bare file
// name, unless other content holds that. Empty when it has no usable name.
CString CopyName(const CString& sourcePath);
// A file the program writes always alike (a support script or picture).
CString SupportName(const CString& name);
// A picture an object draws: owner and role tell one picture from another.
CString DrawnName(const void* owner, const char* role, const CString& storedName);
// A name written into the output folder as it stands in a page address:
// '%', '#' and '?' would be read as an escape, a fragment and a query, so
// they are percent-encoded. Addresses the user typed do not come here.
CString Address(const CString& name);

} // namespace outputnames

// Copies a local file into folder under its register name (CopyName);
// false with *error filled when it has no usable name or cannot be copied.
bool CopyIntoOutputFolder(const CString& source, const CString& folder, CString* error = nullptr);

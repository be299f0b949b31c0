/*
 * Turns error causes into readable texts and throws them as C++ exceptions. The constructors copy
 * cause, file name and, for file errors, the system's error number into the object, then build the
 * message straight away, so what() and GetErrorMessage() merely hand out a finished text. Two
 * lookup functions, one for file and one for archive causes, pick the wording; both rely on a
 * shared helper that chooses between a sentence with the file name and one without. The two Afx
 * functions at the end are shorthands that construct and throw.
 */
#include "platform/exceptions.h"

#include <cstring>

namespace {

// Picks the generic sentence when no name is known, so a message never shows empty quotes. The
// named text is used as a printf format and must hold exactly one %s; the compiler cannot check
// this here because the format arrives as a variable.
CString withFile(const CString& fileName, const char* generic, const char* named)
{
    if (fileName.IsEmpty())
        return CString(generic);
    return CString::Formatted(named, fileName.c_str());
}

// Chooses the sentence by cause, then appends the system's own explanation if there is one. The
// text is collected in a variable rather than returned from each case so that this suffix applies
// to all causes alike.
CString fileMessage(CFileException::Cause cause, const CString& name, int osError)
{
    CString text;
    switch (cause) {
    case CFileException::none:
        text = "No error occurred.";
        break;
    case CFileException::fileNotFound:
        text = withFile(name, "The file could not be found.", "The file \"%s\" could not be found.");
        break;
    case CFileException::badPath:
        text = withFile(name, "The path is not valid.", "The path \"%s\" is not valid.");
        break;
    case CFileException::tooManyOpenFiles:
        text = withFile(name, "Too many files are open.", "\"%s\" could not be opened: too many files are open.");
        break;
    case CFileException::accessDenied:
        text = withFile(name, "Access to the file was denied.", "Access to \"%s\" was denied.");
        break;
    case CFileException::invalidFile:
        text = withFile(name, "The file is not valid or not open.", "The file \"%s\" is not valid or not open.");
        break;
    case CFileException::removeCurrentDir:
        text = withFile(name, "The current folder cannot be removed.", "The folder \"%s\" cannot be removed.");
        break;
    case CFileException::directoryFull:
        text = withFile(name, "The folder is full.", "The folder of \"%s\" is full.");
        break;
    case CFileException::badSeek:
        text = withFile(name, "A position in the file could not be reached.",
                        "A position in the file \"%s\" could not be reached.");
        break;
    case CFileException::hardIO:
        text = withFile(name, "A hardware error occurred while accessing the file.",
                        "A hardware error occurred while accessing \"%s\".");
        break;
    // Both causes share one text: for the user, a sharing conflict and a locked region mean the
    // same thing.
    case CFileException::sharingViolation:
    case CFileException::lockViolation:
        text = withFile(name, "The file is in use by another program.", "The file \"%s\" is in use by another program.");
        break;
    case CFileException::diskFull:
        text = withFile(name, "The disk is full.", "The disk is full; \"%s\" could not be written.");
        break;
    case CFileException::endOfFile:
        text = withFile(name, "The end of the file was reached unexpectedly.",
                        "The end of the file \"%s\" was reached unexpectedly.");
        break;
    // The default label also catches values outside the enum, so the text is never left empty.
    case CFileException::genericException:
    default:
        text = withFile(name, "An error occurred while accessing the file.",
                        "An error occurred while accessing \"%s\".");
        break;
    }
    // Both -1 (unknown) and 0 (no error) add nothing. With diskFull, the name a.txt and ENOSPC the
    // result reads: The disk is full; "a.txt" could not be written. (No space left on device)
    if (osError > 0) {
        text += " (";
        text += std::strerror(osError);
        text += ")";
    }
    return text;
}

// Works like fileMessage, but returns directly from each case, since archive errors carry no
// system error number to append.
CString archiveMessage(CArchiveException::Cause cause, const CString& name)
{
    switch (cause) {
    case CArchiveException::none:
        return "No error occurred.";
    case CArchiveException::readOnly:
        return withFile(name, "An attempt was made to write to a file that is being read.",
                        "An attempt was made to write to \"%s\" while it is being read.");
    case CArchiveException::writeOnly:
        return withFile(name, "An attempt was made to read from a file that is being written.",
                        "An attempt was made to read from \"%s\" while it is being written.");
    case CArchiveException::endOfFile:
        return withFile(name, "The file ends unexpectedly. It may be damaged or incomplete.",
                        "The file \"%s\" ends unexpectedly. It may be damaged or incomplete.");
    case CArchiveException::badIndex:
        return withFile(name, "The file has an unexpected format: it refers to an object that is not there.",
                        "The file \"%s\" has an unexpected format: it refers to an object that is not there.");
    case CArchiveException::badClass:
        return withFile(name, "The file has an unexpected format: it contains an object of an unknown or unexpected kind.",
                        "The file \"%s\" has an unexpected format: it contains an object of an unknown or unexpected kind.");
    case CArchiveException::badSchema:
        return withFile(name, "The file contains an object of an incompatible version and cannot be read.",
                        "The file \"%s\" contains an object of an incompatible version and cannot be read.");
    case CArchiveException::bufferFull:
        return withFile(name, "The file could not be processed: an internal buffer is full.",
                        "The file \"%s\" could not be processed: an internal buffer is full.");
    case CArchiveException::genericException:
    default:
        return withFile(name, "The file has an unexpected format.", "The file \"%s\" has an unexpected format.");
    }
}

} // namespace

CFileException::CFileException(Cause cause, const CString& fileName, int osError)
    : m_cause(cause), m_strFileName(fileName), m_lOsError(osError)
{
    // Set in the body because m_message belongs to the base class and cannot appear in this
    // constructor's initializer list.
    m_message = fileMessage(cause, fileName, osError);
}

CArchiveException::CArchiveException(Cause cause, const CString& fileName)
    : m_cause(cause), m_strFileName(fileName)
{
    m_message = archiveMessage(cause, fileName);
}

// Keeps the given message as it is, without adding the file name; a caller who wants the name in
// the text must include it. An empty message stays empty and does not fall back to the cause's
// text.
CArchiveException::CArchiveException(Cause cause, const CString& fileName, const CString& message)
    : m_cause(cause), m_strFileName(fileName)
{
    m_message = message;
}

// Declared noreturn, so callers need no return after it. Without a file name the generic sentence
// results, as when CMemFile reports diskFull.
void AfxThrowFileException(CFileException::Cause cause, const CString& fileName, int osError)
{
    throw CFileException(cause, fileName, osError);
}

void AfxThrowArchiveException(CArchiveException::Cause cause, const CString& fileName)
{
    throw CArchiveException(cause, fileName);
}

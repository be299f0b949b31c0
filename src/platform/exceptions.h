#pragma once
// The framework's exception kinds, as C++ exceptions.
#include <exception>

#include "platform/cstring.h"

class CException : public std::exception
{
public:
    const char* what() const noexcept override { return m_message.c_str(); }
    // A text for the user.
    virtual CString GetErrorMessage() const { return m_message; }

protected:
    CString m_message;
};

class CFileException : public CException
{
public:
    enum Cause {
        none, genericException, fileNotFound, badPath, tooManyOpenFiles, accessDenied,
        invalidFile, removeCurrentDir, directoryFull, badSeek, hardIO, sharingViolation,
        lockViolation, diskFull, endOfFile
    };
    CFileException() = default;
    // osError: the system's errno value when known (added to the text), else -1.
    CFileException(Cause cause, const CString& fileName, int osError = -1);
    Cause m_cause = none;
    CString m_strFileName;
    int m_lOsError = -1;
};

class CArchiveException : public CException
{
public:
    enum Cause {
        none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema,
        bufferFull
    };
    explicit CArchiveException(Cause cause = none, const CString& fileName = CString());
    // The cause with a text that says more than the cause's own.
    CArchiveException(Cause cause, const CString& fileName, const CString& message);
    Cause m_cause = none;
    CString m_strFileName;
};

[[noreturn]] void AfxThrowFileException(CFileException::Cause cause, const CString& fileName = CString(),
                                        int osError = -1);
[[noreturn]] void AfxThrowArchiveException(CArchiveException::Cause cause, const CString& fileName = CString());

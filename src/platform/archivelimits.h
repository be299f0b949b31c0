#pragma once
// Limits a record's counts to what a page can use. The archive itself only
// checks that a count fits in the bytes that remain; a count that fits can
// still ask for far more cells, items or pictures than any page holds, and
// the work and memory they take when drawn or generated. Such a count is
// refused as nesting too deep is: with a sentence that says what the limit is.
#include <cstdint>

#include "platform/archive.h"

// Loading: throws CArchiveException (badIndex) with tooMany as its message
// when count is above max. Does nothing while storing.
void CheckArchiveLimit(const CArchive& ar, uint64_t count, uint64_t max, const char* tooMany);

// SerializeStringArray, refusing on load a list of more than maxCount strings.
void SerializeStringArray(CArchive& ar, CStringArray& a, DWORD maxCount, const char* tooMany);

// The most entries most records' lists may hold (parameters, links, events,
// hot spots, hidden fields ...): far above anything a person enters.
inline constexpr DWORD kMaxListEntries = 10000;
// Lists whose every entry is a picture drawn when the page is generated.
inline constexpr DWORD kMaxButtons = 1000;
// The effects applied one after the other to a picture.
inline constexpr DWORD kMaxEffects = 100;

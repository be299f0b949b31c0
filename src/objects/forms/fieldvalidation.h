#pragma once
// Client-side validation of form fields: the settings an edit box or text
// area carries, the two a combo box carries, and the JavaScript lines each
// turns into. The form joins its fields' lines into one head function.
#include "platform/archive.h"
#include "platform/cstring.h"

enum ValidationType { NoConstraints = 0, TextType = 1, NumberType = 2, EmailType = 3 };
enum CompareOp { DontCare = 0, LessThan, GreaterThan, LessOrEqual, GreaterOrEqual, EqualTo, NotEqualTo };

struct FieldValidation
{
    int m_validationType = NoConstraints;
    int m_allowLetters = 0;
    int m_allowDigits = 0;
    int m_allowWhitespace = 0;
    int m_allowOther = 0;
    CString m_otherChars;
    int m_decimalComma = 0;
    int m_required = 0;
    CString m_maxChars;
    CString m_minChars;
    int m_compare1 = DontCare;
    int m_compare2 = DontCare;
    CString m_compareValue2;
    CString m_compareValue1;
    CString m_validateName;   // display name, or the message when m_customMessage is set
    int m_customMessage = 0;

    friend bool operator==(const FieldValidation&, const FieldValidation&) = default;
};

struct ComboValidation
{
    int m_disallowFirst = 0;
    int m_selectionRequired = 0;
    CString m_validateName;
    int m_customMessage = 0;

    friend bool operator==(const ComboValidation&, const ComboValidation&) = default;
};

// The lines of an edit box (or a text area) named objectName; empty when no
// rule applies. A text type without any character class allows letters, and
// v keeps that choice.
CString BuildFieldValidationScript(FieldValidation& v, const CString& objectName);
CString BuildComboValidationScript(const ComboValidation& v, const CString& objectName);

// The record group of the settings from m_validationType to m_validateName;
// the custom-message flag is written by the kinds, whose records place it
// differently.
void SerializeValidationGroup(CArchive& ar, FieldValidation& v);

// Text for a double-quoted JavaScript string inside a page script:
// backslashes and double quotes get a backslash, line breaks become "\r" and
// "\n", and "</" cannot close the script block.
CString JsQuoted(const CString& text);

// The minimum and maximum lengths: digits only (at most nine).
bool IsValidationLength(const CString& text);
// The comparison values: an optional sign, digits and at most one '.'
// ("18", "-2.5", ".5"); no exponent, no blanks.
bool IsValidationNumber(const CString& text);

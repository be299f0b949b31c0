/*
 * Turns the validation settings of text fields and combo boxes into JavaScript lines, and moves
 * the text field settings to and from an archive. Each rule becomes one block: a test on the
 * field, an alert and "return false", so the first block that fails decides which message the user
 * sees and the order of the blocks matters. The alerts of a field share one Alerts value, which
 * lets a custom message replace the default wordings. Settings typed as text are escaped or
 * checked as numbers before they enter the script.
 */
#include "objects/forms/fieldvalidation.h"

namespace {

// Letters of the Windows-1252 code page beyond ASCII, as single bytes.
CString LetterClass()
{
    CString s = "A-Za-z";
    for (unsigned char c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F})
        s += static_cast<char>(c);
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters of this code page.
    for (int c = 0xC0; c <= 0xFF; ++c)
        if (c != 0xD7 && c != 0xF7)
            s += static_cast<char>(c);
    return s;
}

// The end of every block: focus (unless the e-mail test), return, close.
CString BlockEnd(const CString& name, bool focus)
{
    // The closing brace here matches the "{" that each caller writes before its alert line.
    CString s;
    if (focus)
        s += "   theForm." + name + ".focus();\r\n";
    return s + "   return false;\r\n}\r\n";
}

struct Alerts
{
    CString custom;   // the alert line that replaces every default one, or empty
    CString display;  // D: the display name, escaped for the script

    // The message goes between double quotes unchanged, so callers must pass it already escaped.
    CString Line(const CString& message) const
    {
        return custom.IsEmpty() ? "   alert(\"" + message + "\");\r\n" : custom;
    }
};

Alerts MakeAlerts(const CString& validateName, int customMessage, const CString& objectName)
{
    Alerts a;
    if (customMessage)
        a.custom = "   alert(\"" + JsQuoted(validateName) + "\");\r\n";
    // With a custom message this holds the message itself, but Line() then ignores the default
    // text it would appear in.
    a.display = JsQuoted(validateName.IsEmpty() ? objectName : validateName);
    return a;
}

// Both tables are indexed by CompareOp and must keep its order; the empty first entry stands for
// DontCare.
const char* kConditions[] = {"", "strValue < ", "strValue > ", "strValue <= ", "strValue >= ", "strValue == ",
                             "strValue != "};
const char* kWords[] = {"", "less than ", "greater than ", "less than or equal to ", "greater than or equal to ",
                        "equal to ", "not equal to "};

// Guards the table lookups: DontCare and out-of-range numbers read from an archive both count as
// no comparison.
bool IsCompare(int op) { return op >= LessThan && op <= NotEqualTo; }

// Characters for a class of a regular expression literal ("/^[...]*$/"): the
// class's own marks, the backslash and the slash that would end the literal
// are escaped, line breaks are written as escapes.
CString RegexClassChars(const CString& text)
{
    // For example, "a-z]" becomes "a\-z\]", which matches those four characters and not a range.
    CString out;
    for (char c : text.str()) {
        if (c == '\\' || c == ']' || c == '[' || c == '^' || c == '-' || c == '/')
            out += CString("\\") + c;
        else if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else if (static_cast<unsigned char>(c) < 0x20)
            out += CString::Formatted("\\x%02X", static_cast<unsigned char>(c));
        else
            out += c;
    }
    return out;
}

// A comparison value as the script reads it: a usable number, else empty so
// the comparison is left out (the sheet stores numbers only; a file may not).
CString ScriptNumber(const CString& value)
{
    // The value lands in the condition without quotes: " 18 " gives 18, while "1e3" gives nothing.
    CString v = value;
    v.Trim();
    return IsValidationNumber(v) ? v : CString();
}

// A length as the script reads it: digits only, else empty.
CString ScriptLength(const CString& value)
{
    CString v = value;
    v.Trim();
    return IsValidationLength(v) ? v : CString();
}

// Builds the character test for text and number fields. The pattern and the wording of the alert
// are put together side by side, so a new character class needs a change in both. v is not const
// because the fallback to letters is stored in it.
CString FilterBlock(FieldValidation& v, const CString& n, const Alerts& a)
{
    CString pattern, words;
    if (v.m_validationType == NumberType) {
        pattern = v.m_decimalComma ? "/^[-+]?\\d*\\,?\\d*$/" : "/^[-+]?\\d*\\.?\\d*$/";
        words = "digit";
    } else {
        // Without this the class would be "[]", which matches no character, and anything typed
        // would be rejected.
        if (!v.m_allowLetters && !v.m_allowDigits && !v.m_allowWhitespace && !v.m_allowOther)
            v.m_allowLetters = 1;
        pattern = "/^[";
        if (v.m_allowLetters)
            pattern += LetterClass();
        if (v.m_allowWhitespace)
            pattern += " \\t\\r\\n\\f";
        // The last hyphen follows a finished range and is therefore literal, so allowing digits
        // also admits a minus sign.
        if (v.m_allowDigits)
            pattern += "0-9-";
        if (v.m_allowOther)
            pattern += RegexClassChars(v.m_otherChars);
        // The star lets an empty value pass; whether the field may stay empty is left to the
        // required test.
        pattern += "]*$/";

        if (v.m_allowLetters)
            words = "letter";
        // A comma follows when more classes come after this one, otherwise "and": letters, digits
        // and whitespace read "letter, digit and whitespace".
        if (v.m_allowDigits) {
            if (!words.IsEmpty())
                words += (v.m_allowOther || v.m_allowWhitespace) ? ", " : " and ";
            words += "digit";
        }
        if (v.m_allowWhitespace) {
            if (!words.IsEmpty())
                words += v.m_allowOther ? ", " : " and ";
            words += "whitespace";
        }
        if (v.m_allowOther) {
            if (!words.IsEmpty())
                words += " and ";
            words += "\\\"" + JsQuoted(v.m_otherChars) + "\\\"";
        }
    }
    // The script uses var because the blocks of several fields share one function, where repeating
    // a var declaration is allowed.
    return "var strFilter = " + pattern + ";\r\n" + "var chkVal = theForm." + n + ".value;\r\n" +
           "if (!strFilter.test(chkVal))\r\n{\r\n" +
           a.Line("Please enter only " + words + " characters in the \\\"" + a.display + "\\\" field.") +
           BlockEnd(n, true);
}

CString EmailBlock(const FieldValidation& v, const CString& n, const Alerts& a)
{
    // An empty field that is not required has nothing to check.
    const char* test = v.m_required ? "if (!strFilter.test(strValue))\r\n"
                                    : "if (strValue != \"\" && !strFilter.test(strValue))\r\n";
    return "var strValue = theForm." + n + ".value;\r\n" +
           "var strFilter = /^([0-9a-z]([-.\\w]*[0-9a-z])*@(([0-9a-z])+([-\\w]*[0-9a-z])*\\.)+[a-z]{2,6})$/i;\r\n" +
           test + "{\r\n" + a.Line("Please enter a valid email address.") + BlockEnd(n, false);
}

// Writes one test for both comparisons. Greater than or equal to 18 with less than 65 gives
// !(strValue >= 18 && strValue < 65), skipped for an empty field.
CString CompareBlock(const FieldValidation& v, const CString& n, const Alerts& a)
{
    const CString value1 = ScriptNumber(v.m_compareValue1), value2 = ScriptNumber(v.m_compareValue2);
    // A comparison counts only with both a known operator and a usable number; if one of the two
    // drops out, the other still works alone.
    const bool first = IsCompare(v.m_compare1) && !value1.IsEmpty();
    const bool second = IsCompare(v.m_compare2) && !value2.IsEmpty();
    if (!first && !second)
        return CString();
    CString condition, words;
    if (first) {
        condition += kConditions[v.m_compare1] + value1;
        words += kWords[v.m_compare1] + CString("\\\"") + value1 + "\\\"";
    }
    if (first && second) {
        condition += " && ";
        words += " and ";
    }
    if (second) {
        condition += kConditions[v.m_compare2] + value2;
        words += kWords[v.m_compare2] + CString("\\\"") + value2 + "\\\"";
    }
    // strValue is a string, but comparing it with a number literal makes JavaScript convert it, so
    // "9" is less than 18.
    return "var strValue = theForm." + n + ".value;\r\n" + "if (strValue != \"\" && !(" + condition + "))\r\n{\r\n" +
           a.Line("Please enter a value " + words + " in the \\\"" + a.display + "\\\" field.") + BlockEnd(n, true);
}

} // namespace

CString JsQuoted(const CString& text)
{
    CString s = text;
    // Backslashes go first; done later, this step would double the ones added for quotes and line
    // breaks and the string would end early.
    s.Replace("\\", "\\\\");
    s.Replace("\"", "\\\"");
    s.Replace("\r", "\\r");
    s.Replace("\n", "\\n");
    // JavaScript reads "\/" as a plain slash, so the displayed text stays the same.
    s.Replace("</", "<\\/");
    return s;
}

bool IsValidationLength(const CString& text)
{
    // Nine digits keep the largest value, 999999999, within a 32-bit int.
    if (text.IsEmpty() || text.GetLength() > 9)
        return false;
    for (char c : text.str())
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool IsValidationNumber(const CString& text)
{
    // [-+] digits [. digits], with digits on at least one side of the point.
    const std::string& s = text.str();
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    // Counts digits on both sides of the point together, so "5." and ".5" pass but "." and "-" do
    // not.
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++digits;
    }
    // Anything left over fails the text: in "1.2.3" the scan stops at the second point.
    return digits > 0 && i == s.size();
}

// Puts the blocks in the order they run: characters or e-mail format, required, minimum, maximum,
// comparisons. Required and the lengths apply to every validation type, even NoConstraints.
CString BuildFieldValidationScript(FieldValidation& v, const CString& n)
{
    const Alerts a = MakeAlerts(v.m_validateName, v.m_customMessage, n);
    const bool textOrNumber = v.m_validationType == TextType || v.m_validationType == NumberType;
    CString s;
    if (textOrNumber)
        s += FilterBlock(v, n, a);
    if (v.m_validationType == EmailType)
        s += EmailBlock(v, n, a);
    if (v.m_required)
        s += "if (theForm." + n + ".value == \"\")\r\n{\r\n" +
             a.Line("Please enter a value for the \\\"" + a.display + "\\\" field.") + BlockEnd(n, true);
    if (const CString min = ScriptLength(v.m_minChars); !min.IsEmpty())
        s += "if (theForm." + n + ".value.length < " + min + ")\r\n{\r\n" +
             a.Line("Please enter at least " + min + " characters in the \\\"" + a.display + "\\\" field.") +
             BlockEnd(n, true);
    if (const CString max = ScriptLength(v.m_maxChars); !max.IsEmpty())
        s += "if (theForm." + n + ".value.length > " + max + ")\r\n{\r\n" +
             a.Line("Please enter at most " + max + " characters in the \\\"" + a.display + "\\\" field.") +
             BlockEnd(n, true);
    // A decimal comma rules out comparisons: JavaScript converts "1,5" to NaN, every ordering test
    // with NaN is false, and valid input would be refused.
    if (textOrNumber && !v.m_decimalComma && (IsCompare(v.m_compare1) || IsCompare(v.m_compare2)))
        s += CompareBlock(v, n, a);
    return s;
}

CString BuildComboValidationScript(const ComboValidation& v, const CString& n)
{
    const Alerts a = MakeAlerts(v.m_validateName, v.m_customMessage, n);
    CString s;
    // selectedIndex is -1 when nothing is chosen, so this test and the one for the first option,
    // index 0, never fire together.
    if (v.m_selectionRequired)
        s += "if (theForm." + n + ".selectedIndex < 0)\r\n{\r\n" +
             a.Line("Please select one of the \\\"" + a.display + "\\\" options.") + BlockEnd(n, true);
    if (v.m_disallowFirst)
        s += "if (theForm." + n + ".selectedIndex == 0)\r\n{\r\n" +
             a.Line("The first \\\"" + a.display +
                    "\\\" option is not a valid selection.  Please choose one of the other options.") +
             BlockEnd(n, true);
    return s;
}

// The order of the fields is the file format, with the maximum before the minimum and the second
// value before the first. Writing and reading must change together.
void SerializeValidationGroup(CArchive& ar, FieldValidation& v)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(v.m_validationType) << static_cast<DWORD>(v.m_allowLetters)
           << static_cast<DWORD>(v.m_allowDigits) << static_cast<DWORD>(v.m_allowWhitespace)
           << static_cast<DWORD>(v.m_allowOther) << v.m_otherChars << static_cast<DWORD>(v.m_decimalComma)
           << v.m_maxChars << v.m_minChars << static_cast<DWORD>(v.m_compare1) << static_cast<DWORD>(v.m_compare2)
           << v.m_compareValue2 << v.m_compareValue1 << static_cast<DWORD>(v.m_required) << v.m_validateName;
        return;
    }
    // Read through DWORD variables to match the stored width. Values are taken as they come, so
    // code that uses them as an index must check the range, as IsCompare does.
    DWORD type, letters, digits, white, other, comma, c1, c2, required;
    ar >> type >> letters >> digits >> white >> other >> v.m_otherChars >> comma >> v.m_maxChars >> v.m_minChars >>
        c1 >> c2 >> v.m_compareValue2 >> v.m_compareValue1 >> required >> v.m_validateName;
    v.m_validationType = static_cast<int>(type);
    v.m_allowLetters = static_cast<int>(letters);
    v.m_allowDigits = static_cast<int>(digits);
    v.m_allowWhitespace = static_cast<int>(white);
    v.m_allowOther = static_cast<int>(other);
    v.m_decimalComma = static_cast<int>(comma);
    v.m_compare1 = static_cast<int>(c1);
    v.m_compare2 = static_cast<int>(c2);
    v.m_required = static_cast<int>(required);
}

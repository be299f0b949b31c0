// The validation lines of edit boxes, text areas and combo boxes.
#include <gtest/gtest.h>

#include "objects/forms/fieldvalidation.h"
#include "objects/forms/webcombobox.h"
#include "objects/forms/webeditbox.h"
#include "objects/forms/webtextarea.h"

namespace {

// Builds the bytes above 0x7F that the script's letter class lists after A-Za-z, in the same
// order, since the tests compare the pattern as text. The count is 8 single bytes, 23 from 0xC0,
// 31 from 0xD8 and 8 from 0xF8, which makes 70; 0xD7 and 0xF7 are left out.
CString LetterBytes()
{
    CString s;
    for (int c : {0x83, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F})
        s += static_cast<char>(c);
    for (int c = 0xC0; c <= 0xD6; ++c)
        s += static_cast<char>(c);
    for (int c = 0xD8; c <= 0xF6; ++c)
        s += static_cast<char>(c);
    // The counter is an int because a char type could not go past 0xFF to end this loop.
    for (int c = 0xF8; c <= 0xFF; ++c)
        s += static_cast<char>(c);
    return s;
}

// The end of a failing block: focus the field, stop the submit, close the brace. It takes the
// object's name, not the display name, because the script addresses the form element by it.
CString Tail(const char* n) { return CString("   theForm.") + n + ".focus();\r\n   return false;\r\n}\r\n"; }

TEST(Validation, TextWithoutClassesAllowsLettersAndKeepsTheChoice)
{
    // No character class is chosen. The builder then falls back to letters and also sets
    // m_allowLetters in the caller's object, which the last check looks at.
    FieldValidation v;
    v.m_validationType = TextType;
    const CString s = BuildFieldValidationScript(v, "Editbox1");
    // Checks the helper itself, so that a slip in its ranges is not mistaken for a wrong script.
    EXPECT_EQ(LetterBytes().GetLength(), 70);
    EXPECT_EQ(s, "var strFilter = /^[A-Za-z" + LetterBytes() + "]*$/;\r\n"
                 "var chkVal = theForm.Editbox1.value;\r\n"
                 "if (!strFilter.test(chkVal))\r\n{\r\n"
                 "   alert(\"Please enter only letter characters in the \\\"Editbox1\\\" field.\");\r\n" +
                     Tail("Editbox1"));
    EXPECT_EQ(v.m_allowLetters, 1);
}

TEST(Validation, CharacterClassesAndTheirWords)
{
    struct Case
    {
        int letters, digits, white, other;
        const char* chars;
        // The pattern puts whitespace before digits, while the words name digits first: the first
        // row gives " \t\r\n\f" and then "0-9-", but reads "digit and whitespace".
        const char* classes;   // what follows the letter class (when letters are on)
        // Other characters appear in quotes that are escaped for the script string. Commas join
        // the words except before the last one, which gets "and".
        const char* words;
    } cases[] = {
        {0, 1, 1, 0, "", " \\t\\r\\n\\f0-9-", "digit and whitespace"},
        {1, 1, 0, 1, "_", "0-9-_", "letter, digit and \\\"_\\\""},
        {1, 0, 1, 1, "@", " \\t\\r\\n\\f@", "letter, whitespace and \\\"@\\\""},
        {0, 0, 0, 1, ".", ".", "\\\".\\\""},
    };
    for (const Case& c : cases) {
        FieldValidation v;
        v.m_validationType = TextType;
        v.m_allowLetters = c.letters;
        v.m_allowDigits = c.digits;
        v.m_allowWhitespace = c.white;
        v.m_allowOther = c.other;
        v.m_otherChars = c.chars;
        const CString s = BuildFieldValidationScript(v, "E");
        // The explicit CString() gives both branches of the conditional the same type when letters
        // are off.
        const CString pattern = CString("var strFilter = /^[") + (c.letters ? "A-Za-z" + LetterBytes() : CString()) +
                                c.classes + "]*$/;\r\n";
        EXPECT_EQ(s.Left(pattern.GetLength()), pattern) << c.words;
        EXPECT_GE(s.Find(CString("Please enter only ") + c.words + " characters in the \\\"E\\\" field."), 0)
            << c.words;
    }
}

TEST(Validation, NumberPatternsAndComparisons)
{
    FieldValidation v;
    v.m_validationType = NumberType;
    // Using the second comparison alone checks that the condition has no dangling "&&" when the
    // first is unused.
    v.m_compare2 = GreaterThan;
    v.m_compareValue2 = "5";
    v.m_validateName = "Age";
    // The display name "Age" appears in the messages and "Editbox2" in the element references. The
    // 5 is written without quotes, so the browser compares numbers and not text. An empty field
    // passes both blocks: every part of the pattern is optional, and the comparison excludes "".
    EXPECT_EQ(BuildFieldValidationScript(v, "Editbox2"),
              "var strFilter = /^[-+]?\\d*\\.?\\d*$/;\r\n"
              "var chkVal = theForm.Editbox2.value;\r\n"
              "if (!strFilter.test(chkVal))\r\n{\r\n"
              "   alert(\"Please enter only digit characters in the \\\"Age\\\" field.\");\r\n" +
                  Tail("Editbox2") +
                  "var strValue = theForm.Editbox2.value;\r\n"
                  "if (strValue != \"\" && !(strValue > 5))\r\n{\r\n"
                  "   alert(\"Please enter a value greater than \\\"5\\\" in the \\\"Age\\\" field.\");\r\n" +
                  Tail("Editbox2"));

    v.m_compare1 = GreaterOrEqual;
    v.m_compareValue1 = "1";
    v.m_compare2 = NotEqualTo;
    v.m_compareValue2 = "7";
    // Both comparisons share one negated condition. For 7 it is !(true && false), so the alert
    // appears; for 8 both parts hold and the field passes.
    const CString both = BuildFieldValidationScript(v, "E");
    EXPECT_GE(both.Find("if (strValue != \"\" && !(strValue >= 1 && strValue != 7))\r\n"), 0);
    EXPECT_GE(both.Find("a value greater than or equal to \\\"1\\\" and not equal to \\\"7\\\" in the"), 0);

    // The comma mark writes its pattern and never a comparison.
    v.m_decimalComma = 1;
    // The comparisons from above are still set, so the comma flag alone must remove them.
    const CString comma = BuildFieldValidationScript(v, "E");
    EXPECT_EQ(comma.Find("var strFilter = /^[-+]?\\d*\\,?\\d*$/;\r\nvar chkVal"), 0);
    EXPECT_LT(comma.Find("strValue"), 0);
}

TEST(Validation, RequiredAndLengthBlocksInOrder)
{
    FieldValidation v;
    v.m_required = 1;
    v.m_minChars = "2";
    v.m_maxChars = "8";
    // The order matters to the user: an empty field returns false in the first block and gets the
    // "enter a value" message, not the one about 2 characters.
    EXPECT_EQ(BuildFieldValidationScript(v, "Editbox1"),
              "if (theForm.Editbox1.value == \"\")\r\n{\r\n"
              "   alert(\"Please enter a value for the \\\"Editbox1\\\" field.\");\r\n" +
                  Tail("Editbox1") +
                  "if (theForm.Editbox1.value.length < 2)\r\n{\r\n"
                  "   alert(\"Please enter at least 2 characters in the \\\"Editbox1\\\" field.\");\r\n" +
                  Tail("Editbox1") +
                  "if (theForm.Editbox1.value.length > 8)\r\n{\r\n"
                  "   alert(\"Please enter at most 8 characters in the \\\"Editbox1\\\" field.\");\r\n" +
                  Tail("Editbox1"));
    FieldValidation none;
    EXPECT_EQ(BuildFieldValidationScript(none, "X"), "") << "no rule, no lines";
}

TEST(Validation, EmailBlockPassesAnEmptyOptionalField)
{
    // The final i makes the match ignore case, so the classes list lower-case letters alone.
    const CString filter =
        "var strFilter = /^([0-9a-z]([-.\\w]*[0-9a-z])*@(([0-9a-z])+([-\\w]*[0-9a-z])*\\.)+[a-z]{2,6})$/i;\r\n";
    FieldValidation v;
    v.m_validationType = EmailType;
    // This block ends without the focus line, so Tail does not fit here. The test for "" lets an
    // optional field stay empty.
    EXPECT_EQ(BuildFieldValidationScript(v, "Mail"),
              "var strValue = theForm.Mail.value;\r\n" + filter +
                  "if (strValue != \"\" && !strFilter.test(strValue))\r\n{\r\n"
                  "   alert(\"Please enter a valid email address.\");\r\n   return false;\r\n}\r\n");
    // A required field has its own block for "", so the filter's condition drops that exception.
    v.m_required = 1;
    const CString required = BuildFieldValidationScript(v, "Mail");
    EXPECT_GE(required.Find(filter + "if (!strFilter.test(strValue))\r\n{\r\n"), 0);
    EXPECT_GE(required.Find("if (theForm.Mail.value == \"\")"), 0);
}

TEST(Validation, CustomMessageReplacesEveryAlert)
{
    FieldValidation v;
    v.m_validationType = EmailType;
    v.m_required = 1;
    v.m_minChars = "3";
    v.m_customMessage = 1;
    // With a custom message this field is the alert text. Its quotes are escaped, and "</" becomes
    // "<\/", which a script string reads the same but an HTML parser does not take as the end of
    // the script element.
    v.m_validateName = "Say \"hi\" </script>";
    const CString s = BuildFieldValidationScript(v, "E");
    const CString custom = "   alert(\"Say \\\"hi\\\" <\\/script>\");\r\n";
    int count = 0;
    // Each search starts one past the last hit, and Find gives a negative result at the end. The
    // three hits are the required, length and email blocks.
    for (int at = s.Find(custom); at >= 0; at = s.Find(custom, at + 1))
        ++count;
    EXPECT_EQ(count, 3);
    EXPECT_LT(s.Find("Please"), 0);
}

TEST(Validation, DisplayNameDefaultsToTheObjectNameAndIsQuotedSafely)
{
    FieldValidation v;
    v.m_required = 1;
    // Inner quotes are escaped like the ones the message puts round the name, so the script
    // contains \"My \"field\"\".
    v.m_validateName = "My \"field\"";
    EXPECT_GE(BuildFieldValidationScript(v, "E").Find("the \\\"My \\\"field\\\"\\\" field."), 0);
}

TEST(Validation, ComboBlocks)
{
    ComboValidation v;
    v.m_selectionRequired = 1;
    v.m_disallowFirst = 1;
    // In a browser selectedIndex is -1 with nothing selected and 0 for the first option, so the
    // two rules need separate blocks.
    EXPECT_EQ(BuildComboValidationScript(v, "Combobox1"),
              "if (theForm.Combobox1.selectedIndex < 0)\r\n{\r\n"
              "   alert(\"Please select one of the \\\"Combobox1\\\" options.\");\r\n" +
                  Tail("Combobox1") +
                  "if (theForm.Combobox1.selectedIndex == 0)\r\n{\r\n"
                  "   alert(\"The first \\\"Combobox1\\\" option is not a valid selection.  Please choose one of "
                  "the other options.\");\r\n" +
                  Tail("Combobox1"));
    v.m_customMessage = 1;
    v.m_validateName = "Pick";
    const CString custom = BuildComboValidationScript(v, "C");
    const int first = custom.Find("   alert(\"Pick\");\r\n   theForm.C.focus();");
    EXPECT_GE(first, 0);
    // Searching from first + 1 must find another alert, which shows that both blocks got the
    // custom text.
    EXPECT_GT(custom.Find("   alert(\"Pick\");\r\n", first + 1), first);
    EXPECT_LT(custom.Find("option"), 0);
}

TEST(Validation, TextAreaValidatesLikeAnEditBoxAndKeepsItsSettings)
{
    CWebTextArea area(CRect(0, 0, 100, 50));
    area.SetName("TextArea1");
    area.Validation().m_validationType = TextType;
    area.Validation().m_customMessage = 1;
    area.Validation().m_validateName = "Only words";
    CWebEditbox box(CRect(0, 0, 100, 20));
    // Both objects share one name because it is written into the script, and the scripts are
    // compared whole.
    box.SetName("TextArea1");
    // The settings are copied before either script is built, so both start with no character class
    // chosen.
    box.Validation() = area.Validation();
    EXPECT_EQ(area.GetValidationScript(), box.GetValidationScript());
    // Building the script switches letters on in the edit box's own settings but leaves the text
    // area's alone, although both scripts are the same. These checks therefore have to follow the
    // calls above.
    EXPECT_EQ(area.Validation().m_allowLetters, 0);
    EXPECT_EQ(box.Validation().m_allowLetters, 1);
    EXPECT_GE(area.GetValidationScript().Find("alert(\"Only words\");"), 0);
}

} // namespace

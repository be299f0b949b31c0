#pragma once
// What a colour field shows as its swatch, read from the drawn widget a few
// pixels inside the edit field, away from the stroke that marks "no colour".
#include <QColor>
#include <QImage>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "controls/colorcombobox.h"

namespace testsupport {

inline QColor SwatchColour(CColorComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    return combo->grab().toImage().pixelColor(field.left() + 5, field.top() + 4);
}

} // namespace testsupport

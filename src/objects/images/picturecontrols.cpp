/*
 * Builds two pieces of a property page: a path field with a browse button, and a pair of size
 * choices. The browse button writes an accepted picture's path into the field and marks the page
 * modified; the size choice can be read through the caller's button group.
 */
#include "objects/images/picturecontrols.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/widgetutils.h"
#include "modeldlg/propertysheet.h"
#include "objects/images/picturefile.h"
#include "platform/cp1252.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("PictureControls", text); }

} // namespace

QHBoxLayout* PictureFileRow(CPropertyPage* owner, QLineEdit* field, const char* buttonId)
{
    auto* browse = new QPushButton("..", owner);
    browse->setObjectName(buttonId);
    // The field takes the row; the browse button only what its dots need.
    FitBrowseButton(browse);
    // owner is the context object, so the connection ends with it; field must live as long.
    QObject::connect(browse, &QPushButton::clicked, owner, [owner, field] {
        const CString chosen = ChoosePictureFile(owner, fromQString(field->text()));
        if (!chosen.IsEmpty()) {
            field->setText(displayText(chosen));
            owner->SetModified();
        }
    });
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(browse);
    return row;
}

QGroupBox* PictureSizeBox(QWidget* owner, QButtonGroup* group)
{
    auto* original = new QRadioButton(Tr("Use original image size"), owner);
    auto* fit = new QRadioButton(Tr("Fit to layout rectangle"), owner);
    original->setObjectName("id_164");
    fit->setObjectName("id_165");
    // The group ids tell the choices apart; neither is checked here, so the caller sets the start
    // state.
    group->addButton(original, 0);
    group->addButton(fit, 1);
    auto* box = new QGroupBox(Tr("Size"), owner);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(original);
    layout->addWidget(fit);
    return box;
}

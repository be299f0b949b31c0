#pragma once
// The controls the picture kinds' General pages share: a picture path field
// with its ".." button, and the choice between the picture's own size and
// the layout rectangle.
class CPropertyPage;
class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QWidget;

// The field and its ".." button (object name buttonId) in one row; the
// button fills the field from the picture dialog and marks the page modified.
QHBoxLayout* PictureFileRow(CPropertyPage* owner, QLineEdit* field, const char* buttonId);

// The "Size" box: "Use original image size" (id 0 in group) and "Fit to
// layout rectangle" (id 1).
QGroupBox* PictureSizeBox(QWidget* owner, QButtonGroup* group);

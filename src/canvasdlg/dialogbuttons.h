#pragma once
// The OK and Cancel row every modal dialog here ends with: the buttons carry
// the object names "id_1" and "id_2" and end the dialog as accepted or
// rejected.
#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;

QDialogButtonBox* MakeOkCancelButtons(QDialog* dialog, const QString& okText = QString());
QPushButton* OkButton(QDialogButtonBox* buttons);

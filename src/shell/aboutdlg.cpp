/*
 * Builds a small dialog on a white background: a large bold name, the version in red, one line of
 * text and an OK button, stacked in a vertical layout. The constructor takes the version line from
 * VersionText, which is static, so the same text can be had without a dialog. The labels, buttons
 * and layout have the dialog as parent and are deleted with it.
 */
#include "shell/aboutdlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef VELTRANO_VERSION_TEXT
#define VELTRANO_VERSION_TEXT ""
#endif

QString CAboutDlg::VersionText()
{
    // At most 255 characters of the build's text are kept, read as Latin-1.
    const QString version = QString::fromLatin1(VELTRANO_VERSION_TEXT).left(255);
    return version.isEmpty() ? QStringLiteral("Version 9.0") : QStringLiteral("Version %1").arg(version);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_100"));
    setWindowTitle(QStringLiteral("About Veltrano"));
    // Everything on white.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Base, Qt::white);
    // The palette above is a copy, so the white takes effect only here.
    setPalette(palette);

    auto* name = new QLabel(QStringLiteral("Veltrano"), this);
    QFont big = name->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);

    m_version = new QLabel(VersionText(), this);
    m_version->setObjectName(QStringLiteral("id_1038"));
    m_version->setAlignment(Qt::AlignCenter);
    QPalette red = m_version->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    m_version->setPalette(red);

    auto* text = new QLabel(QStringLiteral("A web page builder."), this);
    text->setAlignment(Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(m_version);
    layout->addWidget(text);
    layout->addStretch(1);
    layout->addWidget(buttons);
    resize(300, 250);
}

#pragma once
// A fresh main window per test, started without a settings file.
#include <gtest/gtest.h>

#include <QFile>
#include <QPlainTextEdit>
#include <memory>

#include "editor_env.h"
#include "mainform.h"

class EditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(editortest::ConfigFile());
        Start();
    }
    void Start()
    {
        m_form = std::make_unique<TfrmHlavni>();
        m_form->show();
    }
    void TearDown() override { m_form.reset(); }

    QPlainTextEdit* Editor() const { return m_form->Editor(); }
    // Types text at the end of the editor, as the user would.
    void Type(const QString& text)
    {
        Editor()->moveCursor(QTextCursor::End);
        Editor()->insertPlainText(text);
    }

    std::unique_ptr<TfrmHlavni> m_form;
};

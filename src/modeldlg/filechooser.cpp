#include "modeldlg/filechooser.h"

#include <QFileDialog>
#include <QStringList>

namespace {

OpenFileHook& Hook()
{
    static OpenFileHook hook;
    return hook;
}

} // namespace

QString QtFileFilter(const char* classicFilter)
{
    const QStringList parts = QString::fromLatin1(classicFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        const int paren = name.indexOf(QLatin1Char('('));
        if (paren > 0)
            name = name.left(paren).trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}

void SetOpenFileHook(OpenFileHook hook)
{
    Hook() = std::move(hook);
}

QString ChooseOpenFile(QWidget* parent, const char* classicFilter)
{
    const QString filter = QtFileFilter(classicFilter);
    if (Hook())
        return Hook()(parent, filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

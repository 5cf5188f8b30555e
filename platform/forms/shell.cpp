#include "shell.h"

#include <QDesktopServices>
#include <QUrl>

void ShellExecute(QWidget * /*owner*/, const QString &operation, const QString &file)
{
    if (operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return;
    // The result says only whether a program could be started; the caller
    // has nothing to do either way.
    (void)QDesktopServices::openUrl(QUrl::fromUserInput(file));
}

/*
 * Sets up the Qt application object, its version and organisation, then returns what Project1Main
 * returns.
 */
#include "project1.h"
#include "version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VIDORAK_PRODUCT_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral(VIDORAK_COMPANY_NAME));
    return Project1Main();
}

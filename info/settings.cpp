#include "settings.h"

#include <QCryptographicHash>
#include <QSettings>
#include <QStringList>

namespace {

const QString kDefaultWebAddress = QStringLiteral("https://www.ombrix.cz/");
const QString kDefaultDownloadAddress = QStringLiteral("https://www.ombrix.cz/download/vidorak.exe");
const QString kDefaultContactAddress = QStringLiteral("info@ombrix.cz");
// The built-in access word, kept only as its hash with this salt.
const QString kDefaultAccessSalt = QStringLiteral("b514b27985e3815544351e9b");
const QByteArray kDefaultAccessHash = QByteArrayLiteral(
    "f4076e078d274b769cb40ed1b22ee368ea522d69d5a2e404b03df38f2bc48f21");

// An INI value with an unquoted comma reads as a list; it was meant as one text.
QString text(const QSettings &settings, const QString &key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QString textOr(const QSettings &settings, const QString &key, const QString &fallback)
{
    const QString value = text(settings, key).trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

AboutSettings AboutSettings::Read()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ombrix Software CZ"),
                       QStringLiteral("Vidorak"));
    settings.beginGroup(QStringLiteral("About"));
    AboutSettings s;
    s.WebAddress = textOr(settings, QStringLiteral("WebAddress"), kDefaultWebAddress);
    s.DownloadAddress = textOr(settings, QStringLiteral("DownloadAddress"), kDefaultDownloadAddress);
    s.ContactAddress = textOr(settings, QStringLiteral("ContactAddress"), kDefaultContactAddress);
    // A salt counts only beside a hash; without a hash the built-in pair stays.
    const QString hash = text(settings, QStringLiteral("AccessHash")).trimmed();
    if (hash.isEmpty()) {
        s.AccessSalt = kDefaultAccessSalt;
        s.AccessHash = kDefaultAccessHash;
    } else {
        s.AccessSalt = text(settings, QStringLiteral("AccessSalt"));
        s.AccessHash = hash.toLower().toLatin1();
    }
    return s;
}

bool AboutSettings::IsAccessWord(const QString &answer) const
{
    return !answer.isEmpty() && AccessWordHash(AccessSalt, answer) == AccessHash;
}

QByteArray AccessWordHash(const QString &salt, const QString &word)
{
    return QCryptographicHash::hash(salt.toUtf8() + word.toUtf8(), QCryptographicHash::Sha256).toHex();
}

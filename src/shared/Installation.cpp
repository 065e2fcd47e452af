/*
 * Derives the data and INI paths from one program folder and reads the INI file into a Settings
 * value. Paths are built anew at each call, so a changed folder counts from the next call on, for
 * data files and INI alike.
 */
#include "shared/Installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace installation {
namespace {
QString &folderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder)
{
    // An empty folder brings back the application's own.
    folderOverride() = folder;
}

QString dataFolder()
{
    return QDir(programFolder()).filePath(QStringLiteral("data"));
}

QString dataFile(const QString &name)
{
    return QDir(dataFolder()).filePath(name);
}

QString iniPath()
{
    return QDir(programFolder()).filePath(QStringLiteral("jxc.ini"));
}

Settings settings()
{
    Settings s;
    QSettings ini(iniPath(), QSettings::IniFormat);
    s.advertHost = ini.value(QStringLiteral("advert/host")).toString().trimmed();
    // Only the low byte is kept: 300 gives 44. Text that is no decimal number gives 0, not the
    // default.
    s.scrambleLow = quint8(ini.value(QStringLiteral("password/scramble_low"), s.scrambleLow).toUInt() & 0xff);
    s.scrambleHigh = quint8(ini.value(QStringLiteral("password/scramble_high"), s.scrambleHigh).toUInt() & 0xff);
    s.adminInitialPassword = ini.value(QStringLiteral("admin/initial_password")).toString();
    s.backupFolder = ini.value(QStringLiteral("backup/folder"), QDir::home().filePath(QStringLiteral("sybak"))).toString();
    s.databasePassword = ini.value(QStringLiteral("database/password")).toString();
    s.helpUrl = ini.value(QStringLiteral("help/url")).toString();
    return s;
}
} // namespace installation

#pragma once
// Where the program keeps its files, and the settings of the installation
// (the INI file "jxc.ini" beside the program).

#include <QString>

namespace installation {
// The folder of the running program; tests point it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder);
// programFolder()/data
QString dataFolder();
QString dataFile(const QString &name);

struct Settings {
    QString advertHost;        // empty: no advertisement download
    quint8 scrambleLow = 0x5A; // password scrambling, low byte
    quint8 scrambleHigh = 0x00;
    QString adminInitialPassword; // of the operator system in a new account file
    QString backupFolder;
    QString databasePassword; // kept for old installations; our files have none
    QString helpUrl;          // the maker's web address of the help menu
};
// Read from the INI file at each call (it is small and rarely read).
Settings settings();
QString iniPath();
} // namespace installation

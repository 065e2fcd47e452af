#pragma once
// The advertisement file: reading a banner slot of this month's file, and the
// monthly download of next month's file.

#include "platform/http/HttpGet.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QVariant>

namespace shell
{

struct SettingsRow;

// The first jsb row of a slot ("dhjm_zxj", "cg", "tp"...) in this month's
// advertisement file. `found` is false when there is no row or the file
// cannot be read. `link` is null when the row's lj is null.
struct Banner {
    bool found = false;
    QVariant link;
    QByteArray picture; // the image file's own bytes; empty when null
};
Banner readBanner(const QString &slot);

// Copies the slot's link into `linkField` when the row has one; returns the
// picture bytes (empty when none). The loader of every banner.
QByteArray loadBanner(const QString &slot, QString &linkField);

// From the 25th on, once a month: a settings row whose syrq lies in another
// month (or year) than today. An empty syrq never downloads.
bool advertDownloadDue(const SettingsRow &row, const QDate &today);
// The file read next month: HeSui_js1.mdb in even months, HeSui_js0.mdb in odd.
QString advertTargetFile(const QDate &today);
QString advertAddress(const QString &host);
// A database file with the table jsb.
bool isAdvertDatabase(const QString &path);

// The download run by the main window's start-up. The host is the
// installation's advertisement host ("name" or "name:port"); with none set
// nothing is downloaded.
class AdvertDownload : public QObject
{
    Q_OBJECT
public:
    explicit AdvertDownload(QObject *parent = nullptr);
    // Starts when due and a host is set; true when started.
    bool startIfDue();
    void start(const QDate &today);
    void stop();
    bool isRunning() const { return get_.isRunning(); }
    http::HttpGet &transfer() { return get_; }

signals:
    void finished(http::Outcome outcome);

private:
    http::HttpGet get_;
    QDate today_;
};

} // namespace shell

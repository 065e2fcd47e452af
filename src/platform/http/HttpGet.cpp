#include "platform/http/HttpGet.h"

#include <QFile>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QTimer>
#include <cstdio>

namespace http
{

HttpGet::HttpGet(QObject *parent) : QObject(parent)
{
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
    deadline_ = new QTimer(this);
    deadline_->setSingleShot(true);
    connect(deadline_, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
}

HttpGet::~HttpGet()
{
    if (socket_)
        socket_->abort();
    dropTemporary();
}

// The temporary file and whatever a database check may have left beside it.
void HttpGet::dropTemporary()
{
    if (!temp_)
        return;
    const QString name = temp_->fileName();
    temp_.reset();
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(name + QLatin1String(suffix));
}

QByteArray HttpGet::requestText(const QString &address)
{
    QByteArray r;
    r += "GET " + address.toLatin1() + " HTTP/1.0\r\n";
    r += "Accept: */*\r\n";
    r += "Pragma: no-cache\r\n";
    r += "Cache-Control: no-cache\r\n";
    r += "Connection: close\r\n";
    r += "\r\n\r\n";
    return r;
}

void HttpGet::start(const QString &host, quint16 port, const QString &address, const QString &targetFile)
{
    stop();
    address_ = address;
    target_ = targetFile;
    headerDone_ = false;
    expected_ = -1;
    received_ = 0;
    running_ = true;
    socket_ = new QTcpSocket(this);
    // What waits unread stays small whatever the server sends.
    socket_->setReadBufferSize(256 * 1024);
    connect(socket_, &QTcpSocket::connected, this, &HttpGet::onConnected);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpGet::onReadyRead);
    connect(socket_, &QTcpSocket::disconnected, this, &HttpGet::onDisconnected);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The server closing after the last byte is the normal end.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        onReadyRead();
        if (running_)
            finish(Outcome::Broken);
    });
    timer_->start(timeoutMs_);
    deadline_->start(deadlineMs_);
    socket_->connectToHost(host, port);
}

void HttpGet::stop()
{
    timer_->stop();
    deadline_->stop();
    running_ = false;
    if (socket_) {
        QTcpSocket *s = socket_;
        socket_.clear();
        s->disconnect(this);
        s->abort();
        s->deleteLater();
    }
    dropTemporary(); // removes what was received
}

void HttpGet::finish(Outcome outcome)
{
    if (!running_)
        return;
    stop();
    emit finished(outcome);
}

void HttpGet::onConnected()
{
    timer_->start(timeoutMs_);
    socket_->write(requestText(address_));
}

bool HttpGet::readHeader()
{
    const QByteArray seen = socket_->peek(socket_->bytesAvailable());
    const qsizetype end = seen.indexOf("\r\n\r\n");
    if (end < 0 && seen.size() > kMaxHeaderBytes) {
        finish(Outcome::TooLarge);
        return false;
    }
    if (end < 0)
        return false; // wait for the rest of the header
    if (end > kMaxHeaderBytes) {
        finish(Outcome::TooLarge);
        return false;
    }
    const QByteArray all = socket_->readAll();
    const QList<QByteArray> lines = all.left(end).split('\n');
    const QByteArray body = all.mid(end + 4);
    const QString status = QString::fromLatin1(lines.value(0)).trimmed();
    if (!status.contains(QLatin1String("200 OK"), Qt::CaseInsensitive)) {
        finish(Outcome::BadStatus);
        return false;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0 || line.left(colon) != "Content-Length")
            continue;
        bool ok = false;
        expected_ = line.mid(colon + 2).trimmed().toLongLong(&ok);
        if (!ok || expected_ < 0) {
            finish(Outcome::BadHeader);
            return false;
        }
        if (expected_ > maxBytes_) {
            finish(Outcome::TooLarge);
            return false;
        }
    }
    headerDone_ = true;
    const QFileInfo target(target_);
    temp_ = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                             QStringLiteral(".XXXXXX"));
    if (!temp_->open()) {
        finish(Outcome::WriteFailed);
        return false;
    }
    writeBody(body);
    return running_;
}

void HttpGet::writeBody(const QByteArray &bytes)
{
    received_ += bytes.size();
    if (received_ > maxBytes_) {
        finish(Outcome::TooLarge);
        return;
    }
    if (!bytes.isEmpty() && temp_->write(bytes) != bytes.size())
        finish(Outcome::WriteFailed);
}

void HttpGet::onReadyRead()
{
    if (!running_ || !socket_)
        return;
    timer_->start(timeoutMs_);
    if (!headerDone_) {
        if (!readHeader())
            return;
    } else {
        writeBody(socket_->readAll());
        if (!running_)
            return;
    }
    if (received_ == expected_)
        complete();
}

void HttpGet::onDisconnected()
{
    onReadyRead(); // bytes that came with the close
    if (!running_)
        return;
    // Without a length the close is the only end of the body there is; the
    // size limit and the deadline held while it came.
    if (headerDone_ && expected_ < 0)
        complete();
    else
        finish(Outcome::Broken);
}

void HttpGet::complete()
{
    if (!temp_->flush()) {
        finish(Outcome::WriteFailed);
        return;
    }
    temp_->close();
    const QString downloaded = temp_->fileName();
    if (validator_ && !validator_(downloaded)) {
        finish(Outcome::Rejected);
        return;
    }
    // The new file may be read by whoever could read the old one.
    const QFileInfo old(target_);
    QFile::Permissions perms = old.exists() ? old.permissions() : QFileInfo(old.absolutePath()).permissions();
    perms &= ~(QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
    QFile::setPermissions(downloaded, perms);
    // A journal left beside the old file must not be read with the new one.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target_ + QLatin1String(suffix));
    // rename() replaces the old file in one step; until then it is untouched.
    if (std::rename(QFile::encodeName(downloaded).constData(), QFile::encodeName(target_).constData()) != 0) {
        finish(Outcome::WriteFailed);
        return;
    }
    temp_->setAutoRemove(false);
    dropTemporary();
    finish(Outcome::Completed);
}

} // namespace http

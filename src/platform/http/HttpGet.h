#pragma once
// A plain HTTP/1.0 GET of one file over a TCP socket, driven by the socket's
// events on the calling thread. The body goes to a temporary file beside the
// target; only a complete transfer that the validator accepts replaces the
// target, so a broken transfer leaves the old file as it was. A transfer has
// a deadline and a size limit whatever the server sends; the temporary file
// and any journal beside it are gone on every way out, and the new file
// gets the permissions of the one it replaces.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QTcpSocket;
class QTemporaryFile;
class QTimer;

namespace http
{

enum class Outcome {
    Completed,   // the target now holds the new file
    BadStatus,   // the status line had no "200 OK": nothing written
    Broken,      // connection failed, or closed before the announced length
                 // or before the header ended
    Rejected,    // complete, but the validator refused the file
    WriteFailed, // the temporary file could not be written or moved into place
    TimedOut,    // nothing arrived for the inactivity timeout, or the whole
                 // transfer took longer than its deadline
    BadHeader,   // a Content-Length that is not a number
    TooLarge,    // header or body longer than allowed: nothing kept
};

class HttpGet : public QObject
{
    Q_OBJECT
public:
    using Validator = std::function<bool(const QString &downloadedFile)>;

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    void setValidator(Validator validator) { validator_ = std::move(validator); }
    void setInactivityTimeout(int ms) { timeoutMs_ = ms; }
    // The whole transfer, however steadily bytes arrive, ends by then.
    void setDeadline(int ms) { deadlineMs_ = ms; }
    // The most body bytes kept; a longer file is refused as it comes.
    void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }
    static constexpr qint64 kMaxHeaderBytes = 16 * 1024;

    // Connects to host:port and asks for `address` (the full "http://..."
    // text of the request line); the result arrives with finished().
    void start(const QString &host, quint16 port, const QString &address, const QString &targetFile);
    // Closes the socket and drops what was received.
    void stop();
    bool isRunning() const { return running_; }

    // The request text: request line with the full address, no Host line.
    static QByteArray requestText(const QString &address);

signals:
    void finished(http::Outcome outcome);

private:
    void onConnected();
    void onReadyRead();
    void onDisconnected();
    bool readHeader();
    void writeBody(const QByteArray &bytes);
    void finish(Outcome outcome);
    void complete();
    void dropTemporary();

    QPointer<QTcpSocket> socket_;
    std::unique_ptr<QTemporaryFile> temp_;
    QTimer *timer_ = nullptr;
    QTimer *deadline_ = nullptr;
    Validator validator_;
    QString address_;
    QString target_;
    qint64 expected_ = -1; // -1: no length came; the body runs to the close
    qint64 received_ = 0;
    bool headerDone_ = false;
    bool running_ = false;
    int timeoutMs_ = 60000;
    int deadlineMs_ = 180000;
    qint64 maxBytes_ = 32 * 1024 * 1024;
};

} // namespace http

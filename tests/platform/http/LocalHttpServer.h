/*
 * Each accepted socket gets its own request buffer, and once the blank line that ends the headers
 * has arrived, send() walks through chunks on a 15 ms timer. The chunk list is shared and read at
 * sending time, so a test fills it before it connects. Everything runs on the Qt event loop, which
 * must be turning for an answer to go out.
 */
#pragma once
// A tiny HTTP server on 127.0.0.1 for download tests: answers each
// connection with the configured chunks, a short pause between them, and
// closes the connection after the last one.

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class LocalHttpServer : public QObject
{
public:
    QList<QByteArray> chunks;
    QByteArray lastRequest;
    int connections = 0;

    LocalHttpServer()
    {
        // Port 0 lets the system pick a free port; port() reports which.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = server_.nextPendingConnection()) {
                ++connections;
                auto *request = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, request] {
                    *request += s->readAll();
                    // A request may arrive in several reads, so nothing is answered before its
                    // headers are complete.
                    if (!request->contains("\r\n\r\n") || request->isEmpty())
                        return;
                    lastRequest = *request;
                    request->clear();
                    send(s, 0);
                });
                QObject::connect(s, &QObject::destroyed, [request] { delete request; });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port()); }

    // The length is only announced, never compared with chunks.
    static QByteArray ok(qint64 length, bool lowerCaseLength = false)
    {
        return QByteArray("HTTP/1.1 200 OK\r\nServer: test\r\n") +
               (lowerCaseLength ? "content-length: " : "Content-Length: ") + QByteArray::number(length) +
               "\r\nContent-Type: application/octet-stream\r\n\r\n";
    }

private:
    // The QPointer turns null if the socket is deleted during the pause.
    void send(QPointer<QTcpSocket> s, int i)
    {
        if (!s || s->state() != QAbstractSocket::ConnectedState)
            return; // the client went
        if (i >= chunks.size()) {
            s->disconnectFromHost();
            return;
        }
        s->write(chunks[i]);
        s->flush();
        QTimer::singleShot(15, this, [this, s, i] { send(s, i + 1); });
    }
    QTcpServer server_;
};

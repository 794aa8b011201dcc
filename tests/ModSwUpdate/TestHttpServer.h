#ifndef TESTHTTPSERVER_H
#define TESTHTTPSERVER_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

/// An HTTP server on 127.0.0.1 for one test: records every request line and
/// answers with the set status, headers and body, or never answers; or, when
/// `respond` is set, with the whole answer it builds from the request line.
class TestHttpServer : public QTcpServer
{
public:
    TestHttpServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* sock = nextPendingConnection()) {
                sockets << sock;
                connect(sock, &QTcpSocket::disconnected, this, [this, sock] {
                    ++disconnects;
                    sock->deleteLater();
                });
                connect(sock, &QTcpSocket::readyRead, this, [this, sock] { handle(sock); });
            }
        });
    }

    QUrl url(const QString& path = QStringLiteral("/nublo/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
    }

    int status = 200;
    /// Further header lines, each ending in CR LF.
    QByteArray headers;
    QByteArray body;
    std::function<QByteArray(const QByteArray& requestLine)> respond;
    /// The header block of every request.
    QList<QByteArray> requestHeads;
    bool answer = true;
    QList<QByteArray> requestLines;
    int disconnects = 0;
    QList<QPointer<QTcpSocket>> sockets;

private:
    void handle(QTcpSocket* sock)
    {
        const QByteArray buf = sock->property("buf").toByteArray() + sock->readAll();
        sock->setProperty("buf", buf);
        if (!buf.contains("\r\n\r\n"))
            return; // the headers are not complete yet
        requestLines << buf.left(buf.indexOf("\r\n"));
        requestHeads << buf.left(buf.indexOf("\r\n\r\n"));
        if (!answer)
            return;
        if (respond)
            sock->write(respond(requestLines.last()));
        else
            sock->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: text/xml\r\n" + headers
                        + "Connection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                        + body);
        sock->disconnectFromHost();
    }
};

#endif // TESTHTTPSERVER_H

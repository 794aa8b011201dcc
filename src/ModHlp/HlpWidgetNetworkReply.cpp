#include "ModHlp/HlpWidgetNetworkReply.h"

#include <QTimer>

#include <cstring>

namespace nsModHlp
{

HlpWidgetNetworkReply::HlpWidgetNetworkReply(const QNetworkRequest& request, const QByteArray& data,
                                             const QString& contentType,
                                             QNetworkAccessManager::Operation operation)
    : QNetworkReply(nullptr),
      content(data),
      contentLength(data.size()),
      endAnnounced(false)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    // Unbuffered: every read goes straight to readData, so the end is known
    // exactly when the last byte has been handed out.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    setHeader(QNetworkRequest::ContentLengthHeader, QString::number(contentLength));
    // All the data is here from the start. The web engine sniffs a page
    // shorter than its sniffing window only once finished() arrived, so the
    // end is announced right after the data, not after the last read; the
    // data stays readable after finished().
    setFinished(true);

    QTimer::singleShot(0, this, [this] { emit metaDataChanged(); });
    QTimer::singleShot(0, this, [this] {
        emit readyRead();
        if (!endAnnounced)
            announceEnd();
    });
}

qint64 HlpWidgetNetworkReply::bytesAvailable() const
{
    return content.size() + QNetworkReply::bytesAvailable();
}

void HlpWidgetNetworkReply::abort()
{
    // The content is in memory already; there is nothing to stop.
}

qint64 HlpWidgetNetworkReply::readData(char* data, qint64 maxSize)
{
    if (content.isEmpty())
        return -1;
    const qint64 n = qMin<qint64>(maxSize, content.size());
    if (n <= 0)
        return 0;
    std::memcpy(data, content.constData(), size_t(n));
    content.remove(0, int(n));
    return n;
}

void HlpWidgetNetworkReply::announceEnd()
{
    endAnnounced = true;
    emit finished();
}

} // namespace nsModHlp

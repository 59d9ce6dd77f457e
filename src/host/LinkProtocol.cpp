/*
 * Turns messages into lines of JSON and received bytes back into messages; bytes of an unfinished
 * line wait in the buffer for the next append.
 */
#include "host/LinkProtocol.h"

#include "host/HostLink.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace LinkProtocol {

QByteArray encode(const QJsonObject& message)
{
    // Compact JSON escapes line breaks inside strings, so the only raw "\n" is the one that ends
    // the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<QJsonObject> FrameReader::next()
{
    const qsizetype end = m_buffer.indexOf('\n');
    // Checked for an unfinished line too, so a peer that never sends "\n" cannot grow the buffer
    // without end.
    if ((end < 0 ? m_buffer.size() : end) > kMaxLineBytes)
        throw HostLinkError("the peer sent a message longer than the link allows");
    if (end < 0)
        return std::nullopt;
    const QByteArray line = m_buffer.left(end);
    m_buffer.remove(0, end + 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw HostLinkError("the peer sent something that is not a link message");
    return document.object();
}

} // namespace LinkProtocol

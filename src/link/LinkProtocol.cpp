/*
 * Turns link messages into lines of JSON and back, and names the send modes for them. FrameReader
 * takes bytes in whatever pieces they arrive: append() stores them and next() cuts out one line
 * per call, so a caller repeats next() until it gives nothing. Both throw HostLinkError on an
 * overlong line.
 */
#include "link/LinkProtocol.h"

#include "link/HostLink.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace LinkProtocol {

QByteArray encode(const QJsonObject& message)
{
    // Compact JSON holds no raw line break, since one inside a text is escaped, so this one surely
    // ends the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

QString modeName(SendMode mode)
{
    switch (mode) {
    case SendMode::Entry:
        return QStringLiteral("entry");
    case SendMode::EntryEx:
        return QStringLiteral("entryEx");
    case SendMode::Display:
        return QStringLiteral("display");
    case SendMode::EntryOK:
        return QStringLiteral("entryOK");
    }
    return QString();
}

std::optional<SendMode> modeNamed(const QString& name)
{
    // Comparing through modeName keeps both directions in step; a new mode must be added to this
    // list too.
    for (const SendMode mode : {SendMode::Entry, SendMode::EntryEx, SendMode::Display, SendMode::EntryOK})
        if (modeName(mode) == name)
            return mode;
    return std::nullopt;
}

namespace {

[[noreturn]] void tooLong()
{
    throw HostLinkError("the peer sent a message longer than the link allows");
}

} // namespace

void FrameReader::append(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const qsizetype lastEnd = bytes.lastIndexOf('\n');
    // Six bytes with their last line end at index 3 leave 6 - 3 - 1 = 2 open bytes; without a line
    // end all six add to the count.
    m_unterminated = lastEnd < 0 ? m_unterminated + bytes.size() : bytes.size() - lastEnd - 1;
    if (m_unterminated > kMaxLineBytes)
        tooLong();
    // Lines are handed out from the front; the bytes before them go only now and then,
    // so that many small messages do not move the rest of the buffer each time.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        m_buffer.remove(0, m_start);
        // m_start counts from the buffer's front, so it must go back to 0 together with the
        // removal.
        m_start = 0;
    }
    m_buffer.append(bytes);
}

std::optional<QJsonObject> FrameReader::next()
{
    const qsizetype end = m_buffer.indexOf('\n', m_start);
    // append() measures only the open line at the end, so an overlong line that arrived with its
    // line end is caught here.
    if ((end < 0 ? m_buffer.size() : end) - m_start > kMaxLineBytes)
        tooLong();
    if (end < 0)
        return std::nullopt;
    const QByteArray line = m_buffer.mid(m_start, end - m_start);
    // Moved on before parsing, so a line that fails is not read again.
    m_start = end + 1;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw HostLinkError("the peer sent something that is not a link message");
    return document.object();
}

} // namespace LinkProtocol

#pragma once

#include "link/HostLink.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

// The messages between a script and the training terminal: one compact JSON object
// per line, UTF-8 (docs/link-protocol.md).
namespace LinkProtocol {

inline constexpr int kVersion = 1;
// No message comes near this; a longer line is a broken peer, not a booking.
inline constexpr qsizetype kMaxLineBytes = qsizetype{4} * 1024 * 1024;

QByteArray encode(const QJsonObject& message);

// An entry's "mode" as the link writes it ("entryEx") and back.
QString modeName(SendMode mode);
std::optional<SendMode> modeNamed(const QString& name);

// Collects bytes as they arrive and hands out whole messages.
class FrameReader final {
public:
    // Fails (HostLinkError) when the line being received grows past kMaxLineBytes.
    void append(const QByteArray& bytes);
    // The next whole message, if one has arrived. Fails (HostLinkError) on a line
    // that is not a JSON object or is longer than kMaxLineBytes.
    std::optional<QJsonObject> next();
    // Whether anything has arrived that no next() has handed out yet.
    bool holdsBytes() const { return m_start < m_buffer.size(); }

private:
    QByteArray m_buffer;
    qsizetype m_start = 0;        // where the next line begins
    qsizetype m_unterminated = 0; // bytes after the last line end
};

} // namespace LinkProtocol

#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

// The messages between a script and the training terminal: one compact JSON object
// per line, UTF-8 (docs/link-protocol.md).
namespace LinkProtocol {

inline constexpr int kVersion = 1;
// No message comes near this; a longer line is a broken peer, not a booking.
inline constexpr qsizetype kMaxLineBytes = 4 * 1024 * 1024;

QByteArray encode(const QJsonObject& message);

// Collects bytes as they arrive and hands out whole messages.
class FrameReader final {
public:
    void append(const QByteArray& bytes) { m_buffer.append(bytes); }
    // The next whole message, if one has arrived. Fails (HostLinkError) on a line
    // that is not a JSON object or grows past kMaxLineBytes.
    std::optional<QJsonObject> next();

private:
    QByteArray m_buffer;
};

} // namespace LinkProtocol

#pragma once

#include "host/UntrappableFailure.h"

#include <QString>

#include <string>
#include <utility>

// The link of an attached session broke while the run used it: lost, garbled or timed
// out, as opposed to an entry the host answered with a refusal. No procedure can mend
// it and no booking caused it, so no trap may swallow it or give it the text of its
// step: the top level shows the link's own message once and ends the run.
class HostLinkBroken final : public UntrappableFailure {
public:
    explicit HostLinkBroken(std::string reason) : m_reason(std::move(reason)) {}
    const char* what() const noexcept override { return m_reason.c_str(); }
    // What the agent is told: the link's reason, and that the run cannot go on.
    QString message() const;

private:
    std::string m_reason;
};

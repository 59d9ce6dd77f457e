#pragma once

#include "InProcessLink.h"
#include "central/Scenario.h"
#include "central/SimulatedCentralSystem.h"

#include "host/HostSession.h"

#include <memory>

// A session on the in-process central system of a shipped scenario (or of a
// scenario's text), keeping every entry the transactions send.
struct HostFixture {
    explicit HostFixture(Scenario scenario) : central(std::move(scenario))
    {
        auto owned = std::make_unique<InProcessLink>(central);
        link = owned.get();
        session = std::make_unique<HostSession>(std::move(owned));
    }
    // The link holds the central system by reference.
    HostFixture(const HostFixture&) = delete;
    HostFixture& operator=(const HostFixture&) = delete;

    static HostFixture shipped(const char* name)
    {
        return HostFixture(loadScenario(QStringLiteral(PTA_SOURCE_DIR "/scenarios/") + QString::fromLatin1(name)
                                        + QStringLiteral(".scn")));
    }

    static HostFixture written(const char* text)
    {
        return HostFixture(parseScenario(QByteArray(text), QStringLiteral("test.scn")));
    }

    SimulatedCentralSystem central;
    InProcessLink* link = nullptr;
    std::unique_ptr<HostSession> session;
};

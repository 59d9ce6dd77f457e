#pragma once

#include <QLatin1String>

#include <utility>

// A control of the given kind under its name, as the form's code and its tests find
// it; the remaining arguments go to its constructor, the parent last.
template <typename Control, typename... Arguments>
Control* namedControl(const char* name, Arguments&&... arguments)
{
    auto* made = new Control(std::forward<Arguments>(arguments)...);
    made->setObjectName(QLatin1String(name));
    return made;
}

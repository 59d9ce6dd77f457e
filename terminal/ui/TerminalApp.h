#pragma once

#include <functional>
#include <memory>

class CentralSystem;
struct TerminalOptions;

// Makes the central system the terminal serves, from the options it was started with;
// fails with a std::exception whose text tells the person what is wrong.
using CentralSystemFactory = std::function<std::unique_ptr<CentralSystem>(const TerminalOptions&)>;

// The whole terminal process: reads the options, serves the session in a window or
// headless until the window closes, the input ends or a termination signal comes, and
// then writes the booking. Returns the process's exit status.
int runTerminal(int argc, char* argv[], const CentralSystemFactory& makeCentralSystem);

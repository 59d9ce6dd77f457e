#pragma once

class RunContext;

// Makes sure the booking holds an OSI element for SK with a text: when it holds none,
// "OS SK PTA" is entered (the host's answer is not looked at). Any failure is script
// error 112.
void CheckOSI(RunContext& run);

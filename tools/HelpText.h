#pragma once

// What --help writes.
extern const char* const HelpText;

#pragma once

#include <string>

// What --help writes: the usage, the options, and the fields of every design
// in their writing order.
std::string HelpText();

// What fourfold-report power --help and sample-size --help write.
std::string PowerHelpText();
std::string SampleSizeHelpText();

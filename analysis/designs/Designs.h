#pragma once

#include "analysis/designs/Record.h"

#include <span>
#include <string_view>

// Every design of a record, the default (the independent one) first.
std::span<const RecordDescription* const> Designs();

// The design of that name, or none.
const RecordDescription* DesignNamed(std::string_view name);

#pragma once

#include "analysis/report/TableAnalysis.h"

#include <QString>

// Why a measure of this table has no value, for its tooltip and the status bar.
QString UndefinedReason(const TTableAnalysis& table);

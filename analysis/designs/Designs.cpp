/*
 * Gathers the descriptions of the designs into one fixed list and finds one in it by exact,
 * case-sensitive name.
 */
#include "analysis/designs/Designs.h"

#include "analysis/designs/DiagnosticDesign.h"
#include "analysis/designs/IndependentDesign.h"
#include "analysis/designs/PairedDesign.h"
#include "analysis/designs/StratifiedDesign.h"

#include <array>

std::span<const RecordDescription* const> Designs() {
    // Static storage keeps the array alive after the call, so the returned span stays valid.
    static constexpr std::array<const RecordDescription*, 4> designs{
        &IndependentDesign, &PairedDesign, &DiagnosticDesign, &StratifiedDesign};
    return designs;
}

const RecordDescription* DesignNamed(std::string_view name) {
    // A linear scan; a name that matches nothing falls through to the null pointer, which callers
    // must check.
    for (const RecordDescription* design : Designs())
        if (design->name == name)
            return design;
    return nullptr;
}

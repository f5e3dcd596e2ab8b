#pragma once

#include <cstdint>
#include <initializer_list>

// The enumerations of the numeric field and the few control-library types it
// is set up with.

enum TSaNumEditOption : std::uint8_t {
    eoMinusOnly,
    eoArrowUp,
    eoArrowDown,
    eoAutoWidthSize,
    eoORInputStop,
};

// A set of options, bit n standing for the option with ordinal n.
class TSaNumEditOptions {
public:
    constexpr TSaNumEditOptions() = default;
    constexpr TSaNumEditOptions(std::initializer_list<TSaNumEditOption> options) {
        for (TSaNumEditOption option : options)
            FBits |= Bit(option);
    }

    constexpr bool Contains(TSaNumEditOption option) const { return (FBits & Bit(option)) != 0; }
    constexpr bool operator==(const TSaNumEditOptions&) const = default;

private:
    static constexpr std::uint8_t Bit(TSaNumEditOption option) {
        return static_cast<std::uint8_t>(1u << option);
    }
    std::uint8_t FBits = 0;
};

enum TAlignment : std::uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TVertAlignment : std::uint8_t { taTopJustify, taBottomJustify, taVCenter };
enum TBorderStyle : std::uint8_t { bsNone, bsSingle };
// imDisable switches the input method off for the control; imDontCare leaves
// it as the user has it.
enum TImeMode : std::uint8_t { imDisable, imDontCare };

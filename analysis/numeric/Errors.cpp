/*
 * Gives each kind of error its fixed class name and Japanese message; the base constructor takes
 * both strings by value and moves them into the object.
 */
#include "analysis/numeric/Errors.h"

#include <utility>

Exception::Exception(std::string className, std::string message)
    : FClassName(std::move(className)), FMessage(std::move(message)) {}

EZeroDivide::EZeroDivide() : Exception("EZeroDivide", "0 による浮動小数点数除算") {}

EInvalidOp::EInvalidOp() : Exception("EInvalidOp", "不正な浮動小数点数演算命令") {}

EOverflow::EOverflow() : Exception("EOverflow", "浮動小数点数のオーバーフロー") {}

EConvertError::EConvertError(const std::string& text)
    : Exception("EConvertError", "'" + text + "' は浮動小数点数ではありません") {}

#pragma once

#include <exception>
#include <string>

// Every failure of the program is one of these: an error object with a class
// name and a message. Messages are UTF-8 texts for the user.
class Exception : public std::exception {
public:
    Exception(std::string className, std::string message);

    const std::string& ClassName() const { return FClassName; }
    const std::string& Message() const { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    std::string FClassName;
    std::string FMessage;
};

class EZeroDivide : public Exception {
public:
    EZeroDivide();
};

class EInvalidOp : public Exception {
public:
    EInvalidOp();
};

class EOverflow : public Exception {
public:
    EOverflow();
};

// A text that is no number; the message quotes the text.
class EConvertError : public Exception {
public:
    explicit EConvertError(const std::string& text);
};

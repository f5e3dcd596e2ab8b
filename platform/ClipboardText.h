#pragma once

#include <string>

// The clipboard as plain text, in the code page 932 bytes of the numeric
// field's texts.

bool ClipboardHasText();

// The clipboard's text, converted up to its first character that code page
// 932 cannot represent; empty when the clipboard holds no text.
std::string ClipboardText();

// Replaces the clipboard's contents with the text.
void SetClipboardText(const std::string& text);

// Replaces the clipboard's contents with the text and, beside it, the same
// content as HTML (UTF-8) for programs that take a table.
void SetClipboardTextAndHtml(const std::string& text, const std::string& html);

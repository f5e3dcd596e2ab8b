/*
 * Moves text between Qt's clipboard and the program's code page 932 strings, converting on each
 * way in and out.
 */
#include "platform/ClipboardText.h"

#include "platform/Cp932.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // Qt may return a null pointer here, so it is tested before use.
    return data != nullptr && data->hasText();
}

std::string ClipboardText() {
    return ToCp932(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(FromCp932(text));
}

void SetClipboardTextAndHtml(const std::string& text, const std::string& html) {
    auto* data = new QMimeData;
    data->setText(FromCp932(text));
    data->setHtml(QString::fromUtf8(html));
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

/*
 * Runs the start-up check for the iconv conversion, once with the program's own encoding and once
 * with a name iconv does not know. Require returns the verdict and keeps what went to standard
 * error, while the observer collects the boxes, so each test can compare all three.
 */
#include "platform/Cp932.h"

#include "platform/ErrorBox.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

class RequireConversionTest : public testing::Test {
protected:
    void SetUp() override {
        SetErrorBoxObserver(
            [this](const QString& title, const QString& text) { boxes.emplace_back(title, text); });
    }
    void TearDown() override { SetErrorBoxObserver({}); }

    // Runs the check with standard error captured.
    bool Require(const char* encoding) {
        // Capturing starts just before the check and ends right after it, so the text compared
        // holds only what RequireConversion wrote.
        testing::internal::CaptureStderr();
        const bool available =
            RequireConversion(QStringLiteral("2x2分割表の独立性の検定"), encoding);
        standardError = testing::internal::GetCapturedStderr();
        return available;
    }

    std::vector<std::pair<QString, QString>> boxes;
    std::string standardError;
};

TEST_F(RequireConversionTest, CodePage932PassesSilently) {
    EXPECT_TRUE(Require(Cp932Encoding));
    EXPECT_EQ(standardError, "");
    EXPECT_TRUE(boxes.empty());
}

// An iconv without the encoding, as one built without CP932 is for the
// program: without the check every field stayed blank.
TEST_F(RequireConversionTest, AMissingEncodingIsSaidOnceOnStandardErrorAndInTheBox) {
    EXPECT_FALSE(Require("NO-SUCH-ENCODING"));
    // The whole output is compared, so a second report or a missing newline would fail the test as
    // well.
    EXPECT_EQ(standardError, QCoreApplication::applicationName().toStdString() +
                                 ": iconv cannot convert between UTF-8 and NO-SUCH-ENCODING, "
                                 "which every numeric field needs.\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QStringLiteral("2x2分割表の独立性の検定"));
    EXPECT_EQ(
        boxes[0].second,
        QStringLiteral("iconv が NO-SUCH-ENCODING の文字を変換できないため、起動できません."));
}

} // namespace

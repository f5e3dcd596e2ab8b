#include "analysis/numeric/Errors.h"
#include "platform/ClipboardText.h"
#include "platform/ErrorBox.h"
#include "tests/numedit/NumEditTestSupport.h"

#include <QInputMethodEvent>
#include <functional>

namespace {

struct Entry;

// Every entry from Qt that runs an owner's handler: the handler's error must
// not unwind through Qt's frames. It ends the field's own processing of the
// event and reaches the error box once, after the event.
class ErrorBoundaryTest : public FieldTest, public testing::WithParamInterface<Entry> {
public:
    ErrorBoundaryTest() {
        SetErrorBoxObserver([this](const QString&, const QString&) { ++boxes; });
        edit->OnKeyPress = [this](TSaNumEdit&, char&) { ++keyPresses; };
    }
    ~ErrorBoundaryTest() override { SetErrorBoxObserver({}); }

    // The rows below work on the fixture's field and its neighbours.
    using FieldTest::after;
    using FieldTest::before;
    using FieldTest::edit;
    using FieldTest::Press;
    using FieldTest::Start;

    int boxes = 0;
    int keyPresses = 0;
};

using Step = std::function<void(ErrorBoundaryTest&)>;

struct Entry {
    const char* name;
    Step raise;
    Step act;
    // The field's own steps after the handler did not run.
    Step expectStopped;
};

// A handler of any event that fails as the program's handlers do.
const auto Fail = [](auto&&...) { throw EInvalidOp(); };

void CommitInput(QWidget& widget, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(&widget, &event);
}

TEST_P(ErrorBoundaryTest, HandlerErrorEndsTheFieldsStepAndShowsOneBox) {
    const Entry& entry = GetParam();
    entry.raise(*this);
    EXPECT_NO_THROW(entry.act(*this));
    EXPECT_EQ(boxes, 0) << "the box waits until the event is handled";
    QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    entry.expectStopped(*this);
}

using T = ErrorBoundaryTest;

INSTANTIATE_TEST_SUITE_P(
    Entries, ErrorBoundaryTest,
    testing::Values(
        Entry{"KeyDown", [](T& t) { t.edit->OnKeyDown = Fail; },
              [](T& t) {
                  t.Start("12");
                  t.Press(Qt::Key_Backspace);
              },
              [](T& t) {
                  EXPECT_EQ(EditText(*t.edit), "12") << "the key table acted";
                  EXPECT_EQ(t.keyPresses, 0) << "the character step ran";
              }},
        Entry{"KeyPress", [](T& t) { t.edit->OnKeyPress = Fail; }, [](T& t) { t.Press(Qt::Key_5); },
              [](T& t) { EXPECT_EQ(EditText(*t.edit), ""); }},
        Entry{"ChangeWhileTyping", [](T& t) { t.edit->OnChange = Fail; },
              [](T& t) { CommitInput(*t.edit, QStringLiteral("56")); },
              [](T& t) { EXPECT_EQ(EditText(*t.edit), "5") << "the second character went in"; }},
        Entry{"ChangeOnPaste", [](T& t) { t.edit->OnChange = Fail; },
              [](T& t) {
                  t.Start("12");
                  SetClipboardText("7");
                  t.Press(Qt::Key_V, Qt::ControlModifier);
              },
              [](T& t) {
                  EXPECT_EQ(EditText(*t.edit), "127");
                  EXPECT_EQ(t.keyPresses, 0) << "the character step ran";
              }},
        Entry{"ChangeFromTheMenu", [](T& t) { t.edit->OnChange = Fail; },
              [](T& t) {
                  t.Start("12");
                  t.edit->ClearText();
                  t.edit->EditMenuItem(TSaNumEdit::mtUndo)->trigger();
              },
              [](T& t) { EXPECT_EQ(EditText(*t.edit), "12"); }},
        // Had the mouse-down of the double click run, it would have seen no
        // double click and deselected.
        Entry{"DblClick", [](T& t) { t.edit->OnDblClick = Fail; },
              [](T& t) {
                  t.Start("12");
                  QTest::mouseDClick(t.edit, Qt::LeftButton);
              },
              [](T& t) { EXPECT_NE(t.edit->SelLength(), 0); }},
        Entry{"Enter", [](T& t) { t.edit->OnEnter = Fail; },
              [](T& t) {
                  t.Start("12");
                  t.before->setFocus();
                  t.edit->setFocus();
              },
              [](T& t) {
                  EXPECT_TRUE(t.edit->hasFocus());
                  EXPECT_EQ(t.edit->SelLength(), 0) << "entering selected the number";
              }},
        Entry{"Exit", [](T& t) { t.edit->OnExit = Fail; },
              [](T& t) {
                  t.Press(Qt::Key_Minus);
                  t.after->setFocus();
              },
              [](T& t) {
                  EXPECT_TRUE(t.after->hasFocus());
                  EXPECT_EQ(EditText(*t.edit), "-") << "leaving emptied the lone minus";
              }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

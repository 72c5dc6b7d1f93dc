// The test window fmControl driven as a student would: Start, the answers,
// the grade box, closing during a test and opening again, and the refusals.
#include "Messages.h"
#include "quiz/Random.h"
#include "TfmControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

namespace {

// Always the upper bound: no swaps, so questions come in file order.
class InOrderRandom final : public quiz::Random {
public:
    int uniform(int, int hi) override { return hi; }
};

// Questions have 3 to 5 options in turn: question 1 has 4, question 2 has 5, question 3 has 3. The
// varying number shows whether the window rebuilds its choices for each question.
int optionCountOf(int i) { return i % 3 + 3; }
// The remainder plus one stays between 1 and the option count. Question 1 gives 7 % 4 + 1 = 4,
// question 2 gives 14 % 5 + 1 = 5, and questions 3 to 6 give 1.
int rightOptionOf(int i) { return i * 7 % optionCountOf(i) + 1; }

// q questions "Вопрос i" with options "i.1", "i.2", ...
QByteArray makeBank(int q) {
    // The first line holds the number of questions. Each question then takes its text, its option
    // count, the number of the right option and one line per option, so question 1 fills seven
    // lines.
    QByteArray text = QByteArray::number(q) + "\r\n";
    for (int i = 1; i <= q; ++i) {
        text += "Вопрос " + QByteArray::number(i) + "\r\n";
        text += QByteArray::number(optionCountOf(i)) + "\r\n" + QByteArray::number(rightOptionOf(i)) + "\r\n";
        for (int k = 1; k <= optionCountOf(i); ++k) text += QByteArray::number(i) + "." + QByteArray::number(k) + "\r\n";
    }
    return text;
}

// One message caught by the hook. The title is dropped, so tests can check just the text and the
// kind.
struct Box {
    QString text;
    ui::MessageKind kind;
};

// Gives each test a fresh window in an empty temporary directory, with message boxes recorded in
// `boxes` instead of shown. A test writes a question file first where it needs one, then works the
// real buttons.
class QuizWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        oldCwd_ = QDir::currentPath();
        // The question file is looked up from the current directory, so moving into the temporary
        // one keeps tests apart from each other and from any real file.
        QDir::setCurrent(dir_.path());
        // A real box would wait for a user and hang the test. The hook captures `this`, so it has
        // to be taken out before the fixture goes.
        previousHook_ = ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind kind) {
            boxes.push_back({text, kind});
        });
        window = std::make_unique<TfmControl>();
        // The widgets are found by object name and belong to the window, so these pointers are
        // dead once it is reset. A name that is not found gives null and stops the test at the
        // check below.
        start = window->findChild<QPushButton*>("ButPusk");
        answerButton = window->findChild<QPushButton*>("ButOtwet");
        close = window->findChild<QPushButton*>("BitBtn1");
        memo = window->findChild<QPlainTextEdit*>("Memo1");
        group = window->findChild<QGroupBox*>("RadioGroup1");
        count = window->findChild<QLineEdit*>("LEd_SadKolVopr");
        ASSERT_TRUE(start && answerButton && close && memo && group && count);
    }
    void TearDown() override {
        // The window goes first, while the hook can still catch a message from it. Then the hook
        // and the old directory are restored, before dir_ deletes the temporary directory in its
        // destructor.
        window.reset();
        ui::setMessageHook(previousHook_);
        QDir::setCurrent(oldCwd_);
    }

    void writeBank(const QByteArray& bytes) {
        QDir(dir_.path()).mkpath("DopFile");
        QFile f(dir_.filePath("DopFile/TestVopr.txt"));
        // A failed ASSERT leaves just this helper, not the calling test. On success the file is
        // closed when f goes out of scope, so the window reads it complete.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The buttons are looked up anew at each call, since the options change with the question. A
    // list kept from an earlier question must not be used after answering.
    QList<QRadioButton*> options() const { return group->findChildren<QRadioButton*>(); }
    // Takes the word after the first space as a number: "Вопрос 7" gives 7, and an empty memo
    // gives 0.
    int shownQuestion() const { return memo->toPlainText().section(' ', 1).toInt(); }

    // Chooses option k (1-based) of the question on show, or none for 0, and answers.
    void answerWith(int k) {
        if (k > 0) {
            const auto opts = options();
            ASSERT_LE(k, opts.size());
            opts[k - 1]->click();
        }
        answerButton->click();
    }

    // Runs `inside` while the window is shown modally, then closes it.
    void whileModal(const std::function<void()>& inside) {
        // showModal() does not return until the window closes, so the work is queued first and
        // runs inside the modal loop. A failed ASSERT in `inside` returns from that function
        // alone, so the close click still follows and the test cannot hang on it.
        QTimer::singleShot(0, window.get(), [this, inside] {
            inside();
            close->click();
        });
        window->showModal();
    }

    QTemporaryDir dir_;
    QString oldCwd_;
    ui::MessageHook previousHook_;
    std::vector<Box> boxes;
    std::unique_ptr<TfmControl> window;
    QPushButton *start = nullptr, *answerButton = nullptr, *close = nullptr;
    QPlainTextEdit* memo = nullptr;
    QGroupBox* group = nullptr;
    QLineEdit* count = nullptr;
};

TEST_F(QuizWindow, CreatedHiddenAndIdle) {
    EXPECT_EQ(window->objectName(), "fmControl");
    EXPECT_EQ(window->windowTitle(), "Тест-Контроль");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(716, 413));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(answerButton->isEnabled());
    EXPECT_EQ(count->text(), "6");
    EXPECT_EQ(group->title(), "Варианты ответов");
    EXPECT_EQ(start->text(), "Старт");
    EXPECT_EQ(answerButton->text(), "Ответ");
    EXPECT_TRUE(memo->isReadOnly());
    auto* label = window->findChild<QLabel*>("Label1");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Вопрос");
    EXPECT_FALSE(label->isHidden());
    for (QWidget* w : std::initializer_list<QWidget*>{label, memo, start, answerButton, close}) {
        EXPECT_TRUE(w->font().bold()) << w->objectName().toStdString();
        EXPECT_EQ(w->font().pixelSize(), 20) << w->objectName().toStdString();
    }
    // Windows colour value 12517567 is red 191, green 0, blue 191.
    auto* bar = start->parentWidget();
    EXPECT_EQ(bar->palette().color(QPalette::Window), QColor(191, 0, 191));
    EXPECT_EQ(bar->height(), 75);
    // The close button sits in a panel of its own within the bar, while Start is a direct child of
    // it.
    EXPECT_EQ(close->parentWidget()->parentWidget(), bar);
}

// A window enlarged to show the question-count field keeps it in view when
// a test starts: the questions take only the room they need.
TEST_F(QuizWindow, EnlargedWindowKeepsTheCountFieldInViewDuringATest) {
    writeBank(makeBank(10));
    window->show();
    window->resize(716, 413 + 60);
    QApplication::processEvents();
    // visibleRegion() is empty for a widget clipped away by its parent, which isVisible() would
    // still call visible. Checking it before the start makes the later check meaningful.
    ASSERT_FALSE(count->visibleRegion().isEmpty());
    start->click();
    QApplication::processEvents();
    ASSERT_TRUE(answerButton->isEnabled());
    EXPECT_FALSE(count->visibleRegion().isEmpty());
    // The options must end above the count field, or they would cover it even though it lies
    // within the panel.
    EXPECT_LE(group->geometry().bottom(), count->y());
    window->hide();
}

TEST_F(QuizWindow, QuestionCountFieldOutOfViewUntilEnlarged) {
    window->show();
    QApplication::processEvents();
    QWidget* panel = count->parentWidget();
    EXPECT_EQ(panel->height(), 413 - 75);
    // The panel is 413 - 75 = 338 high and the field starts at 353, so it is clipped. With 60 more
    // the panel reaches 398, which leaves 45 below the field's top.
    EXPECT_EQ(count->y(), panel->height() + 15);
    EXPECT_TRUE(count->visibleRegion().isEmpty());
    window->resize(716, 413 + 60);
    QApplication::processEvents();
    EXPECT_FALSE(count->visibleRegion().isEmpty());
    EXPECT_LE(count->geometry().bottom(), panel->height());
    window->hide();
}

TEST_F(QuizWindow, StartSixAnswersGradeBox) {
    writeBank(makeBank(10));
    // The random source must be replaced before Start, which picks the questions. Without it
    // question k would not come k-th and the loop's first check would fail.
    window->setRandom(std::make_unique<InOrderRandom>());
    start->click();
    // A refusal would show up here as a box. The streamed text is evaluated only on failure, so
    // front() is not called on an empty vector.
    ASSERT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(answerButton->isEnabled());
    // Right, right, right, wrong, none, right: 4 of 6 gives 4.
    for (int k = 1; k <= 6; ++k) {
        ASSERT_EQ(shownQuestion(), k);
        const auto opts = options();
        ASSERT_EQ(opts.size(), optionCountOf(k));
        EXPECT_EQ(opts.front()->text(), QString("%1.1").arg(k));
        for (auto* o : opts) EXPECT_FALSE(o->isChecked());
        const int right = rightOptionOf(k);
        // Question 4 has right option 1 of 4, so 1 % 4 + 1 = 2 is chosen; the remainder wraps a
        // last option round to the first. Question 5 passes 0 and is answered with nothing chosen.
        answerWith(k == 4 ? right % optionCountOf(k) + 1 : k == 5 ? 0 : right);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Ваша оценка =4\nПравильных ответов: 4 из 6");
    EXPECT_EQ(boxes[0].kind, ui::MessageKind::Information);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(options().isEmpty());
    EXPECT_EQ(group->title(), "");
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(answerButton->isEnabled());

    // A second test reloads the file; the group keeps its empty caption.
    writeBank(makeBank(3));
    // The new file holds three questions, so the default count of 6 would be refused.
    count->setText("3");
    start->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(shownQuestion(), 1);
    EXPECT_EQ(group->title(), "");
    for (int k = 1; k <= 3; ++k) answerWith(rightOptionOf(k));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Ваша оценка =5\nПравильных ответов: 3 из 3");
}

TEST_F(QuizWindow, RandomPickAsksSixDifferentQuestions) {
    writeBank(makeBank(10));
    start->click();
    // The built-in random source is in use, so only facts true of any draw are checked. The set
    // drops repeats, so six entries mean that no question came twice.
    std::set<int> asked;
    for (int k = 1; k <= 6; ++k) {
        asked.insert(shownQuestion());
        answerButton->click();  // no choice: wrong
    }
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_GE(*asked.begin(), 1);
    EXPECT_LE(*asked.rbegin(), 10);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Ваша оценка =1\nПравильных ответов: 0 из 6");
}

TEST_F(QuizWindow, CloseDuringTestThenReopen) {
    writeBank(makeBank(10));
    window->setRandom(std::make_unique<InOrderRandom>());
    whileModal([this] {
        EXPECT_TRUE(window->isVisible());
        const QRect screen = window->screen()->availableGeometry();
        // Within the frame's margins, unknown before the first showing.
        const QPoint off = window->geometry().center() - screen.center();
        EXPECT_LE(std::abs(off.x()), 8);
        EXPECT_LE(std::abs(off.y()), 32);
        start->click();
        answerWith(rightOptionOf(1));
        // The size is changed during the modal run so that the check after closing proves it is
        // put back to 716 × 413.
        window->resize(800, 600);
    });
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->size(), QSize(716, 413));
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(answerButton->isEnabled());
    EXPECT_EQ(shownQuestion(), 2);  // the interrupted question stays
    EXPECT_EQ(options().size(), optionCountOf(2));
    // Closing in the middle of a test gives no grade, although one question was already answered.
    EXPECT_TRUE(boxes.empty());

    whileModal([this] {
        EXPECT_TRUE(start->isEnabled());
        EXPECT_FALSE(answerButton->isEnabled());
        EXPECT_EQ(shownQuestion(), 2);
        // The in-order source is still set, so the new pick begins with question 1 again instead
        // of going on from question 2.
        start->click();  // a new test with a new pick
        EXPECT_EQ(shownQuestion(), 1);
        EXPECT_TRUE(answerButton->isEnabled());
    });
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(answerButton->isEnabled());
    EXPECT_EQ(group->title(), "Варианты ответов");  // no test has ended yet
    EXPECT_TRUE(boxes.empty());
}

TEST_F(QuizWindow, RefusalsLeaveStartEnabled) {
    const struct {
        const char* name;
        QString askCount;
        // The last two cases pass a length because their bytes contain nulls, which would end a
        // plain C string early. The UTF-16 literal is split after \xFE, since a following "1"
        // would be read as part of the hex escape.
        QByteArray file;  // empty: no file at all
        QString message;
    } cases[] = {
        {"ask too many", "11", makeBank(10), "Количество вопросов должно быть от 1 до 10"},
        {"ask none", "0", makeBank(10), "Количество вопросов должно быть от 1 до 10"},
        {"count not a number", "шесть", makeBank(10), "'шесть' is not a valid integer value"},
        {"no questions", "6", "0\r\n", "В файле вопросов должно быть от 1 до 200 вопросов"},
        {"too many questions", "6", "201\r\n", "В файле вопросов должно быть от 1 до 200 вопросов"},
        {"short file", "1", "1\r\nВопрос\r\n3\r\n1\r\nа\r\nб\r\n", "Файл вопросов поврежден: нет строки 7"},
        {"line 0 not a number", "1", "10 \r\n", "'10 ' is not a valid integer value"},
        {"no options", "1", "1\r\nВопрос\r\n0\r\n1\r\n", "Файл вопросов поврежден: нет вариантов ответа в строке 3"},
        {"right option beyond them", "1", "1\r\nВопрос\r\n2\r\n3\r\nа\r\nб\r\n",
         "Файл вопросов поврежден: номер правильного ответа в строке 4 должен быть от 1 до 2"},
        {"UTF-16", "1", QByteArray("\xFF\xFE" "1\0\r\0\n\0", 8),
         "Файл вопросов записан в UTF-16: нужен текст в Windows-1251 или UTF-8"},
        {"NUL bytes", "1", QByteArray("1\r\n\0\0", 5), "Файл вопросов не текстовый: в нём есть нулевые байты"},
    };
    for (const auto& c : cases) {
        // All cases share one window, so each also shows that the refusal before it did not block
        // the next start. Clearing the boxes keeps the count at one per case.
        boxes.clear();
        writeBank(c.file);
        count->setText(c.askCount);
        start->click();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].text, c.message) << c.name;
        EXPECT_TRUE(start->isEnabled()) << c.name;
        EXPECT_FALSE(answerButton->isEnabled()) << c.name;
        EXPECT_TRUE(memo->toPlainText().isEmpty()) << c.name;
    }
}

TEST_F(QuizWindow, MissingFileNamedAndInterruptedQuestionKept) {
    writeBank(makeBank(10));
    window->setRandom(std::make_unique<InOrderRandom>());
    // Start followed by closing leaves question 1 on show with no test running, which is the state
    // the failed start below must not disturb.
    whileModal([this] { start->click(); });
    ASSERT_EQ(shownQuestion(), 1);
    // The current directory is the fixture's temporary one, so this removes the very file that
    // writeBank() made. The next Start has to read it again and cannot fall back on questions
    // loaded before.
    QFile::remove(QDir(QDir::currentPath()).filePath("DopFile/TestVopr.txt"));
    start->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains("DopFile/TestVopr.txt")) << boxes[0].text.toStdString();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(answerButton->isEnabled());
    EXPECT_EQ(shownQuestion(), 1);
}

}  // namespace

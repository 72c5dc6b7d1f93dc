// The knowledge-test window fmControl: asks questions picked at random from
// the question file and ends with a grade from 1 to 5. The test itself is
// quiz::Session; this window only shows it and passes the clicks on.
#pragma once

#include <QDialog>

#include <memory>

class QButtonGroup;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ui {
class ScreenFit;
}
namespace quiz {
class Random;
class Session;
}  // namespace quiz

class TfmControl : public QDialog {
    Q_OBJECT

public:
    // Created once at program start and kept hidden until showModal().
    explicit TfmControl(QWidget* parent = nullptr);
    ~TfmControl() override;

    // Shows the window modally, centred on the screen, and returns when it
    // closes; it then goes back to the standard size with Start on and
    // Answer off.
    void showModal();

    // Replaces the generator of the pick (tests make it repeatable).
    void setRandom(std::unique_ptr<quiz::Random> random);

    static constexpr int kStandardWidth = 716;
    static constexpr int kStandardHeight = 413;

public slots:
    void ButPuskClick();
    void ButOtwetClick();

protected:
    void done(int result) override;

private:
    void showQuestion();
    void clearQuestion();
    void setRunning(bool running);
    void resetToIdle();
    void layOutPanel();
    void growToFit();
    int neededPanelHeight(int width) const;
    int memoHeightFor(int width) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<quiz::Session> session_;
    ui::ScreenFit* fit_ = nullptr;
    int grownPanel_ = 0;  // the panel's height the texts asked for; 0: the standard

    QWidget* panel_ = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QVBoxLayout* optionsLayout_ = nullptr;
    QButtonGroup* options_ = nullptr;
    QLabel* sadKolVoprLabel_ = nullptr;
    QLineEdit* LEd_SadKolVopr = nullptr;
    QWidget* bar_ = nullptr;
    QPushButton* ButPusk = nullptr;
    QPushButton* ButOtwet = nullptr;
    QPushButton* BitBtn1 = nullptr;
};

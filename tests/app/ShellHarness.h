#pragma once

// Starts the real main window in a temporary working directory holding the
// test world, and answers the modal windows the program opens.

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CorvaneApp.h"
#include "app/MainFrame.h"
#include "app/QtFrameworkServices.h"
#include "mapview/gl/CorvaneView.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

// The world every shell test starts in.
inline std::filesystem::path WorldFixture()
{
    return std::filesystem::path(CORVANE_TEST_DATA_DIR) / "app" / "world";
}
inline std::filesystem::path IdentFixture()
{
    return std::filesystem::path(CORVANE_TEST_DATA_DIR) / "app" / "ident" / "fmc_ident.txt";
}

// Polls for modal windows and answers each new one: with the next queued
// handler, or else a message box with its OK (or Yes) button. Records what
// it saw.
class ModalAnswerer : public QObject {
public:
    using Handler = std::function<void(QWidget*)>;
    struct Seen {
        QString className;
        QString title;
        QString text;
        int buttons = 0;
        bool otherWindowVisible = false;
    };

    ModalAnswerer()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start();
    }

    void Then(Handler handler) { handlers_.push_back(std::move(handler)); }
    const std::vector<Seen>& seen() const { return seen_; }
    bool AllHandlersUsed() const { return handlers_.empty(); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        // A dialog active again after its own question closed is not new.
        for (const QPointer<QWidget>& done : handled_)
            if (done.data() == modal)
                return;
        handled_.emplace_back(modal);
        Seen seen;
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.title = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen.text = box->text();
            seen.buttons = static_cast<int>(box->buttons().size());
        }
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != modal && top->isVisible() && top->isWindow() && qobject_cast<QMainWindow*>(top))
                seen.otherWindowVisible = true;
        seen_.push_back(seen);
        Handler handler = DefaultAnswer;
        if (!handlers_.empty()) {
            handler = std::move(handlers_.front());
            handlers_.pop_front();
        }
        // Answered from a posted call, not from this timer's own call, so
        // that a window the answer opens is polled (and answered) too.
        QPointer<QWidget> target = modal;
        QMetaObject::invokeMethod(
            this,
            [handler, target] {
                if (target != nullptr)
                    handler(target);
            },
            Qt::QueuedConnection);
    }

    static void DefaultAnswer(QWidget* modal)
    {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* ok = box->button(QMessageBox::Ok))
                ok->click();
            else if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
        }
    }

    QTimer timer_;
    std::vector<QPointer<QWidget>> handled_;
    std::deque<Handler> handlers_;
    std::vector<Seen> seen_;
};

// Runs the event loop for a while, so that it also goes idle (which
// QTest::qWait alone never does).
inline void RunEventLoop(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Types a file name into a file dialog, in the working directory. (Dialogs
// open where the last one was left, which in a test program is some
// earlier test's folder.)
inline void TypeFileName(QFileDialog* dialog, const QString& name)
{
    dialog->setDirectory(QDir::currentPath());
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
}

// A file dialog answer: optionally a file type (1-based), then a name.
inline ModalAnswerer::Handler ChooseFile(QString name, int typeIndex = 0)
{
    return [name, typeIndex](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog";
        if (typeIndex > 0)
            dialog->selectNameFilter(dialog->nameFilters().value(typeIndex - 1));
        TypeFileName(dialog, name);
        static_cast<QDialog*>(dialog)->accept();
    };
}

inline ModalAnswerer::Handler Cancel()
{
    return [](QWidget* modal) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    };
}

// Presses keys in the frame as the user would: the frame is made the
// active window first (without a window manager, closing a dialog leaves
// no window active).
inline void PressKey(QWidget* frame, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    frame->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(frame, key, modifiers);
}

// Framework services that record an exit request instead of ending the
// test program.
class NoExitServices : public QtFrameworkServices {
public:
    void ExitProcess(int status) override { exitStatuses.push_back(status); }
    std::vector<int> exitStatuses;
};

// A temporary working directory with a copy of the test world, made the
// current directory for the test's life.
class WorldDir {
public:
    explicit WorldDir(bool withIdentification = false)
    {
        std::filesystem::copy(WorldFixture(), dir_.path(), std::filesystem::copy_options::recursive);
        if (withIdentification)
            std::filesystem::copy(IdentFixture(), dir_.path() / "NavData" / "fmc_ident.txt");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    ~WorldDir()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorldDir(const WorldDir&) = delete;
    WorldDir& operator=(const WorldDir&) = delete;

    const TempDir& dir() const { return dir_; }
    std::filesystem::path path() const { return dir_.path(); }

private:
    TempDir dir_;
    std::filesystem::path previous_;
};

// The running program: application, frame, view.
struct RunningShell {
    std::unique_ptr<WorldDir> world;
    std::unique_ptr<ModalAnswerer> answerer;
    NoExitServices* services = nullptr;
    std::unique_ptr<CCorvaneApp> app;
    bool started = false;

    CMainFrame& frame() { return *app->MainFrame(); }
    CCorvaneView& view() { return *app->MainFrame()->ActiveView(); }
    NavigationStore& store() { return view().Store(); }
};

// Starts the program in a fresh copy of the world. The first start there
// builds the runway cache and says so in a message box, which is answered.
// prepare, when given, changes the copied world before the program starts.
inline std::unique_ptr<RunningShell> StartShell(bool withIdentification = false,
                                                const std::function<void(const std::filesystem::path&)>& prepare = {})
{
    auto shell = std::make_unique<RunningShell>();
    shell->world = std::make_unique<WorldDir>(withIdentification);
    if (prepare)
        prepare(shell->world->path());
    shell->answerer = std::make_unique<ModalAnswerer>();
    auto services = std::make_unique<NoExitServices>();
    shell->services = services.get();
    shell->app = std::make_unique<CCorvaneApp>(std::move(services));
    shell->started = shell->app->InitInstance();
    if (shell->started) {
        CMainFrame* frame = shell->app->MainFrame();
        shell->started = QTest::qWaitForWindowExposed(frame);
        // Keys reach the frame's accelerators only in the active window.
        frame->activateWindow();
        shell->started = shell->started && QTest::qWaitForWindowActive(frame);
    }
    return shell;
}

}  // namespace corvane::testing

#pragma once

// The sheet on the plan tool's test world, with the controls driven as a
// pilot drives them: mouse clicks on list items and tabs, keys typed into
// edits, Hangul committed by the input method.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "export/CorvaneDoc.h"
#include "navdata/NavDataLoader.h"
#include "navdata/NavigationStore.h"
#include "pages/widgets/SelectSheet.h"
#include "tests/support/FakeServices.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

namespace fs = std::filesystem;

inline fs::path ToolWorld() { return fs::path(CORVANE_TEST_DATA_DIR) / "tools" / "world"; }
inline fs::path SheetData() { return fs::path(CORVANE_TEST_DATA_DIR) / "sheet"; }

inline std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A copy of the plan tool's world, plus RKSS procedures with Hangul names,
// in a temporary folder that is the current directory while the object
// lives (the configuration names its folders relative to it).
class WorldCopy {
public:
    WorldCopy()
    {
        fs::copy(ToolWorld(), world(), fs::copy_options::recursive);
        fs::copy_file(SheetData() / "RKSS.txt", world() / "sidstars" / "RKSS.txt");
        previous_ = fs::current_path();
        fs::current_path(world());
    }
    ~WorldCopy()
    {
        std::error_code ec;
        fs::current_path(previous_, ec);
    }
    WorldCopy(const WorldCopy&) = delete;
    WorldCopy& operator=(const WorldCopy&) = delete;

    fs::path world() const { return dir.path() / "world"; }
    fs::path root() const { return dir.path(); }

    TempDir dir;

private:
    fs::path previous_;
};

// What the map view holds and the frame passes to the pages: the store
// loaded from the world, the document and the framework services.
struct SheetWorld {
    WorldCopy files;
    std::unique_ptr<NavigationStore> store = std::make_unique<NavigationStore>();
    CCorvaneDoc doc;
    FakeServices services;
    SheetLink* selectSheet = nullptr;  // the map view's sheet slot
    QWidget mapView;  // the sheet's parent window

    SheetWorld()
    {
        services.workingDirectory = files.world().string();
        loaded = LoadNavigationData(*store, services);
        services.messages.clear();  // the cache is built on the first start
        services.redrawRequests = 0;
        mapView.resize(400, 300);
        mapView.show();
    }

    PageContext Context() { return PageContextOf(*store, doc, services); }
    CSelectSheet* Open() { return CSelectSheet::Open(&mapView, selectSheet, Context()); }

    bool loaded = false;
};

// The controls by the names of their ids.
template <typename Control>
Control* Find(QWidget* page, const char* name)
{
    auto* control = page->findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Waits until the window is the application's active one, keys and focus
// changes going to it. (A window sharing activation with its parent may
// report itself active before the window system has moved there.)
inline bool WaitActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

inline QStringList Items(const QListWidget* box)
{
    QStringList items;
    for (int row = 0; row < box->count(); ++row)
        items.push_back(box->item(row)->text());
    return items;
}

inline QString SelectedText(const QListWidget* box)
{
    const auto items = box->selectedItems();
    return items.isEmpty() ? QString() : items.constFirst()->text();
}

// Clicks the item showing the text; false when the list does not show it.
inline bool ClickItem(QListWidget* box, const QString& text)
{
    const auto found = box->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    box->scrollToItem(found.constFirst());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier,
                      box->visualItemRect(found.constFirst()).center());
    return true;
}

// The test world's plan on the arrival page, RKPK already found: approach
// ILS36, its transition SIERA, STAR DOTOL1 and its transition GIMPA.
inline void ClickTestWorldArrivalProcedures(QWidget* arrivalPage)
{
    for (const auto& [list, item] : {std::pair{"list1010", "ILS36"}, std::pair{"list1012", "SIERA"},
                                     std::pair{"list1011", "DOTOL1"}, std::pair{"list1015", "GIMPA"}}) {
        auto* box = arrivalPage->findChild<QListWidget*>(QString::fromLatin1(list));
        ASSERT_NE(box, nullptr) << list;
        ASSERT_TRUE(ClickItem(box, QString::fromLatin1(item))) << item;
    }
}

inline void ClickTab(QTabWidget* tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(index).center());
}

inline void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Replaces an edit's text by keys: a click into it, select all, the keys.
inline void TypeInto(QLineEdit* edit, const QString& latin)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, latin);
}

// Hangul as the input method delivers it: one committed string.
inline void CommitText(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

inline QString Qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs the plan tool on its own copy of the world and returns the file it
// wrote, or a text starting with "failed" and its messages.
inline std::string PlanToolFile(const fs::path& folder, const std::vector<std::string>& args,
                                const std::string& outputName)
{
    const fs::path world = folder / "toolworld";
    if (!fs::exists(world))
        fs::copy(ToolWorld(), world, fs::copy_options::recursive);
    auto quoted = [](const std::string& arg) {
        std::string out = "'";
        for (const char c : arg)
            out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    };
    std::string command = quoted(CORVANE_PLAN_TOOL) + " --workdir " + quoted(world.string());
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    const fs::path output = folder / outputName;
    command += " --output " + quoted(output.string()) + " 2>" + quoted((folder / "tool-stderr.txt").string());
    if (std::system(command.c_str()) != 0)
        return "failed: " + ReadBytes(folder / "tool-stderr.txt");
    return ReadBytes(output);
}

}  // namespace corvane::testing

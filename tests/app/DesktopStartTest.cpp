// Starting as a desktop program: the folder Corvane works in, the first
// start from the menu that fills the pilot's own folder with the sample
// world, and the real program started that way.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "ShellHarness.h"
#include "app/StartFolder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

QString Q(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

// XDG_DATA_HOME set for the life of the object.
class DataHome {
public:
    explicit DataHome(const fs::path& path) : previous_(qEnvironmentVariable("XDG_DATA_HOME"))
    {
        had_ = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(Q(path)));
    }
    ~DataHome()
    {
        if (had_)
            qputenv("XDG_DATA_HOME", previous_.toLocal8Bit());
        else
            qunsetenv("XDG_DATA_HOME");
    }

private:
    QString previous_;
    bool had_ = false;
};

TEST(StartFolderTest, WorkdirThenAFolderWithCorvaneIniThenThePilotsOwn)
{
    TempDir dir;
    dir.Write("world/Corvane.ini", "[PATH]\r\n");
    fs::create_directories(dir.path() / "empty");
    const QString world = Q(dir.path() / "world"), empty = Q(dir.path() / "empty"), user = QStringLiteral("/u");
    struct Case {
        const char* name;
        std::optional<QString> workdir;
        QString current;
        StartFolder::Kind kind;
        QString folder;
    };
    const Case cases[] = {
        {"workdir wins over a Corvane.ini here", empty, world, StartFolder::Kind::Given, empty},
        {"workdir without Corvane.ini is still used", empty, empty, StartFolder::Kind::Given, empty},
        {"Corvane.ini here", std::nullopt, world, StartFolder::Kind::Current, world},
        {"menu start", std::nullopt, empty, StartFolder::Kind::User, user},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartFolder start = ChooseStartFolder(c.workdir, c.current, user);
        EXPECT_EQ(start.kind, c.kind);
        EXPECT_EQ(start.folder, c.folder);
    }
}

TEST(StartFolderTest, UserFolderFollowsXdgDataHome)
{
    TempDir dir;
    DataHome home(dir.path() / "xdg");
    EXPECT_EQ(UserWorldFolder(), Q(dir.path() / "xdg" / "corvane"));
}

TEST(StartFolderTest, SampleIsFoundBesideTheProgramInTheBuildTree)
{
    const QString sample = InstalledSampleFolder(QStringLiteral(CORVANE_APP_DIR));
    ASSERT_FALSE(sample.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(sample).filePath(QStringLiteral("NavData/airports.dat"))));
    TempDir dir;
    EXPECT_EQ(InstalledSampleFolder(Q(dir.path() / "bin")), QString());
}

TEST(StartFolderTest, FillingCopiesTheWorldButNoCacheAndNothingOverThePilotsFiles)
{
    TempDir dir;
    dir.Write("sample/Corvane.ini", "[PATH]\r\nNavData=NavData\r\n");
    dir.Write("sample/worldmap.txt", "sample coast");
    dir.Write("sample/NavData/airports.dat", "sample airports");
    dir.Write("sample/Corvane.dat", "a cache of somewhere else");
    dir.Write("user/worldmap.txt", "the pilot's own coast");
    const QString user = Q(dir.path() / "user");

    EXPECT_EQ(FillUserFolder(user, Q(dir.path() / "sample")), QString());
    EXPECT_EQ(dir.Read("user/Corvane.ini"), "[PATH]\r\nNavData=NavData\r\n");
    EXPECT_EQ(dir.Read("user/NavData/airports.dat"), "sample airports");
    EXPECT_EQ(dir.Read("user/worldmap.txt"), "the pilot's own coast");
    EXPECT_FALSE(fs::exists(dir.path() / "user" / "Corvane.dat"));

    // Once the folder has its Corvane.ini, later starts copy nothing.
    fs::remove(dir.path() / "user" / "NavData" / "airports.dat");
    EXPECT_EQ(FillUserFolder(user, Q(dir.path() / "sample")), QString());
    EXPECT_FALSE(fs::exists(dir.path() / "user" / "NavData" / "airports.dat"));
}

TEST(StartFolderTest, FillingWithoutASampleOnlyMakesTheFolder)
{
    TempDir dir;
    const QString user = Q(dir.path() / "a" / "corvane");
    EXPECT_EQ(FillUserFolder(user, QString()), QString());
    EXPECT_TRUE(fs::is_directory(dir.path() / "a" / "corvane"));
    EXPECT_TRUE(fs::is_empty(dir.path() / "a" / "corvane"));
}

// A fresh $XDG_DATA_HOME: the first menu start copies the sample world and
// the map shows its airports.
TEST(MenuStartTest, FreshDataHomeGetsTheSampleWorldAndTheMapShowsItsAirports)
{
    TempDir dir;
    DataHome home(dir.path() / "xdg");
    fs::create_directories(dir.path() / "elsewhere");
    const fs::path previous = fs::current_path();
    fs::current_path(dir.path() / "elsewhere");

    const StartFolder start = ChooseStartFolder(std::nullopt, QDir::currentPath(), UserWorldFolder());
    ASSERT_EQ(start.kind, StartFolder::Kind::User);
    ASSERT_EQ(FillUserFolder(start.folder, InstalledSampleFolder(QStringLiteral(CORVANE_APP_DIR))), QString());
    ASSERT_TRUE(QDir::setCurrent(start.folder));

    testing::ModalAnswerer answerer;  // the first start builds the runway cache and says so
    auto services = std::make_unique<testing::NoExitServices>();
    CCorvaneApp app(std::move(services));
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "xdg" / "corvane" / "Corvane.dat"));
    ASSERT_FALSE(answerer.seen().empty());
    EXPECT_EQ(answerer.seen().front().text, QString::fromUtf8("Airports.dat 파일이 존재하지 않아 새로 생성합니다."));

    // RKSI's code in light blue right of its position, at zoom 4.
    NavigationStore& store = frame->ActiveView()->Store();
    const double lon = 126.450517, lat = 37.469075;
    store.view.zoom = 4;
    store.view.panX = -static_cast<int32_t>(std::lround(lon * 1e6));
    store.view.panY = -static_cast<int32_t>(std::lround(lat * 1e6));
    const QImage image = frame->ActiveView()->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QPoint anchor(store.view.clientWidth / 2, store.view.clientHeight / 2);
    int blue = 0;
    for (int y = anchor.y() - 14; y <= anchor.y(); ++y)
        for (int x = anchor.x(); x < anchor.x() + 40; ++x)
            blue += image.valid(x, y) && image.pixel(x, y) == 0xFF56CEFFu;
    EXPECT_GT(blue, 20);

    fs::current_path(previous);
}

// The program itself, started as the desktop menu starts it: no
// Corvane.ini where it starts, no --workdir.
TEST(MenuStartTest, ProgramStartedFromTheMenuWorksInThePilotsFolder)
{
    TempDir dir;
    fs::create_directories(dir.path() / "home");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), Q(dir.path() / "xdg"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(Q(dir.path() / "home"));
    program.start(QStringLiteral(CORVANE_APP_DIR "/Corvane"), {});
    ASSERT_TRUE(program.waitForStarted());
    // The first copy ends with Corvane.ini; then the program loads the
    // world there and stops on its message about building the runway
    // cache, which nobody answers here.
    const fs::path user = dir.path() / "xdg" / "corvane";
    for (int i = 0; i < 200 && !fs::exists(user / "Corvane.ini"); ++i)
        QTest::qWait(50);
    ASSERT_TRUE(fs::is_regular_file(user / "Corvane.ini"));
    EXPECT_TRUE(fs::is_regular_file(user / "worldmap.txt"));
    EXPECT_TRUE(fs::is_regular_file(user / "NavData" / "wpNavAPT.txt"));
    EXPECT_TRUE(fs::is_regular_file(user / "SIDSTARS" / "RKSI.txt"));
    // Still running: it found everything it reads at start.
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(fs::is_empty(dir.path() / "home"));
    program.kill();
    program.waitForFinished();
}

}  // namespace
}  // namespace corvane

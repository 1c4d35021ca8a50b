// ferun-cli render: the whole picture of a beam file as JPEG or PNG, without a display.

#include "CliRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using RenderCommand = CliCommand;

// Span 6000 with a force, a moment and two distributed loads.
const QByteArray Beam = "6000\r\n1\r\n1,20,1500\r\n1\r\n1,-10,4000\r\n2\r\n1,5,0,6000\r\n2,-3,3000,6000\r\n";

int differenceFrom(const QImage& image, QPoint at, QRgb colour)
{
    const QRgb p = image.pixel(at);
    return qAbs(qRed(p) - qRed(colour)) + qAbs(qGreen(p) - qGreen(colour)) + qAbs(qBlue(p) - qBlue(colour));
}

TEST_F(RenderCommand, WritesTheWholePictureAsJpegOrPng)
{
    const QString beam = beamFile(Beam);
    struct Case {
        QStringList options;
        const char* file;
        QSize size;
    };
    const Case cases[] = {
        {{}, "default.jpg", {1000, 2 * 22 + 170 + 100}},
        {{"--width", "1500", "--q-scale", "120", "--m-scale", "300"}, "scaled.png", {1500, 2 * 22 + 170 + 420}},
        {{"--width", "500", "--decimals", "0", "--segments", "50"}, "narrow.JPG", {500, 2 * 22 + 170 + 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString out = m_dir.filePath(c.file);
        const CliRun r = run(QStringList{"render", beam, "-o", out} + c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(8);
        const bool png = QString(c.file).endsWith(".png");
        EXPECT_EQ(head.startsWith("\x89PNG"), png);
        EXPECT_EQ(head.startsWith("\xFF\xD8\xFF"), !png);
        const QImage picture(out);
        ASSERT_EQ(picture.size(), c.size);
        // The view's background in the corner, the beam's black line at the left support's height.
        const int beamY = 2 * 22 + 50;
        EXPECT_LE(differenceFrom(picture, {2, 2}, qRgb(255, 255, 225)), png ? 0 : 6);
        EXPECT_LE(differenceFrom(picture, {300, beamY}, qRgb(0, 0, 0)), png ? 0 : 30);
    }
}

TEST_F(RenderCommand, DrawsTheDiagramsInTheirColours)
{
    const QString out = m_dir.filePath("diagrams.png");
    const CliRun r = run({"render", beamFile("6000\r\n1\r\n1,30,3000\r\n0\r\n0\r\n"), "-o", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage picture(out);
    // Q axis at 110 + 25 and M axis at 110 + 50 + 20, both three pixels thick across the beam.
    EXPECT_EQ(picture.pixel(700, 135), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(700, 180), qRgb(128, 0, 128));
}

// Pipes and symbolic links are POSIX things; the Windows build tests its own file cases.
#ifndef _WIN32
TEST_F(RenderCommand, RefusesWhatItCannotWrite)
{
    const QString beam = beamFile(Beam);
    // 3000 distributed loads at the largest scales: far taller than JPEG allows.
    QByteArray tall = "6000\r\n0\r\n0\r\n3000\r\n";
    for (int i = 1; i <= 3000; ++i)
        tall += QByteArray::number(i) + ",1," + QByteArray::number(i) + "," + QByteArray::number(i + 1) + "\r\n";
    const QString tallBeam = beamFile(tall, "tall.dat");
    QFile existing(m_dir.filePath("existing.jpg"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old picture");
    existing.close();
    // A link to a pipe: writing must not put a plain file in the pipe's place.
    const QString pipe = m_dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    ASSERT_TRUE(QFile::link(pipe, m_dir.filePath("to-pipe.jpg")));

    struct Case {
        const char* name;
        QStringList args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"too tall for JPEG",
         {"render", tallBeam, "-o", m_dir.filePath("existing.jpg"), "--q-scale", "2000", "--m-scale", "2000"},
         2,
         "65500"},
        {"no such folder", {"render", beam, "-o", m_dir.filePath("absent/picture.jpg")}, 2, "absent/picture.jpg"},
        {"a link to a pipe", {"render", beam, "-o", m_dir.filePath("to-pipe.jpg")}, 2, "не обычный файл"},
        {"width below the track bar", {"render", beam, "-o", m_dir.filePath("x.jpg"), "--width", "499"}, 2, "--width"},
        {"scale above the track bar",
         {"render", beam, "-o", m_dir.filePath("x.jpg"), "--m-scale", "2001"},
         2,
         "--m-scale"},
        {"decimals", {"render", beam, "-o", m_dir.filePath("x.jpg"), "--decimals", "10"}, 2, "--decimals"},
        {"no output", {"render", beam}, 2, "usage"},
        {"analysis has no output", {"analyze", beam, "-o", m_dir.filePath("x.jpg")}, 2, "unexpected argument"},
        {"a table fails",
         {"render", beamFile("6000\r\n1\r\n1,5,7000\r\n0\r\n0\r\n", "bad.dat"), "-o", m_dir.filePath("x.jpg")},
         1,
         "7000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("x.jpg")));
    QFile old(m_dir.filePath("existing.jpg"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old picture"));
    EXPECT_TRUE(QFileInfo(m_dir.filePath("to-pipe.jpg")).isSymLink());
    struct stat pipeInfo {};
    ASSERT_EQ(::stat(QFile::encodeName(pipe).constData(), &pipeInfo), 0);
    EXPECT_TRUE(S_ISFIFO(pipeInfo.st_mode));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              QStringList({"bad.dat", "beam.dat", "existing.jpg", "pipe", "tall.dat", "to-pipe.jpg"}));
}

#ifndef _WIN32
// The drawing commands live in a module beside the program: a program without it says so, writes
// nothing, and still analyses. (A copy of the program alone runs on Linux, where Qt is the system's.)
TEST_F(RenderCommand, WithoutItsDrawingModuleSaysWhyAndStillAnalyses)
{
    const QString beam = beamFile(Beam);
    const QString alone = m_dir.filePath("ferun-cli");
    ASSERT_TRUE(QFile::copy(FERUN_CLI, alone));
    for (const QString command : {"render", "sheet"}) {
        SCOPED_TRACE(command.toStdString());
        const CliRun drawn = run({command, beam, "-o", m_dir.filePath("out.png")}, "C", alone);
        EXPECT_EQ(drawn.exitCode, 2);
        EXPECT_TRUE(drawn.err.startsWith("ferun-cli: ") && drawn.err.contains("ferun-cli-drawing"))
            << drawn.err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("out.png")));
    const CliRun analysed = run({"analyze", beam}, "C", alone);
    EXPECT_EQ(analysed.exitCode, 0) << analysed.err.toStdString();
    EXPECT_EQ(analysed.out, run({"analyze", beam}).out);
}
#endif

// A link to an earlier picture: the picture is replaced and the link still leads to it.
TEST_F(RenderCommand, WritesThroughALinkToThePictureItNames)
{
    const QString picture = m_dir.filePath("picture.png");
    QFile old(picture);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old picture");
    old.close();
    const QString link = m_dir.filePath("latest.png");
    ASSERT_TRUE(QFile::link("picture.png", link));

    const CliRun r = run({"render", beamFile(Beam), "-o", link});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QImage(picture).width(), 1000);
}
#endif

} // namespace

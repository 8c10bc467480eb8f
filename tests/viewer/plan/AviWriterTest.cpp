// The video writer: what a recording holds when read back with libavformat (one msvideo1 stream, the
// frame count, size and rate, every frame a key frame), the limits of the rate, one recording at a
// time, a file that cannot be created, a disk that fills while recording, and frames of another size.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "AviProbe.h"
#include "AviWriter.h"
#include "LinkageWriter.h"
#include "Unprivileged.h"

using AVI_Module::AviWriter;

namespace {

QImage Filled(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The decoded first pixel as 8-bit components (5 bits each, shifted up).
QColor FirstPixel(const std::string& path) {
    int linesize = 0;
    const std::vector<uint8_t> pixels = AviProbe::FirstFrameRgb555(path, linesize);
    if (pixels.size() < 2) return {};
    const int p = pixels[0] | (pixels[1] << 8);
    return QColor(((p >> 10) & 31) << 3, ((p >> 5) & 31) << 3, (p & 31) << 3);
}

}  // namespace

TEST(AviWriter, RecordingReadsBackAsOneMsvideo1StreamOfKeyFrames) {
    ScratchFolder folder;
    const std::string path = folder.File("five.avi");
    AviWriter writer;
    ASSERT_TRUE(writer.Open(path, 64, 48, 12).IsOk());
    EXPECT_TRUE(AviWriter::AnyOpen());
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(writer.WriteFrame(Filled(64, 48, QColor(255, 0, 8 * n))).IsOk());
    EXPECT_EQ(writer.FramesWritten(), 5);
    ASSERT_TRUE(writer.Close().IsOk());
    EXPECT_FALSE(AviWriter::AnyOpen());

    const AviProbe probe = AviProbe::Of(path);
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.format, "avi");
    EXPECT_EQ(probe.streams, 1);
    EXPECT_EQ(probe.codec, AV_CODEC_ID_MSVIDEO1);
    EXPECT_EQ(probe.width, 64);
    EXPECT_EQ(probe.height, 48);
    EXPECT_EQ(probe.rate.num, 12);
    EXPECT_EQ(probe.rate.den, 1);
    EXPECT_EQ(probe.frames, 5);
    EXPECT_EQ(probe.keyFrames, 5);
    EXPECT_EQ(probe.pts, (std::vector<int64_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(FirstPixel(path), QColor(248, 0, 0));
}

TEST(AviWriter, RateIsLimitedToOneToThirtyAndOddSizesArePadded) {
    struct Case {
        int asked, kept;
    };
    for (const Case c : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{30, 30}, Case{31, 30}}) {
        ScratchFolder folder;
        const std::string path = folder.File("rate.avi");
        AviWriter writer;
        ASSERT_TRUE(writer.Open(path, 30, 21, c.asked).IsOk());
        EXPECT_EQ(writer.FramesPerSecond(), c.kept);
        ASSERT_TRUE(writer.WriteFrame(Filled(30, 21, Qt::white)).IsOk());
        ASSERT_TRUE(writer.Close().IsOk());
        const AviProbe probe = AviProbe::Of(path);
        EXPECT_EQ(probe.rate.num, c.kept) << c.asked;
        EXPECT_EQ(probe.width, 32);  // the codec's blocks are 4 x 4
        EXPECT_EQ(probe.height, 24);
    }
}

TEST(AviWriter, OnlyOneRecordingIsOpenAtATime) {
    ScratchFolder folder;
    AviWriter first, second;
    ASSERT_TRUE(first.Open(folder.File("a.avi"), 16, 16, 5).IsOk());
    const Outcome refused = second.Open(folder.File("b.avi"), 16, 16, 5);
    EXPECT_EQ(refused.kind(), Outcome::Kind::Refused);
    EXPECT_NE(refused.Message().find("only one recording"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.File("b.avi")));
    EXPECT_EQ(first.Open(folder.File("a.avi"), 16, 16, 5).kind(), Outcome::Kind::Refused);
    ASSERT_TRUE(first.Close().IsOk());
    EXPECT_TRUE(second.Open(folder.File("b.avi"), 16, 16, 5).IsOk());
    EXPECT_TRUE(second.Close().IsOk());
}

TEST(AviWriter, AFileThatCannotBeCreatedIsReportedAndTheNextRecordingWorks) {
    ScratchFolder folder;
    AviWriter writer;
    const std::string missing = folder.File("no such folder/video.avi");
    const Outcome failed = writer.Open(missing, 16, 16, 5);
    EXPECT_EQ(failed.kind(), Outcome::Kind::FileError);
    EXPECT_NE(failed.Message().find("video.avi"), std::string::npos);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_FALSE(AviWriter::AnyOpen());
    EXPECT_EQ(writer.WriteFrame(Filled(16, 16, Qt::red)).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(writer.Open(folder.File("video.avi"), 16, 16, 0).kind(), Outcome::Kind::Ok);
    EXPECT_TRUE(writer.WriteFrame(Filled(16, 16, Qt::red)).IsOk());
    EXPECT_TRUE(writer.Close().IsOk());
    EXPECT_EQ(AviProbe::Of(folder.File("video.avi")).frames, 1);
}

// A disk that fills while recording closes the recording at once. The frames written before are kept
// in a new file; a file that stood at the path stays as it was, never replaced by the failed recording.
TEST(AviWriter, AFullDiskClosesTheRecordingAndNeverReplacesAFile) {
    for (const bool existing : {false, true}) {
        ScratchFolder folder;
        const std::string path = folder.File("full.avi");
        if (existing) std::ofstream(path) << "previous";
        AviWriter writer;
        ASSERT_TRUE(writer.Open(path, 64, 64, 10).IsOk());
        writer.SetByteLimitForTests(40000);
        QImage noise(64, 64, QImage::Format_RGB32);  // compresses badly: a few frames fill the limit
        uint32_t seed = 7;
        Outcome last;
        int written = 0;
        for (int n = 0; n < 50 && (last = writer.WriteFrame(noise)).IsOk(); ++n) {
            ++written;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) noise.setPixel(x, y, (seed = seed * 1103515245u + 12345u) >> 8);
        }
        EXPECT_EQ(last.kind(), Outcome::Kind::FileError);
        EXPECT_NE(last.Message().find("full.avi: a frame of the video could not be written"), std::string::npos)
            << last.Message();
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(AviWriter::AnyOpen());
        EXPECT_GT(written, 1);
        EXPECT_EQ(writer.FramesWritten(), written);
        const std::string frames = std::to_string(written) + " frames recorded";
        if (existing) {
            EXPECT_NE(last.Message().find("The recording was closed: " + path + " was left as it was; the " + frames +
                                          " were not kept."),
                      std::string::npos)
                << last.Message();
            std::ifstream in(path);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content, "previous");
        } else {
            EXPECT_NE(last.Message().find("The recording was closed: the " + frames + " before are kept in " + path),
                      std::string::npos)
                << last.Message();
            EXPECT_LE(std::filesystem::file_size(path), 40000u);
            EXPECT_EQ(AviProbe::Of(path).frames, written);
        }
        // Nothing of the recording is left beside the file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
        EXPECT_TRUE(writer.Close().IsOk());  // closing again does nothing
    }
}

// A recording the caller cannot go on with (a frame it could not make) is abandoned: its frames are kept
// where no file stood, and a file that stood there is left as it was; a recording of no frame makes no file.
// The message counts one frame in the singular.
TEST(AviWriter, AnAbandonedRecordingNeverReplacesAFile) {
    struct Case {
        int frames;
        const char* keptNew;  // what follows "the " when the frames are kept in a new file
        const char* leftOld;  // what follows "was left as it was; " when a file stood at the path
    };
    const Case cases[] = {
        {1, "1 frame recorded before is kept in ", "the 1 frame recorded was not kept."},
        {2, "2 frames recorded before are kept in ", "the 2 frames recorded were not kept."},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string fresh = folder.File("fresh.avi"), old = folder.File("old.avi");
        std::ofstream(old) << "previous";
        for (const std::string& path : {fresh, old}) {
            AviWriter writer;
            ASSERT_TRUE(writer.Open(path, 16, 16, 5).IsOk());
            for (int n = 0; n < c.frames; ++n)
                ASSERT_TRUE(writer.WriteFrame(Filled(16, 16, n % 2 ? Qt::blue : Qt::green)).IsOk());
            const Outcome abandoned = writer.Abandon();
            EXPECT_TRUE(abandoned.IsOk());
            EXPECT_FALSE(writer.IsOpen());
            EXPECT_FALSE(AviWriter::AnyOpen());
            EXPECT_EQ(abandoned.Message(), path == fresh ? "the " + std::string(c.keptNew) + fresh + "."
                                                         : old + " was left as it was; " + c.leftOld)
                << c.frames;
        }
        EXPECT_EQ(AviProbe::Of(fresh).frames, c.frames);
        EXPECT_EQ(AviProbe::Of(fresh).keyFrames, c.frames);
        EXPECT_EQ(std::filesystem::file_size(old), 8u);
    }
    ScratchFolder folder;
    const std::string none = folder.File("none.avi");
    AviWriter writer;
    ASSERT_TRUE(writer.Open(none, 16, 16, 5).IsOk());
    EXPECT_EQ(writer.Abandon().Message(), "no frame was recorded, so no file was made.");
    EXPECT_FALSE(std::filesystem::exists(none));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 0);
}

// A writable file in a folder that takes no new file is recorded in the temporary folder and written in
// place at the close, which says that such a save is not atomic; what killed recordings left in the
// temporary folder goes, and the recording leaves nothing there.
TEST(AviWriter, ARecordingSavedInPlaceWarnsAndLeavesNothingBehind) {
    ScratchFolder folder;
    const std::filesystem::path shared = std::filesystem::path(folder.Path()) / "shared";
    const std::filesystem::path temporary = std::filesystem::path(folder.Path()) / "tmp";
    std::filesystem::create_directories(shared);
    std::filesystem::create_directories(temporary);
    const std::string path = (shared / "video.avi").string();
    std::ofstream(path) << "previous";
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string gone = "qx_saving-" + std::to_string(child) + "-a1b2c3";
    const std::string running = "qx_saving-" + std::to_string(::getpid()) + "-d4e5f6";
    const UnprivilegedUser user = Unprivileged();
    for (const std::string& name : {gone, running}) {
        std::ofstream(temporary / name) << std::string(1000, 'x');
        ASSERT_EQ(::chown((temporary / name).c_str(), user.uid, user.gid), 0);
    }
    ASSERT_EQ(::chown(path.c_str(), user.uid, user.gid), 0);
    ::chmod(folder.Path().c_str(), 0755);  // the user may pass through
    ::chmod(temporary.c_str(), 0777);
    ::chmod(shared.c_str(), 0555);
    const bool ok = RunUnprivileged([&] {
        const char* was = std::getenv("TMPDIR");
        const std::string previous = was ? was : "";
        ::setenv("TMPDIR", temporary.c_str(), 1);
        AviWriter writer;
        Outcome recorded = writer.Open(path, 16, 16, 5);
        if (recorded) recorded = writer.WriteFrame(Filled(16, 16, Qt::red));
        const Outcome closed = writer.Close();
        if (was) ::setenv("TMPDIR", previous.c_str(), 1); else ::unsetenv("TMPDIR");
        if (!recorded) {
            std::cerr << recorded.Message() << "\n";
            return false;
        }
        const bool fine = closed.IsOk() && closed.HasWarning() &&
                          closed.Message().find("video.avi was written in place") != std::string::npos &&
                          closed.Message().find("not atomic") != std::string::npos;
        if (!fine) std::cerr << closed.Message() << "\n";
        return fine;
    });
    ::chmod(shared.c_str(), 0755);
    EXPECT_TRUE(ok);
    EXPECT_EQ(AviProbe::Of(path).frames, 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{running});
    std::vector<std::string> beside;
    for (const auto& entry : std::filesystem::directory_iterator(shared)) beside.push_back(entry.path().filename());
    EXPECT_EQ(beside, std::vector<std::string>{"video.avi"});
}

TEST(AviWriter, FramesOfAnotherSizeAreScaledToTheRecordingsSize) {
    ScratchFolder folder;
    const std::string path = folder.File("resized.avi");
    AviWriter writer;
    ASSERT_TRUE(writer.Open(path, 64, 48, 4).IsOk());
    ASSERT_TRUE(writer.WriteFrame(Filled(200, 100, QColor(0, 0, 255))).IsOk());
    ASSERT_TRUE(writer.WriteFrame(Filled(64, 48, Qt::white)).IsOk());
    ASSERT_TRUE(writer.WriteFrame(Filled(10, 90, Qt::black)).IsOk());
    EXPECT_EQ(writer.FrameSize(), QSize(64, 48));
    ASSERT_TRUE(writer.Close().IsOk());
    const AviProbe probe = AviProbe::Of(path);
    EXPECT_EQ(probe.frames, 3);
    EXPECT_EQ(probe.keyFrames, 3);
    EXPECT_EQ(probe.width, 64);
    EXPECT_EQ(probe.height, 48);
    EXPECT_EQ(FirstPixel(path), QColor(0, 0, 248));
}

TEST(AviWriter, AReplacedFileStaysUntilTheRecordingCloses) {
    ScratchFolder folder;
    const std::string path = folder.File("old.avi");
    std::ofstream(path) << "previous";
    AviWriter writer;
    ASSERT_TRUE(writer.Open(path, 16, 16, 5).IsOk());
    ASSERT_TRUE(writer.WriteFrame(Filled(16, 16, Qt::green)).IsOk());
    EXPECT_EQ(std::filesystem::file_size(path), 8u);
    ASSERT_TRUE(writer.Close().IsOk());
    EXPECT_EQ(AviProbe::Of(path).frames, 1);
}

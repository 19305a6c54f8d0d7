// The stored form of a frame and the exact bytes of a recorded data file.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "RecordingReader.h"
#include "RecordingWriter.h"
#include "file_bytes.h"

namespace {

// Builds an all-zero frame with one cell set. Cells are row-major with 50 per row, so (2, 3) is
// cell 103 and (48, 48) is cell 2448.
ForcePlateFrame_TypeDef frameWith(int row, int column, std::int32_t value) {
    ForcePlateFrame_TypeDef frame{};
    frame.cells[50 * row + column].value = value;
    return frame;
}

// toRecordedMatrix stores each cell's low 16 bits as unsigned, so -1 becomes 65535. It zeroes
// values of 20 or less, so 20 stores 0 while 21 is kept. It also zeroes rows and columns 0 and 49
// even at 999. The noise test applies to the value before it is cut to 16 bits: 65536 + 5 stores
// 5.
TEST(RecordedFrame, KeepsTheInteriorAboveTheNoiseLevel) {
    const struct {
        int row, column;
        std::int32_t value;
        std::uint16_t stored;
    } cases[] = {
        {10, 10, 20, 0},          {10, 10, 21, 21}, {10, 10, 4095, 4095},
        {10, 10, 65536 + 21, 21},  // low 16 bits
        {10, 10, 65536 + 5, 5},    // low 16 bits, even when those are small
        {10, 10, -1, 65535},       // unsigned, so far above the noise level
        {0, 10, 999, 0},          {49, 10, 999, 0}, {10, 0, 999, 0},
        {10, 49, 999, 0},         {1, 1, 999, 999}, {48, 48, 999, 999},
    };
    for (const auto& c : cases) {
        // Tags any failure with the cell and value of the case that produced it.
        SCOPED_TRACE(::testing::Message() << "(" << c.row << ", " << c.column << ") = " << c.value);
        const PressureMatrix stored = toRecordedMatrix(frameWith(c.row, c.column, c.value));
        EXPECT_EQ(stored.at(c.row, c.column), c.stored);
    }
}

// The live matrix only cuts each cell to 16 bits, with no noise level and no cleared border. That
// is why (0, 0) = 7 and (49, 49) = 3 survive.
TEST(RecordedFrame, LiveMatrixKeepsEveryCellsLow16Bits) {
    ForcePlateFrame_TypeDef frame = frameWith(0, 0, 7);
    frame.cells[51].value = 65536 + 21;
    frame.cells[2499].value = 3;
    const PressureMatrix matrix = toPressureMatrix(frame);
    EXPECT_EQ(matrix.at(0, 0), 7);
    EXPECT_EQ(matrix.at(1, 1), 21);
    EXPECT_EQ(matrix.at(49, 49), 3);
}

// A recording without frames, closed eyes: 20 zero bytes, 200, mode 1, separator.
QByteArray handMadeHeader() {
    // The header is 27 bytes. A 20-byte tag field (all zero, an empty tag) comes first, then the
    // frame rate 200 as little-endian 16 bits, the mode 1 as little-endian 32 bits, and the 0x0a
    // separator.
    QByteArray bytes(20, '\0');
    bytes += QByteArray::fromHex(
        "c800"
        "01000000"
        "0a");
    return bytes;
}

// One frame record: cells (1, 1) = 21, (2, 3) = 0x1234, (48, 48) = 0x0102, then the separator.
QByteArray handMadeFrameRecord() {
    // A record is 2500 cells of two little-endian bytes (5000 bytes) followed by the separator at
    // index 5000. Cell 103 = 0x1234 is written as 34 12.
    QByteArray bytes(5001, '\0');
    bytes[2 * 51] = 0x15;
    bytes[2 * 103] = 0x34;
    bytes[2 * 103 + 1] = 0x12;
    bytes[2 * 2448] = 0x02;
    bytes[2 * 2448 + 1] = 0x01;
    bytes[5000] = 0x0a;
    return bytes;
}

// The writer must reduce this frame to handMadeFrameRecord. Cell 2448 cuts to 0x0102, cell 5 lies
// on row 0, and cell 60 (row 1, column 10) holds only 20.
ForcePlateFrame_TypeDef handMadeFrame() {
    ForcePlateFrame_TypeDef frame{};
    frame.cells[51].value = 21;
    frame.cells[103].value = 0x1234;
    frame.cells[2448].value = 0x10102;  // stored as its low 16 bits
    frame.cells[5].value = 999;         // row 0: stored as 0
    frame.cells[60].value = 20;         // noise: stored as 0
    return frame;
}

// Matches handMadeHeader: empty tag, rate 200, closed eyes.
const RecordingHeader kClosedEyes{QString(), 200, recording::kEyesClosed};

TEST(RecordingBytes, AnEmptyRecordingIsTheHeaderAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("empty.raw");
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, kClosedEyes).ok());
    ASSERT_TRUE(writer.close().ok());
    // Closing with no frames appended leaves exactly the 27 header bytes.
    EXPECT_EQ(fileBytes(path), handMadeHeader());
}

TEST(RecordingBytes, WriterProducesTheHandMadeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("one.raw");
    RecordingWriter writer;
    ASSERT_TRUE(writer.open(path, kClosedEyes).ok());
    ASSERT_TRUE(writer.appendFrame(handMadeFrame()).ok());
    ASSERT_TRUE(writer.close().ok());
    // Compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(fileBytes(path).toHex(), (handMadeHeader() + handMadeFrameRecord()).toHex());
}

TEST(RecordingBytes, ReaderTakesTheHandMadeFileApart) {
    QTemporaryDir dir;
    const QString path = dir.filePath("one.raw");
    // The file is written byte by byte, so the reader is checked without relying on the writer.
    writeBytes(path, handMadeHeader() + handMadeFrameRecord());

    const RecordingContents contents = readRecording(path);
    ASSERT_TRUE(contents.ok()) << contents.error.message.toStdString();
    EXPECT_EQ(contents.header.tag, QString());
    EXPECT_EQ(contents.header.frameRate, 200);
    EXPECT_EQ(contents.header.measureMode, recording::kEyesClosed);
    ASSERT_EQ(contents.frames.size(), 1u);
    PressureMatrix expected;
    expected.at(1, 1) = 21;
    expected.at(2, 3) = 0x1234;
    expected.at(48, 48) = 0x0102;
    EXPECT_EQ(contents.frames[0].values, expected.values);
    // Nothing follows the last whole record, so no bytes are left over.
    EXPECT_EQ(contents.trailingBytes, 0);
}

// The 20-byte tag field keeps room for a terminating zero, which limits the tag to 19 bytes.
TEST(RecordingBytes, TagIsATerminatedTextOfAtMost19Bytes) {
    QTemporaryDir dir;
    RecordingWriter writer;
    const QString tagged = dir.filePath("tagged.raw");
    ASSERT_TRUE(writer.open(tagged, {"abc", 200, recording::kEyesOpen}).ok());
    writer.close();
    // "abc" is followed by 17 zero bytes that fill out the field.
    EXPECT_EQ(fileBytes(tagged).left(20), QByteArray("abc") + QByteArray(17, '\0'));
    EXPECT_EQ(readRecording(tagged).header.tag, "abc");

    const QString longest = QString(19, 'x');
    ASSERT_TRUE(writer.open(tagged, {longest, 200, recording::kEyesOpen}).ok());
    writer.close();
    EXPECT_EQ(readRecording(tagged).header.tag, longest);

    const QString tooLong = dir.filePath("too_long.raw");
    // A 20-character tag is refused before anything is created, so the writer stays closed and no
    // file appears.
    EXPECT_EQ(writer.open(tooLong, {QString(20, 'x'), 200, 0}).kind,
              RecordingError::Kind::TagTooLong);
    EXPECT_FALSE(writer.isOpen());
    EXPECT_FALSE(QFile::exists(tooLong));

    // A file whose tag fills all 20 bytes still reads as a terminated text.
    QByteArray unterminated = handMadeHeader();
    // All 20 tag bytes are 'y' with no zero, yet the reader still stops after 19.
    unterminated.replace(0, 20, QByteArray(20, 'y'));
    const QString foreignTag = dir.filePath("foreign_tag.raw");
    writeBytes(foreignTag, unterminated);
    EXPECT_EQ(readRecording(foreignTag).header.tag, QString(19, 'y'));

    // Bytes that are no UTF-8 are left out: the tag keeps its text and never grows past 19
    // bytes (three per replacement character would).
    QByteArray damaged = handMadeHeader();
    // "P0", an invalid 0xff, "01", fourteen 0xfe bytes, then the terminator. The invalid bytes are
    // dropped, leaving "P001".
    damaged.replace(0, 20,
                    QByteArray("P0\xff"
                               "01") +
                        QByteArray(14, '\xfe') + QByteArray(1, '\0'));
    writeBytes(foreignTag, damaged);
    EXPECT_EQ(readRecording(foreignTag).header.tag, QString("P001"));
}

}  // namespace
